// The link controls on real widgets: an address in Kelvorunda.ini shows its controls, an
// unset one or one that is no web address hides them, and a click opens only the web address.
#include "platform/AppPaths.h"
#include "support/TestFolder.h"
#include "ui/InfoPane.h"
#include "ui/LinkControls.h"
#include "ui/ListPane.h"

#include <QHBoxLayout>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

TEST(LinkControls, OnlyControlsWithAWebAddressShowAndOpenIt)
{
    TestFolder home;
    // The ini sets a web address for the blog and a file: address for the community link, and it
    // has no key for the second blog. The three targets therefore cover a set web address, a set
    // address that is not a web address, and an unset one.
    home.write(QStringLiteral("Kelvorunda.ini"),
               "[links]\r\nblog=https://blog.example.org/games\r\ncommunity=file:///etc/passwd\r\n");
    const AppPaths paths(home.root());
    EXPECT_EQ(LinkAddress(paths, LinkTarget::Blog), QUrl(QStringLiteral("https://blog.example.org/games")));
    // An address with the file: scheme reads back as an empty QUrl, just as an unset key does, so
    // its control is hidden.
    EXPECT_TRUE(LinkAddress(paths, LinkTarget::Community).isEmpty());
    EXPECT_TRUE(LinkAddress(paths, LinkTarget::SecondBlog).isEmpty());

    QWidget window;
    auto* row = new QHBoxLayout(&window);
    ListPane list = BuildListPane(&window);
    auto* info = new InfoPane;
    row->addWidget(list.pane);
    row->addWidget(info);
    QList<QUrl> opened;
    // The open port stores each address it is given and reports success. This lets the test see
    // which clicks reached it without starting any outside program.
    AddLinkControls(list, *info, paths,
                    ShellPorts{[&](const QUrl& address) {
                                   opened << address;
                                   return true;
                               },
                               {}});
    window.show();
    const struct {
        const char* name;
        bool shown;
    } controls[] = {{"cmdCafe", false}, {"cmdZarnel", true}, {"cmdNocd", false}, {"picLink_0", true}, {"picLink_1", false}};
    for (const auto& c : controls) {
        auto* control = window.findChild<QToolButton*>(QLatin1String(c.name));
        ASSERT_NE(control, nullptr) << c.name;
        EXPECT_EQ(control->isVisible(), c.shown) << c.name;
        EXPECT_FALSE(control->icon().isNull()) << c.name;
    }
    QTest::mouseClick(window.findChild<QToolButton*>(QStringLiteral("cmdZarnel")), Qt::LeftButton);
    QTest::mouseClick(window.findChild<QToolButton*>(QStringLiteral("picLink_0")), Qt::LeftButton);
    // Both visible controls open the same blog address, so two clicks record it twice.
    EXPECT_EQ(opened, (QList<QUrl>{QUrl(QStringLiteral("https://blog.example.org/games")),
                                   QUrl(QStringLiteral("https://blog.example.org/games"))}));
}

} // namespace
