/*
 * Reads UTF-8 into TIS-620 bytes piece by piece, and joins the findings of readers that each took
 * a part of the file. convertThaiRun goes through what it can, and the loop in take decides the
 * character it stops at. A change of state_ ends that loop, so one call never mixes Reading with
 * Checking.
 */
#include "thai/utf8text.h"

#include <algorithm>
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
        // A short piece that may still grow into the mark, such as EF BB or nothing at all, waits
        // for more.
        if (!last && in.size() < byteOrderMark.size() && byteOrderMark.starts_with(in)) return 0;
        started_ = true;
        bom_ = in.starts_with(byteOrderMark);
        if (bom_) in.remove_prefix(byteOrderMark.size());
    }
    const State was = state_;
    const char* p = in.data();
    // Bounds where a character may begin, not where it ends. Each gives at most one byte, so `out`
    // never gets more than `room`.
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
        // Four bytes is the longest sequence, so with that many at hand an ill-formed one is truly
        // ill-formed.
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
            // takeUtf8 has moved `rest` past the character, so its bytes are those from p up to
            // there.
            unholdable_.assign(p, std::size_t(rest.data() - p));
        }
        p = rest.data();
    }
    // While Checking, the counts and line ends stay as they were.
    if (was == State::Reading) {
        taken_ += std::uint64_t(p - in.data());
        noteWritten(out, to);
    }
    in.remove_prefix(std::size_t(p - in.data()));
    if (state_ == was && last && in.empty()) state_ = was == State::Reading ? State::Ended : State::Unholdable;
    return std::size_t(to - out);
}

void Utf8Reader::noteWritten(const char* from, const char* to) {
    written_ += std::uint64_t(to - from);
    lineEnds_.note({from, std::size_t(to - from)});
}

void Utf8Reader::follow(const Utf8Reader& rest) {
    // A character without a byte found here stays the first, unless the rest is no UTF-8.
    if (state_ != State::Unholdable || rest.state_ == State::NotUtf8) state_ = rest.state_;
    // The order matters: the line ends of `rest` come after this reader's own.
    lineEnds_.follow(rest.lineEnds_);
    taken_ += rest.taken_;
    written_ += rest.written_;
    if (unholdable_.empty()) unholdable_ = rest.unholdable_;
}

// U+0E01 and "a" take four bytes and write two, so the counts differ and the encoding is Utf8.
// ASCII alone leaves them equal and keeps TextFormat's default.
std::optional<TextFormat> Utf8Reader::form() const {
    if (state_ != State::Ended) return std::nullopt;
    TextFormat format;
    // Each character outside ASCII gave one byte for two or more.
    if (bom_) format.encoding = Encoding::Utf8Bom;
    else if (written_ != taken_) format.encoding = Encoding::Utf8;
    return lineEnds_.in(format);
}

}  // namespace thai
