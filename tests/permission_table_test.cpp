/*
 * Checks which bridge commands a page may call and which addresses it may have opened. The command
 * table is held against a fixed count, a naming style and docs/host-bridge.md, and admit is then
 * tried with good and bad arguments. Addresses go through two functions: is_openable_address
 * decides, and address_to_open rewrites what was admitted. The cases sit in tables, with an
 * operator<< that labels them in googletest's output.
 */
#include "permission_table.h"

#include "case_label.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <ostream>
#include <set>
#include <sstream>
#include <string>

namespace nestwick {
namespace {

using nlohmann::json;

TEST(PermissionTable, HoldsExactlyTheAdmittedOperations) {
  const auto commands = permitted_commands().commands();
  // A command added or removed has to change this number as well as the reference document checked
  // below.
  EXPECT_EQ(commands.size(), 118u);
  std::set<std::string_view> names;
  // Two words of letters joined by one dot, each starting in lower case: window.setTitle fits,
  // Window.hide and a.b.c do not.
  const std::regex style(R"(^[a-z][A-Za-z]*\.[a-z][A-Za-z]*$)");
  for (const auto& entry : commands) {
    EXPECT_TRUE(names.insert(entry.command).second) << "listed twice: " << entry.command;
    EXPECT_TRUE(std::regex_match(std::string(entry.command), style)) << entry.command;
  }
}

TEST(PermissionTable, MatchesTheBridgeReference) {
  // docs/host-bridge.md lists every admitted command as a table row "| `name` | ...".
  std::ifstream doc(NESTWICK_SOURCE_DIR "/docs/host-bridge.md");
  // Without this stop, a file that cannot be opened would read as an empty reference and show up
  // only as a long difference.
  ASSERT_TRUE(doc) << "docs/host-bridge.md is missing";
  std::set<std::string> documented;
  // A row of any other shape is passed over, so an admitted command listed that way counts as
  // undocumented.
  const std::regex row(R"(^\| `([A-Za-z]+\.[A-Za-z]+)` \|)");
  for (std::string line; std::getline(doc, line);) {
    std::smatch match;
    if (std::regex_search(line, match, row)) documented.insert(match[1]);
  }
  std::set<std::string> admitted;
  for (const auto& entry : permitted_commands().commands()) admitted.emplace(entry.command);
  // The comparison works in both directions, so a documented command that is not admitted fails
  // too.
  EXPECT_EQ(documented, admitted);
}

struct AdmissionCase {
  std::string command;
  // May be null, for a call without arguments. In the table {{"code", 0}} becomes the object
  // {"code": 0}, as nlohmann::json reads a list of pairs with string keys as an object.
  json args;
  bool admitted;
  std::string message;  // expected refusal text, when refused
};

// The arguments are part of the label, since one command occurs with several of them.
std::ostream& operator<<(std::ostream& out, const AdmissionCase& c) {
  return out << testing::case_label(c.command + " " + c.args.dump());
}

class Admission : public ::testing::TestWithParam<AdmissionCase> {};

TEST_P(Admission, AdmitsOrRefusesWithAMessage) {
  const auto& c = GetParam();
  const auto result = permitted_commands().admit(c.command, c.args);
  EXPECT_EQ(result.admitted, c.admitted) << c.command << " " << c.args.dump();
  // Compared for admitted calls as well, where the message must be empty.
  EXPECT_EQ(result.message, c.message);
}

// Null and an object are both accepted where no argument is required, but an array or a string is
// not. Arguments a command does not need are let through, types are not converted (the code "0" is
// no integer), and command names are case-sensitive. For opener.openUrl the value counts too: a
// url of the right type can still be refused.
INSTANTIATE_TEST_SUITE_P(
    Commands, Admission,
    ::testing::Values(
        AdmissionCase{"window.hide", nullptr, true, ""},
        AdmissionCase{"window.show", json::object(), true, ""},
        AdmissionCase{"window.minimize", {{"label", "main"}}, true, ""},
        AdmissionCase{"window.maximize", nullptr, true, ""},
        AdmissionCase{"window.isMaximized", nullptr, true, ""},
        AdmissionCase{"app.getVersion", nullptr, true, ""},
        AdmissionCase{"notification.notify", {{"title", "New message"}, {"body", "hi"}}, true, ""},
        AdmissionCase{"process.exit", {{"code", 0}}, true, ""},
        AdmissionCase{"updater.downloadAndInstall", {{"onEvent", "progress-7"}}, true, ""},
        AdmissionCase{"deepLink.getCurrent", {{"unused", true}}, true, ""},
        // outside the table
        AdmissionCase{"window.setSize", {{"width", 10}}, false, "command window.setSize is not allowed"},
        AdmissionCase{"window.startDragging", nullptr, false, "command window.startDragging is not allowed"},
        AdmissionCase{"window.toggleMaximize", nullptr, false, "command window.toggleMaximize is not allowed"},
        AdmissionCase{"window.setFullscreen", nullptr, false, "command window.setFullscreen is not allowed"},
        AdmissionCase{"window.create", nullptr, false, "command window.create is not allowed"},
        AdmissionCase{"deepLink.register", nullptr, false, "command deepLink.register is not allowed"},
        AdmissionCase{"shell.execute", nullptr, false, "command shell.execute is not allowed"},
        AdmissionCase{"", nullptr, false, "command  is not allowed"},
        AdmissionCase{"WINDOW.HIDE", nullptr, false, "command WINDOW.HIDE is not allowed"},
        // malformed arguments
        AdmissionCase{"window.hide", json::array(), false, "command window.hide expects its arguments as an object"},
        AdmissionCase{"window.hide", "main", false, "command window.hide expects its arguments as an object"},
        AdmissionCase{"window.setTitle", json::object(), false, "command window.setTitle is missing the argument title"},
        AdmissionCase{"window.setTitle", {{"title", 5}}, false,
                      "command window.setTitle expects the argument title to be a string"},
        AdmissionCase{"process.exit", {{"code", "0"}}, false,
                      "command process.exit expects the argument code to be an integer"},
        AdmissionCase{"opener.openUrl", nullptr, false, "command opener.openUrl is missing the argument url"},
        AdmissionCase{"opener.openUrl", {{"url", 1}}, false,
                      "command opener.openUrl expects the argument url to be a string"},
        // the opener's address rule
        AdmissionCase{"opener.openUrl", {{"url", "https://example.com/a?b=c"}}, true, ""},
        AdmissionCase{"opener.openUrl", {{"url", "file:///etc/passwd"}}, false, "opening this address is not allowed"},
        AdmissionCase{"opener.openUrl", {{"url", "javascript:alert(1)"}}, false, "opening this address is not allowed"}));

struct AddressCase {
  std::string address;
  bool openable;
};

std::ostream& operator<<(std::ostream& out, const AddressCase& c) {
  return out << testing::case_label(c.address);
}

class OpenerAddress : public ::testing::TestWithParam<AddressCase> {};

TEST_P(OpenerAddress, FollowsThePatternAsAWhole) {
  EXPECT_EQ(is_openable_address(GetParam().address), GetParam().openable) << GetParam().address;
  // Cross-check with a regex engine on the same pattern: the scheme in any case, as the
  // page link rule takes it (\w has no case), and no control characters.
  const std::regex pattern(R"(^((mailto:\w+)|(tel:\w+)|(https?://\w+))[^\x00-\x1f\x7f]+)", std::regex::icase);
  EXPECT_EQ(std::regex_match(GetParam().address, pattern), GetParam().openable) << GetParam().address;
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, OpenerAddress,
    ::testing::Values(AddressCase{"https://nestwick.app/pricing", true}, AddressCase{"http://example.com", true},
                      AddressCase{"mailto:someone@example.com", true}, AddressCase{"tel:0123456789", true},
                      AddressCase{"https://xy", true}, AddressCase{"https://x", false},
                      AddressCase{"https://", false}, AddressCase{"https://-evil", false},
                      AddressCase{"HTTPS://example.com", true}, AddressCase{"Mailto:someone@example.com", true},
                      AddressCase{"hTTp://example.com", true}, AddressCase{" https://example.com", false},
                      AddressCase{"https://example.com\nfile:///x", false}, AddressCase{"file:///etc/passwd", false},
                      AddressCase{"javascript:alert(1)", false}, AddressCase{"nestwick://app/x", false},
                      AddressCase{"ftp://example.com", false}, AddressCase{"/usr/bin/xterm", false},
                      AddressCase{"", false}, AddressCase{"mailto:", false}, AddressCase{"tel:+4912345", false}));

// Addresses of the right form that are refused all the same.
class RefusedOpenerAddress : public ::testing::TestWithParam<AddressCase> {};

TEST_P(RefusedOpenerAddress, IsDecided) {
  EXPECT_EQ(is_openable_address(GetParam().address), GetParam().openable) << GetParam().address;
}

// The NUL is built with a count, since a string made from a plain literal would end there. Mail
// header names are compared decoded and in any case, so %61ttach counts as attach, and a name
// without a value is enough. The same word in a subject or before the @ passes.
INSTANTIATE_TEST_SUITE_P(
    Addresses, RefusedOpenerAddress,
    ::testing::Values(
        // control characters anywhere, NUL included
        AddressCase{"https://example.com/a" + std::string(1, '\0') + "b", false},
        AddressCase{"https://example.com/\tx", false}, AddressCase{"https://example.com/\x1b[2J", false},
        AddressCase{"https://example.com/\x7f", false}, AddressCase{"mailto:a@example.com\r\nBcc: b@x", false},
        AddressCase{"https://example.com/\xc2\x85next", false},
        AddressCase{"https://example.com/caf\xc3\xa9", true},
        // mail headers that reach local files
        AddressCase{"mailto:a@example.com?attach=/etc/passwd", false},
        AddressCase{"mailto:a@example.com?subject=x&attachment=~/.ssh/id_rsa", false},
        AddressCase{"mailto:a@example.com?ATTACH=/etc/passwd", false},
        AddressCase{"mailto:a@example.com?%61ttach=/etc/passwd", false},
        AddressCase{"mailto:a@example.com?body=x&Attachment", false},
        AddressCase{"MAILTO:a@example.com?attach=/etc/passwd", false},
        // the same words elsewhere are harmless
        AddressCase{"mailto:a@example.com?subject=attach%3D/etc/passwd", true},
        AddressCase{"mailto:attach@example.com?cc=b@example.com&subject=Hi&body=Hello", true},
        AddressCase{"https://example.com/?attach=/etc/passwd", true}));

struct OpenedCase {
  std::string admitted;
  std::string opened;
};

std::ostream& operator<<(std::ostream& out, const OpenedCase& c) { return out << testing::case_label(c.admitted); }

class AddressToOpen : public ::testing::TestWithParam<OpenedCase> {};

TEST_P(AddressToOpen, KeepsWhatTheHandlerNeeds) {
  // address_to_open is tried only on admitted addresses, so a wrong table entry stops here and not
  // in a confusing comparison.
  ASSERT_TRUE(is_openable_address(GetParam().admitted)) << GetParam().admitted;
  EXPECT_EQ(address_to_open(GetParam().admitted), GetParam().opened);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, AddressToOpen,
    ::testing::Values(
        OpenedCase{"https://example.com/A?b=C#D", "https://example.com/A?b=C#D"},
        OpenedCase{"HTTPS://Example.com/Path", "https://Example.com/Path"},
        OpenedCase{"Tel:0123456789", "tel:0123456789"},
        OpenedCase{"mailto:a@example.com", "mailto:a@example.com"},
        OpenedCase{"MailTo:a@example.com?subject=Hi%20there&body=Line%0Aone",
                   "mailto:a@example.com?subject=Hi%20there&body=Line%0Aone"},
        OpenedCase{"mailto:a@example.com?To=b@example.com&CC=c@example.com&bcc=d@example.com",
                   "mailto:a@example.com?To=b@example.com&CC=c@example.com&bcc=d@example.com"},
        OpenedCase{"mailto:a@example.com?in-reply-to=%3Cx%3E&subject=Hi&x-mailer=evil&&body=B",
                   "mailto:a@example.com?subject=Hi&body=B"},
        OpenedCase{"mailto:a@example.com?from=me@example.com", "mailto:a@example.com"}));

TEST(OpenerAddress, LongAddressesAreDecidedWithoutRecursion) {
  // 1 << 20 makes the address more than a million characters long. std::regex may recurse for each
  // character and run out of stack, so this stays out of the table with the cross-check.
  EXPECT_TRUE(is_openable_address("https://a" + std::string(1 << 20, 'b')));
  EXPECT_FALSE(is_openable_address("file://" + std::string(1 << 20, 'b')));
}

}  // namespace
}  // namespace nestwick
