#pragma once
// The updater facility: the page's check and download-and-install, run on worker
// threads so the window never waits for the network.

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "host_app.h"
#include "updater.h"

namespace nestwick {

class UpdaterFacility final : public HostFacility {
 public:
  explicit UpdaterFacility(std::shared_ptr<const Updater> updater) : state_(std::make_shared<State>()) {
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
};

}  // namespace nestwick
