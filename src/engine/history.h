#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/textedit.h"

namespace engine {

// Where the cursor and the selection stood.
struct CursorPlace {
    std::int32_t curline = 0, curcol = 0;
    bool hassel = false;
    std::int32_t selanchorline = 0, selanchorcol = 0, selendline = 0, selendcol = 0;
    // Whole-text offsets are 64-bit so that a text past 2 GiB is edited where the cursor is.
    std::int64_t selanchorpos = 0, selendpos = 0;
    bool operator==(const CursorPlace&) const = default;
};

// One user action as undo sees it: the edits it made in order, and the cursor before and after.
struct UndoStep {
    std::vector<TextEdit> edits;
    CursorPlace before, after;
    bool typing = false;  // characters typed on one line, which later ones may join
    std::size_t bytes() const;
    // Adds an edit; one that goes on inserting where the last one ended joins it, so a typed
    // word is undone as one edit.
    void add(TextEdit edit);
};

// The steps done and undone. It holds at most `limit` bytes of edits, dropping the oldest steps
// first; the newest step is kept whatever its size, so the last action can always be undone.
class History {
public:
    explicit History(std::size_t limit = std::size_t(64) << 20) : limit_(limit) {}

    bool canUndo() const { return done_ > 0; }
    bool canRedo() const { return done_ < steps_.size(); }
    // A new step; the undone ones are gone.
    void push(UndoStep step);
    // The newest done step, which a typed character may join; null when there is none.
    UndoStep* last() { return done_ > 0 && done_ == steps_.size() ? &steps_.back() : nullptr; }
    void grew(std::size_t bytes);
    // The step to undo or redo, moving the position over it.
    const UndoStep& undo() { return steps_[--done_]; }
    const UndoStep& redo() { return steps_[done_++]; }
    void clear();

    // The text as last saved or opened is the one at the current position.
    void markSaved() { saved_ = std::int64_t(done_); }
    bool atSaved() const { return saved_ == std::int64_t(done_); }
    std::size_t bytes() const { return bytes_; }

private:
    void trim();

    std::deque<UndoStep> steps_;
    std::size_t done_ = 0;      // steps_[0, done_) are done, the rest undone
    std::int64_t saved_ = 0;    // the position of the saved text; -1 when it is gone
    std::size_t bytes_ = 0;
    std::size_t limit_;
};

}  // namespace engine
