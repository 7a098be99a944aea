#pragma once
// A frameless GTK window holding the web view that shows the embedded client.

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform.h"

namespace nestwick::gtk {

struct ServedAsset {
  std::vector<unsigned char> bytes;
  std::string media_type;
};

// Looks up an asset by the request path; nullopt with error set when there is none.
using AssetSource = std::function<std::optional<ServedAsset>(std::string_view path, std::string& error)>;

struct WebViewSetup {
  AssetSource assets;
  std::string data_directory;   // local storage, cookies
  std::string cache_directory;
  std::string message_token;
  bool developer_tools = false;
  // Prints when the first client route has rendered (for the start-up benchmark).
  bool report_first_render = false;
  // Benchmark builds only: a script run at the start of every app document, with the page's
  // console written to standard output, so a scripted session can drive and report from the page.
  std::string benchmark_script;
  // PNG files of the window's icon at several sizes.
  std::vector<std::vector<unsigned char>> window_icons;
  // Offered an http(s) address the user clicked that the web view does not go to.
  std::function<void(const std::string& address)> open_outside;
};

class GtkMainWindow final : public Window {
 public:
  GtkMainWindow(const WindowSettings& settings, const WebViewSetup& setup,
                std::function<void(std::string_view)> on_page_message);
  ~GtkMainWindow() override;
  GtkMainWindow(const GtkMainWindow&) = delete;
  GtkMainWindow& operator=(const GtkMainWindow&) = delete;

  const std::string& label() const override { return label_; }
  bool show() override;
  bool hide() override;
  bool minimize() override;
  bool unminimize() override;
  bool maximize() override;
  bool unmaximize() override;
  bool focus() override;
  bool set_title(const std::string& title) override;
  bool request_close() override;
  bool is_visible() const override;
  bool is_minimized() const override;
  bool is_maximized() const override;
  bool is_focused() const override;
  std::string title() const override;
  Size inner_size() const override;
  Size outer_size() const override;
  Position outer_position() const override;
  double scale_factor() const override;
  void on_close_requested(std::function<bool()> handler) override { close_handler_ = std::move(handler); }
  void on_resized(std::function<void(Size)> handler) override { resize_handler_ = std::move(handler); }
  void on_download_started(std::function<std::unique_ptr<DownloadSink>(std::string_view)> handler) override {
    download_handler_ = std::move(handler);
  }
  void evaluate_script(const std::string& script) override;

 private:
  static gboolean on_delete(GtkWidget*, GdkEvent*, gpointer self);
  static gboolean on_state(GtkWidget*, GdkEventWindowState* event, gpointer self);
  static gboolean on_configure(GtkWidget*, GdkEventConfigure* event, gpointer self);
  static gboolean on_button_press(GtkWidget*, GdkEventButton* event, gpointer self);
  static void on_bridge_message(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer self);
  static void on_drag_message(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer self);
  static gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                   gpointer self);
  static GtkWidget* on_create(WebKitWebView*, WebKitNavigationAction*, gpointer self);
  static void on_scheme_request(WebKitURISchemeRequest* request, gpointer self);
  static void on_engine_download(WebKitWebContext*, WebKitDownload* download, gpointer self);
  static void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer self);
  static void on_first_render_load(WebKitWebView* view, WebKitLoadEvent event, gpointer self);
  static void on_web_process_terminated(WebKitWebView* view, WebKitWebProcessTerminationReason reason,
                                        gpointer self);

  void serve(WebKitURISchemeRequest* request);
  bool decide_navigation(WebKitNavigationPolicyDecision* decision);
  bool decide_response(WebKitResponsePolicyDecision* decision);
  bool shows_app_origin() const;
  void set_window_icons(const std::vector<std::vector<unsigned char>>& pngs);

  std::string label_;
  int min_width_;
  int min_height_;
  AssetSource assets_;
  std::string message_token_;
  std::string entry_uri_;
  std::string product_title_;  // names the program in the crash notice
  std::function<void(const std::string&)> open_outside_;
  std::function<void(std::string_view)> on_page_message_;
  std::function<bool()> close_handler_;
  std::function<void(Size)> resize_handler_;
  std::function<std::unique_ptr<DownloadSink>(std::string_view)> download_handler_;
  GtkWidget* window_ = nullptr;     // owned by GTK's toplevel list; destroyed in the destructor
  WebKitWebView* web_view_ = nullptr;  // owned by window_
  GtkWidget* notice_ = nullptr;        // owned by window_: shown while the page reloads after a crash
  WebKitWebContext* context_ = nullptr;  // our reference
  WebKitUserContentManager* content_ = nullptr;  // our reference
  GdkWindowState state_ = static_cast<GdkWindowState>(0);
  // Crashes of the web process since the page last finished loading: a page that kills
  // its process every time is not reloaded for ever.
  int crashes_since_load_ = 0;
  Size last_size_;
  // The press that may start a window drag, kept until the page says it hit the drag area.
  int press_button_ = 0;
  int press_root_x_ = 0;
  int press_root_y_ = 0;
  guint32 press_time_ = 0;
};

}  // namespace nestwick::gtk
