#pragma once
// A table of files compiled into the executable, brotli-compressed, keyed by their path
// with a leading "/" (for example "/index.html"). The asset embedder (tools/) generates
// the data and a perfect hash over the keys, so a lookup costs two hashes of the key and
// one comparison, whatever the table's size.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace nestwick {

struct EmbeddedAsset {
  std::string_view path;                       // "/main-5I5GQCTA.js"
  std::span<const unsigned char> compressed;   // brotli stream
  std::size_t original_size = 0;               // bytes after decompression
};

class EmbeddedAssetTable {
 public:
  // `slots` holds the entries in hash order; `seeds` has one entry per first-level bucket.
  // `script_digests` holds "sha256-<base64>" of every script file, sorted by path.
  constexpr EmbeddedAssetTable(std::span<const EmbeddedAsset> slots, std::span<const std::uint32_t> seeds,
                               std::span<const std::string_view> script_digests) noexcept
      : slots_(slots), seeds_(seeds), script_digests_(script_digests) {}

  // The entry stored under `key` (with its leading "/"), or nullptr.
  const EmbeddedAsset* find(std::string_view key) const noexcept;

  std::span<const EmbeddedAsset> entries() const noexcept { return slots_; }
  std::span<const std::string_view> script_digests() const noexcept { return script_digests_; }
  std::size_t size() const noexcept { return slots_.size(); }

 private:
  std::span<const EmbeddedAsset> slots_;
  std::span<const std::uint32_t> seeds_;
  std::span<const std::string_view> script_digests_;
};

// The embedded client build. Defined by generated code: the executable links the real
// client (CMake target `nestwick_client_assets`), the unit tests link a small fixture
// (`nestwick_fixture_assets`).
const EmbeddedAssetTable& embedded_client_assets() noexcept;

// The application icons (icons/icon.png, icons/32x32.png, ...; "/icon.rgba" holds the
// tray image as raw RGBA). Generated from src/config/icons, linked into nestwick_core.
const EmbeddedAssetTable& embedded_app_icons() noexcept;

}  // namespace nestwick
