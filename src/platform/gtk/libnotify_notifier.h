#pragma once
// Desktop notifications through the session's notification server.

#include "platform.h"

namespace nestwick::gtk {

class LibnotifyNotifier final : public Notifier {
 public:
  explicit LibnotifyNotifier(std::string app_name) : app_name_(std::move(app_name)) {}
  ~LibnotifyNotifier() override;
  // Desktop notifications need no per-application consent on this platform.
  NotificationPermission permission() override { return NotificationPermission::granted; }
  NotificationPermission request_permission() override { return NotificationPermission::granted; }
  void notify(const std::string& title, const std::string& body) override;

 private:
  std::string app_name_;
  bool initialised_ = false;
};

}  // namespace nestwick::gtk
