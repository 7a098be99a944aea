/*
 * Checks the JSON parser's limits on size and nesting and the outcome it reports for each kind of
 * bad input. Cases sit on both sides of each limit: 64 levels pass and 65 do not, one mebibyte
 * passes and one byte more does not. A document that is too deep still yields its shallow fields,
 * which lets a caller see what was sent.
 */
#include "bounded_json.h"

#include <gtest/gtest.h>

#include <string>

namespace nestwick {
namespace {

// For example, 2 levels give "[[]]".
std::string nested_arrays(std::size_t levels) { return std::string(levels, '[') + std::string(levels, ']'); }

TEST(BoundedJson, ReadsDocumentsWithinTheLimits) {
  const auto parsed = parse_bounded_json(R"({"id":1,"args":{"a":[1,{"b":"c"}]}})");
  ASSERT_TRUE(parsed.ok());
  EXPECT_EQ(parsed.value["args"]["a"][1]["b"], "c");
  EXPECT_TRUE(parse_bounded_json(nested_arrays(64)).ok()) << "64 levels are allowed";
  // The two quotes count towards the size, hence kMebibyte - 2 characters between them.
  EXPECT_TRUE(parse_bounded_json("\"" + std::string(kMebibyte - 2, 'x') + "\"").ok()) << "exactly 1 MiB";
}

TEST(BoundedJson, RefusesWhatIsTooLargeTooDeepOrMalformed) {
  using Outcome = BoundedJson::Outcome;
  // Objects count as levels like arrays, so two objects around 63 arrays make 65. Size is judged
  // first: kMebibyte + 1 open brackets are too_large, while exactly kMebibyte of them are
  // malformed and not too_deep, because they are never closed.
  const struct {
    std::string text;
    Outcome outcome;
  } cases[] = {
      {nested_arrays(65), Outcome::too_deep},
      {R"({"a":{"b":)" + nested_arrays(63) + "}}", Outcome::too_deep},
      // The nesting that crashed the host, in a manifest of 160 KB.
      {R"({"version":"1.0.87","notes":)" + nested_arrays(80000) + "}", Outcome::too_deep},
      // Brackets inside strings are text, not nesting.
      {"[\"" + std::string(100, '[') + "\"]", Outcome::parsed},
      {"\"" + std::string(kMebibyte - 1, 'x') + "\"", Outcome::too_large},
      {std::string(kMebibyte + 1, '['), Outcome::too_large},
      {std::string(kMebibyte, '['), Outcome::malformed},
      {"{\"a\":", Outcome::malformed},
      {"\xff\xfe", Outcome::malformed},
      {"", Outcome::malformed},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(parse_bounded_json(c.text).outcome, c.outcome) << c.text.substr(0, 60);
  }
}

TEST(BoundedJson, KeepsTheShallowFieldsOfATooDeepDocument) {
  const auto parsed = parse_bounded_json(R"({"id":7,"command":"x","args":)" + nested_arrays(100) + "}");
  ASSERT_EQ(parsed.outcome, BoundedJson::Outcome::too_deep);
  EXPECT_EQ(parsed.value["id"], 7);
  EXPECT_EQ(parsed.value["command"], "x");
  // Whatever was kept can be copied and printed: nothing below the limit is left.
  const nlohmann::json copy = parsed.value;
  // The 100 nested arrays alone would print as 200 characters, so a shorter dump shows that the
  // deep part was cut away.
  EXPECT_LT(copy.dump().size(), 200u);
}

TEST(BoundedJson, LimitsAreSettable) {
  // The limits are bytes, then levels: "[[1]]" has 2 levels against 1, and "[1, 2, 3]" has 9 bytes
  // against 4.
  EXPECT_EQ(parse_bounded_json("[[1]]", {1024, 1}).outcome, BoundedJson::Outcome::too_deep);
  EXPECT_EQ(parse_bounded_json("[1, 2, 3]", {4, 64}).outcome, BoundedJson::Outcome::too_large);
}

}  // namespace
}  // namespace nestwick
