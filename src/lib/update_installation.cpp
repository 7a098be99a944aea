/*
 * Writes the update into a temporary folder and passes it to the package installer or to a Windows
 * installer, depending on the kind in the setup. The Debian path waits for an exit status, so its
 * folder can go on return; the Windows path only launches, so it keeps the folder once the launch
 * has succeeded. A step that fails returns early, and the folder's destructor then clears what was
 * written. The bytes are looked at here only for the marks at their start that tell formats apart,
 * so verification has to come first.
 */
#include "update_installation.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <utility>

#include "child_process.h"

namespace nestwick {

namespace fs = std::filesystem;

namespace {

// A 0700 folder of this user under TMPDIR, removed with its content unless kept.
class PrivateFolder {
 public:
  static Result<PrivateFolder> create() {
    const char* base = std::getenv("TMPDIR");
    // An unset and an empty TMPDIR both fall back to /tmp. mkdtemp fills in the six X characters
    // in place, so pattern holds the real path afterwards.
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/nestwick-update-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
      return Failure{"could not create a temporary folder: " + std::string(std::strerror(errno))};
    }
    return PrivateFolder(pattern);
  }
  // The moved-from object is left with an empty path, so its destructor returns early and only the
  // new owner removes the folder.
  PrivateFolder(PrivateFolder&& other) noexcept : path_(std::exchange(other.path_, {})) {}
  PrivateFolder& operator=(PrivateFolder&&) = delete;
  ~PrivateFolder() {
    if (path_.empty()) return;
    std::error_code ignored;
    // The error_code overload reports a failed removal instead of throwing, since an exception
    // leaving a destructor would end the program.
    fs::remove_all(path_, ignored);
  }

  const fs::path& path() const { return path_; }
  // Leaves the folder to an installer that runs on after this process.
  void keep() { path_.clear(); }

 private:
  explicit PrivateFolder(fs::path path) : path_(std::move(path)) {}
  fs::path path_;
};

Result<void> write_new_file(const fs::path& path, std::span<const unsigned char> bytes, mode_t mode) {
  // O_EXCL turns an existing file or symbolic link at path into a failure instead of writing
  // through it.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
  if (fd < 0) return Failure{"could not write " + path.string() + ": " + std::strerror(errno)};
  std::size_t written = 0;
  // One write may take fewer bytes than offered: with 10 bytes and a first result of 4, the next
  // call starts at offset 4 and offers 6. An interrupted call is simply repeated.
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // Copied before close, which may change errno.
      const std::string reason = std::strerror(errno);
      ::close(fd);
      return Failure{"could not write " + path.string() + ": " + reason};
    }
    written += static_cast<std::size_t>(n);
  }
  // Some file systems report a write error only on close, so its result counts too.
  if (::close(fd) != 0) return Failure{"could not write " + path.string() + ": " + std::strerror(errno)};
  return {};
}

bool starts_with(std::span<const unsigned char> bytes, std::string_view prefix) {
  return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin(),
                                                     [](char a, unsigned char b) { return static_cast<unsigned char>(a) == b; });
}

// A Debian package is an ar archive whose first member is "debian-binary".
bool is_debian_package(std::span<const unsigned char> bytes) { return starts_with(bytes, "!<arch>\ndebian-binary"); }

bool is_zip(std::span<const unsigned char> bytes) { return starts_with(bytes, std::string_view("PK\x03\x04", 4)); }

// Unpacks the archive and returns its installer: the first regular file in path order.
Result<fs::path> unpack_installer(const fs::path& archive, const fs::path& folder) {
  const fs::path target = folder / "unpacked";
  if (auto ran = run_process("unzip", {"-qq", "-o", archive.string(), "-d", target.string()}); !ran) {
    return Failure{"the update archive could not be unpacked: " + ran.error()};
  }
  std::vector<fs::path> files;
  std::error_code error;
  for (fs::recursive_directory_iterator it(target, error), end; !error && it != end; it.increment(error)) {
    // is_regular_file follows links, so the second test is what keeps symbolic links out.
    if (it->is_regular_file() && !it->is_symlink()) files.push_back(it->path());
  }
  if (files.empty()) return Failure{"the update archive holds no installer"};
  // Directory iteration has no fixed order; sorting makes the choice repeatable. Paths compare
  // folder by folder, so a/z.exe comes before b.exe.
  std::sort(files.begin(), files.end());
  fs::permissions(files.front(), fs::perms::owner_all, fs::perm_options::replace, error);
  if (error) return Failure{"the installer could not be made executable: " + error.message()};
  return files.front();
}

Result<AfterInstall> install_debian_package(std::span<const unsigned char> bytes, const InstallerSetup& setup,
                                            InstallerLauncher& launcher) {
  if (!is_debian_package(bytes)) return Failure{"the update is not a Debian package"};
  auto folder = PrivateFolder::create();
  if (!folder) return Failure{folder.error()};
  // apt takes a path ending in ".deb" as a package file. Root reads it through the 0700
  // folder; nobody else can swap it while the password is asked for.
  const fs::path package = folder->path() / "nestwick-desktop-update.deb";
  if (auto written = write_new_file(package, bytes, 0600); !written) return Failure{written.error()};
  // Failure has two layers: no status means the command could not be carried through, while a
  // status must be 0 to count as installed.
  const auto status = launcher.run(debian_package_install_command(package.string(), setup.privilege_program));
  if (!status) return Failure{"the update could not be installed: " + status.error()};
  // pkexec: 126 when the password dialog was dismissed, 127 when permission was refused.
  if (*status == 126 || *status == 127) {
    return Failure{"the update was not installed: permission to install it was not given"};
  }
  if (*status != 0) {
    return Failure{"the update was not installed: the package installer ended with status " + std::to_string(*status)};
  }
  return AfterInstall::restart;
}

Result<AfterInstall> start_windows_installer(InstallerKind kind, std::span<const unsigned char> bytes,
                                             const InstallerSetup& setup, InstallerLauncher& launcher) {
  auto folder = PrivateFolder::create();
  if (!folder) return Failure{folder.error()};
  fs::path installer;
  // The content decides, not the kind: bytes with the ZIP mark are unpacked, and all others are
  // written out as the installer itself.
  if (is_zip(bytes)) {
    const fs::path archive = folder->path() / "update.zip";
    if (auto written = write_new_file(archive, bytes, 0600); !written) return Failure{written.error()};
    auto unpacked = unpack_installer(archive, folder->path());
    if (!unpacked) return Failure{unpacked.error()};
    installer = std::move(unpacked).value();
  } else {
    installer = folder->path() / (kind == InstallerKind::msi ? "nestwick-update.msi" : "nestwick-update.exe");
    if (auto written = write_new_file(installer, bytes, 0700); !written) return Failure{written.error()};
  }
  const CommandLine command = kind == InstallerKind::msi
                                  ? msi_installer_command(setup.mode, installer.string())
                                  : CommandLine{installer.string(), nsis_installer_arguments(setup.mode, setup.host_arguments)};
  if (auto started = launcher.launch(command); !started) return Failure{started.error()};
  // Reached only after a successful launch. On the failure returns above the destructor still
  // removes the folder; from here on the running installer needs its file.
  folder->keep();
  return AfterInstall::exit;
}

}  // namespace

Result<AfterInstall> install_verified_update(std::span<const unsigned char> bytes, const InstallerSetup& setup,
                                             InstallerLauncher& launcher) {
  // The kind is settled before any file is created, so an unknown one leaves nothing to clean up.
  const auto kind = installer_kind_named(setup.installer_kind);
  if (!kind) return Failure{"this build cannot install updates of the kind `" + setup.installer_kind + "`"};
  if (*kind == InstallerKind::debian_package) return install_debian_package(bytes, setup, launcher);
  return start_windows_installer(*kind, bytes, setup, launcher);
}

}  // namespace nestwick
