/*
 * Builds the fixed-size report window for games whose older settings could not be converted: a
 * list filled by ConvertErrorLines from the titles, and a default OK button that accepts the
 * dialog. A double-click maps the list row back to m_titles by index, so only rows below the count
 * of titles search. When shown, the window beeps and centres itself on its owner's frame.
 */
#include "settings/frmErrOutput.h"

#include "core/UiTextIds.h"
#include "platform/Prompter.h"
#include "platform/UrlOpener.h"
#include "settings/ConvertErrorList.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>

namespace {

// The window keeps the size of its design: 801 x 453 pixels, the OK button centred under
// the list.
constexpr int kWidth = 801;
constexpr int kHeight = 453;
constexpr int kButtonWidth = 369;
constexpr int kButtonHeight = 33;
constexpr int kGap = 8;

} // namespace

frmErrOutput::frmErrOutput(const QStringList& titles, const UiTextTable& texts, std::optional<QUrl> site, UrlOpener& opener,
                           Prompter* prompter, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_titles(titles), m_texts(texts), m_site(std::move(site)), m_opener(opener), m_prompter(prompter)
{
    setObjectName(QStringLiteral("frmErrOutput"));
    setWindowTitle(texts.text(kTextConvertFailedTitle));
    setFixedSize(kWidth, kHeight);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("List1"));
    // The list fills the width and stops above the button's band: 453 - 33 - 8 - 8 = 404 pixels
    // high, which leaves one gap above the button and one below it.
    m_list->setGeometry(0, 0, kWidth, kHeight - kButtonHeight - kGap - kGap);
    m_list->addItems(ConvertErrorLines(titles, texts));
    connect(m_list, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { List1_DblClick(m_list->row(item)); });

    m_ok = new QPushButton(texts.text(kTextOk), this);
    m_ok->setObjectName(QStringLiteral("cmdOk"));
    // Left edge (801 - 369) / 2 = 216 centres the button; its top at 453 - 33 - 8 = 412 leaves the
    // 8-pixel gap beneath it.
    m_ok->setGeometry((kWidth - kButtonWidth) / 2, kHeight - kButtonHeight - kGap, kButtonWidth, kButtonHeight);
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
}

void frmErrOutput::showEvent(QShowEvent* event)
{
    QApplication::beep();
    if (QWidget* owner = parentWidget()) {
        const QRect frame = owner->frameGeometry();
        // Centres on the owner's frame geometry, which includes its title bar, rather than on its
        // client area.
        move(frame.left() + (frame.width() - width()) / 2, frame.top() + (frame.height() - height()) / 2);
    }
    QDialog::showEvent(event);
}

void frmErrOutput::List1_DblClick(int row)
{
    // Rows at or past the count of titles have no game behind them, so they do nothing.
    if (row < 0 || row >= m_titles.size())
        return;
    // With no site, the user is only told so, and only when a prompter was given; without one the
    // click is silent.
    if (!m_site) {
        if (m_prompter)
            m_prompter->inform(m_texts.text(kTextConvertFailedTitle), m_texts.text(kTextNoSiteForSearch));
        return;
    }
    m_opener.open(SiteSearchAddress(*m_site, m_titles[row]));
}
