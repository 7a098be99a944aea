/*
 * Builds a GTK menu from the item specs and reports the chosen item's id through one callback.
 * Each item carries its own id, which the shared activate handler reads back.
 */
#include "gtk_tray_menu.h"

#include <stdexcept>
#include <string>

namespace nestwick::gtk {
namespace {

constexpr const char* kItemIdKey = "nestwick-item-id";

}  // namespace

GtkTrayMenu::GtkTrayMenu(const std::vector<MenuItemSpec>& items, std::function<void(std::string_view)> on_chosen)
    : on_chosen_(std::move(on_chosen)) {
  GtkWidget* menu = gtk_menu_new();
  if (menu == nullptr) throw std::runtime_error("the tray menu could not be created");
  // Holds a full reference instead of a floating one, so the menu outlives each time it is closed.
  menu_.reset(GTK_WIDGET(g_object_ref_sink(menu)));
  for (const auto& spec : items) {
    GtkWidget* item = gtk_menu_item_new_with_label(spec.text.c_str());
    if (item == nullptr) throw std::runtime_error("the tray menu item " + spec.id + " could not be created");
    gtk_widget_set_name(item, spec.id.c_str());
    // The item owns this copy and frees it with itself, so the specs need not outlive the
    // constructor.
    g_object_set_data_full(G_OBJECT(item), kItemIdKey, g_strdup(spec.id.c_str()), g_free);
    gtk_widget_set_sensitive(item, spec.enabled);
    g_signal_connect(item, "activate", G_CALLBACK(&GtkTrayMenu::on_item_activate), this);
    gtk_menu_shell_append(GTK_MENU_SHELL(menu_.get()), item);
  }
  // GtkMenu shows only its children here; the menu itself waits for a popup call.
  gtk_widget_show_all(menu_.get());
}

GtkTrayMenu::~GtkTrayMenu() { gtk_widget_destroy(menu_.get()); }

void GtkTrayMenu::popup_at_pointer(const GdkEvent* trigger) { gtk_menu_popup_at_pointer(GTK_MENU(menu_.get()), trigger); }

void GtkTrayMenu::popup_at(int x, int y) {
  GdkWindow* root = gdk_get_default_root_window();
  // A one-pixel anchor in root coordinates: for (100, 40) the menu's top-left corner is placed
  // there, unless GTK shifts it to fit the screen.
  const GdkRectangle point{x, y, 1, 1};
  gtk_menu_popup_at_rect(GTK_MENU(menu_.get()), root, &point, GDK_GRAVITY_NORTH_WEST, GDK_GRAVITY_NORTH_WEST, nullptr);
}

void GtkTrayMenu::on_item_activate(GtkMenuItem* item, gpointer self) {
  auto* menu = static_cast<GtkTrayMenu*>(self);
  const auto* id = static_cast<const char*>(g_object_get_data(G_OBJECT(item), kItemIdKey));
  if (id != nullptr && menu->on_chosen_) menu->on_chosen_(id);
}

}  // namespace nestwick::gtk
