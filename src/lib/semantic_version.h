#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nestwick {

// MAJOR.MINOR.PATCH[-PRERELEASE][+BUILD]. Ordering follows semantic versioning: numeric
// parts compare as numbers (1.0.9 < 1.0.86), a pre-release sorts before its release,
// pre-release identifiers compare numerically or lexically, build metadata is ignored.
class SemanticVersion {
 public:
  static std::optional<SemanticVersion> parse(std::string_view text);

  std::strong_ordering operator<=>(const SemanticVersion& other) const;
  bool operator==(const SemanticVersion& other) const { return (*this <=> other) == 0; }

  std::uint64_t major() const { return major_; }
  std::uint64_t minor() const { return minor_; }
  std::uint64_t patch() const { return patch_; }

 private:
  std::uint64_t major_ = 0, minor_ = 0, patch_ = 0;
  std::vector<std::string> prerelease_;
};

}  // namespace nestwick
