/*
 * Turns the body of a release response into an UpdateManifest and later picks one download from
 * it. Parsing checks the limits, the version, the date and the type of platforms, then moves the
 * whole JSON into raw. The url and signature are read from raw only on selection, so a manifest
 * can parse well and still yield no download. Selection relies on parsing having established that
 * platforms, where present, is an object.
 */
#include "update_manifest.h"

#include <cctype>

#include "bounded_json.h"

namespace nestwick {

namespace {

// Reads `count` digits at `pos` into `value`; advances `pos`.
bool read_digits(std::string_view text, std::size_t& pos, std::size_t count, int& value) {
  if (pos + count > text.size()) return false;
  value = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const char c = text[pos + i];
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    value = value * 10 + (c - '0');
  }
  // pos moves only after all digits have passed: reading four from "20x4" fails with pos
  // unchanged, though value is already 20.
  pos += count;
  return true;
}

// choices is a set of single characters, not a word: "+-" accepts either sign. A mismatch leaves
// pos alone, so the caller can try something else there.
bool expect(std::string_view text, std::size_t& pos, std::string_view choices) {
  if (pos >= text.size() || choices.find(text[pos]) == std::string_view::npos) return false;
  ++pos;
  return true;
}

std::optional<std::string> optional_string(const nlohmann::json& object, const char* field) {
  const auto it = object.find(field);
  // A field of another type counts as absent: a numeric notes is dropped, and a numeric version
  // gives the same error as a missing one.
  if (it == object.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

Result<UpdateDownload> download_from(const nlohmann::json& object) {
  const auto url = optional_string(object, "url");
  if (!url) return Failure{"the `url` field was not set on the updater response"};
  const auto signature = optional_string(object, "signature");
  if (!signature) return Failure{"the `signature` field was not set on the updater response"};
  return UpdateDownload{*url, *signature};
}

}  // namespace

bool is_rfc3339_date_time(std::string_view text) {
  std::size_t pos = 0;
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, offset_hour = 0, offset_minute = 0;
  if (!read_digits(text, pos, 4, year) || !expect(text, pos, "-") || !read_digits(text, pos, 2, month) ||
      !expect(text, pos, "-") || !read_digits(text, pos, 2, day) || !expect(text, pos, "Tt ") ||
      !read_digits(text, pos, 2, hour) || !expect(text, pos, ":") || !read_digits(text, pos, 2, minute) ||
      !expect(text, pos, ":") || !read_digits(text, pos, 2, second)) {
    return false;
  }
  // Second 60 is let through for leap seconds.
  if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60) return false;
  if (pos < text.size() && text[pos] == '.') {
    const std::size_t start = ++pos;
    while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) ++pos;
    // A point needs at least one digit after it, so "10:00:00.Z" fails.
    if (pos == start) return false;
  }
  // In "2024-05-01T10:00:00Z" pos is 19 here, and the Z moves it to 20, the full length. Comparing
  // with the size rejects trailing text.
  if (expect(text, pos, "Zz")) return pos == text.size();
  if (!expect(text, pos, "+-") || !read_digits(text, pos, 2, offset_hour) || !expect(text, pos, ":") ||
      !read_digits(text, pos, 2, offset_minute)) {
    return false;
  }
  return pos == text.size() && offset_hour <= 23 && offset_minute <= 59;
}

Result<UpdateManifest> parse_update_manifest(std::string_view body) {
  BoundedJson parsed = parse_bounded_json(body, {kMaxManifestBytes, kMaxManifestDepth});
  if (parsed.outcome == BoundedJson::Outcome::too_large) return Failure{"the release JSON is larger than 1 MiB"};
  if (parsed.outcome == BoundedJson::Outcome::too_deep) return Failure{"the release JSON is nested too deeply"};
  nlohmann::json raw = std::move(parsed.value);
  if (raw.is_discarded() || !raw.is_object()) return Failure{"the release JSON is not a JSON object"};

  const auto version_text = optional_string(raw, "version");
  if (!version_text) return Failure{"the release JSON has no `version`"};
  auto version = SemanticVersion::parse(*version_text);
  if (!version) return Failure{"invalid value for `version`: " + *version_text};

  UpdateManifest manifest{*version_text, *version, optional_string(raw, "notes"), std::nullopt, {}};
  // A null date counts as absent, but one that is no string or is malformed rejects the whole
  // manifest.
  if (const auto it = raw.find("pub_date"); it != raw.end() && !it->is_null()) {
    if (!it->is_string() || !is_rfc3339_date_time(it->get_ref<const std::string&>())) {
      return Failure{"invalid value for `pub_date`: " + it->dump()};
    }
    manifest.pub_date = it->get<std::string>();
  }
  if (const auto it = raw.find("platforms"); it != raw.end() && !it->is_object()) {
    return Failure{"the release JSON's `platforms` is not an object"};
  }
  // Moved last, because the lookups above read from raw.
  manifest.raw = std::move(raw);
  return manifest;
}

Result<UpdateDownload> select_update_download(const UpdateManifest& manifest,
                                              std::span<const std::string> platform_keys) {
  const auto platforms = manifest.raw.find("platforms");
  if (platforms == manifest.raw.end()) return download_from(manifest.raw);
  for (const auto& key : platform_keys) {
    // Keys are tried in the caller's order, and the first that leads to an object decides: if that
    // entry lacks url or signature, the result is a failure and later keys are not tried.
    if (const auto entry = platforms->find(key); entry != platforms->end() && entry->is_object()) {
      return download_from(*entry);
    }
  }
  std::string tried;
  // Keys a and b come out as `a`/`b`; only the first goes without the slash.
  for (const auto& key : platform_keys) tried += (tried.empty() ? "`" : "/`") + key + "`";
  return Failure{"None of the fallback platforms " + tried + " were found in the response `platforms` object"};
}

}  // namespace nestwick
