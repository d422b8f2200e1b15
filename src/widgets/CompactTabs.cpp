#include "widgets/CompactTabs.h"

#include <QProxyStyle>
#include <QTabBar>

namespace {

class CompactTabStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        const int value = QProxyStyle::pixelMetric(metric, option, widget);
        return metric == PM_TabBarTabHSpace ? value / 2 : value;
    }
};

} // namespace

void UseCompactTabs(QTabBar* bar)
{
    auto* style = new CompactTabStyle;
    // The bar does not own the style it is given.
    style->setParent(bar);
    bar->setStyle(style);
}
