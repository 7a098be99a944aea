#include "run.h"

#include <ostream>
#include <stdexcept>

#include "bridge_window_commands.h"
#include "page_downloads.h"
#include "tray_menu.h"

namespace nestwick {

void run_setup_step(HostApp& app, TrayIcon& tray) {
  tray::attach(tray, [&app](tray::TrayAction action) {
    if (action == tray::TrayAction::reveal_main_window) app.reveal_main_window();
    if (action == tray::TrayAction::exit) app.exit(0);
  });
  Window* main_window = app.platform().find_window(kMainWindowLabel);
  if (main_window == nullptr) throw std::runtime_error("main window not found");
  // Closing only hides: the page, its route and its state stay alive behind the tray.
  main_window->on_close_requested([main_window] {
    main_window->hide();
    return true;
  });
}

int run_host(Platform& platform, HostApp& app, const std::vector<std::unique_ptr<HostFacility>>& facilities,
             std::ostream& errors) {
  const std::string failure_prefix = "error while running " + app.settings().product_name + ": ";
  TrayIcon* tray = nullptr;
  try {
    for (const auto& facility : facilities) {
      if (facility->initialise(app) == HostFacility::Start::end_process) return 0;
    }
    register_window_commands(app);
    tray = &platform.create_tray_icon(app.settings().tray);
  } catch (const std::exception& error) {
    errors << failure_prefix << error.what() << '\n';
    return kExitFailure;
  }

  bool failed = false;
  const int code = platform.run_event_loop([&] {
    try {
      const auto& settings = app.settings().main_window;
      if (settings && settings->create_at_start) {
        Window& window =
            platform.create_window(*settings, [&app](std::string_view raw) { app.deliver_page_message(raw); });
        forward_window_events(app, window);
        save_page_downloads(app, window);
      }
      run_setup_step(app, *tray);
    } catch (const std::exception& error) {
      const std::string text = error.what();
      if (text == "main window not found") {
        errors << text << '\n';
      } else {
        errors << failure_prefix << text << '\n';
      }
      failed = true;
      platform.quit(kExitFailure);
    }
  });
  return failed ? kExitFailure : code;
}

}  // namespace nestwick
