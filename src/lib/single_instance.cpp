#include "single_instance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "bounded_json.h"
#include "unique_fd.h"

namespace nestwick {

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kMaxMessage = 1 << 20;
// A launch hands over a few hundred bytes at once: the whole message, not each read,
// must arrive within this time.
constexpr std::chrono::milliseconds kPeerDeadline{2000};
// Peers being read at the same time; further connections wait in the backlog until a
// slot frees, which the deadline guarantees.
constexpr std::size_t kMaxPeers = 16;
constexpr char kAcknowledgement = '\x06';

std::string system_error(std::string_view what) { return std::string(what) + ": " + std::strerror(errno); }

Result<sockaddr_un> socket_address(const fs::path& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string text = path.string();
  if (text.size() >= sizeof address.sun_path) return Failure{"socket path too long: " + text};
  std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
  return address;
}

int milliseconds_until(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left <= 0 ? 0 : static_cast<int>(std::min<long long>(left, 60'000));
}

// Reads until end of stream; nullopt on a size limit, an error or the deadline.
std::optional<std::string> read_message(int fd, Clock::time_point deadline) {
  std::string message;
  char buffer[4096];
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    const int ready = ::poll(&p, 1, milliseconds_until(deadline));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return std::nullopt;
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) return message;
    message.append(buffer, static_cast<std::size_t>(n));
    if (message.size() > kMaxMessage) return std::nullopt;
  }
}

bool write_all(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool peer_is_same_user(int fd) {
  ucred credentials{};
  socklen_t length = sizeof credentials;
  return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) == 0 && credentials.uid == ::getuid();
}

std::optional<LaunchRequest> decode(const std::string& message) {
  const BoundedJson parsed = parse_bounded_json(message);
  if (!parsed.ok() || !parsed.value.is_object()) return std::nullopt;
  const nlohmann::json& json = parsed.value;
  const auto args = json.find("args");
  const auto cwd = json.find("cwd");
  if (args == json.end() || !args->is_array() || cwd == json.end() || !cwd->is_string()) return std::nullopt;
  LaunchRequest request;
  for (const auto& arg : *args) {
    if (!arg.is_string()) return std::nullopt;
    request.args.push_back(arg.get<std::string>());
  }
  request.cwd = cwd->get<std::string>();
  return request;
}

class ListeningPrimary final : public PrimaryInstance {
 public:
  ListeningPrimary(UniqueFd lock, UniqueFd listener, UniqueFd stop_read, UniqueFd stop_write, fs::path socket_path,
                   SecondLaunchHandler handler)
      : lock_(std::move(lock)),
        listener_(std::move(listener)),
        stop_read_(std::move(stop_read)),
        stop_write_(std::move(stop_write)),
        socket_path_(std::move(socket_path)),
        handler_(std::move(handler)),
        thread_([this] { serve(); }) {}

  ~ListeningPrimary() override {
    const char wake = 0;
    while (::write(stop_write_.get(), &wake, 1) < 0 && errno == EINTR) {
    }
    thread_.join();
    ::unlink(socket_path_.c_str());
  }

  const fs::path& socket_path() const override { return socket_path_; }

 private:
  // One connection being read: a launch handing over, or anything else that connected.
  struct Peer {
    UniqueFd fd;
    std::string message;
    Clock::time_point deadline;
  };

  // Reads every connected peer at once, so that a slow or silent one never holds up
  // the next launch; each is dropped when its deadline passes.
  void serve() {
    std::vector<Peer> peers;
    std::vector<pollfd> fds;
    for (;;) {
      fds.assign({{listener_.get(), static_cast<short>(peers.size() < kMaxPeers ? POLLIN : 0), 0},
                  {stop_read_.get(), POLLIN, 0}});
      auto next_deadline = Clock::time_point::max();
      for (const Peer& peer : peers) {
        fds.push_back({peer.fd.get(), POLLIN, 0});
        next_deadline = std::min(next_deadline, peer.deadline);
      }
      const int timeout = peers.empty() ? -1 : milliseconds_until(next_deadline);
      if (::poll(fds.data(), fds.size(), timeout) < 0) {
        if (errno == EINTR) continue;
        return;
      }
      if (fds[1].revents != 0) return;
      // Peers first: accepting may grow the list that fds mirrors.
      for (std::size_t i = 0; i < peers.size(); ++i) {
        if (fds[i + 2].revents != 0 && !read_available(peers[i])) peers[i].fd.reset();
      }
      const auto now = Clock::now();
      std::erase_if(peers, [now](const Peer& peer) { return !peer.fd.valid() || peer.deadline <= now; });
      if ((fds[0].revents & POLLIN) != 0) accept_peers(peers);
    }
  }

  void accept_peers(std::vector<Peer>& peers) {
    while (peers.size() < kMaxPeers) {
      UniqueFd peer(::accept4(listener_.get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
      if (!peer.valid()) return;  // EAGAIN: nobody else is waiting
      if (!peer_is_same_user(peer.get())) continue;
      peers.push_back({std::move(peer), {}, Clock::now() + kPeerDeadline});
    }
  }

  // Takes what the peer has sent so far. Returns false when the peer is done with: its
  // launch was handed on, or it sent something that is not one.
  bool read_available(Peer& peer) {
    char buffer[4096];
    for (;;) {
      const ssize_t n = ::read(peer.fd.get(), buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return errno == EAGAIN || errno == EWOULDBLOCK;
      if (n > 0) {
        peer.message.append(buffer, static_cast<std::size_t>(n));
        if (peer.message.size() > kMaxMessage) return false;
        continue;
      }
      // End of stream: the whole message is here.
      auto request = decode(peer.message);
      if (!request) return false;
      write_all(peer.fd.get(), std::string_view(&kAcknowledgement, 1));
      peer.fd.reset();
      if (handler_) handler_(std::move(*request));
      return false;
    }
  }

  UniqueFd lock_;
  UniqueFd listener_;
  UniqueFd stop_read_;
  UniqueFd stop_write_;
  fs::path socket_path_;
  SecondLaunchHandler handler_;
  std::thread thread_;  // last: starts once everything above exists
};

Result<std::unique_ptr<PrimaryInstance>> become_primary(UniqueFd lock, const fs::path& socket_path,
                                                        SecondLaunchHandler handler) {
  const auto address = socket_address(socket_path);
  if (!address) return Failure{address.error()};
  ::unlink(socket_path.c_str());  // left behind by a copy that crashed; we hold the lock
  // Non-blocking: a connection that goes away between poll and accept must not stall
  // the listener.
  UniqueFd listener(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  if (!listener.valid()) return Failure{system_error("socket")};
  const mode_t old_mask = ::umask(0077);
  const int bound = ::bind(listener.get(), reinterpret_cast<const sockaddr*>(&*address), sizeof *address);
  ::umask(old_mask);
  if (bound != 0) return Failure{system_error("bind " + socket_path.string())};
  if (::listen(listener.get(), 8) != 0) return Failure{system_error("listen")};
  int stop[2];
  if (::pipe2(stop, O_CLOEXEC) != 0) return Failure{system_error("pipe")};
  return std::unique_ptr<PrimaryInstance>(std::make_unique<ListeningPrimary>(
      std::move(lock), std::move(listener), UniqueFd(stop[0]), UniqueFd(stop[1]), socket_path, std::move(handler)));
}

// The primary may hold the lock a moment before its socket listens: retry briefly.
bool hand_over(const fs::path& socket_path, const LaunchRequest& launch) {
  const auto address = socket_address(socket_path);
  if (!address) return false;
  const nlohmann::json message{{"args", launch.args}, {"cwd", launch.cwd}};
  const std::string text = message.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  for (int attempt = 0; attempt < 50; ++attempt) {
    UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!fd.valid()) return false;
    if (::connect(fd.get(), reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      continue;
    }
    if (!write_all(fd.get(), text) || ::shutdown(fd.get(), SHUT_WR) != 0) return false;
    const auto reply = read_message(fd.get(), Clock::now() + kPeerDeadline);
    return reply && *reply == std::string(1, kAcknowledgement);
  }
  return false;
}

}  // namespace

Result<fs::path> single_instance_folder() {
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime == '/') {
    struct stat info{};
    if (::stat(runtime, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid()) return fs::path(runtime);
  }
  const fs::path folder = "/tmp/nestwick-" + std::to_string(::getuid());
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return Failure{system_error("mkdir " + folder.string())};
  // Someone else may have made the folder first: use it only if it is ours and private.
  struct stat info{};
  if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid() ||
      (info.st_mode & 0077) != 0) {
    return Failure{folder.string() + " is not a private folder of this user"};
  }
  return folder;
}

Result<SingleInstanceClaim> claim_single_instance(std::string_view app_identifier, const LaunchRequest& this_launch,
                                                  SecondLaunchHandler on_second_launch,
                                                  std::optional<fs::path> runtime_dir) {
  if (app_identifier.empty() || app_identifier.find('/') != std::string_view::npos) {
    return Failure{"invalid application identifier"};
  }
  fs::path folder;
  if (runtime_dir) {
    folder = *runtime_dir;
  } else {
    auto found = single_instance_folder();
    if (!found) return Failure{found.error()};
    folder = std::move(found).value();
  }
  const fs::path lock_path = folder / (std::string(app_identifier) + ".lock");
  const fs::path socket_path = folder / (std::string(app_identifier) + ".sock");

  UniqueFd lock(::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
  if (!lock.valid()) return Failure{system_error("open " + lock_path.string())};
  while (::flock(lock.get(), LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return Failure{system_error("flock " + lock_path.string())};
    SingleInstanceClaim claim;
    claim.role = SingleInstanceClaim::Role::secondary;
    claim.handed_over = hand_over(socket_path, this_launch);
    return claim;
  }
  auto primary = become_primary(std::move(lock), socket_path, std::move(on_second_launch));
  if (!primary) return Failure{primary.error()};
  SingleInstanceClaim claim;
  claim.primary = std::move(primary).value();
  return claim;
}

LaunchRequest current_launch(int argc, const char* const* argv) {
  LaunchRequest launch;
  for (int i = 0; i < argc; ++i) launch.args.emplace_back(argv[i]);
  std::error_code error;
  launch.cwd = fs::current_path(error).string();
  return launch;
}

}  // namespace nestwick
