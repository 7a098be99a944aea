/*
 * Decides whether an address may go to the system's opener, and rewrites an admitted one into the
 * form that goes out. The check refuses control characters first, then tests what follows the
 * scheme. The rewrite does no checking of its own, so it belongs after a successful check. For
 * mailto: both walk the header fields with the same helpers and compare decoded, lower-case names,
 * so an escaped or capitalised name is read alike in either step.
 */
#include "opener_address.h"

#include <algorithm>
#include <array>

#include "app_origin.h"
#include "percent_decoding.h"

namespace nestwick {
namespace {

constexpr std::array<std::string_view, 4> kSchemes{"mailto", "tel", "http", "https"};
constexpr std::array<std::string_view, 5> kMailHeaders{"to", "cc", "bcc", "subject", "body"};

bool is_word_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool has_control_character(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Where char is signed, a byte above 0x7f would be negative without this cast and pass for a
    // control character.
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x20 || byte == 0x7f) return true;
    // U+0080 to U+009F in UTF-8.
    if (byte == 0xc2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) <= 0x9f &&
        static_cast<unsigned char>(text[i + 1]) >= 0x80) {
      return true;
    }
  }
  return false;
}

// The header's name as a mail client reads it: decoded and in lower case.
std::string header_name(std::string_view field) {
  // A field without "=" is all name: find gives npos, which min cuts to the field's length.
  // Decoding comes before lower-casing, so "%41ttach=x" becomes "Attach" and then "attach".
  std::string name = percent_decode(field.substr(0, std::min(field.find('='), field.size())));
  std::transform(name.begin(), name.end(), name.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  return name;
}

// Calls `visit` with each header field (name=value) after the "?" of a mailto: address.
template <typename Visit>
void for_each_mail_header(std::string_view address, Visit visit) {
  const std::size_t query = address.find('?');
  if (query == std::string_view::npos) return;
  std::string_view fields = address.substr(query + 1);
  while (true) {
    const std::size_t end = std::min(fields.find('&'), fields.size());
    if (end > 0) visit(fields.substr(0, end));
    if (end == fields.size()) return;
    fields.remove_prefix(end + 1);
  }
}

bool names_a_file(std::string_view address) {
  bool found = false;
  for_each_mail_header(address, [&](std::string_view field) {
    const std::string name = header_name(field);
    found = found || name == "attach" || name == "attachment";
  });
  return found;
}

}  // namespace

bool is_openable_address(std::string_view address) noexcept {
  if (has_control_character(address)) return false;
  for (const std::string_view scheme : kSchemes) {
    if (!has_scheme(address, scheme)) continue;
    // The + 1 steps over the colon. "tel:5" leaves "5", which is too short for the test below,
    // while "tel:55" passes.
    std::string_view rest = address.substr(scheme.size() + 1);
    if (scheme.starts_with("http")) {
      if (!rest.starts_with("//")) return false;
      rest.remove_prefix(2);
    }
    // One or more word characters, then one or more of anything.
    if (rest.size() < 2 || !is_word_char(rest.front())) return false;
    // This function is noexcept, so an exception leaving it would end the process; here it becomes
    // a refusal.
    try {
      return scheme != "mailto" || !names_a_file(address);
    } catch (...) {
      return false;  // out of memory decoding a header name
    }
  }
  return false;
}

std::string address_to_open(std::string_view admitted) {
  const std::size_t colon = admitted.find(':');
  std::string scheme(admitted.substr(0, colon));
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  if (colon == std::string_view::npos) return scheme;
  if (scheme != "mailto") return scheme + std::string(admitted.substr(colon));

  const std::size_t query = admitted.find('?');
  // Without a "?" query is npos and the count is huge; substr then stops at the end of the text.
  std::string address = scheme + std::string(admitted.substr(colon, query - colon));
  // Turns to "&" after the first header kept, not the first one seen:
  // "MAILTO:ab?x=1&Subject=Hi&cc=cd" becomes "mailto:ab?Subject=Hi&cc=cd".
  char separator = '?';
  for_each_mail_header(admitted, [&](std::string_view field) {
    const std::string name = header_name(field);
    if (std::find(kMailHeaders.begin(), kMailHeaders.end(), name) == kMailHeaders.end()) return;
    address += separator;
    // Appended still escaped: a decoded %26 would act as a separator and start another header.
    address += field;
    separator = '&';
  });
  return address;
}

}  // namespace nestwick
