#include "app/accessiblefeed.h"

#include <algorithm>

#include "app/editorwindow.h"
#include "app/textaccessible.h"
#include "app/unicodetext.h"

namespace {

// A whole text replaced (a load, New) is told with its characters up to this many; a larger one
// is read by the screen reader when it asks, as the message would be too large for the bus.
constexpr std::int64_t toldwhole = 1 << 20;

// An edit's bytes as the characters of the text: a line end is one line feed.
QString characters(std::string bytes) {
    std::erase(bytes, '\r');
    return unicodetext(bytes);
}

void tell(QAccessibleEvent&& event) { AccessibleFeed::send(&event); }

}  // namespace

AccessibleFeed::AccessibleFeed(Tfkanvela& editor, QWidget* surface)
    : editor_(editor), surface_(surface), chars_(editor.memo.lines), count_(chars_.count()) {
    editor.memo.lines.watch({.edited = [this](const engine::TextEdit& edit) { edited(edit); }});
}

void AccessibleFeed::edited(const engine::TextEdit& edit) {
    const std::int64_t before = count_;
    count_ = chars_.count();
    if (!listening()) return;
    if (edit.whole) {
        // The old text is gone: its length is told in blanks, as Qt's own text controls do.
        if (before > 0) tell(QAccessibleTextRemoveEvent(surface_, 0, QString(qsizetype(std::min(before, toldwhole)), u' ')));
        if (count_ > 0 && count_ <= toldwhole) tell(QAccessibleTextInsertEvent(surface_, 0, unicodetext(chars_.bytes(0, count_))));
        return;
    }
    const int at = qtoffset(chars_.fromWhole(edit.offset));
    const QString removed = characters(edit.removed), inserted = characters(edit.inserted);
    if (inserted.isEmpty())
        tell(QAccessibleTextRemoveEvent(surface_, at, removed));
    else if (removed.isEmpty())
        tell(QAccessibleTextInsertEvent(surface_, at, inserted));
    else
        tell(QAccessibleTextUpdateEvent(surface_, at, removed, inserted));
}

void AccessibleFeed::afterwork() {
    if (!listening()) return;
    const engine::tm& memo = editor_.memo;
    // A move into the virtual space keeps the offset; a mark typed on the cursor's cell keeps the
    // cell: either is a move.
    const std::int64_t caret = cursoroffset(memo, chars_);
    if (memo.curline != line_ || memo.curcol != column_ || caret != caret_) {
        line_ = memo.curline;
        column_ = memo.curcol;
        caret_ = caret;
        tell(QAccessibleTextCursorEvent(surface_, qtoffset(caret)));
    }
    if (const engine::CharText::Span s = selectedspan(memo, chars_); s != selection_) {
        // Both empty: the cursor moved, which was told.
        const bool told = s.start != s.end || selection_.start != selection_.end;
        selection_ = s;
        if (told) tell(QAccessibleTextSelectionEvent(surface_, qtoffset(s.start), qtoffset(s.end)));
    }
    if (QString mode = keyboardmode(editor_); mode != mode_) {
        mode_ = std::move(mode);
        tell(QAccessibleEvent(surface_, QAccessible::DescriptionChanged));
    }
    if (QString name = accessiblename(editor_); name != name_) {
        name_ = std::move(name);
        tell(QAccessibleEvent(surface_, QAccessible::NameChanged));
    }
}
