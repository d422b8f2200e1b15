#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

// The report window of the long jobs: a read-only text and one OK button. It beeps when
// it opens and stands centred on its owner.
class frmOutput : public QDialog {
    Q_OBJECT
public:
    // `caption` and `text` are the report; `okText` is the
    // OK text of the UI language (UI text 201).
    frmOutput(QWidget* owner, const QString& caption, const QString& text, const QString& okText);

    QPlainTextEdit* txtOutput() const { return m_text; }
    QPushButton* cmdOk() const { return m_ok; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPlainTextEdit* m_text = nullptr;
    QPushButton* m_ok = nullptr;
    bool m_loaded = false;
};

// Shows a report modally over `owner` and returns when the user has closed it.
void ShowReport(QWidget* owner, const QString& caption, const QString& text, const QString& okText);
