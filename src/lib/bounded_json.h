#pragma once
// JSON from outside the host (the page's bridge messages, the release feed) is parsed
// with a size and a nesting limit. The parser itself does not recurse, but copying,
// comparing and printing a document do: a document a few hundred kilobytes long and tens
// of thousands of levels deep would otherwise exhaust the stack wherever it is used.

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string_view>

namespace nestwick {

inline constexpr std::size_t kMebibyte = std::size_t{1} << 20;

struct JsonLimits {
  std::size_t max_bytes = kMebibyte;
  // Arrays and objects inside one another; the outermost one is level 1.
  std::size_t max_depth = 64;
};

struct BoundedJson {
  enum class Outcome { parsed, too_large, too_deep, malformed };
  Outcome outcome = Outcome::malformed;
  // parsed: the document. too_deep: the document without the containers below the
  // limit, so that shallow fields (a call's id) can still be read. Otherwise discarded.
  nlohmann::json value = nlohmann::json(nlohmann::json::value_t::discarded);

  bool ok() const { return outcome == Outcome::parsed; }
};

// Never throws. Text longer than max_bytes is not looked at.
BoundedJson parse_bounded_json(std::string_view text, const JsonLimits& limits = {});

}  // namespace nestwick
