#pragma once
// The tray menu as a GTK pop-up menu, shown by the XEmbed icon on a right click and by
// the StatusNotifier item when its host asks the item to show its own menu.

#include <gtk/gtk.h>

#include <functional>
#include <string_view>
#include <vector>

#include "gobject_ptr.h"
#include "platform.h"

namespace nestwick::gtk {

class GtkTrayMenu {
 public:
  // Throws std::runtime_error when the menu cannot be built.
  GtkTrayMenu(const std::vector<MenuItemSpec>& items, std::function<void(std::string_view item_id)> on_chosen);
  ~GtkTrayMenu();
  GtkTrayMenu(const GtkTrayMenu&) = delete;
  GtkTrayMenu& operator=(const GtkTrayMenu&) = delete;

  // At the pointer, for the button event that asked for it.
  void popup_at_pointer(const GdkEvent* trigger);
  // At a point of the screen, when no input event of ours asked for it.
  void popup_at(int x, int y);

 private:
  static void on_item_activate(GtkMenuItem* item, gpointer self);

  GObjectPtr<GtkWidget> menu_;  // ref-sunk; destroyed with us
  std::function<void(std::string_view)> on_chosen_;
};

}  // namespace nestwick::gtk
