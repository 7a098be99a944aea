#pragma once
// The host facilities the page reaches through the bridge. Each registers its commands
// when initialised; the single-instance and updater facilities live beside the core
// pieces they wrap.

#include <functional>
#include <string>
#include <vector>

#include "host_app.h"

namespace nestwick {

class NotificationFacility final : public HostFacility {
 public:
  std::string_view name() const override { return "notification"; }
  Start initialise(HostApp& app) override;
};

// Keeps the scheme URLs this copy was started with and announces them once, when the
// page first listens for new URLs; the page only subscribes after sign-in.
class DeepLinkFacility final : public HostFacility {
 public:
  std::string_view name() const override { return "deep-link"; }
  Start initialise(HostApp& app) override;

  // The arguments that are URLs of one of the schemes; malformed ones are reported and dropped.
  static std::vector<std::string> scheme_urls(const std::vector<std::string>& args,
                                              const std::vector<std::string>& schemes);

 private:
  std::vector<std::string> current_;
  bool announced_ = false;
};

class OpenerFacility final : public HostFacility {
 public:
  std::string_view name() const override { return "opener"; }
  Start initialise(HostApp& app) override;
};

class ProcessFacility final : public HostFacility {
 public:
  // relaunch starts a fresh copy of the host; it runs just before this one exits.
  explicit ProcessFacility(std::function<void()> relaunch) : relaunch_(std::move(relaunch)) {}
  std::string_view name() const override { return "process"; }
  Start initialise(HostApp& app) override;

 private:
  std::function<void()> relaunch_;
};

}  // namespace nestwick
