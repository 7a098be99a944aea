#pragma once
// The hash shared by the asset embedder (which searches the per-bucket seeds when it
// generates a table) and the runtime lookup (which only evaluates it twice per key).

#include <cstdint>
#include <string_view>

namespace nestwick::perfect_hash {

// FNV-1a, 64 bit, with the bucket seed folded into the offset basis.
constexpr std::uint64_t hash(std::string_view key, std::uint64_t seed) noexcept {
  std::uint64_t h = 0xcbf29ce484222325ULL ^ (seed * 0x9e3779b97f4a7c15ULL);
  for (const char c : key) {
    h ^= static_cast<unsigned char>(c);
    h *= 0x100000001b3ULL;
  }
  // Final avalanche so that nearby seeds give unrelated slots.
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdULL;
  h ^= h >> 33;
  return h;
}

// First level: which bucket (and so which seed) a key uses.
constexpr std::size_t bucket_of(std::string_view key, std::size_t bucket_count) noexcept {
  return static_cast<std::size_t>(hash(key, 0) % bucket_count);
}

// Second level: the key's slot, given its bucket's seed.
constexpr std::size_t slot_of(std::string_view key, std::uint32_t seed, std::size_t slot_count) noexcept {
  return static_cast<std::size_t>(hash(key, static_cast<std::uint64_t>(seed) + 1) % slot_count);
}

}  // namespace nestwick::perfect_hash
