// The release feed's manifest, as the updater reads it: parse, pick the download, hand
// the update to the page. Nothing may crash, hang or recurse without bound.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "update_manifest.h"
#include "updater.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace nestwick;
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  auto manifest = parse_update_manifest(body);
  if (!manifest) return 0;
  const std::vector<std::string> keys{"linux-x86_64-deb", "linux-x86_64"};
  auto download = select_update_download(*manifest, keys);
  UpdateInfo update{manifest->version_text, "1.0.86", manifest->pub_date, manifest->notes, manifest->raw, {}};
  if (download) update.download = std::move(download).value();
  // What the page receives: the manifest copied and printed whole.
  const std::string sent = update.to_json().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return sent.empty() ? 1 : 0;
}
