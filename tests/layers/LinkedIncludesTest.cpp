// Every source folder shares one include path, so the compiler alone would let a file include
// any folder's headers, and Qt's base include folder lets a logic file reach <QtWidgets/...>.
// The build writes what each target under src/ is made of and links (tests/CMakeLists.txt);
// this test holds every include against it: a file includes only headers of its own target
// and of what that target links, with what those link publicly, as CMake passes them on.
#include "support/TestFolder.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// One line per fact: "<target> source <path from the project root>", "<target> link <dep>",
// "<target> public <dep>" (passed on to those who link it), "<Qt target> headers <folder>".
struct LinkManifest {
    // Targets keep first-seen order. Every line adds its target, even a line with an unknown kind.
    QStringList targets;
    QHash<QString, QStringList> sources;
    QHash<QString, QStringList> links;
    QHash<QString, QStringList> publicLinks;
    // There is one header folder per Qt target, and a later "headers" line for the same target
    // replaces the earlier one.
    QHash<QString, QString> headerFolders;
};

LinkManifest ParseLinkManifest(const QString& text)
{
    LinkManifest manifest;
    const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        const QString target = line.section(QLatin1Char(' '), 0, 0);
        const QString kind = line.section(QLatin1Char(' '), 1, 1);
        // section(2) keeps everything after the second blank, so a value with blanks stays whole.
        const QString value = line.section(QLatin1Char(' '), 2).trimmed();
        if (!manifest.targets.contains(target))
            manifest.targets << target;
        if (kind == QLatin1String("source"))
            manifest.sources[target] << value;
        else if (kind == QLatin1String("link"))
            manifest.links[target] << value;
        else if (kind == QLatin1String("public"))
            manifest.publicLinks[target] << value;
        else if (kind == QLatin1String("headers"))
            manifest.headerFolders.insert(target, value);
    }
    return manifest;
}

LinkManifest ReadLinkManifest(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return ParseLinkManifest(QString::fromUtf8(file.readAll()));
}

void AddWithPublicLinks(const LinkManifest& manifest, const QString& target, QSet<QString>& reached)
{
    // The reached set stops both repeats and cycles. Public links are followed further, so
    // visibility passes through any number of public steps.
    if (reached.contains(target))
        return;
    reached.insert(target);
    for (const QString& passedOn : manifest.publicLinks.value(target))
        AddWithPublicLinks(manifest, passedOn, reached);
}

// The targets whose headers a file of `target` may include.
QSet<QString> VisibleTargets(const LinkManifest& manifest, const QString& target)
{
    // A target sees itself, its direct links, and whatever those pass on publicly. A private link
    // of a linked target is not visible. For example, ui linking core_widgets sees core, platform,
    // Qt6::Widgets, Qt6::Gui and Qt6::Core, but not launch.
    QSet<QString> visible{target};
    for (const QString& link : manifest.links.value(target))
        AddWithPublicLinks(manifest, link, visible);
    return visible;
}

// HeaderOwners maps an include as written to the target that owns that header. An empty result
// means the owner is unknown.
class HeaderOwners {
public:
    explicit HeaderOwners(const LinkManifest& manifest)
    {
        // Our own files are keyed by their path from the project root, with .cpp files included,
        // so ofQuoted only needs to add "src/".
        for (const QString& target : manifest.targets) {
            for (const QString& source : manifest.sources.value(target))
                m_ourHeaders.insert(source, target);
        }
        for (auto it = manifest.headerFolders.cbegin(); it != manifest.headerFolders.cend(); ++it) {
            // The last folder name, such as "QtWidgets", names the module for includes with a
            // slash. Every file in the folder is recorded by its bare name. If two folders hold
            // the same name, the later insert wins, and QHash iteration order is unspecified.
            m_qtModuleTargets.insert(QDir(it.value()).dirName(), it.key());
            const QStringList names = QDir(it.value()).entryList(QDir::Files);
            for (const QString& name : names)
                m_qtHeaders.insert(name, it.key());
        }
    }

    // "core/AppState.h" -> the target compiling src/core/AppState.h.
    QString ofQuoted(const QString& include) const { return m_ourHeaders.value(QStringLiteral("src/") + include); }

    // <QtWidgets/QDialog>, <QtWidgets> and <QDialog> -> Qt6::Widgets.
    QString ofAngled(const QString& include) const
    {
        // "<QtWidgets/QDialog>" is looked up by "QtWidgets" only. "<QtWidgets>" has no slash, so
        // it needs a file of that name inside the module folder.
        if (include.contains(QLatin1Char('/')))
            return m_qtModuleTargets.value(include.section(QLatin1Char('/'), 0, 0));
        return m_qtHeaders.value(include);
    }

private:
    QHash<QString, QString> m_ourHeaders;
    QHash<QString, QString> m_qtModuleTargets;
    QHash<QString, QString> m_qtHeaders;
};

// "src/core/A.cpp:3 includes <QtWidgets/QWidget> of Qt6::Widgets, which kelvorunda_core does
// not link" for each include of a header whose target the including file's target cannot see.
QStringList IncludesNotLinked(const QString& projectRoot, const LinkManifest& manifest)
{
    // Both quote kinds are matched. Capture 1 tells which kind was used, and capture 2 is the
    // header name up to the closing mark.
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s*([\"<])([^\">]+)[\">]"));
    const HeaderOwners owners(manifest);
    QStringList violations;
    for (const QString& target : manifest.targets) {
        const QSet<QString> visible = VisibleTargets(manifest, target);
        for (const QString& source : manifest.sources.value(target)) {
            QFile file(projectRoot + QLatin1Char('/') + source);
            // Unreadable sources are skipped without a report.
            if (!file.open(QIODevice::ReadOnly))
                continue;
            int lineNumber = 0;
            while (!file.atEnd()) {
                ++lineNumber;
                const QRegularExpressionMatch match = include.match(QString::fromUtf8(file.readLine()));
                if (!match.hasMatch())
                    continue;
                const bool quoted = match.captured(1) == QLatin1String("\"");
                const QString header = match.captured(2);
                const QString owner = quoted ? owners.ofQuoted(header) : owners.ofAngled(header);
                // Headers with no known owner, such as <cstdio> or a quoted header that no target
                // lists, are never violations.
                if (owner.isEmpty() || visible.contains(owner))
                    continue;
                violations << QStringLiteral("%1:%2 includes %3 of %4, which %5 does not link")
                                  .arg(source)
                                  .arg(lineNumber)
                                  .arg(quoted ? header : QStringLiteral("<%1>").arg(header), owner, target);
            }
        }
    }
    violations.sort();
    return violations;
}

// "core links kelvorunda_widgets" for each library linking the general widgets that is no
// widget library itself: its name does not end in "_widgets" and it does not link Qt Widgets.
QStringList LogicLinkingWidgets(const LinkManifest& manifest)
{
    // A target is exempt if its name ends in "_widgets" or it links Qt6::Widgets directly. Only
    // direct links are checked, not links passed on publicly.
    const QString widgets = QStringLiteral("kelvorunda_widgets");
    QStringList violations;
    for (const QString& target : manifest.targets) {
        const QStringList links = manifest.links.value(target);
        if (links.contains(widgets) && !target.endsWith(QLatin1String("_widgets"))
            && !links.contains(QLatin1String("Qt6::Widgets")))
            violations << QStringLiteral("%1 links %2").arg(target, widgets);
    }
    violations.sort();
    return violations;
}

TEST(LinkedIncludes, OnlyWidgetLibrariesLinkTheGeneralWidgets)
{
    const LinkManifest manifest = ReadLinkManifest(QStringLiteral(KELVORUNDA_LINK_MANIFEST));
    ASSERT_FALSE(manifest.targets.isEmpty());
    EXPECT_TRUE(manifest.links.value(QStringLiteral("kelvorunda_widgets")).contains(QStringLiteral("Qt6::Widgets")));
    const QStringList violations = LogicLinkingWidgets(manifest);
    EXPECT_TRUE(violations.isEmpty()) << violations.join(QLatin1Char('\n')).toStdString();

    // Of these, only settings and downloads are flagged. settings_widgets is exempt by its name,
    // ui by linking Qt6::Widgets, and core does not link the widgets library.
    const LinkManifest planted = ParseLinkManifest(QStringLiteral("core link platform\n"
                                                                  "settings link kelvorunda_widgets\n"
                                                                  "settings_widgets link kelvorunda_widgets\n"
                                                                  "ui link kelvorunda_widgets\n"
                                                                  "ui link Qt6::Widgets\n"
                                                                  "downloads link kelvorunda_widgets\n"));
    EXPECT_EQ(LogicLinkingWidgets(planted).join(QLatin1Char('\n')),
              QStringLiteral("downloads links kelvorunda_widgets\nsettings links kelvorunda_widgets"));
}

TEST(LinkedIncludes, TheBuildListsEveryLibraryAndQtsWidgetHeaders)
{
    const LinkManifest manifest = ReadLinkManifest(QStringLiteral(KELVORUNDA_LINK_MANIFEST));
    // Each listed target must have at least one source line in the manifest.
    for (const char* target : {"kelvorunda_core", "kelvorunda_widgets", "kelvorunda_settings", "kelvorunda_settings_widgets",
                               "kelvorunda_downloads", "kelvorunda_ui", "Kelvorunda"})
        EXPECT_FALSE(manifest.sources.value(QString::fromLatin1(target)).isEmpty()) << target;
    const QString widgetHeaders = manifest.headerFolders.value(QStringLiteral("Qt6::Widgets"));
    ASSERT_FALSE(widgetHeaders.isEmpty());
    // The Qt6::Widgets header folder must really hold a QDialog file, so that bare-name lookups
    // can work.
    EXPECT_TRUE(QFile::exists(widgetHeaders + QStringLiteral("/QDialog")));
}

TEST(LinkedIncludes, EverySourceFileIsCompiledIntoATarget)
{
    const LinkManifest manifest = ReadLinkManifest(QStringLiteral(KELVORUNDA_LINK_MANIFEST));
    QSet<QString> listed;
    // All sources of all targets are merged into one set, so a file may belong to any target.
    for (const QStringList& sources : manifest.sources)
        listed.unite(QSet<QString>(sources.cbegin(), sources.cend()));
    const QDir src(QStringLiteral(KELVORUNDA_SOURCE_DIR "/src"));
    // Only files directly inside each folder under src are checked. Deeper subfolders are not
    // searched.
    for (const QString& folder : src.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QStringList files = QDir(src.filePath(folder)).entryList({QStringLiteral("*.h"), QStringLiteral("*.cpp")});
        for (const QString& file : files)
            EXPECT_TRUE(listed.contains(QStringLiteral("src/%1/%2").arg(folder, file)))
                << folder.toStdString() << "/" << file.toStdString();
    }
}

TEST(LinkedIncludes, EveryIncludeIsOfALinkedLibrary)
{
    const LinkManifest manifest = ReadLinkManifest(QStringLiteral(KELVORUNDA_LINK_MANIFEST));
    ASSERT_FALSE(manifest.targets.isEmpty());
    const QStringList violations = IncludesNotLinked(QStringLiteral(KELVORUNDA_SOURCE_DIR), manifest);
    EXPECT_TRUE(violations.isEmpty()) << violations.join(QLatin1Char('\n')).toStdString();
}

// <cstdio> has no owner. core sees Qt6::Gui through its link, and ui sees core and platform
// through the public chain from core_widgets. Neither downloads nor ui links launch. W.cpp may
// include core/A.h because core_widgets links core.
TEST(LinkedIncludes, FindsWidgetHeadersInLogicAndHeadersOfUnlinkedFolders)
{
    TestFolder tree;
    tree.write(QStringLiteral("qt/QtCore/QString"), "");
    tree.write(QStringLiteral("qt/QtGui/QImage"), "");
    tree.write(QStringLiteral("qt/QtWidgets/QWidget"), "");
    tree.write(QStringLiteral("qt/QtWidgets/QMessageBox"), "");
    tree.write(QStringLiteral("qt/QtWidgets/QtWidgets"), "");
    tree.write(QStringLiteral("src/platform/P.h"), "#include <QString>\n");
    tree.write(QStringLiteral("src/core/A.cpp"), "#include \"core/A.h\"\n"
                                                 "#include \"platform/P.h\"\n"
                                                 "#include <QtWidgets/QWidget>\n"
                                                 "#include <QtGui/QImage>\n"
                                                 "#include <cstdio>\n");
    tree.write(QStringLiteral("src/core/A.h"), "#pragma once\n#include <QMessageBox>\n#include <QString>\n");
    tree.write(QStringLiteral("src/core/B.cpp"), "  #  include <QtWidgets>\n// #include <QDialog> in a comment\n");
    tree.write(QStringLiteral("src/core/W.cpp"), "#include \"core/W.h\"\n#include <QWidget>\n#include \"core/A.h\"\n");
    tree.write(QStringLiteral("src/core/W.h"), "#include <QWidget>\n");
    tree.write(QStringLiteral("src/core/C.cpp"), "#include \"core/W.h\"\n");
    tree.write(QStringLiteral("src/ui/U.cpp"), "#include \"core/W.h\"\n#include \"core/A.h\"\n#include \"platform/P.h\"\n"
                                               "#include \"launch/L.h\"\n");
    tree.write(QStringLiteral("src/launch/L.h"), "#pragma once\n");
    tree.write(QStringLiteral("src/downloads/D.h"), "#include \"launch/L.h\"\n#include \"platform/P.h\"\n");

    const QString qt = tree.path(QStringLiteral("qt"));
    const LinkManifest manifest = ParseLinkManifest(QStringLiteral("Qt6::Core headers %1/QtCore\n"
                                                                   "Qt6::Gui headers %1/QtGui\n"
                                                                   "Qt6::Gui public Qt6::Core\n"
                                                                   "Qt6::Widgets headers %1/QtWidgets\n"
                                                                   "Qt6::Widgets public Qt6::Gui\n"
                                                                   "platform source src/platform/P.h\n"
                                                                   "platform link Qt6::Core\n"
                                                                   "platform public Qt6::Core\n"
                                                                   "core source src/core/A.cpp\n"
                                                                   "core source src/core/A.h\n"
                                                                   "core source src/core/B.cpp\n"
                                                                   "core source src/core/C.cpp\n"
                                                                   "core link platform\n"
                                                                   "core link Qt6::Gui\n"
                                                                   "core public platform\n"
                                                                   "core public Qt6::Gui\n"
                                                                   "core_widgets source src/core/W.cpp\n"
                                                                   "core_widgets source src/core/W.h\n"
                                                                   "core_widgets link core\n"
                                                                   "core_widgets link Qt6::Widgets\n"
                                                                   "core_widgets public core\n"
                                                                   "core_widgets public Qt6::Widgets\n"
                                                                   "launch source src/launch/L.h\n"
                                                                   "downloads source src/downloads/D.h\n"
                                                                   "downloads link core\n"
                                                                   "ui source src/ui/U.cpp\n"
                                                                   "ui link core_widgets\n")
                                                        .arg(qt));

    // The expected text is sorted by source path, matching the violations.sort() call in
    // IncludesNotLinked.
    EXPECT_EQ(IncludesNotLinked(tree.root(), manifest).join(QLatin1Char('\n')),
              QStringLiteral("src/core/A.cpp:3 includes <QtWidgets/QWidget> of Qt6::Widgets, which core does not link\n"
                             "src/core/A.h:2 includes <QMessageBox> of Qt6::Widgets, which core does not link\n"
                             "src/core/B.cpp:1 includes <QtWidgets> of Qt6::Widgets, which core does not link\n"
                             "src/core/C.cpp:1 includes core/W.h of core_widgets, which core does not link\n"
                             "src/downloads/D.h:1 includes launch/L.h of launch, which downloads does not link\n"
                             "src/ui/U.cpp:4 includes launch/L.h of launch, which ui does not link"));
}

} // namespace
