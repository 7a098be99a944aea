/*
 * Connects to a download's signals and turns them into calls on its sink. The engine first asks
 * for a destination, then reports data as it arrives, and ends with "finished", preceded by
 * "failed" when something went wrong. All handlers share one state object, whose flags keep a
 * download from being cancelled twice and a failure from being reported as a success as well.
 */
#include "webkit_download_follower.h"

#include <optional>

namespace nestwick::gtk {
namespace {

struct FollowedDownload {
  std::unique_ptr<DownloadSink> sink;  // null: refused
  bool cancelled = false;
  bool failed = false;
};

// Cancels at most once. The flag is set before the engine is called, so a handler that runs during
// that call already sees it.
void cancel(WebKitDownload* download, FollowedDownload& state) {
  if (state.cancelled) return;
  state.cancelled = true;
  webkit_download_cancel(download);
}

gboolean on_decide_destination(WebKitDownload* download, const gchar* suggested_name, gpointer data) {
  auto& state = *static_cast<FollowedDownload*>(data);
  // Handled in every case: left alone, the engine would pick a file in the download
  // folder by itself. Without a destination the download waits until cancelled.
  if (!state.sink) {
    cancel(download, state);
    return TRUE;
  }
  WebKitURIResponse* response = webkit_download_get_response(download);
  // A length of 0 stands for "unknown", so the sink gets nullopt then and not a size of zero.
  const guint64 length = response != nullptr ? webkit_uri_response_get_content_length(response) : 0;
  const auto destination = state.sink->destination(suggested_name != nullptr ? suggested_name : "",
                                                   length > 0 ? std::optional<std::uint64_t>(length) : std::nullopt);
  if (!destination) {
    cancel(download, state);
    return TRUE;
  }
  // With overwriting off, a file already at the destination makes the download fail instead of
  // being replaced.
  webkit_download_set_allow_overwrite(download, FALSE);
  webkit_download_set_destination(download, destination->c_str());
  return TRUE;
}

void on_received_data(WebKitDownload* download, guint64, gpointer data) {
  auto& state = *static_cast<FollowedDownload*>(data);
  // The sink gets the running total, not the size of this chunk, and answers false to stop the
  // download. After a cancel it hears of no more data.
  if (state.sink && !state.cancelled && !state.sink->received(webkit_download_get_received_data_length(download))) {
    cancel(download, state);
  }
}

void on_failed(WebKitDownload*, GError* error, gpointer data) {
  auto& state = *static_cast<FollowedDownload*>(data);
  // Remembered because "finished" still follows, and on_finished must then stay silent.
  state.failed = true;
  if (state.sink) state.sink->failed(error != nullptr ? error->message : "the download failed");
}

// Also comes after a failure.
void on_finished(WebKitDownload*, gpointer data) {
  auto& state = *static_cast<FollowedDownload*>(data);
  if (state.sink && !state.failed) state.sink->finished();
}

void free_state(gpointer data) { delete static_cast<FollowedDownload*>(data); }

}  // namespace

void follow_download(WebKitDownload* download, std::unique_ptr<DownloadSink> sink) {
  auto owned = std::make_unique<FollowedDownload>();
  owned->sink = std::move(sink);
  FollowedDownload* state = owned.get();
  // From here the download owns the state and free_state deletes it, so the raw pointer given to
  // the handlers is valid while the download lives.
  g_object_set_data_full(G_OBJECT(download), "nestwick-followed-download", owned.release(), &free_state);
  g_signal_connect(download, "decide-destination", G_CALLBACK(&on_decide_destination), state);
  g_signal_connect(download, "received-data", G_CALLBACK(&on_received_data), state);
  g_signal_connect(download, "failed", G_CALLBACK(&on_failed), state);
  g_signal_connect(download, "finished", G_CALLBACK(&on_finished), state);
  if (!state->sink) cancel(download, *state);
}

}  // namespace nestwick::gtk
