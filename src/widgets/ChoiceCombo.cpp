/*
 * Clears and reloads the combo under a blocker, so listeners see no index changes from the
 * intermediate states.
 */
#include "widgets/ChoiceCombo.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <algorithm>

void FillChoiceCombo(QComboBox* combo, const QStringList& choices, int selected)
{
    const QSignalBlocker quiet(combo);
    combo->clear();
    combo->addItems(choices);
    // The least of 1 keeps the count valid for an empty list.
    combo->setMaxVisibleItems(std::max(1, static_cast<int>(choices.size())));
    combo->setCurrentIndex(selected >= 0 && selected < choices.size() ? selected : -1);
}
