#pragma once
// The application context: everything the host needs at run time, compiled in and built
// once at start. It is immutable afterwards and shared read-only by every thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "embedded_asset_table.h"
#include "permission_table.h"
#include "updater.h"

namespace nestwick {

struct AppIdentity {
  std::string product_name;         // "Nestwick"
  std::string version;              // "1.0.86"
  std::string identifier;           // "com.nestwick.desktop": single-instance scope, web view data folder
  std::string package_name;         // "nestwick-desktop"
  std::string package_description;  // "Nestwick desktop app"
};

struct WindowSettings {
  std::string label;  // "main"
  bool create_at_start = true;
  std::string entry_document;  // "index.html" on the local application origin
  std::string title;
  int width = 0, height = 0;          // initial inner size, logical pixels
  int min_width = 0, min_height = 0;  // minimum inner size
  bool centered = true;
  bool decorations = false;  // frameless: the page draws its own controls
  bool shadow = true;
  bool resizable = true, maximizable = true, minimizable = true, closable = true;
  bool visible = true, focus = true;
  bool maximized = false, fullscreen = false, transparent = false, always_on_top = false, skip_taskbar = false;
};

struct RgbaImage {
  int width = 0, height = 0;
  std::vector<unsigned char> pixels;  // width * height * 4 bytes, row by row
};

struct TrayIdentity {
  std::string id;       // "main-tray"
  RgbaImage icon;       // from icons/icon.png
  std::string tooltip;  // "Nestwick"
};

struct DeepLinkSettings {
  std::vector<std::string> schemes;  // {"nestwick"}
};

struct AppContext {
  AppIdentity identity;
  std::vector<WindowSettings> windows;  // exactly one: "main"
  TrayIdentity tray;
  DeepLinkSettings deep_link;
  UpdaterSettings updater;
  const EmbeddedAssetTable& assets;               // the embedded client
  const EmbeddedAssetTable& icons;                // "/icon.png", "/32x32.png", "/128x128.png", ...
  std::span<const std::string_view> script_digests;  // "sha256-..." per script asset
  const PermissionTable& permissions;

  const WindowSettings* window(std::string_view label) const;
};

// Builds the context from the compiled-in configuration. Throws on a broken build (an
// icon that does not decode).
std::shared_ptr<const AppContext> build_app_context();

// Runs `build` on a start-up thread with an 8 MiB stack and joins it. When the thread
// cannot be created, prints "unable to create thread with 8MiB stack" and exits with
// code 101; when `build` throws, prints that the application context failed during
// creation and exits with code 101.
std::shared_ptr<const AppContext> build_app_context_on_startup_thread(
    const std::function<std::shared_ptr<const AppContext>()>& build = build_app_context);

// The user agent of the host's own HTTPS requests, e.g. "nestwick-desktop-updater/1.0.86".
std::string updater_user_agent(const AppIdentity& identity);

}  // namespace nestwick
