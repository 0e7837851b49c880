// The document, its cells, the view and the metrics.
#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/tm.h"
#include "thai/charsets.h"

namespace engine {

tm::tm() {
    // Told of each edit in this order: the cells and the widths first, as the others ask them.
    lines.watch({.edited = [this](const TextEdit& edit) { cellindex_.edited(lines, edit); }});
    lines.watch({.edited = [this](const TextEdit& edit) {
        // A longer line widens the horizontal range at once; only the next measure narrows it.
        if (widest_.edited(lines, edit) && owner) {
            platform::ScrollBar& h = owner->horzScrollBar();
            if (const auto range = horizontalrange(); range != h.range()) h.setRange(range);
        }
    }});
    lines.watch({.edited = [this](const TextEdit& edit) { editrows(edit); }});
    lines.watch({.edited = [this](const TextEdit& edit) { keepedit_ = undoable(edit); },
                 .kept = [this](TextEdit&& edit) { if (keepedit_) pending_.add(std::move(edit)); }});
    lines.watch({.edited = [this](const TextEdit&) { if (owner) setvertical(); }, .ended = [this](bool bare) { lineschange(bare); }});
    glyphsrc = {0, 0, thai::glyphWidth, 0};
}

void tm::newtext() {
    textformat_ = {};
    lines.clear();
    lines.add("");
    resetview();
}

void tm::resetview() {
    caret_ = {};
    dragging_ = false;
    owner->pointer = platform::Pointer::IBeam;  // no word is dragged any more
    topline = leftcol = 0;
    marksaved();
    setmetrics();
    owner->Invalidate();
    drawcursor();
}

void tm::setmetrics() {
    platform::Canvas& c = canvas();
    c.font = owner->font;
    std::string name = owner->font.name;
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char ch) { return std::tolower(ch); });
    Metrics& m = metrics_;
    m.latinx = std::uint8_t(name == "fixedsys" ? scale : 2 * scale);
    m.lvltop = 0;
    m.lvlupper = std::uint8_t(5 * scale);
    m.lvlbase = std::uint8_t(10 * scale);
    m.lvllower = std::uint8_t(27 * scale);
    m.cellw = std::uint8_t(12 * scale);
    m.cellh = std::uint8_t(16 * scale);
    m.lineh = std::uint8_t(32 * scale);
    c.font.height = 16 * scale;
    c.penWidth = scale;
    m.markh = std::uint8_t(5 * scale);
    m.clienth = owner->clientHeight();
    m.clientw = owner->clientWidth();
    m.pagelines = std::max(clienth / lineh, 1);
    m.pagecols = clientw / cellw;
    platform::ScrollBar& h = owner->horzScrollBar();
    h.setIncrement(cellw);
    widest_.settle(lines);
    h.setRange(horizontalrange());
    h.setPosition(platform::ScrollBar::Pixels(cellw) * leftcol);
    owner->vertScrollBar().setIncrement(lineh);
    setvertical();
}

platform::ScrollBar::Pixels tm::horizontalrange() {
    // Room for the cursor after the last column it can take, whichever line it is on.
    return (std::max<platform::ScrollBar::Pixels>(pagecols + virtualspace, widest_.cells(lines)) + 2) * cellw;
}

void tm::setvertical() {
    platform::ScrollBar& v = owner->vertScrollBar();
    v.setRange((platform::ScrollBar::Pixels(lines.count()) + pagelines + 1) * lineh);
    v.setPosition(platform::ScrollBar::Pixels(lineh) * topline);
}

void tm::lineschange(bool bare) {
    // Every store counts as a change, also one that left the bytes as they were and so made no
    // undo step. Such a store moved no line, so the vertical range stays as the last edit set it.
    if (bare) stored_ = true;
}

void tm::fontchange() {
    setmetrics();
    owner->Invalidate();
}

void tm::resize() {
    setmetrics();
    gotopos(curline, curcol);
}

std::string tm::cursorlinetext() const { return std::string(lines[curline]); }

void tm::gotopos(std::int32_t line, std::int32_t column) {
    line = std::clamp(line, 0, lines.count() + pagelines - 1);
    column = reachable(line, column);
    if (line < topline) topline = line;
    if (line > topline + pagelines - 1) topline = line - pagelines + 1;
    if (column < leftcol) leftcol = column;
    if (column > leftcol + pagecols - 1) leftcol = column - pagecols + 1;
    placecursor(line, column);
    owner->horzScrollBar().setPosition(platform::ScrollBar::Pixels(cellw) * leftcol);
    owner->vertScrollBar().setPosition(platform::ScrollBar::Pixels(lineh) * topline);
}

std::int32_t tm::reachable(std::int32_t line, std::int32_t column) const {
    // Past a line's end the virtual space; a longer line is reachable to the place after its last
    // cell. Only a line of more bytes than the virtual space can have more cells.
    const std::int32_t virtualend = pagecols + virtualspace;
    if (column <= virtualend) return std::max(column, 0);
    if (std::int64_t(lines[line].size()) <= virtualend) return virtualend;
    return std::min(column, std::max(virtualend, cellcount(line)));
}

std::int32_t tm::cellcount(std::int32_t line) const { return cellindex_.cellcount(lines[line], line); }

std::int32_t tm::cellbyte(std::string_view s, std::int32_t n) {
    std::int32_t p = n + 1;
    for (std::int32_t i = 1; i <= std::int32_t(s.size()) && i <= p; ++i)
        if (thai::markset.contains(s[std::size_t(i) - 1])) ++p;
    return p;
}

std::int32_t tm::bytecell(std::string_view s, std::int32_t n) {
    const std::int32_t len = std::int32_t(s.size());
    if (n > len) n = len + 1;
    std::int32_t cells = n > len ? 1 : 0;
    for (std::int32_t i = 0; i < std::min(n, len); ++i)
        if (!thai::markset.contains(s[std::size_t(i)])) ++cells;
    return cells;
}

std::int32_t tm::linecellbyte(std::int32_t line, std::int32_t n) const { return cellindex_.cellbyte(lines[line], line, n); }

std::int32_t tm::linebytecell(std::int32_t line, std::int32_t n) const { return cellindex_.bytecell(lines[line], line, n); }

std::int64_t tm::linearpos(std::int32_t line, std::int32_t column) const {
    const std::int64_t b = lines.lineStart(line);
    if (line >= lines.count()) return b;
    const std::string_view s = lines[line];
    const std::int32_t p = cellindex_.cellbyte(s, line, column);
    return p - 1 < std::int32_t(s.size()) ? b + p - 1 : b + std::int32_t(s.size());
}

bool tm::orderends(std::int32_t& line1, std::int32_t& line2, std::int32_t& column1, std::int32_t& column2) {
    if (line1 > line2) {
        std::swap(line1, line2);
        std::swap(column1, column2);
    }
    if (line1 == line2 && column1 > column2) std::swap(column1, column2);
    return !(line1 == line2 && column1 == column2);
}

}  // namespace engine
