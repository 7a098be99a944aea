/*
 * Tests how downloads started by a page are admitted, named, limited in size and reported, using a
 * fake platform and real temporary folders. One parameterised test checks the source rule by
 * itself. The others play the engine's part on a DownloadSink: start, destination, a file written
 * to the path it returns, received, then finished or failed. The outcome is read from two places,
 * the download.finished events sent to the page and the names left in the folder.
 */
#include "page_downloads.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "case_label.h"
#include "fake_platform.h"
#include "temp_folder.h"

namespace nestwick {
namespace {

using testing::FakePlatform;
using testing::TempFolder;

constexpr const char* kAppBlob = "blob:nestwick-app://nestwick.localhost/5f0c8a2e-1d2b-4c47-9d1e-0a4b6c2d9e11";

struct SourceCase {
  std::string source;
  bool admitted;
};

// GoogleTest finds this overload through the type's namespace and prints the parameter with it, so
// a failing case shows a label ending in _admitted or _refused instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const SourceCase& c) {
  return out << testing::case_label(c.source) << (c.admitted ? "_admitted" : "_refused");
}

class SourceCheck : public ::testing::TestWithParam<SourceCase> {};

TEST_P(SourceCheck, AdmitsOnlyTheAppsOwn) { EXPECT_EQ(is_page_download_source(GetParam().source), GetParam().admitted); }

INSTANTIATE_TEST_SUITE_P(
    Sources, SourceCheck,
    ::testing::Values(SourceCase{kAppBlob, true}, SourceCase{"nestwick-app://nestwick.localhost/files/guide.pdf", true},
                      SourceCase{"BLOB:NESTWICK-APP://nestwick.localhost/1", true},
                      // the engine cannot tell which frame wrote a data: address
                      SourceCase{"data:application/pdf;base64,JVBERi0=", false},
                      SourceCase{"blob:http://127.0.0.1:8080/5f0c", false}, SourceCase{"blob:null/5f0c", false},
                      SourceCase{"https://cdn.example.com/guide.pdf", false},
                      SourceCase{"http://127.0.0.1:5080/api/files/1", false},
                      SourceCase{"nestwick-app://nestwick.localhost.example.com/x", false},
                      SourceCase{"nestwick-app://evil@nestwick.localhost/x", false},
                      SourceCase{"file:///home/u/.ssh/id_ed25519", false}, SourceCase{"", false}));

// A window labelled main with page downloads switched on, saving into the given folder, or having
// none when it is nullopt.
struct Downloads {
  explicit Downloads(std::optional<std::filesystem::path> folder) : app(platform, settings(std::move(folder)), admit) {
    WindowSettings window;
    window.label = "main";
    save_page_downloads(app, platform.create_window(window, [](std::string_view) {}));
  }

  // Static because the constructor's initialiser list calls it while app is still being built.
  static HostSettings settings(std::optional<std::filesystem::path> folder) {
    HostSettings settings;
    settings.download_folder = std::move(folder);
    return settings;
  }
  static std::optional<std::string> admit(std::string_view, const nlohmann::json&) { return std::nullopt; }

  // Gives null when the source is refused, so a test passing its own source must check before
  // using the sink.
  std::unique_ptr<DownloadSink> start(std::string_view source = kAppBlob) {
    return platform.main_window().start_download(source);
  }

  // The download.finished payloads the page has been sent.
  std::vector<nlohmann::json> finished() {
    platform.drain();
    std::vector<nlohmann::json> payloads;
    for (const auto& script : platform.main_window().scripts) {
      // The script is a call with JSON as its argument. The 10 is the length of the marker, so
      // start lands on the first character of the JSON. Searching for the closing bracket from the
      // back keeps a similar sequence inside a string value from cutting the JSON short.
      const auto start = script.find("RECEIVE__(") + 10;
      const auto message = nlohmann::json::parse(script.substr(start, script.rfind(");") - start));
      if (message["event"] == kDownloadFinishedEvent) payloads.push_back(message["payload"]);
    }
    // Emptied so that the next call returns just the events sent since this one; the size-limit
    // test counts on it to compare a single event three times.
    platform.main_window().scripts.clear();
    return payloads;
  }

  // Must stay above app, which is constructed from it: members are built in this order and
  // destroyed in reverse, so the platform outlives the app.
  FakePlatform platform;
  HostApp app;
};

// Sorted because directory iteration has no defined order. Dot files are listed too, so a leftover
// temporary file would make a comparison fail.
std::vector<std::string> names_in(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// Runs one download through its steps as the engine does when all goes well.
std::unique_ptr<DownloadSink> saved(Downloads& downloads, std::string_view suggested, const std::string& content) {
  auto sink = downloads.start();
  const auto destination = sink->destination(suggested, content.size());
  // Throws because the ASSERT macros need a function returning void; GoogleTest reports the
  // exception as a failure of the calling test.
  if (!destination) throw std::runtime_error(destination.error());
  testing::write_text(*destination, content);
  EXPECT_TRUE(sink->received(content.size()));
  sink->finished();
  return sink;
}

TEST(PageDownloads, AreSavedUnderTheirSafeNameAndThePageHearsWhere) {
  TempFolder home;
  // Not created here, so the first download has to make the folder itself.
  const auto folder = home / "Downloads";
  Downloads downloads(folder);

  saved(downloads, "Investing-Basics-Certificate.pdf", "%PDF-1.4 first");
  saved(downloads, "Investing-Basics-Certificate.pdf", "%PDF-1.4 second");
  // The step to the parent folder is dropped from the suggestion and the file lands as x.pdf.
  saved(downloads, "../x.pdf", "%PDF-1.4 third");

  const auto events = downloads.finished();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0], (nlohmann::json{{"fileName", "Investing-Basics-Certificate.pdf"},
                                       {"path", (folder / "Investing-Basics-Certificate.pdf").string()},
                                       {"succeeded", true}}));
  EXPECT_EQ(events[1]["fileName"], "Investing-Basics-Certificate (1).pdf");
  EXPECT_EQ(events[1]["path"], (folder / "Investing-Basics-Certificate (1).pdf").string());
  EXPECT_EQ(events[2]["fileName"], "x.pdf");
  EXPECT_EQ(names_in(folder),
            (std::vector<std::string>{"Investing-Basics-Certificate (1).pdf", "Investing-Basics-Certificate.pdf",
                                      "x.pdf"}));
  EXPECT_EQ(testing::read_text(folder / "Investing-Basics-Certificate.pdf"), "%PDF-1.4 first");
  EXPECT_EQ(names_in(home.path()), std::vector<std::string>{"Downloads"}) << "nothing lands beside the folder";
}

TEST(PageDownloads, FromAnywhereElseAreRefusedBeforeAnythingIsWritten) {
  TempFolder folder;
  Downloads downloads(folder.path());
  for (const char* source : {"https://example.com/file.pdf", "data:application/pdf;base64,JVBERi0=",
                             "blob:http://127.0.0.1:8080/5f0c"}) {
    // A refused source gets no sink at all, so there is nothing to fail later and the page hears
    // no event.
    EXPECT_EQ(downloads.start(source), nullptr) << source;
  }
  EXPECT_TRUE(downloads.finished().empty());
  EXPECT_TRUE(names_in(folder.path()).empty());
}

TEST(PageDownloads, OverTheSizeLimitStopAndLeaveNothing) {
  TempFolder folder;
  Downloads downloads(folder.path());
  // Expected in all three cases below: the size reason stands, whatever the engine reports
  // afterwards, and path is null because no file was kept.
  const nlohmann::json too_large = {{"fileName", "video.mp4"},
                                    {"path", nullptr},
                                    {"succeeded", false},
                                    {"error", "the file is larger than 100 MiB"}};

  // Announced too large: refused at once.
  auto announced = downloads.start();
  EXPECT_FALSE(announced->destination("video.mp4", kMaxPageDownloadBytes + 1).ok());
  announced->failed("Download was cancelled by the user");
  EXPECT_EQ(downloads.finished(), std::vector<nlohmann::json>{too_large});

  // Exactly at the limit is fine; past it while arriving stops it.
  auto arriving = downloads.start();
  const auto destination = arriving->destination("video.mp4", std::nullopt);
  ASSERT_TRUE(destination.ok()) << destination.error();
  testing::write_text(*destination, "partial");
  // The count passed in decides, not the size on disk: the file holds seven bytes, so the limit
  // can be tested without writing a huge one.
  EXPECT_TRUE(arriving->received(kMaxPageDownloadBytes));
  EXPECT_FALSE(arriving->received(kMaxPageDownloadBytes + 1));
  arriving->failed("Download was cancelled by the user");
  EXPECT_EQ(downloads.finished(), std::vector<nlohmann::json>{too_large});
  EXPECT_TRUE(names_in(folder.path()).empty());

  // The engine may still finish one it was asked to stop: it is not kept.
  auto late = downloads.start();
  ASSERT_TRUE(late->destination("video.mp4", std::nullopt).ok());
  EXPECT_FALSE(late->received(kMaxPageDownloadBytes + 1));
  // Reports the failure already recorded instead of a success.
  late->finished();
  EXPECT_EQ(downloads.finished(), std::vector<nlohmann::json>{too_large});
  EXPECT_TRUE(names_in(folder.path()).empty());
}

TEST(PageDownloads, FailuresReachThePageOnceWithTheirReason) {
  TempFolder folder;
  Downloads downloads(folder.path());
  auto interrupted = downloads.start();
  const auto destination = interrupted->destination("notes.txt", 10);
  ASSERT_TRUE(destination.ok());
  testing::write_text(*destination, "half");
  interrupted->failed("Network error");
  // A second ending is ignored: the page gets one event, carrying the reason given first.
  interrupted->finished();
  const auto events = downloads.finished();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["error"], "Network error");
  EXPECT_EQ(events[0]["succeeded"], false);
  EXPECT_TRUE(names_in(folder.path()).empty()) << "the partial file goes";

  Downloads without_folder(std::nullopt);
  auto nowhere = without_folder.start();
  // With no folder the refusal comes at this step, not at start, and its reason wins over the
  // engine's cancellation text below.
  EXPECT_FALSE(nowhere->destination("notes.txt", 10).ok());
  nowhere->failed("Download was cancelled by the user");
  const auto nowhere_events = without_folder.finished();
  ASSERT_EQ(nowhere_events.size(), 1u);
  EXPECT_EQ(nowhere_events[0]["error"], "there is no download folder");
}

TEST(PageDownloads, AnAbandonedDownloadLeavesNoFile) {
  TempFolder folder;
  Downloads downloads(folder.path());
  {
    // The block ends with neither finished nor failed called, so destroying the sink is what
    // removes the file.
    auto abandoned = downloads.start();
    const auto destination = abandoned->destination("notes.txt", 10);
    ASSERT_TRUE(destination.ok());
    testing::write_text(*destination, "half");
  }
  EXPECT_TRUE(names_in(folder.path()).empty());
}

}  // namespace
}  // namespace nestwick
