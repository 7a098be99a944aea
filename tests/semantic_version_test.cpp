/*
 * Checks that version strings are ordered by semantic-versioning precedence and that malformed
 * ones are refused. The ordering tests go through v(), which turns a failed parse into an
 * exception, while the rejection test calls parse() directly.
 */
#include "semantic_version.h"

#include <gtest/gtest.h>

namespace nestwick {
namespace {

SemanticVersion v(const char* text) {
  const auto parsed = SemanticVersion::parse(text);
  if (!parsed) throw std::invalid_argument(text);
  return *parsed;
}

TEST(SemanticVersion, OrdersNumericPartsAsNumbers) {
  // Compared as text, 1.0.9 would sort after 1.0.86, since '9' is above '8'.
  EXPECT_LT(v("1.0.9"), v("1.0.86"));
  EXPECT_LT(v("1.0.86"), v("1.0.87"));
  EXPECT_LT(v("1.0.86"), v("1.1.0"));
  EXPECT_LT(v("1.99.99"), v("2.0.0"));
  EXPECT_EQ(v("1.0.86"), v("1.0.86"));
}

TEST(SemanticVersion, OrdersPreReleasesAsSemanticVersioningSays) {
  const char* ascending[] = {"1.0.0-alpha",      "1.0.0-alpha.1", "1.0.0-alpha.beta", "1.0.0-beta",
                             "1.0.0-beta.2",     "1.0.0-beta.11", "1.0.0-rc.1",       "1.0.0"};
  for (std::size_t i = 0; i + 1 < std::size(ascending); ++i) {
    EXPECT_LT(v(ascending[i]), v(ascending[i + 1])) << ascending[i] << " < " << ascending[i + 1];
  }
  // Build metadata after '+' does not count in comparisons.
  EXPECT_EQ(v("1.0.0+build.5"), v("1.0.0+other"));
}

TEST(SemanticVersion, RejectsMalformedVersions) {
  for (const char* text : {"", "1", "1.0", "1.0.0.0", "01.0.0", "1.0.0-", "1.0.0-01", "v1.0.0", "1.0.x",
                           "1.0.0-a..b", "1.0.0+", "-1.0.0", "1.0.99999999999999999999999"}) {
    EXPECT_FALSE(SemanticVersion::parse(text).has_value()) << text;
  }
}

}  // namespace
}  // namespace nestwick
