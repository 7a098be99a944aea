/*
 * Registers bridge commands for notifications, deep links, opening addresses and leaving or
 * restarting the host. Each initialise hands closures to the bridge that refer to the app, the
 * notifier or the facility itself, so those must outlive the registered commands. The notify, open
 * and restart commands turn exceptions into failure replies with their own wording, before
 * dispatch's general handling sees them. Deep links are gathered at start and wait for the page to
 * listen.
 */
#include "bridge_facilities.h"

#include <algorithm>
#include <cctype>
#include <iostream>

#include "opener_address.h"

namespace nestwick {
namespace {

std::string permission_text(NotificationPermission permission) {
  switch (permission) {
    case NotificationPermission::granted: return "granted";
    case NotificationPermission::denied: return "denied";
    case NotificationPermission::prompt: return "prompt";
  }
  // Reached only by a value outside the three enumerators, since each case returns.
  return "prompt";
}

// A missing key gives an empty text, while a present value of another type, null included, throws;
// callers run this inside their try blocks.
std::string text_arg(const nlohmann::json& args, const char* key) {
  if (!args.contains(key)) return {};
  if (!args[key].is_string()) throw std::invalid_argument(std::string(key) + " must be a text");
  return args[key].get<std::string>();
}

bool starts_with_scheme(const std::string& text, const std::string& scheme) {
  // The scheme alone is no link.
  if (text.size() <= scheme.size() + 1 || text[scheme.size()] != ':') return false;
  // The size test above guarantees that text is longer than the scheme. For the scheme "abc",
  // "ABC:x" matches and "abc:" does not. The casts keep tolower within its defined range for bytes
  // above 0x7f.
  return std::equal(scheme.begin(), scheme.end(), text.begin(),
                    [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) ==
                                                std::tolower(static_cast<unsigned char>(b)); });
}

constexpr std::size_t kMaxDeepLinkLength = 4096;

}  // namespace

HostFacility::Start NotificationFacility::initialise(HostApp& app) {
  Notifier& notifier = app.platform().notifier();
  auto& bridge = app.bridge();
  // The notifier is asked on each call instead of once at start.
  const auto state = [&notifier](const nlohmann::json&) {
    return BridgeResult::success(permission_text(notifier.permission()));
  };
  bridge.add_sync("notification.permissionState", state);
  bridge.add_sync("notification.checkPermissions", state);
  bridge.add_sync("notification.isPermissionGranted", [&notifier](const nlohmann::json&) {
    return BridgeResult::success(notifier.permission() == NotificationPermission::granted);
  });
  bridge.add_sync("notification.requestPermission", [&notifier](const nlohmann::json&) {
    return BridgeResult::success(permission_text(notifier.request_permission()));
  });
  bridge.add_sync("notification.notify", [&notifier](const nlohmann::json& args) {
    try {
      const std::string title = text_arg(args, "title");
      if (title.empty()) return BridgeResult::failure("a notification needs a title");
      // The body is read before notify runs, so one of the wrong type fails the call without
      // showing anything.
      notifier.notify(title, text_arg(args, "body"));
      return BridgeResult::success();
    } catch (const std::exception& error) {
      std::cerr << "[notification] " << error.what() << '\n';
      return BridgeResult::failure(std::string("notification failed: ") + error.what());
    }
  });
  return Start::proceed;
}

std::vector<std::string> DeepLinkFacility::scheme_urls(const std::vector<std::string>& args,
                                                       const std::vector<std::string>& schemes) {
  std::vector<std::string> urls;
  for (const auto& arg : args) {
    const bool ours = std::any_of(schemes.begin(), schemes.end(),
                                  [&](const std::string& scheme) { return starts_with_scheme(arg, scheme); });
    if (!ours) continue;
    // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative and count
    // as below 0x20.
    const bool control_chars = std::any_of(arg.begin(), arg.end(), [](char c) {
      return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
    });
    // A link of 4096 bytes still passes; one of 4097 does not.
    if (arg.size() > kMaxDeepLinkLength || control_chars) {
      std::cerr << "[deep-link] ignored a malformed link\n";
      continue;
    }
    urls.push_back(arg);
  }
  return urls;
}

HostFacility::Start DeepLinkFacility::initialise(HostApp& app) {
  current_ = scheme_urls(app.settings().launch_args, app.settings().deep_link_schemes);
  app.bridge().add_sync("deepLink.getCurrent", [this](const nlohmann::json&) {
    // Answers null when there was no link at start, and again once the announcement below has
    // emptied the list.
    return BridgeResult::success(current_.empty() ? nlohmann::json(nullptr) : nlohmann::json(current_));
  });
  app.when_page_listens("deepLink.newUrl", [this, &app] {
    if (announced_ || current_.empty()) return;
    // Set before emit, so a nested subscription during it finds the announcement already made.
    announced_ = true;
    app.emit("deepLink.newUrl", current_);
    // Announced once: a later subscription (a new sign-in) must not navigate again.
    current_.clear();
  });
  return Start::proceed;
}

HostFacility::Start OpenerFacility::initialise(HostApp& app) {
  // The permission table has already matched the address against the allowed forms.
  app.bridge().add_sync("opener.openUrl", [&app](const nlohmann::json& args) {
    try {
      const std::string url = text_arg(args, "url");
      if (url.empty()) return BridgeResult::failure("an address is required");
      app.platform().url_opener().open(address_to_open(url));
      return BridgeResult::success();
    } catch (const std::exception& error) {
      std::cerr << "[opener] " << error.what() << '\n';
      return BridgeResult::failure(std::string("could not open the address: ") + error.what());
    }
  });
  return Start::proceed;
}

HostFacility::Start ProcessFacility::initialise(HostApp& app) {
  app.bridge().add_sync("process.exit", [&app](const nlohmann::json& args) {
    int code = 0;
    if (args.contains("code")) {
      // An absent code means 0; a text, a fraction such as 1.5 or an explicit null is refused
      // before exit is called.
      if (!args["code"].is_number_integer()) return BridgeResult::failure("the exit code must be a whole number");
      code = args["code"].get<int>();
    }
    app.exit(code);
    return BridgeResult::success();
  });
  app.bridge().add_sync("process.restart", [this, &app](const nlohmann::json&) {
    try {
      // Must come before exit: if it throws, this copy keeps running and the page gets the
      // failure.
      relaunch_();
    } catch (const std::exception& error) {
      return BridgeResult::failure(std::string("restart failed: ") + error.what());
    }
    app.exit(0);
    return BridgeResult::success();
  });
  return Start::proceed;
}

}  // namespace nestwick
