#include "installer_command_line.h"

#include <gtest/gtest.h>

namespace nestwick {
namespace {

using Args = std::vector<std::string>;

TEST(InstallerCommandLine, NsisPassiveAndQuiet) {
  const Args host{"--minimized", "nestwick://app/x"};
  EXPECT_EQ(nsis_installer_arguments(InstallMode::passive, host),
            (Args{"/P", "/R", "/UPDATE", "/ARGS", "--minimized", "nestwick://app/x"}));
  EXPECT_EQ(nsis_installer_arguments(InstallMode::quiet, {}), (Args{"/S", "/R", "/UPDATE", "/ARGS"}));
}

TEST(InstallerCommandLine, MsiPassiveAndQuiet) {
  const auto passive = msi_installer_command(InstallMode::passive, "C:\\Temp\\Nestwick.msi");
  EXPECT_EQ(passive.program, "msiexec.exe");
  EXPECT_EQ(passive.arguments,
            (Args{"/i", "C:\\Temp\\Nestwick.msi", "/passive", "/promptrestart", "AUTOLAUNCHAPP=True"}));
  EXPECT_EQ(msi_installer_command(InstallMode::quiet, "a.msi").arguments,
            (Args{"/i", "a.msi", "/quiet", "/promptrestart", "AUTOLAUNCHAPP=True"}));
}

TEST(InstallerCommandLine, LinuxMirrorsNsis) {
  const Args host{"--flag"};
  const auto passive = linux_installer_command(InstallMode::passive, "/tmp/x/nestwick-update.AppImage", host);
  EXPECT_EQ(passive.program, "/tmp/x/nestwick-update.AppImage");
  EXPECT_EQ(passive.arguments, (Args{"--passive", "--restart", "--update", "--args", "--flag"}));
  EXPECT_EQ(linux_installer_command(InstallMode::quiet, "/i", {}).arguments,
            (Args{"--quiet", "--restart", "--update", "--args"}));
}

}  // namespace
}  // namespace nestwick
