#pragma once

namespace thai {

// Converts UTF-8 from p on into TIS-620 at `to` for as long as its characters are ASCII other
// than NUL and characters of the Thai block with a byte: nearly all of a Thai text. Returns
// where it stopped: at or just past limit, or at the first byte of a character it leaves to the
// caller. Reads no further than end; needs room at `to` for limit - p bytes.
const char* convertThaiRun(const char* p, const char* limit, const char* end, char*& to);

}  // namespace thai
