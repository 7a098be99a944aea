/*
 * Pins down the exact command lines used to start each kind of installer, including the order of
 * the arguments. The functions under test only build values, so nothing is installed or run here.
 */
#include "installer_command_line.h"

#include <gtest/gtest.h>

namespace nestwick {
namespace {

using Args = std::vector<std::string>;

TEST(InstallerCommandLine, NsisPassiveAndQuiet) {
  const Args host{"--minimized", "nestwick://app/x"};
  // The host's own arguments follow "/ARGS" in their original order and come last. With none to
  // pass on, "/ARGS" is still there, as the quiet case shows.
  EXPECT_EQ(nsis_installer_arguments(InstallMode::passive, host),
            (Args{"/P", "/R", "/UPDATE", "/ARGS", "--minimized", "nestwick://app/x"}));
  EXPECT_EQ(nsis_installer_arguments(InstallMode::quiet, {}), (Args{"/S", "/R", "/UPDATE", "/ARGS"}));
}

TEST(InstallerCommandLine, MsiPassiveAndQuiet) {
  const auto passive = msi_installer_command(InstallMode::passive, "C:\\Temp\\Nestwick.msi");
  EXPECT_EQ(passive.program, "msiexec.exe");
  EXPECT_EQ(passive.arguments,
            (Args{"/i", "C:\\Temp\\Nestwick.msi", "/passive", "/promptrestart", "AUTOLAUNCHAPP=True"}));
  // Passive and quiet differ in a single switch; the restart and relaunch arguments are the same.
  EXPECT_EQ(msi_installer_command(InstallMode::quiet, "a.msi").arguments,
            (Args{"/i", "a.msi", "/quiet", "/promptrestart", "AUTOLAUNCHAPP=True"}));
}

TEST(InstallerCommandLine, DebianPackageGoesToAptThroughThePrivilegeProgram) {
  const auto command = debian_package_install_command("/tmp/nestwick-update-x/nestwick-desktop-update.deb", "pkexec");
  // The privilege program becomes the command itself, which moves apt-get to the first argument.
  EXPECT_EQ(command.program, "pkexec");
  EXPECT_EQ(command.arguments,
            (Args{"apt-get", "install", "-y", "--no-remove", "/tmp/nestwick-update-x/nestwick-desktop-update.deb"}));
}

TEST(InstallerCommandLine, KindsByTheirPlatformKeyNames) {
  EXPECT_EQ(installer_kind_named("deb"), InstallerKind::debian_package);
  EXPECT_EQ(installer_kind_named("nsis"), InstallerKind::nsis);
  EXPECT_EQ(installer_kind_named("msi"), InstallerKind::msi);
  // Names must match exactly, so "DEB" is refused although "deb" is known.
  for (const char* unknown : {"appimage", "DEB", "", "rpm"}) EXPECT_FALSE(installer_kind_named(unknown)) << unknown;
}

}  // namespace
}  // namespace nestwick
