#pragma once
// The name a saved download gets. The page suggests one, but a name is a path as far as
// the file system cares: only a bare, printable name of a length every file system takes
// may reach the download folder.

#include <cstddef>
#include <string>
#include <string_view>

namespace nestwick {

inline constexpr std::size_t kMaxDownloadNameBytes = 255;
inline constexpr std::string_view kFallbackDownloadName = "download";

// The suggested name made safe to create in the download folder:
// - only what follows the last '/' or '\' (a name, never a path);
// - without control characters (C0, DEL, C1), the marks that reorder text on screen
//   (which can make "cod.exe" look like "exe.doc"), and bytes that are not UTF-8;
// - without spaces around it and dots at its end; a name that began with dots (hidden,
//   or "." and "..") loses them, and one that was only an extension becomes
//   "download.<extension>";
// - at most 255 bytes, cut on a character boundary, keeping a short extension;
// - "download" when nothing is left.
std::string safe_download_name(std::string_view suggested);

// The n-th alternative for a taken name, "name (n).ext" (0: the name itself), still at
// most 255 bytes. `name` is a safe name.
std::string numbered_download_name(std::string_view name, unsigned n);

}  // namespace nestwick
