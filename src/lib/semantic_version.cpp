/*
 * Parses version text strictly and orders the results. Parsing peels the text from the back, build
 * metadata first, then the pre-release, and what remains must be exactly three numbers; any bad
 * part rejects the whole text. The comparison relies on what parsing guarantees, above all that
 * numeric identifiers have no leading zeros.
 */
#include "semantic_version.h"

#include <algorithm>
#include <charconv>
#include <tuple>

namespace nestwick {

namespace {

bool all_digits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool is_identifier(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
  });
}

// "0" is accepted, "01" is not. A number too large for 64 bits gives nullopt instead of wrapping
// round.
std::optional<std::uint64_t> numeric_part(std::string_view s) {
  if (!all_digits(s) || (s.size() > 1 && s.front() == '0')) return std::nullopt;
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (error != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

// Empty parts are kept, so "1..2" gives "1", "" and "2", and the callers' checks can reject the
// empty one. The parts are views into s and must not outlive its text.
std::vector<std::string_view> split(std::string_view s, char separator) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t end = s.find(separator, start);
    parts.push_back(s.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

std::strong_ordering compare_identifiers(const std::string& a, const std::string& b) {
  const bool a_numeric = all_digits(a), b_numeric = all_digits(b);
  if (a_numeric && b_numeric) {
    // Comparing lengths first orders numbers without converting them: "9" is shorter than "10" and
    // so smaller, though as text it would sort after it.
    if (a.size() != b.size()) return a.size() <=> b.size();  // no leading zeros: longer is bigger
    return a <=> b;
  }
  // A numeric identifier sorts before one with letters or hyphens, so 1.0.0-1 comes before
  // 1.0.0-a.
  if (a_numeric != b_numeric) return a_numeric ? std::strong_ordering::less : std::strong_ordering::greater;
  return a <=> b;
}

}  // namespace

std::optional<SemanticVersion> SemanticVersion::parse(std::string_view text) {
  // Build metadata goes first because it may contain a hyphen: in "1.0.0+a-b" the search for a
  // dash below would otherwise find a pre-release.
  if (const auto plus = text.find('+'); plus != std::string_view::npos) {
    for (const auto part : split(text.substr(plus + 1), '.')) {
      if (!is_identifier(part)) return std::nullopt;
    }
    text = text.substr(0, plus);
  }
  std::string_view core = text;
  std::vector<std::string> prerelease;
  // Only the first dash separates: "1.0.0-a-b" has the single identifier "a-b".
  if (const auto dash = text.find('-'); dash != std::string_view::npos) {
    core = text.substr(0, dash);
    for (const auto part : split(text.substr(dash + 1), '.')) {
      if (!is_identifier(part) || (all_digits(part) && !numeric_part(part))) return std::nullopt;
      prerelease.emplace_back(part);
    }
  }
  const auto numbers = split(core, '.');
  if (numbers.size() != 3) return std::nullopt;
  SemanticVersion version;
  const auto major = numeric_part(numbers[0]), minor = numeric_part(numbers[1]), patch = numeric_part(numbers[2]);
  if (!major || !minor || !patch) return std::nullopt;
  version.major_ = *major;
  version.minor_ = *minor;
  version.patch_ = *patch;
  version.prerelease_ = std::move(prerelease);
  return version;
}

std::strong_ordering SemanticVersion::operator<=>(const SemanticVersion& other) const {
  if (const auto c = std::tie(major_, minor_, patch_) <=> std::tie(other.major_, other.minor_, other.patch_); c != 0) {
    return c;
  }
  // Two releases are equal here; otherwise the side without identifiers is the release and the
  // greater one, so 1.0.0 comes after 1.0.0-rc.
  if (prerelease_.empty() || other.prerelease_.empty()) {
    return other.prerelease_.size() == prerelease_.size() ? std::strong_ordering::equal
           : prerelease_.empty()                         ? std::strong_ordering::greater
                                                         : std::strong_ordering::less;
  }
  const std::size_t common = std::min(prerelease_.size(), other.prerelease_.size());
  for (std::size_t i = 0; i < common; ++i) {
    if (const auto c = compare_identifiers(prerelease_[i], other.prerelease_[i]); c != 0) return c;
  }
  // All shared identifiers are equal, so the longer list wins: 1.0.0-a comes before 1.0.0-a.1.
  return prerelease_.size() <=> other.prerelease_.size();
}

}  // namespace nestwick
