#pragma once
// The tray icon as a StatusNotifierItem on the session bus (org.kde.StatusNotifierItem,
// with its menu as com.canonical.dbusmenu), for desktops whose panel hosts such items
// and has no XEmbed tray area. The host draws the icon and the menu itself: "Activate"
// (a left click) reveals the window, and the menu shows on the host's context request.
// Implemented over GDBus rather than libayatana-appindicator, which cannot report
// "Activate".

#include <gio/gio.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dbus_menu.h"
#include "gobject_ptr.h"
#include "gtk_tray_menu.h"
#include "platform.h"

namespace nestwick::gtk {

class StatusNotifierTrayIcon final : public TrayIcon {
 public:
  // The item when a StatusNotifier watcher with a host runs on the session bus, else
  // nullptr (the caller falls back to the XEmbed icon). Never starts a bus.
  static std::unique_ptr<StatusNotifierTrayIcon> create_if_hosted(const TrayIdentity& identity);

  StatusNotifierTrayIcon(const TrayIdentity& identity, GObjectPtr<GDBusConnection> bus);
  ~StatusNotifierTrayIcon() override;
  StatusNotifierTrayIcon(const StatusNotifierTrayIcon&) = delete;
  StatusNotifierTrayIcon& operator=(const StatusNotifierTrayIcon&) = delete;

  const std::string& id() const override { return id_; }
  void set_menu(const std::vector<MenuItemSpec>& items) override;
  void set_show_menu_on_left_click(bool show) override { menu_on_left_click_ = show; }
  void on_menu_event(std::function<void(std::string_view)> handler) override { menu_handler_ = std::move(handler); }
  void on_tray_event(std::function<void(const TrayEvent&)> handler) override { tray_handler_ = std::move(handler); }

 private:
  static void on_method_call(GDBusConnection*, const gchar* sender, const gchar* object_path,
                             const gchar* interface_name, const gchar* method_name, GVariant* parameters,
                             GDBusMethodInvocation* invocation, gpointer self);
  static GVariant* on_get_property(GDBusConnection*, const gchar* sender, const gchar* object_path,
                                   const gchar* interface_name, const gchar* property_name, GError** error,
                                   gpointer self);
  static void on_name_acquired(GDBusConnection*, const gchar* name, gpointer self);
  static void on_name_lost(GDBusConnection*, const gchar* name, gpointer self);
  static void on_watcher_appeared(GDBusConnection*, const gchar* name, const gchar* owner, gpointer self);
  static void on_watcher_vanished(GDBusConnection*, const gchar* name, gpointer self);
  static void on_registered(GObject* bus, GAsyncResult* result, gpointer self);

  // Registers with the watcher once both our name and the watcher are there; again
  // whenever the watcher comes back (a restarted panel).
  void register_when_ready();
  void deliver(const TrayEvent& event);
  void chosen(std::string_view item_id);

  std::string id_;
  std::string title_;
  GObjectPtr<GDBusConnection> bus_;
  GObjectPtr<GCancellable> cancellable_;
  GVariantPtr icon_pixmaps_;  // a(iiay), ARGB32 in several sizes
  std::unique_ptr<DbusMenu> menu_;
  std::unique_ptr<GtkTrayMenu> popup_;
  struct NodeInfoUnref {
    void operator()(GDBusNodeInfo* info) const { g_dbus_node_info_unref(info); }
  };
  std::unique_ptr<GDBusNodeInfo, NodeInfoUnref> node_;
  guint registration_ = 0;
  guint name_owner_ = 0;
  guint watcher_watch_ = 0;
  std::string bus_name_;
  bool name_owned_ = false;
  bool watcher_present_ = false;
  bool menu_on_left_click_ = false;
  std::function<void(std::string_view)> menu_handler_;
  std::function<void(const TrayEvent&)> tray_handler_;
};

}  // namespace nestwick::gtk
