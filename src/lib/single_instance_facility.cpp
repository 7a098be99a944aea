/*
 * Claims the single-instance role at start-up and turns the outcome into going on or ending the
 * process.
 */
#include "single_instance_facility.h"

#include <iostream>

namespace nestwick {

HostFacility::Start SingleInstanceFacility::initialise(HostApp& app) {
  auto claim = claim_single_instance(app_identifier_, this_launch_, [&app](LaunchRequest) {
    // The handler runs on the listener thread, so only the posted task touches the window.
    app.platform().post([&app] { app.reveal_main_window(); });
  });
  if (!claim) {
    // Better a second window than no window at all.
    std::cerr << "[single-instance] " << claim.error() << "; running without the single-instance guard\n";
    return Start::proceed;
  }
  if (claim.value().role == SingleInstanceClaim::Role::secondary) return Start::end_process;
  primary_ = std::move(claim.value().primary);
  return Start::proceed;
}

}  // namespace nestwick
