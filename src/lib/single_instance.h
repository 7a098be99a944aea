#pragma once
// One running copy per user and application identifier, without a session bus: the
// first copy holds an flock on "<id>.lock" and listens on the Unix socket "<id>.sock"
// beside it, in $XDG_RUNTIME_DIR or else in a private /tmp/nestwick-<uid> folder (0700).
// A later launch finds the lock taken, hands its arguments and working directory to the
// running copy through the socket and learns that it is the secondary: the caller then
// exits with code 0 before creating any window, tray icon or web view.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "result.h"

namespace nestwick {

struct LaunchRequest {
  std::vector<std::string> args;  // the whole argument list, program name first
  std::string cwd;
};

// Called for each later launch. Runs on the primary's listener thread, not on the main
// thread: a GUI must post the work to its own loop.
using SecondLaunchHandler = std::function<void(LaunchRequest)>;

// Held by the running copy for its whole life. Destroying it stops the listener thread,
// removes the socket and releases the lock.
class PrimaryInstance {
 public:
  virtual ~PrimaryInstance() = default;
  virtual const std::filesystem::path& socket_path() const = 0;
};

struct SingleInstanceClaim {
  enum class Role { primary, secondary };
  Role role = Role::primary;
  std::unique_ptr<PrimaryInstance> primary;  // set for the primary only
  bool handed_over = false;                  // secondary: the running copy acknowledged the launch
};

// `runtime_dir` overrides where the lock and socket live (tests); by default as above.
// Fails only when neither lock nor socket can be set up (for example a /tmp folder of
// that name owned by someone else).
Result<SingleInstanceClaim> claim_single_instance(std::string_view app_identifier, const LaunchRequest& this_launch,
                                                  SecondLaunchHandler on_second_launch,
                                                  std::optional<std::filesystem::path> runtime_dir = std::nullopt);

// The folder used when no override is given.
Result<std::filesystem::path> single_instance_folder();

// The running process's arguments and working directory.
LaunchRequest current_launch(int argc, const char* const* argv);

}  // namespace nestwick
