#pragma once
// Files the app's page saves the way a web page does (a link with `download` to a blob
// it made). They go without a dialog into the user's download folder, and the page hears
// where each went. Downloads from anywhere else are refused: a foreign frame in the page
// must not be able to drop files into the user's folders.

#include <cstdint>
#include <string_view>

#include "host_app.h"

namespace nestwick {

inline constexpr std::uint64_t kMaxPageDownloadBytes = 100ull * 1024 * 1024;
inline constexpr const char* kDownloadFinishedEvent = "download.finished";

// Whether a download from `source` is the app page's own: a blob the app origin made, or
// an address on the app origin. data: addresses are not: the engine does not say which
// frame started a download, and any frame can write a data: address.
bool is_page_download_source(std::string_view source) noexcept;

// Saves the page's own downloads from `window` into the host's download folder and
// refuses the others. Each saved or failed download ends with the event
// download.finished: {fileName, path, succeeded: true} with the name and path the file
// got, or {fileName, path: null, succeeded: false, error}.
void save_page_downloads(HostApp& app, Window& window);

}  // namespace nestwick
