/*
 * Reads bytes in two ways that the tests compare: through the real reader in pieces, and by a
 * simple loop over single characters. Both fill a Read with the state, the text and the first
 * character without a byte. Only the loop's form is partial, as it sets nothing but the encoding.
 */
#include "utf8reading.h"

#include <algorithm>

#include "thai/tis620.h"
#include "thai/utf8.h"

namespace utf8reading {

Read readInPieces(std::string_view bytes, std::size_t piece, std::size_t room) {
    thai::Utf8Reader reader;
    Read r;
    std::string pending;
    std::size_t given = 0;
    for (std::size_t turns = 0; reader.state() == State::Reading || reader.state() == State::Checking; ++turns) {
        // A reader that neither takes bytes nor ends would loop forever; 10 bytes allow 56 turns
        // before it counts as stuck.
        if (turns > 4 * bytes.size() + 16) {
            r.stuck = true;
            break;
        }
        const std::size_t n = std::min(piece, bytes.size() - given);
        pending.append(bytes.substr(given, n));
        given += n;
        std::string_view in = pending;
        std::string out(std::min(room, in.size()), '\0');
        const bool reading = reader.state() == State::Reading;  // what Checking writes counts for nothing
        const std::size_t wrote = reader.take(in, out.size(), given == bytes.size(), out.data());
        if (reading) r.text.append(out, 0, wrote);
        // What the reader left goes in front of the next piece.
        pending = std::string(in);
    }
    r.state = reader.state();
    r.form = reader.form();
    r.unholdable = reader.unholdable();
    return r;
}

Read readByCharacter(std::string_view bytes) {
    constexpr std::string_view bom = "\xEF\xBB\xBF";
    Read r;
    const bool marked = bytes.starts_with(bom);
    if (marked) bytes.remove_prefix(bom.size());
    bool wide = marked;
    r.state = State::Ended;
    while (!bytes.empty() && bytes.front() != '\0') {
        const std::string_view at = bytes;
        const auto ch = thai::takeUtf8(bytes);
        if (!ch) {
            r.state = State::NotUtf8;
            break;
        }
        const auto byte = thai::unicodeToTis620(*ch);
        // The loop goes on after this, since broken UTF-8 further on still turns the result into
        // NotUtf8.
        if (!byte && r.state == State::Ended) {
            r.state = State::Unholdable;
            r.unholdable = at.substr(0, at.size() - bytes.size());
        }
        if (r.state == State::Ended) r.text += char(*byte);
        wide = wide || *ch >= 0x80;
    }
    if (r.state == State::Ended) r.form = thai::TextFormat{wide ? thai::Encoding::Utf8 : thai::Encoding::Tis620};
    return r;
}

}  // namespace utf8reading
