/*
 * Checks how addresses are judged at three points: when a navigation is decided, when the main
 * frame is to show a document, and when a request to the app origin is turned into an asset path.
 * The first is a table of cases run through decide_navigation. The second refuses addresses that
 * the first lets load, and the third follows the path from app_request_path on into serve_asset.
 */
#include "navigation_policy.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "app_origin.h"
#include "asset_server.h"
#include "case_label.h"

namespace nestwick {
namespace {

struct NavigationCase {
  std::string target;
  NavigationKind kind;
  bool user_gesture;
  NavigationVerdict verdict;
};

// Used by googletest to print the parameter. Kind and gesture are part of the text because the
// same target occurs with several of them.
std::ostream& operator<<(std::ostream& out, const NavigationCase& c) {
  return out << testing::case_label(c.target) << "_" << static_cast<int>(c.kind) << (c.user_gesture ? "_gesture" : "");
}

class Navigation : public ::testing::TestWithParam<NavigationCase> {};

TEST_P(Navigation, IsDecided) {
  EXPECT_EQ(decide_navigation({GetParam().target, GetParam().kind, GetParam().user_gesture}), GetParam().verdict);
}

using Kind = NavigationKind;
using Verdict = NavigationVerdict;

INSTANTIATE_TEST_SUITE_P(
    Targets, Navigation,
    ::testing::Values(
        // the app origin, however it is reached
        NavigationCase{"nestwick-app://nestwick.localhost/app/home", Kind::link_click, true, Verdict::load},
        NavigationCase{"nestwick-app://nestwick.localhost/index.html", Kind::reload, false, Verdict::load},
        NavigationCase{"nestwick-app://nestwick.localhost/login", Kind::form_submission, false, Verdict::load},
        NavigationCase{"NESTWICK-APP://Nestwick.Localhost/x", Kind::other, false, Verdict::load},
        NavigationCase{"nestwick-app://nestwick.localhost", Kind::other, false, Verdict::load},
        // frames without a document of their own, and the app's own blobs
        NavigationCase{"about:blank", Kind::other, false, Verdict::load},
        NavigationCase{"about:srcdoc", Kind::other, false, Verdict::load},
        NavigationCase{"blob:nestwick-app://nestwick.localhost/8d1c", Kind::link_click, true, Verdict::load},
        // a clicked outside link goes to the browser, an unclicked one nowhere
        NavigationCase{"https://example.com/page", Kind::link_click, true, Verdict::open_outside},
        NavigationCase{"HTTP://example.com/page", Kind::link_click, true, Verdict::open_outside},
        NavigationCase{"https://example.com/page", Kind::link_click, false, Verdict::refuse},
        // script and frame loads go on; the main frame is held at its response
        NavigationCase{"https://example.com/page", Kind::other, false, Verdict::load},
        NavigationCase{"https://example.com/page", Kind::other, true, Verdict::load},
        // forms, history and reloads never leave for another origin
        NavigationCase{"https://example.com/collect", Kind::form_submission, false, Verdict::refuse},
        NavigationCase{"https://example.com/collect", Kind::form_submission, true, Verdict::refuse},
        NavigationCase{"https://example.com/old", Kind::back_forward, false, Verdict::refuse},
        NavigationCase{"https://example.com/old", Kind::reload, false, Verdict::refuse},
        // nothing else leaves, clicked or not
        NavigationCase{"file:///etc/passwd", Kind::link_click, true, Verdict::refuse},
        NavigationCase{"data:text/html,<script>1</script>", Kind::other, false, Verdict::refuse},
        NavigationCase{"javascript:alert(1)", Kind::link_click, true, Verdict::refuse},
        NavigationCase{"mailto:a@example.com", Kind::link_click, true, Verdict::refuse},
        NavigationCase{"nestwick://app/x", Kind::link_click, true, Verdict::refuse},
        NavigationCase{"blob:https://example.com/8d1c", Kind::other, false, Verdict::refuse},
        NavigationCase{"about:config", Kind::other, false, Verdict::refuse},
        NavigationCase{"nestwick-app://evil.example/x", Kind::other, false, Verdict::refuse},
        NavigationCase{"nestwick-app://nestwick.localhost.evil.example/x", Kind::other, false, Verdict::refuse},
        NavigationCase{"nestwick-app://user@nestwick.localhost/x", Kind::other, false, Verdict::refuse},
        NavigationCase{"nestwick-app://nestwick.localhost:8080/x", Kind::other, false, Verdict::refuse},
        NavigationCase{"", Kind::other, false, Verdict::refuse}));

// Stricter than decide_navigation: about:blank and, as Kind::other, an https page may load there,
// yet neither may be shown here. The suite name does not clash with the fixture above, whose tests
// run as Targets/Navigation.
TEST(Navigation, TheMainFrameShowsOnlyTheAppOrigin) {
  EXPECT_TRUE(may_show_in_main_frame("nestwick-app://nestwick.localhost/app/community/1"));
  EXPECT_TRUE(may_show_in_main_frame("blob:nestwick-app://nestwick.localhost/8d1c"));
  for (const char* url : {"https://example.com/", "http://127.0.0.1:5080/", "about:blank", "data:text/html,x",
                          "file:///tmp/x.html", "nestwick-app://other.localhost/", ""}) {
    EXPECT_FALSE(may_show_in_main_frame(url)) << url;
  }
}

// The path ends before the first ? or #, so /app/x?tab=1#top gives /app/x, and a bare host gives
// /. Escapes are passed on as written, broken ones too. Another scheme, or the right one without
// its slashes, gives nullopt and not an empty path.
TEST(AppOrigin, GivesTheEncodedPath) {
  const struct {
    const char* url;
    std::optional<std::string_view> path;
  } cases[] = {
      {"nestwick-app://nestwick.localhost/", "/"},
      {"nestwick-app://nestwick.localhost", "/"},
      {"nestwick-app://nestwick.localhost/app/x?tab=1#top", "/app/x"},
      {"nestwick-app://nestwick.localhost/%ZZ", "/%ZZ"},
      {"nestwick-app://nestwick.localhost/a%2Fb%", "/a%2Fb%"},
      {"nestwick-app://nestwick.localhost?x", "/"},
      {"nestwick-app:nestwick.localhost/x", std::nullopt},
      {"nestwick-apps://nestwick.localhost/x", std::nullopt},
      {"https://nestwick.localhost/x", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(app_request_path(c.url), c.path) << c.url;
}

TEST(AppOrigin, InvalidEscapesFallBackToTheEntryDocument) {
  // The path goes to the asset lookup undecoded, where an escape that cannot be decoded
  // stays as it is and finds no file.
  for (const char* url : {"nestwick-app://nestwick.localhost/%ZZ", "nestwick-app://nestwick.localhost/%",
                          "nestwick-app://nestwick.localhost/app/%E0%A4%A/x", "nestwick-app://nestwick.localhost/%00"}) {
    const auto path = app_request_path(url);
    // Must hold before *path is read below. An address of the app origin has a path even when its
    // escapes are broken.
    ASSERT_TRUE(path) << url;
    const auto response = serve_asset(embedded_client_assets(), *path);
    ASSERT_TRUE(response.ok()) << url;
    EXPECT_EQ(response->key, "/index.html") << url;
  }
}

}  // namespace
}  // namespace nestwick
