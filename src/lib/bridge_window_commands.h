#pragma once
// The page's window commands, the application's own queries and the event
// subscription commands. Facilities register their own commands.

#include "host_app.h"

namespace nestwick {

void register_window_commands(HostApp& app);

// Connects the created main window's resize notifications to the page's listeners.
void forward_window_events(HostApp& app, Window& window);

}  // namespace nestwick
