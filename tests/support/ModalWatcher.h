#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTimer>
#include <QWidget>

// Closes every modal window that opens while it lives and keeps what each showed: a message
// box its text, the tip window (or another output window) its text, any other window its
// object name; and each one's title.
struct ModalWatcher {
    QStringList shown;
    QStringList titles;
    QTimer timer;

    ModalWatcher()
    {
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            if (auto* box = qobject_cast<QMessageBox*>(modal))
                shown << box->text();
            else if (auto* text = modal->findChild<QPlainTextEdit*>(QStringLiteral("txtOutput")))
                shown << text->toPlainText();
            else
                shown << modal->objectName();
            titles << modal->windowTitle();
            modal->close();
        });
        timer.start();
    }
};
