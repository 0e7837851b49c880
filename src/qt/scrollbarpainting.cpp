#include "qt/scrollbarpainting.h"

#include <QPainter>
#include <QPalette>

namespace qtplatform {

namespace {

// Rectangles given along the bar (its length) and across it, whichever way it lies.
struct Frame {
    bool horizontal;
    QRect rect(int alongStart, int alongLength, int acrossStart, int acrossWidth) const {
        return horizontal ? QRect(alongStart, acrossStart, alongLength, acrossWidth)
                          : QRect(acrossStart, alongStart, acrossWidth, alongLength);
    }
    int alongStart(const QRect& r) const { return horizontal ? r.left() : r.top(); }
    int alongLength(const QRect& r) const { return horizontal ? r.width() : r.height(); }
    int acrossStart(const QRect& r) const { return horizontal ? r.top() : r.left(); }
    int acrossWidth(const QRect& r) const { return horizontal ? r.height() : r.width(); }
};

QColor mix(const QColor& a, const QColor& b, int bWeight /* of 255 */) {
    const auto channel = [&](int x, int y) { return (x * (255 - bWeight) + y * bWeight) / 255; };
    return QColor(channel(a.red(), b.red()), channel(a.green(), b.green()), channel(a.blue(), b.blue()));
}

struct Painter {
    QPainter& p;
    const QPalette& palette;
    Frame f;
    QColor base = palette.color(QPalette::Button);

    // A strip of the bar's width shaded across it from `from` to `to`, one solid line a pixel, with
    // a line of `outline` on its near side.
    void shaded(const QRect& r, const QColor& from, const QColor& to, const QColor& outline) const {
        const int start = f.alongStart(r), length = f.alongLength(r), across = f.acrossStart(r),
                  width = f.acrossWidth(r);
        p.fillRect(f.rect(start, length, across, 1), outline);
        for (int i = 1; i < width; ++i)
            p.fillRect(f.rect(start, length, across + i, 1), mix(from, to, 255 * (i - 1) / std::max(1, width - 2)));
    }
    // A line across the bar at `along`, leaving its outline.
    void crossLine(const QRect& r, int along, const QColor& color) const {
        p.fillRect(f.rect(along, 1, f.acrossStart(r) + 1, f.acrossWidth(r) - 1), color);
    }

    void groove(const QRect& r) const {
        const int start = f.alongStart(r), length = f.alongLength(r), across = f.acrossStart(r),
                  width = f.acrossWidth(r);
        p.fillRect(r, base.darker(104));
        p.fillRect(f.rect(start, length, across, 1), base.darker(127));
        if (!f.horizontal) p.fillRect(f.rect(start, length, across + 1, 1), base.darker(108));
        p.fillRect(f.rect(start, length, across + width - 2, 1), base.darker(105));
        p.fillRect(f.rect(start, length, across + width - 1, 1), base.darker(106));
    }

    // A raised part (thumb or arrow button), flatter when hovered and flat `down` when pressed.
    void raised(const QRect& r, bool pressed, bool hovered, const QColor& outline, const QColor& down) const {
        if (pressed)
            shaded(r, down, down, outline);
        else if (hovered)
            shaded(r, base.lighter(105), base.lighter(103), outline);
        else
            shaded(r, base.lighter(106), base.lighter(101), outline);
    }

    // Its end lines lie just outside it, the first on the back arrow's line when it is at the
    // start.
    void thumb(const QRect& r, bool pressed, bool hovered) const {
        raised(r, pressed, hovered, base.darker(122), base.lighter(103));
        crossLine(r, f.alongStart(r) - 1, base.darker(123));
        crossLine(r, f.alongStart(r) + f.alongLength(r), base.darker(126));
    }

    // An arrow button; `towardsStart` for the one that scrolls back. A line on its groove side
    // parts it from the groove.
    void arrowButton(const QRect& r, bool towardsStart, bool pressed, bool hovered, bool enabled) const {
        raised(r, pressed, hovered, base.darker(127), base.lighter(101));
        const int start = f.alongStart(r), length = f.alongLength(r);
        crossLine(r, towardsStart ? start + length - 1 : start, base.darker(123));

        // Four rows of 2, 4, 6 and 8 pixels from the tip, their ends half-toned.
        const QColor text = palette.color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::WindowText);
        const QColor behind = pressed ? base.lighter(101) : base.lighter(104);
        const QColor ink = mix(behind, text, enabled ? 160 : 90), half = mix(behind, text, enabled ? 80 : 45);
        const int centre = f.acrossStart(r) + f.acrossWidth(r) / 2;
        const int first = (towardsStart ? start : start + 1) + (length - 5) / 2;  // centred off the line
        for (int row = 0; row < 4; ++row) {
            const int along = towardsStart ? first + row : first + 3 - row;
            p.fillRect(f.rect(along, 1, centre - 1 - row, 2 + 2 * row), half);
            if (row > 0) p.fillRect(f.rect(along, 1, centre - row, 2 * row), ink);
        }
    }
};

}  // namespace

void paintScrollBar(QPainter& painter, const QPalette& palette, const ScrollBarParts& parts) {
    const Painter p{painter, palette, {parts.orientation == Qt::Horizontal}};
    p.groove(parts.bar);
    const auto state = [&](QStyle::SubControl c) { return std::pair{parts.pressed == c, parts.hovered == c}; };
    const auto [subDown, subOver] = state(QStyle::SC_ScrollBarSubLine);
    const auto [addDown, addOver] = state(QStyle::SC_ScrollBarAddLine);
    const auto [thumbDown, thumbOver] = state(QStyle::SC_ScrollBarSlider);
    if (!parts.slider.isEmpty()) p.thumb(parts.slider, thumbDown, thumbOver && parts.enabled);
    p.arrowButton(parts.subLine, true, subDown, subOver && parts.enabled, parts.enabled);
    p.arrowButton(parts.addLine, false, addDown, addOver && parts.enabled, parts.enabled);
}

}  // namespace qtplatform
