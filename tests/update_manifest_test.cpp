/*
 * Checks three things about a release JSON: how its text becomes a manifest, how one download is
 * chosen from the manifest, and which date-times are accepted. Good input goes through `parsed`,
 * which throws the parser's error so that the test fails with that text, while the rejection test
 * calls the parser directly to compare the message. The selection tests pass a parsed manifest on
 * with an ordered list of platform keys.
 */
#include "update_manifest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nestwick {
namespace {

// The order is the preference: the nsis key is looked up first, and the error for a missing
// platform lists the keys in this order.
const std::vector<std::string> kWindowsKeys{"windows-x86_64-nsis", "windows-x86_64"};

UpdateManifest parsed(const std::string& body) {
  auto manifest = parse_update_manifest(body);
  if (!manifest) throw std::runtime_error(manifest.error());
  return std::move(manifest).value();
}

TEST(UpdateManifest, ReadsTheFields) {
  const auto manifest = parsed(R"({"version":"1.0.87","notes":"Fixes","pub_date":"2024-05-01T10:00:00.5+02:00",
    "platforms":{"windows-x86_64":{"url":"https://r.example/a.exe","signature":"c2ln"}}})");
  EXPECT_EQ(manifest.version_text, "1.0.87");
  EXPECT_EQ(manifest.notes, "Fixes");
  EXPECT_EQ(manifest.pub_date, "2024-05-01T10:00:00.5+02:00");
}

TEST(UpdateManifest, RejectsWhatIsNotAManifest) {
  struct Case {
    const char* body;
    const char* message;
  };
  // A wrong `pub_date` is shown as its raw JSON value, so text keeps its quotes and the number 7
  // has none, while `version` is shown bare. Month 13 has the right shape but is out of range.
  for (const auto& c : std::initializer_list<Case>{
           {"not json", "the release JSON is not a JSON object"},
           {"[1,2]", "the release JSON is not a JSON object"},
           {R"({"notes":"x"})", "the release JSON has no `version`"},
           {R"({"version":"latest"})", "invalid value for `version`: latest"},
           {R"({"version":"1.0.87","pub_date":"yesterday"})", "invalid value for `pub_date`: \"yesterday\""},
           {R"({"version":"1.0.87","pub_date":"2024-13-01T00:00:00Z"})",
            "invalid value for `pub_date`: \"2024-13-01T00:00:00Z\""},
           {R"({"version":"1.0.87","pub_date":7})", "invalid value for `pub_date`: 7"},
           {R"({"version":"1.0.87","platforms":[]})", "the release JSON's `platforms` is not an object"},
       }) {
    const auto manifest = parse_update_manifest(c.body);
    ASSERT_FALSE(manifest.ok()) << c.body;
    EXPECT_EQ(manifest.error(), c.message);
  }
}

TEST(UpdateManifest, SelectsTheFirstPlatformKeyPresent) {
  // The plain key stands first in the JSON, so getting the nsis address shows that the order of
  // the key list decides.
  const auto both = parsed(R"({"version":"1.0.87","platforms":{
    "windows-x86_64":{"url":"https://r.example/plain.exe","signature":"b"},
    "windows-x86_64-nsis":{"url":"https://r.example/nsis.exe","signature":"a"}}})");
  EXPECT_EQ(select_update_download(both, kWindowsKeys)->url, "https://r.example/nsis.exe");

  const auto fallback = parsed(R"({"version":"1.0.87","platforms":{
    "windows-x86_64":{"url":"https://r.example/plain.exe","signature":"b"}}})");
  EXPECT_EQ(select_update_download(fallback, kWindowsKeys)->url, "https://r.example/plain.exe");
}

TEST(UpdateManifest, NamesBothKeysWhenNoPlatformMatches) {
  const auto mac = parsed(R"({"version":"1.0.87","platforms":{
    "darwin-aarch64":{"url":"https://r.example/a.app.tar.gz","signature":"a"}}})");
  const auto download = select_update_download(mac, kWindowsKeys);
  ASSERT_FALSE(download.ok());
  EXPECT_EQ(download.error(),
            "None of the fallback platforms `windows-x86_64-nsis`/`windows-x86_64` were found in the response "
            "`platforms` object");
}

TEST(UpdateManifest, UsesTheTopLevelFormWithoutPlatforms) {
  const auto top = parsed(R"({"version":"1.0.87","url":"https://r.example/a.exe","signature":"c2ln"})");
  const auto download = select_update_download(top, kWindowsKeys);
  ASSERT_TRUE(download.ok());
  EXPECT_EQ(download->url, "https://r.example/a.exe");
  EXPECT_EQ(download->signature, "c2ln");

  // Parsing accepts a missing `signature` or `url`; the error comes only when a download is
  // selected.
  const auto unsigned_update = parsed(R"({"version":"1.0.87","url":"https://r.example/a.exe"})");
  EXPECT_EQ(select_update_download(unsigned_update, kWindowsKeys).error(),
            "the `signature` field was not set on the updater response");
  const auto no_url = parsed(R"({"version":"1.0.87","signature":"c2ln"})");
  EXPECT_EQ(select_update_download(no_url, kWindowsKeys).error(),
            "the `url` field was not set on the updater response");
}

TEST(UpdateManifest, ChecksRfc3339DateTimes) {
  // Lower-case `t` and `z`, a space as separator, fractions of a second and the leap second 60 all
  // pass.
  for (const char* good : {"2024-05-01T10:00:00Z", "2024-05-01t10:00:00z", "2024-05-01 10:00:00+01:00",
                           "2024-05-01T10:00:00.123456-05:30", "2016-12-31T23:59:60Z"}) {
    EXPECT_TRUE(is_rfc3339_date_time(good)) << good;
  }
  // In order: empty, no time, no seconds, no offset, hour 25, a dot without digits, an offset
  // without its colon, and text after the end.
  for (const char* bad : {"", "2024-05-01", "2024-05-01T10:00Z", "2024-05-01T10:00:00", "2024-05-01T25:00:00Z",
                          "2024-05-01T10:00:00.Z", "2024-05-01T10:00:00+0100", "2024-05-01T10:00:00Zjunk"}) {
    EXPECT_FALSE(is_rfc3339_date_time(bad)) << bad;
  }
}

}  // namespace
}  // namespace nestwick
