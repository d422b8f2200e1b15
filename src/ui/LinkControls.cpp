/*
 * Builds the web link buttons: three small ones in the list pane's top bar and two banners under
 * the info pane. Each button shows art drawn here with QPainter. LinkAddress reads each address
 * from the program settings, and LinkControl hides a button that has no address and opens its
 * address on click.
 */
#include "ui/LinkControls.h"

#include "core/ProgramIni.h"
#include "library/MediaFiles.h"
#include "ui/InfoPane.h"
#include "ui/ListPane.h"

#include <QBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

namespace {

// Our own pictures: two speech bubbles (community), a page with a pen (blog), the page
// twice (second blog); a banner is the same picture on a wide strip.
QPixmap LinkArt(LinkTarget target, QSize size)
{
    QPixmap art(size);
    art.fill(Qt::transparent);
    QPainter painter(&art);
    painter.setRenderHint(QPainter::Antialiasing);
    // Both colours and the settings keys in LinkAddress are indexed by int(target), so both arrays
    // must follow the order of LinkTarget.
    const QColor colours[3] = {QColor(46, 125, 50), QColor(21, 101, 192), QColor(106, 27, 154)};
    const QColor colour = colours[int(target)];
    // Only banners get the light rounded backdrop: 120 x 28 is wider than 56, while 24 x 24 is
    // not.
    if (size.width() > size.height() * 2) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour.lighter(170));
        painter.drawRoundedRect(QRectF(QPointF(0, 0), size).adjusted(1, 1, -1, -1), 5, 5);
    }
    // The picture is drawn in a 24-unit square centred horizontally. For a 120 x 28 banner, unit
    // is about 1.17 and the offset is (120 - 28) / 2 = 46.
    const qreal unit = size.height() / 24.0;
    painter.translate((size.width() - size.height()) / 2.0, 0);
    painter.scale(unit, unit);
    painter.setPen(QPen(colour.darker(130), 1.5));
    painter.setBrush(colour);
    if (target == LinkTarget::Community) {
        painter.drawRoundedRect(QRectF(2, 4, 13, 9), 3, 3);
        painter.setBrush(colour.lighter(140));
        painter.drawRoundedRect(QRectF(9, 11, 13, 9), 3, 3);
    } else {
        const int pages = target == LinkTarget::Blog ? 1 : 2;
        // Pages are drawn back to front: the tinted page at (7, 5) first, then the white one at
        // (4, 3) over it.
        for (int i = pages - 1; i >= 0; --i) {
            painter.setBrush(i ? colour.lighter(150) : QColor(250, 250, 250));
            painter.drawRect(QRectF(4 + 3 * i, 3 + 2 * i, 12, 16));
        }
        painter.setPen(QPen(colour, 2.5, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(10, 17), QPointF(20, 6));
    }
    return art;
}

QToolButton* LinkControl(const QString& name, LinkTarget target, QSize size, const QUrl& address, const ShellPorts& shell)
{
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setAutoRaise(true);
    button->setIcon(QIcon(LinkArt(target, size)));
    button->setIconSize(size);
    // Hidden before it has a parent; shown with its window when it has an address.
    if (address.isEmpty())
        button->hide();
    // The address is checked again on click, and shell is captured by value, so the button does
    // not depend on the caller's copy.
    QObject::connect(button, &QToolButton::clicked, button, [address, shell] {
        if (IsWebAddress(address))
            shell.open(address);
    });
    return button;
}

} // namespace

QUrl LinkAddress(const AppPaths& paths, LinkTarget target)
{
    static const char* const keys[] = {"links/community", "links/blog", "links/secondBlog"};
    // The setting is trimmed and parsed strictly. Anything that is not a web address becomes an
    // empty QUrl, which hides the button.
    const QUrl address(ReadProgramSetting(paths, QLatin1String(keys[int(target)])).trimmed(), QUrl::StrictMode);
    return IsWebAddress(address) ? address : QUrl();
}

void AddLinkControls(ListPane& list, InfoPane& info, const AppPaths& paths, ShellPorts shell)
{
    const QUrl addresses[3] = {LinkAddress(paths, LinkTarget::Community), LinkAddress(paths, LinkTarget::Blog),
                               LinkAddress(paths, LinkTarget::SecondBlog)};
    // The top bar is the first row of the list pane.
    auto* bar = qobject_cast<QBoxLayout*>(list.pane->layout()->itemAt(0)->layout());
    const std::pair<const char*, LinkTarget> buttons[] = {{"cmdCafe", LinkTarget::Community},
                                                          {"cmdZarnel", LinkTarget::Blog},
                                                          {"cmdNocd", LinkTarget::SecondBlog}};
    for (const auto& [name, target] : buttons) {
        QToolButton* button = LinkControl(QLatin1String(name), target, QSize(24, 24), addresses[int(target)], shell);
        button->setParent(list.pane);
        // If the first row is not a box layout, the buttons are still owned by the pane but are
        // not placed in any layout.
        if (bar)
            bar->addWidget(button);
    }
    auto* banners = new QHBoxLayout;
    const LinkTarget bannerTargets[2] = {LinkTarget::Blog, LinkTarget::SecondBlog};
    for (int i = 0; i < 2; ++i) {
        QToolButton* banner = LinkControl(QStringLiteral("picLink_%1").arg(i), bannerTargets[i], QSize(120, 28),
                                          addresses[int(bannerTargets[i])], shell);
        banners->addWidget(banner);
        // The stretch sits between the two banners, pushing the first to the left and the second
        // to the right.
        if (i == 0)
            banners->addStretch(1);
    }
    // The banners row is added only when the info pane's layout is a box layout.
    if (auto* column = qobject_cast<QBoxLayout*>(info.layout()))
        column->addLayout(banners);
}
