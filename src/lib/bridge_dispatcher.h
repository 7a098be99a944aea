#pragma once
// Receives the page's host calls, admits each against the permission table, and routes
// the admitted ones to the facility that registered the command. Every call is
// answered exactly once; nothing a page sends can stop the host.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace nestwick {

// The answer to one call: a value, or an error text that the page's promise rejects with.
struct BridgeResult {
  bool ok = true;
  nlohmann::json value;
  std::string error;

  static BridgeResult success(nlohmann::json value = nullptr) { return {true, std::move(value), {}}; }
  static BridgeResult failure(std::string message) { return {false, nullptr, std::move(message)}; }
};

// Completes a call; later completions of the same call are ignored.
class BridgeCompletion {
 public:
  explicit BridgeCompletion(std::function<void(BridgeResult)> deliver);
  void operator()(BridgeResult result) const;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

class BridgeDispatcher {
 public:
  // Returns nullopt when the command (with these arguments) is admitted, else the refusal.
  using Admission = std::function<std::optional<std::string>(std::string_view command, const nlohmann::json& args)>;
  using Handler = std::function<void(const nlohmann::json& args, BridgeCompletion done)>;
  // Delivers a serialised reply ({"id","ok","value"|"error"}) to the page.
  using ReplySink = std::function<void(const std::string& reply_json)>;

  explicit BridgeDispatcher(Admission admission);

  // Called with every answered call (diagnostics: the host's bridge trace).
  using Observer = std::function<void(const std::string& command, const BridgeResult& result)>;
  void observe(Observer observer) { observer_ = std::move(observer); }

  // Messages must carry this token; only the host's own page script knows it.
  void require_token(std::string token) { token_ = std::move(token); }
  // Messages must name this origin as their sending frame's (the page script reads it
  // where the page cannot change it); anything else is dropped unanswered.
  void require_origin(std::string origin) { origin_ = std::move(origin); }

  void add(std::string command, Handler handler);
  // A handler that answers at once.
  void add_sync(std::string command, std::function<BridgeResult(const nlohmann::json& args)> handler);

  // Handles one raw message from the page:
  // {"token": text, "origin": text, "id": number, "command": text, "args": object}.
  // Messages over 1 MiB are dropped; arguments nested more than 64 levels are refused.
  void dispatch(std::string_view raw_message, const ReplySink& reply) const;

  static std::string reply_json(long long id, const BridgeResult& result);

 private:
  Admission admission_;
  std::string token_;
  std::string origin_;
  Observer observer_;
  std::map<std::string, Handler, std::less<>> handlers_;
};

}  // namespace nestwick
