#include "installer_launcher.h"

#include "child_process.h"

namespace nestwick {

Result<void> ProcessInstallerLauncher::launch(const CommandLine& command) {
  // posix_spawnp reports a missing or non-executable program to the caller; an exec
  // failure after fork cannot happen silently.
  const auto pid = spawn_process(command.program, command.arguments);
  if (!pid) return Failure{pid.error()};
  return {};
}

Result<int> ProcessInstallerLauncher::run(const CommandLine& command) {
  return run_process_for_status(command.program, command.arguments);
}

}  // namespace nestwick
