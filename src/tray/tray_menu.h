#pragma once
// The tray's menu and what its events do, kept apart from any tray implementation so
// that the dispatch rules are tested without a display.

#include <string_view>
#include <vector>

#include "../lib/platform.h"

namespace nestwick::tray {

inline constexpr std::string_view kTrayId = "main-tray";
inline constexpr std::string_view kOpenItem = "open";
inline constexpr std::string_view kSeparatorItem = "sep";
inline constexpr std::string_view kQuitItem = "quit";

// The three items, top to bottom. The separator is a disabled text item on purpose:
// it renders the same line on every platform's menu.
std::vector<MenuItemSpec> menu_items();

enum class TrayAction { none, reveal_main_window, exit };

TrayAction action_for_menu_item(std::string_view item_id);
TrayAction action_for_tray_event(const TrayEvent& event);

// Attaches the menu, the click rule and both handlers to the tray icon. Throws when the
// icon refuses the menu, which fails start-up.
void attach(TrayIcon& icon, std::function<void(TrayAction)> perform);

}  // namespace nestwick::tray
