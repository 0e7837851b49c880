#include "engine/history.h"

namespace engine {

std::size_t UndoStep::bytes() const {
    std::size_t n = 0;
    for (const TextEdit& e : edits) n += e.removed.size() + e.inserted.size();
    return n;
}

void UndoStep::add(TextEdit edit) {
    if (!edits.empty()) {
        TextEdit& last = edits.back();
        if (last.removed.empty() && edit.removed.empty() &&
            edit.offset == last.offset + std::int64_t(last.inserted.size())) {
            last.inserted += edit.inserted;
            return;
        }
    }
    edits.push_back(std::move(edit));
}

void History::push(UndoStep step) {
    while (steps_.size() > done_) {
        bytes_ -= steps_.back().bytes();
        steps_.pop_back();
    }
    if (saved_ > std::int64_t(done_)) saved_ = -1;  // the saved text was among the undone steps
    bytes_ += step.bytes();
    steps_.push_back(std::move(step));
    ++done_;
    trim();
}

void History::grew(std::size_t bytes) {
    bytes_ += bytes;
    trim();
}

void History::trim() {
    while (bytes_ > limit_ && steps_.size() > 1 && done_ > 0) {
        bytes_ -= steps_.front().bytes();
        steps_.pop_front();
        --done_;
        saved_ = saved_ > 0 ? saved_ - 1 : -1;
    }
}

void History::clear() {
    steps_.clear();
    done_ = 0;
    saved_ = -1;  // the text no longer comes from the steps; a load or save marks it again
    bytes_ = 0;
}

}  // namespace engine
