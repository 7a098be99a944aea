// The desktop host's entry point on Linux: builds the context, wires the facilities to
// the GTK backend and runs.

#include <gtk/gtk.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>

#include "app_context.h"
#include "app_origin.h"
#include "asset_server.h"
#include "bridge_facilities.h"
#include "bridge_updater.h"
#include "download_folder.h"
#include "gtk_platform.h"
#include "run.h"
#include "single_instance_facility.h"
#include "window_icons.h"

namespace {

// Only an absolute value of the variable counts: unset, empty or relative text falls through to
// the folder below HOME, or below /tmp when HOME is unset. With XDG_CACHE_HOME set to "cache" and
// HOME to /home/u, ".cache" gives /home/u/.cache.
std::filesystem::path user_folder(const char* variable, const char* fallback_below_home) {
  if (const char* value = std::getenv(variable); value != nullptr && *value == '/') return value;
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home != nullptr ? home : "/tmp") / fallback_below_home;
}

// Both getenv and g_get_user_special_dir return null for "not set", and a std::string must not be
// built from null.
std::string text_or_empty(const char* text) { return text != nullptr ? text : ""; }

// Four draws, each padded to eight hex digits, so the token is 32 characters whatever the values
// are: a draw of 0x1f adds "0000001f".
std::string random_token() {
  std::random_device source;
  std::string token;
  for (int i = 0; i < 4; ++i) {
    // Eight digits and the terminating null.
    char part[9];
    std::snprintf(part, sizeof part, "%08x", source());
    token += part;
  }
  return token;
}

// Starts a fresh copy of the program at `program` with this launch's arguments.
void relaunch(std::string program, const nestwick::LaunchRequest& launch) {
  // The vector only borrows its pointers, so `program` and `launch.args` must stay unchanged until
  // the spawn call returns. The loop starts at 1 because `program` takes the place of the first
  // argument: {"old", "--x"} becomes {program, "--x", null}.
  std::vector<gchar*> argv;
  argv.push_back(program.data());
  for (std::size_t i = 1; i < launch.args.size(); ++i) argv.push_back(const_cast<gchar*>(launch.args[i].c_str()));
  argv.push_back(nullptr);
  GError* error = nullptr;
  // The child starts in this launch's working directory, so relative paths among the arguments
  // still mean the same files.
  if (!g_spawn_async(launch.cwd.c_str(), argv.data(), nullptr, G_SPAWN_DEFAULT, nullptr, nullptr, nullptr, &error)) {
    // The message belongs to the GError, so it is copied before the error is freed.
    std::string reason = error != nullptr ? error->message : "unknown error";
    if (error != nullptr) g_error_free(error);
    throw std::runtime_error(reason);
  }
}

}  // namespace

int main(int argc, char** argv) {
  using namespace nestwick;
  // Lambdas and references below point into the context, so it has to outlive the platform, the
  // app and the facilities. Being declared before them, it is destroyed after them.
  const auto context = build_app_context_on_startup_thread();
  const WindowSettings* main_window = context->window(kMainWindowLabel);
  const LaunchRequest launch = current_launch(argc, argv);
  // Read now: once an update has replaced the installed file, /proc/self/exe names the
  // old, deleted one, and a restart must start the new file at the same path.
  const std::string program = std::filesystem::read_symlink("/proc/self/exe").string();

  HostSettings settings;
  settings.product_name = context->identity.product_name + " desktop";
  settings.version = context->identity.version;
  settings.tray = context->tray;
  settings.deep_link_schemes = context->deep_link.schemes;
  // Drops the program's own name. The check for an empty list matters, since begin() + 1 would
  // then lie past the end.
  settings.launch_args.assign(launch.args.begin() + (launch.args.empty() ? 0 : 1), launch.args.end());
  if (main_window != nullptr) settings.main_window = *main_window;
  // The order of the three sources is their precedence: the environment variable, then the
  // desktop's own setting, then the home folder to derive one from.
  settings.download_folder = choose_download_folder({text_or_empty(std::getenv("XDG_DOWNLOAD_DIR")),
                                                     text_or_empty(g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD)),
                                                     text_or_empty(std::getenv("HOME"))});

  gtk::WebViewSetup web_view;
  web_view.assets = [&context](std::string_view path, std::string& error) -> std::optional<gtk::ServedAsset> {
    auto response = serve_asset(context->assets, path);
    if (!response) {
      error = response.error();
      return std::nullopt;
    }
    return gtk::ServedAsset{std::move(response).value().body, response.value().media_type};
  };
  const std::string& id = context->identity.identifier;
  // For an identifier "app" and HOME=/home/u with no XDG variables set, the data goes to
  // /home/u/.local/share/app/webview and the cache to /home/u/.cache/app.
  web_view.data_directory = (user_folder("XDG_DATA_HOME", ".local/share") / id / "webview").string();
  web_view.cache_directory = (user_folder("XDG_CACHE_HOME", ".cache") / id).string();
  // Drawn anew at each start. The bridge is told to require this same value further down, so both
  // sides must read it from here.
  web_view.message_token = random_token();
  web_view.developer_tools = std::getenv("NESTWICK_DEVTOOLS") != nullptr;
  web_view.report_first_render = std::getenv("NESTWICK_REPORT_FIRST_RENDER") != nullptr;
#ifdef NESTWICK_BENCHMARK_HOOKS
  // The sandbox and probe programs only: the release program never runs a script it was handed.
  if (const char* script_path = std::getenv("NESTWICK_BENCHMARK_SCRIPT")) {
    std::ifstream script(script_path, std::ios::binary);
    web_view.benchmark_script.assign(std::istreambuf_iterator<char>(script), std::istreambuf_iterator<char>());
    // A file that cannot be opened and an empty one both end up here; start-up goes on without a
    // script.
    if (web_view.benchmark_script.empty()) std::cerr << "[benchmark] no script at " << script_path << '\n';
  }
#endif
  // Missing icons are reported but do not stop the start.
  if (auto icons = window_icon_pngs(context->icons)) {
    web_view.window_icons = std::move(icons).value();
  } else {
    std::cerr << "[window] " << icons.error() << '\n';
  }

  // The web view set-up must be complete by now: the platform takes its own copy, so later changes
  // to `web_view` would not reach it.
  gtk::GtkPlatform platform(context->identity.product_name, web_view);
  const auto& permissions = context->permissions;
  // The gate's answer is inverted: nullopt lets the command through, and a string is the reason it
  // was refused.
  HostApp app(platform, settings, [&permissions](std::string_view command, const nlohmann::json& args) {
    auto admission = permissions.admit(command, args);
    return admission.admitted ? std::nullopt : std::optional<std::string>(admission.message);
  });
  app.bridge().require_token(web_view.message_token);
  app.bridge().require_origin(std::string(kAppOrigin));
  if (std::getenv("NESTWICK_TRACE_BRIDGE") != nullptr) {
    app.bridge().observe([](const std::string& command, const BridgeResult& result) {
      std::cerr << "[bridge] " << command << (result.ok ? " ok" : " failed: " + result.error) << '\n';
    });
  }

  UpdaterPlatform updater_platform;
  updater_platform.current_version = context->identity.version;
  updater_platform.host_arguments = settings.launch_args;
  updater_platform.https.user_agent = updater_user_agent(context->identity);
  auto updater = std::make_shared<const Updater>(context->updater, updater_platform,
                                                 std::make_shared<ProcessInstallerLauncher>());

  // The reference is taken before the pointer moves into the list. Moving a unique_ptr leaves the
  // object where it is, so `guard` stays valid as long as `facilities` does.
  auto single_instance = std::make_unique<SingleInstanceFacility>(id, launch);
  SingleInstanceFacility& guard = *single_instance;
  std::vector<std::unique_ptr<HostFacility>> facilities;
  facilities.push_back(std::move(single_instance));
  facilities.push_back(std::make_unique<NotificationFacility>());
  facilities.push_back(std::make_unique<DeepLinkFacility>());
  facilities.push_back(std::make_unique<OpenerFacility>());
  // The guard is released first, or the new copy could still find this launch holding the
  // single-instance claim. The captures are references to locals of main, which outlive the
  // facilities that keep this function.
  const auto restart = [&guard, &launch, &program] {
    guard.release();
    relaunch(program, launch);
  };
  facilities.push_back(std::make_unique<UpdaterFacility>(updater, restart));
  facilities.push_back(std::make_unique<ProcessFacility>(restart));

  return run_host(platform, app, facilities, std::cerr);
}
