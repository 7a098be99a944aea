/*
 * Checks that escape_notification_markup turns markup characters into entities and leaves other
 * bytes, UTF-8 included, as they are.
 */
#include "notification_markup.h"

#include <gtest/gtest.h>

namespace nestwick {
namespace {

// Text that already looks escaped is escaped once more. Replacing the ampersand after the other
// characters would spoil their entities.
TEST(NotificationMarkup, PageTextReachesMarkupServersAsText) {
  const std::pair<const char*, const char*> cases[] = {
      {"Sam & Priya", "Sam &amp; Priya"},
      {"<a href=\"file:///etc/passwd\">open</a>", "&lt;a href=&quot;file:///etc/passwd&quot;&gt;open&lt;/a&gt;"},
      {"<img src='x'>", "&lt;img src=&#39;x&#39;&gt;"},
      {"&amp; stays text", "&amp;amp; stays text"},
      {"caf\xc3\xa9, 42", "caf\xc3\xa9, 42"},
      {"", ""},
  };
  for (const auto& [text, escaped] : cases) EXPECT_EQ(escape_notification_markup(text), escaped) << text;
}

}  // namespace
}  // namespace nestwick
