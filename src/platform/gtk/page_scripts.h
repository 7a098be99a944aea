#pragma once
// Scripts the host injects into the top frame before the page's own scripts run.

#include <string>

namespace nestwick::gtk {

// The frozen bridge object, the notification constructor that goes through the host,
// the outside-link rule and the window drag area. The token marks messages that come
// from this script, so other frames cannot speak for the page.
std::string page_bootstrap_script(const std::string& message_token);

inline constexpr const char* kBridgeHandlerName = "nestwickBridge";
inline constexpr const char* kDragHandlerName = "nestwickWindowDrag";

}  // namespace nestwick::gtk
