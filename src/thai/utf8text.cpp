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

// Lines hold no CR and no byte's UTF-8 has one: every CR begins a line end, and dropping them
// leaves LF alone. The text between them moves down whole.
void dropCr(std::string& s) {
    char* to = s.data();
    const char* from = s.data();
    const char* const end = from + s.size();
    for (;;) {
        const auto* cr = static_cast<const char*>(std::memchr(from, '\r', std::size_t(end - from)));
        const char* const until = cr ? cr : end;
        std::memmove(to, from, std::size_t(until - from));
        to += until - from;
        if (!cr) break;
        from = cr + 1;
    }
    s.resize(std::size_t(to - s.data()));
}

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

std::optional<Utf8Form> Utf8Reader::form() const {
    // Each character outside ASCII gave one byte for two or more.
    if (state_ != State::Ended || (written_ == taken_ && !bom_)) return std::nullopt;
    return Utf8Form{bom_, lineEnd_.value_or(LineEnd::CrLf), atLineStart() && written_ > 0};
}

std::string utf8File(std::string_view wholeText, const Utf8Form& form) {
    constexpr std::string_view crlf = "\r\n";
    if (!form.finalLineEnd && wholeText.ends_with(crlf)) wholeText.remove_suffix(crlf.size());
    std::string out(form.bom ? byteOrderMark : "");
    appendTis620AsUtf8(out, wholeText);
    if (form.lineEnd == LineEnd::Lf) dropCr(out);
    return out;
}

}  // namespace thai
