#include "gtk_main_window.h"

#include <iostream>
#include <stdexcept>

#include "page_scripts.h"

namespace nestwick::gtk {
namespace {

std::string message_text(WebKitJavascriptResult* result) {
  JSCValue* value = webkit_javascript_result_get_js_value(result);
  if (!jsc_value_is_string(value)) return {};
  gchar* text = jsc_value_to_string(value);
  std::string copy = text != nullptr ? text : "";
  g_free(text);
  return copy;
}

bool is_app_uri(const char* uri) {
  const std::string prefix = std::string(kAppScheme) + "://" + kAppHost + "/";
  return uri != nullptr && std::string_view(uri).substr(0, prefix.size()) == prefix;
}

bool has_web_scheme(std::string_view uri) {
  for (std::string_view scheme : {"http:", "https:", "about:", "data:", "blob:"}) {
    if (uri.substr(0, scheme.size()) == scheme) return true;
  }
  return false;
}

}  // namespace

GtkMainWindow::GtkMainWindow(const WindowSettings& settings, const WebViewSetup& setup,
                             std::function<void(std::string_view)> on_page_message)
    : label_(settings.label),
      min_width_(settings.min_width),
      min_height_(settings.min_height),
      assets_(setup.assets),
      message_token_(setup.message_token),
      on_page_message_(std::move(on_page_message)) {
  window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  if (window_ == nullptr) throw std::runtime_error("the main window could not be created");
  gtk_window_set_title(GTK_WINDOW(window_), settings.title.c_str());
  gtk_window_set_default_size(GTK_WINDOW(window_), settings.width, settings.height);
  GdkGeometry hints{};
  hints.min_width = settings.min_width;
  hints.min_height = settings.min_height;
  gtk_window_set_geometry_hints(GTK_WINDOW(window_), nullptr, &hints, GDK_HINT_MIN_SIZE);
  gtk_window_set_resizable(GTK_WINDOW(window_), settings.resizable);
  if (settings.centered) gtk_window_set_position(GTK_WINDOW(window_), GTK_WIN_POS_CENTER);
  if (!settings.decorations) {
    if (settings.shadow && gdk_screen_is_composited(gtk_widget_get_screen(window_))) {
      // An empty title bar widget gives a window without a title bar that keeps the
      // client-side shadow and resize edges, which plain undecorated windows lose.
      GtkWidget* titlebar = gtk_event_box_new();
      gtk_widget_set_size_request(titlebar, -1, 0);
      gtk_window_set_titlebar(GTK_WINDOW(window_), titlebar);
    } else {
      // Without a compositor there is no shadow to keep; a plain frameless window is
      // exactly the configured size.
      gtk_window_set_decorated(GTK_WINDOW(window_), FALSE);
    }
  }

  WebKitWebsiteDataManager* data = webkit_website_data_manager_new(
      "base-data-directory", setup.data_directory.c_str(), "base-cache-directory", setup.cache_directory.c_str(),
      nullptr);
  context_ = webkit_web_context_new_with_website_data_manager(data);
  g_object_unref(data);
  // One application, one page: keep the engine's memory caches small.
  webkit_web_context_set_cache_model(context_, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
  webkit_web_context_register_uri_scheme(context_, kAppScheme, &GtkMainWindow::on_scheme_request, this, nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context_);
  webkit_security_manager_register_uri_scheme_as_secure(security, kAppScheme);
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, kAppScheme);

  content_ = webkit_user_content_manager_new();
  const std::string bootstrap = page_bootstrap_script(message_token_);
  WebKitUserScript* script =
      webkit_user_script_new(bootstrap.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(content_, script);
  webkit_user_script_unref(script);
  const std::string bridge_signal = std::string("script-message-received::") + kBridgeHandlerName;
  const std::string drag_signal = std::string("script-message-received::") + kDragHandlerName;
  g_signal_connect(content_, bridge_signal.c_str(), G_CALLBACK(&GtkMainWindow::on_bridge_message), this);
  g_signal_connect(content_, drag_signal.c_str(), G_CALLBACK(&GtkMainWindow::on_drag_message), this);
  if (!webkit_user_content_manager_register_script_message_handler(content_, kBridgeHandlerName) ||
      !webkit_user_content_manager_register_script_message_handler(content_, kDragHandlerName)) {
    throw std::runtime_error("the host bridge could not be registered with the web view");
  }

  web_view_ = WEBKIT_WEB_VIEW(
      g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context_, "user-content-manager", content_, nullptr));
  if (web_view_ == nullptr) throw std::runtime_error("the web view could not be created");
  WebKitSettings* web_settings = webkit_web_view_get_settings(web_view_);
  webkit_settings_set_enable_developer_extras(web_settings, setup.developer_tools);
  webkit_settings_set_javascript_can_open_windows_automatically(web_settings, FALSE);
  // The client never navigates back to a previous document, so a page cache only costs memory.
  webkit_settings_set_enable_page_cache(web_settings, FALSE);
  webkit_settings_set_hardware_acceleration_policy(web_settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  g_signal_connect(web_view_, "decide-policy", G_CALLBACK(&GtkMainWindow::on_decide_policy), this);
  g_signal_connect(web_view_, "create", G_CALLBACK(&GtkMainWindow::on_create), this);
  g_signal_connect(web_view_, "button-press-event", G_CALLBACK(&GtkMainWindow::on_button_press), this);
  if (setup.report_first_render) {
    g_signal_connect(web_view_, "load-changed", G_CALLBACK(&GtkMainWindow::on_load_changed), this);
  }
  gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(web_view_));

  g_signal_connect(window_, "delete-event", G_CALLBACK(&GtkMainWindow::on_delete), this);
  g_signal_connect(window_, "window-state-event", G_CALLBACK(&GtkMainWindow::on_state), this);
  g_signal_connect(window_, "configure-event", G_CALLBACK(&GtkMainWindow::on_configure), this);

  const std::string entry = std::string(kAppScheme) + "://" + kAppHost + "/" + settings.entry_document;
  webkit_web_view_load_uri(web_view_, entry.c_str());
  gtk_widget_show_all(GTK_WIDGET(web_view_));
  if (settings.visible) {
    gtk_widget_show_all(window_);
    if (settings.focus) gtk_window_present(GTK_WINDOW(window_));
  }
}

GtkMainWindow::~GtkMainWindow() {
  if (window_ != nullptr) gtk_widget_destroy(window_);
  if (content_ != nullptr) g_object_unref(content_);
  if (context_ != nullptr) g_object_unref(context_);
}

bool GtkMainWindow::show() {
  gtk_widget_show(window_);
  return true;
}

bool GtkMainWindow::hide() {
  gtk_widget_hide(window_);
  return true;
}

bool GtkMainWindow::minimize() {
  gtk_window_iconify(GTK_WINDOW(window_));
  return true;
}

bool GtkMainWindow::unminimize() {
  gtk_window_deiconify(GTK_WINDOW(window_));
  return true;
}

bool GtkMainWindow::maximize() {
  gtk_window_maximize(GTK_WINDOW(window_));
  return true;
}

bool GtkMainWindow::unmaximize() {
  gtk_window_unmaximize(GTK_WINDOW(window_));
  return true;
}

bool GtkMainWindow::focus() {
  gtk_window_present(GTK_WINDOW(window_));
  gtk_widget_grab_focus(GTK_WIDGET(web_view_));
  return true;
}

bool GtkMainWindow::set_title(const std::string& title) {
  gtk_window_set_title(GTK_WINDOW(window_), title.c_str());
  return true;
}

bool GtkMainWindow::request_close() {
  // Goes through the same path as the system's close request.
  GdkEvent* event = gdk_event_new(GDK_DELETE);
  if (GdkWindow* gdk = gtk_widget_get_window(window_)) event->any.window = GDK_WINDOW(g_object_ref(gdk));
  gboolean handled = FALSE;
  g_signal_emit_by_name(window_, "delete-event", event, &handled);
  gdk_event_free(event);
  if (!handled) gtk_widget_hide(window_);
  return true;
}

bool GtkMainWindow::is_visible() const { return gtk_widget_get_visible(window_); }
bool GtkMainWindow::is_minimized() const { return (state_ & GDK_WINDOW_STATE_ICONIFIED) != 0; }
bool GtkMainWindow::is_maximized() const { return gtk_window_is_maximized(GTK_WINDOW(window_)); }
bool GtkMainWindow::is_focused() const { return gtk_window_is_active(GTK_WINDOW(window_)); }
std::string GtkMainWindow::title() const {
  const char* text = gtk_window_get_title(GTK_WINDOW(window_));
  return text != nullptr ? text : "";
}

Size GtkMainWindow::inner_size() const {
  GtkAllocation allocation;
  gtk_widget_get_allocation(GTK_WIDGET(web_view_), &allocation);
  return {allocation.width, allocation.height};
}

Size GtkMainWindow::outer_size() const {
  int width = 0;
  int height = 0;
  gtk_window_get_size(GTK_WINDOW(window_), &width, &height);
  return {width, height};
}

Position GtkMainWindow::outer_position() const {
  int x = 0;
  int y = 0;
  gtk_window_get_position(GTK_WINDOW(window_), &x, &y);
  return {x, y};
}

double GtkMainWindow::scale_factor() const { return gtk_widget_get_scale_factor(window_); }

void GtkMainWindow::evaluate_script(const std::string& script) {
  webkit_web_view_evaluate_javascript(web_view_, script.c_str(), static_cast<gssize>(script.size()), nullptr,
                                      nullptr, nullptr, nullptr, nullptr);
}

gboolean GtkMainWindow::on_delete(GtkWidget*, GdkEvent*, gpointer self) {
  auto* window = static_cast<GtkMainWindow*>(self);
  return window->close_handler_ && window->close_handler_() ? TRUE : FALSE;
}

gboolean GtkMainWindow::on_state(GtkWidget*, GdkEventWindowState* event, gpointer self) {
  static_cast<GtkMainWindow*>(self)->state_ = event->new_window_state;
  return FALSE;
}

gboolean GtkMainWindow::on_configure(GtkWidget*, GdkEventConfigure* event, gpointer self) {
  auto* window = static_cast<GtkMainWindow*>(self);
  // Without a window manager nobody enforces the size hints; keep the minimum ourselves.
  if (event->width < window->min_width_ || event->height < window->min_height_) {
    gtk_window_resize(GTK_WINDOW(window->window_), std::max(event->width, window->min_width_),
                      std::max(event->height, window->min_height_));
  }
  const Size size{event->width, event->height};
  if (size.width != window->last_size_.width || size.height != window->last_size_.height) {
    window->last_size_ = size;
    if (window->resize_handler_) window->resize_handler_(size);
  }
  return FALSE;
}

gboolean GtkMainWindow::on_button_press(GtkWidget*, GdkEventButton* event, gpointer self) {
  auto* window = static_cast<GtkMainWindow*>(self);
  window->press_button_ = static_cast<int>(event->button);
  window->press_root_x_ = static_cast<int>(event->x_root);
  window->press_root_y_ = static_cast<int>(event->y_root);
  window->press_time_ = event->time;
  return FALSE;  // the page still gets the press
}

void GtkMainWindow::on_bridge_message(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer self) {
  auto* window = static_cast<GtkMainWindow*>(self);
  if (window->on_page_message_) window->on_page_message_(message_text(result));
}

void GtkMainWindow::on_drag_message(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer self) {
  auto* window = static_cast<GtkMainWindow*>(self);
  const std::string text = message_text(result);
  const std::string token_field = "\"token\":\"" + window->message_token_ + "\"";
  if (text.find(token_field) == std::string::npos) return;
  if (text.find("\"toggle-maximize\"") != std::string::npos) {
    window->is_maximized() ? window->unmaximize() : window->maximize();
    return;
  }
  // Move only while the press that started it is still held.
  GdkWindow* gdk = gtk_widget_get_window(window->window_);
  GdkSeat* seat = gdk != nullptr ? gdk_display_get_default_seat(gdk_window_get_display(gdk)) : nullptr;
  GdkDevice* pointer = seat != nullptr ? gdk_seat_get_pointer(seat) : nullptr;
  if (pointer == nullptr || window->press_button_ != 1) return;
  GdkModifierType mask{};
  gdk_window_get_device_position(gdk, pointer, nullptr, nullptr, &mask);
  if ((mask & GDK_BUTTON1_MASK) == 0) return;
  gtk_window_begin_move_drag(GTK_WINDOW(window->window_), window->press_button_, window->press_root_x_,
                             window->press_root_y_, window->press_time_);
}

gboolean GtkMainWindow::on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                                         WebKitPolicyDecisionType type, gpointer) {
  if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    // The page never opens windows; outside links go through the opener instead.
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) return FALSE;
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  if (is_app_uri(uri)) return FALSE;
  const bool link_click = webkit_navigation_action_get_navigation_type(action) == WEBKIT_NAVIGATION_TYPE_LINK_CLICKED;
  // A clicked outside link would replace the client with no way back; embedded web
  // frames may still load their own pages.
  if (link_click || uri == nullptr || !has_web_scheme(uri)) {
    std::cerr << "[window] blocked a navigation away from the app\n";
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  return FALSE;
}

void GtkMainWindow::on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer) {
  if (event != WEBKIT_LOAD_FINISHED) return;
  // Once the routed page (the sibling after the router outlet) is painted, the time of
  // the first contentful paint, else of that frame, as milliseconds since the epoch.
  static constexpr const char* kFirstRender = R"JS(
    return await new Promise((resolve) => {
      const painted = () => {
        const paint = performance.getEntriesByName('first-contentful-paint')[0];
        resolve(performance.timeOrigin + (paint ? paint.startTime : performance.now()));
      };
      const check = () => document.querySelector('router-outlet + *')
        ? requestAnimationFrame(() => requestAnimationFrame(painted))
        : setTimeout(check, 5);
      check();
    });)JS";
  webkit_web_view_call_async_javascript_function(
      view, kFirstRender, -1, nullptr, nullptr, nullptr, nullptr,
      [](GObject* source, GAsyncResult* result, gpointer) {
        GError* error = nullptr;
        JSCValue* value = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(source), result, &error);
        if (value == nullptr) {
          std::cerr << "[benchmark] first render not measured: " << (error != nullptr ? error->message : "") << '\n';
          if (error != nullptr) g_error_free(error);
          return;
        }
        std::cerr << "[benchmark] first render at " << std::fixed << jsc_value_to_double(value) << '\n';
        g_object_unref(value);
      },
      nullptr);
}

GtkWidget* GtkMainWindow::on_create(WebKitWebView*, WebKitNavigationAction*, gpointer) { return nullptr; }

void GtkMainWindow::on_scheme_request(WebKitURISchemeRequest* request, gpointer self) {
  static_cast<GtkMainWindow*>(self)->serve(request);
}

void GtkMainWindow::serve(WebKitURISchemeRequest* request) {
  const char* uri = webkit_uri_scheme_request_get_uri(request);
  GUri* parsed = g_uri_parse(uri, G_URI_FLAGS_ENCODED, nullptr);
  const bool own_host = parsed != nullptr && g_strcmp0(g_uri_get_host(parsed), kAppHost) == 0;
  std::string path = parsed != nullptr ? g_uri_get_path(parsed) : "";
  if (parsed != nullptr) g_uri_unref(parsed);
  std::string error;
  std::optional<ServedAsset> asset;
  if (own_host) {
    asset = assets_(path, error);
  } else {
    error = "unknown host";
  }
  if (!asset) {
    GError* failure = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, error.c_str());
    webkit_uri_scheme_request_finish_error(request, failure);
    g_error_free(failure);
    return;
  }
  const auto length = static_cast<gint64>(asset->bytes.size());
  GBytes* bytes = g_bytes_new(asset->bytes.data(), asset->bytes.size());
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  g_bytes_unref(bytes);
  WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, length);
  webkit_uri_scheme_response_set_content_type(response, asset->media_type.c_str());
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
}

}  // namespace nestwick::gtk
