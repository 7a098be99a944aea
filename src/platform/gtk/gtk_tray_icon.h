#pragma once
// The tray icon as an XEmbed status icon: it reports left and right clicks apart, which
// the tray's rules need (left click reveals the window, right click opens the menu).
// Used where no StatusNotifier host runs (see status_notifier_tray_icon.h).

#include <gtk/gtk.h>

#include <memory>
#include <string>
#include <vector>

#include "gtk_tray_menu.h"
#include "platform.h"

namespace nestwick::gtk {

class GtkTrayIcon final : public TrayIcon {
 public:
  explicit GtkTrayIcon(const TrayIdentity& identity);
  ~GtkTrayIcon() override;
  GtkTrayIcon(const GtkTrayIcon&) = delete;
  GtkTrayIcon& operator=(const GtkTrayIcon&) = delete;

  const std::string& id() const override { return id_; }
  void set_menu(const std::vector<MenuItemSpec>& items) override;
  void set_show_menu_on_left_click(bool show) override { menu_on_left_click_ = show; }
  void on_menu_event(std::function<void(std::string_view)> handler) override { menu_handler_ = std::move(handler); }
  void on_tray_event(std::function<void(const TrayEvent&)> handler) override { tray_handler_ = std::move(handler); }

 private:
  static gboolean on_button_press(GtkStatusIcon*, GdkEventButton* event, gpointer self);
  static gboolean on_button_release(GtkStatusIcon*, GdkEventButton* event, gpointer self);
  static gboolean check_embedded(gpointer self);

  void deliver(const TrayEvent& event);
  void popup_menu(const GdkEvent* trigger);

  std::string id_;
  GObject* icon_ = nullptr;  // the status icon; our reference
  std::unique_ptr<GtkTrayMenu> menu_;
  bool menu_on_left_click_ = false;
  guint embed_check_ = 0;
  std::function<void(std::string_view)> menu_handler_;
  std::function<void(const TrayEvent&)> tray_handler_;
};

}  // namespace nestwick::gtk
