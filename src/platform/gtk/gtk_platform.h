#pragma once
// The Linux backend of the host's platform seam: GTK 3 event loop and window,
// WebKitGTK web view, StatusNotifier or XEmbed tray icon, libnotify notifications, GIO
// opener.

#include <memory>

#include "gio_url_opener.h"
#include "gtk_main_window.h"
#include "libnotify_notifier.h"
#include "platform.h"

namespace nestwick::gtk {

class GtkPlatform final : public Platform {
 public:
  GtkPlatform(std::string app_name, WebViewSetup web_view);
  ~GtkPlatform() override;

  TrayIcon& create_tray_icon(const TrayIdentity& identity) override;
  int run_event_loop(std::function<void()> on_ready) override;
  Window& create_window(const WindowSettings& settings,
                        std::function<void(std::string_view)> on_page_message) override;
  Window* find_window(std::string_view label) override;
  void post(std::function<void()> task) override;
  void quit(int exit_code) override;
  Notifier& notifier() override { return notifier_; }
  UrlOpener& url_opener() override { return opener_; }

 private:
  // GTK opens the display only when something is shown, so a second launch never does.
  void ensure_display();

  WebViewSetup web_view_;
  std::unique_ptr<TrayIcon> tray_;
  std::unique_ptr<GtkMainWindow> main_window_;
  LibnotifyNotifier notifier_;
  GioUrlOpener opener_;
  int exit_code_ = 0;
  bool quitting_ = false;
  bool display_open_ = false;
};

}  // namespace nestwick::gtk
