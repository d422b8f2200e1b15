#include "settings/DialogSettingsPageUi.h"

#include "widgets/QtTextsInEdition.h"

#include <QFileDialog>

namespace {

// "Name (*.a)|*.a|All|*.*" as Qt writes filters: "Name (*.a);;All (*.*)".
QString QtFilter(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << (parts[i].contains(QLatin1Char('(')) ? parts[i]
                                                        : parts[i] + QStringLiteral(" (") + parts[i + 1] + QLatin1Char(')'));
    return filters.join(QStringLiteral(";;"));
}

// Qt's own file dialog (not the desktop's), so the edition's language reaches all of it.
// It only chooses a name: read-only, it offers no Delete, Rename nor New Folder of what it
// lists (a save still writes its new file).
QString AskFileName(QWidget* parent, const UiTextTable& texts, QFileDialog::AcceptMode mode, const QString& title,
                    const QString& folder, const QString& filter)
{
    const QtTextsInEdition language(texts);
    QFileDialog dialog(parent, title, folder, QtFilter(filter));
    dialog.setObjectName(QStringLiteral("dlgPresetFile"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::ReadOnly);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

} // namespace

QString DialogSettingsPageUi::openFileName(const QString& title, const QString& folder, const QString& filter)
{
    return AskFileName(m_parent, m_texts, QFileDialog::AcceptOpen, title, folder, filter);
}

QString DialogSettingsPageUi::saveFileName(const QString& title, const QString& folder, const QString& filter)
{
    return AskFileName(m_parent, m_texts, QFileDialog::AcceptSave, title, folder, filter);
}
