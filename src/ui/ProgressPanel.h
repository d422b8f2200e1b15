#pragma once

#include "core/UiTextTable.h"

#include <QFrame>

class QLabel;
class QProgressBar;

// The progress box of the start-up's load and of a rescan (picProgress): a text with the
// percentage and a bar, centred over the game list.
class ProgressPanel : public QFrame {
public:
    // `parent` is the main window the box lies on; hidden until the first step.
    explicit ProgressPanel(QWidget* parent);

    // Step `done` of `total` under UI text `uiText`; the first step places and shows the box.
    void showStep(const UiTextTable& texts, int uiText, int done, int total, QWidget* centreOver);

private:
    QProgressBar* m_bar = nullptr; // pbProgress
    QLabel* m_text = nullptr;      // lblProgress
};
