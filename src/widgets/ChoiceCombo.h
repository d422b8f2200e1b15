#pragma once

#include <QStringList>

class QComboBox;

// Fills a drop-down with `choices`, all of them shown at once when it opens, and selects
// the one at `selected`; a position outside the list selects nothing. The combo's signals
// stay quiet while it is filled. Used by the settings page and by the executer chooser of
// the start entries.
void FillChoiceCombo(QComboBox* combo, const QStringList& choices, int selected);
