// Build step: turns atlas.txt into the two glyph strips, as C++ byte arrays of 1-bit BMP images.
//
//   atlas_strips_gen atlas.txt atlas_strips.cpp
//
// atlas.txt holds 96 blocks in code order 0xA0..0xFF: a header line starting with the code in hex,
// then 16 rows of 12 characters, '#' ink and '.' paper. Lines starting with '#' between blocks are
// comments. Any fault stops the build with the line it was found on.

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The two strips split the 96 glyphs evenly: main builds one from glyph 0 and one from glyph
// perStrip, so glyphCount has to stay twice perStrip.
constexpr int glyphWidth = 12, glyphHeight = 16, glyphCount = 96, perStrip = 48;
constexpr int stripWidth = glyphWidth * perStrip;  // 576
// BMP pads each row to a multiple of 4 bytes. stripBmp adds no padding, so a new width must keep
// this a multiple of 4.
constexpr int rowBytes = stripWidth / 8;            // 72, already a multiple of 4

using Glyph = std::array<std::string, glyphHeight>;

struct Fault : std::runtime_error {
    Fault(int line, const std::string& what) : std::runtime_error("line " + std::to_string(line) + ": " + what) {}
};

std::vector<Glyph> readAtlas(std::istream& in) {
    std::vector<Glyph> glyphs;
    std::string line;
    // row is also the reader's state: below glyphHeight it is inside a block, at glyphHeight
    // between blocks. Starting there makes the first line count as a comment or header.
    int lineNo = 0, row = glyphHeight;
    while (std::getline(in, line)) {
        ++lineNo;
        // A file with CRLF line ends would otherwise give rows of 13 characters and fail the
        // length check.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // This test comes before the comment test because a glyph row may itself begin with '#',
        // which is ink there.
        if (row < glyphHeight) {
            if (line.size() != glyphWidth || line.find_first_not_of("#.") != std::string::npos)
                throw Fault(lineNo, "expected a glyph row of 12 '#' or '.', got \"" + line + "\"");
            glyphs.back()[std::size_t(row++)] = line;
            continue;
        }
        if (line.empty() || line[0] == '#') continue;
        // The code follows from the blocks read so far, 0xA2 after two of them, so a missing,
        // repeated or misplaced block is caught at its header. A 97th block would need 0x100,
        // which two hex digits can't give.
        const int expected = 0xA0 + int(glyphs.size());
        unsigned code = 0;
        if (std::sscanf(line.c_str(), "%2x", &code) != 1 || (line.size() > 2 && line[2] != ' '))
            throw Fault(lineNo, "expected a block header starting with a hex code, got \"" + line + "\"");
        if (int(code) != expected) {
            char want[8];
            std::snprintf(want, sizeof want, "%02X", expected);
            throw Fault(lineNo, "block for code " + line.substr(0, 2) + " where " + want + " was expected");
        }
        glyphs.emplace_back();
        row = 0;
    }
    // The file ended inside a block; an atlas with no blocks passes here and fails the count
    // below.
    if (row < glyphHeight) throw Fault(lineNo, "the last block has only " + std::to_string(row) + " rows");
    if (glyphs.size() != glyphCount)
        throw Fault(lineNo, "found " + std::to_string(glyphs.size()) + " blocks, expected 96");
    return glyphs;
}

// Low byte first, as BMP wants: 0x1234 is stored as 34 12.
void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(std::uint8_t(v));
    out.push_back(std::uint8_t(v >> 8));
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// A bottom-up 1-bit BMP, palette entry 0 black and 1 white: ink is a clear bit.
std::vector<std::uint8_t> stripBmp(const std::vector<Glyph>& glyphs, int first) {
    // File header, info header and two palette entries make 62 bytes; the pixels take 72 × 16 =
    // 1152, so the file is 1214 bytes.
    constexpr std::uint32_t pixelOffset = 14 + 40 + 8, pixelBytes = rowBytes * glyphHeight;
    std::vector<std::uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    put32(out, pixelOffset + pixelBytes);
    put32(out, 0);
    put32(out, pixelOffset);
    put32(out, 40);
    put32(out, stripWidth);
    put32(out, glyphHeight);
    put16(out, 1);  // planes
    put16(out, 1);  // bits per pixel
    put32(out, 0);  // no compression
    put32(out, pixelBytes);
    put32(out, 2835);  // 72 dpi
    put32(out, 2835);
    put32(out, 2);  // palette entries
    put32(out, 0);
    put32(out, 0x000000);    // black
    put32(out, 0x00FFFFFF);  // white
    // A positive height in the header means the bottom row is stored first.
    for (int y = glyphHeight - 1; y >= 0; --y) {
        std::array<std::uint8_t, rowBytes> bits;
        // Every pixel starts as paper; the loop only clears the bits of ink.
        bits.fill(0xFF);
        // The leftmost pixel is the highest bit. For x = 13 the pixel is column 1 of the strip's
        // second glyph, and its bit is 0x04 of byte 1.
        for (int x = 0; x < stripWidth; ++x)
            if (glyphs[std::size_t(first + x / glyphWidth)][std::size_t(y)][std::size_t(x % glyphWidth)] == '#')
                bits[std::size_t(x / 8)] &= std::uint8_t(~(0x80u >> (x % 8)));
        out.insert(out.end(), bits.begin(), bits.end());
    }
    return out;
}

void writeArray(std::ostream& out, const char* name, const std::vector<std::uint8_t>& bytes) {
    out << "const std::uint8_t " << name << "[] = {";
    // Without the cast to int a uint8_t would be written as a character, not a number.
    for (std::size_t i = 0; i < bytes.size(); ++i) out << (i % 16 ? " " : "\n    ") << int(bytes[i]) << ',';
    out << "\n};\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: atlas_strips_gen ATLAS.txt OUT.cpp\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << argv[1] << ": cannot read\n";
        return 1;
    }
    std::vector<Glyph> glyphs;
    try {
        glyphs = readAtlas(in);
    } catch (const Fault& f) {
        std::cerr << argv[1] << ": " << f.what() << '\n';
        return 1;
    }
    std::ostringstream code;
    code << "// Generated from atlas.txt by atlas_strips_gen; edit atlas.txt instead.\n"
            "#include \"atlas_strips.h\"\n\nnamespace atlasdata {\nnamespace {\n";
    writeArray(code, "bytes1", stripBmp(glyphs, 0));
    writeArray(code, "bytes2", stripBmp(glyphs, perStrip));
    code << "}  // namespace\n\n"
            "std::span<const std::uint8_t> strip1() { return bytes1; }\n"
            "std::span<const std::uint8_t> strip2() { return bytes2; }\n\n"
            "}  // namespace atlasdata\n";
    // Opened only after the atlas has been read without a fault, so a bad atlas leaves an earlier
    // output file as it was.
    std::ofstream out(argv[2], std::ios::binary);
    out << code.str();
    // Flushing brings out a failed write while it can still be reported; a failed open also ends
    // up here.
    if (!out.flush()) {
        std::cerr << argv[2] << ": cannot write\n";
        return 1;
    }
    return 0;
}
