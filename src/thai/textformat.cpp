#include "thai/textformat.h"

#include <cstring>

namespace thai {

void LineEnds::note(std::string_view bytes) {
    if (bytes.empty()) return;
    any_ = true;
    last_ = bytes.back();
    if (first_) return;
    // The first line end decides: an LF alone, or a CR with or without an LF after it, so a CR
    // at the end of one piece decides before its LF comes.
    const auto* lf = static_cast<const char*>(std::memchr(bytes.data(), '\n', bytes.size()));
    const std::size_t before = lf ? std::size_t(lf - bytes.data()) : bytes.size();
    if (std::memchr(bytes.data(), '\r', before)) first_ = LineEnd::CrLf;
    else if (lf) first_ = LineEnd::Lf;
}

void LineEnds::follow(const LineEnds& rest) {
    if (!first_) first_ = rest.first_;
    if (rest.any_) {
        any_ = true;
        last_ = rest.last_;
    }
}

TextFormat LineEnds::in(TextFormat format) const {
    format.lineEnd = first_.value_or(LineEnd::CrLf);
    format.finalLineEnd = !first_ || atLineStart();
    return format;
}

}  // namespace thai
