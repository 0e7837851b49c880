// libFuzzer target: the fuzzer's bytes make a file, read by the UTF-8 reader in pieces and with
// room of the sizes its first two bytes choose; what it finds must be what the rules say, found
// one character at a time. Each further byte stands for a Thai character, an ASCII one, a line
// end or another character, or for itself, so that long Thai runs come with now and then
// something else, as in real files.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "thai/tis620.h"
#include "thai/utf8.h"
#include "utf8reading.h"

namespace {

// The UTF-8 of the characters of the Thai block that have a byte.
const std::vector<std::string>& thaiCharacters() {
    static const std::vector<std::string> list = [] {
        std::vector<std::string> l;
        for (char32_t ch = 0x0E00; ch < 0x0E80; ++ch)
            if (thai::unicodeToTis620(ch)) thai::appendUtf8(l.emplace_back(), ch);
        return l;
    }();
    return list;
}

std::string file(const std::uint8_t* data, std::size_t size) {
    static const std::string others[] = {"\r\n", "\n", "\r", "\xE2\x80\x9C", "\xE2\x80\xA6", "\xEF\xBB\xBF",
                                         "\xC3\xA9", "\xF0\x9F\x98\x80", "\xE0\xBA\x81", "\xE0\xB8\xBB",
                                         std::string(1, '\0'), "\xE0\xB8", "\xE0\xBC\x80"};
    std::string bytes;
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint8_t b = data[i];
        if (b < 144)
            bytes += thaiCharacters()[b % thaiCharacters().size()];
        else if (b < 208)
            bytes += char(b - 144 + ' ');
        else if (b < 208 + std::size(others))
            bytes += others[b - 208];
        else
            bytes += char(b);
    }
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::size_t piece = data[0] % 70 + 1, room = data[1] % 70 + 1;
    const std::string bytes = file(data + 2, size - 2);
    const utf8reading::Read got = utf8reading::readInPieces(bytes, piece, room);
    const utf8reading::Read want = utf8reading::readByCharacter(bytes);
    const bool same = !got.stuck && got.state == want.state && got.unholdable == want.unholdable &&
                      got.utf8() == want.utf8() &&
                      (got.state == utf8reading::State::NotUtf8 || got.text == want.text);
    if (same) return 0;
    std::fprintf(stderr, "pieces of %zu, room %zu: state %d (stuck %d) against %d, %zu bytes of text against %zu\n",
                 piece, room, int(got.state), int(got.stuck), int(want.state), got.text.size(), want.text.size());
    std::abort();
}
