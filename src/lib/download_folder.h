#pragma once
// Where the page's downloads are saved: the user's download folder as the desktop names
// it, else Downloads in the home folder.

#include <filesystem>
#include <optional>
#include <string>

#include "result.h"

namespace nestwick {

// What the environment says, each empty when it says nothing.
struct DownloadFolderSources {
  std::string download_dir_variable;  // XDG_DOWNLOAD_DIR
  std::string desktop_download_dir;   // the desktop's configured folder (user-dirs.dirs)
  std::string home;                   // HOME
};

// The first absolute folder of: the variable, the desktop's folder, <home>/Downloads.
// A configured folder that is the home folder itself means "none" (the user-dirs
// convention for a folder the user switched off). nullopt without any absolute one.
std::optional<std::filesystem::path> choose_download_folder(const DownloadFolderSources& sources);

// Creates the folder (and its parents) when it is missing.
Result<void> ensure_download_folder(const std::filesystem::path& folder);

}  // namespace nestwick
