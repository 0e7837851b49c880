// The record of every edit, from which both the undo history and the repaint of changed rows come.
#include <algorithm>

#include "engine/tm.h"

namespace engine {

tm::Action::Action(tm& memo, bool typing) : memo_(memo) {
    memo_.lines.begin();  // the action's stores end once
    if (memo_.actiondepth_++ > 0) return;
    memo_.pending_ = UndoStep();
    memo_.pending_.before = memo_.place();
    memo_.pending_.typing = typing;
}

tm::Action::~Action() {
    memo_.lines.end();
    if (--memo_.actiondepth_ == 0) memo_.endaction();
}

CursorPlace tm::place() const { return caret_; }

void tm::restore(const CursorPlace& where) {
    gotopos(where.curline, where.curcol);
    if (!where.hassel) return;
    caret_ = {curline, curcol, true, where.selanchorline, where.selanchorcol, where.selendline, where.selendcol,
              where.selanchorpos, where.selendpos};
    paintspan(selanchorline, selendline, selanchorcol, selendcol);
}

void tm::editrows(const TextEdit& edit) {
    if (edit.whole) {
        edited_ = false;
        return;
    }
    const std::string_view s = lines[edit.line];
    const std::int64_t within = std::min<std::int64_t>(edit.offset - lines.lineStart(edit.line), std::int64_t(s.size()));
    // From the cell before the first changed byte: a changed mark belongs to the cell before it.
    const std::int32_t col = std::max(linebytecell(edit.line, std::int32_t(within)) - 1, 0);
    // The edit turned lines [line, line + removed] into [line, line + inserted]; the lines under
    // them moved by the difference.
    const auto removed = std::int32_t(TextEdit::breaks(edit.removed)), last = edit.lastLine();
    const std::int32_t shift = last - edit.line - removed;
    if (!edited_) {
        editline_ = edit.line;
        editcol_ = col;
        editlast_ = last;
        editshift_ = shift;
        editskept_ = true;
        edited_ = true;
        return;
    }
    if (edit.line < editline_ || (edit.line == editline_ && col < editcol_)) {
        editline_ = edit.line;
        editcol_ = col;
    }
    // The rows changed before, where they are now; those between the two changes are due too.
    if (editlast_ > edit.line + removed)
        editlast_ += shift;
    else if (editlast_ >= edit.line)
        editlast_ = last;
    editlast_ = std::max(editlast_, last);
    editshift_ += shift;
}

bool tm::undoable(const TextEdit& edit) {
    if (edit.whole) {
        history_.clear();
        return false;
    }
    if (replaying_) return false;
    if (actiondepth_ == 0) {
        history_.clear();  // a change no action saw cannot be undone past
        return false;
    }
    return true;
}

void tm::endaction() {
    const CursorPlace now = place();
    UndoStep* last = history_.last();
    const bool goesOnTyping = pending_.typing && typingopen_ && last && last->typing && last->after == pending_.before;
    if (pending_.edits.empty()) {
        // A space typed at a line's end is trimmed away but moves the cursor: typing goes on.
        if (goesOnTyping)
            last->after = now;
        else if (now != pending_.before)
            typingopen_ = false;
        return;
    }
    pending_.after = now;
    if (goesOnTyping) {
        const std::size_t grown = pending_.bytes();
        for (TextEdit& e : pending_.edits) last->add(std::move(e));
        last->after = now;
        history_.grew(grown);
    } else {
        typingopen_ = pending_.typing;
        history_.push(std::move(pending_));
    }
    pending_ = UndoStep();
}

void tm::paintedits() {
    if (!edited_) return;
    edited_ = false;
    const std::int64_t first = std::int64_t(editline_) - topline, last = std::int64_t(editlast_) - topline;
    if (editshift_ != 0) moverows(last, editshift_, editskept_);
    for (std::int64_t r = std::max<std::int64_t>(first, 0); r <= std::min<std::int64_t>(last, pagelines); ++r) {
        const std::int32_t col = r == first ? std::max(editcol_ - leftcol, 0) : 0;
        paintlines(std::int32_t(r), std::int32_t(r), col, pagecols);
    }
}

void tm::replay(const UndoStep& step, bool forwards) {
    azcancel();
    hidecursor();
    selclear();
    replaying_ = true;
    if (forwards) {
        for (const TextEdit& e : step.edits) lines.replaceRange(e.offset, std::int64_t(e.removed.size()), e.inserted);
    } else {
        for (auto e = step.edits.rbegin(); e != step.edits.rend(); ++e)
            lines.replaceRange(e->offset, std::int64_t(e->inserted.size()), e->removed);
    }
    replaying_ = false;
    paintedits();
    typingopen_ = false;
}

void tm::undo() {
    if (!history_.canUndo()) return;
    const UndoStep& step = history_.undo();
    replay(step, false);
    restore(step.before);
    drawcursor();
}

void tm::redo() {
    if (!history_.canRedo()) return;
    const UndoStep& step = history_.redo();
    replay(step, true);
    gotopos(step.after.curline, step.after.curcol);
    drawcursor();
}

void tm::setscale(std::uint8_t size) {
    scale = size;
    fontchange();
}

}  // namespace engine
