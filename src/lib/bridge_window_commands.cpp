/*
 * Registers the page's window commands, the version query and the event subscription commands, and
 * passes resize events on to the page. The window commands go through with_window, which finds the
 * window and wraps the query's value in a reply. Closures stored in the bridge and the window hold
 * app by reference, so it must outlive them. forward_window_events needs a window that already
 * exists and reads the subscription state set by the listen commands.
 */
#include "bridge_window_commands.h"

#include <functional>

namespace nestwick {
namespace {

using WindowQuery = std::function<nlohmann::json(Window&)>;

// The window the call names with `label` (admission has checked it is a text), else the
// main window. A label no window carries refuses the call instead of acting on another.
BridgeResult with_window(HostApp& app, const nlohmann::json& args, const WindowQuery& query) {
  const auto label = args.find("label");
  const bool named = label != args.end() && label->is_string();
  // A view into args, valid because args lives through the whole call. An empty label is still a
  // name, so it is looked up and not replaced by the main window.
  const std::string_view wanted = named ? std::string_view(label->get_ref<const std::string&>()) : kMainWindowLabel;
  Window* window = app.platform().find_window(wanted);
  if (window == nullptr) {
    return BridgeResult::failure(wanted == kMainWindowLabel ? "main window not found"
                                                            : "window " + std::string(wanted) + " not found");
  }
  return BridgeResult::success(query(*window));
}

nlohmann::json size_json(Size size) { return {{"width", size.width}, {"height", size.height}}; }

}  // namespace

void register_window_commands(HostApp& app) {
  auto& bridge = app.bridge();
  const auto add_window = [&](std::string command, WindowQuery query) {
    // The outer lambda may capture by reference since it is used only during registration, but
    // this one stays in the bridge and therefore owns its query.
    bridge.add_sync(std::move(command), [&app, query = std::move(query)](const nlohmann::json& args) {
      return with_window(app, args, query);
    });
  };
  // Actions answer nothing; a refused platform request is not an error for the page.
  const auto add_action = [&](std::string command, bool (Window::*action)()) {
    // The pointer to member is copied into the closure. Its bool is dropped, so an action that
    // returned false still answers success with null.
    add_window(std::move(command), [action](Window& window) {
      (window.*action)();
      return nlohmann::json(nullptr);
    });
  };
  add_action("window.show", &Window::show);
  add_action("window.hide", &Window::hide);
  add_action("window.close", &Window::request_close);
  add_action("window.minimize", &Window::minimize);
  add_action("window.unminimize", &Window::unminimize);
  add_action("window.maximize", &Window::maximize);
  add_action("window.unmaximize", &Window::unmaximize);
  add_action("window.setFocus", &Window::focus);

  add_window("window.isMaximized", [](Window& w) { return nlohmann::json(w.is_maximized()); });
  add_window("window.isMinimized", [](Window& w) { return nlohmann::json(w.is_minimized()); });
  add_window("window.isVisible", [](Window& w) { return nlohmann::json(w.is_visible()); });
  add_window("window.isFocused", [](Window& w) { return nlohmann::json(w.is_focused()); });
  add_window("window.getTitle", [](Window& w) { return nlohmann::json(w.title()); });
  add_window("window.getInnerSize", [](Window& w) { return size_json(w.inner_size()); });
  add_window("window.getOuterSize", [](Window& w) { return size_json(w.outer_size()); });
  add_window("window.getOuterPosition", [](Window& w) {
    const Position p = w.outer_position();
    return nlohmann::json{{"x", p.x}, {"y", p.y}};
  });
  add_window("window.toggleMaximizeFromDragRegion", [](Window& w) {
    // The state is read at the time of the call, so the page needs no query first: a maximized
    // window is restored, another is maximized.
    w.is_maximized() ? w.unmaximize() : w.maximize();
    return nlohmann::json(nullptr);
  });
  add_window("window.getScaleFactor", [](Window& w) { return nlohmann::json(w.scale_factor()); });
  bridge.add_sync("window.setTitle", [&app](const nlohmann::json& args) {
    // Checked before the window is looked up, so a call with both a bad title and an unknown label
    // reports the title.
    if (!args.contains("title") || !args["title"].is_string()) {
      return BridgeResult::failure("window.setTitle needs a text title");
    }
    return with_window(app, args, [&](Window& w) {
      w.set_title(args["title"].get<std::string>());
      return nlohmann::json(nullptr);
    });
  });

  bridge.add_sync("app.getVersion", [&app](const nlohmann::json&) {
    return BridgeResult::success(app.settings().version);
  });

  const auto subscription = [&app](bool listening) {
    // listening is captured by value, as the handler outlives the factory call that made it.
    return [&app, listening](const nlohmann::json& args) {
      if (!args.contains("event") || !args["event"].is_string()) {
        return BridgeResult::failure("an event name is required");
      }
      app.set_page_listening(args["event"].get<std::string>(), listening);
      return BridgeResult::success();
    };
  };
  bridge.add_sync("event.listen", subscription(true));
  bridge.add_sync("event.unlisten", subscription(false));
}

void forward_window_events(HostApp& app, Window& window) {
  window.on_resized([&app](Size size) {
    // Tested on each resize, so subscribing later works without reconnecting, and sizes seen while
    // nobody listens are not kept.
    if (app.page_listens("window.resized")) app.emit("window.resized", size_json(size));
  });
}

}  // namespace nestwick
