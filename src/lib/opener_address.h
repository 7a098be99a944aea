#pragma once
// Which addresses the external opener hands to the system, and in what form.

#include <string>
#include <string_view>

namespace nestwick {

// Whether `address` as a whole matches ^((mailto:\w+)|(tel:\w+)|(https?://\w+)).+
// (\w is [A-Za-z0-9_]), with the scheme in any case, as the page link rule takes it.
// Refused besides: any control character (C0, DEL, C1; NUL included), and a mailto:
// address with an attach or attachment header, which some mail clients resolve to a
// local file. Linear time, no regex engine, so no input length can exhaust the stack.
bool is_openable_address(std::string_view address) noexcept;

// The admitted address as the system gets it: the scheme in lower case, and of a
// mailto: address's headers only those a mail client needs to compose a message (to,
// cc, bcc, subject, body), in their order and spelling.
std::string address_to_open(std::string_view admitted);

}  // namespace nestwick
