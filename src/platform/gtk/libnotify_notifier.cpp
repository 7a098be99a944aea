#include "libnotify_notifier.h"

#include <libnotify/notify.h>

#include <stdexcept>

namespace nestwick::gtk {

LibnotifyNotifier::~LibnotifyNotifier() {
  if (initialised_) notify_uninit();
}

void LibnotifyNotifier::notify(const std::string& title, const std::string& body) {
  if (!initialised_) {
    if (!notify_init(app_name_.c_str())) throw std::runtime_error("the notification service is not available");
    initialised_ = true;
  }
  NotifyNotification* notification = notify_notification_new(title.c_str(), body.c_str(), nullptr);
  GError* error = nullptr;
  const gboolean shown = notify_notification_show(notification, &error);
  g_object_unref(notification);
  if (!shown) {
    const std::string reason = error != nullptr ? error->message : "no notification server answered";
    if (error != nullptr) g_error_free(error);
    throw std::runtime_error(reason);
  }
}

}  // namespace nestwick::gtk
