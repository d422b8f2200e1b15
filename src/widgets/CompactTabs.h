#pragma once

class QTabBar;

// Gives the tabs of `bar` half the style's padding on either side of their captions, so
// that the information pane's tab strips show whole captions in its fixed width; the
// style's elision stays for captions that still do not fit.
void UseCompactTabs(QTabBar* bar);
