// Hostile release feeds: oversized, endless, deeply nested and slowly dripping answers
// end the check or the download with a failure, quickly, and the host goes on.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string>

#include "local_https_server.h"
#include "updater.h"

namespace nestwick {
namespace {

using testing::LocalHttpsServer;
using testing::Route;
using Clock = std::chrono::steady_clock;

// Version 1.0.87 is above the fixture's current 1.0.86, so this manifest offers an update.
const std::string kValidManifest =
    R"({"version":"1.0.87","platforms":{"linux-x86_64":{"url":"https://127.0.0.1/x","signature":"s"}}})";

// Each test gets its own server and limits. updater() copies the limits when called, so a test
// that wants another value must set the field first.
class UpdateLimitsTest : public ::testing::Test {
 protected:
  Updater updater(std::vector<std::string> endpoints) const {
    UpdaterSettings settings;
    settings.endpoints = std::move(endpoints);
    settings.extra_ca_file = server.ca_file();
    settings.max_installer_bytes = max_installer_bytes;
    settings.check_time_limit = check_time_limit;
    UpdaterPlatform platform;
    platform.current_version = "1.0.86";
    platform.https.user_agent = "nestwick-desktop-updater/1.0.86";
    return Updater(std::move(settings), std::move(platform), nullptr);
  }

  // Builds the result of a check by hand, so download tests need no manifest. The test at the
  // ceiling expects success with this signature, so judging it is not part of download().
  UpdateInfo download_of(const std::string& path) const {
    UpdateInfo update;
    update.version = "1.0.87";
    update.download = {server.url(path), "unused"};
    return update;
  }

  LocalHttpsServer server;
  std::uint64_t max_installer_bytes = 4096;
  // Far above the 10-second bound on hostile manifests, so those must be stopped by size or depth,
  // not by time.
  std::chrono::seconds check_time_limit{60};
};

TEST_F(UpdateLimitsTest, HostileManifestsAreNoValidReleaseJson) {
  const std::string deep = std::string(80000, '[') + std::string(80000, ']');
  // The 80,000 bracket pairs take about 160,000 bytes, under 1 MiB, so depth alone must refuse
  // them; the object plus 64 arrays makes 65 levels, one over the limit. The long note has
  // 1,048,576 letters, so the text around it pushes the body over 1 MiB. The endless body is
  // spaces, which JSON allows before a value, so a parser finds no syntax error to stop at.
  const struct {
    const char* name;
    Route route;
  } cases[] = {
      {"80,000 levels deep", {200, R"({"version":"1.0.87","notes":)" + deep + "}"}},
      {"65 levels deep", {200, R"({"version":"1.0.87","x":)" + std::string(64, '[') + std::string(64, ']') + "}"}},
      {"over 1 MiB", {200, R"({"version":"1.0.87","notes":")" + std::string(1 << 20, 'a') + "\"}"}},
      {"endless", {200, std::string(65536, ' '), Route::Behaviour::endless}},
  };
  for (const auto& c : cases) {
    server.set_route("/latest.json", c.route);
    const auto started = Clock::now();
    const auto checked = updater({server.url("/latest.json")}).check();
    ASSERT_FALSE(checked.ok()) << c.name;
    EXPECT_EQ(checked.error(), "Could not fetch a valid release JSON from the remote") << c.name;
    EXPECT_LT(Clock::now() - started, std::chrono::seconds(10)) << c.name;
  }
}

TEST_F(UpdateLimitsTest, AManifestAtTheLimitsIsRead) {
  // The object and 63 arrays: 64 levels.
  const std::string nested = std::string(63, '[') + std::string(63, ']');
  // The 1,000,000 letters leave the body just under 1 MiB (1,048,576 bytes).
  server.set_route("/latest.json", {200, R"({"version":"1.0.87","extra":)" + nested + R"(,"url":"https://127.0.0.1/x",)" +
                                             R"("signature":"s","notes":")" + std::string(1000000, 'n') + "\"}"});
  const auto checked = updater({server.url("/latest.json")}).check();
  ASSERT_TRUE(checked.ok()) << checked.error();
  // An ok check may still carry no update, so both layers are tested.
  ASSERT_TRUE(checked.value().has_value());
  EXPECT_EQ(checked.value()->version, "1.0.87");
}

TEST_F(UpdateLimitsTest, AnOversizedEndpointIsPassedForTheNext) {
  // 2 MiB of spaces before a valid manifest would still parse, so only its size can rule this
  // endpoint out.
  server.set_route("/huge.json", {200, std::string(2 << 20, ' ') + kValidManifest});
  server.set_route("/latest.json", {200, kValidManifest});
  const auto checked = updater({server.url("/huge.json"), server.url("/latest.json")}).check();
  ASSERT_TRUE(checked.ok()) << checked.error();
  EXPECT_TRUE(checked.value().has_value());
}

TEST_F(UpdateLimitsTest, TheCheckEndsAtItsTimeLimitWhateverTheServerDrips) {
  // Five bytes a second never trips the stall timeout; the check's own limit ends it.
  check_time_limit = std::chrono::seconds(2);
  server.set_route("/latest.json", {200, std::string(4096, ' ') + kValidManifest, Route::Behaviour::drip});
  const auto started = Clock::now();
  const auto checked = updater({server.url("/latest.json"), server.url("/latest.json")}).check();
  const auto took = Clock::now() - started;
  ASSERT_FALSE(checked.ok());
  EXPECT_EQ(checked.error(), "Could not fetch a valid release JSON from the remote");
  // The lower bound shows that the check waited on the dripping body and did not fail at once for
  // another reason.
  EXPECT_GE(took, std::chrono::milliseconds(1500));
  EXPECT_LT(took, std::chrono::milliseconds(4500)) << "the second endpoint gets no fresh time";
}

TEST_F(UpdateLimitsTest, DownloadsStopAtTheCeilingWhileReceiving) {
  // The first body's announced 5,000 bytes are already over the 4,096 limit; the endless one
  // announces no length, so its bytes must be counted as they arrive.
  const struct {
    const char* name;
    Route route;
  } cases[] = {
      {"announced too large", {200, std::string(5000, 'x')}},
      {"endless without a length", {200, std::string(1000, 'x'), Route::Behaviour::endless}},
  };
  for (const auto& c : cases) {
    server.set_route("/installer", c.route);
    std::vector<std::string> events;
    std::size_t received = 0;
    const auto bytes = updater({server.url("/latest.json")})
                           .download(download_of("/installer"), [&](const DownloadEvent& event) {
                             events.push_back(event.to_json()["event"]);
                             received += event.chunk_length;
                           });
    ASSERT_FALSE(bytes.ok()) << c.name;
    EXPECT_NE(bytes.error().find("is larger than 4096 bytes"), std::string::npos) << c.name << ": " << bytes.error();
    // The receiver must not be given bytes past the ceiling, nor be told that a cut-off download
    // finished.
    EXPECT_LE(received, 4096u) << c.name;
    EXPECT_TRUE(std::find(events.begin(), events.end(), "Finished") == events.end()) << c.name;
  }
}

TEST_F(UpdateLimitsTest, ADownloadAtTheCeilingArrivesWhole) {
  // The ceiling is inclusive: exactly 4,096 bytes pass. A null progress receiver is accepted too.
  server.set_route("/installer", {200, std::string(4096, 'x')});
  const auto bytes = updater({server.url("/latest.json")}).download(download_of("/installer"), nullptr);
  ASSERT_TRUE(bytes.ok()) << bytes.error();
  EXPECT_EQ(bytes->size(), 4096u);
}

TEST_F(UpdateLimitsTest, AFailingProgressReceiverEndsTheDownloadWithoutUnwindingThroughTheTransfer) {
  server.set_route("/installer", {200, std::string(3000, 'x')});
  const auto bytes = updater({server.url("/latest.json")})
                         .download(download_of("/installer"), [](const DownloadEvent& event) {
                           // Thrown from the progress callback, the exception must come back as
                           // the download's error with its text. The 3,000-byte body is under the
                           // ceiling, so size is not the cause.
                           if (event.kind == DownloadEvent::Kind::progress) throw std::runtime_error("page gone");
                         });
  ASSERT_FALSE(bytes.ok());
  EXPECT_NE(bytes.error().find("page gone"), std::string::npos) << bytes.error();
}

}  // namespace
}  // namespace nestwick
