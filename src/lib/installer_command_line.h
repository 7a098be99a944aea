#pragma once
// How an update's installer is started, per kind of installer. Pure functions, so the
// exact command lines are tested on every platform.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace nestwick {

enum class InstallMode {
  passive,  // progress shown, no questions (the default)
  quiet,    // nothing shown
};

// The kinds of installer a build can be updated by; the platform key of a release names
// it ("linux-x86_64-deb", "windows-x86_64-nsis").
enum class InstallerKind {
  debian_package,  // "deb": Linux builds ship as a Debian package
  nsis,            // "nsis": the Windows setup program
  msi,             // "msi": the Windows installer package
};

// The kind named in platform keys, or nullopt for a name no backend installs.
std::optional<InstallerKind> installer_kind_named(std::string_view name);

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

// Debian package: apt installs it (and whatever new dependencies it has) as root, run
// through the privilege program, which asks for an administrator's password the
// desktop's way (pkexec). "--no-remove": an update of this program never removes
// another package to make room; apt gives up instead.
//   <privilege program> apt-get install -y --no-remove <package>
CommandLine debian_package_install_command(const std::string& package_path, const std::string& privilege_program);

}  // namespace nestwick
