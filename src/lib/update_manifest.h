#pragma once
// The release manifest published at the update endpoint:
//   { "version": "1.0.87", "notes": "...", "pub_date": "2024-05-01T10:00:00Z",
//     "platforms": { "linux-x86_64-appimage": { "url": "https://...", "signature": "..." } } }
// or, instead of `platforms`, a top-level `url` and `signature` for every platform.

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "result.h"
#include "semantic_version.h"

namespace nestwick {

// Larger manifests are not read: a release needs a few kilobytes.
inline constexpr std::size_t kMaxManifestBytes = std::size_t{1} << 20;
// Arrays and objects inside one another; a manifest needs three.
inline constexpr std::size_t kMaxManifestDepth = 64;

struct UpdateManifest {
  std::string version_text;
  SemanticVersion version;
  std::optional<std::string> notes;
  std::optional<std::string> pub_date;
  nlohmann::json raw;
};

struct UpdateDownload {
  std::string url;
  std::string signature;  // base64 of the signature file
};

// Fails when the body is not a manifest: not JSON, larger or nested deeper than the limits
// above, no semantic `version`, or an unreadable `pub_date` ("invalid value for
// `pub_date`: ...").
Result<UpdateManifest> parse_update_manifest(std::string_view body);

// Picks the download from `platforms` by the first key present, or from the top-level
// `url` and `signature` when there is no `platforms` object.
Result<UpdateDownload> select_update_download(const UpdateManifest& manifest,
                                              std::span<const std::string> platform_keys);

// Whether `text` is an RFC 3339 date and time.
bool is_rfc3339_date_time(std::string_view text);

}  // namespace nestwick
