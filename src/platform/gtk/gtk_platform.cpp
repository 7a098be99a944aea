#include "gtk_platform.h"

#include <iostream>
#include <stdexcept>

#include "gtk_tray_icon.h"
#include "status_notifier_tray_icon.h"

#include "opener_address.h"

namespace nestwick::gtk {
namespace {

gboolean run_task(gpointer data) {
  (*static_cast<std::function<void()>*>(data))();
  return G_SOURCE_REMOVE;
}

// Also frees tasks still queued when the loop ends.
void free_task(gpointer data) { delete static_cast<std::function<void()>*>(data); }

}  // namespace

GtkPlatform::GtkPlatform(std::string app_name, WebViewSetup web_view)
    : web_view_(std::move(web_view)), notifier_(std::move(app_name)) {}

GtkPlatform::~GtkPlatform() = default;

void GtkPlatform::ensure_display() {
  if (display_open_) return;
  // The web view draws without hardware acceleration, so its frames need no DMA-BUF renderer:
  // shared-memory frames cost the window and page processes about 14 MiB less and start faster.
  // Set before the engine starts its processes, which inherit it; a value the user set stays.
  g_setenv("WEBKIT_DISABLE_DMABUF_RENDERER", "1", FALSE);
  if (!gtk_init_check(nullptr, nullptr)) throw std::runtime_error("cannot open the display");
  display_open_ = true;
}

TrayIcon& GtkPlatform::create_tray_icon(const TrayIdentity& identity) {
  ensure_display();
  if (tray_) throw std::runtime_error("the tray icon " + identity.id + " exists already");
  // The panel's own item protocol where a StatusNotifier host runs (most current desktops,
  // Wayland too), the XEmbed icon elsewhere.
  if (auto item = StatusNotifierTrayIcon::create_if_hosted(identity)) {
    tray_ = std::move(item);
  } else {
    tray_ = std::make_unique<GtkTrayIcon>(identity);
  }
  return *tray_;
}

int GtkPlatform::run_event_loop(std::function<void()> on_ready) {
  ensure_display();
  post(std::move(on_ready));
  if (!quitting_) gtk_main();
  return exit_code_;
}

Window& GtkPlatform::create_window(const WindowSettings& settings,
                                   std::function<void(std::string_view)> on_page_message) {
  if (settings.label != "main" || main_window_) {
    throw std::runtime_error("only the main window can be created");
  }
  WebViewSetup setup = web_view_;
  // A clicked outside link the web view does not follow goes where the page link rule
  // would send it, under the opener's rules.
  setup.open_outside = [this](const std::string& address) {
    if (!is_openable_address(address)) {
      std::cerr << "[window] refused to open a clicked address of this kind\n";
      return;
    }
    try {
      opener_.open(address_to_open(address));
    } catch (const std::exception& error) {
      std::cerr << "[opener] " << error.what() << '\n';
    }
  };
  main_window_ = std::make_unique<GtkMainWindow>(settings, setup, std::move(on_page_message));
  return *main_window_;
}

Window* GtkPlatform::find_window(std::string_view label) {
  return main_window_ && main_window_->label() == label ? main_window_.get() : nullptr;
}

void GtkPlatform::post(std::function<void()> task) {
  auto owned = std::make_unique<std::function<void()>>(std::move(task));
  g_idle_add_full(G_PRIORITY_DEFAULT, &run_task, owned.release(), &free_task);
}

void GtkPlatform::quit(int exit_code) {
  if (quitting_) return;
  quitting_ = true;
  exit_code_ = exit_code;
  if (gtk_main_level() > 0) gtk_main_quit();
}

}  // namespace nestwick::gtk
