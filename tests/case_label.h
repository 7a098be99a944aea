#pragma once
// A short, plain label for a parameterised case: ctest shows it in test names, where
// quotes, brackets and semicolons would get in the way.

#include <string>
#include <string_view>

namespace nestwick::testing {

inline std::string case_label(std::string_view text) {
  std::string label;
  for (const char c : text.substr(0, 48)) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       std::string_view("./:-%@+").find(c) != std::string_view::npos;
    label += plain ? c : '_';
  }
  if (text.size() > 48) label += "...";
  return label.empty() ? "(empty)" : label;
}

}  // namespace nestwick::testing
