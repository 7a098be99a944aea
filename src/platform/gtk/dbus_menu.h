#pragma once
// The tray menu exported on the session bus as com.canonical.dbusmenu: StatusNotifier
// hosts read it from the item's Menu property and draw it themselves on a right click.
// One flat menu of text items below the root (id 0); item ids are 1, 2, ... in order.

#include <gio/gio.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform.h"

namespace nestwick::gtk {

class DbusMenu {
 public:
  // Exports the (empty) menu at `object_path`; throws std::runtime_error on failure. The
  // connection must outlive the menu.
  DbusMenu(GDBusConnection* connection, std::string object_path);
  ~DbusMenu();
  DbusMenu(const DbusMenu&) = delete;
  DbusMenu& operator=(const DbusMenu&) = delete;

  const std::string& object_path() const { return object_path_; }
  // Replaces the items; hosts hear of it through LayoutUpdated.
  void set_items(std::vector<MenuItemSpec> items);
  // Called with the item's id when the host reports a click on an enabled item.
  void on_chosen(std::function<void(std::string_view item_id)> handler) { on_chosen_ = std::move(handler); }

 private:
  static void on_method_call(GDBusConnection*, const gchar* sender, const gchar* object_path,
                             const gchar* interface_name, const gchar* method_name, GVariant* parameters,
                             GDBusMethodInvocation* invocation, gpointer self);
  static GVariant* on_get_property(GDBusConnection*, const gchar* sender, const gchar* object_path,
                                   const gchar* interface_name, const gchar* property_name, GError** error,
                                   gpointer self);

  bool known(int id) const { return id >= 0 && static_cast<std::size_t>(id) <= items_.size(); }
  // a{sv} of the node's properties, limited to `names` unless that is empty.
  GVariant* properties(int id, GVariant* names) const;
  // (ia{sv}av): the node and its children down to `depth` levels (-1: all).
  GVariant* layout(int id, int depth, GVariant* names) const;
  // The id of the enabled item the click chose, or nothing to do.
  void clicked(int id) const;

  GDBusConnection* connection_;
  std::string object_path_;
  struct NodeInfoUnref {
    void operator()(GDBusNodeInfo* info) const { g_dbus_node_info_unref(info); }
  };
  std::unique_ptr<GDBusNodeInfo, NodeInfoUnref> node_;
  guint registration_ = 0;
  std::vector<MenuItemSpec> items_;
  guint32 revision_ = 1;
  std::function<void(std::string_view)> on_chosen_;
};

}  // namespace nestwick::gtk
