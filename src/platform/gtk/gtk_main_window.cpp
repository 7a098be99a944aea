/*
 * Builds a GTK window around a WebKit view that loads its pages through the application's own URI
 * scheme, and keeps its main frame on that origin. The constructor wires everything in sequence:
 * window, web context with the scheme handler, content manager with scripts and message handlers,
 * then the view, whose first load starts last. From then on control comes in through static signal
 * callbacks, which get the object back from their user data pointer and work on its members.
 * Requests for app documents go to serve(), navigations pass the two policy checks, and page
 * messages go to the owner or start a window drag. Button presses, the window state and the crash
 * count are stored by one callback for later use by another method.
 */
#include "gtk_main_window.h"

#include <algorithm>
#include <iostream>
#include <stdexcept>

#include "app_origin.h"
#include "bounded_json.h"
#include "navigation_policy.h"
#include "page_scripts.h"
#include "webkit_download_follower.h"

namespace nestwick::gtk {
namespace {

// A value that is not a string gives an empty result instead of being converted, so a page posting
// the number 5 does not arrive as the text "5". The JSCValue belongs to the result and is not
// released here, while the converted text is a new allocation that must go through g_free, which
// accepts null.
std::string message_text(WebKitJavascriptResult* result) {
  JSCValue* value = webkit_javascript_result_get_js_value(result);
  if (!jsc_value_is_string(value)) return {};
  gchar* text = jsc_value_to_string(value);
  std::string copy = text != nullptr ? text : "";
  g_free(text);
  return copy;
}

// Compared with the crash count after it has been raised, so this is the number of reloads allowed
// between two finished loads, not the number of crashes.
constexpr int kMaxCrashReloads = 3;

// Translates WebKit's enumeration into the one the navigation policy takes, which keeps that
// policy free of WebKit types. Resubmitting a form counts as submitting it. There is no default
// label, so a compiler can warn about an enumerator not listed here; such a value still ends as
// other.
NavigationKind navigation_kind(WebKitNavigationType type) {
  switch (type) {
    case WEBKIT_NAVIGATION_TYPE_LINK_CLICKED: return NavigationKind::link_click;
    case WEBKIT_NAVIGATION_TYPE_FORM_SUBMITTED:
    case WEBKIT_NAVIGATION_TYPE_FORM_RESUBMITTED: return NavigationKind::form_submission;
    case WEBKIT_NAVIGATION_TYPE_BACK_FORWARD: return NavigationKind::back_forward;
    case WEBKIT_NAVIGATION_TYPE_RELOAD: return NavigationKind::reload;
    case WEBKIT_NAVIGATION_TYPE_OTHER: break;
  }
  return NavigationKind::other;
}

// Only the scheme: the address itself may carry what the page meant to send away.
std::string scheme_of(const char* uri) {
  const std::string_view text = uri != nullptr ? uri : "";
  // Text without a colon makes find() return npos, and the minimum then cuts it to 16 characters,
  // so a malformed address cannot fill the log. For example "data:text/html" gives "data", and a
  // null address gives an empty string.
  return std::string(text.substr(0, std::min(text.find(':'), std::size_t{16})));
}

// A null world puts the script in the page's own world, where page code shares its globals; a
// named world sees the same document but has separate globals. Scripts run in the top frame at
// document start, before the page's own scripts, so what they set up is there when the page needs
// it.
void add_user_script(WebKitUserContentManager* content, const std::string& source, const char* world) {
  // Only documents of the app origin: a foreign document never gets these scripts.
  const std::string app_documents = std::string(kAppOrigin) + "/*";
  // WebKit expects a null-terminated list. The array borrows its text from app_documents, which
  // therefore has to stay alive until the script has been created.
  const char* const allow[] = {app_documents.c_str(), nullptr};
  WebKitUserScript* script =
      world != nullptr
          ? webkit_user_script_new_for_world(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, world, allow, nullptr)
          : webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                   WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allow, nullptr);
  // The manager takes its own reference, so the one from the constructor call is given up right
  // after.
  webkit_user_content_manager_add_script(content, script);
  webkit_user_script_unref(script);
}

// Applied to the notice label's own style context in the constructor, so the bare "label" selector
// does not reach other labels.
constexpr const char* kNoticeStyle =
    "label { background-color: rgba(30, 31, 34, 0.94); color: #ffffff; padding: 14px 20px;"
    " border-radius: 8px; font-size: 15px; }";

}  // namespace

// Copies what later callbacks need, since settings and setup are not kept. product_title_ is such
// a copy: a later set_title() changes the title bar but not the name in the crash notice. The
// order of the body matters: the view needs the finished context and content manager, and the
// first load needs the scheme, the scripts and the signal handlers in place.
GtkMainWindow::GtkMainWindow(const WindowSettings& settings, const WebViewSetup& setup,
                             std::function<void(std::string_view)> on_page_message)
    : label_(settings.label),
      min_width_(settings.min_width),
      min_height_(settings.min_height),
      assets_(setup.assets),
      message_token_(setup.message_token),
      entry_uri_(std::string(kAppOrigin) + "/" + settings.entry_document),
      product_title_(settings.title),
      open_outside_(setup.open_outside),
      on_page_message_(std::move(on_page_message)) {
  window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  if (window_ == nullptr) throw std::runtime_error("the main window could not be created");
  gtk_window_set_title(GTK_WINDOW(window_), settings.title.c_str());
  set_window_icons(setup.window_icons);
  gtk_window_set_default_size(GTK_WINDOW(window_), settings.width, settings.height);
  // The flag passed with the hints names the fields that count, here the minimum size; the other
  // zeroed fields are ignored. on_configure() enforces the same minimum again.
  GdkGeometry hints{};
  hints.min_width = settings.min_width;
  hints.min_height = settings.min_height;
  gtk_window_set_geometry_hints(GTK_WINDOW(window_), nullptr, &hints, GDK_HINT_MIN_SIZE);
  gtk_window_set_resizable(GTK_WINDOW(window_), settings.resizable);
  if (settings.centered) gtk_window_set_position(GTK_WINDOW(window_), GTK_WIN_POS_CENTER);
  if (!settings.decorations) {
    // Decided once, when the window is built: a compositor that starts or stops later does not
    // change which kind of frameless window this is.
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

  // The directories can be given only when the manager is created, and the manager only when the
  // context is created, so both come before anything else touches the context. The context holds
  // its own reference to the manager, hence the release two lines further on.
  WebKitWebsiteDataManager* data = webkit_website_data_manager_new(
      "base-data-directory", setup.data_directory.c_str(), "base-cache-directory", setup.cache_directory.c_str(),
      nullptr);
  context_ = webkit_web_context_new_with_website_data_manager(data);
  g_object_unref(data);
  // One application, one page: keep the engine's memory caches small.
  webkit_web_context_set_cache_model(context_, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
  const std::string scheme(kAppScheme);
  // The scheme has to be registered before the first load, because the entry document is itself
  // served through it. The callback gets this object as a plain pointer and nothing is freed with
  // it.
  webkit_web_context_register_uri_scheme(context_, scheme.c_str(), &GtkMainWindow::on_scheme_request, this, nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context_);
  // Marking the scheme as secure keeps its resources from being treated as insecure content, and
  // marking it as CORS-enabled lets cross-origin requests to it follow the CORS rules instead of
  // being refused for their scheme.
  webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());
  g_signal_connect(context_, "download-started", G_CALLBACK(&GtkMainWindow::on_engine_download), this);

  content_ = webkit_user_content_manager_new();
  // The page script shares the page's world. The bridge script carries the message token, so it
  // goes into the named world where page code cannot read its variables.
  add_user_script(content_, page_world_script(), nullptr);
  add_user_script(content_, bridge_world_script(message_token_), kBridgeWorldName);
  if (!setup.benchmark_script.empty()) add_user_script(content_, setup.benchmark_script, nullptr);
  const std::string bridge_signal = std::string("script-message-received::") + kBridgeHandlerName;
  const std::string drag_signal = std::string("script-message-received::") + kDragHandlerName;
  // Connected before the handlers are registered below, so that no message can arrive without a
  // receiver. The part after "::" is the signal detail and must equal the registered handler name.
  g_signal_connect(content_, bridge_signal.c_str(), G_CALLBACK(&GtkMainWindow::on_bridge_message), this);
  g_signal_connect(content_, drag_signal.c_str(), G_CALLBACK(&GtkMainWindow::on_drag_message), this);
  // The handlers exist only in the host's own script world, out of reach of page scripts.
  if (!webkit_user_content_manager_register_script_message_handler_in_world(content_, kBridgeHandlerName,
                                                                            kBridgeWorldName) ||
      !webkit_user_content_manager_register_script_message_handler_in_world(content_, kDragHandlerName,
                                                                            kBridgeWorldName)) {
    // Registration fails when the name is already taken in that world. Without the bridge the page
    // could not reach the host at all, so construction stops here.
    throw std::runtime_error("the host bridge could not be registered with the web view");
  }

  // Built through g_object_new because context and content manager can be set only at construction
  // and both are needed. The new view has a floating reference, which the overlay takes over when
  // the view is added to it; web_view_ stays a borrowed pointer.
  web_view_ = WEBKIT_WEB_VIEW(
      g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context_, "user-content-manager", content_, nullptr));
  if (web_view_ == nullptr) throw std::runtime_error("the web view could not be created");
  WebKitSettings* web_settings = webkit_web_view_get_settings(web_view_);
  webkit_settings_set_enable_developer_extras(web_settings, setup.developer_tools);
  // Stops scripts from opening windows without a user action. Requests that do come from a click
  // are turned down in on_decide_policy() and on_create().
  webkit_settings_set_javascript_can_open_windows_automatically(web_settings, FALSE);
  // The client never navigates back to a previous document, so a page cache only costs memory.
  webkit_settings_set_enable_page_cache(web_settings, FALSE);
  webkit_settings_set_hardware_acceleration_policy(web_settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  if (!setup.benchmark_script.empty()) webkit_settings_set_enable_write_console_messages_to_stdout(web_settings, TRUE);
  g_signal_connect(web_view_, "decide-policy", G_CALLBACK(&GtkMainWindow::on_decide_policy), this);
  g_signal_connect(web_view_, "create", G_CALLBACK(&GtkMainWindow::on_create), this);
  g_signal_connect(web_view_, "button-press-event", G_CALLBACK(&GtkMainWindow::on_button_press), this);
  g_signal_connect(web_view_, "load-changed", G_CALLBACK(&GtkMainWindow::on_load_changed), this);
  g_signal_connect(web_view_, "web-process-terminated", G_CALLBACK(&GtkMainWindow::on_web_process_terminated), this);
  // A second handler on the same signal. GTK runs handlers in the order they were connected, so
  // on_load_changed() has already done its work when the measurement begins.
  if (setup.report_first_render) {
    g_signal_connect(web_view_, "load-changed", G_CALLBACK(&GtkMainWindow::on_first_render_load), this);
  }
  // The overlay lets the notice lie on top of the web view without taking space from it, so
  // showing or hiding the notice does not resize the page.
  GtkWidget* overlay = gtk_overlay_new();
  gtk_container_add(GTK_CONTAINER(overlay), GTK_WIDGET(web_view_));
  notice_ = gtk_label_new(nullptr);
  gtk_label_set_line_wrap(GTK_LABEL(notice_), TRUE);
  gtk_widget_set_halign(notice_, GTK_ALIGN_CENTER);
  gtk_widget_set_valign(notice_, GTK_ALIGN_CENTER);
  // Keeps the show_all calls below from revealing the empty notice at start-up. An explicit
  // gtk_widget_show, as used after a crash, still works.
  gtk_widget_set_no_show_all(notice_, TRUE);
  GtkCssProvider* style = gtk_css_provider_new();
  gtk_css_provider_load_from_data(style, kNoticeStyle, -1, nullptr);
  gtk_style_context_add_provider(gtk_widget_get_style_context(notice_), GTK_STYLE_PROVIDER(style),
                                 GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  g_object_unref(style);
  gtk_overlay_add_overlay(GTK_OVERLAY(overlay), notice_);
  gtk_container_add(GTK_CONTAINER(window_), overlay);

  g_signal_connect(window_, "delete-event", G_CALLBACK(&GtkMainWindow::on_delete), this);
  g_signal_connect(window_, "window-state-event", G_CALLBACK(&GtkMainWindow::on_state), this);
  g_signal_connect(window_, "configure-event", G_CALLBACK(&GtkMainWindow::on_configure), this);

  // Loading starts even when the window is to stay hidden, so the page can be ready by the time
  // show() is called.
  webkit_web_view_load_uri(web_view_, entry_uri_.c_str());
  // Marks the content as visible while the window itself is not shown yet. show() reveals just the
  // top-level widget, so without this a window created hidden would come up empty.
  gtk_widget_show_all(overlay);
  if (settings.visible) {
    gtk_widget_show_all(window_);
    if (settings.focus) gtk_window_present(GTK_WINDOW(window_));
  }
}

// Destroying the window also takes down the web view and the notice, which it owns. The content
// manager and the context are released after it because this object holds separate references to
// them.
GtkMainWindow::~GtkMainWindow() {
  if (window_ != nullptr) gtk_widget_destroy(window_);
  if (content_ != nullptr) g_object_unref(content_);
  if (context_ != nullptr) {
    // Downloads may outlive the window; they must not reach back into it.
    g_signal_handlers_disconnect_by_data(context_, this);
    g_object_unref(context_);
  }
}

bool GtkMainWindow::show() {
  gtk_widget_show(window_);
  return true;
}

bool GtkMainWindow::hide() {
  gtk_widget_hide(window_);
  return true;
}

// As with the other state changes here, true means that the request was handed to GTK. The window
// manager acts on it later or may ignore it, so is_minimized() can still give the old answer right
// after this call.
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

// Presenting the window raises it and asks for activation; the second call moves keyboard focus
// inside it to the page, so that typing reaches the web view.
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
  // The event owns a reference to its window and gdk_event_free drops it, so one is added here.
  // Without it the free would release a reference that belongs to GTK. A window not yet realized
  // has no GdkWindow and the field stays null.
  if (GdkWindow* gdk = gtk_widget_get_window(window_)) event->any.window = GDK_WINDOW(g_object_ref(gdk));
  gboolean handled = FALSE;
  // Runs on_delete() synchronously, and handled receives its answer, so the close handler has
  // finished before the next line.
  g_signal_emit_by_name(window_, "delete-event", event, &handled);
  gdk_event_free(event);
  // Emitting the signal by hand does not bring GTK's usual destruction of the window. An unhandled
  // request therefore hides it, and window_ stays valid for a later show().
  if (!handled) gtk_widget_hide(window_);
  return true;
}

bool GtkMainWindow::is_visible() const { return gtk_widget_get_visible(window_); }
// GTK 3 has no direct query for this, so the answer comes from the flags on_state() saved from the
// latest window state event. Before the first such event it is false.
bool GtkMainWindow::is_minimized() const { return (state_ & GDK_WINDOW_STATE_ICONIFIED) != 0; }
bool GtkMainWindow::is_maximized() const { return gtk_window_is_maximized(GTK_WINDOW(window_)); }
bool GtkMainWindow::is_focused() const { return gtk_window_is_active(GTK_WINDOW(window_)); }
std::string GtkMainWindow::title() const {
  const char* text = gtk_window_get_title(GTK_WINDOW(window_));
  return text != nullptr ? text : "";
}

// The area the page gets, in logical pixels: at a scale factor of 2, a width of 800 covers 1600
// device pixels.
Size GtkMainWindow::inner_size() const {
  GtkAllocation allocation;
  gtk_widget_get_allocation(GTK_WIDGET(web_view_), &allocation);
  return {allocation.width, allocation.height};
}

// The size as GTK counts it, in logical pixels and without any frame the window manager draws
// around the window.
Size GtkMainWindow::outer_size() const {
  int width = 0;
  int height = 0;
  gtk_window_get_size(GTK_WINDOW(window_), &width, &height);
  return {width, height};
}

// Depends on the display system: Wayland does not tell clients where their windows are on the
// screen, so the values are meaningful under X11.
Position GtkMainWindow::outer_position() const {
  int x = 0;
  int y = 0;
  gtk_window_get_position(GTK_WINDOW(window_), &x, &y);
  return {x, y};
}

// GTK 3 reports a whole number here, so a fractional desktop scale does not show up in the result.
double GtkMainWindow::scale_factor() const { return gtk_widget_get_scale_factor(window_); }

// Runs asynchronously in the page's own world. With no callback given, the script's result and any
// exception it throws are not reported back to the caller.
void GtkMainWindow::evaluate_script(const std::string& script) {
  webkit_web_view_evaluate_javascript(web_view_, script.c_str(), static_cast<gssize>(script.size()), nullptr,
                                      nullptr, nullptr, nullptr, nullptr);
}

// TRUE stops GTK from destroying the window, so a close handler that returns true has taken charge
// of the request. With no handler set the answer is FALSE. request_close() reads the same answer.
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
    // Each side is raised separately: with a minimum of 800 by 600, an event of 700 by 900 asks
    // for 800 by 900. The resize takes effect later and brings its own configure event.
    gtk_window_resize(GTK_WINDOW(window->window_), std::max(event->width, window->min_width_),
                      std::max(event->height, window->min_height_));
  }
  const Size size{event->width, event->height};
  // Configure events also arrive when the window merely moves, so the size is compared with the
  // last one reported. It is stored before the handler runs, so a nested event of the same size is
  // not reported twice.
  if (size.width != window->last_size_.width || size.height != window->last_size_.height) {
    window->last_size_ = size;
    if (window->resize_handler_) window->resize_handler_(size);
  }
  return FALSE;
}

// Remembers the latest press, because a drag message from the page comes later and by another
// route, without the button, root coordinates and time that a window move needs.
gboolean GtkMainWindow::on_button_press(GtkWidget*, GdkEventButton* event, gpointer self) {
  auto* window = static_cast<GtkMainWindow*>(self);
  window->press_button_ = static_cast<int>(event->button);
  window->press_root_x_ = static_cast<int>(event->x_root);
  window->press_root_y_ = static_cast<int>(event->y_root);
  window->press_time_ = event->time;
  return FALSE;  // the page still gets the press
}

// A view that has no address yet counts as not showing the app, so messages are refused until a
// page is there.
bool GtkMainWindow::shows_app_origin() const {
  const char* uri = webkit_web_view_get_uri(web_view_);
  return uri != nullptr && is_app_origin_url(uri);
}

void GtkMainWindow::on_bridge_message(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer self) {
  auto* window = static_cast<GtkMainWindow*>(self);
  // The sender's own origin travels in the message (the dispatcher checks it); the main
  // frame must show the app origin as well.
  if (!window->shows_app_origin()) {
    std::cerr << "[bridge] dropped a message while the window shows another origin\n";
    return;
  }
  // The receiver gets a view into a temporary string that is gone once the call returns, so it has
  // to copy whatever it wants to keep. A message that is not a string arrives as empty text.
  if (window->on_page_message_) window->on_page_message_(message_text(result));
}

void GtkMainWindow::on_drag_message(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer self) {
  auto* window = static_cast<GtkMainWindow*>(self);
  const BoundedJson message = parse_bounded_json(message_text(result), JsonLimits{4096, 2});
  // Parsing success and the object type are tested first because the fields are read by key
  // afterwards. A message failing one of these tests is dropped without a log line.
  if (!window->shows_app_origin() || !message.ok() || !message.value.is_object() ||
      message.value.value("token", "") != window->message_token_ ||
      message.value.value("origin", "") != kAppOrigin) {
    return;
  }
  // Any other action, or none, falls through to the window move below.
  if (message.value.value("action", "") == "toggle-maximize") {
    window->is_maximized() ? window->unmaximize() : window->maximize();
    return;
  }
  // Move only while the press that started it is still held.
  GdkWindow* gdk = gtk_widget_get_window(window->window_);
  GdkSeat* seat = gdk != nullptr ? gdk_display_get_default_seat(gdk_window_get_display(gdk)) : nullptr;
  GdkDevice* pointer = seat != nullptr ? gdk_seat_get_pointer(seat) : nullptr;
  // Button 1 is the primary button. Before the first press the stored value is 0, which also ends
  // here.
  if (pointer == nullptr || window->press_button_ != 1) return;
  GdkModifierType mask{};
  // Asks for the button state at this moment. The message has crossed from the page's process, so
  // the button may have been released on the way, and a move begun then would leave the window
  // stuck to the pointer.
  gdk_window_get_device_position(gdk, pointer, nullptr, nullptr, &mask);
  if ((mask & GDK_BUTTON1_MASK) == 0) return;
  gtk_window_begin_move_drag(GTK_WINDOW(window->window_), window->press_button_, window->press_root_x_,
                             window->press_root_y_, window->press_time_);
}

// TRUE tells WebKit that the decision has been made here; FALSE leaves it to WebKit's default
// handling. The two helpers return true when they have refused the load.
gboolean GtkMainWindow::on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                                         WebKitPolicyDecisionType type, gpointer self) {
  auto* window = static_cast<GtkMainWindow*>(self);
  switch (type) {
    case WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION:
      // The page never opens windows; outside links go through the opener instead.
      webkit_policy_decision_ignore(decision);
      return TRUE;
    case WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION:
      return window->decide_navigation(WEBKIT_NAVIGATION_POLICY_DECISION(decision)) ? TRUE : FALSE;
    case WEBKIT_POLICY_DECISION_TYPE_RESPONSE:
      return window->decide_response(WEBKIT_RESPONSE_POLICY_DECISION(decision)) ? TRUE : FALSE;
  }
  return FALSE;
}

bool GtkMainWindow::decide_navigation(WebKitNavigationPolicyDecision* decision) {
  WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(decision);
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  // The namespace is spelled out because inside this member the plain name would find the member
  // itself, not the free function holding the rules.
  const NavigationVerdict verdict = nestwick::decide_navigation(
      {uri != nullptr ? uri : "", navigation_kind(webkit_navigation_action_get_navigation_type(action)),
       webkit_navigation_action_is_user_gesture(action) != FALSE});
  if (verdict == NavigationVerdict::load) return false;
  webkit_policy_decision_ignore(WEBKIT_POLICY_DECISION(decision));
  // The load has been cancelled by now, so the address either goes to the opener or is refused
  // with a log line. An open_outside verdict without a callback set ends in the log as well.
  if (verdict == NavigationVerdict::open_outside && open_outside_) {
    open_outside_(uri);
  } else {
    std::cerr << "[window] refused a navigation away from the app (" << scheme_of(uri) << ")\n";
  }
  return true;
}

bool GtkMainWindow::decide_response(WebKitResponsePolicyDecision* decision) {
  // Frames may show their own pages; the main frame only ever shows ours, however the
  // navigation began (script, form, another frame, redirect, history).
  if (!webkit_response_policy_decision_is_main_frame_main_resource(decision)) return false;
  const char* requested = webkit_uri_request_get_uri(webkit_response_policy_decision_get_request(decision));
  const char* answered = webkit_uri_response_get_uri(webkit_response_policy_decision_get_response(decision));
  // Both addresses have to pass, since the answer may come from somewhere other than the request
  // named. A missing request address is refused; a missing answer address leaves the request's to
  // decide.
  if (requested != nullptr && may_show_in_main_frame(requested) &&
      (answered == nullptr || may_show_in_main_frame(answered))) {
    return false;
  }
  webkit_policy_decision_ignore(WEBKIT_POLICY_DECISION(decision));
  std::cerr << "[window] refused to show another origin in the window (" << scheme_of(requested) << ")\n";
  return true;
}

// A finished load clears the crash count, so crashes add up only while the page fails to get this
// far, and it removes the notice left by an earlier crash.
void GtkMainWindow::on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer self) {
  auto* window = static_cast<GtkMainWindow*>(self);
  if (event != WEBKIT_LOAD_FINISHED) return;
  window->crashes_since_load_ = 0;
  gtk_widget_hide(window->notice_);
}

void GtkMainWindow::on_web_process_terminated(WebKitWebView* view, WebKitWebProcessTerminationReason reason,
                                              gpointer self) {
  auto* window = static_cast<GtkMainWindow*>(self);
  std::cerr << "[window] the page's process ended ("
            << (reason == WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT ? "memory limit" : "crashed") << ")\n";
  // The count is raised before the comparison: with a limit of 3, crashes one to three reload the
  // page, and the fourth in a row shows the final notice and leaves the view alone.
  const bool again = ++window->crashes_since_load_ <= kMaxCrashReloads;
  const std::string notice = again ? window->product_title_ + " stopped unexpectedly and is starting again\u2026"
                                   : window->product_title_ + " stopped unexpectedly. Please restart it.";
  gtk_label_set_text(GTK_LABEL(window->notice_), notice.c_str());
  gtk_widget_show(window->notice_);
  if (!again) return;
  // The same route again when it was ours, else the entry document.
  const char* uri = webkit_web_view_get_uri(view);
  webkit_web_view_load_uri(view, uri != nullptr && is_app_origin_url(uri) ? uri : window->entry_uri_.c_str());
}

void GtkMainWindow::set_window_icons(const std::vector<std::vector<unsigned char>>& pngs) {
  GList* icons = nullptr;
  for (const auto& png : pngs) {
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
    // Both calls are made even if the write fails, because a loader has to be closed before its
    // last reference goes. An image that cannot be decoded is left out and the others are still
    // used.
    const bool written = gdk_pixbuf_loader_write(loader, png.data(), png.size(), nullptr) != FALSE;
    const bool closed = gdk_pixbuf_loader_close(loader, nullptr) != FALSE;
    if (GdkPixbuf* image = written && closed ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr) {
      // The loader owns the image, so an extra reference keeps it alive when the loader is
      // released below.
      icons = g_list_append(icons, g_object_ref(image));
    }
    g_object_unref(loader);
  }
  if (icons == nullptr) return;
  gtk_window_set_icon_list(GTK_WINDOW(window_), icons);
  // GTK holds its own references to the icons it was given, so the list and the references taken
  // in the loop are released here.
  g_list_free_full(icons, g_object_unref);
}

// Polls every 5 ms until the routed element exists, then waits two animation frames: the first
// callback runs before its frame is painted, so the second is the earliest one to follow that
// paint.
void GtkMainWindow::on_first_render_load(WebKitWebView* view, WebKitLoadEvent event, gpointer) {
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
  // The script is the body of an async function, and the callback runs once its promise has
  // settled, so nothing blocks while the page is still rendering.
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
        // Fixed notation matters here: the default of six significant digits would print
        // milliseconds since the epoch in exponent form and lose the precision being measured.
        std::cerr << "[benchmark] first render at " << std::fixed << jsc_value_to_double(value) << '\n';
        g_object_unref(value);
      },
      nullptr);
}

// Null means that no new web view is provided, so a script's attempt to open a window fails.
GtkWidget* GtkMainWindow::on_create(WebKitWebView*, WebKitNavigationAction*, gpointer) { return nullptr; }

void GtkMainWindow::on_scheme_request(WebKitURISchemeRequest* request, gpointer self) {
  static_cast<GtkMainWindow*>(self)->serve(request);
}

void GtkMainWindow::on_engine_download(WebKitWebContext*, WebKitDownload* download, gpointer self) {
  auto* window = static_cast<GtkMainWindow*>(self);
  const char* uri = webkit_uri_request_get_uri(webkit_download_get_request(download));
  // The handler is looked up when a download starts, so one set after construction still applies.
  // Without a handler or an address the download is followed with a null sink.
  follow_download(download, window->download_handler_ && uri != nullptr ? window->download_handler_(uri) : nullptr);
}

void GtkMainWindow::serve(WebKitURISchemeRequest* request) {
  const char* uri = webkit_uri_scheme_request_get_uri(request);
  // The path as the page asked for it, escapes and all: the asset lookup decodes it, and
  // an escape it cannot decode falls back to the entry document like any unknown path.
  const std::optional<std::string_view> path = uri != nullptr ? app_request_path(uri) : std::nullopt;
  std::string error;
  std::optional<ServedAsset> asset;
  if (path) {
    asset = assets_(*path, error);
  } else {
    error = "unknown host";
  }
  // Covers both a refused address and a failed lookup; the page sees a failed load carrying the
  // error text. The request does not take over the GError, so it is freed here.
  if (!asset) {
    GError* failure = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, error.c_str());
    webkit_uri_scheme_request_finish_error(request, failure);
    g_error_free(failure);
    return;
  }
  const auto length = static_cast<gint64>(asset->bytes.size());
  // Copies the data, because WebKit reads the stream after this function has returned and the
  // asset is gone by then.
  GBytes* bytes = g_bytes_new(asset->bytes.data(), asset->bytes.size());
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  g_bytes_unref(bytes);
  WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, length);
  webkit_uri_scheme_response_set_content_type(response, asset->media_type.c_str());
  // The request and the response hold their own references by now, so the two releases below give
  // up just the local ones and the stream stays readable.
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
}

}  // namespace nestwick::gtk
