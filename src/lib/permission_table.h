#pragma once
// The table of host commands the page may request. Every request is admitted here before
// it runs; anything not in the table, or with arguments of the wrong shape, is refused
// with a message for the page and has no effect.

#include <nlohmann/json.hpp>

#include <span>
#include <string>
#include <string_view>

#include "opener_address.h"

namespace nestwick {

enum class ArgKind { string, boolean, integer, number, object, array, any };

struct ArgSpec {
  std::string_view name;
  ArgKind kind;
  bool required;
};

// Extra checks on an admitted command's argument values.
enum class ArgRule {
  none,
  opener_address,  // `url` must be an address the external opener takes (opener_address.h)
};

struct CommandPermission {
  std::string_view command;      // "facility.operation", e.g. "window.isMaximized"
  std::string_view description;  // what the command does (docs/host-bridge.md mirrors it)
  std::span<const ArgSpec> args;
  ArgRule rule = ArgRule::none;
};

struct Admission {
  bool admitted = false;
  std::string message;  // why it was refused; empty when admitted
};

class PermissionTable {
 public:
  explicit PermissionTable(std::span<const CommandPermission> commands) noexcept : commands_(commands) {}

  // `args` must be absent (null) or an object; listed fields must have their kind, extra
  // fields are ignored. Never throws.
  Admission admit(std::string_view command, const nlohmann::json& args) const;

  const CommandPermission* find(std::string_view command) const noexcept;
  std::span<const CommandPermission> commands() const noexcept { return commands_; }

 private:
  std::span<const CommandPermission> commands_;
};

// The compiled-in table (src/config/permitted_commands.cpp).
const PermissionTable& permitted_commands() noexcept;

}  // namespace nestwick
