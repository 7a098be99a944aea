/*
 * Turns the app's embedded, Brotli-compressed icon files into plain PNG bytes: each key is looked
 * up in the asset table, inflated and appended to the list.
 */
#include "window_icons.h"

#include <array>
#include <string>
#include <string_view>

#include "brotli_decoding.h"

namespace nestwick {

Result<std::vector<std::vector<unsigned char>>> window_icon_pngs(const EmbeddedAssetTable& icons) {
  // Results keep this order; a failing key discards those already decoded.
  constexpr std::array<std::string_view, 3> kKeys{"/32x32.png", "/128x128.png", "/128x128@2x.png"};
  std::vector<std::vector<unsigned char>> pngs;
  for (const std::string_view key : kKeys) {
    const EmbeddedAsset* asset = icons.find(key);
    if (asset == nullptr) return Failure{"the window icon " + std::string(key) + " is missing from the build"};
    auto bytes = brotli_decompress(asset->compressed, asset->original_size);
    if (!bytes) return Failure{"the window icon " + std::string(key) + " is unreadable: " + bytes.error()};
    pngs.push_back(std::move(bytes).value());
  }
  return pngs;
}

}  // namespace nestwick
