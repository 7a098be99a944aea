/*
 * Runs the host against FakePlatform and checks its start order, its failure messages and the
 * commands a page can call. Host bundles the fake, the HostApp and the facilities; its run method
 * starts them through run_host, after which a test drives window, tray or page through the fake.
 * call sends one bridge message and picks the reply from the scripts the window received, and
 * page_events reads events from the same list. run has to come before call, as the main window is
 * created there.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "bridge_facilities.h"
#include "fake_platform.h"
#include "run.h"

namespace nestwick {
namespace {

using testing::FakePlatform;

HostSettings test_settings(std::vector<std::string> args = {}) {
  HostSettings settings;
  settings.product_name = "Nestwick desktop";
  settings.version = "1.0.86";
  WindowSettings window;
  window.label = "main";
  window.title = "Nestwick";
  window.width = 1280;
  window.height = 800;
  window.entry_document = "index.html";
  settings.main_window = window;
  settings.tray = {"main-tray", {1, 1, {0, 0, 0, 255}}, "Nestwick"};
  settings.deep_link_schemes = {"nestwick"};
  settings.launch_args = std::move(args);
  return settings;
}

// nullopt means no refusal, so a command that fails in these tests was refused by its own checks
// and not at admission.
std::optional<std::string> admit_everything(std::string_view, const nlohmann::json&) { return std::nullopt; }

// Records its initialisation into the platform's event list.
class RecordingFacility final : public HostFacility {
 public:
  RecordingFacility(std::string name, std::vector<std::string>& log, Start start = Start::proceed)
      : name_(std::move(name)), log_(log), start_(start) {}
  std::string_view name() const override { return name_; }
  Start initialise(HostApp&) override {
    log_.push_back("facility:" + name_);
    return start_;
  }

 private:
  std::string name_;
  // Refers to platform.events in the tests, so the facilities' entries and the fake's own fall
  // into one list that shows their order.
  std::vector<std::string>& log_;
  Start start_;
};

struct Host {
  explicit Host(std::vector<std::string> args = {}) : app(platform, test_settings(std::move(args)), admit_everything) {}

  // The facilities stay alive with the host, as their commands refer to them.
  int run(std::vector<std::unique_ptr<HostFacility>> with = {}) {
    facilities = std::move(with);
    return run_host(platform, app, facilities, errors);
  }
  // Sends one bridge call as the page would and returns the page's reply.
  nlohmann::json call(const std::string& command, nlohmann::json args = nlohmann::json::object()) {
    // Leaves only what this call causes, so page_events afterwards reports the events of the last
    // call.
    platform.main_window().scripts.clear();
    platform.page_message(nlohmann::json{{"id", 1}, {"command", command}, {"args", args}}.dump());
    platform.drain();
    for (const auto& script : platform.main_window().scripts) {
      // The marker RECEIVE__( has 10 characters, so start is where the JSON begins. Searching for
      // the end from the right keeps a ");" inside the JSON from cutting it short.
      const auto start = script.find("RECEIVE__(") + 10;
      auto message = nlohmann::json::parse(script.substr(start, script.rfind(");") - start));
      // Replies are told from events by their id, as both can follow one call.
      if (message.contains("id")) return message;
    }
    return nullptr;
  }
  std::vector<nlohmann::json> page_events() {
    std::vector<nlohmann::json> events;
    for (const auto& script : platform.main_window().scripts) {
      const auto start = script.find("RECEIVE__(") + 10;
      auto message = nlohmann::json::parse(script.substr(start, script.rfind(");") - start));
      if (message.contains("event")) events.push_back(message);
    }
    return events;
  }

  // The order of these members matters: app is constructed with platform, and on destruction the
  // facilities go before the app they were initialised with.
  FakePlatform platform;
  HostApp app;
  std::vector<std::unique_ptr<HostFacility>> facilities;
  std::ostringstream errors;
};

TEST(RunHost, StartsInTheFixedOrder) {
  Host host;
  std::vector<std::unique_ptr<HostFacility>> facilities;
  for (const char* name : {"single-instance", "notification", "deep-link", "opener", "updater", "process"}) {
    facilities.push_back(std::make_unique<RecordingFacility>(name, host.platform.events));
  }
  EXPECT_EQ(host.run(std::move(facilities)), 0);
  // Facilities come in the order given, then the tray; the window is created only once the loop
  // runs.
  EXPECT_EQ(host.platform.events,
            (std::vector<std::string>{"facility:single-instance", "facility:notification", "facility:deep-link",
                                      "facility:opener", "facility:updater", "facility:process", "tray:main-tray",
                                      "loop", "window:main"}));
  EXPECT_EQ(host.platform.trays.at(0)->menu.size(), 3u);
  EXPECT_TRUE(host.errors.str().empty());
}

// The first facility ends the start: the second is not initialised, no tray or window appears, and
// the exit code is still 0.
TEST(RunHost, SecondLaunchEndsBeforeAnythingIsShown) {
  Host host;
  std::vector<std::unique_ptr<HostFacility>> facilities;
  facilities.push_back(
      std::make_unique<RecordingFacility>("single-instance", host.platform.events, HostFacility::Start::end_process));
  facilities.push_back(std::make_unique<RecordingFacility>("notification", host.platform.events));
  EXPECT_EQ(host.run(std::move(facilities)), 0);
  EXPECT_EQ(host.platform.events, std::vector<std::string>{"facility:single-instance"});
}

// Each block has a platform and app of its own. A refused window is reported with the product name
// and the platform's text, while a window that cannot be found and settings without one give the
// same message.
TEST(RunHost, FailuresStopWithTheirMessages) {
  {
    Host host;
    host.platform.refuse_window = true;
    EXPECT_EQ(host.run(), kExitFailure);
    EXPECT_EQ(host.errors.str(), "error while running Nestwick desktop: no display\n");
  }
  {
    Host host;
    host.platform.hide_windows = true;
    EXPECT_EQ(host.run(), kExitFailure);
    EXPECT_EQ(host.errors.str(), "main window not found\n");
  }
  {
    FakePlatform platform;
    HostSettings settings = test_settings();
    // Host always passes settings with a main window, so this case builds platform and app by
    // hand.
    settings.main_window.reset();
    HostApp app(platform, settings, admit_everything);
    std::ostringstream errors;
    EXPECT_EQ(run_host(platform, app, {}, errors), kExitFailure);
    EXPECT_EQ(errors.str(), "main window not found\n");
    EXPECT_TRUE(platform.windows.empty());
  }
}

TEST(RunHost, CloseHidesAndRevealBringsBack) {
  Host host;
  host.run();
  auto& window = host.platform.main_window();
  window.minimize();
  // A close request only hides the window; the empty quit_code below shows that the host goes on.
  window.request_close();
  EXPECT_FALSE(window.is_visible());
  EXPECT_FALSE(host.platform.quit_code.has_value());
  window.calls.clear();
  host.platform.trays.at(0)->tray_handler({TrayEventKind::click, MouseButton::left, ButtonState::released, {}});
  // The window was minimised before it was hidden, so showing it alone would not be enough. The
  // list was cleared before the click and holds only the reveal's requests.
  EXPECT_EQ(window.calls, (std::vector<std::string>{"show", "unminimize", "focus"}));
  EXPECT_TRUE(window.is_visible());
  EXPECT_FALSE(window.is_minimized());
}

TEST(RunHost, RevealIgnoresFailedRequests) {
  Host host;
  host.run();
  auto& window = host.platform.main_window();
  window.fail_requests = true;
  host.app.reveal_main_window();
  // A failed request does not stop the reveal: the two after show must still be made.
  EXPECT_EQ(window.calls, (std::vector<std::string>{"show", "unminimize", "focus"}));
}

TEST(RunHost, QuitItemExitsWithZero) {
  Host host;
  host.run();
  host.platform.trays.at(0)->menu_handler("quit");
  EXPECT_EQ(host.platform.quit_code, 0);
}

TEST(WindowCommands, AnswerThePage) {
  Host host;
  host.run();
  EXPECT_EQ(host.call("window.isMaximized")["value"], false);
  host.call("window.maximize");
  EXPECT_EQ(host.call("window.isMaximized")["value"], true);
  EXPECT_EQ(host.call("app.getVersion")["value"], "1.0.86");
  // Admission lets the number pass here, so setTitle itself has to refuse it.
  EXPECT_EQ(host.call("window.setTitle", {{"title", 3}})["ok"], false);
  host.call("window.close");
  EXPECT_FALSE(host.platform.main_window().is_visible()) << "a page close request hides too";
}

TEST(WindowCommands, AnUnknownWindowLabelIsRefused) {
  Host host;
  host.run();
  // A label that is given must match exactly, so Main is not main. The main window is the default
  // only for calls without a label, as in the test above.
  const auto refused = host.call("window.hide", {{"label", "settings"}});
  EXPECT_EQ(refused["ok"], false);
  EXPECT_EQ(refused["error"], "window settings not found");
  EXPECT_TRUE(host.platform.main_window().is_visible()) << "no other window is acted on instead";
  EXPECT_EQ(host.call("window.setTitle", {{"label", ""}, {"title", "x"}})["ok"], false);
  EXPECT_EQ(host.call("window.isVisible", {{"label", "Main"}})["ok"], false);

  EXPECT_EQ(host.call("window.hide", {{"label", "main"}})["ok"], true);
  EXPECT_FALSE(host.platform.main_window().is_visible());
  EXPECT_EQ(host.call("window.isVisible", {{"label", "main"}})["value"], false);
}

TEST(WindowCommands, ResizeReachesOnlyListeningPages) {
  Host host;
  host.run();
  auto& window = host.platform.main_window();
  // The page does not listen yet, so this resize is dropped and not kept for later: the single
  // event checked below has the width 1100, not 1000.
  window.resize({1000, 700});
  host.platform.drain();
  EXPECT_TRUE(host.page_events().empty());
  host.call("event.listen", {{"event", "window.resized"}});
  window.scripts.clear();
  window.resize({1100, 700});
  host.platform.drain();
  ASSERT_EQ(host.page_events().size(), 1u);
  EXPECT_EQ(host.page_events()[0]["payload"], (nlohmann::json{{"width", 1100}, {"height", 700}}));
}

TEST(DeepLinks, StartUrlIsAnnouncedOnceWhenThePageListens) {
  // Only the second argument counts: the first is no URL, the third has another scheme, and the
  // last has the right scheme but ends in a control character.
  Host host({"--flag", "nestwick://app/community/42", "https://example.com", "NESTWICK://app/x\x01"});
  std::vector<std::unique_ptr<HostFacility>> facilities;
  facilities.push_back(std::make_unique<DeepLinkFacility>());
  host.run(std::move(facilities));
  EXPECT_EQ(host.call("deepLink.getCurrent")["value"], nlohmann::json({"nestwick://app/community/42"}));

  // Reading the URL with getCurrent does not use up the announcement, which comes with the first
  // listen. As call clears earlier scripts, the empty list after the second listen shows that it
  // is not repeated.
  host.call("event.listen", {{"event", "deepLink.newUrl"}});
  auto events = host.page_events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["event"], "deepLink.newUrl");
  EXPECT_EQ(events[0]["payload"], nlohmann::json({"nestwick://app/community/42"}));

  host.call("event.unlisten", {{"event", "deepLink.newUrl"}});
  host.call("event.listen", {{"event", "deepLink.newUrl"}});
  EXPECT_TRUE(host.page_events().empty()) << "announced only once";
}

TEST(DeepLinks, SchemeUrlsAreFilteredFromArguments) {
  // "nestwick:" lacks the slashes, nestwickx is another scheme, and the long URL is dropped for
  // its 11 + 5000 = 5011 characters. The scheme matches in any case, and accepted URLs keep their
  // order and spelling.
  const std::vector<std::string> args = {"nestwick://app/a", "nestwick:", "nestwickx://a", "Nestwick://app/b",
                                         std::string("nestwick://") + std::string(5000, 'a'), "/tmp/file"};
  EXPECT_EQ(DeepLinkFacility::scheme_urls(args, {"nestwick"}),
            (std::vector<std::string>{"nestwick://app/a", "Nestwick://app/b"}));
}

TEST(Facilities, NotificationFailureRejectsAndHostGoesOn) {
  Host host;
  std::vector<std::unique_ptr<HostFacility>> facilities;
  facilities.push_back(std::make_unique<NotificationFacility>());
  host.run(std::move(facilities));
  EXPECT_EQ(host.call("notification.notify", {{"title", "Hi"}, {"body", "there"}})["ok"], true);
  EXPECT_EQ(host.platform.notifier_.shown.size(), 1u);
  // From here on the fake fails. The page gets the reason behind "notification failed: ", and the
  // host still answers the next call.
  host.platform.notifier_.unavailable = true;
  const auto reply = host.call("notification.notify", {{"title", "Hi"}});
  EXPECT_EQ(reply["ok"], false);
  EXPECT_EQ(reply["error"], "notification failed: no notification server");
  EXPECT_EQ(host.call("notification.permissionState")["value"], "granted");
}

TEST(Facilities, OpenerAndProcess) {
  Host host;
  int relaunched = 0;
  std::vector<std::unique_ptr<HostFacility>> facilities;
  facilities.push_back(std::make_unique<OpenerFacility>());
  facilities.push_back(std::make_unique<ProcessFacility>([&] { ++relaunched; }));
  host.run(std::move(facilities));
  EXPECT_EQ(host.call("opener.openUrl", {{"url", "https://nestwick.example/x"}})["ok"], true);
  EXPECT_EQ(host.platform.opener_.opened, std::vector<std::string>{"https://nestwick.example/x"});
  EXPECT_EQ(host.call("process.exit", {{"code", "x"}})["ok"], false);
  // A restart both runs the callback given to ProcessFacility, once, and makes the host quit with
  // 0.
  host.call("process.restart");
  EXPECT_EQ(relaunched, 1);
  EXPECT_EQ(host.platform.quit_code, 0);
}

}  // namespace
}  // namespace nestwick
