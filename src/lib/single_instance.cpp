#include "single_instance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "unique_fd.h"

namespace nestwick {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kMaxMessage = 1 << 20;
constexpr int kPeerTimeoutMs = 2000;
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

// Reads until end of stream, a size limit or a quiet peer.
std::optional<std::string> read_message(int fd) {
  std::string message;
  char buffer[4096];
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, kPeerTimeoutMs) <= 0) return std::nullopt;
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
  const auto json = nlohmann::json::parse(message, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return std::nullopt;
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
  void serve() {
    for (;;) {
      pollfd fds[2] = {{listener_.get(), POLLIN, 0}, {stop_read_.get(), POLLIN, 0}};
      if (::poll(fds, 2, -1) < 0) {
        if (errno == EINTR) continue;
        return;
      }
      if (fds[1].revents != 0) return;
      UniqueFd peer(::accept4(listener_.get(), nullptr, nullptr, SOCK_CLOEXEC));
      if (!peer.valid() || !peer_is_same_user(peer.get())) continue;
      const auto message = read_message(peer.get());
      if (!message) continue;
      auto request = decode(*message);
      if (!request) continue;
      write_all(peer.get(), std::string_view(&kAcknowledgement, 1));
      peer.reset();
      if (handler_) handler_(std::move(*request));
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
  UniqueFd listener(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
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
    const auto reply = read_message(fd.get());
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
