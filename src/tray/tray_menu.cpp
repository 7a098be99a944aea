/*
 * Turns menu ids and tray events into a TrayAction and wires both rules into a tray icon. The two
 * mapping functions are pure, and attach puts them between the icon's callbacks and the caller's
 * perform, which is not called for an action of none.
 */
#include "tray_menu.h"

#include <string>

namespace nestwick::tray {

std::vector<MenuItemSpec> menu_items() {
  return {
      {std::string(kOpenItem), "Open Nestwick", true},
      {std::string(kSeparatorItem), "\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500\u2500", false},
      {std::string(kQuitItem), "Quit Nestwick", true},
  };
}

TrayAction action_for_menu_item(std::string_view item_id) {
  if (item_id == kOpenItem) return TrayAction::reveal_main_window;
  if (item_id == kQuitItem) return TrayAction::exit;
  return TrayAction::none;
}

TrayAction action_for_tray_event(const TrayEvent& event) {
  // Counting the release alone means that a press followed by a release reveals the window once,
  // not twice.
  const bool left_release = event.kind == TrayEventKind::click && event.button == MouseButton::left &&
                            event.state == ButtonState::released;
  return left_release ? TrayAction::reveal_main_window : TrayAction::none;
}

void attach(TrayIcon& icon, std::function<void(TrayAction)> perform) {
  icon.set_menu(menu_items());
  icon.set_show_menu_on_left_click(false);
  // Each handler keeps its own copy of perform, since both run after attach has returned.
  icon.on_menu_event([perform](std::string_view id) {
    if (auto action = action_for_menu_item(id); action != TrayAction::none) perform(action);
  });
  icon.on_tray_event([perform](const TrayEvent& event) {
    if (auto action = action_for_tray_event(event); action != TrayAction::none) perform(action);
  });
}

}  // namespace nestwick::tray
