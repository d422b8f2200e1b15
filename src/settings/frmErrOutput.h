#pragma once

#include "core/UiTextTable.h"

#include <QDialog>
#include <QStringList>
#include <QUrl>
#include <optional>

class Prompter;
class QListWidget;
class QPushButton;
class UrlOpener;

// The report after a refresh of the games whose older settings could not be converted:
// their titles and what to do about them. Double-clicking a title searches the site for
// it (network/site of Kelvorunda.ini); without a site the user is told so.
class frmErrOutput : public QDialog {
    Q_OBJECT
public:
    frmErrOutput(const QStringList& titles, const UiTextTable& texts, std::optional<QUrl> site, UrlOpener& opener,
                 Prompter* prompter, QWidget* parent = nullptr);

    QListWidget* List1() const { return m_list; }
    QPushButton* cmdOk() const { return m_ok; }

    // A line of the list double-clicked: only game lines search; the explanation does nothing.
    void List1_DblClick(int row);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QStringList m_titles;
    UiTextTable m_texts;
    std::optional<QUrl> m_site;
    UrlOpener& m_opener;
    Prompter* m_prompter;
    QListWidget* m_list = nullptr;
    QPushButton* m_ok = nullptr;
};
