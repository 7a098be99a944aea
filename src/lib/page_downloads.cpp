/*
 * Saves the page's own downloads into the download folder and refuses other sources before a sink
 * exists. For an accepted one, destination picks a temporary file, received watches the byte
 * count, and finished moves the file to its final name. A stop reason kept along the way turns a
 * later finish into a failure, and the outcome reaches the page as an event.
 */
#include "page_downloads.h"

#include <algorithm>
#include <iostream>
#include <optional>
#include <utility>

#include "app_origin.h"
#include "download_name.h"
#include "partial_download.h"

namespace nestwick {
namespace {

constexpr const char* kTooLarge = "the file is larger than 100 MiB";

// Only the scheme: the address itself may carry what the page is saving.
std::string_view scheme_of(std::string_view source) {
  // Without a colon, find returns npos and the limit of 16 keeps the log entry short.
  return source.substr(0, std::min(source.find(':'), std::size_t{16}));
}

class PageDownload final : public DownloadSink {
 public:
  PageDownload(HostApp& app, std::optional<std::filesystem::path> folder) : app_(app), folder_(std::move(folder)) {}

  Result<std::filesystem::path> destination(std::string_view suggested_name,
                                            std::optional<std::uint64_t> announced_bytes) override {
    name_ = safe_download_name(suggested_name);
    // Exactly 104857600 bytes still pass; an unknown size is left to received().
    if (announced_bytes && *announced_bytes > kMaxPageDownloadBytes) return stop(kTooLarge);
    if (!folder_) return stop("there is no download folder");
    auto partial = PartialDownload::begin(*folder_);
    if (!partial) return stop(partial.error());
    file_.emplace(std::move(partial).value());
    return file_->temporary_path();
  }

  // Catches downloads that announced no size or grew past the announced one.
  bool received(std::uint64_t total_bytes) override {
    if (total_bytes <= kMaxPageDownloadBytes) return true;
    stop_reason_ = kTooLarge;
    return false;
  }

  void finished() override {
    // A download stopped here may still end well in the engine, with its last chunk.
    if (stop_reason_ || !file_) {
      fail(stop_reason_.value_or("the download has no file"));
      return;
    }
    auto saved = file_->commit(name_);
    // After a failed commit this removes the temporary file; after a successful one there is
    // nothing left to remove.
    file_.reset();
    if (!saved) {
      fail(saved.error());
      return;
    }
    report({{"fileName", saved->filename().string()}, {"path", saved->string()}, {"succeeded", true}});
  }

  void failed(const std::string& reason) override { fail(stop_reason_.value_or(reason)); }

 private:
  // The reason is kept as well as returned, so failed() reports it in place of the engine's own
  // text for the cancellation.
  Failure stop(std::string reason) {
    stop_reason_ = reason;
    return Failure{std::move(reason)};
  }

  void fail(const std::string& reason) {
    file_.reset();
    std::cerr << "[download] not saved: " << reason << '\n';
    report({{"fileName", name_}, {"path", nullptr}, {"succeeded", false}, {"error", reason}});
  }

  void report(const nlohmann::json& payload) {
    // The first outcome wins; later calls send no second event.
    if (reported_) return;
    reported_ = true;
    app_.emit(kDownloadFinishedEvent, payload);
  }

  HostApp& app_;
  std::optional<std::filesystem::path> folder_;
  // Names the file in a failure event sent before destination() has run.
  std::string name_ = std::string(kFallbackDownloadName);
  std::optional<PartialDownload> file_;
  std::optional<std::string> stop_reason_;
  bool reported_ = false;
};

}  // namespace

bool is_page_download_source(std::string_view source) noexcept {
  return is_app_blob_url(source) || is_app_origin_url(source);
}

void save_page_downloads(HostApp& app, Window& window) {
  // `app` is captured by reference and must outlive this handler and its sinks.
  window.on_download_started([&app](std::string_view source) -> std::unique_ptr<DownloadSink> {
    if (!is_page_download_source(source)) {
      std::cerr << "[download] refused a download that is not the app's own (" << scheme_of(source) << ")\n";
      return nullptr;
    }
    return std::make_unique<PageDownload>(app, app.settings().download_folder);
  });
}

}  // namespace nestwick
