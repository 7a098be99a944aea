#pragma once
// The compiled-in configuration values; the application context adds the embedded
// tables and the decoded tray image.

#include "app_context.h"

namespace nestwick::config {

AppIdentity identity();
WindowSettings main_window();
inline constexpr std::string_view kTrayId = "main-tray";
inline constexpr std::string_view kTrayTooltip = "Nestwick";
inline constexpr std::string_view kTrayIconKey = "/icon.pam";  // icons/icon.png as RGBA
DeepLinkSettings deep_link();
// Defined per build variant (updater_settings.cpp): release builds and sandbox builds
// differ only in where they look for updates and whom they trust.
UpdaterSettings updater();

}  // namespace nestwick::config
