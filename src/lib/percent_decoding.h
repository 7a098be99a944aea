#pragma once

#include <string>
#include <string_view>

namespace nestwick {

// Decodes %XX escapes. A "%" not followed by two hex digits stays as it is. The result
// may hold any byte, NUL and "/" included: callers treat it as an opaque key.
std::string percent_decode(std::string_view text);

}  // namespace nestwick
