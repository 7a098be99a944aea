#pragma once
// Self-update: checks the release manifest at the configured endpoints, downloads the
// installer, verifies its minisign signature against the compiled-in public key and
// starts it. Every operation blocks and may run on any worker thread; the Updater holds
// no mutable state, so several calls may run at once. Failures come back as messages
// for the page; nothing unverified is ever written executable or started.
//
// After download_and_install() (or install()) succeeds the installer is running and the
// host must exit with code 0 so that the installer can replace its files.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "https_client.h"
#include "installer_launcher.h"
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
};

// Where this host runs and how it was started.
struct UpdaterPlatform {
  std::string current_version;             // "1.0.86"
  std::string target = "linux";            // operating system in platform keys
  std::string arch = "x86_64";
  std::string installer_kind = "appimage"; // Linux builds ship as an AppImage
  std::vector<std::string> host_arguments; // passed on to the installer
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

  // Verifies `bytes` against the update's signature, writes the installer into a private
  // temporary folder (unpacking a ZIP first), makes it executable and starts it.
  Result<void> install(const UpdateInfo& update, std::span<const unsigned char> bytes) const;

  Result<void> download_and_install(const UpdateInfo& update, const DownloadProgress& progress) const;

  // "linux-x86_64-appimage", then "linux-x86_64".
  std::vector<std::string> platform_keys() const;

  // The endpoint with its placeholders replaced.
  std::string endpoint_address(const std::string& endpoint) const;

 private:
  UpdaterSettings settings_;
  UpdaterPlatform platform_;
  std::shared_ptr<InstallerLauncher> launcher_;
};

}  // namespace nestwick
