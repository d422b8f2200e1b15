#pragma once

struct ListPane;

// The four view modes of the game list (optViewmode 0..3): large icons as a flowing list,
// large icons as report rows, small icons as a flowing list, small icons as report rows.
struct ViewMode {
    bool largeIcons = false;
    bool report = true;
};

// Modes outside 0..3 have none.
bool IsViewMode(int index);
ViewMode ViewModeOf(int index);

// Shows the list in a mode: its view, icon size and checked mode button.
void ShowViewMode(ListPane& pane, int index);
