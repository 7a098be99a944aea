/*
 * Tests addresses against the app origin by peeling off scheme, "//" and authority in turn. The
 * path returned is a view into the caller's string, so it must not outlive it.
 */
#include "app_origin.h"

#include <algorithm>

namespace nestwick {
namespace {

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool equal_ignoring_case(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return lower(x) == lower(y);
         });
}

}  // namespace

bool has_scheme(std::string_view url, std::string_view scheme) noexcept {
  // The strict size check guarantees that a character exists at the colon's index.
  return url.size() > scheme.size() && url[scheme.size()] == ':' &&
         equal_ignoring_case(url.substr(0, scheme.size()), scheme);
}

std::optional<std::string_view> app_request_path(std::string_view url) noexcept {
  if (!has_scheme(url, kAppScheme)) return std::nullopt;
  std::string_view rest = url.substr(kAppScheme.size() + 1);
  if (!rest.starts_with("//")) return std::nullopt;
  rest.remove_prefix(2);
  // find_first_of gives npos when nothing matches; min turns that into the end of the string.
  const std::size_t authority_end = std::min(rest.find_first_of("/?#"), rest.size());
  if (!equal_ignoring_case(rest.substr(0, authority_end), kAppHost)) return std::nullopt;
  rest.remove_prefix(authority_end);
  const std::string_view path = rest.substr(0, std::min(rest.find_first_of("?#"), rest.size()));
  return path.empty() ? std::string_view("/") : path;
}

}  // namespace nestwick
