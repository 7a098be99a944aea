#pragma once
// Blocking HTTPS GET over libcurl, safe to call from several worker threads at once.
// Only https:// is spoken, also across redirects; stalled transfers end by timeout.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "result.h"

namespace nestwick {

struct HttpsOptions {
  std::string user_agent;
  // A PEM file of extra trusted certificates (a sandbox's own CA); empty in release
  // builds, which trust only the system store.
  std::string extra_ca_file;
  std::chrono::seconds connect_timeout{15};
  // A transfer slower than one byte per second for this long is abandoned.
  std::chrono::seconds stall_timeout{30};
  // Whole-request limit; zero means none (large downloads).
  std::chrono::seconds total_timeout{0};
  // Largest body accepted; the transfer stops as soon as the announced length or the
  // bytes received pass it. Zero means no limit.
  std::uint64_t max_body_bytes = 0;
};

struct HttpsResponse {
  long status = 0;
  std::vector<unsigned char> body;
};

struct HttpsBodyObserver {
  // Called once, when a success status arrived, with the Content-Length if there is one.
  std::function<void(std::optional<std::uint64_t> content_length)> on_start;
  // Called for every received chunk of a success response.
  std::function<void(std::size_t chunk_length)> on_chunk;
};

// Fails only when no complete response arrived (refused, TLS failure, timeout, truncated
// body, a body over max_body_bytes); any HTTP status is a response. A body over the
// limit fails with "... is larger than N bytes", which names no other failure.
Result<HttpsResponse> https_get(const std::string& url, const HttpsOptions& options,
                                const HttpsBodyObserver* observer = nullptr);

}  // namespace nestwick
