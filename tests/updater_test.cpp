/*
 * Runs the updater from the check to the start of the installer against a local HTTPS server, with
 * signatures made by the fixture's own key. A test publishes a manifest, gets an update from
 * `check()` and passes it to `download_and_install`, which fetches the file, verifies it and hands
 * a command to the launcher. The launcher is normally a recorder, so nothing is installed. The
 * signature in the manifest must be made from the same bytes that the server hands out, or the
 * download is refused.
 */
#include "updater.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <numeric>
#include <thread>

#include "local_https_server.h"
#include "minisign_signer.h"
#include "temp_folder.h"

namespace nestwick {
namespace {

using testing::LocalHttpsServer;
using testing::MinisignSigner;
using testing::Route;
using testing::TempFolder;
using nlohmann::json;

// Records what would run instead of running it, and what the installer file (the
// program, or for a package the command's last argument) held then.
class RecordingLauncher final : public InstallerLauncher {
 public:
  Result<void> launch(const CommandLine& command) override {
    record(command, command.program);
    return {};
  }
  Result<int> run(const CommandLine& command) override {
    // A package is the last argument of its command. Without arguments the program is taken
    // instead, because `back()` on an empty vector is undefined.
    record(command, command.arguments.empty() ? command.program : command.arguments.back());
    return exit_status;
  }
  std::optional<CommandLine> launched;
  std::filesystem::path file;
  std::string content;
  unsigned mode = 0;
  int exit_status = 0;

 private:
  void record(const CommandLine& command, const std::filesystem::path& installer) {
    // The file is read during the call because the updater deletes a package's folder before
    // `download_and_install` returns; a test could not read it afterwards.
    launched = command;
    file = installer;
    content = testing::read_text(installer);
    struct stat info{};
    ::stat(installer.c_str(), &info);
    // The mask drops the file type bits: a regular file's 0100600 becomes 0600.
    mode = info.st_mode & 0777;
  }
};

// The start of a Debian package (an ar archive whose first member is debian-binary):
// all the updater looks at before apt takes over.
const std::string kDebianPackage =
    "!<arch>\ndebian-binary   1700000000  0     0     100644  4         `\n2.0\n"
    "control.tar.xz  1700000000  0     0     100644  0         `\n";

class UpdaterTest : public ::testing::Test {
 protected:
  // Puts the default package on disk, since the signer works on a file and not on a string.
  void SetUp() override { testing::write_text(files / "installer", installer); }

  // Each call builds a new updater from the fixture's present fields. A test must therefore change
  // `installer_kind`, `privilege_program` or `launcher` before the call; an updater that already
  // exists does not see the change.
  Updater updater(std::vector<std::string> endpoints, std::shared_ptr<InstallerLauncher> with = nullptr) const {
    UpdaterSettings settings{std::move(endpoints), signer.public_key_base64(), std::nullopt, server.ca_file()};
    settings.privilege_program = privilege_program;
    UpdaterPlatform platform;
    platform.current_version = "1.0.86";
    platform.installer_kind = installer_kind;
    platform.host_arguments = {"--from-test"};
    platform.https.user_agent = "nestwick-desktop-updater/1.0.86";
    // Short limits, so that the route that hangs does not hold up the test run.
    platform.https.stall_timeout = std::chrono::seconds(2);
    platform.https.total_timeout = std::chrono::seconds(20);
    return Updater(std::move(settings), std::move(platform), with ? with : launcher);
  }
  Updater updater() const { return updater({server.url("/latest.json")}); }

  std::string signature_of(const std::filesystem::path& file, bool legacy = false) const {
    return MinisignSigner::base64(signer.sign(file, legacy));
  }

  // Publishes a manifest whose platform entries all point at /installer.
  void publish(const std::string& version, const std::vector<std::string>& keys, const std::string& signature) {
    // Starts as an object because a default `json` is null, which an empty key list would leave in
    // the manifest.
    json platforms = json::object();
    for (const auto& key : keys) platforms[key] = {{"url", server.url("/installer")}, {"signature", signature}};
    // Only the manifest is served here. A test that downloads must set the `/installer` route
    // itself, with the bytes that were signed.
    server.set_route("/latest.json", {200, json{{"version", version}, {"notes", "Fixes"},
                                                {"pub_date", "2024-05-01T10:00:00Z"}, {"platforms", platforms}}
                                               .dump()});
  }

  UpdateInfo available_update() {
    const auto checked = updater().check();
    // Throws because the ASSERT macros work only in functions returning void; GoogleTest reports
    // the exception as a failure of the test.
    if (!checked.ok()) throw std::runtime_error(checked.error());
    if (!checked.value()) throw std::runtime_error("no update");
    // The first star opens the result, the second the optional inside it; both were checked above.
    return **checked;
  }

  // Serves `bytes` as the signed download of a 1.0.87 release.
  UpdateInfo release_with_download(const std::string& bytes) {
    // Replaces the file from `SetUp`, so that the signature below covers `bytes` and matches what
    // the route serves. The plain platform key is found whatever `installer_kind` is set to.
    testing::write_text(files / "installer", bytes);
    publish("1.0.87", {"linux-x86_64"}, signature_of(files / "installer"));
    server.set_route("/installer", {200, bytes});
    return available_update();
  }

  std::string installer = kDebianPackage;
  std::string installer_kind = "deb";
  std::string privilege_program = "pkexec";
  LocalHttpsServer server;
  MinisignSigner signer;
  TempFolder files;
  std::shared_ptr<RecordingLauncher> launcher = std::make_shared<RecordingLauncher>();
};

TEST_F(UpdaterTest, ANewerVersionIsAnUpdate) {
  // `check()` passes the signature on without verifying it, so any text will do here. A bad one is
  // reported by `download_and_install`.
  publish("1.0.87", {"linux-x86_64-deb"}, "c2ln");
  const auto checked = updater().check();
  ASSERT_TRUE(checked.ok()) << checked.error();
  ASSERT_TRUE(checked->has_value());
  const json update = (*checked)->to_json();
  EXPECT_EQ(update["version"], "1.0.87");
  EXPECT_EQ(update["currentVersion"], "1.0.86");
  EXPECT_EQ(update["date"], "2024-05-01T10:00:00Z");
  EXPECT_EQ(update["body"], "Fixes");
  EXPECT_EQ(update["rawJson"]["platforms"]["linux-x86_64-deb"]["signature"], "c2ln");
  EXPECT_EQ((*checked)->download.url, server.url("/installer"));
}

TEST_F(UpdaterTest, EqualOrOlderVersionsAreNoUpdate) {
  // Parts compare as numbers from the left: 1.0.9 is older because 9 is less than 86, and 0.9.100
  // because 0 is less than 1. The release candidate 1.0.86-rc.1 comes before 1.0.86 itself.
  for (const char* version : {"1.0.86", "1.0.9", "1.0.86-rc.1", "0.9.100"}) {
    publish(version, {"linux-x86_64-deb"}, "c2ln");
    const auto checked = updater().check();
    // Having no update is a success with an empty optional, not an error.
    ASSERT_TRUE(checked.ok()) << version << ": " << checked.error();
    EXPECT_FALSE(checked->has_value()) << version;
  }
}

TEST_F(UpdaterTest, FallsBackToThePlainPlatformKey) {
  publish("1.0.87", {"linux-x86_64"}, "c2ln");
  const auto checked = updater().check();
  ASSERT_TRUE(checked.ok()) << checked.error();
  EXPECT_TRUE(checked->has_value());

  // Neither key fits a Linux host, so the check itself fails and does not report that there is no
  // update.
  publish("1.0.87", {"darwin-aarch64", "windows-x86_64-nsis"}, "c2ln");
  const auto other = updater().check();
  ASSERT_FALSE(other.ok());
  EXPECT_EQ(other.error(),
            "None of the fallback platforms `linux-x86_64-deb`/`linux-x86_64` were found in the response "
            "`platforms` object");
}

TEST_F(UpdaterTest, TheTopLevelFormNeedsASignature) {
  // A manifest that parses but offers no usable download is reported in the selection's own words,
  // unlike an unreadable one, which gives the general message about the release JSON.
  server.set_route("/latest.json", {200, json{{"version", "1.0.87"}, {"url", server.url("/installer")}}.dump()});
  const auto checked = updater().check();
  ASSERT_FALSE(checked.ok());
  EXPECT_EQ(checked.error(), "the `signature` field was not set on the updater response");
}

TEST_F(UpdaterTest, EndpointsAreCheckedBeforeAnyRequest) {
  publish("1.0.87", {"linux-x86_64"}, "c2ln");
  // The good address comes first and would answer with an update. A request count of zero
  // therefore shows that the whole list is checked before the first request.
  const auto plain = updater({server.url("/latest.json"), "http://127.0.0.1:1/latest.json"}).check();
  ASSERT_FALSE(plain.ok());
  EXPECT_EQ(plain.error(), "The configured updater endpoint must use a secure protocol like `https`.");
  EXPECT_EQ(server.request_count(), 0);

  const auto none = updater(std::vector<std::string>{}).check();
  ASSERT_FALSE(none.ok());
  EXPECT_EQ(none.error(), "Updater does not have any endpoints set.");
}

TEST_F(UpdaterTest, BadAnswersAreNoValidReleaseJson) {
  server.set_route("/missing", {404, "no"});
  // The body alone would parse as a manifest, so it is the status 500 that rules it out.
  server.set_route("/broken", {500, "{\"version\":\"1.0.87\"}"});
  server.set_route("/garbage", {200, "<html>"});
  server.set_route("/bad-date", {200, R"({"version":"1.0.87","pub_date":"soon"})"});
  server.set_route("/hangs", {200, "", Route::Behaviour::hang});
  for (const char* path : {"/missing", "/broken", "/garbage", "/bad-date", "/hangs"}) {
    // Each path is the only endpoint, so its failure is final and gives the one general message,
    // whether the cause is the status, the content or the timeout.
    const auto checked = updater({server.url(path)}).check();
    ASSERT_FALSE(checked.ok()) << path;
    EXPECT_EQ(checked.error(), "Could not fetch a valid release JSON from the remote") << path;
  }
}

TEST_F(UpdaterTest, TriesTheEndpointsInOrder) {
  server.set_route("/broken", {500, "down"});
  publish("1.0.87", {"linux-x86_64"}, "c2ln");
  const auto checked = updater({server.url("/broken"), server.url("/latest.json")}).check();
  ASSERT_TRUE(checked.ok()) << checked.error();
  EXPECT_TRUE(checked->has_value());
  // One request for each endpoint: the failed one is not retried, and it does not stop the next
  // from being asked.
  EXPECT_EQ(server.request_count(), 2);
}

TEST_F(UpdaterTest, ReplacesEndpointPlaceholders) {
  EXPECT_EQ(updater().endpoint_address("https://r.example/{{target}}/{{arch}}/{{current_version}}?k={{bundle_type}}"),
            "https://r.example/linux/x86_64/1.0.86?k=deb");
  // The braces also count when percent-encoded, with hex digits in either case.
  EXPECT_EQ(updater().endpoint_address("https://r.example/%7B%7Btarget%7D%7D/%7b%7barch%7d%7d"),
            "https://r.example/linux/x86_64");
}

TEST_F(UpdaterTest, HandsAVerifiedPackageToAptThroughPkexecAndRestarts) {
  // Both signature forms that the signer can make must be accepted.
  for (const bool legacy : {false, true}) {
    publish("1.0.87", {"linux-x86_64-deb"}, signature_of(files / "installer", legacy));
    server.set_route("/installer", {200, installer});
    std::vector<json> events;
    const auto installed =
        updater().download_and_install(available_update(), [&](const DownloadEvent& e) { events.push_back(e.to_json()); });
    ASSERT_TRUE(installed.ok()) << installed.error();
    EXPECT_EQ(installed.value(), AfterInstall::restart);

    ASSERT_TRUE(launcher->launched.has_value());
    EXPECT_EQ(launcher->launched->program, "pkexec");
    // With `--no-remove` apt stops rather than remove other packages, and `-y` answers its
    // prompts, as nobody can do so here.
    EXPECT_EQ(launcher->launched->arguments,
              (std::vector<std::string>{"apt-get", "install", "-y", "--no-remove", launcher->file.string()}));
    // apt takes an argument for a file only if it contains a slash, and pkexec does not keep the
    // caller's working directory by default, so a relative path would not do.
    EXPECT_TRUE(launcher->file.is_absolute());
    EXPECT_EQ(launcher->file.extension(), ".deb");
    EXPECT_EQ(launcher->content, installer);
    // apt only reads the package, so it needs no execute bit, and other users get no access.
    EXPECT_EQ(launcher->mode, 0600u);
    EXPECT_FALSE(std::filesystem::exists(launcher->file.parent_path())) << "the update folder is left behind";

    // The least there can be: the start, one piece of progress and the end.
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events.front(), (json{{"event", "Started"}, {"data", {{"contentLength", installer.size()}}}}));
    EXPECT_EQ(events.back(), (json{{"event", "Finished"}}));
    std::size_t received = 0;
    // The number of pieces depends on how the data arrives, so only their sum is compared. With
    // five events the loop visits 1 to 3, leaving out the first and the last.
    for (std::size_t i = 1; i + 1 < events.size(); ++i) {
      EXPECT_EQ(events[i]["event"], "Progress");
      received += events[i]["data"]["chunkLength"].get<std::size_t>();
    }
    EXPECT_EQ(received, installer.size());
  }
}

TEST_F(UpdaterTest, AFailedPackageInstallIsReportedAndLeavesNothingBehind) {
  const auto update = release_with_download(installer);
  // pkexec itself ends with 126 when the user dismisses the dialog and with 127 when authorization
  // fails; apt-get reports an error with 100. Only the first two mean that permission was missing.
  for (const auto& [status, message] : std::initializer_list<std::pair<int, std::string>>{
           {126, "the update was not installed: permission to install it was not given"},
           {127, "the update was not installed: permission to install it was not given"},
           {100, "the update was not installed: the package installer ended with status 100"}}) {
    launcher->exit_status = status;
    // The progress callback is optional: null is accepted.
    const auto installed = updater().download_and_install(update, nullptr);
    ASSERT_FALSE(installed.ok()) << status;
    EXPECT_EQ(installed.error(), message);
    EXPECT_FALSE(std::filesystem::exists(launcher->file.parent_path())) << status;
  }
}

TEST_F(UpdaterTest, ADownloadThatIsNoDebianPackageIsNotInstalled) {
  // The second text has the right archive magic but another first member, so the magic alone is
  // not enough. Both are signed correctly, which leaves the package check as the reason for the
  // refusal.
  for (const std::string& bytes : {std::string("#!/bin/sh\necho installing\n"), std::string("!<arch>\nother")}) {
    const auto installed = updater().download_and_install(release_with_download(bytes), nullptr);
    ASSERT_FALSE(installed.ok());
    EXPECT_EQ(installed.error(), "the update is not a Debian package");
  }
  EXPECT_FALSE(launcher->launched.has_value());
}

TEST_F(UpdaterTest, WindowsBuildsStartTheirInstallerAndExit) {
  const std::string program = "MZ setup program";
  struct Case {
    std::string kind;
    std::string program;
    std::vector<std::string> arguments;  // "<file>" stands for the written installer
  };
  for (const auto& c : std::initializer_list<Case>{
           {"nsis", "<file>", {"/P", "/R", "/UPDATE", "/ARGS", "--from-test"}},
           {"msi", "msiexec.exe", {"/i", "<file>", "/passive", "/promptrestart", "AUTOLAUNCHAPP=True"}}}) {
    installer_kind = c.kind;
    // A new recorder for each round, so that a command left from the round before cannot pass for
    // this one.
    launcher = std::make_shared<RecordingLauncher>();
    // `SetUp` wrote the Debian bytes, so the file must be replaced before it is signed.
    testing::write_text(files / "installer", program);
    publish("1.0.87", {"linux-x86_64"}, signature_of(files / "installer"));
    server.set_route("/installer", {200, program});
    const auto installed = updater().download_and_install(available_update(), nullptr);
    ASSERT_TRUE(installed.ok()) << c.kind << ": " << installed.error();
    EXPECT_EQ(installed.value(), AfterInstall::exit);
    ASSERT_TRUE(launcher->launched.has_value()) << c.kind;
    // For msi the program is msiexec.exe and the installer is its second argument, after `/i`.
    const auto file = c.kind == "msi" ? launcher->launched->arguments.at(1) : launcher->launched->program;
    auto expected = c.arguments;
    // The folder is not known beforehand, so the recorded path replaces the marker before
    // comparing.
    for (auto& argument : expected) argument = argument == "<file>" ? file : argument;
    EXPECT_EQ(launcher->launched->program, c.program == "<file>" ? file : c.program) << c.kind;
    EXPECT_EQ(launcher->launched->arguments, expected) << c.kind;
    EXPECT_EQ(testing::read_text(file), program) << c.kind;
    // The installer runs on after the host has exited: its folder stays.
    EXPECT_TRUE(std::filesystem::exists(file)) << c.kind;
    std::filesystem::remove_all(std::filesystem::path(file).parent_path());
  }
}

TEST_F(UpdaterTest, AnInstallerKindNoBackendKnowsIsRefused) {
  installer_kind = "appimage";
  // The download is signed correctly and found under the plain key, so only the kind can be the
  // reason for the refusal.
  const auto installed = updater().download_and_install(release_with_download("#!/bin/sh\n"), nullptr);
  ASSERT_FALSE(installed.ok());
  EXPECT_EQ(installed.error(), "this build cannot install updates of the kind `appimage`");
  EXPECT_FALSE(launcher->launched.has_value());
}

TEST_F(UpdaterTest, NothingIsStartedWhenTheDownloadIsNotTheSignedOne) {
  publish("1.0.87", {"linux-x86_64-deb"}, signature_of(files / "installer"));
  // Fetched once, with the signature of the original file. The rounds below change only what the
  // server then sends.
  const auto update = available_update();
  struct Case {
    Route route;
    std::string message;
  };
  for (const auto& c : std::initializer_list<Case>{
           {{200, installer + "rm -rf ~\n"}, "the signature does not match the downloaded file"},
           {{404, "gone"}, "Download request failed with status: 404"},
           {{500, "oops"}, "Download request failed with status: 500"},
       }) {
    server.set_route("/installer", c.route);
    const auto installed = updater().download_and_install(update, nullptr);
    ASSERT_FALSE(installed.ok());
    EXPECT_EQ(installed.error(), c.message);
  }
  // Kept out of the table because the wording of this error is not fixed by the test.
  server.set_route("/installer", {200, installer, Route::Behaviour::truncate});
  EXPECT_FALSE(updater().download_and_install(update, nullptr).ok());
  // The recorder is shared by all four attempts, so one look at the end covers them.
  EXPECT_FALSE(launcher->launched.has_value());
}

TEST_F(UpdaterTest, RefusesAnUnreadableOrForeignSignature) {
  // Has a key of its own: its signature fits the served bytes, but not the public key the updater
  // was given.
  MinisignSigner stranger;
  server.set_route("/installer", {200, installer});
  for (const auto& [signature, message] : std::initializer_list<std::pair<std::string, std::string>>{
           {"not base64!",
            "the signature could not be decoded: it must be the content of the signature file as a string"},
           {MinisignSigner::base64(stranger.sign(files / "installer")),
            "the signature was made with another key than the updater's public key"}}) {
    publish("1.0.87", {"linux-x86_64"}, signature);
    const auto installed = updater().download_and_install(available_update(), nullptr);
    ASSERT_FALSE(installed.ok());
    EXPECT_EQ(installed.error(), message);
  }
  EXPECT_FALSE(launcher->launched.has_value());
}

TEST_F(UpdaterTest, UnpacksAZippedWindowsInstaller) {
  installer_kind = "nsis";
  installer = "MZ setup program";
  testing::write_text(files / "installer", installer);
  const std::string zip = (files / "update.zip").string();
  // Needs the `zip` program on the machine; without it the test stops here.
  ASSERT_EQ(std::system(("cd " + files.path().string() + " && zip -q update.zip installer").c_str()), 0);
  // The signature covers the archive as downloaded, not the program inside it.
  publish("1.0.87", {"linux-x86_64"}, signature_of(zip));
  server.set_route("/installer", {200, testing::read_text(zip)});
  const auto installed = updater().download_and_install(available_update(), nullptr);
  ASSERT_TRUE(installed.ok()) << installed.error();
  ASSERT_TRUE(launcher->launched.has_value());
  EXPECT_EQ(launcher->content, installer);
  // The unpacked program is started directly and so needs the execute bit, unlike a package, which
  // has 0600.
  EXPECT_EQ(launcher->mode, 0700u);
  // The unpacked program lies one folder deeper than a plain installer, so it takes two steps up
  // to remove the whole update folder.
  std::filesystem::remove_all(std::filesystem::path(launcher->launched->program).parent_path().parent_path());
}

TEST_F(UpdaterTest, RunsThePrivilegeProgramAndWaitsForIt) {
  // A stand-in for pkexec that records its arguments and the package apt would install.
  const auto record = files / "record";
  const auto copy = files / "installed.deb";
  privilege_program = (files / "privilege-program").string();
  testing::write_text(privilege_program, "#!/bin/sh\nsleep 0.2\necho \"$@\" > " + record.string() +
                                             "\ncp \"$5\" " + copy.string() + "\n");
  // Without the execute bit the script could not be started.
  std::filesystem::permissions(privilege_program, std::filesystem::perms::owner_all);

  const auto installed = updater({server.url("/latest.json")}, std::make_shared<ProcessInstallerLauncher>())
                             .download_and_install(release_with_download(installer), nullptr);
  ASSERT_TRUE(installed.ok()) << installed.error();
  EXPECT_EQ(installed.value(), AfterInstall::restart);
  // Waited for: both files are there as soon as the install returns.
  EXPECT_EQ(testing::read_text(copy), installer);
  // The comparison ends at the slash because the rest of the path is the updater's choice; the
  // slash shows that it is absolute.
  EXPECT_TRUE(testing::read_text(record).starts_with("apt-get install -y --no-remove /")) << testing::read_text(record);

  testing::write_text(privilege_program, "#!/bin/sh\nexit 126\n");
  // The manifest and the download from the first half are still being served, so a new check is
  // enough. This time the status 126 comes from a real process.
  const auto refused = updater({server.url("/latest.json")}, std::make_shared<ProcessInstallerLauncher>())
                           .download_and_install(available_update(), nullptr);
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error(), "the update was not installed: permission to install it was not given");
}

}  // namespace
}  // namespace nestwick
