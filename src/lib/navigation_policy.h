#pragma once
// Where the web view may go. The main frame only ever shows the app origin: a page that
// left it would no longer be ours, yet sit in our window. The engine asks twice: before a
// navigation of any frame starts (without saying which frame), and when the main
// frame's document is about to be shown.

#include <string_view>

namespace nestwick {

enum class NavigationKind { link_click, form_submission, back_forward, reload, other };

enum class NavigationVerdict {
  load,          // let the engine go on
  open_outside,  // refuse here; the system's browser may open it (after the opener's rules)
  refuse,
};

struct NavigationAttempt {
  std::string_view target;
  NavigationKind kind = NavigationKind::other;
  bool user_gesture = false;
};

// The app origin, empty frames (about:blank, about:srcdoc) and the app's own blob:
// addresses load. An http(s) link the user clicked goes to the system's browser. Other
// http(s) loads go on, as embedded frames load their pages that way; should one be the
// main frame, may_show_in_main_frame stops it before anything of it runs. Everything
// else (foreign form submissions and history entries, file:, data:, other schemes) is
// refused.
NavigationVerdict decide_navigation(const NavigationAttempt& attempt) noexcept;

// Whether a document from `url` (after redirects) may become the main frame's.
bool may_show_in_main_frame(std::string_view url) noexcept;

}  // namespace nestwick
