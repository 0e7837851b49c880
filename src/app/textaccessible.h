#pragma once

#include <QAccessibleWidget>
#include <QString>

#include "engine/chartext.h"

class Tfkanvela;
namespace engine {
class tm;
}

// What a screen reader is given of the editor's text surface: an editable multi-line text named
// after the file, read through the engine's characters (one per byte, a line feed per line end)
// and only the range asked; its description is the keyboard mode.
class TextAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    TextAccessible(QWidget* surface, Tfkanvela& editor);

    // The factory Qt asks for each object's interface: this one for the editor's text surface.
    static QAccessibleInterface* factory(const QString& classname, QObject* object);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                             int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                            int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    using Span = engine::CharText::Span;
    // A span as Qt's offsets, clamped where they are 32-bit, and its text.
    QString spanText(Span span, int* startOffset, int* endOffset) const;
    void select(int startOffset, int endOffset);

    Tfkanvela& editor_;
    const engine::CharText chars_;
};

// Where the cursor stands, at its line's end when it is in the virtual space past it, and the
// selected characters, an empty span at the cursor when none are.
std::int64_t cursoroffset(const engine::tm& memo, const engine::CharText& chars);
engine::CharText::Span selectedspan(const engine::tm& memo, const engine::CharText& chars);
// An offset as Qt's 32-bit offsets hold it: a text beyond that is read up to there.
int qtoffset(std::int64_t offset);
// The file's name, which names the text.
QString accessiblename(const Tfkanvela& editor);
// The keyboard mode as the text's description: the layout, or Thai on A..Z with what a pending
// letter offers.
QString keyboardmode(const Tfkanvela& editor);
