#pragma once
// Hands a verified update to the installer of the running build's kind. The download is
// written into a private temporary folder, which is removed again unless an installer
// that outlives this process still needs it.

#include <span>
#include <string>
#include <vector>

#include "installer_command_line.h"
#include "installer_launcher.h"
#include "result.h"

namespace nestwick {

// What the host does once the update is installed.
enum class AfterInstall {
  // The package installer has finished replacing the program: start the new version,
  // then end this one.
  restart,
  // The installer is still running and replaces the program once this process has
  // ended (the Windows installers): end now.
  exit,
};

struct InstallerSetup {
  std::string installer_kind;               // "deb", "nsis" or "msi"
  InstallMode mode = InstallMode::passive;  // Windows installers only
  std::vector<std::string> host_arguments;  // passed on to the NSIS installer
  std::string privilege_program;            // runs the Debian package installer as root
};

// `bytes` must be verified already. Debian packages are installed before this returns;
// Windows installers (possibly inside a ZIP archive) are started and left running.
Result<AfterInstall> install_verified_update(std::span<const unsigned char> bytes, const InstallerSetup& setup,
                                             InstallerLauncher& launcher);

}  // namespace nestwick
