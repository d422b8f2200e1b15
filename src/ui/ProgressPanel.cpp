/*
 * A framed box holding a label over a progress bar; it is built hidden at a fixed size and appears
 * on the first step it is given.
 */
#include "ui/ProgressPanel.h"

#include "core/UiTextIds.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

ProgressPanel::ProgressPanel(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("picProgress"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    m_text = new QLabel;
    m_text->setObjectName(QStringLiteral("lblProgress"));
    m_bar = new QProgressBar;
    m_bar->setObjectName(QStringLiteral("pbProgress"));
    layout->addWidget(m_text);
    layout->addWidget(m_bar);
    resize(320, 70);
    hide();
}

void ProgressPanel::showStep(const UiTextTable& texts, int uiText, int done, int total, QWidget* centreOver)
{
    // A zero or negative total is ignored, which also keeps the percentage below from dividing by
    // zero.
    if (total <= 0)
        return;
    m_bar->setMaximum(total);
    m_bar->setValue(done);
    // The percentage is integer division and rounds down: done 1 of total 3 shows 33.
    m_text->setText(texts.text(uiText) + QStringLiteral("......") + QString::number(done * 100 / total)
                    + texts.text(kTextPercent));
    // The box is placed only when it first appears: centred horizontally over centreOver's
    // rectangle in parent coordinates and vertically in the parent. Later steps leave it where it
    // is.
    if (isHidden()) {
        QWidget* window = parentWidget();
        const QRect list(centreOver->mapTo(window, QPoint(0, 0)), centreOver->size());
        move(list.left() + (list.width() - width()) / 2, (window->height() - height()) / 2);
        raise();
        show();
    }
}
