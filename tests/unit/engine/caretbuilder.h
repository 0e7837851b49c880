#pragma once

#include "engine/tm.h"

namespace engine {

// Set-up for a benchmark or a test that needs the cursor where no operation leaves it: put there
// as it is, neither clamped nor scrolled, the selection untouched.
struct CaretBuilder {
    static void placecursor(tm& memo, std::int32_t line, std::int32_t column) { memo.placecursor(line, column); }
};

}  // namespace engine
