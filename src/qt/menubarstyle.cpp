/*
 * Tightens a menu bar in two places, the gap between items and the width of each item, and leaves
 * other metrics and sizes to the base style.
 */
#include "qt/menubarstyle.h"

namespace qtplatform {

namespace {

constexpr int itemPaddingCut = 4;  // pixels taken off each item's width

}  // namespace

int CompactMenuBarStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
    if (metric == PM_MenuBarItemSpacing) return 0;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

QSize CompactMenuBarStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                            const QWidget* widget) const {
    QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
    // An empty size stays as it is rather than going negative; a width of 60 becomes 56.
    if (type == CT_MenuBarItem && !result.isEmpty()) result.rwidth() -= itemPaddingCut;
    return result;
}

}  // namespace qtplatform
