/*
 * Builds the pack buttons as a tab bar over a stack of four pages, each a column of buttons in the
 * table's captions and colours. Switching tabs switches pages, and a click only emits
 * packButtonClicked with the button's index.
 */
#include "downloads/PackPages.h"

#include "downloads/PackTable.h"

#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

PackPages::PackPages(const UiTextTable& texts, QWidget* parent) : QWidget(parent)
{
    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("TabStrip2"));
    // "&&" shows one ampersand, as the caption always did.
    for (const char* caption : {"Dosbox", "Win3.1 && Tools", "Win 95", "Win 98"})
        m_tabs->addTab(QString::fromLatin1(caption));
    m_pages = new QStackedWidget(this);
    // Four pages, one per tab caption, added in the same order so that tab n shows page n.
    for (int page = 0; page < 4; ++page) {
        auto* holder = new QWidget(m_pages);
        holder->setObjectName(QStringLiteral("picDownloadTools_%1").arg(page));
        auto* column = new QVBoxLayout(holder);
        column->setSpacing(2);
        for (const int button : PackButtonsOnPage(page)) {
            const PackRow* row = PackOfButton(button);
            auto* push = new QPushButton(texts.text(row->caption), holder);
            push->setObjectName(QStringLiteral("cmdDownloadTools_%1").arg(button));
            push->setFixedHeight(22);
            // The colour is written as six zero-padded hex digits: 0xFF becomes "#0000ff".
            push->setStyleSheet(
                QStringLiteral("background-color: #%1;").arg(PackButtonColour(button), 6, 16, QLatin1Char('0')));
            connect(push, &QPushButton::clicked, this, [this, button] { emit packButtonClicked(button); });
            column->addWidget(push);
        }
        // The stretch keeps the buttons packed at the top of the page.
        column->addStretch();
        m_pages->addWidget(holder);
    }
    connect(m_tabs, &QTabBar::currentChanged, m_pages, &QStackedWidget::setCurrentIndex);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tabs);
    // Stretch factor 1 gives all spare height to the pages.
    layout->addWidget(m_pages, 1);
}
