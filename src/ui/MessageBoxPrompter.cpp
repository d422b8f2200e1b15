/*
 * Implements the Prompter's question and notice with modal Qt message boxes parented to the owner
 * window; confirm is true only when Yes is pressed.
 */
#include "ui/MessageBoxPrompter.h"

#include <QMessageBox>

bool MessageBoxPrompter::confirm(const QString& title, const QString& text)
{
    return QMessageBox::question(m_owner, title, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void MessageBoxPrompter::inform(const QString& title, const QString& text)
{
    QMessageBox::information(m_owner, title, text);
}
