#pragma once
// The running application as facilities and callbacks see it: the platform, the
// bridge, the main window by label, and the host's own operations.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bridge_dispatcher.h"
#include "platform.h"

namespace nestwick {

inline constexpr std::string_view kMainWindowLabel = "main";

struct HostSettings {
  std::string product_name;  // used in failure messages
  std::string version;
  std::optional<WindowSettings> main_window;  // absent: no window is configured
  TrayIdentity tray;
  std::vector<std::string> deep_link_schemes;
  std::vector<std::string> launch_args;  // this launch's arguments, program name excluded
  std::optional<std::filesystem::path> download_folder;  // absent: the page's downloads fail
};

class HostApp {
 public:
  HostApp(Platform& platform, HostSettings settings, BridgeDispatcher::Admission admission);

  Platform& platform() { return platform_; }
  const HostSettings& settings() const { return settings_; }
  BridgeDispatcher& bridge() { return bridge_; }

  // Show, unminimise and focus the main window; each failure is ignored.
  void reveal_main_window();
  // Ends the event loop and the process with this code.
  void exit(int code);

  // Sends an event to the page's listeners; a no-op before the window exists.
  // Callable from any thread: delivery is posted to the event loop.
  void emit(const std::string& event, const nlohmann::json& payload);
  // Whether the page has at least one listener for this event.
  bool page_listens(const std::string& event) const;
  void set_page_listening(const std::string& event, bool listening);
  // Runs once each time the page starts listening to this event (after not listening).
  void when_page_listens(std::string event, std::function<void()> callback);

  // Hands a raw page message to the bridge and the reply back to the main window.
  void deliver_page_message(std::string_view raw_message);

 private:
  void send_to_page(const std::string& message_json);

  Platform& platform_;
  HostSettings settings_;
  BridgeDispatcher bridge_;
  std::vector<std::string> listened_events_;
  std::vector<std::pair<std::string, std::function<void()>>> listen_callbacks_;
};

// A host facility: registered in a fixed order, initialised in that order.
class HostFacility {
 public:
  enum class Start { proceed, end_process };
  virtual ~HostFacility() = default;
  virtual std::string_view name() const = 0;
  // end_process stops start-up at once with exit code 0 (a second launch).
  virtual Start initialise(HostApp& app) = 0;
};

}  // namespace nestwick
