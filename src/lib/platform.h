#pragma once
// The narrow seam between the host's logic and the operating system. Everything that
// needs a display, a tray area, a notification server or a browser sits behind these
// interfaces; the Linux backend (src/platform/gtk) implements them, and unit tests use
// fakes. A Windows backend would implement the same set.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app_context.h"
#include "result.h"

namespace nestwick {

struct Size {
  int width = 0;
  int height = 0;
};

struct Position {
  int x = 0;
  int y = 0;
};

// The host's side of one download the page started. The backend passes on the engine's
// steps in order, on the event-loop thread: destination once, received after each chunk
// written, then finished or failed once. Destroying the sink before then abandons the
// download.
class DownloadSink {
 public:
  virtual ~DownloadSink() = default;
  // The file the engine writes, given the name the page suggested and the size the
  // download announced (nullopt when unknown). A failure cancels the download.
  virtual Result<std::filesystem::path> destination(std::string_view suggested_name,
                                                    std::optional<std::uint64_t> announced_bytes) = 0;
  // The bytes written so far; false cancels the download.
  virtual bool received(std::uint64_t total_bytes) = 0;
  // The engine has written the whole file and closed it.
  virtual void finished() = 0;
  // The download ended without the whole file, cancelled ones included.
  virtual void failed(const std::string& reason) = 0;
};

// Operations on a created window. Every call happens on the event-loop thread. The
// boolean results report whether the platform accepted the request; callers that must
// not stop on a failed request (reveal, close-to-hide) ignore them.
class Window {
 public:
  virtual ~Window() = default;
  virtual const std::string& label() const = 0;

  virtual bool show() = 0;
  virtual bool hide() = 0;
  virtual bool minimize() = 0;
  virtual bool unminimize() = 0;
  virtual bool maximize() = 0;
  virtual bool unmaximize() = 0;
  virtual bool focus() = 0;
  virtual bool set_title(const std::string& title) = 0;
  // Asks the window to close, as the system's close button or shortcut would.
  virtual bool request_close() = 0;

  virtual bool is_visible() const = 0;
  virtual bool is_minimized() const = 0;
  virtual bool is_maximized() const = 0;
  virtual bool is_focused() const = 0;
  virtual std::string title() const = 0;
  virtual Size inner_size() const = 0;
  virtual Size outer_size() const = 0;
  virtual Position outer_position() const = 0;
  virtual double scale_factor() const = 0;

  // Called for every close request; returning true refuses the close.
  virtual void on_close_requested(std::function<bool()> handler) = 0;
  // Called after the window's size changed.
  virtual void on_resized(std::function<void(Size)> handler) = 0;

  // Called for every download started in the window (by its page or any frame in it),
  // with the address it comes from; a null sink refuses the download before anything
  // is written.
  virtual void on_download_started(
      std::function<std::unique_ptr<DownloadSink>(std::string_view source)> handler) = 0;

  // Runs a script in the page; used to deliver bridge replies and events.
  virtual void evaluate_script(const std::string& script) = 0;
};

struct MenuItemSpec {
  std::string id;
  std::string text;
  bool enabled = true;
};

enum class MouseButton { left, middle, right };
enum class ButtonState { pressed, released };
enum class TrayEventKind { click, double_click, enter, move, leave };

struct TrayEvent {
  TrayEventKind kind = TrayEventKind::click;
  MouseButton button = MouseButton::left;
  ButtonState state = ButtonState::released;
  Position position;
};

class TrayIcon {
 public:
  virtual ~TrayIcon() = default;
  virtual const std::string& id() const = 0;
  // Replaces the menu; throws std::runtime_error when the menu cannot be built.
  virtual void set_menu(const std::vector<MenuItemSpec>& items) = 0;
  virtual void set_show_menu_on_left_click(bool show) = 0;
  virtual void on_menu_event(std::function<void(std::string_view item_id)> handler) = 0;
  virtual void on_tray_event(std::function<void(const TrayEvent&)> handler) = 0;
};

enum class NotificationPermission { granted, denied, prompt };

class Notifier {
 public:
  virtual ~Notifier() = default;
  virtual NotificationPermission permission() = 0;
  virtual NotificationPermission request_permission() = 0;
  // Throws std::runtime_error with the reason when the system cannot show it.
  virtual void notify(const std::string& title, const std::string& body) = 0;
};

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // Opens an address with the system's default handler; throws std::runtime_error.
  virtual void open(const std::string& address) = 0;
};

// The application's shell: event loop, windows and tray. Single-threaded: every method
// except post() is called on the event-loop thread.
class Platform {
 public:
  virtual ~Platform() = default;

  // Creates the tray icon (shown at once, still without a menu). Throws on failure.
  virtual TrayIcon& create_tray_icon(const TrayIdentity& identity) = 0;
  // Runs the loop; on_ready runs once when the loop is up. Returns the exit code.
  virtual int run_event_loop(std::function<void()> on_ready) = 0;
  // Creates a window from its settings; on_page_message receives every raw message the
  // page's bridge sends. Throws std::runtime_error on failure.
  virtual Window& create_window(const WindowSettings& settings,
                                std::function<void(std::string_view raw_message)> on_page_message) = 0;
  virtual Window* find_window(std::string_view label) = 0;
  // Schedules work on the event-loop thread; callable from any thread.
  virtual void post(std::function<void()> task) = 0;
  // Ends the event loop; run_event_loop returns this code.
  virtual void quit(int exit_code) = 0;

  virtual Notifier& notifier() = 0;
  virtual UrlOpener& url_opener() = 0;
};

}  // namespace nestwick
