#include "bounded_json.h"

#include <exception>

namespace nestwick {

BoundedJson parse_bounded_json(std::string_view text, const JsonLimits& limits) {
  BoundedJson result;
  if (text.size() > limits.max_bytes) {
    result.outcome = BoundedJson::Outcome::too_large;
    return result;
  }
  bool too_deep = false;
  // The callback's depth counts the containers around the value, so a container at
  // level L is reported with depth L - 1. Containers past the limit are still read (the
  // parser keeps one bit and one null pointer per level) but never built.
  const auto keep = [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
    const bool opens = event == nlohmann::json::parse_event_t::object_start ||
                       event == nlohmann::json::parse_event_t::array_start;
    if (opens && static_cast<std::size_t>(depth) >= limits.max_depth) {
      too_deep = true;
      return false;
    }
    return true;
  };
  try {
    result.value = nlohmann::json::parse(text, keep, /*allow_exceptions=*/false);
  } catch (const std::exception&) {
    // Out of memory while building: as unusable as a malformed text.
    result.value = nlohmann::json(nlohmann::json::value_t::discarded);
  }
  if (result.value.is_discarded()) {
    result.outcome = BoundedJson::Outcome::malformed;
  } else {
    result.outcome = too_deep ? BoundedJson::Outcome::too_deep : BoundedJson::Outcome::parsed;
  }
  return result;
}

}  // namespace nestwick
