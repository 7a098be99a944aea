/*
 * Stands in for a real desktop in tests: windows, tray icons, notifications and opened addresses
 * are kept in plain members that a test reads back. The platform creates and owns the windows and
 * tray icons, and hands out references to them. Posted tasks wait in a queue until drain() runs
 * them, either from run_event_loop or from the test itself, so everything happens on the calling
 * thread in a fixed order. Public flags make single operations fail, to exercise the host's error
 * paths.
 */
#pragma once
// An in-memory platform: records what the host asked of it, runs posted work on demand.

#include <deque>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform.h"

namespace nestwick::testing {

// State changes go through act(), which logs the call by name; sizes, position and scale are fixed
// answers.
class FakeWindow final : public Window {
 public:
  // Members are initialised in the order of their declaration, so `settings_` is already filled
  // when `title_` reads from it. The parameter itself has been moved from by then.
  explicit FakeWindow(WindowSettings settings) : settings_(std::move(settings)), title_(settings_.title) {}
  const std::string& label() const override { return settings_.label; }
  bool show() override { return act("show", [&] { visible_ = true; }); }
  bool hide() override { return act("hide", [&] { visible_ = false; }); }
  bool minimize() override { return act("minimize", [&] { minimized_ = true; }); }
  bool unminimize() override { return act("unminimize", [&] { minimized_ = false; }); }
  bool maximize() override { return act("maximize", [&] { maximized_ = true; }); }
  bool unmaximize() override { return act("unmaximize", [&] { maximized_ = false; }); }
  bool focus() override { return act("focus", [&] { focused_ = true; }); }
  bool set_title(const std::string& title) override { return act("set_title", [&] { title_ = title; }); }
  // A close handler that returns true keeps the window as it is; with false, or with no handler,
  // the window is hidden. This does not go through act(), so `fail_requests` has no effect here.
  bool request_close() override {
    calls.push_back("request_close");
    if (!close_handler_ || !close_handler_()) visible_ = false;
    return true;
  }
  bool is_visible() const override { return visible_; }
  bool is_minimized() const override { return minimized_; }
  bool is_maximized() const override { return maximized_; }
  bool is_focused() const override { return focused_; }
  std::string title() const override { return title_; }
  // Inner and outer size are equal, as if the window had no frame, and resize() does not change
  // them.
  Size inner_size() const override { return {settings_.width, settings_.height}; }
  Size outer_size() const override { return {settings_.width, settings_.height}; }
  Position outer_position() const override { return {10, 20}; }
  double scale_factor() const override { return 1.0; }
  void on_close_requested(std::function<bool()> handler) override { close_handler_ = std::move(handler); }
  void on_resized(std::function<void(Size)> handler) override { resize_handler_ = std::move(handler); }
  void on_download_started(std::function<std::unique_ptr<DownloadSink>(std::string_view)> handler) override {
    download_handler_ = std::move(handler);
  }
  void evaluate_script(const std::string& script) override { scripts.push_back(script); }

  // Only tells the handler about a new size, as a user's drag would; nothing happens before one is
  // set.
  void resize(Size size) {
    if (resize_handler_) resize_handler_(size);
  }
  // A download from `source`, as the engine would start it; null when the host refused it.
  std::unique_ptr<DownloadSink> start_download(std::string_view source) {
    return download_handler_ ? download_handler_(source) : nullptr;
  }

  std::vector<std::string> calls;
  std::vector<std::string> scripts;
  bool fail_requests = false;

 private:
  // The call is logged even when it is made to fail, so a test can see the attempt; the state then
  // stays untouched and the caller gets false.
  template <class F>
  bool act(const char* name, F change) {
    calls.emplace_back(name);
    if (fail_requests) return false;
    change();
    return true;
  }

  WindowSettings settings_;
  std::string title_;
  bool visible_ = true;
  bool minimized_ = false;
  bool maximized_ = false;
  bool focused_ = true;
  std::function<bool()> close_handler_;
  std::function<void(Size)> resize_handler_;
  std::function<std::unique_ptr<DownloadSink>(std::string_view)> download_handler_;
};

class FakeTrayIcon final : public TrayIcon {
 public:
  explicit FakeTrayIcon(std::string id) : id_(std::move(id)) {}
  const std::string& id() const override { return id_; }
  void set_menu(const std::vector<MenuItemSpec>& items) override {
    // Thrown before the assignment, so a refused menu leaves the earlier one in place.
    if (refuse_menu) throw std::runtime_error("menu refused");
    menu = items;
  }
  void set_show_menu_on_left_click(bool show) override { menu_on_left_click = show; }
  void on_menu_event(std::function<void(std::string_view)> handler) override { menu_handler = std::move(handler); }
  void on_tray_event(std::function<void(const TrayEvent&)> handler) override { tray_handler = std::move(handler); }

  std::vector<MenuItemSpec> menu;
  // Starts as true, so a false seen by a test proves that the host switched it off.
  bool menu_on_left_click = true;
  bool refuse_menu = false;
  std::function<void(std::string_view)> menu_handler;
  std::function<void(const TrayEvent&)> tray_handler;

 private:
  std::string id_;
};

class FakeNotifier final : public Notifier {
 public:
  NotificationPermission permission() override { return NotificationPermission::granted; }
  NotificationPermission request_permission() override { return NotificationPermission::granted; }
  void notify(const std::string& title, const std::string& body) override {
    // A failed notification is not recorded in `shown`.
    if (unavailable) throw std::runtime_error("no notification server");
    shown.emplace_back(title, body);
  }
  bool unavailable = false;
  std::vector<std::pair<std::string, std::string>> shown;
};

class FakeUrlOpener final : public UrlOpener {
 public:
  void open(const std::string& address) override { opened.push_back(address); }
  std::vector<std::string> opened;
};

// `events` keeps the order of tray creation, window creation and the loop's start, so tests can
// check the start-up sequence.
class FakePlatform final : public Platform {
 public:
  TrayIcon& create_tray_icon(const TrayIdentity& identity) override {
    events.push_back("tray:" + identity.id);
    trays.push_back(std::make_unique<FakeTrayIcon>(identity.id));
    return *trays.back();
  }
  int run_event_loop(std::function<void()> on_ready) override {
    events.emplace_back("loop");
    // Runs inside the loop, as on a real platform; the tasks it posts are run by the drain that
    // follows.
    on_ready();
    drain();
    // The loop "runs" until someone quits; a test that never quits ends here.
    return quit_code.value_or(0);
  }
  Window& create_window(const WindowSettings& settings, std::function<void(std::string_view)> on_message) override {
    // Logged before the possible throw, so a refused window still shows up as an attempt.
    events.push_back("window:" + settings.label);
    if (refuse_window) throw std::runtime_error("no display");
    windows.push_back(std::make_unique<FakeWindow>(settings));
    // There is one slot for all windows: creating a second one replaces the first one's message
    // handler.
    page_message = std::move(on_message);
    return *windows.back();
  }
  Window* find_window(std::string_view label) override {
    for (auto& window : windows) {
      // The pointer stays valid while the platform lives, since windows are not removed by the
      // fake itself.
      if (window->label() == label && !hide_windows) return window.get();
    }
    return nullptr;
  }
  void post(std::function<void()> task) override { posted.push_back(std::move(task)); }
  void quit(int exit_code) override {
    // The first exit code wins: quit(3) followed by quit(0) leaves 3.
    if (!quit_code) quit_code = exit_code;
  }
  Notifier& notifier() override { return notifier_; }
  UrlOpener& url_opener() override { return opener_; }

  void drain() {
    while (!posted.empty()) {
      // Taken off the queue before it runs, because a task may post more. Those land at the back
      // and run in this same drain, so a task that keeps posting itself would never let it end.
      auto task = std::move(posted.front());
      posted.pop_front();
      task();
    }
  }
  // Throws std::out_of_range when no window has been created yet.
  FakeWindow& main_window() { return *windows.at(0); }

  std::vector<std::string> events;
  // Held by pointer so that the references handed out survive the vector's growth.
  std::vector<std::unique_ptr<FakeTrayIcon>> trays;
  std::vector<std::unique_ptr<FakeWindow>> windows;
  std::deque<std::function<void()>> posted;
  std::function<void(std::string_view)> page_message;
  // Empty until quit() is called, which lets a test tell "never quit" from "quit with 0".
  std::optional<int> quit_code;
  bool refuse_window = false;
  bool hide_windows = false;  // find_window finds nothing (a missing "main")
  FakeNotifier notifier_;
  FakeUrlOpener opener_;
};

}  // namespace nestwick::testing
