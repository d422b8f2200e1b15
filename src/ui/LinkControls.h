#pragma once

#include "ui/MediaActions.h"

#include <QUrl>

class AppPaths;
class InfoPane;
struct ListPane;

// The five link controls: the community, blog and second blog buttons at the end of the
// list pane's top bar (cmdCafe, cmdZarnel, cmdNocd) and the blog and second blog banners
// under the information pane (picLink(0), picLink(1)), in our own art. Their addresses are
// Kelvorunda.ini's links/community, links/blog and links/secondBlog; a control whose
// address is unset, or no http or https address, is hidden, and only such an address opens.
enum class LinkTarget { Community, Blog, SecondBlog };
QUrl LinkAddress(const AppPaths& paths, LinkTarget target);

void AddLinkControls(ListPane& list, InfoPane& info, const AppPaths& paths, ShellPorts shell = ShellPorts::desktop());
