#pragma once
// The first facility: a second launch hands over and ends here; the running copy brings
// its window to the front and uses neither the arguments nor the directory.

#include <memory>
#include <string>

#include "host_app.h"
#include "single_instance.h"

namespace nestwick {

class SingleInstanceFacility final : public HostFacility {
 public:
  SingleInstanceFacility(std::string app_identifier, LaunchRequest this_launch)
      : app_identifier_(std::move(app_identifier)), this_launch_(std::move(this_launch)) {}
  std::string_view name() const override { return "single-instance"; }
  Start initialise(HostApp& app) override;

  // Lets a fresh copy become the running one (restart after an update).
  void release() { primary_.reset(); }

 private:
  std::string app_identifier_;
  LaunchRequest this_launch_;
  std::unique_ptr<PrimaryInstance> primary_;
};

}  // namespace nestwick
