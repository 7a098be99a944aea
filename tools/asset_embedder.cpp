// Build-time tool: turns a folder of files (the client build, the icons) into C++ source
// holding each file brotli-compressed, the sha256 digests of the scripts and a perfect
// hash over the path keys, so the executable never reads files at start.
//
//   nestwick_asset_embedder --output table.cpp --function embedded_client_assets
//                           [--dir FOLDER]... [--file /key=PATH]... [--quality 0-11]

#include <brotli/encode.h>
#include <sodium.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "perfect_hash.h"

namespace fs = std::filesystem;

namespace {

struct Options {
  fs::path output;
  std::string function;
  std::vector<fs::path> dirs;
  std::vector<std::pair<std::string, fs::path>> files;
  int quality = BROTLI_MAX_QUALITY;
};

struct Entry {
  std::string key;
  std::vector<unsigned char> compressed;
  std::size_t original_size = 0;
};

std::vector<unsigned char> read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<unsigned char> compress(const std::vector<unsigned char>& data, int quality) {
  std::vector<unsigned char> out(BrotliEncoderMaxCompressedSize(data.size()) + 16);
  std::size_t out_size = out.size();
  if (!BrotliEncoderCompress(quality, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, data.size(), data.data(),
                             &out_size, out.data())) {
    throw std::runtime_error("brotli compression failed");
  }
  out.resize(out_size);
  return out;
}

std::string script_digest(const std::vector<unsigned char>& data) {
  unsigned char hash[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(hash, data.data(), data.size());
  char text[sodium_base64_ENCODED_LEN(crypto_hash_sha256_BYTES, sodium_base64_VARIANT_ORIGINAL)];
  sodium_bin2base64(text, sizeof text, hash, sizeof hash, sodium_base64_VARIANT_ORIGINAL);
  return std::string("sha256-") + text;
}

bool is_script(const std::string& key) {
  return key.ends_with(".js") || key.ends_with(".mjs");
}

// Hash-and-displace: place the biggest buckets first, each with the smallest seed that
// sends all its keys to free slots. Returns the hash seed per bucket and the key per slot.
std::pair<std::vector<std::uint32_t>, std::vector<std::size_t>> build_perfect_hash(
    const std::vector<Entry>& entries) {
  const std::size_t n = entries.size();
  const std::size_t bucket_count = std::max<std::size_t>(1, n);
  std::vector<std::vector<std::size_t>> buckets(bucket_count);
  for (std::size_t i = 0; i < n; ++i) {
    buckets[nestwick::perfect_hash::bucket_of(entries[i].key, bucket_count)].push_back(i);
  }
  std::vector<std::size_t> order(bucket_count);
  for (std::size_t b = 0; b < bucket_count; ++b) order[b] = b;
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return buckets[a].size() > buckets[b].size(); });

  std::vector<std::uint32_t> seeds(bucket_count, 0);
  std::vector<std::optional<std::size_t>> slots(n);
  for (const std::size_t b : order) {
    if (buckets[b].empty()) break;
    for (std::uint32_t seed = 0;; ++seed) {
      if (seed == UINT32_MAX) throw std::runtime_error("no perfect hash found");
      std::vector<std::size_t> taken;
      bool fits = true;
      for (const std::size_t i : buckets[b]) {
        const std::size_t slot = nestwick::perfect_hash::slot_of(entries[i].key, seed, n);
        if (slots[slot] || std::find(taken.begin(), taken.end(), slot) != taken.end()) {
          fits = false;
          break;
        }
        taken.push_back(slot);
      }
      if (!fits) continue;
      for (std::size_t k = 0; k < taken.size(); ++k) slots[taken[k]] = buckets[b][k];
      seeds[b] = seed;
      break;
    }
  }
  std::vector<std::size_t> slot_keys(n);
  for (std::size_t s = 0; s < n; ++s) slot_keys[s] = *slots[s];
  return {seeds, slot_keys};
}

// Octal escapes never run into the following character, unlike hex escapes.
void write_string_literal(std::ostream& out, const unsigned char* data, std::size_t size) {
  constexpr std::size_t kLine = 96;
  out << '"';
  for (std::size_t i = 0; i < size; ++i) {
    if (i != 0 && i % kLine == 0) out << "\"\n    \"";
    const unsigned char c = data[i];
    if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\' && c != '?') {
      out << static_cast<char>(c);
    } else {
      out << '\\' << static_cast<char>('0' + ((c >> 6) & 7)) << static_cast<char>('0' + ((c >> 3) & 7))
          << static_cast<char>('0' + (c & 7));
    }
  }
  out << '"';
}

void write_source(const Options& options, const std::vector<Entry>& entries,
                  const std::vector<std::string>& digests) {
  const auto [seeds, slot_keys] = build_perfect_hash(entries);
  std::ostringstream out;
  out << "// Generated by nestwick_asset_embedder. Do not edit.\n"
         "#include \"embedded_asset_table.h\"\n\n"
         "namespace {\n\n";
  for (std::size_t i = 0; i < entries.size(); ++i) {
    out << "// " << entries[i].key << "\nconstexpr unsigned char kData" << i << "[] =\n    ";
    write_string_literal(out, entries[i].compressed.data(), entries[i].compressed.size());
    out << ";\n";
  }
  out << "\nconstexpr nestwick::EmbeddedAsset kSlots[] = {\n";
  for (const std::size_t i : slot_keys) {
    out << "    {\"" << entries[i].key << "\", {kData" << i << ", "
        << entries[i].compressed.size() << "}, " << entries[i].original_size << "},\n";
  }
  if (entries.empty()) out << "    {},\n";
  out << "};\n\nconstexpr std::uint32_t kSeeds[] = {";
  for (const std::uint32_t s : seeds) out << s << ", ";
  out << "};\n\nconstexpr std::string_view kScriptDigests[] = {\n";
  for (const auto& d : digests) out << "    \"" << d << "\",\n";
  if (digests.empty()) out << "    \"\",\n";
  out << "};\n\n}  // namespace\n\n"
      << "const nestwick::EmbeddedAssetTable& nestwick::" << options.function << "() noexcept {\n"
      << "  static constexpr EmbeddedAssetTable table(std::span(kSlots, " << entries.size() << "), kSeeds, "
      << "std::span(kScriptDigests, " << digests.size() << "));\n"
      << "  return table;\n}\n";

  // Rewrite only on change, so an unchanged client does not recompile the table.
  const std::string text = out.str();
  if (fs::exists(options.output)) {
    const auto old = read_file(options.output);
    if (std::string(old.begin(), old.end()) == text) return;
  }
  std::ofstream file(options.output, std::ios::binary | std::ios::trunc);
  file << text;
  if (!file) throw std::runtime_error("cannot write " + options.output.string());
}

Options parse_options(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) throw std::runtime_error("missing value after " + arg);
    const std::string value = argv[++i];
    if (arg == "--output") {
      options.output = value;
    } else if (arg == "--function") {
      options.function = value;
    } else if (arg == "--dir") {
      options.dirs.emplace_back(value);
    } else if (arg == "--file") {
      const auto eq = value.find('=');
      if (eq == std::string::npos || !value.starts_with("/")) throw std::runtime_error("--file wants /key=PATH");
      options.files.emplace_back(value.substr(0, eq), value.substr(eq + 1));
    } else if (arg == "--quality") {
      options.quality = std::stoi(value);
    } else {
      throw std::runtime_error("unknown option " + arg);
    }
  }
  if (options.output.empty() || options.function.empty()) throw std::runtime_error("--output and --function are required");
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    if (sodium_init() < 0) throw std::runtime_error("libsodium failed to initialise");
    const Options options = parse_options(argc, argv);

    std::map<std::string, fs::path> sources;  // sorted keys give a reproducible output
    for (const auto& dir : options.dirs) {
      for (const auto& item : fs::recursive_directory_iterator(dir)) {
        if (!item.is_regular_file()) continue;
        // Appending (rather than "/" + text) avoids a false -Wrestrict of GCC 12 at -O3.
        std::string key = "/";
        key += fs::relative(item.path(), dir).generic_string();
        sources[key] = item.path();
      }
    }
    for (const auto& [key, path] : options.files) sources[key] = path;

    std::vector<Entry> entries;
    std::vector<std::string> digests;
    for (const auto& [key, path] : sources) {
      if (key.find_first_of("\"\\\n") != std::string::npos) throw std::runtime_error("unsupported file name " + key);
      const auto data = read_file(path);
      entries.push_back({key, compress(data, options.quality), data.size()});
      if (is_script(key)) digests.push_back(script_digest(data));
    }
    write_source(options, entries, digests);
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "nestwick_asset_embedder: " << e.what() << "\n";
    return 1;
  }
}
