#pragma once
// Starts a verified installer. An interface, so tests observe the start without running
// anything.

#include "installer_command_line.h"
#include "result.h"

namespace nestwick {

class InstallerLauncher {
 public:
  virtual ~InstallerLauncher() = default;
  // Starts `command` without waiting for it; fails with the system's error text.
  virtual Result<void> launch(const CommandLine& command) = 0;
  // Runs `command` to its end and returns its exit status; fails with the system's error
  // text when it cannot be started or is killed.
  virtual Result<int> run(const CommandLine& command) = 0;
};

// Starts the program as a new process (no shell; arguments are passed as they are).
class ProcessInstallerLauncher final : public InstallerLauncher {
 public:
  Result<void> launch(const CommandLine& command) override;
  Result<int> run(const CommandLine& command) override;
};

}  // namespace nestwick
