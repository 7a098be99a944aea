/*
 * Carries an update from check to installation. The check asks the endpoints in order, settles on
 * the first manifest that parses and returns an UpdateInfo if its version is newer. The download
 * fetches the address named there, and the installation verifies the bytes before passing them on.
 * The same UpdateInfo has to go through these steps, because it holds the signature its bytes are
 * checked against. Settings and platform are fixed at construction, and the later operations only
 * read them.
 */
#include "updater.h"

#include <algorithm>
#include <cctype>

#include "minisign_verifier.h"

namespace nestwick {

namespace {

bool is_https(const std::string& address) {
  constexpr std::string_view kScheme = "https://";
  // std::equal reads as many characters from address as kScheme has, so a shorter address must be
  // turned away first.
  if (address.size() < kScheme.size()) return false;
  return std::equal(kScheme.begin(), kScheme.end(), address.begin(),
                    [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

void replace_all(std::string& text, std::string_view from, std::string_view to) {
  // Stepping over the inserted text keeps it from being searched again, so the loop ends even if
  // to contains from: replacing x by xx in "axb" gives "axxb" and goes on at b.
  for (std::size_t pos = 0; (pos = text.find(from, pos)) != std::string::npos; pos += to.size()) {
    text.replace(pos, from.size(), to);
  }
}

}  // namespace

nlohmann::json UpdateInfo::to_json() const {
  nlohmann::json out{{"version", version}, {"currentVersion", current_version}, {"rawJson", raw_json}};
  // Missing values are sent as null, so the page finds both keys either way.
  out["date"] = date ? nlohmann::json(*date) : nlohmann::json();
  out["body"] = body ? nlohmann::json(*body) : nlohmann::json();
  return out;
}

nlohmann::json DownloadEvent::to_json() const {
  switch (kind) {
    case Kind::started:
      return {{"event", "Started"},
              {"data", {{"contentLength", content_length ? nlohmann::json(*content_length) : nlohmann::json()}}}};
    case Kind::progress:
      return {{"event", "Progress"}, {"data", {{"chunkLength", chunk_length}}}};
    case Kind::finished:
      break;
  }
  return {{"event", "Finished"}};
}

Updater::Updater(UpdaterSettings settings, UpdaterPlatform platform, std::shared_ptr<InstallerLauncher> launcher)
    : settings_(std::move(settings)), platform_(std::move(platform)), launcher_(std::move(launcher)) {
  // The settings replace whatever file platform.https named, even when theirs is empty.
  platform_.https.extra_ca_file = settings_.extra_ca_file;
}

std::vector<std::string> Updater::platform_keys() const {
  const std::string base = platform_.target + "-" + platform_.arch;
  return {base + "-" + platform_.installer_kind, base};
}

std::string Updater::endpoint_address(const std::string& endpoint) const {
  std::string address = endpoint;
  const std::pair<std::string_view, const std::string&> placeholders[] = {
      {"current_version", platform_.current_version},
      {"target", platform_.target},
      {"arch", platform_.arch},
      {"bundle_type", platform_.installer_kind},
  };
  // Each name is matched with plain braces and with percent-encoded ones in upper-case or
  // lower-case hex. With the default platform, /{{target}}/{{arch}} becomes /linux/x86_64.
  for (const auto& [name, value] : placeholders) {
    replace_all(address, "{{" + std::string(name) + "}}", value);
    replace_all(address, "%7B%7B" + std::string(name) + "%7D%7D", value);
    replace_all(address, "%7b%7b" + std::string(name) + "%7d%7d", value);
  }
  return address;
}

Result<std::optional<UpdateInfo>> Updater::check() const {
  if (settings_.endpoints.empty()) return Failure{"Updater does not have any endpoints set."};
  // The endpoints are looked at before the first request, so one plain http address fails the
  // check even when it is listed last.
  for (const auto& endpoint : settings_.endpoints) {
    if (!is_https(endpoint)) {
      return Failure{"The configured updater endpoint must use a secure protocol like `https`."};
    }
  }
  const auto current = SemanticVersion::parse(platform_.current_version);
  if (!current) return Failure{"the running version " + platform_.current_version + " is not a semantic version"};

  // The whole check ends within its time limit, however slowly the endpoints answer.
  const auto deadline = std::chrono::steady_clock::now() + settings_.check_time_limit;
  std::optional<UpdateManifest> manifest;
  for (const auto& endpoint : settings_.endpoints) {
    // Each request gets just the time that is left: 12.4 seconds into a limit of 60, the remaining
    // 47.6 become 48. Rounding down would turn a last 0.4 into 0 and end the loop early.
    const auto left = std::chrono::ceil<std::chrono::seconds>(deadline - std::chrono::steady_clock::now());
    if (left <= std::chrono::seconds::zero()) break;
    HttpsOptions request = platform_.https;
    request.total_timeout = left;
    request.max_body_bytes = kMaxManifestBytes;
    const auto response = https_get(endpoint_address(endpoint), request);
    // A failed request, a status outside 200 to 299 or an unreadable manifest moves on to the next
    // endpoint. The single reasons are dropped; the caller gets one general message if none
    // succeeds.
    if (!response || response->status < 200 || response->status >= 300) continue;
    auto parsed = parse_update_manifest(std::string_view(reinterpret_cast<const char*>(response->body.data()),
                                                         response->body.size()));
    if (!parsed) continue;
    manifest = std::move(parsed).value();
    break;
  }
  if (!manifest) return Failure{"Could not fetch a valid release JSON from the remote"};
  // The first valid manifest settles the matter: if it is not newer, no further endpoint is asked.
  // Running and published 1.0.86 give an empty optional, which is a success and not a failure.
  if (manifest->version <= *current) return std::optional<UpdateInfo>();

  // Selected only after the version test, so a manifest without a download for this platform is an
  // error only when it is newer.
  auto download = select_update_download(*manifest, platform_keys());
  if (!download) return Failure{download.error()};
  return std::optional<UpdateInfo>(UpdateInfo{manifest->version_text, platform_.current_version, manifest->pub_date,
                                              manifest->notes, manifest->raw, std::move(download).value()});
}

Result<std::vector<unsigned char>> Updater::download(const UpdateInfo& update, const DownloadProgress& progress) const {
  if (!is_https(update.download.url)) {
    return Failure{"The update download address must use a secure protocol like `https`."};
  }
  // The callbacks hold progress by reference, so observer must not be used after this call
  // returns.
  HttpsBodyObserver observer;
  if (progress) {
    observer.on_start = [&](std::optional<std::uint64_t> length) {
      progress({DownloadEvent::Kind::started, length, 0});
    };
    observer.on_chunk = [&](std::size_t length) { progress({DownloadEvent::Kind::progress, std::nullopt, length}); };
  }
  HttpsOptions request = platform_.https;
  request.max_body_bytes = settings_.max_installer_bytes;
  auto response = https_get(update.download.url, request, &observer);
  if (!response) return Failure{response.error()};
  if (response->status < 200 || response->status >= 300) {
    return Failure{"Download request failed with status: " + std::to_string(response->status)};
  }
  // Sent only after a successful response; a failed download is reported through the returned
  // Failure instead.
  if (progress) progress({DownloadEvent::Kind::finished, std::nullopt, 0});
  return std::move(response).value().body;
}

Result<AfterInstall> Updater::install(const UpdateInfo& update, std::span<const unsigned char> bytes) const {
  const auto key = MinisignPublicKey::from_base64_file(settings_.public_key);
  if (!key) return Failure{key.error()};
  // The launcher is reached only when the key can be read and the signature matches these very
  // bytes, so this must stay ahead of the hand-over.
  if (auto verified = verify_minisign(*key, update.download.signature, bytes); !verified) {
    return Failure{verified.error()};
  }

  return install_verified_update(bytes,
                                 {platform_.installer_kind, settings_.install_mode.value_or(InstallMode::passive),
                                  platform_.host_arguments, settings_.privilege_program},
                                 *launcher_);
}

Result<AfterInstall> Updater::download_and_install(const UpdateInfo& update, const DownloadProgress& progress) const {
  const auto bytes = download(update, progress);
  if (!bytes) return Failure{bytes.error()};
  // The installation sees a view of bytes, which stays alive in this frame until it returns.
  return install(update, *bytes);
}

}  // namespace nestwick
