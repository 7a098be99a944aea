#pragma once
// The updater facility: the page's check and download-and-install, run on worker
// threads so the window never waits for the network or the package installer. Once an
// update is installed the host restarts into it (or, while a Windows installer runs on,
// exits); the page's own reply may never arrive.

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "host_app.h"
#include "updater.h"

namespace nestwick {

class UpdaterFacility final : public HostFacility {
 public:
  // relaunch starts the installed program; it runs on the event loop just before this
  // copy exits.
  UpdaterFacility(std::shared_ptr<const Updater> updater, std::function<void()> relaunch)
      : state_(std::make_shared<State>()), relaunch_(std::move(relaunch)) {
    state_->updater = std::move(updater);
  }
  std::string_view name() const override { return "updater"; }
  Start initialise(HostApp& app) override;

 private:
  // Shared with the workers, which may outlive a call's page.
  struct State {
    std::shared_ptr<const Updater> updater;
    std::mutex mutex;
    std::optional<UpdateInfo> last_update;
    std::optional<std::vector<unsigned char>> downloaded;
  };
  std::shared_ptr<State> state_;
  std::function<void()> relaunch_;
};

}  // namespace nestwick
