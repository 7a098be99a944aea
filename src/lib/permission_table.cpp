/*
 * Admits or refuses a page's command by looking it up in a fixed table and checking its arguments
 * against the entry found. The checks run from the command's name to the shape of the arguments,
 * then each listed argument, then the entry's extra rule, and the first one that fails supplies
 * the message. Later checks lean on earlier ones, so their order matters.
 */
#include "permission_table.h"

#include <algorithm>

namespace nestwick {

namespace {

bool has_kind(const nlohmann::json& value, ArgKind kind) {
  switch (kind) {
    case ArgKind::string: return value.is_string();
    case ArgKind::boolean: return value.is_boolean();
    // Goes by how the value is stored, not by its size: 3 is an integer, 3.0 is not, and both
    // count as a number.
    case ArgKind::integer: return value.is_number_integer();
    case ArgKind::number: return value.is_number();
    case ArgKind::object: return value.is_object();
    case ArgKind::array: return value.is_array();
    case ArgKind::any: return true;
  }
  return false;
}

std::string_view kind_name(ArgKind kind) {
  switch (kind) {
    case ArgKind::string: return "a string";
    case ArgKind::boolean: return "a boolean";
    case ArgKind::integer: return "an integer";
    case ArgKind::number: return "a number";
    case ArgKind::object: return "an object";
    case ArgKind::array: return "an array";
    case ArgKind::any: return "a value";
  }
  return "a value";
}

Admission refused(std::string message) { return {false, std::move(message)}; }

}  // namespace

const CommandPermission* PermissionTable::find(std::string_view command) const noexcept {
  // With duplicate names the first entry wins. The pointer returned points into the storage behind
  // the span, which the table does not own.
  const auto it = std::find_if(commands_.begin(), commands_.end(),
                               [&](const CommandPermission& entry) { return entry.command == command; });
  return it == commands_.end() ? nullptr : &*it;
}

Admission PermissionTable::admit(std::string_view command, const nlohmann::json& args) const {
  const CommandPermission* entry = find(command);
  if (entry == nullptr) return refused("command " + std::string(command) + " is not allowed");
  if (!args.is_null() && !args.is_object()) {
    return refused("command " + std::string(command) + " expects its arguments as an object");
  }
  for (const ArgSpec& spec : entry->args) {
    const auto it = args.is_object() ? args.find(spec.name) : args.end();
    // Null arguments, an absent field and a field set to null all count as missing, so an optional
    // argument may be sent as null whatever its kind.
    if (!args.is_object() || it == args.end() || it->is_null()) {
      if (spec.required) {
        return refused("command " + std::string(command) + " is missing the argument " + std::string(spec.name));
      }
      continue;
    }
    if (!has_kind(*it, spec.kind)) {
      return refused("command " + std::string(command) + " expects the argument " + std::string(spec.name) +
                     " to be " + std::string(kind_name(spec.kind)));
    }
  }
  if (entry->rule == ArgRule::opener_address) {
    // An entry with this rule must list url as a required string: the loop above has then
    // established what at and get_ref need in order not to throw.
    const auto& url = args.at("url").get_ref<const std::string&>();
    if (!is_openable_address(url)) return refused("opening this address is not allowed");
  }
  return {true, {}};
}

}  // namespace nestwick
