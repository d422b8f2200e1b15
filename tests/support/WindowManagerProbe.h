#pragma once

// Whether the window manager on a test's X server serves our windows yet, and what windows a
// display shows, for a test that gives up. Without Qt, like TestXServer.
//
// A manager announces itself on the root window (_NET_SUPPORTING_WM_CHECK) before it serves
// map requests: openbox loses the request of a window mapped in that moment, and the window
// stays unmapped for ever (its program waits in vain for it to show). So a session is ready
// only once the manager managed a window of ours.
#include <functional>
#include <string>

// Maps a probe window on `display` and waits until the manager framed it (reparented it or
// gave it WM_STATE) and listed it in _NET_CLIENT_LIST, then destroys it and waits until the
// list no longer holds it, so that tests find only their own windows. The probe asks for its
// map again while it is unmapped, as the manager may have lost the request. Each wait ends
// early when `managerRuns` says false; the bound only ends a manager that hangs. False with
// `problem` (what was seen) when the manager did not serve the probe.
bool WaitUntilWindowManagerServes(const std::string& display, const std::function<bool()>& managerRuns,
                                  std::string& problem);

// The windows of `display` (the root's children, and below them those with a class or a
// process id), each with its class, process, size, map state, WM_STATE and parent; the
// manager's mark and its client list. Several lines.
std::string DescribeWindows(const std::string& display);
