#include "thai/utf8text.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "thai/thairun.h"
#include "thai/tis620.h"
#include "thai/utf8.h"

namespace thai {

namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

}  // namespace

std::size_t Utf8Reader::take(std::string_view& in, std::size_t room, bool last, char* out) {
    if (state_ != State::Reading && state_ != State::Checking) return 0;
    if (!started_) {
        if (!last && in.size() < byteOrderMark.size() && byteOrderMark.starts_with(in)) return 0;
        started_ = true;
        bom_ = in.starts_with(byteOrderMark);
        if (bom_) in.remove_prefix(byteOrderMark.size());
    }
    const State was = state_;
    const char* p = in.data();
    const char* const limit = p + std::min(room, in.size());
    const char* const end = p + in.size();
    char* to = out;
    while (p < limit && state_ == was) {
        p = convertThaiRun(p, limit, end, to);
        if (p >= limit) break;
        if (*p == '\0') {
            state_ = was == State::Reading ? State::Ended : State::Unholdable;
            break;
        }
        std::string_view rest(p, std::size_t(end - p));
        if (!last && rest.size() < 4) break;  // the rest of a cut character comes with the next piece
        const auto ch = takeUtf8(rest);
        if (!ch) {
            state_ = State::NotUtf8;
            break;
        }
        if (const auto byte = unicodeToTis620(*ch)) {
            *to++ = char(*byte);
        } else if (was == State::Reading) {
            state_ = State::Checking;
            unholdable_.assign(p, std::size_t(rest.data() - p));
        }
        p = rest.data();
    }
    if (was == State::Reading) {
        taken_ += std::uint64_t(p - in.data());
        noteWritten(out, to);
    }
    in.remove_prefix(std::size_t(p - in.data()));
    if (state_ == was && last && in.empty()) state_ = was == State::Reading ? State::Ended : State::Unholdable;
    return std::size_t(to - out);
}

void Utf8Reader::noteWritten(const char* from, const char* to) {
    if (from == to) return;
    written_ += std::uint64_t(to - from);
    lastByte_ = to[-1];
    if (lineEnd_) return;
    // The first line end decides: an LF alone, or a CR with or without an LF after it.
    const auto* lf = static_cast<const char*>(std::memchr(from, '\n', std::size_t(to - from)));
    const char* const until = lf ? lf : to;
    if (std::memchr(from, '\r', std::size_t(until - from))) lineEnd_ = LineEnd::CrLf;
    else if (lf) lineEnd_ = LineEnd::Lf;
}

void Utf8Reader::follow(const Utf8Reader& rest) {
    // A character without a byte found here stays the first, unless the rest is no UTF-8.
    if (state_ != State::Unholdable || rest.state_ == State::NotUtf8) state_ = rest.state_;
    if (!lineEnd_) lineEnd_ = rest.lineEnd_;
    if (rest.written_ > 0) lastByte_ = rest.lastByte_;
    taken_ += rest.taken_;
    written_ += rest.written_;
    if (unholdable_.empty()) unholdable_ = rest.unholdable_;
}

std::optional<Utf8Form> Utf8Reader::form() const {
    // Each character outside ASCII gave one byte for two or more.
    if (state_ != State::Ended || (written_ == taken_ && !bom_)) return std::nullopt;
    return Utf8Form{bom_, lineEnd_.value_or(LineEnd::CrLf), atLineStart() && written_ > 0};
}

}  // namespace thai
