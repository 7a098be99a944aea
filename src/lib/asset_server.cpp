/*
 * Turns a request path into a table key, finds the entry with fallbacks, then decompresses it and
 * works out its media type. resolve_asset stops after the lookup, so both entry points share the
 * same path rules.
 */
#include "asset_server.h"

#include "brotli_decoding.h"
#include "media_type.h"
#include "percent_decoding.h"

namespace nestwick {

namespace {

// The path as the lookup sees it: one trailing "/" removed, decoded, leading "/" dropped,
// empty meaning the entry document.
std::string normalised_path(std::string_view request_path) {
  // Done before decoding, so a trailing "%2F" is not removed here. "/app/" becomes "app", and "/"
  // becomes empty and selects the entry document.
  if (request_path.ends_with('/')) request_path.remove_suffix(1);
  std::string path = percent_decode(request_path);
  if (path.empty()) return "index.html";
  if (path.front() == '/') path.erase(0, 1);
  return path;
}

const EmbeddedAsset* find_with_fallbacks(const EmbeddedAssetTable& table, const std::string& path) {
  const std::string key = "/" + path;
  // Order matters, as the first match wins: "app" tries "/app", "/app.html", "/app/index.html",
  // then "/index.html".
  for (const std::string& candidate : {key, key + ".html", key + "/index.html", std::string("/index.html")}) {
    if (const EmbeddedAsset* asset = table.find(candidate)) return asset;
  }
  return nullptr;
}

}  // namespace

const EmbeddedAsset* resolve_asset(const EmbeddedAssetTable& table, std::string_view request_path) {
  return find_with_fallbacks(table, normalised_path(request_path));
}

Result<AssetResponse> serve_asset(const EmbeddedAssetTable& table, std::string_view request_path) {
  const std::string path = normalised_path(request_path);
  const EmbeddedAsset* asset = find_with_fallbacks(table, path);
  if (asset == nullptr) return Failure{"asset not found: " + path};

  auto body = brotli_decompress(asset->compressed, asset->original_size);
  if (!body) return Failure{"asset " + std::string(asset->path) + " is unreadable: " + body.error()};
  AssetResponse response;
  response.key = std::string(asset->path);
  // Must come before the move below, since it reads the body.
  response.media_type = std::string(media_type_for(asset->path, body.value()));
  response.body = std::move(body).value();
  return response;
}

}  // namespace nestwick
