/*
 * Picks a media type in two passes: the path's extension is looked up first, and only if it is
 * unknown are the leading bytes compared with known signatures. The content therefore never
 * overrides a known extension.
 */
#include "media_type.h"

#include <array>
#include <cstring>
#include <utility>

namespace nestwick {

namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 9> kByExtension{{
    {"html", "text/html"},
    {"js", "text/javascript"},
    {"css", "text/css"},
    {"json", "application/json"},
    {"ico", "image/vnd.microsoft.icon"},
    {"svg", "image/svg+xml"},
    {"csv", "text/csv"},
    {"rtf", "application/rtf"},
    {"mp4", "video/mp4"},
}};

struct Signature {
  std::size_t offset;
  std::string_view magic;
  std::string_view media_type;
};

// WebP is recognised at offset 8 because its file starts with "RIFF" and a four-byte size.
constexpr std::array<Signature, 7> kByContent{{
    {0, "\x89PNG\r\n\x1a\n", "image/png"},
    {0, "\xff\xd8\xff", "image/jpeg"},
    {0, "GIF87a", "image/gif"},
    {0, "GIF89a", "image/gif"},
    {8, "WEBP", "image/webp"},
    {0, "wOF2", "font/woff2"},
    {0, "wOFF", "font/woff"},
}};

std::string_view extension_of(std::string_view path) {
  const auto slash = path.rfind('/');
  const auto dot = path.rfind('.');
  // A dot before the last slash belongs to a directory: "/v1.2/file" has no extension, while
  // "/a/b.min.js" gives "js".
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
  return path.substr(dot + 1);
}

}  // namespace

std::string_view media_type_for(std::string_view path, std::span<const unsigned char> content) noexcept {
  const std::string_view extension = extension_of(path);
  for (const auto& [known, type] : kByExtension) {
    // Case matters here: "HTML" does not match and falls through to the content check.
    if (extension == known) return type;
  }
  for (const auto& signature : kByContent) {
    // The size test comes first so that memcmp does not read past the end of short or empty
    // content.
    if (content.size() >= signature.offset + signature.magic.size() &&
        std::memcmp(content.data() + signature.offset, signature.magic.data(), signature.magic.size()) == 0) {
      return signature.media_type;
    }
  }
  return "application/octet-stream";
}

}  // namespace nestwick
