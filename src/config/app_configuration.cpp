/*
 * Supplies the fixed identity, window and deep-link values that build_app_context copies into the
 * context; only the version comes from the generated build settings.
 */
#include "app_configuration.h"

#include "nestwick_build_settings.h"

namespace nestwick::config {

AppIdentity identity() {
  return {"Nestwick", std::string(build_settings::kVersion), "com.nestwick.desktop", "nestwick-desktop",
          "Nestwick desktop app"};
}

// Fields not set here keep the WindowSettings defaults, such as centred and frameless.
WindowSettings main_window() {
  WindowSettings window;
  window.label = "main";
  window.entry_document = "index.html";
  window.title = "Nestwick";
  window.width = 1280;
  window.height = 800;
  window.min_width = 900;
  window.min_height = 600;
  return window;
}

DeepLinkSettings deep_link() { return {{"nestwick"}}; }

}  // namespace nestwick::config
