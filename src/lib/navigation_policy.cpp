/*
 * A navigation is judged by its target first: the app's own and empty pages load however they were
 * started, other non-web schemes are refused, and just http(s) targets depend on kind and gesture.
 */
#include "navigation_policy.h"

#include <algorithm>

#include "app_origin.h"

namespace nestwick {
namespace {

bool is_empty_frame(std::string_view url) {
  if (!has_scheme(url, "about")) return false;
  // Drops the six characters of "about:", so "about:srcdoc?x" is compared as "srcdoc".
  std::string_view page = url.substr(6);
  page = page.substr(0, std::min(page.find_first_of("?#"), page.size()));
  return page == "blank" || page == "srcdoc";
}

bool is_web(std::string_view url) { return has_scheme(url, "http") || has_scheme(url, "https"); }

}  // namespace

NavigationVerdict decide_navigation(const NavigationAttempt& attempt) noexcept {
  const std::string_view target = attempt.target;
  if (is_app_origin_url(target) || is_empty_frame(target) || is_app_blob_url(target)) return NavigationVerdict::load;
  if (!is_web(target)) return NavigationVerdict::refuse;
  if (attempt.kind == NavigationKind::link_click) {
    return attempt.user_gesture ? NavigationVerdict::open_outside : NavigationVerdict::refuse;
  }
  return attempt.kind == NavigationKind::other ? NavigationVerdict::load : NavigationVerdict::refuse;
}

// Narrower than decide_navigation: about:blank may load in a frame but not become the main
// document.
bool may_show_in_main_frame(std::string_view url) noexcept { return is_app_origin_url(url) || is_app_blob_url(url); }

}  // namespace nestwick
