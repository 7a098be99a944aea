#pragma once
// Serves the embedded client to the web view's local application origin. Every path
// resolves to a file or falls back to the entry document, so client routes such as
// "/app/notifications" load the single-page application.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "embedded_asset_table.h"
#include "result.h"

namespace nestwick {

struct AssetResponse {
  std::string key;                          // the table key that answered, e.g. "/index.html"
  std::vector<unsigned char> body;          // decompressed bytes
  std::string media_type;
  std::optional<std::string> content_security_policy;  // never set: no policy is configured
};

// `request_path` is the path part of the request address (no query or fragment), still
// percent-encoded. Fails with "asset not found: <path>" only when even "index.html" is
// missing. Safe for any input: "..", encoded slashes or NUL bytes simply do not match a key.
Result<AssetResponse> serve_asset(const EmbeddedAssetTable& table, std::string_view request_path);

// The table entry that `request_path` resolves to (same fallbacks), without decompressing.
const EmbeddedAsset* resolve_asset(const EmbeddedAssetTable& table, std::string_view request_path);

}  // namespace nestwick
