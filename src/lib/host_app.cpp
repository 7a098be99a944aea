/*
 * Carries messages between the native side and the page in the main window. Events from emit and
 * replies from the bridge both end in send_to_page, which wraps their JSON in a script and posts
 * it to the event loop. The list of events the page listens to is kept here too, and an event
 * entering that list triggers the callbacks registered for it.
 */
#include "host_app.h"

#include <algorithm>

namespace nestwick {

HostApp::HostApp(Platform& platform, HostSettings settings, BridgeDispatcher::Admission admission)
    : platform_(platform), settings_(std::move(settings)), bridge_(std::move(admission)) {}

void HostApp::reveal_main_window() {
  Window* window = platform_.find_window(kMainWindowLabel);
  if (window == nullptr) return;
  window->show();
  window->unminimize();
  window->focus();
}

void HostApp::exit(int code) { platform_.quit(code); }

void HostApp::emit(const std::string& event, const nlohmann::json& payload) {
  nlohmann::json message = {{"event", event}, {"payload", payload}};
  // Invalid UTF-8 in a payload turns into replacement characters; with the default handler dump
  // would throw.
  send_to_page(message.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void HostApp::send_to_page(const std::string& message_json) {
  // JSON is pasted in unquoted as a JavaScript expression; the && makes the script do nothing
  // while the page has not defined its receiver.
  std::string script =
      "window.__NESTWICK_HOST_RECEIVE__ && window.__NESTWICK_HOST_RECEIVE__(" + message_json + ");";
  // Messages may come from worker threads; the window is touched on the loop only.
  platform_.post([this, script = std::move(script)] {
    // Looked up when the task runs, because the window may have appeared or gone since the post.
    if (Window* window = platform_.find_window(kMainWindowLabel)) window->evaluate_script(script);
  });
}

bool HostApp::page_listens(const std::string& event) const {
  return std::find(listened_events_.begin(), listened_events_.end(), event) != listened_events_.end();
}

void HostApp::set_page_listening(const std::string& event, bool listening) {
  const auto it = std::find(listened_events_.begin(), listened_events_.end(), event);
  if (!listening) {
    if (it != listened_events_.end()) listened_events_.erase(it);
    return;
  }
  if (it != listened_events_.end()) return;
  // Recorded before the callbacks run, so page_listens already answers true inside them.
  listened_events_.push_back(event);
  for (const auto& [name, callback] : listen_callbacks_) {
    if (name == event) callback();
  }
}

// A callback registered while the page already listens is not run now; it waits until listening
// stops and starts again.
void HostApp::when_page_listens(std::string event, std::function<void()> callback) {
  listen_callbacks_.emplace_back(std::move(event), std::move(callback));
}

void HostApp::deliver_page_message(std::string_view raw_message) {
  bridge_.dispatch(raw_message, [this](const std::string& reply) { send_to_page(reply); });
}

}  // namespace nestwick
