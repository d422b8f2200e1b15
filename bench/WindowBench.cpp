// The main window over 10,000 games, offscreen: from the event the user causes until the
// list view has painted.
#include "WindowFixture.h"

#include "filters/FilterTreeModel.h"
#include "ui/FilterTreeClicks.h"
#include "ui/InfoPane.h"

#include <QAbstractItemView>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QTreeView>
#include <functional>
#include <optional>
#include <string>
#include <benchmark/benchmark.h>

namespace {

// Milliseconds `step` takes.
template <typename Step>
double Timed(Step step)
{
    QElapsedTimer timer;
    timer.start();
    step();
    return timer.nsecsElapsed() / 1e6;
}

benchmark::Counter AveragePerIteration(double milliseconds)
{
    return benchmark::Counter(milliseconds, benchmark::Counter::kAvgIterations);
}

// Starts the window on the collection of `state.range(0)` games and paints its list.
void Start(benchmark::State& state, OpenWindow& open)
{
    if (!open.start())
        state.SkipWithError("the window did not start");
    open.paintList();
}

QString CollectionOf(const benchmark::State& state)
{
    return ProgramFolderWithCache(static_cast<int>(state.range(0)));
}

// The tree's click handler, for where a label lies.
const FilterTreeClicks* ClicksOf(const QTreeView* tree)
{
    for (const QObject* child : tree->children()) {
        if (const auto* clicks = dynamic_cast<const FilterTreeClicks*>(child))
            return clicks;
    }
    return nullptr;
}

void BM_WindowStartUp(benchmark::State& state)
{
    const QString programFolder = CollectionOf(state);
    for (auto _ : state) {
        std::optional<OpenWindow> open(std::in_place, programFolder);
        Start(state, *open);
        if (open->window->infoPane()->titleE().isEmpty())
            state.SkipWithError("no current game shown");
        state.PauseTiming();
        open.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WindowStartUp)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Times a user action that narrows the list and the one that lists every game again,
// each until the list has painted, and checks the status bar's count after each.
void NarrowAndBack(benchmark::State& state, OpenWindow& open, const std::function<void()>& narrow,
                   const std::function<void()>& back, const std::string& narrowName, const std::string& backName)
{
    const QString allCount = open.countText();
    double narrowing = 0;
    double goingBack = 0;
    for (auto _ : state) {
        narrowing += Timed([&] {
            narrow();
            open.paintList();
        });
        if (open.countText() == allCount)
            state.SkipWithError("the list was not narrowed");
        goingBack += Timed([&] {
            back();
            open.paintList();
        });
        if (open.countText() != allCount)
            state.SkipWithError("the list did not show every game again");
    }
    state.counters[narrowName + "_ms"] = AveragePerIteration(narrowing);
    state.counters[backName + "_ms"] = AveragePerIteration(goingBack);
}

void BM_WindowFilterClick(benchmark::State& state)
{
    OpenWindow open(CollectionOf(state));
    Start(state, open);
    QTreeView* tree = open.window->findChild<QTreeView*>(QStringLiteral("TreeView1"));
    const QModelIndex rpg = open.window->filterTreeModel()->indexOfKey(QStringLiteral("findgenree_RPG"));
    tree->expand(rpg.parent());
    tree->scrollTo(rpg);
    open.paintList();
    // A click on the label checks the value alone; a second click clears it.
    const QPoint label = tree->viewport()->mapTo(open.window.get(), ClicksOf(tree)->labelRect(rpg).center());
    const auto click = [&] { QTest::mouseClick(open.window->windowHandle(), Qt::LeftButton, {}, label); };
    NarrowAndBack(state, open, click, click, "narrow", "clear");
}
BENCHMARK(BM_WindowFilterClick)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WindowSearch(benchmark::State& state)
{
    OpenWindow open(CollectionOf(state));
    Start(state, open);
    QLineEdit* find = open.window->findChild<QLineEdit*>(QStringLiteral("txtFind"));
    NarrowAndBack(
        state, open,
        [&] {
            QTest::keyClicks(find, QStringLiteral("12"));
            QTest::keyClick(find, Qt::Key_Return);
        },
        [&] { QTest::keyClick(find, Qt::Key_Escape); }, "search", "esc");
}
BENCHMARK(BM_WindowSearch)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The second argument is the view mode: 3 the report rows, 0 the flowing icons.
void BM_WindowScroll(benchmark::State& state)
{
    OpenWindow open(CollectionOf(state));
    Start(state, open);
    open.window->optViewmode_Click(static_cast<int>(state.range(1)));
    open.paintList();
    QAbstractItemView* view = open.listView();
    // The report rows scroll down, the flowing columns to the side.
    QScrollBar* bar = view->verticalScrollBar()->maximum() > 0 ? view->verticalScrollBar() : view->horizontalScrollBar();
    if (bar->maximum() == 0)
        state.SkipWithError("nothing to scroll");
    for (auto _ : state) {
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        open.paintList();
        if (bar->value() == bar->maximum()) {
            state.PauseTiming();
            bar->setValue(0);
            open.paintList();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_WindowScroll)->Args({10000, 3})->Args({10000, 0})->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WindowClose(benchmark::State& state)
{
    const QDir programFolder(CollectionOf(state));
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<OpenWindow> open(std::in_place, programFolder.path());
        Start(state, *open);
        state.ResumeTiming();
        open->window->close();
        if (open->window->isVisible() || !QFile::exists(programFolder.filePath(QStringLiteral("Gamelist.lst")))
            || !QFile::exists(programFolder.filePath(QStringLiteral("IconList.bmp"))))
            state.SkipWithError("the window did not close with its cache written");
        state.PauseTiming();
        open.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WindowClose)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
