#pragma once

#include <QIcon>
#include <QImage>
#include <QList>
#include <QWidget>

#include <array>
#include <cstdint>

#include "qt/formhandlers.h"
#include "thai/atlas.h"

class QAction;
class QFrame;
class QLabel;
class QMenuBar;
class PictureBar;
class PictureButton;

// The virtual keyboard window: Thai typed into the editor with the mouse. It also holds the glyph
// atlas, which the engine reads through it, so it exists from start to end, hidden until shown.
class TFthaivk : public QWidget, public qtplatform::FormHandlers {
    Q_OBJECT
public:
    TFthaivk();

    thai::GlyphAtlas atlas;
    // The atlas as images: black glyphs on white, and the same on a transparent ground for the
    // buttons.
    QList<QImage> ImageList1;
    QList<QImage> Thaiimage;
    // Thaiimage as the buttons show it, made once: Qt's caches keep what an icon made per paint
    // leaves behind.
    QList<QIcon> buttonicons;

    QMenuBar* menu;
    QAction* Switch1;
    // The letter pad: a tile for each letter but Q and V, and the bar of that letter's choices.
    QFrame* Panel1;
    std::array<QLabel*, 24> tiles;  // StaticTexta .. StaticTextz
    PictureBar* ToolBar1;
    QWidget* tb2sep;
    std::array<PictureButton*, 8> choices;  // ToolButton1 .. ToolButton8
    // The keyboard pad: every Thai character but nikhahit, yamakkan and angkhankhu.
    PictureBar* ToolBar2;
    QList<PictureButton*> padButtons;

    // The height below the menu bar; the width is fixed.
    int clientHeight() const;

    void FormCreate();
    void StaticTextMouseMove(const QLabel* sender);
    void toolbar2btnMouseDown(const PictureButton* button);
    void FormKeyDown(std::uint16_t& key, platform::ShiftState shift) override;
    void FormKeyPress(std::uint8_t& key) override;
    void Switch1Click();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildLetterPad();
    void buildKeyboardPad();
    PictureButton* pictureButton(int imageIndex, QWidget* parent);
    QLabel* tile(char letter) const;
    void setClientHeight(int height);
};
