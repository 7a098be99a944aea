// Asset lookup over the embedded client, and lookup plus decompression of its largest
// script (the work behind the first page load).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "asset_server.h"
#include "brotli_decoding.h"
#include "embedded_asset_table.h"

namespace {

// Keeps the first of several scripts of equal size, because the comparison is strict: sizes 10,
// 30, 30 give the second entry. Returns null when no path ends in ".js". The pointer is used after
// entries has gone, so entries() must hand out a view of the table and not a copy.
const nestwick::EmbeddedAsset* largest_script() {
  const auto entries = nestwick::embedded_client_assets().entries();
  const nestwick::EmbeddedAsset* largest = nullptr;
  for (const auto& entry : entries) {
    if (entry.path.ends_with(".js") && (!largest || entry.original_size > largest->original_size)) largest = &entry;
  }
  return largest;
}

void table_lookup_every_key(benchmark::State& state) {
  const auto& table = nestwick::embedded_client_assets();
  std::vector<std::string> keys;
  for (const auto& entry : table.entries()) keys.emplace_back(entry.path);
  // The keys were copied into strings beforehand, so the timed loop measures lookups without the
  // cost of building them.
  for (auto _ : state) {
    for (const auto& key : keys) benchmark::DoNotOptimize(table.find(key));
  }
  // Counts single lookups, not passes: 50 keys over 1000 iterations report 50,000 items.
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(keys.size()));
  state.SetLabel(std::to_string(keys.size()) + " keys");
}
BENCHMARK(table_lookup_every_key);

void resolve_client_route(benchmark::State& state) {
  const auto& table = nestwick::embedded_client_assets();
  for (auto _ : state) benchmark::DoNotOptimize(nestwick::resolve_asset(table, "/app/community/42/post/7"));
}
BENCHMARK(resolve_client_route);

void serve_largest_script(benchmark::State& state) {
  const nestwick::EmbeddedAsset* script = largest_script();
  if (script == nullptr) {
    // SkipWithError does not leave the function, so the return must follow before script is
    // dereferenced.
    state.SkipWithError("the embedded client has no script (client not built)");
    return;
  }
  const std::string path(script->path);
  for (auto _ : state) {
    auto response = nestwick::serve_asset(nestwick::embedded_client_assets(), path);
    benchmark::DoNotOptimize(response.ok());
  }
  // Throughput is measured in decompressed bytes.
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(script->original_size));
  state.SetLabel(path + ", " + std::to_string(script->original_size) + " bytes");
}
BENCHMARK(serve_largest_script);

}  // namespace

BENCHMARK_MAIN();
