#include "app_configuration.h"
#include "nestwick_updater_settings.h"

namespace nestwick::config {

UpdaterSettings updater() {
  UpdaterSettings settings;
  for (const std::string_view endpoint : updater_settings::kEndpoints) {
    if (!endpoint.empty()) settings.endpoints.emplace_back(endpoint);
  }
  settings.public_key = std::string(updater_settings::kPublicKey);
  settings.extra_ca_file = std::string(updater_settings::kExtraCaFile);
  return settings;
}

}  // namespace nestwick::config
