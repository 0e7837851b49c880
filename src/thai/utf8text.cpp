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

// What a pass over the text found.
struct Scan {
    bool valid = true;  // whether it is UTF-8 up to its end or its first NUL
    std::size_t read = 0;  // the bytes before that end
    std::string_view noByte;  // the first character without a byte
};

// Appends the bytes of s's characters to text, up to the end or the first NUL, and stops at a
// byte that breaks UTF-8. A character without a byte gives none. The text is filled a block at a
// time, so that a stop early on costs little.
Scan convert(std::string_view s, std::string& text) {
    constexpr std::size_t block = 1 << 16;
    Scan scan;
    const char* p = s.data();
    const char* const end = p + s.size();
    std::size_t written = text.size();
    for (bool more = true; more;) {
        // Once a first block has held, room for the rest at once: address space only, whose
        // pages are touched as the blocks fill them.
        if (p != s.data()) text.reserve(written + std::size_t(end - p));
        const char* const limit = p + std::min(std::size_t(end - p), block);
        // Every character before the limit gives at most one byte.
        text.resize(written + std::size_t(limit - p));
        char* to = text.data() + written;
        while (p < limit) {
            p = convertThaiRun(p, limit, end, to);
            if (p >= limit) break;
            if (*p == '\0') {
                more = false;
                break;
            }
            std::string_view rest(p, std::size_t(end - p));
            const auto ch = takeUtf8(rest);
            if (!ch) {
                scan.valid = false;
                more = false;
                break;
            }
            if (const auto b = unicodeToTis620(*ch))
                *to++ = char(*b);
            else if (scan.noByte.empty())
                scan.noByte = std::string_view(p, std::size_t(rest.data() - p));
            p = rest.data();
        }
        written = std::size_t(to - text.data());
        more = more && p < end;
    }
    text.resize(written);
    scan.read = std::size_t(p - s.data());
    return scan;
}

// The 1-based line of the byte where `before` ends: lines end at CR LF, a lone CR or a lone LF.
std::size_t lineAfter(std::string_view before) {
    std::size_t line = 1;
    for (std::size_t i = 0; i < before.size(); ++i)
        if (before[i] == '\n' || (before[i] == '\r' && (i + 1 == before.size() || before[i + 1] != '\n'))) ++line;
    return line;
}

// The first line end's style.
LineEnd firstLineEnd(std::string_view text) {
    const auto lf = text.find('\n');
    const auto cr = text.substr(0, lf).find('\r');
    return cr == std::string_view::npos && lf != std::string_view::npos ? LineEnd::Lf : LineEnd::CrLf;
}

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

Utf8Classification classifyUtf8(std::string_view bytes) {
    Utf8Text result;
    result.form.bom = bytes.starts_with(byteOrderMark);
    if (result.form.bom) bytes.remove_prefix(byteOrderMark.size());
    const Scan scan = convert(bytes, result.text);
    if (!scan.valid) return NotUtf8{};
    if (!scan.noByte.empty())
        return Unholdable{std::string(scan.noByte), lineAfter(bytes.substr(0, std::size_t(scan.noByte.data() - bytes.data())))};
    // Each character outside ASCII gave one byte for two or more.
    if (result.text.size() == scan.read && !result.form.bom) return NotUtf8{};
    result.form.lineEnd = firstLineEnd(result.text);
    result.form.finalLineEnd = !result.text.empty() && (result.text.back() == '\n' || result.text.back() == '\r');
    return result;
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
