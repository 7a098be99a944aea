#pragma once
// The local application origin the embedded client is served from. Only documents of
// this origin get the host bridge; the web view never shows another in its main frame.

#include <optional>
#include <string_view>

namespace nestwick {

inline constexpr std::string_view kAppScheme = "nestwick-app";
inline constexpr std::string_view kAppHost = "nestwick.localhost";
// As a page's `location.origin` reads it.
inline constexpr std::string_view kAppOrigin = "nestwick-app://nestwick.localhost";

// The path of an address on the app origin, still percent-encoded and without query or
// fragment ("/" for none); nullopt for any other address. Scheme and host compare
// without regard to case; user names, passwords and ports make it another origin.
std::optional<std::string_view> app_request_path(std::string_view url) noexcept;

inline bool is_app_origin_url(std::string_view url) noexcept { return app_request_path(url).has_value(); }

// Whether `url` starts with `scheme` followed by ":", the scheme compared without
// regard to case.
bool has_scheme(std::string_view url, std::string_view scheme) noexcept;

// blob:nestwick-app://nestwick.localhost/<id>: a blob made by a document of the app
// origin (a blob address carries the origin of the document that made it).
inline bool is_app_blob_url(std::string_view url) noexcept {
  return has_scheme(url, "blob") && is_app_origin_url(url.substr(5));
}

}  // namespace nestwick
