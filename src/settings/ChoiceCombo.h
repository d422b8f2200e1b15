#pragma once

#include "settings/OptionSchema.h"

class QComboBox;

// Fills a drop-down with the choices of option (tab, row) (up to the first empty one, at
// most 101) and selects the one `value` stands for; a value that names no choice selects
// nothing. Used by the settings page and by the executer chooser of the start entries.
void FillChoiceCombo(QComboBox* combo, const OptionSchema& schema, int tab, int row, const QString& value);
