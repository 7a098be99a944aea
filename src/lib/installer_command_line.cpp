/*
 * Turns an installer kind, mode and package path into argument lists, one element per argument, so
 * a path with spaces stays whole.
 */
#include "installer_command_line.h"

namespace nestwick {

// The match is exact and case-sensitive: "DEB" gives nullopt.
std::optional<InstallerKind> installer_kind_named(std::string_view name) {
  if (name == "deb") return InstallerKind::debian_package;
  if (name == "nsis") return InstallerKind::nsis;
  if (name == "msi") return InstallerKind::msi;
  return std::nullopt;
}

std::vector<std::string> nsis_installer_arguments(InstallMode mode, std::span<const std::string> host_arguments) {
  // "/ARGS" has to stay last, since the host's arguments follow it: quiet mode with "--x" gives /S
  // /R /UPDATE /ARGS --x.
  std::vector<std::string> arguments{mode == InstallMode::quiet ? "/S" : "/P", "/R", "/UPDATE", "/ARGS"};
  arguments.insert(arguments.end(), host_arguments.begin(), host_arguments.end());
  return arguments;
}

CommandLine msi_installer_command(InstallMode mode, const std::string& package_path) {
  return {"msiexec.exe",
          {"/i", package_path, mode == InstallMode::quiet ? "/quiet" : "/passive", "/promptrestart",
           "AUTOLAUNCHAPP=True"}};
}

CommandLine debian_package_install_command(const std::string& package_path, const std::string& privilege_program) {
  // apt-get reads an argument without a "/" as a package name, so package_path should contain one.
  return {privilege_program, {"apt-get", "install", "-y", "--no-remove", package_path}};
}

}  // namespace nestwick
