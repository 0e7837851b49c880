// Drawing the document on the window: cells from the glyph atlas or the font, spans, the cursor.
#include <algorithm>
#include <tuple>

#include "engine/tm.h"
#include "thai/charsets.h"
#include "thai/glyphbitmap.h"

namespace engine {

using platform::CopyMode;
using platform::Rect;

namespace {

bool isUpperLevelMark(std::uint8_t c) { return c == 0xD1 || (c >= 0xD4 && c <= 0xD7) || c == 0xE7; }
bool isLowerLevelMark(std::uint8_t c) { return c == 0xD8 || c == 0xD9; }
bool isToneLevelMark(std::uint8_t c) { return c >= 0xE8 && c <= 0xEC; }

// Cells filled at a time: 12 KB at scale 1, which the first-level cache holds while their glyphs are drawn.
constexpr std::int32_t fillcells = 8;

}  // namespace

void tm::paint() {
    platform::ScrollBar& v = owner->vertScrollBar();
    platform::ScrollBar& h = owner->horzScrollBar();
    using Pixels = platform::ScrollBar::Pixels;
    const Pixels V = v.position();
    if (V % lineh != 0) {
        topline = std::int32_t(V / lineh);
        v.setPosition(Pixels(topline) * lineh);
        owner->Invalidate();
        return;
    }
    const Pixels H = h.position();
    if (H % cellw != 0) {
        leftcol = std::int32_t(H / cellw);
        h.setPosition(Pixels(leftcol) * cellw);
        owner->Invalidate();
        return;
    }
    hidecursor();
    topline = std::int32_t(V / lineh);
    leftcol = std::int32_t(H / cellw);
    const Rect clip = canvas().clipRect;
    paintlines(clip.top / lineh, clip.bottom / lineh, clip.left / cellw, clip.right / cellw);
    drawcursor();
}

void tm::paintlines(std::int32_t firstrow, std::int32_t lastrow, std::int32_t firstcol, std::int32_t lastcol) {
    editskept_ &= !edited_;  // rows drawn from edited lines: the old ones are not where they were
    if (hassel) {
        spanr1_ = selanchorline - topline;
        spank1_ = selanchorcol - leftcol;
        spanr2_ = selendline - topline;
        spank2_ = selendcol - leftcol;
        orderends(spanr1_, spanr2_, spank1_, spank2_);
    }
    platform::Canvas& c = canvas();
    for (std::int32_t r = firstrow; r <= lastrow; ++r) {
        if (!rowshown(r)) continue;  // far outside the window its pixels would not even fit an int
        const int y = originy + r * lineh;
        int x = originx + firstcol * cellw;
        const std::string_view s = lines[topline + r];
        std::int32_t p = linecellbyte(topline + r, leftcol + firstcol);
        // Cells before `filled` have their background: one fill for each run of cells alike in
        // the selection, ahead of the glyphs, which stay inside their cells. A run is filled a
        // few cells at a time, so that its glyphs are drawn on pixels still in the cache.
        std::int32_t filled = firstcol;
        for (std::int32_t k = firstcol; k <= lastcol;) {
            const bool selected = insel(r, k);
            c.copyMode = selected ? CopyMode::SrcAnd : CopyMode::SrcCopy;
            c.brushColor = selected ? selcolor : platform::clWhite;
            if (k >= filled) {
                filled = k + 1;
                while (filled <= lastcol && filled < k + fillcells && insel(r, filled) == selected) ++filled;
                c.FillRect({x, y, x + (filled - k) * cellw, y + lineh});
            }
            if (p > std::int32_t(s.size())) {
                x += (filled - k) * cellw;  // past the line's end the cells are blank
                k = filled;
                continue;
            }
            const int right = drawglyphs(c, x, y, s, p);
            ++k;
            if (right > x && k < filled) {
                // A character of the font wider than its cell: the cells it reached get their
                // background again before their own glyphs, as if filled one by one.
                const std::int32_t end = std::min(filled, k + (right - x + cellw - 1) / cellw);
                c.FillRect({x, y, x + (end - k) * cellw, y + lineh});
            }
        }
    }
}

void tm::moverows(std::int64_t below, std::int32_t shift, bool kept) {
    if (below >= pagelines) return;
    const std::int32_t from = std::int32_t(std::max<std::int64_t>(below + 1, 0));
    // The look of a row in the selection's rows belongs to the row, not to the line on it.
    std::int64_t sel1 = 0, sel2 = -1;
    if (hassel) std::tie(sel1, sel2) = std::minmax<std::int64_t>(selanchorline - topline, selendline - topline);
    const auto selected = [&](std::int64_t r) { return r >= sel1 && r <= sel2; };
    const std::int64_t count = lines.count(), before = count - shift;
    enum class Step { Keep, Copy, Draw };
    const auto step = [&](std::int32_t r) {
        const std::int64_t line = std::int64_t(topline) + r, source = std::int64_t(r) - shift;
        if (!kept || selected(r) || selected(source)) return Step::Draw;
        if (line >= count && line >= before) return Step::Keep;  // past the text's end before and after
        if (source >= 0 && (source + 1) * lineh <= owner->clientHeight()) return Step::Copy;
        return Step::Draw;
    };
    // Each copy reads its source before another copy writes over it, and before any draw.
    const platform::Rect pending = owner->damaged();
    const int width = owner->clientWidth();
    for (std::int32_t i = 0; i <= pagelines - from; ++i) {
        const std::int32_t r = shift > 0 ? pagelines - i : from + i;
        if (step(r) != Step::Copy) continue;
        const int source = (r - shift) * lineh;
        canvas().CopyRows(source, r * lineh, lineh);
        // A part still due a paint is due where it went.
        const platform::Rect due = pending.intersected({0, source, width, source + lineh});
        if (!due.empty()) owner->damage(due.translated(0, shift * lineh));
    }
    for (std::int32_t r = from; r <= pagelines; ++r)
        if (step(r) == Step::Draw) paintlines(r, r, 0, pagecols);
}

bool tm::insel(std::int32_t r, std::int32_t k) const {
    if (!hassel) return false;
    if (r < spanr1_ || r > spanr2_) return false;
    if (r == spanr1_ && k < spank1_) return false;
    if (r == spanr2_ && k >= spank2_) return false;
    return true;
}

const platform::Bitmap& tm::glyphimage(int image) {
    if (preparedfrom_ != atlas) {
        glyphimages_.clear();
        for (int i = 0; i < atlas->count(); ++i) glyphimages_.push_back(thai::glyphBitmap(atlas->image(i)));
        preparedfrom_ = atlas;
    }
    return glyphimages_[std::size_t(image)];
}

int tm::drawglyphs(platform::Canvas& c, int& x, int y, std::string_view s, std::int32_t& p) {
    const int left = x;
    x += cellw;
    const auto len = std::int32_t(s.size());
    if (p > len) return x;
    auto byteAt = [&](std::int32_t pos) -> std::uint8_t { return pos <= len ? std::uint8_t(s[std::size_t(pos) - 1]) : 0; };
    std::uint8_t ch = byteAt(p);
    int level = lvlbase;
    int right = x;
    if (!thai::glyphset.contains(ch)) {
        // A character of the font; marks after it stack on its cell like marks on a glyph.
        const char text = char(ch == 0x09 ? 0x7F : ch);
        right = std::max(x, c.TextOut(left + latinx, y + lvlbase, std::string_view(&text, 1)));
        ch = byteAt(++p);
        if (!thai::markset.contains(ch) || p > len) return right;
        level = isLowerLevelMark(ch) ? lvllower : lvlupper;
    }
    for (;;) {
        if (ch == 0x2A) ch = 0xFC;
        const platform::Bitmap& glyph = glyphimage(ch == 0x20 ? 0 : ch - 0xA0);
        glyphsrc.top = 0;
        glyphsrc.bottom = thai::glyphHeight;
        const bool mark = thai::markset.contains(ch);
        if (mark) {
            if (thai::lowerset.contains(ch))
                glyphsrc.top = 10;
            else
                glyphsrc.bottom = 5;
        }
        const int top = y + level;
        c.CopyRect({left, top, left + cellw, top + (mark ? markh : cellh)}, glyph, glyphsrc);
        ch = byteAt(++p);
        int next = lvlbase;
        if (isUpperLevelMark(ch))
            next = lvlupper;
        else if (isLowerLevelMark(ch))
            next = lvllower;
        else if (isToneLevelMark(ch))
            next = level == lvlupper ? lvltop : lvlupper;
        if (next == lvlbase || p > len) return right;
        level = next;
    }
}

void tm::paintspan(std::int32_t line1, std::int32_t line2, std::int32_t column1, std::int32_t column2) {
    std::int32_t r1 = line1 - topline, r2 = line2 - topline, k1 = column1 - leftcol, k2 = column2 - leftcol;
    if (!orderends(r1, r2, k1, k2)) return;
    if (r1 < 0) {
        r1 = 0;
        k1 = 0;
    }
    if (k1 < 0) k1 = 0;
    if (k2 > pagecols + 1) k2 = pagecols + 1;
    std::int32_t last = pagecols + 1;
    for (std::int32_t r = r1; r <= r2 && r <= pagelines; ++r) {
        if (r > r1) k1 = 0;
        if (r == r2) last = k2 - 1;
        paintlines(r, r, k1, last);
    }
}

void tm::markspan(std::int32_t line1, std::int32_t line2, std::int32_t column1, std::int32_t column2) {
    platform::Bitmap sel(cellw, lineh, selcolor);
    platform::Canvas selcanvas(sel);
    platform::Canvas& c = canvas();
    c.copyMode = CopyMode::SrcAnd;
    std::int32_t k = column1 < leftcol ? 0 : column1 - leftcol;
    std::int32_t last = pagecols;
    std::int32_t r = topline > line1 ? 0 : line1 - topline;
    if (!rowshown(r)) return;
    int y = originy + r * lineh;
    const Rect whole = sel.bounds();
    // Rows below the view are left out: highlighting there would show nothing.
    for (; r <= line2 - topline && y < owner->clientHeight(); ++r, y += lineh) {
        if (r + topline > line1) k = 0;
        if (r + topline == line2) last = column2 - leftcol - 1;
        if (last > pagecols) last = pagecols;
        for (std::int32_t col = k; col <= last; ++col) {
            const int left = originx + col * cellw;
            c.CopyRect({left, y, left + cellw, y + lineh}, selcanvas, whole);
        }
    }
}

bool tm::rowshown(std::int64_t row) const { return row >= -1 && row <= std::int64_t(pagelines) + 1; }

void tm::drawcursor() {
    platform::Canvas& c = canvas();
    if (rowshown(std::int64_t(curline) - topline)) {
        const int x = originx + (curcol - leftcol) * cellw + scale - 1;
        const int y = originy + (curline - topline) * lineh + lvllower - 1;
        c.MoveTo(x, y);
        c.LineTo(x + cellw - scale, y);
    }
    c.penColor = platform::clBlack;
}

void tm::hidecursor() {
    platform::Canvas& c = canvas();
    c.penColor = owner->color;
    if (hassel && selendpos < selanchorpos) c.penColor = selcolor;
    drawcursor();
}

}  // namespace engine
