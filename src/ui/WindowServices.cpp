/*
 * Gives the two service bundles default, move and destructor members. A move hands over each
 * unique_ptr and leaves the source's pointers empty. The bound bundle's downloads pointer is only
 * copied, since it is not owned.
 */
#include "ui/WindowServices.h"

#include "archives/ArchiveTool.h"
#include "filters/FilterIndex.h"
#include "launch/DosboxConf.h"
#include "launch/LaunchDispatcher.h"
#include "launch/StartEntriesEditor.h"
#include "ui/MainController.h"
#include "ui/StartUpController.h"

// Out of line: the members' types are complete only here.
BoundWindowServices::BoundWindowServices() = default;
BoundWindowServices::BoundWindowServices(BoundWindowServices&&) noexcept = default;
BoundWindowServices& BoundWindowServices::operator=(BoundWindowServices&&) noexcept = default;
BoundWindowServices::~BoundWindowServices() = default;

WindowServices::WindowServices() = default;
WindowServices::WindowServices(WindowServices&&) noexcept = default;
WindowServices& WindowServices::operator=(WindowServices&&) noexcept = default;
WindowServices::~WindowServices() = default;
