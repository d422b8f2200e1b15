#include "library/AppState.h"
#include "ui/BusyPanel.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

const QColor kBlack(0, 0, 0);
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);

// A main window of 1000 x 700 with a game list at 200..800 across.
struct BusyPanelTest : ::testing::Test {
    AppState state;
    QWidget window;
    QWidget* list = new QWidget(&window);
    BusyPanel* panel = new BusyPanel(state, &window);

    BusyPanelTest()
    {
        window.resize(1000, 700);
        list->setGeometry(200, 40, 600, 600);
        window.show();
    }
    template <typename T>
    T* child(const char* name) const
    {
        T* found = panel->findChild<T*>(QLatin1String(name));
        EXPECT_TRUE(found) << name;
        return found;
    }
    QColor colour() const { return child<QLabel>("lblMessage")->palette().color(QPalette::WindowText); }

    // Centred means the room left on the two sides differs by at most one pixel, the odd
    // one going after (right of, below) the panel.
    static void ExpectCentred(int before, int after)
    {
        EXPECT_GE(after - before, 0) << before << " before, " << after << " after";
        EXPECT_LE(after - before, 1) << before << " before, " << after << " after";
    }
    void expectCentredOverTheList() const
    {
        ExpectCentred(panel->x() - list->x(), list->geometry().right() - panel->geometry().right());
        ExpectCentred(panel->y(), window.height() - panel->geometry().bottom() - 1);
    }
    // One tick of the colour cycle, as the running timer gives it.
    void tick() const { QMetaObject::invokeMethod(child<QTimer>("tmrMessage"), "timeout"); }
};

TEST_F(BusyPanelTest, ShowsTheMessageCentredOverTheListAndStartsTheColourCycle)
{
    EXPECT_EQ(panel->objectName(), QStringLiteral("picMessage"));
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(panel->palette().color(QPalette::Window), QColor(192, 192, 255));
    EXPECT_TRUE(child<QLabel>("lblMessage")->font().bold());
    EXPECT_EQ(child<QLabel>("lblMessage")->font().pointSize(), 24);

    panel->showBusy(QStringLiteral("압축하는 중"), false, list);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(child<QLabel>("lblMessage")->text(), QStringLiteral("압축하는 중"));
    expectCentredOverTheList();
    EXPECT_FALSE(child<QPushButton>("Command1")->isVisible());
    EXPECT_FALSE(child<QProgressBar>("ProgressBar1")->isVisible());
    EXPECT_TRUE(child<QTimer>("tmrMessage")->isActive());
    EXPECT_EQ(child<QTimer>("tmrMessage")->interval(), 1000);

    // Placed by the window's size at each show.
    panel->hideBusy(false);
    window.resize(1200, 900);
    list->setGeometry(200, 40, 900, 800);
    panel->showBusy(QStringLiteral("다시"), false, list);
    expectCentredOverTheList();

    // A list narrower than the panel never pushes it out of the window: it keeps to the
    // window's left edge, as near the list's centre as it can be.
    list->setGeometry(0, 40, 100, 800);
    panel->showBusy(QStringLiteral("다시"), false, list);
    EXPECT_EQ(panel->x(), 0);
    EXPECT_TRUE(window.rect().contains(panel->geometry()));

    panel->hideBusy(false);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(child<QTimer>("tmrMessage")->isActive());
}

TEST_F(BusyPanelTest, TheMessageStepsBlackRedBlueAndOtherColoursStay)
{
    const struct {
        QColor before;
        QColor after;
    } steps[] = {
        {kBlack, kRed},
        {kRed, kBlue},
        {kBlue, kBlack},
        {QColor(0, 128, 0), QColor(0, 128, 0)},
        {QColor(254, 0, 0), QColor(254, 0, 0)},
    };
    for (const auto& step : steps) {
        panel->setMessageColour(step.before);
        panel->tmrMessage_Timer();
        EXPECT_EQ(colour().rgb(), step.after.rgb()) << step.before.name().toStdString();
    }

    // The timer drives the same step, once per tick.
    panel->setMessageColour(Qt::black);
    panel->showBusy(QStringLiteral("작업 중"), false, list);
    for (const QColor& next : {kRed, kBlue, kBlack, kRed}) {
        tick();
        EXPECT_EQ(colour().rgb(), next.rgb());
    }
}

TEST_F(BusyPanelTest, BatchProgressLinesAndBar)
{
    panel->showBusy(QStringLiteral("일괄 압축"), true, list);
    EXPECT_TRUE(child<QPushButton>("Command1")->isVisible());
    EXPECT_EQ(child<QPushButton>("Command1")->text(), QStringLiteral("작업 중단"));
    EXPECT_TRUE(child<QProgressBar>("ProgressBar1")->isVisible());

    const struct {
        int last;
        int maximum;
    } sizes[] = {{-1, 1}, {0, 1}, {1, 1}, {11, 11}};
    for (const auto& size : sizes) {
        state.gJobAbort = true;
        panel->beginBatchProgress(size.last);
        EXPECT_FALSE(state.gJobAbort);
        EXPECT_EQ(child<QProgressBar>("ProgressBar1")->maximum(), size.maximum) << size.last;
        EXPECT_EQ(child<QProgressBar>("ProgressBar1")->value(), 0) << size.last;
    }

    panel->showBatchProgress(2, 12, QStringLiteral("둠"));
    EXPECT_EQ(child<QLabel>("Label3")->text(), QStringLiteral("진행률 : 3 / 12"));
    EXPECT_EQ(child<QLabel>("Label4")->text(), QStringLiteral("게임명 : 둠"));
    EXPECT_EQ(child<QProgressBar>("ProgressBar1")->value(), 2);

    panel->beginBatchProgress(0);
    panel->showBatchProgress(0, 1, QStringLiteral("Keen"));
    EXPECT_EQ(child<QLabel>("Label3")->text(), QStringLiteral("진행률 : 1 / 1"));
    EXPECT_EQ(child<QProgressBar>("ProgressBar1")->value(), 0);

    panel->hideBusy(true);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(child<QPushButton>("Command1")->isVisibleTo(panel));
    EXPECT_FALSE(child<QProgressBar>("ProgressBar1")->isVisibleTo(panel));
    panel->clearBatchProgress();
    EXPECT_TRUE(child<QLabel>("Label3")->text().isEmpty());
    EXPECT_TRUE(child<QLabel>("Label4")->text().isEmpty());

    // A later single job shows neither the bar nor the button.
    panel->showBusy(QStringLiteral("이동"), false, list);
    EXPECT_FALSE(child<QPushButton>("Command1")->isVisible());
}

TEST_F(BusyPanelTest, TheStopButtonAsksTheJobToStop)
{
    panel->showBusy(QStringLiteral("일괄 압축"), true, list);
    panel->beginBatchProgress(5);
    for (int press = 0; press < 2; ++press) {
        QTest::mouseClick(child<QPushButton>("Command1"), Qt::LeftButton);
        EXPECT_TRUE(state.gJobAbort);
        EXPECT_EQ(child<QLabel>("lblMessage")->text(), QStringLiteral("작업을 중단하는 중입니다"));
    }
    // The flag stays until the next batch job begins.
    panel->hideBusy(true);
    EXPECT_TRUE(state.gJobAbort);
    panel->beginBatchProgress(5);
    EXPECT_FALSE(state.gJobAbort);
}

// A network wait offers the same button as its Cancel: the click ends the wait and asks
// no batch job to stop; afterwards the button is the batch job's Stop again.
TEST_F(BusyPanelTest, AnOfferedCancelEndsTheWaitAndLeavesTheStopFlagAlone)
{
    int requests = 0;
    QObject::connect(panel, &BusyPanel::cancelRequested, [&] { ++requests; });
    auto* button = child<QPushButton>("Command1");
    const QString stop = button->text();
    panel->showBusy(QStringLiteral("내려받는 중"), false, list);
    EXPECT_FALSE(button->isVisible());
    panel->offerCancel(QStringLiteral("취소"));
    EXPECT_TRUE(button->isVisible());
    EXPECT_EQ(button->text(), QStringLiteral("취소"));
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(requests, 1);
    EXPECT_FALSE(state.gJobAbort);
    EXPECT_EQ(child<QLabel>("lblMessage")->text(), QStringLiteral("내려받는 중"));
    panel->withdrawCancel();
    EXPECT_FALSE(button->isVisible());
    EXPECT_EQ(button->text(), stop);
    panel->hideBusy(false);

    panel->showBusy(QStringLiteral("일괄 압축"), true, list);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(requests, 1);
    EXPECT_TRUE(state.gJobAbort);
}

} // namespace
