#pragma once

#include <QProxyStyle>

namespace qtplatform {

// A menu bar with items packed closer than the desktop style packs them, so that a long menu
// bar still fits on one row of a narrow window instead of hiding its last items.
class CompactMenuBarStyle : public QProxyStyle {
    Q_OBJECT
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
};

}  // namespace qtplatform
