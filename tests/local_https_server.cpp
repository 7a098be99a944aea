/*
 * Runs a small HTTPS server on the loopback address, with a certificate made at start-up, so that
 * tests can meet both good and badly behaved servers. The constructor prepares the certificate,
 * the listening socket and a stop pipe, then starts one thread that runs serve. That thread takes
 * connections one at a time, looks the path up in the routes and answers as the route's behaviour
 * says. Tests may change routes while it runs, since a mutex guards them. Destruction wakes the
 * thread through the pipe and joins it.
 */
#include "local_https_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace nestwick::testing {

namespace {

using SslContext = std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)>;
using SslConnection = std::unique_ptr<SSL, decltype(&SSL_free)>;

// Empty data counts as written without calling SSL_write, whose result of 0 means failure. The
// size has to fit in an int.
bool ssl_write_all(SSL* ssl, const std::string& data) {
  return data.empty() || SSL_write(ssl, data.data(), static_cast<int>(data.size())) == static_cast<int>(data.size());
}

}  // namespace

LocalHttpsServer::LocalHttpsServer() {
  // A client that stops reading a streamed body closes the connection under the writer.
  ::signal(SIGPIPE, SIG_IGN);
  const std::string command = "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1"
                              " -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout " +
                              (folder_ / "key.pem").string() + " -out " + (folder_ / "cert.pem").string() +
                              " >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) throw std::runtime_error("openssl could not make a certificate");

  listener_.reset(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  // The port stays zero, which asks the system for a free one; getsockname then reads back the
  // port it chose. This lets several servers run at once.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (::bind(listener_.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener_.get(), 16) != 0 ||
      ::getsockname(listener_.get(), reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    throw std::runtime_error("cannot listen on 127.0.0.1");
  }
  port_ = ntohs(address.sin_port);
  int stop[2];
  if (::pipe2(stop, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  stop_read_.reset(stop[0]);
  stop_write_.reset(stop[1]);
  // Started last, because serve uses the certificate files, the listener and the pipe. The socket
  // is already listening, so a client may connect as soon as the constructor returns.
  thread_ = std::thread([this] { serve(); });
}

LocalHttpsServer::~LocalHttpsServer() {
  // The byte is never read, so the pipe stays readable and each later poll on it sees the stop as
  // well. The join has to finish before the members that the thread uses are destroyed.
  const char wake = 0;
  (void)!::write(stop_write_.get(), &wake, 1);
  thread_.join();
}

void LocalHttpsServer::set_route(const std::string& path, Route route) {
  const std::lock_guard lock(mutex_);
  routes_[path] = std::move(route);
}

// Uses the numeric address and not a host name, because the certificate is issued for that IP
// address.
std::string LocalHttpsServer::url(const std::string& path) const {
  return "https://127.0.0.1:" + std::to_string(port_) + path;
}

// Sends a body slowly or without end. Drip declares the true length and sends a byte at a time
// with a pause of up to 200 ms after each, so 5 bytes take about a second. Otherwise no length is
// declared and the whole body is repeated until the client leaves or the server stops.
void LocalHttpsServer::stream(SSL* ssl, const Route& route) {
  const bool drip = route.behaviour == Route::Behaviour::drip;
  const std::string head = "HTTP/1.1 " + std::to_string(route.status) + " Status\r\n" +
                           (drip ? "Content-Length: " + std::to_string(route.body.size()) + "\r\n" : "") +
                           "Connection: close\r\n\r\n";
  // Without the check for an empty body, the endless case would spin on writes that send nothing
  // yet succeed.
  if (!ssl_write_all(ssl, head) || route.body.empty()) return;
  for (std::size_t sent = 0; !drip || sent < route.body.size(); ++sent) {
    const std::string piece = drip ? route.body.substr(sent, 1) : route.body;
    if (!ssl_write_all(ssl, piece)) return;  // the client has gone
    pollfd stop{stop_read_.get(), POLLIN, 0};
    // The wait doubles as the pause between bytes; any result but a timeout, whether a stop or an
    // error, ends the stream.
    if (::poll(&stop, 1, drip ? 200 : 0) != 0) return;
  }
}

void LocalHttpsServer::serve() {
  SslContext context(SSL_CTX_new(TLS_server_method()), &SSL_CTX_free);
  if (!context || SSL_CTX_use_certificate_chain_file(context.get(), ca_file().c_str()) != 1 ||
      SSL_CTX_use_PrivateKey_file(context.get(), (folder_ / "key.pem").c_str(), SSL_FILETYPE_PEM) != 1) {
    return;
  }
  for (;;) {
    pollfd fds[2] = {{listener_.get(), POLLIN, 0}, {stop_read_.get(), POLLIN, 0}};
    // The stop pipe is checked before accepting, so a waiting connection does not delay shutdown.
    if (::poll(fds, 2, -1) < 0 || fds[1].revents != 0) return;
    // Declared before ssl so that it is destroyed after it: the TLS object is freed first, then
    // the socket closes. This also cleans up at each continue below.
    UniqueFd client(::accept4(listener_.get(), nullptr, nullptr, SOCK_CLOEXEC));
    if (!client.valid()) continue;
    SslConnection ssl(SSL_new(context.get()), &SSL_free);
    SSL_set_fd(ssl.get(), client.get());
    if (SSL_accept(ssl.get()) != 1) continue;

    std::string request;
    char buffer[4096];
    // Reads up to the blank line that ends the headers, or until about 64 KiB have come in; a
    // request body is not waited for.
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
      const int n = SSL_read(ssl.get(), buffer, sizeof buffer);
      if (n <= 0) break;
      request.append(buffer, static_cast<std::size_t>(n));
    }
    ++requests_;
    const auto first_space = request.find(' ');
    const auto second_space = request.find(' ', first_space + 1);
    // In "GET /a HTTP/1.1" the spaces are at 3 and 6, so the path is the 2 characters from
    // position 4, "/a". A query string would stay part of the path.
    const std::string path = first_space == std::string::npos ? "" : request.substr(first_space + 1, second_space - first_space - 1);

    Route route{404, "not found", Route::Behaviour::normal};
    {
      // The route is copied so that the lock is not held during slow network writes, and set_route
      // can go on meanwhile.
      const std::lock_guard lock(mutex_);
      if (const auto it = routes_.find(path); it != routes_.end()) route = it->second;
    }
    if (route.behaviour == Route::Behaviour::hang) {
      pollfd stop{stop_read_.get(), POLLIN, 0};
      ::poll(&stop, 1, 30000);  // until the server stops or the client gives up
      // Leaves serve altogether, so no connection is answered after a route that hangs.
      return;
    }
    if (route.behaviour == Route::Behaviour::endless || route.behaviour == Route::Behaviour::drip) {
      stream(ssl.get(), route);
      continue;
    }
    // Truncate promises twice what it sends: a body of 10 bytes is declared as 20, so the client
    // sees the connection end halfway.
    const std::size_t declared = route.body.size() * (route.behaviour == Route::Behaviour::truncate ? 2 : 1);
    const std::string head = "HTTP/1.1 " + std::to_string(route.status) + " Status\r\nContent-Length: " +
                             std::to_string(declared) + "\r\nConnection: close\r\n\r\n";
    if (ssl_write_all(ssl.get(), head) && ssl_write_all(ssl.get(), route.body)) SSL_shutdown(ssl.get());
  }
}

}  // namespace nestwick::testing
