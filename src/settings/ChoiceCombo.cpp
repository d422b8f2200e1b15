/*
 * Refills a drop-down with an option's choices and selects the entry at the stored value's rounded
 * index, with the box's signals blocked throughout.
 */
#include "settings/ChoiceCombo.h"

#include "settings/DefaultSettings.h"
#include "settings/SettingsDraft.h"

#include <QComboBox>
#include <QSignalBlocker>

void FillChoiceCombo(QComboBox* combo, const OptionSchema& schema, int tab, int row, const QString& value)
{
    const QSignalBlocker quiet(combo);
    combo->clear();
    const QStringList choices = OptionChoices(schema, tab, row);
    combo->addItems(choices);
    combo->setMaxVisibleItems(kChoiceCount);
    const int index = ChoiceIndexOf(value);
    // An index past the listed choices, or -1 from ChoiceIndexOf, leaves nothing selected.
    combo->setCurrentIndex(index < choices.size() ? index : -1);
}
