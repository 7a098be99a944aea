#pragma once
// Passes one engine download's steps on to the host's sink for it. The follower's state
// lives on the download object, so it (and the sink) goes when the engine lets go of
// the download, however it ended.

#include <webkit2/webkit2.h>

#include <memory>

#include "platform.h"

namespace nestwick::gtk {

// A null sink refuses the download: it is cancelled before it has a destination.
void follow_download(WebKitDownload* download, std::unique_ptr<DownloadSink> sink);

}  // namespace nestwick::gtk
