/*
 * Picks the download folder purely from the given strings, without touching the disk; creating it
 * is a separate step that reports problems as a Failure.
 */
#include "download_folder.h"

#include <system_error>

namespace nestwick {
namespace {

std::filesystem::path normal(const std::string& text) {
  std::filesystem::path path = std::filesystem::path(text).lexically_normal();
  // "/home/u/" and "/home/u" name the same folder.
  if (!path.has_filename() && path.has_parent_path() && path != path.root_path()) path = path.parent_path();
  return path;
}

bool absolute(const std::string& text) { return !text.empty() && text.front() == '/'; }

}  // namespace

std::optional<std::filesystem::path> choose_download_folder(const DownloadFolderSources& sources) {
  const std::optional<std::filesystem::path> home =
      absolute(sources.home) ? std::optional(normal(sources.home)) : std::nullopt;
  for (const std::string* configured : {&sources.download_dir_variable, &sources.desktop_download_dir}) {
    if (!absolute(*configured)) continue;
    std::filesystem::path folder = normal(*configured);
    // Both sides went through normal(), so "/home/u/" matches a home of "/home/u" and the next
    // source is tried; without a usable home nothing is compared.
    if (home && folder == *home) continue;
    return folder;
  }
  if (!home) return std::nullopt;
  return *home / "Downloads";
}

Result<void> ensure_download_folder(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // An existing folder makes create_directories return false without an error, so the error code
  // decides, not the return value.
  if (error) return Failure{"could not create the download folder: " + error.message()};
  if (!std::filesystem::is_directory(folder, error)) return Failure{"the download folder is not a folder"};
  return {};
}

}  // namespace nestwick
