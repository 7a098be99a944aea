#include "app_configuration.h"

#include "nestwick_build_settings.h"

namespace nestwick::config {

AppIdentity identity() {
  return {"Nestwick", std::string(build_settings::kVersion), "com.nestwick.desktop", "nestwick-desktop",
          "Nestwick desktop app"};
}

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

UpdaterSettings updater() {
  UpdaterSettings settings;
  for (const std::string_view endpoint : build_settings::kUpdaterEndpoints) {
    if (!endpoint.empty()) settings.endpoints.emplace_back(endpoint);
  }
  settings.public_key = std::string(build_settings::kUpdaterPublicKey);
  settings.extra_ca_file = std::string(build_settings::kUpdaterExtraCaFile);
  return settings;
}

}  // namespace nestwick::config
