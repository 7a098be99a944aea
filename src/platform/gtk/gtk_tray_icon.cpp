/*
 * Turns presses and releases on a GTK status icon into TrayEvents for the registered handler and
 * opens the tray menu from presses. The constructor connects the signals and starts a one-shot
 * check; all of these callbacks carry a bare pointer to this object, so it must stay at one
 * address. Menu choices travel separately, from GtkTrayMenu through set_menu's lambda to the menu
 * handler.
 */
#include "gtk_tray_icon.h"

#include <iostream>
#include <stdexcept>

#include "tray_image.h"

// The status icon is GTK's only tray API that reports which button was clicked.
G_GNUC_BEGIN_IGNORE_DEPRECATIONS

namespace nestwick::gtk {
namespace {

// Buttons other than 2 and 3 count as left, so button 8 is reported as left too.
MouseButton button_of(guint button) {
  if (button == 2) return MouseButton::middle;
  if (button == 3) return MouseButton::right;
  return MouseButton::left;
}

}  // namespace

GtkTrayIcon::GtkTrayIcon(const TrayIdentity& identity) : id_(identity.id) {
  const auto image = tray_pixbuf(identity.icon);
  GtkStatusIcon* icon = gtk_status_icon_new_from_pixbuf(image.get());
  if (icon == nullptr) throw std::runtime_error("the tray icon could not be created");
  icon_ = G_OBJECT(icon);
  gtk_status_icon_set_name(icon, identity.id.c_str());
  gtk_status_icon_set_title(icon, identity.tooltip.c_str());
  gtk_status_icon_set_tooltip_text(icon, identity.tooltip.c_str());
  gtk_status_icon_set_visible(icon, TRUE);
  g_signal_connect(icon, "button-press-event", G_CALLBACK(&GtkTrayIcon::on_button_press), this);
  g_signal_connect(icon, "button-release-event", G_CALLBACK(&GtkTrayIcon::on_button_release), this);
  // A missing tray area is not fatal: say so once the icon had a chance to embed.
  embed_check_ = g_timeout_add_seconds(3, &GtkTrayIcon::check_embedded, this);
}

GtkTrayIcon::~GtkTrayIcon() {
  // A check still pending would run on a destroyed object.
  if (embed_check_ != 0) g_source_remove(embed_check_);
  if (icon_ != nullptr) {
    gtk_status_icon_set_visible(GTK_STATUS_ICON(icon_), FALSE);
    g_object_unref(icon_);
  }
}

void GtkTrayIcon::set_menu(const std::vector<MenuItemSpec>& items) {
  // The handler is looked up when an item is chosen, so it may be registered after the menu is
  // set. A second call replaces the earlier menu.
  menu_ = std::make_unique<GtkTrayMenu>(items, [this](std::string_view id) {
    if (menu_handler_) menu_handler_(id);
  });
}

void GtkTrayIcon::deliver(const TrayEvent& event) {
  if (tray_handler_) tray_handler_(event);
}

void GtkTrayIcon::popup_menu(const GdkEvent* trigger) {
  if (menu_) menu_->popup_at_pointer(trigger);
}

gboolean GtkTrayIcon::on_button_press(GtkStatusIcon*, GdkEventButton* event, gpointer self) {
  auto* tray = static_cast<GtkTrayIcon*>(self);
  // GDK sends a plain press for each half of a double click, then GDK_2BUTTON_PRESS. The handler
  // thus sees two pressed clicks before double_click, and the type test below keeps that extra
  // event from opening the menu again.
  const bool double_click = event->type == GDK_2BUTTON_PRESS;
  tray->deliver({double_click ? TrayEventKind::double_click : TrayEventKind::click, button_of(event->button),
                 ButtonState::pressed, {static_cast<int>(event->x_root), static_cast<int>(event->y_root)}});
  const bool opens_menu = event->button == 3 || (event->button == 1 && tray->menu_on_left_click_);
  if (opens_menu && event->type == GDK_BUTTON_PRESS) tray->popup_menu(reinterpret_cast<GdkEvent*>(event));
  return TRUE;
}

gboolean GtkTrayIcon::on_button_release(GtkStatusIcon*, GdkEventButton* event, gpointer self) {
  static_cast<GtkTrayIcon*>(self)->deliver({TrayEventKind::click, button_of(event->button), ButtonState::released,
                                            {static_cast<int>(event->x_root), static_cast<int>(event->y_root)}});
  return TRUE;
}

gboolean GtkTrayIcon::check_embedded(gpointer self) {
  auto* tray = static_cast<GtkTrayIcon*>(self);
  // Returning G_SOURCE_REMOVE ends the timer, so its id is cleared to keep the destructor from
  // removing it again.
  tray->embed_check_ = 0;
  if (!gtk_status_icon_is_embedded(GTK_STATUS_ICON(tray->icon_))) {
    std::cerr << "[tray] no system tray area was found; the tray icon is not shown\n";
  }
  return G_SOURCE_REMOVE;
}

}  // namespace nestwick::gtk

G_GNUC_END_IGNORE_DEPRECATIONS
