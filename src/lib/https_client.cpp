/*
 * Fetches a URL with one libcurl handle per call and collects the body in memory. https_get keeps
 * a Transfer on its stack and gives it to both callbacks, which run inside curl_easy_perform. The
 * header callback notices the end of a success response's headers, checks the announced length and
 * reports the start; the body callback checks the size really received and appends it. A callback
 * that stops the transfer leaves its reason in the Transfer, and https_get puts that into the
 * failure text.
 */
#include "https_client.h"

#include <curl/curl.h>

#include <exception>
#include <memory>
#include <mutex>
#include <string>

namespace nestwick {

namespace {

// State of one request, reached by the callbacks through libcurl's user pointer, so it has to live
// until curl_easy_perform returns.
struct Transfer {
  CURL* curl = nullptr;
  const HttpsBodyObserver* observer = nullptr;
  std::uint64_t max_body_bytes = 0;
  HttpsResponse response;
  // Set at the first 2xx status; it keeps on_start from running twice and on_chunk from running
  // for the body of an error response.
  bool started = false;
  // Why a callback stopped the transfer; libcurl itself only says "write error".
  std::string stopped_because;
};

bool is_success(long status) { return status >= 200 && status < 300; }

// Whole multiples are shown in MiB: 5242880 gives "5 MiB", while 1000 gives "1000 bytes".
std::string size_text(std::uint64_t bytes) {
  constexpr std::uint64_t kMiB = 1 << 20;
  return bytes % kMiB == 0 ? std::to_string(bytes / kMiB) + " MiB" : std::to_string(bytes) + " bytes";
}

bool over_limit(const Transfer& transfer, std::uint64_t bytes) {
  return transfer.max_body_bytes != 0 && bytes > transfer.max_body_bytes;
}

// Returns false when the transfer must stop.
bool start_if_final(Transfer& transfer) {
  if (transfer.started) return true;
  long status = 0;
  curl_easy_getinfo(transfer.curl, CURLINFO_RESPONSE_CODE, &status);
  // Redirects and error statuses continue without a start: the body of a 404 is still collected
  // and limited, but the observer is not told.
  if (!is_success(status)) return true;
  transfer.started = true;
  curl_off_t length = -1;
  curl_easy_getinfo(transfer.curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
  // libcurl reports -1 when the length is unknown; that becomes nullopt, and the limit then rests
  // on the running check in on_body.
  const auto announced = length >= 0 ? std::optional<std::uint64_t>(static_cast<std::uint64_t>(length)) : std::nullopt;
  if (announced && over_limit(transfer, *announced)) {
    transfer.stopped_because = "the response is larger than " + size_text(transfer.max_body_bytes);
    return false;
  }
  if (transfer.observer && transfer.observer->on_start) transfer.observer->on_start(announced);
  return true;
}

// No exception may unwind through libcurl: a failing callback stops the transfer and
// leaves its reason for https_get.
template <typename Work>
std::size_t guarded(Transfer& transfer, std::size_t length, Work work) {
  try {
    // libcurl takes a returned count that differs from the given length as an error, so 0 for a
    // non-empty chunk aborts the transfer.
    return work() ? length : 0;
  } catch (const std::exception& error) {
    transfer.stopped_because = error.what();
  } catch (...) {
    transfer.stopped_because = "unknown error";
  }
  return 0;
}

std::size_t on_header(char* data, std::size_t size, std::size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const std::size_t length = size * count;
  return guarded(transfer, length, [&] {
    // The blank line ends one header block; redirects produce several blocks.
    if (length <= 2 && (length == 0 || data[0] == '\r' || data[0] == '\n')) return start_if_final(transfer);
    return true;
  });
}

std::size_t on_body(char* data, std::size_t size, std::size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const std::size_t length = size * count;
  return guarded(transfer, length, [&] {
    if (!start_if_final(transfer)) return false;
    // Tested before the insert, so the stored body stays within the limit even when no length was
    // announced. With a limit of 10 and 8 bytes stored, a chunk of 2 is accepted and one of 3
    // stops the transfer.
    if (over_limit(transfer, transfer.response.body.size() + length)) {
      transfer.stopped_because = "the response is larger than " + size_text(transfer.max_body_bytes);
      return false;
    }
    transfer.response.body.insert(transfer.response.body.end(), data, data + length);
    if (transfer.started && transfer.observer && transfer.observer->on_chunk) transfer.observer->on_chunk(length);
    return true;
  });
}

void ensure_curl_initialised() {
  // Several workers may make the first request together; call_once lets one do the global set-up
  // while the others wait for it.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

Result<HttpsResponse> https_get(const std::string& url, const HttpsOptions& options,
                                const HttpsBodyObserver* observer) {
  ensure_curl_initialised();
  const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
  if (!curl) return Failure{"could not start an HTTPS request"};

  Transfer transfer;
  transfer.curl = curl.get();
  transfer.observer = observer;
  transfer.max_body_bytes = options.max_body_bytes;
  char error[CURL_ERROR_SIZE] = {};
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
  // Keeps libcurl from using signals for its timeouts, which does not work well in a program with
  // several threads.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
  curl_easy_setopt(c, CURLOPT_USERAGENT, options.user_agent.c_str());
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, static_cast<long>(options.connect_timeout.count()));
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, static_cast<long>(options.stall_timeout.count()));
  // Zero means no overall limit to libcurl as well, so the option is passed on unchanged.
  curl_easy_setopt(c, CURLOPT_TIMEOUT, static_cast<long>(options.total_timeout.count()));
  if (!options.extra_ca_file.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, options.extra_ca_file.c_str());
  curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, &on_header);
  curl_easy_setopt(c, CURLOPT_HEADERDATA, &transfer);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &on_body);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer);

  const CURLcode code = curl_easy_perform(c);
  // Tested before the result code, whose general text would hide the reason the callback recorded.
  if (!transfer.stopped_because.empty()) return Failure{"request to " + url + " failed: " + transfer.stopped_because};
  if (code != CURLE_OK) {
    // The buffer stays empty when libcurl has no details to give; the code's standard text is used
    // then.
    return Failure{std::string("request to ") + url + " failed: " + (error[0] ? error : curl_easy_strerror(code))};
  }
  // After redirects this is the status of the last response. A 404 or 500 also arrives here, so
  // callers must check the status themselves.
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &transfer.response.status);
  return std::move(transfer.response);
}

}  // namespace nestwick
