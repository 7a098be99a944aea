#pragma once
// Self-update: checks the release manifest at the configured endpoints, downloads the
// installer, verifies its minisign signature against the compiled-in public key and
// hands it to the system's installer. Every operation blocks and may run on any worker
// thread; the Updater holds no mutable state, so several calls may run at once. Failures
// come back as messages for the page; nothing unverified is ever written or installed.
//
// After download_and_install() (or install()) succeeds, the host does what the result
// says: restart into the installed version (Linux), or exit with code 0 so that the
// still running installer can replace its files (Windows).

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "https_client.h"
#include "installer_launcher.h"
#include "update_installation.h"
#include "result.h"
#include "update_manifest.h"

namespace nestwick {

// Build settings (see AppContext): endpoints may hold the placeholders {{current_version}},
// {{target}}, {{arch}} and {{bundle_type}}, also percent-encoded.
struct UpdaterSettings {
  std::vector<std::string> endpoints;
  std::string public_key;                   // base64 of the minisign public key file
  std::optional<InstallMode> install_mode;  // unset: passive
  std::string extra_ca_file;                // sandbox builds only; empty trusts the system store
  // Asks for an administrator's permission and runs the package installer as root.
  // Sandbox and test builds may name a stand-in; release builds always use pkexec.
  std::string privilege_program = "pkexec";
  // Downloads stop once they pass these; the check also ends after its time limit
  // (besides the stall timeout of every request).
  std::uint64_t max_installer_bytes = std::uint64_t{512} << 20;
  std::chrono::seconds check_time_limit{60};
};

// Where this host runs and how it was started.
struct UpdaterPlatform {
  std::string current_version;             // "1.0.86"
  std::string target = "linux";            // operating system in platform keys
  std::string arch = "x86_64";
  std::string installer_kind = "deb";      // Linux builds ship as a Debian package
  std::vector<std::string> host_arguments; // passed on to Windows installers
  HttpsOptions https;                      // user agent, timeouts (extra_ca_file is filled from the settings)
};

struct UpdateInfo {
  std::string version;
  std::string current_version;
  std::optional<std::string> date;  // the manifest's pub_date
  std::optional<std::string> body;  // the manifest's notes
  nlohmann::json raw_json;
  UpdateDownload download;

  // {version, currentVersion, date, body, rawJson} as the page receives it.
  nlohmann::json to_json() const;
};

struct DownloadEvent {
  enum class Kind { started, progress, finished };
  Kind kind;
  std::optional<std::uint64_t> content_length;  // started only; absent without Content-Length
  std::size_t chunk_length = 0;                 // progress only

  // {"event":"Started","data":{"contentLength":N}}, {"event":"Progress","data":{"chunkLength":N}},
  // {"event":"Finished"}.
  nlohmann::json to_json() const;
};

using DownloadProgress = std::function<void(const DownloadEvent&)>;

class Updater {
 public:
  Updater(UpdaterSettings settings, UpdaterPlatform platform, std::shared_ptr<InstallerLauncher> launcher);

  // An update when the manifest's version is newer than the running one, else nullopt.
  Result<std::optional<UpdateInfo>> check() const;

  // Downloads the installer, reporting progress. The bytes are not verified yet.
  Result<std::vector<unsigned char>> download(const UpdateInfo& update, const DownloadProgress& progress) const;

  // Verifies `bytes` against the update's signature and hands them to the installer of
  // this build's kind (see update_installation.h).
  Result<AfterInstall> install(const UpdateInfo& update, std::span<const unsigned char> bytes) const;

  Result<AfterInstall> download_and_install(const UpdateInfo& update, const DownloadProgress& progress) const;

  // "linux-x86_64-deb", then "linux-x86_64".
  std::vector<std::string> platform_keys() const;

  // The endpoint with its placeholders replaced.
  std::string endpoint_address(const std::string& endpoint) const;

 private:
  UpdaterSettings settings_;
  UpdaterPlatform platform_;
  std::shared_ptr<InstallerLauncher> launcher_;
};

}  // namespace nestwick
