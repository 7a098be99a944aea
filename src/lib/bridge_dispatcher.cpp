/*
 * Turns one raw text from the page into a reply. dispatch parses it, drops without an answer what
 * has no usable id or sender, then refuses the call or routes it by command name. Refusals and
 * results alike go through one answer closure, and the BridgeCompletion around it lets a handler
 * finish later, from another thread if need be. The handler map has no lock, so registration must
 * not overlap a dispatch on another thread.
 */
#include "bridge_dispatcher.h"

#include <atomic>
#include <iostream>

#include "bounded_json.h"

namespace nestwick {
namespace {

// A message of exactly 1048576 bytes still passes. A container at level 64 is kept; one at level
// 65 is left out and the outcome becomes too_deep.
constexpr JsonLimits kMessageLimits{kMebibyte, 64};

// An empty expectation accepts any message (hosts and tests without a page script).
bool has_text_field(const nlohmann::json& message, const char* field, const std::string& expected) {
  if (expected.empty()) return true;
  const auto it = message.find(field);
  // The type test must precede get_ref, which throws on a value that is not a text, and this runs
  // outside dispatch's try block.
  return it != message.end() && it->is_string() && it->get_ref<const std::string&>() == expected;
}

}  // namespace

struct BridgeCompletion::State {
  std::function<void(BridgeResult)> deliver;
  std::atomic<bool> done{false};
};

BridgeCompletion::BridgeCompletion(std::function<void(BridgeResult)> deliver)
    : state_(std::make_shared<State>()) {
  state_->deliver = std::move(deliver);
}

void BridgeCompletion::operator()(BridgeResult result) const {
  // exchange returns the old flag, so of several threads completing at once just one sees false
  // and delivers.
  if (state_->done.exchange(true)) return;
  state_->deliver(std::move(result));
}

BridgeDispatcher::BridgeDispatcher(Admission admission) : admission_(std::move(admission)) {}

void BridgeDispatcher::add(std::string command, Handler handler) {
  handlers_.insert_or_assign(std::move(command), std::move(handler));
}

void BridgeDispatcher::add_sync(std::string command, std::function<BridgeResult(const nlohmann::json&)> handler) {
  // An exception from the handler leaves before done is called; dispatch catches it and answers
  // with a failure.
  add(std::move(command), [handler = std::move(handler)](const nlohmann::json& args, BridgeCompletion done) {
    done(handler(args));
  });
}

std::string BridgeDispatcher::reply_json(long long id, const BridgeResult& result) {
  nlohmann::json reply = {{"id", id}, {"ok", result.ok}};
  if (result.ok) {
    reply["value"] = result.value;
  } else {
    reply["error"] = result.error;
  }
  // Replacement of invalid UTF-8 keeps a bad string from a facility from throwing here.
  return reply.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void BridgeDispatcher::dispatch(std::string_view raw_message, const ReplySink& reply) const {
  const BoundedJson parsed = parse_bounded_json(raw_message, kMessageLimits);
  if (parsed.outcome == BoundedJson::Outcome::too_large) {
    std::cerr << "[bridge] dropped a message larger than 1 MiB\n";
    return;
  }
  const nlohmann::json& message = parsed.value;
  // contains comes before the lookup because operator[] on a const document requires the key to
  // exist.
  if (message.is_discarded() || !message.is_object() || !message.contains("id") ||
      !message["id"].is_number_integer()) {
    // Without an id there is nobody to answer.
    std::cerr << "[bridge] dropped a malformed message\n";
    return;
  }
  if (!has_text_field(message, "token", token_) || !has_text_field(message, "origin", origin_)) {
    std::cerr << "[bridge] dropped a message from an unknown sender\n";
    return;
  }
  const long long id = message["id"].get<long long>();
  const std::string command =
      message.contains("command") && message["command"].is_string() ? message["command"].get<std::string>() : "";
  // Copies all it needs, the observer included, because a handler may complete after dispatch has
  // returned.
  auto answer = [id, reply, command, observer = observer_](const BridgeResult& result) {
    if (observer) observer(command, result);
    reply(reply_json(id, result));
  };

  if (!message.contains("command") || !message["command"].is_string()) {
    answer(BridgeResult::failure("malformed call: the command must be a text"));
    return;
  }
  if (parsed.outcome == BoundedJson::Outcome::too_deep) {
    answer(BridgeResult::failure("malformed call: the arguments of " + command + " are nested too deeply"));
    return;
  }
  nlohmann::json args = message.value("args", nlohmann::json::object());
  // value() falls back just for a missing key, so an explicit null is turned into an empty object
  // here.
  if (args.is_null()) args = nlohmann::json::object();
  if (!args.is_object()) {
    answer(BridgeResult::failure("malformed call: the arguments of " + command + " must be an object"));
    return;
  }

  if (auto refusal = admission_(command, args)) {
    answer(BridgeResult::failure(*refusal));
    return;
  }
  const auto handler = handlers_.find(command);
  if (handler == handlers_.end()) {
    answer(BridgeResult::failure("command " + command + " is not available in this host"));
    return;
  }
  // If a handler completes and then throws, the failure below finds the flag already set and is
  // ignored.
  BridgeCompletion done(answer);
  try {
    handler->second(args, done);
  } catch (const std::exception& error) {
    done(BridgeResult::failure(command + " failed: " + error.what()));
  }
}

}  // namespace nestwick
