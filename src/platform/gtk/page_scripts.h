#pragma once
// Scripts the host injects into the app origin's top frame before the page's own
// scripts run. They come in two script worlds:
//
// - the page's world gets the frozen bridge object, the notification constructor that
//   goes through the host and the outside-link rule;
// - a world of the host's own holds the message handlers, the launch's token and the
//   window drag area. Page scripts of any frame cannot reach that world: they can
//   neither post to the handlers nor read the token. The page's world hands calls over
//   through events on the document, and the host's world stamps each with the token and
//   the frame's origin, read where no page script can change them.

#include <string>

namespace nestwick::gtk {

std::string page_world_script();
std::string bridge_world_script(const std::string& message_token);

inline constexpr const char* kBridgeWorldName = "nestwick-bridge";
inline constexpr const char* kBridgeHandlerName = "nestwickBridge";
inline constexpr const char* kDragHandlerName = "nestwickWindowDrag";

}  // namespace nestwick::gtk
