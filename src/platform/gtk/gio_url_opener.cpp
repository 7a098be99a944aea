/*
 * Launches the desktop's default application for an address and turns a failure into a
 * std::runtime_error whose text is GLib's own message.
 */
#include "gio_url_opener.h"

#include <gio/gio.h>

#include <stdexcept>

namespace nestwick::gtk {

void GioUrlOpener::open(const std::string& address) {
  GError* error = nullptr;
  if (!g_app_info_launch_default_for_uri(address.c_str(), nullptr, &error)) {
    const std::string reason = error != nullptr ? error->message : "no handler for this address";
    if (error != nullptr) g_error_free(error);
    throw std::runtime_error(reason);
  }
}

}  // namespace nestwick::gtk
