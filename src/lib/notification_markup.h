#pragma once
// Notification servers that announce "body-markup" read the body as a small HTML-like
// markup: text from the page must reach them as text, not as markup.

#include <string>
#include <string_view>

namespace nestwick {

// &, <, >, " and ' as entities; every other byte as it is.
std::string escape_notification_markup(std::string_view text);

}  // namespace nestwick
