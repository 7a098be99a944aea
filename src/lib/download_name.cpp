#include "download_name.h"

namespace nestwick {
namespace {

// Long enough for ".pdf", ".docx" or ".webm"; a longer "extension" is more likely part
// of a sentence that happens to hold a dot.
constexpr std::size_t kMaxExtensionBytes = 16;

struct Decoded {
  char32_t code = 0;
  std::size_t length = 0;  // 0: not a valid UTF-8 sequence
};

Decoded decode_utf8(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return {lead, 1};
  struct Form {
    unsigned char mask;
    unsigned char marker;
    std::size_t length;
    char32_t smallest;
  };
  static constexpr Form kForms[] = {{0xE0, 0xC0, 2, 0x80}, {0xF0, 0xE0, 3, 0x800}, {0xF8, 0xF0, 4, 0x10000}};
  const Form* form = nullptr;
  for (const Form& candidate : kForms) {
    if ((lead & candidate.mask) == candidate.marker) form = &candidate;
  }
  if (form == nullptr) return {};
  const std::size_t length = form->length;
  const char32_t smallest = form->smallest;
  char32_t code = lead & static_cast<unsigned char>(~form->mask);
  if (text.size() < length) return {};
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return {};
    code = (code << 6) | (byte(i) & 0x3F);
  }
  // Overlong forms and surrogates could smuggle a '/' or a control past a check.
  if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {};
  return {code, length};
}

bool is_control(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

bool reorders_text(char32_t c) {
  return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// Valid UTF-8 without controls and reordering marks; an invalid byte becomes '_'.
std::string printable(std::string_view text) {
  std::string kept;
  while (!text.empty()) {
    const Decoded next = decode_utf8(text);
    if (next.length == 0) {
      kept += '_';
      text.remove_prefix(1);
      continue;
    }
    if (!is_control(next.code) && !reorders_text(next.code)) kept.append(text.substr(0, next.length));
    text.remove_prefix(next.length);
  }
  return kept;
}

std::string_view trimmed(std::string_view text, std::string_view leading, std::string_view trailing) {
  const std::size_t first = text.find_first_not_of(leading);
  if (first == std::string_view::npos) return {};
  text.remove_prefix(first);
  return text.substr(0, text.find_last_not_of(trailing) + 1);
}

// Where the extension starts (at its dot), or npos for a name without one.
std::size_t extension_start(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return std::string_view::npos;
  const std::string_view extension = name.substr(dot + 1);
  if (extension.empty() || extension.size() > kMaxExtensionBytes || extension.find(' ') != std::string_view::npos) {
    return std::string_view::npos;
  }
  return dot;
}

// At most `bytes` bytes of valid UTF-8, never ending inside a character.
std::string_view cut_utf8(std::string_view text, std::size_t bytes) {
  if (text.size() <= bytes) return text;
  std::size_t end = bytes;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

// `stem` + `suffix` + the name's extension in at most 255 bytes, the stem giving way.
std::string fitted(std::string_view name, std::string_view suffix) {
  const std::size_t dot = extension_start(name);
  const std::string_view extension = dot == std::string_view::npos ? "" : name.substr(dot);
  std::string_view stem = name.substr(0, name.size() - extension.size());
  stem = trimmed(cut_utf8(stem, kMaxDownloadNameBytes - suffix.size() - extension.size()), "", " .");
  if (stem.empty()) return std::string(trimmed(cut_utf8(name, kMaxDownloadNameBytes), "", " ."));
  std::string result(stem);
  result.append(suffix).append(extension);
  return result;
}

}  // namespace

std::string safe_download_name(std::string_view suggested) {
  const std::size_t separator = suggested.find_last_of("/\\");
  if (separator != std::string_view::npos) suggested.remove_prefix(separator + 1);
  const std::string clean = printable(suggested);
  std::string_view name = trimmed(clean, " ", " .");

  std::string unhidden;
  if (name.starts_with('.')) {
    const std::string_view rest = trimmed(name, ". ", " .");
    if (!rest.empty() && rest.find('.') == std::string_view::npos) {
      unhidden = std::string(kFallbackDownloadName) + "." + std::string(rest);
    } else {
      unhidden = rest;
    }
    name = unhidden;
  }
  if (name.empty()) return std::string(kFallbackDownloadName);
  return name.size() <= kMaxDownloadNameBytes ? std::string(name) : fitted(name, "");
}

std::string numbered_download_name(std::string_view name, unsigned n) {
  if (n == 0) return std::string(name);
  return fitted(name, " (" + std::to_string(n) + ")");
}

}  // namespace nestwick
