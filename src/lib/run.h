#pragma once
// The host's run sequence: facilities in registration order (single instance first, so a
// second launch ends before anything is shown), the tray icon, the event loop, the main
// window once the loop is ready, then the setup step.

#include <iosfwd>
#include <memory>
#include <vector>

#include "host_app.h"

namespace nestwick {

inline constexpr int kExitFailure = 1;

int run_host(Platform& platform, HostApp& app, const std::vector<std::unique_ptr<HostFacility>>& facilities,
             std::ostream& errors);

// The setup step: tray menu and handlers, the main window lookup, close-to-hide.
// Throws std::runtime_error with the failure's text.
void run_setup_step(HostApp& app, TrayIcon& tray);

}  // namespace nestwick
