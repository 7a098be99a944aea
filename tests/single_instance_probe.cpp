// A stand-in host for the two-process single-instance test:
//   nestwick_single_instance_probe <runtime-dir> <report-file> [args...]
// The first copy prints "primary", waits for one later launch, writes it to the report
// file as JSON and exits 0. A later copy hands over its launch and exits 0 (3 when the
// running copy did not acknowledge it).

#include <nlohmann/json.hpp>

#include <condition_variable>
#include <fstream>
#include <iostream>
#include <mutex>
#include <optional>

#include "single_instance.h"

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  std::mutex mutex;
  std::condition_variable received_cv;
  std::optional<nestwick::LaunchRequest> received;

  auto claim = nestwick::claim_single_instance(
      "com.nestwick.probe", nestwick::current_launch(argc, argv),
      [&](nestwick::LaunchRequest launch) {
        const std::lock_guard lock(mutex);
        received = std::move(launch);
        received_cv.notify_all();
      },
      std::filesystem::path(argv[1]));
  if (!claim) {
    std::cerr << claim.error() << "\n";
    return 1;
  }
  if (claim->role == nestwick::SingleInstanceClaim::Role::secondary) return claim->handed_over ? 0 : 3;

  std::cout << "primary" << std::endl;
  std::unique_lock lock(mutex);
  received_cv.wait(lock, [&] { return received.has_value(); });
  std::ofstream(argv[2]) << nlohmann::json{{"args", received->args}, {"cwd", received->cwd}}.dump();
  return 0;
}
