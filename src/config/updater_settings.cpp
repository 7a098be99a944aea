#include <cstdlib>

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
#if NESTWICK_UPDATER_STAND_IN_INSTALLER
  // The desktop tests record what would run as root instead of asking for a password.
  if (const char* program = std::getenv("NESTWICK_UPDATE_PRIVILEGE_PROGRAM"); program != nullptr && *program != '\0') {
    settings.privilege_program = program;
  }
#endif
  return settings;
}

}  // namespace nestwick::config
