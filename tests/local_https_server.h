#pragma once
// An HTTPS server on 127.0.0.1 for updater tests, with a self-signed certificate made
// at start with the openssl program. Answers one connection at a time from a route table.

#include <atomic>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "temp_folder.h"
#include "unique_fd.h"

struct ssl_st;  // OpenSSL's connection

namespace nestwick::testing {

struct Route {
  // hang: answers nothing. truncate: announces twice the body and sends it once.
  // endless: no length announced, the body sent again and again until the client leaves.
  // drip: the body's length announced, then one byte of it every 200 ms.
  enum class Behaviour { normal, hang, truncate, endless, drip };
  int status = 200;
  std::string body;
  Behaviour behaviour = Behaviour::normal;
};

class LocalHttpsServer {
 public:
  LocalHttpsServer();
  ~LocalHttpsServer();
  LocalHttpsServer(const LocalHttpsServer&) = delete;
  LocalHttpsServer& operator=(const LocalHttpsServer&) = delete;

  void set_route(const std::string& path, Route route);
  std::string url(const std::string& path) const;
  std::string ca_file() const { return (folder_ / "cert.pem").string(); }
  int request_count() const { return requests_.load(); }

 private:
  void serve();
  void stream(ssl_st* ssl, const Route& route);

  TempFolder folder_;
  UniqueFd listener_;
  UniqueFd stop_read_, stop_write_;
  int port_ = 0;
  std::mutex mutex_;
  std::map<std::string, Route> routes_;
  std::atomic<int> requests_{0};
  std::thread thread_;
};

}  // namespace nestwick::testing
