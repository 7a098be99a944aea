/*
 * Assembles the application context from the configuration values, the two embedded tables and the
 * tray icon, which is decompressed and then decoded from PAM. A bad icon throws. The start-up
 * variant runs the build on a joined thread, carries any failure back as text and ends the process
 * from the calling thread.
 */
#include "app_context.h"


#include <cstdlib>
#include <iostream>
#include <stdexcept>

#include "app_configuration.h"
#include "brotli_decoding.h"
#include "startup_thread.h"

namespace nestwick {

namespace {

constexpr std::size_t kStartupStack = 8u << 20;

// Reads a PAM image with 4 channels of 8 bits ("P7 ... TUPLTYPE RGB_ALPHA ... ENDHDR").
RgbaImage decode_rgba_pam(const std::vector<unsigned char>& data) {
  const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
  const auto header_end = text.find("ENDHDR\n");
  if (!text.starts_with("P7\n") || header_end == std::string_view::npos) throw std::runtime_error("tray icon is not PAM");
  const std::string_view header = text.substr(0, header_end);
  // The leading newline makes a name match only at the start of a header line. The value is read
  // from at most eight characters, and atoi stops at the first non-digit: "\nWIDTH 32\nHEIGHT 32"
  // yields "32\nHEIGH" and so 32.
  auto field = [&](std::string_view name) {
    std::string needle = "\n";
    needle.append(name).append(" ");
    const auto pos = header.find(needle);
    if (pos == std::string_view::npos) throw std::runtime_error("tray icon lacks " + std::string(name));
    return std::atoi(std::string(header.substr(pos + name.size() + 2, 8)).c_str());
  };
  RgbaImage image{field("WIDTH"), field("HEIGHT"), {}};
  if (field("DEPTH") != 4 || field("MAXVAL") != 255 || image.width <= 0 || image.height <= 0) {
    throw std::runtime_error("tray icon is not 8-bit RGBA");
  }
  // Widened before multiplying so that the product is not computed in int; a 32 by 32 icon needs
  // 4096 bytes.
  const std::size_t size = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
  // 7 is the length of "ENDHDR\n"; the pixels start right after it.
  const std::size_t offset = header_end + 7;
  if (data.size() - offset != size) throw std::runtime_error("tray icon has a wrong pixel count");
  image.pixels.assign(data.begin() + static_cast<std::ptrdiff_t>(offset), data.end());
  return image;
}

RgbaImage tray_image(const EmbeddedAssetTable& icons) {
  const EmbeddedAsset* asset = icons.find(config::kTrayIconKey);
  if (asset == nullptr) throw std::runtime_error("tray icon missing from the build");
  auto bytes = brotli_decompress(asset->compressed, asset->original_size);
  if (!bytes) throw std::runtime_error("tray icon: " + bytes.error());
  return decode_rgba_pam(bytes.value());
}

}  // namespace

// The pointer refers into this context and is valid only while the context lives; null means no
// such label.
const WindowSettings* AppContext::window(std::string_view label) const {
  for (const auto& settings : windows) {
    if (settings.label == label) return &settings;
  }
  return nullptr;
}

std::shared_ptr<const AppContext> build_app_context() {
  const EmbeddedAssetTable& icons = embedded_app_icons();
  const EmbeddedAssetTable& assets = embedded_client_assets();
  return std::make_shared<const AppContext>(AppContext{
      config::identity(),
      {config::main_window()},
      TrayIdentity{std::string(config::kTrayId), tray_image(icons), std::string(config::kTrayTooltip)},
      config::deep_link(),
      config::updater(),
      assets,
      icons,
      assets.script_digests(),
      permitted_commands(),
  });
}

std::shared_ptr<const AppContext> build_app_context_on_startup_thread(
    const std::function<std::shared_ptr<const AppContext>()>& build) {
  std::shared_ptr<const AppContext> context;
  std::string failure;
  // Both variables are written on the other thread and read here without a lock, which works
  // because the thread has been joined by then.
  const bool ran = run_on_joined_thread(kStartupStack, [&] {
    try {
      context = build();
      // Treats a null result as a failure, so the caller never receives a null context.
      if (!context) failure = "no context was built";
    } catch (const std::exception& e) {
      failure = e.what();
    } catch (...) {
      failure = "unknown error";
    }
  });
  if (!ran) {
    std::cerr << "unable to create thread with 8MiB stack\n";
    std::exit(101);
  }
  if (!context) {
    std::cerr << "the application context failed during creation: " << failure << "\n";
    std::exit(101);
  }
  return context;
}

std::string updater_user_agent(const AppIdentity& identity) {
  return identity.package_name + "-updater/" + identity.version;
}

}  // namespace nestwick
