#pragma once

#include <QFrame>

#include <string>
#include <string_view>

#include "engine/tm.h"
#include "qt/formhandlers.h"
#include "qt/warningbox.h"

namespace qtplatform {
class WindowView;
}

// A one-line field typed and drawn as the text is: an engine of its own on a one-line window,
// typing through the editor's keyboard modes and the typing rules, so that what is typed here is
// stored as the same keys would store it in the text. Its keys are those that edit a line (Left,
// Right, Home, End, Backspace, Delete, with Shift to select), Ctrl+V and Ctrl+A; the others go to
// the window it is in.
class FindField : public QFrame, public qtplatform::FormHandlers, public qtplatform::WarningBox {
    Q_OBJECT
public:
    explicit FindField(QWidget* parent = nullptr);

    engine::tm memo;

    // The field's bytes.
    std::string text() const { return std::string(memo.lines[0]); }
    // Replaces them, all selected, as a field does when it is filled in for the user.
    void settext(std::string_view bytes);
    // Where the keys of the field and the virtual keyboard type.
    QWidget* typingwidget() const;
    void typechar(std::uint8_t code);
    void paste();
    void selectall();
    // Shows what the engine drew.
    void refresh();

    void FormKeyDown(std::uint16_t& key, platform::ShiftState shift) override;
    void FormKeyPress(std::uint8_t& key) override;
    void FormMouseDown(platform::MouseButton button, platform::ShiftState shift, int x, int y) override;
    void FormMouseMove(platform::ShiftState shift, int x, int y) override;
    void FormMouseUp(platform::MouseButton button, platform::ShiftState shift, int x, int y) override;
    void showWarning(const std::string& text) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    qtplatform::WindowView* view_;
};
