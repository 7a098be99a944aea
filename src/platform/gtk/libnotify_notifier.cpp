#include "libnotify_notifier.h"

#include <libnotify/notify.h>

#include <stdexcept>

#include "notification_markup.h"

namespace nestwick::gtk {
namespace {

// Whether the server reads bodies as markup. The title is plain text for every server.
bool server_reads_markup() {
  GList* capabilities = notify_get_server_caps();
  bool markup = false;
  for (GList* item = capabilities; item != nullptr; item = item->next) {
    markup = markup || g_strcmp0(static_cast<const char*>(item->data), "body-markup") == 0;
  }
  g_list_free_full(capabilities, g_free);
  return markup;
}

}  // namespace

LibnotifyNotifier::~LibnotifyNotifier() {
  if (initialised_) notify_uninit();
}

void LibnotifyNotifier::notify(const std::string& title, const std::string& body) {
  if (!initialised_) {
    if (!notify_init(app_name_.c_str())) throw std::runtime_error("the notification service is not available");
    initialised_ = true;
  }
  // Asked each time: the server may have been replaced since the last notification.
  const std::string shown_body = server_reads_markup() ? escape_notification_markup(body) : body;
  NotifyNotification* notification = notify_notification_new(title.c_str(), shown_body.c_str(), nullptr);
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
