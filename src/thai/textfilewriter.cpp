#include "thai/textfilewriter.h"

#include <algorithm>
#include <cstring>

#include "thai/tis620.h"
#include "thai/utf8expansion.h"

namespace thai {

namespace {

// The bytes as they are; with dropCr, without their CRs. A line holds none, so each CR is one
// of a line end.
void appendBytes(std::string& out, std::string_view bytes, bool dropCr) {
    if (!dropCr) {
        out += bytes;
        return;
    }
    while (!bytes.empty()) {
        const auto* cr = static_cast<const char*>(std::memchr(bytes.data(), '\r', bytes.size()));
        const std::size_t n = cr ? std::size_t(cr - bytes.data()) : bytes.size();
        out.append(bytes.data(), n);
        bytes.remove_prefix(std::min(n + 1, bytes.size()));
    }
}

std::size_t bytesSize(std::string_view bytes, bool dropCr) {
    return bytes.size() - (dropCr ? std::size_t(std::count(bytes.begin(), bytes.end(), '\r')) : 0);
}

// The size of the bytes' UTF-8, and with `uncharactered` where their first byte without a
// character is, a step at a time, so that the search reads each step while the sizing has it in
// the cache.
std::size_t measureUtf8(std::string_view bytes, bool dropCr, std::size_t* uncharactered) {
    if (!uncharactered) return expansionSize(bytes, dropCr);
    constexpr std::size_t step = 1 << 14;
    std::size_t size = 0;
    *uncharactered = std::string_view::npos;
    for (std::size_t from = 0; from < bytes.size(); from += step) {
        const std::string_view part = bytes.substr(from, step);
        size += expansionSize(part, dropCr);
        if (*uncharactered != std::string_view::npos) continue;
        if (const std::size_t at = firstWithoutCharacter(part); at != std::string_view::npos) *uncharactered = from + at;
    }
    return size;
}

}  // namespace

TextFileWriter::TextFileWriter(const TextFormat& format) : format_(format) {}

TextFileWriter TextFileWriter::after(const TextFormat& format) {
    TextFileWriter writer(format);
    writer.started_ = writer.lineEndHeld_ = true;
    return writer;
}

TextFileWriter::Parts TextFileWriter::take(std::string_view piece, bool last) {
    constexpr std::string_view crlf = "\r\n";
    const std::string_view lineEnd = format_.lineEnd == LineEnd::Lf ? "\n" : crlf;
    Parts parts;
    if (!started_ && format_.encoding == Encoding::Utf8Bom) parts.before = "\xEF\xBB\xBF";
    started_ = true;
    if (!piece.empty()) {
        // Nothing was held before the first piece, so the mark and a held line end never meet.
        if (lineEndHeld_) parts.before = lineEnd;
        lineEndHeld_ = piece.ends_with(crlf);
        if (lineEndHeld_) piece.remove_suffix(crlf.size());
    }
    parts.bytes = piece;
    if (last && lineEndHeld_ && format_.finalLineEnd) parts.after = lineEnd;
    return parts;
}

void TextFileWriter::put(std::string_view piece, bool last, std::string& out) {
    const Parts parts = take(piece, last);
    const bool dropCr = format_.lineEnd == LineEnd::Lf;
    out += parts.before;
    if (format_.utf8()) appendExpansion(out, parts.bytes, dropCr);
    else appendBytes(out, parts.bytes, dropCr);
    out += parts.after;
}

std::uint64_t TextFileWriter::measure(std::string_view piece, bool last, std::size_t* uncharactered) {
    const Parts parts = take(piece, last);
    const bool dropCr = format_.lineEnd == LineEnd::Lf;
    if (uncharactered) *uncharactered = std::string_view::npos;
    // The bytes start the piece, so that a place in them is one in the piece.
    const std::size_t bytes =
        format_.utf8() ? measureUtf8(parts.bytes, dropCr, uncharactered) : bytesSize(parts.bytes, dropCr);
    return parts.before.size() + bytes + parts.after.size();
}

}  // namespace thai
