#pragma once
// How an update's installer is started. Pure functions, so the exact command lines are
// tested on every platform.

#include <span>
#include <string>
#include <vector>

namespace nestwick {

enum class InstallMode {
  passive,  // progress shown, no questions (the default)
  quiet,    // nothing shown
};

struct CommandLine {
  std::string program;
  std::vector<std::string> arguments;
};

// Windows NSIS installer: passive "/P" "/R", quiet "/S" "/R", then "/UPDATE" "/ARGS" and
// the host's own arguments.
std::vector<std::string> nsis_installer_arguments(InstallMode mode, std::span<const std::string> host_arguments);

// Windows MSI package: msiexec.exe "/i" <package> "/passive"|"/quiet" "/promptrestart"
// "AUTOLAUNCHAPP=True".
CommandLine msi_installer_command(InstallMode mode, const std::string& package_path);

// Linux: the verified download is itself the installer program (an AppImage). Its
// arguments mirror the NSIS ones: "--passive"|"--quiet" "--restart" "--update" "--args"
// and the host's own arguments.
CommandLine linux_installer_command(InstallMode mode, const std::string& installer_path,
                                    std::span<const std::string> host_arguments);

}  // namespace nestwick
