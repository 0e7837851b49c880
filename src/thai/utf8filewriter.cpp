/*
 * Turns pieces of CR LF text into a UTF-8 file's bytes, holding back a piece's closing line end
 * until more text or the end decides its fate. Both put and measure go through take, which
 * advances the state, so a single writer must not do both for the same pieces.
 */
#include "thai/utf8filewriter.h"

#include "thai/utf8expansion.h"

namespace thai {

Utf8FileWriter::Utf8FileWriter(const Utf8Form& form) : form_(form) {}

Utf8FileWriter::Parts Utf8FileWriter::take(std::string_view piece, bool last) {
    constexpr std::string_view crlf = "\r\n";
    const std::string_view lineEnd = form_.lineEnd == LineEnd::Lf ? "\n" : crlf;
    Parts parts;
    if (!started_ && form_.bom) parts.before = "\xEF\xBB\xBF";
    started_ = true;
    if (!piece.empty()) {
        // Nothing was held before the first piece, so the mark and a held line end never meet.
        if (lineEndHeld_) parts.before = lineEnd;
        // "a\r\n" gives "a" now and its line end before the next non-empty piece; an empty piece
        // leaves it held.
        lineEndHeld_ = piece.ends_with(crlf);
        if (lineEndHeld_) piece.remove_suffix(crlf.size());
    }
    parts.bytes = piece;
    if (last && lineEndHeld_ && form_.finalLineEnd) parts.after = lineEnd;
    return parts;
}

void Utf8FileWriter::put(std::string_view piece, bool last, std::string& out) {
    const Parts parts = take(piece, last);
    out += parts.before;
    appendExpansion(out, parts.bytes, form_.lineEnd == LineEnd::Lf);
    out += parts.after;
}

std::uint64_t Utf8FileWriter::measure(std::string_view piece, bool last) {
    const Parts parts = take(piece, last);
    return parts.before.size() + expansionSize(parts.bytes, form_.lineEnd == LineEnd::Lf) + parts.after.size();
}

}  // namespace thai
