/*
 * Finds an asset by hashing the key to a seed, then hashing again with that seed to reach the one
 * slot that may hold it.
 */
#include "embedded_asset_table.h"

#include "perfect_hash.h"

namespace nestwick {

const EmbeddedAsset* EmbeddedAssetTable::find(std::string_view key) const noexcept {
  if (slots_.empty() || seeds_.empty()) return nullptr;
  const std::uint32_t seed = seeds_[perfect_hash::bucket_of(key, seeds_.size())];
  const EmbeddedAsset& candidate = slots_[perfect_hash::slot_of(key, seed, slots_.size())];
  // An unknown key also lands on some slot; comparing the stored path rejects it.
  return candidate.path == key ? &candidate : nullptr;
}

}  // namespace nestwick
