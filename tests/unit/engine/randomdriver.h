#pragma once

// Runs random operations on a whole engine and checks, after each one, what must hold whatever
// the operations were.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "engine/keypress.h"
#include "fixture.h"
#include "randomop.h"

namespace randomops {

struct Failure {
    std::size_t index = 0;  // of the operation after which it showed
    std::string check;      // the rule that broke, or "exception"
    std::string detail;
};

class Driver {
public:
    // Runs one operation and the checks; false, with `failure` filled, when a check fails or
    // the operation throws.
    bool step(const Op& op, Failure& failure);

private:
    void apply(const Op& op);
    void paintpending();
    void track(const Op& op, bool textchanged, bool clipchanged);
    // The first rule that does not hold, as (rule, what was seen); empty when all hold.
    std::pair<std::string, std::string> check(const Op& op, const std::string& text, bool textchanged);
    // The line list against the whole text it gives.
    std::pair<std::string, std::string> checkindex(const std::string& text) const;
    // The first cell of the whole text that typing could not have made; empty when none.
    std::string typingorder() const;
    std::string state() const;

    testing_support::Editor e_;
    engine::KeyboardMode mode_;
    platform::ShiftState held_ = 0;  // mouse buttons down
    // The selection survived an edit of the text (Backspace and the line split keep it): its
    // stored points no longer follow the text, and nothing moves its anchor until it is dropped.
    bool stale_ = false;
    bool keptstale_ = false;  // such a selection was seen since the text was opened: undo may bring it back
    // Every line came from typing and the editing keys: no file, no outside clipboard text, no
    // range cut at a stale selection.
    bool typedonly_ = true;
    bool clipclean_ = true;  // the clipboard holds text copied from a typed-only document
    // The cursor as an operation that does not clamp it left it, until it moves.
    std::int32_t carriedline_ = -1, carriedcol_ = -1;
    std::size_t index_ = 0;
    std::string text_ = "\r\n";  // the whole text after the last operation
    std::string unmodified_ = "\r\n";  // as it was last opened
};

// Runs the operations on a fresh engine; false with the first failure.
bool runops(const std::vector<Op>& ops, Failure& failure);

}  // namespace randomops
