/*
 * Runs update checks, downloads and installs for the page on detached threads, one per call. The
 * commands share one State: a check records the update found, a download stores the bytes, and an
 * install takes both. The mutex guards the stored values and is not held during the updater's own
 * calls, so slow work does not block another command. After an install, finish_install posts the
 * restart or exit to the platform instead of doing it on the worker.
 */
#include "bridge_updater.h"

#include <iostream>
#include <thread>

namespace nestwick {
namespace {

// The event channel the page named for this call's progress, if any.
std::optional<std::string> progress_channel(const nlohmann::json& args) {
  const auto channel = args.find("onEvent");
  // An empty name counts as no channel, so progress is then discarded and not emitted under an
  // empty event name.
  if (channel == args.end() || !channel->is_string() || channel->get<std::string>().empty()) return std::nullopt;
  return channel->get<std::string>();
}

}  // namespace

HostFacility::Start UpdaterFacility::initialise(HostApp& app) {
  // A copy of the shared pointer, so closures and workers keep the state alive without needing
  // this facility.
  auto state = state_;

  // The update to act on: the last one the page was told about, else a fresh check.
  auto current_update = [state]() -> Result<std::optional<UpdateInfo>> {
    {
      // The inner block releases the mutex before the check; locking it again below while still
      // held would be undefined for a std::mutex.
      std::lock_guard lock(state->mutex);
      if (state->last_update) return std::optional<UpdateInfo>(*state->last_update);
    }
    auto checked = state->updater->check();
    // Just a found update is remembered; after a failure or an empty result the next call checks
    // again.
    if (checked.ok() && checked.value()) {
      std::lock_guard lock(state->mutex);
      state->last_update = *checked.value();
    }
    return checked;
  };

  auto download = [state, &app](const UpdateInfo& update, const nlohmann::json& args) {
    const auto channel = progress_channel(args);
    return state->updater->download(update, [&app, channel](const DownloadEvent& event) {
      if (channel) app.emit(*channel, event.to_json());
    });
  };

  auto finish_install = [&app, relaunch = relaunch_](AfterInstall after) {
    if (after == AfterInstall::exit) {
      // The installer is running: leave so that it can replace our files.
      std::cerr << "[updater] installer started; exiting\n";
      app.platform().post([&app] { app.exit(0); });
      return;
    }
    std::cerr << "[updater] update installed; restarting\n";
    app.platform().post([&app, relaunch] {
      try {
        relaunch();
      } catch (const std::exception& error) {
        // The page hears of the install and can still restart or exit by itself.
        std::cerr << "[updater] the update is installed but the restart failed: " << error.what() << '\n';
        return;
      }
      app.exit(0);
    });
  };

  auto in_worker = [](BridgeCompletion done, std::function<BridgeResult()> work) {
    std::thread([done, work = std::move(work)] {
      // An exception leaving the thread function would terminate the process. If the thread itself
      // cannot be started, std::thread throws in the calling handler and dispatch answers.
      try {
        done(work());
      } catch (const std::exception& error) {
        done(BridgeResult::failure(error.what()));
      }
    }).detach();
  };

  app.bridge().add("updater.check", [state, in_worker](const nlohmann::json&, BridgeCompletion done) {
    in_worker(done, [state] {
      auto checked = state->updater->check();
      if (!checked) return BridgeResult::failure(checked.error());
      std::lock_guard lock(state->mutex);
      // An empty result is stored as well, so an update found earlier is forgotten once a newer
      // check finds none; the reply value is then null.
      state->last_update = checked.value();
      return checked.value() ? BridgeResult::success(checked.value()->to_json()) : BridgeResult::success();
    });
  });

  app.bridge().add("updater.download", [state, in_worker, current_update, download](const nlohmann::json& args,
                                                                                  BridgeCompletion done) {
    // args is captured by value because the reference ends with dispatch, which may return before
    // the download finishes.
    in_worker(done, [state, current_update, download, args] {
      auto update = current_update();
      if (!update) return BridgeResult::failure(update.error());
      if (!update.value()) return BridgeResult::failure("no update is available");
      auto bytes = download(*update.value(), args);
      if (!bytes) return BridgeResult::failure(bytes.error());
      std::lock_guard lock(state->mutex);
      state->downloaded = std::move(bytes).value();
      return BridgeResult::success();
    });
  });

  app.bridge().add("updater.install", [state, in_worker, current_update, finish_install](const nlohmann::json&,
                                                                                       BridgeCompletion done) {
    in_worker(done, [state, current_update, finish_install] {
      auto update = current_update();
      if (!update) return BridgeResult::failure(update.error());
      std::optional<std::vector<unsigned char>> bytes;
      {
        std::lock_guard lock(state->mutex);
        // Moving from an optional leaves it engaged with a moved-from vector, so reset is needed
        // to make it empty. Of two installs at once, the second then finds no bytes and fails; a
        // failed install likewise needs a new download.
        bytes = std::move(state->downloaded);
        state->downloaded.reset();
      }
      if (!update.value() || !bytes) return BridgeResult::failure("no downloaded update to install");
      auto installed = state->updater->install(*update.value(), *bytes);
      if (!installed) return BridgeResult::failure(installed.error());
      finish_install(installed.value());
      return BridgeResult::success();
    });
  });

  app.bridge().add("updater.downloadAndInstall", [in_worker, current_update, download, state, finish_install](
                                                     const nlohmann::json& args, BridgeCompletion done) {
    in_worker(done, [current_update, download, state, finish_install, args] {
      auto update = current_update();
      if (!update) return BridgeResult::failure(update.error());
      if (!update.value()) return BridgeResult::failure("no update is available");
      // The bytes stay local to this call, so an earlier stored download is neither used nor
      // replaced.
      auto bytes = download(*update.value(), args);
      if (!bytes) return BridgeResult::failure(bytes.error());
      auto installed = state->updater->install(*update.value(), bytes.value());
      if (!installed) return BridgeResult::failure(installed.error());
      // Posted before in_worker calls done, so the exit can overtake the success reply.
      finish_install(installed.value());
      return BridgeResult::success();
    });
  });
  return Start::proceed;
}

}  // namespace nestwick
