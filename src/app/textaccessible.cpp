/*
 * Presents the editor's text to screen readers through Qt's accessibility interfaces. factory()
 * makes the object for the editor's drawing surface, and queries are then answered from the
 * engine's current state. chars_ translates between the character offsets Qt uses and the engine's
 * lines and bytes, and qtoffset() narrows the results to Qt's int. Requests to move the cursor or
 * set a selection meet in select(), which changes the engine and then refreshes the view.
 */
#include "app/textaccessible.h"

#include <QFileInfo>

#include <algorithm>
#include <climits>
#include <optional>

#include "app/editorwindow.h"
#include "app/unicodetext.h"
#include "qt/surfacewidget.h"
#include "qt/windowview.h"
#include "thai/keytables.h"

namespace {

using Unit = engine::CharText::Unit;

// An empty result stands for NoBoundary, where the callers treat the whole text as one piece.
std::optional<Unit> unit(QAccessible::TextBoundaryType type) {
    switch (type) {
    case QAccessible::CharBoundary: return Unit::Cell;
    case QAccessible::WordBoundary: return Unit::Word;
    case QAccessible::NoBoundary: return std::nullopt;
    default: return Unit::Line;  // sentences and paragraphs too: the text has no other breaks
    }
}

}  // namespace

std::int64_t cursoroffset(const engine::tm& memo, const engine::CharText& chars) {
    // A cursor on a line past the end of the text is reported at the text's end.
    if (memo.curline >= memo.lines.count()) return chars.count();
    return chars.offset(memo.curline, memo.cursorbyte());
}

// Without a selection, or with one of no length, the span is empty and stands at the cursor.
// selectionCount() relies on this: it compares start and end to tell whether anything is selected.
engine::CharText::Span selectedspan(const engine::tm& memo, const engine::CharText& chars) {
    std::int64_t start, length;
    if (!memo.selrange(start, length) || length == 0) {
        const std::int64_t at = cursoroffset(memo, chars);
        return {at, at};
    }
    return {chars.fromWhole(start), chars.fromWhole(start + length)};
}

// Offsets here are 64-bit but Qt's are int. Clamping keeps a large one from wrapping to a negative
// number: 3000000000 becomes 2147483647.
int qtoffset(std::int64_t offset) { return int(std::clamp<std::int64_t>(offset, 0, INT_MAX)); }

QString accessiblename(const Tfkanvela& editor) { return QFileInfo(editor.textname).fileName(); }

QString keyboardmode(const Tfkanvela& editor) {
    if (!editor.azmode) return editor.thaikbd ? QStringLiteral("Thai layout") : QStringLiteral("English layout");
    const std::uint8_t letter = editor.memo.azletter;
    // No letter has been typed yet, so there are no choices to list and the mode alone is named.
    if (letter == 0) return QStringLiteral("Thai on A..Z");
    std::string offered;
    for (int k = 1; k <= 8; ++k) {
        const std::uint8_t code = thai::azchoice(char(letter), k);
        // The list ends at the first empty slot; choices after a gap would not be announced.
        if (code == thai::emptyslot) break;
        if (!offered.empty()) offered += ' ';
        offered += char(code);
    }
    return QStringLiteral("Thai on A..Z, %1 offers %2").arg(QChar(letter), unicodetext(offered));
}

TextAccessible::TextAccessible(QWidget* surface, Tfkanvela& editor)
    : QAccessibleWidget(surface, QAccessible::EditableText), editor_(editor), chars_(editor.memo.lines) {}

// Returns null for an object that is not the surface of an editor window, which lets Qt try its
// other factories. Qt takes ownership of the interface returned.
QAccessibleInterface* TextAccessible::factory(const QString&, QObject* object) {
    auto* surface = qobject_cast<qtplatform::SurfaceWidget*>(object);
    auto* editor = surface ? qobject_cast<Tfkanvela*>(surface->window()) : nullptr;
    if (!editor || editor->view()->surface() != surface) return nullptr;
    return new TextAccessible(surface, *editor);
}

// Qt reaches the text methods through this pointer. The cast must name the text base class,
// because a void pointer carries no type by which its address could be adjusted later.
void* TextAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString TextAccessible::text(QAccessible::Text t) const {
    switch (t) {
    case QAccessible::Name: return accessiblename(editor_);
    case QAccessible::Description: return keyboardmode(editor_);
    default: return QAccessibleWidget::text(t);
    }
}

QAccessible::State TextAccessible::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    s.editable = true;
    s.multiLine = true;
    s.selectableText = true;
    return s;
}

void TextAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    // Index 0 is the one selection there can be; for another index, or with nothing selected, both
    // offsets stay 0.
    if (selectionIndex != 0 || selectionCount() == 0) return;
    const Span s = selectedspan(editor_.memo, chars_);
    *startOffset = qtoffset(s.start);
    *endOffset = qtoffset(s.end);
}

int TextAccessible::selectionCount() const {
    const Span s = selectedspan(editor_.memo, chars_);
    return s.start != s.end ? 1 : 0;
}

// The text holds one selection: adding one replaces it.
void TextAccessible::addSelection(int startOffset, int endOffset) { select(startOffset, endOffset); }

void TextAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex != 0) return;
    editor_.memo.selclear();
    editor_.view()->refresh();
}

void TextAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex == 0) select(startOffset, endOffset);
}

int TextAccessible::cursorPosition() const { return qtoffset(cursoroffset(editor_.memo, chars_)); }

void TextAccessible::setCursorPosition(int position) { select(position, position); }

// As a click and a shift-click would: the cursor goes to the cell holding the end, the selection
// runs from the start's cell.
void TextAccessible::select(int startOffset, int endOffset) {
    engine::tm& memo = editor_.memo;
    // The line and cell of the cell holding a character.
    const auto cell = [&](int offset) {
        // Going back to the cell's start first gives each character of a shared cell the same
        // column.
        const auto [line, byte] = chars_.place(chars_.at(offset, Unit::Cell).start);
        // A place past the last line has no line to measure, so it gets column 0.
        return std::pair(line, line < memo.lines.count() ? memo.linebytecell(line, std::int32_t(byte)) : 0);
    };
    const auto [line2, column2] = cell(endOffset);
    // Equal offsets ask for a bare cursor, so an old selection is dropped before the move.
    if (endOffset == startOffset) {
        memo.selclear();
        memo.gotopos(line2, column2);
    } else {
        const auto [line1, column1] = cell(startOffset);
        // The ends are not sorted: a start of 9 and an end of 4 select backwards, from the cell of
        // 9 to the cell of 4.
        memo.selectspan(line1, column1, line2, column2);
    }
    editor_.view()->refresh();
}

QString TextAccessible::text(int startOffset, int endOffset) const {
    return unicodetext(chars_.bytes(startOffset, endOffset));
}

// Reads the text by the narrowed offsets, so that the string matches the bounds reported with it.
QString TextAccessible::spanText(Span span, int* startOffset, int* endOffset) const {
    *startOffset = qtoffset(span.start);
    *endOffset = qtoffset(span.end);
    return text(*startOffset, *endOffset);
}

QString TextAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                         int* endOffset) const {
    const auto u = unit(boundaryType);
    // With no boundary the whole text is one piece and nothing comes before it: an empty span at
    // 0.
    return spanText(u ? chars_.before(offset, *u) : Span{0, 0}, startOffset, endOffset);
}

QString TextAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                        int* endOffset) const {
    const auto u = unit(boundaryType);
    const std::int64_t end = chars_.count();
    // Likewise nothing follows the whole text, so the span is empty and stands at its end.
    return spanText(u ? chars_.after(offset, *u) : Span{end, end}, startOffset, endOffset);
}

QString TextAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                     int* endOffset) const {
    const auto u = unit(boundaryType);
    return spanText(u ? chars_.at(offset, *u) : Span{0, chars_.count()}, startOffset, endOffset);
}

int TextAccessible::characterCount() const { return qtoffset(chars_.count()); }

// Gives the full cell, in screen coordinates, also when the character shares it with others. With
// leftcol 10, cellw 8 and a character in column 12, the cell begins 16 pixels right of originx. A
// cell scrolled out of view gets a place outside the surface.
QRect TextAccessible::characterRect(int offset) const {
    const engine::tm& memo = editor_.memo;
    const auto [line, byte] = chars_.place(chars_.at(offset, Unit::Cell).start);
    const int column = line < memo.lines.count() ? memo.linebytecell(line, std::int32_t(byte)) : 0;
    const QPoint cell(memo.originx + (column - memo.leftcol) * memo.cellw,
                      memo.originy + (line - memo.topline) * memo.lineh);
    return {widget()->mapToGlobal(cell), QSize(memo.cellw, memo.lineh)};
}

int TextAccessible::offsetAtPoint(const QPoint& point) const {
    const engine::tm& memo = editor_.memo;
    const QPoint p = widget()->mapFromGlobal(point);
    // -1 tells Qt that no character is there. The size checks also keep the divisions below from
    // dividing by zero.
    if (!widget()->rect().contains(p) || memo.cellw == 0 || memo.lineh == 0) return -1;
    const std::int32_t line = memo.topline + (p.y() - memo.originy) / memo.lineh;
    if (line >= memo.lines.count()) return -1;
    const std::int32_t column = memo.leftcol + (p.x() - memo.originx) / memo.cellw;
    // Past the line's end the point is on its line feed.
    return qtoffset(chars_.offset(line, std::size_t(memo.linecellbyte(line, column)) - 1));
}

// The editor brings a place into view by moving the cursor there.
void TextAccessible::scrollToSubstring(int startIndex, int) { select(startIndex, startIndex); }

// One run per line, with the text's one look.
QString TextAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    // The bounds let a reader go on to the next line's run without asking about each character.
    const Span line = chars_.at(offset, Unit::Line);
    *startOffset = qtoffset(line.start);
    *endOffset = qtoffset(line.end);
    return {};
}
