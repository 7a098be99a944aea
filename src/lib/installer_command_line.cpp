#include "installer_command_line.h"

namespace nestwick {

std::vector<std::string> nsis_installer_arguments(InstallMode mode, std::span<const std::string> host_arguments) {
  std::vector<std::string> arguments{mode == InstallMode::quiet ? "/S" : "/P", "/R", "/UPDATE", "/ARGS"};
  arguments.insert(arguments.end(), host_arguments.begin(), host_arguments.end());
  return arguments;
}

CommandLine msi_installer_command(InstallMode mode, const std::string& package_path) {
  return {"msiexec.exe",
          {"/i", package_path, mode == InstallMode::quiet ? "/quiet" : "/passive", "/promptrestart",
           "AUTOLAUNCHAPP=True"}};
}

CommandLine linux_installer_command(InstallMode mode, const std::string& installer_path,
                                    std::span<const std::string> host_arguments) {
  CommandLine command{installer_path,
                      {mode == InstallMode::quiet ? "--quiet" : "--passive", "--restart", "--update", "--args"}};
  command.arguments.insert(command.arguments.end(), host_arguments.begin(), host_arguments.end());
  return command;
}

}  // namespace nestwick
