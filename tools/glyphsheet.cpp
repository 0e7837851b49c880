// glyphsheet OUT.png: the glyph atlas on one sheet, for looking at it.
//
// Top: the 96 atlas images as stored (whole 12 × 16 cells on alternating tints). Then, at scale 1
// and at scale 2, lines drawn by the engine exactly as the editor draws them: first the letters
// readers mix up, side by side and in words, with the lower vowels under every letter that has a
// tail or a foot; then every glyph (marks on a space), the look-alike pairs, sample words, and the
// hard stacks of every consonant: each upper vowel with each tone, the lower vowels alone and with
// a tone, maitaikhu, thanthakhat and the tones alone.

#include <QImage>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/tm.h"
#include "platform/window.h"
#include "thai/atlas.h"
#include "unit/engine/fakehost.h"

namespace {

constexpr unsigned separatorColour = 0xFF808080;  // between the sections

// Unicode Thai to TIS-620; the sample texts are written as Unicode so that they can be read here.
std::string tis620(const char* utf8) {
    std::string out;
    for (char32_t c : QString::fromUtf8(utf8).toUcs4())
        out += c >= 0x0E01 && c <= 0x0E5B ? char(c - 0x0D60) : char(c);
    return out;
}

std::string bytes(std::initializer_list<int> codes) {
    std::string s;
    for (int c : codes) s += char(c);
    return s;
}

// The letters that are easiest to misread, each beside the letter it is read as, then in words
// where it occurs (the obsolete ฃ and ฅ alone). Kept together so that one crop shows them.
std::vector<std::string> confusableLines() {
    std::vector<std::string> lines{""};  // the cursor's line
    lines.push_back(tis620("ฬ ฟ ห  ฑ ท  ร ว  ฃ ข  ฅ ค  ฒ ฆ ฌ  ๙ ๘ ๗  ๛ ๏ ฯ"));
    lines.push_back(tis620("จุฬา ฟ้า กีฬา  มณฑล ทหาร  รัก วัว  ฃ ข ขวด  ฅ ค ควาย  ผู้เฒ่า วุฒิ  ๒๕๙๙ ๛"));
    // The four arcs side by side on a letter without and with an ascender, bare and under a tone.
    for (const char* base : {"ท", "ป"}) {
        std::string row;
        for (const char* tone : {"", "่", "้"}) {
            for (const char* vowel : {"ิ", "ี", "ึ", "ื"}) row += std::string(base) + vowel + tone + " ";
            row += " ";
        }
        lines.push_back(tis620(row.c_str()));
    }
    lines.push_back(tis620(" ิ ี ึ ื  ดิ้ ดี้ ดึ้ ดื้  ดี๊ ดึ๋ ขึ้น ถึง ฟื้น หนี้ ที่นี่ ทื่อ"));
    lines.push_back(tis620(" ุ ู  ปุ ปู  ดุ ดู  รู หนู ปู่ ดู้ ฟู ฬุ"));
    // The lower vowels under the letters with a tail or a foot, alone and with a tone.
    std::string feet;
    for (int c : {0xAE, 0xAF, 0xB0, 0xAD, 0xC4, 0xC6})
        feet += bytes({c, 0xD8, c, 0xD9, c, 0xD8, 0xE8, c, 0xD9, 0xE9, ' '});
    lines.push_back(feet);
    return lines;
}

std::vector<std::string> sheetLines() {
    std::vector<std::string> lines{""};  // the cursor stands on this empty first line
    std::string consonants, others;
    for (int c = 0xA1; c <= 0xCF; ++c) consonants += char(c);
    const auto isMark = [](int c) { return c == 0xD1 || (c >= 0xD4 && c <= 0xD9) || (c >= 0xE7 && c <= 0xEC); };
    for (int c = 0xD0; c <= 0xFB; ++c) others += isMark(c) ? bytes({' ', c}) : bytes({c});
    lines.push_back(consonants + " *");
    lines.push_back(others);
    lines.push_back(tis620("ด ต  ถ ภ  ข ช  บ ป  ผ ฝ  พ ฟ  ซ ฑ  ฆ ม  ฎ ฏ  ฐ ญ  ร ว  ห ฬ  ศ ส"));
    lines.push_back(tis620("ภาษาไทย กรุงเทพมหานคร สวัสดีครับ ขอบคุณ ช้าง ซื้อ ฆ่า"));
    lines.push_back(tis620("ปิ่นโต ฝั่งฟ้า ฟื้นฟู ป่า ฝ้าย ฟ้อน ปู่ ปี๊บ ป๋า ฟุ้ง"));
    lines.push_back(tis620("ฎีกา กฎ ปฏิบัติ ฐาน ญาติ ญี่ปุ่น บัญชี วุฒิ ฐุ ญู ฎุ ฏู"));
    lines.push_back(tis620("น้ำ เกี๊ยว ก็ ศักดิ์สิทธิ์ เล็ก ฤดู ฦๅ ไม้ใหญ่ ๆ ฯ ๏ ฿๑๒๓๔๕๖๗๘๙๐ ๛"));
    lines.push_back("");
    const int uppers[] = {0xD1, 0xD4, 0xD5, 0xD6, 0xD7};
    const int tones[] = {0xE8, 0xE9, 0xEA, 0xEB, 0xEC};
    for (int c = 0xA1; c <= 0xCE; ++c) {
        std::string s = bytes({c, ' '});
        for (int v : uppers) {
            for (int t : tones) s += bytes({c, v, t});
            s += ' ';
        }
        s += bytes({c, 0xD8, c, 0xD9, c, 0xD8, 0xE8, c, 0xD9, 0xE9, ' '});
        s += bytes({c, 0xE7, c, 0xEC, ' '});
        for (int t : tones) s += bytes({c, t});
        lines.push_back(s);
    }
    return lines;
}

QImage blank(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// The images as stored: two rows of 48, each cell on a tint so that its edges show.
QImage storedAtlas(const thai::GlyphAtlas& atlas, int scale) {
    const int w = thai::glyphWidth * scale, h = thai::glyphHeight * scale;
    QImage image = blank(48 * w, 2 * h);
    for (int i = 0; i < atlas.count(); ++i) {
        const int left = (i % 48) * w, top = (i / 48) * h;
        const unsigned paper = (i + i / 48) % 2 ? 0xFFE0E8FF : 0xFFFFF0D0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                image.setPixel(left + x, top + y, atlas.image(i).ink(x / scale, y / scale) ? 0xFF000000 : paper);
    }
    return image;
}

// The lines drawn by the engine on a window just big enough for them.
QImage drawnLines(const thai::GlyphAtlas& atlas, const std::vector<std::string>& lines, int scale) {
    std::size_t longest = 0;
    for (const std::string& s : lines) longest = std::max(longest, s.size());
    std::string text;
    for (const std::string& s : lines) text += s + "\r\n";

    engine::tm memo;
    memo.scale = std::uint8_t(scale);
    // Wide enough for the longest line counted in bytes, which is at least its cells.
    testing_support::FakeHost host(int(longest + 1) * thai::glyphWidth * scale, int(lines.size()) * 32 * scale);
    platform::Window& win = host.win;
    memo.attach(host);
    memo.atlas = &atlas;
    win.onPaint = [&] { memo.paint(); };
    memo.newtext();
    memo.lines.setText(text);
    win.Invalidate();
    win.paintPending();

    const platform::Bitmap& surface = win.surface();
    QImage image = blank(surface.width(), surface.height());
    for (int y = 0; y < surface.height(); ++y)
        for (int x = 0; x < surface.width(); ++x) image.setPixel(x, y, 0xFF000000 | surface.pixel(x, y));
    return image;
}

QImage stack(const std::vector<QImage>& parts) {
    int width = 0, height = 0;
    for (const QImage& p : parts) {
        width = std::max(width, p.width());
        height += p.height() + 4;
    }
    QImage sheet = blank(width, height);
    int top = 0;
    for (const QImage& p : parts) {
        for (int y = 0; y < p.height(); ++y)
            for (int x = 0; x < p.width(); ++x) sheet.setPixel(x, top + y, p.pixel(x, y));
        top += p.height();
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < width; ++x) sheet.setPixel(x, top + y, separatorColour);
        top += 4;
    }
    return sheet;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: glyphsheet OUT.png\n");
        return 2;
    }
    const thai::GlyphAtlas atlas = thai::GlyphAtlas::builtin();
    const std::vector<std::string> pairs = confusableLines(), lines = sheetLines();
    const QImage sheet = stack({storedAtlas(atlas, 2), drawnLines(atlas, pairs, 1), drawnLines(atlas, pairs, 2),
                                drawnLines(atlas, lines, 1), drawnLines(atlas, lines, 2)});
    if (!sheet.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "%s: cannot write\n", argv[1]);
        return 1;
    }
    return 0;
}
