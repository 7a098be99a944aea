/*
 * Tests the claim that makes one process primary for an identifier and lets later ones hand it
 * their launch over a Unix socket. Probe covers the real two-process case: a pipe tells when the
 * first copy is ready, and a report file carries back what it received. The other tests claim
 * in-process, with a fresh TempFolder as runtime directory, and two of them also connect to the
 * primary's socket directly with bytes that form no valid launch.
 */
#include "single_instance.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

#include "temp_folder.h"
#include "unique_fd.h"

extern char** environ;

namespace nestwick {
namespace {

using testing::TempFolder;

// A started probe process with its standard output readable through a pipe.
class Probe {
 public:
  // The child's standard output is the pipe's write end. The parent closes its own copy of that
  // end after the spawn, so reading reaches end of file once the child is gone instead of
  // blocking.
  explicit Probe(std::vector<std::string> args) {
    int out[2];
    if (::pipe(out) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    args.insert(args.begin(), NESTWICK_PROBE);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int error = posix_spawn(&pid_, NESTWICK_PROBE, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (error != 0) throw std::runtime_error("spawn failed");
    output_ = ::fdopen(out[0], "r");
  }
  ~Probe() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (output_) ::fclose(output_);
  }

  // Blocks until a newline or end of file and keeps the newline; a probe that ends without
  // printing gives an empty string.
  std::string read_line() {
    char line[256] = {};
    return std::fgets(line, sizeof line, output_) ? line : "";
  }

  // The exit code, or -1 when it has not ended within the bound (a hung probe).
  int wait_for_exit() {
    for (int i = 0; i < 400; ++i) {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        // Already reaped, so the destructor must not signal this number, which the system may
        // reuse.
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    return -1;
  }

 private:
  pid_t pid_ = -1;
  FILE* output_ = nullptr;
};

TEST(SingleInstance, ASecondProcessHandsOverItsLaunchAndExitsZero) {
  TempFolder runtime;
  const auto report = runtime / "report.json";
  Probe primary({runtime.path().string(), report.string()});
  // Waiting for this line makes sure the first probe holds the claim before the second starts;
  // without it either could become primary.
  ASSERT_EQ(primary.read_line(), "primary\n");

  // The probe exits with 2 when it gets fewer than two arguments, so a report path is passed even
  // though a secondary returns before using it.
  Probe secondary({runtime.path().string(), "unused", "nestwick://app/community/1", "--flag"});
  EXPECT_EQ(secondary.wait_for_exit(), 0);
  ASSERT_EQ(primary.wait_for_exit(), 0);

  const auto received = nlohmann::json::parse(testing::read_text(report));
  EXPECT_EQ(received["args"], (nlohmann::json{NESTWICK_PROBE, runtime.path().string(), "unused",
                                              "nestwick://app/community/1", "--flag"}));
  EXPECT_EQ(received["cwd"], std::filesystem::current_path().string());
}

TEST(SingleInstance, InProcessClaimsSeeEachOtherAndReleaseOnDestruction) {
  TempFolder runtime;
  std::mutex mutex;
  std::condition_variable cv;
  std::vector<LaunchRequest> received;
  auto first = claim_single_instance(
      "com.nestwick.test", {{"first"}, "/"},
      [&](LaunchRequest launch) {
        const std::lock_guard lock(mutex);
        received.push_back(std::move(launch));
        cv.notify_all();
      },
      runtime.path());
  ASSERT_TRUE(first.ok()) << first.error();
  ASSERT_EQ(first->role, SingleInstanceClaim::Role::primary);

  struct stat info{};
  ASSERT_EQ(::stat(first->primary->socket_path().c_str(), &info), 0);
  // The mask covers group and other permissions: mode 0600 gives 0, while 0644 would give 0044 and
  // fail.
  EXPECT_EQ(info.st_mode & 0077, 0u) << "the socket is private to its user";

  // flock is per open file, so a second claim in the same process is refused too.
  const auto second = claim_single_instance("com.nestwick.test", {{"second", "x y"}, "/home"}, nullptr, runtime.path());
  ASSERT_TRUE(second.ok());
  EXPECT_EQ(second->role, SingleInstanceClaim::Role::secondary);
  EXPECT_TRUE(second->handed_over);
  {
    std::unique_lock lock(mutex);
    // The callback may run on another thread, so the launch is awaited and read under the lock.
    // The predicate also covers a launch stored before the wait began.
    ASSERT_TRUE(cv.wait_for(lock, std::chrono::seconds(10), [&] { return !received.empty(); }));
    EXPECT_EQ(received[0].args, (std::vector<std::string>{"second", "x y"}));
    EXPECT_EQ(received[0].cwd, "/home");
  }

  // Another identifier is another scope.
  const auto other = claim_single_instance("com.nestwick.other", {{"o"}, "/"}, nullptr, runtime.path());
  ASSERT_TRUE(other.ok());
  EXPECT_EQ(other->role, SingleInstanceClaim::Role::primary);

  // Dropping the primary gives up the claim although the first result object still exists; if the
  // lock were still held, the third claim would come back secondary.
  first->primary.reset();
  const auto after = claim_single_instance("com.nestwick.test", {{"third"}, "/"}, nullptr, runtime.path());
  ASSERT_TRUE(after.ok());
  EXPECT_EQ(after->role, SingleInstanceClaim::Role::primary);
}

// Sends raw bytes to the socket and returns the reply.
std::string send_raw(const std::string& socket_path, const std::string& bytes) {
  UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socket_path.c_str());
  // This text is not empty, so a failed connection cannot pass for the empty reply that the
  // garbage test expects.
  if (::connect(fd.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return "connect failed";
  (void)!::write(fd.get(), bytes.data(), bytes.size());
  ::shutdown(fd.get(), SHUT_WR);
  char reply[16];
  const ssize_t n = ::read(fd.get(), reply, sizeof reply);
  return n > 0 ? std::string(reply, static_cast<std::size_t>(n)) : "";
}

TEST(SingleInstance, GarbageOnTheSocketIsIgnored) {
  TempFolder runtime;
  std::atomic<int> calls{0};
  auto primary = claim_single_instance("com.nestwick.test", {{"p"}, "/"}, [&](LaunchRequest) { ++calls; },
                                       runtime.path());
  ASSERT_TRUE(primary.ok());
  const std::string socket = primary->primary->socket_path().string();
  // Two entries are valid JSON of the wrong shape: args as a string, and args as a list holding a
  // number.
  for (const std::string junk : {"not json", "{\"args\":\"x\",\"cwd\":\"/\"}", "{\"args\":[1],\"cwd\":\"/\"}", ""}) {
    EXPECT_EQ(send_raw(socket, junk), "") << "no acknowledgement for: " << junk;
  }
  // Still serving: a real hand-over works after the junk.
  const auto later = claim_single_instance("com.nestwick.test", {{"later"}, "/"}, nullptr, runtime.path());
  ASSERT_TRUE(later.ok());
  EXPECT_TRUE(later->handed_over);
  for (int i = 0; i < 200 && calls == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(calls, 1);
}

// Connects and sends one byte every 300 ms without ever finishing its message (silent:
// sends nothing). Returns how long the primary kept the connection open.
std::chrono::milliseconds drip_until_cut_off(const std::string& socket_path, bool silent) {
  const auto started = std::chrono::steady_clock::now();
  const auto elapsed = [&] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
  };
  UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socket_path.c_str());
  if (::connect(fd.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return elapsed();
  // A primary that keeps the connection open lets this run to 10 seconds, well over the caller's
  // 3500 ms bound.
  while (elapsed() < std::chrono::seconds(10)) {
    // MSG_NOSIGNAL makes a write to a closed peer return an error; otherwise SIGPIPE would end the
    // whole test process.
    if (!silent && ::send(fd.get(), "{", 1, MSG_NOSIGNAL) != 1) break;
    // The poll both paces the drip and notices the close: it returns 0 after 300 ms of quiet, and
    // a positive number at once on end of file.
    pollfd p{fd.get(), POLLIN, 0};
    if (::poll(&p, 1, 300) > 0) break;  // closed by the primary
  }
  return elapsed();
}

TEST(SingleInstance, PeersThatDripOrStaySilentDelayNoLaunchAndAreCutOff) {
  TempFolder runtime;
  std::atomic<int> launches{0};
  auto primary = claim_single_instance("com.nestwick.test", {{"p"}, "/"}, [&](LaunchRequest) { ++launches; },
                                       runtime.path());
  ASSERT_TRUE(primary.ok());
  const std::string socket = primary->primary->socket_path().string();

  std::vector<std::chrono::milliseconds> kept_open(4);
  std::vector<std::thread> peers;
  for (std::size_t i = 0; i < kept_open.size(); ++i) {
    // Peer 0 stays silent and the other three drip. Each thread writes only its own element of a
    // vector that is no longer resized, so no lock is needed as long as the results are read after
    // the joins.
    peers.emplace_back([&, i] { kept_open[i] = drip_until_cut_off(socket, i == 0); });
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(400));

  // A real second launch meanwhile is handed over at once.
  const auto started = std::chrono::steady_clock::now();
  const auto second = claim_single_instance("com.nestwick.test", {{"second"}, "/"}, nullptr, runtime.path());
  const auto handed_over_after = std::chrono::steady_clock::now() - started;
  ASSERT_TRUE(second.ok());
  EXPECT_TRUE(second->handed_over);
  // Peers must stay open for at least 1500 ms and have had about 400 ms of head start, so a
  // hand-over that waited for one to be cut off would take about 1100 ms and fail.
  EXPECT_LT(handed_over_after, std::chrono::milliseconds(1000));
  for (int i = 0; i < 100 && launches == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(launches, 1);

  for (auto& peer : peers) peer.join();
  // The deadline covers the whole message, however steadily the bytes come.
  for (const auto& open : kept_open) {
    // A one-second timeout restarted by each byte would not fire at one byte per 300 ms, and the
    // dripping peers would then exceed the upper bound.
    EXPECT_GE(open, std::chrono::milliseconds(1500));
    EXPECT_LT(open, std::chrono::milliseconds(3500));
  }
  EXPECT_EQ(launches, 1) << "no dripped message counts as a launch";
}

TEST(SingleInstance, RefusesAnIdentifierThatIsAPath) {
  TempFolder runtime;
  // Refusal comes back as an error result, not as a secondary role.
  EXPECT_FALSE(claim_single_instance("../escape", {{"p"}, "/"}, nullptr, runtime.path()).ok());
  EXPECT_FALSE(claim_single_instance("", {{"p"}, "/"}, nullptr, runtime.path()).ok());
}

}  // namespace
}  // namespace nestwick
