// A message from the page, through the bridge: bounded parsing, the sender's token and
// origin, admission against the real permission table, and the reply. Nothing may crash,
// hang or recurse without bound, and every answered call is valid JSON.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "bridge_dispatcher.h"
#include "opener_address.h"
#include "permission_table.h"

namespace {

nestwick::BridgeDispatcher make_bridge() {
  nestwick::BridgeDispatcher bridge([](std::string_view command, const nlohmann::json& args) {
    const auto admission = nestwick::permitted_commands().admit(command, args);
    return admission.admitted ? std::nullopt : std::optional<std::string>(admission.message);
  });
  // The seeds carry this token and origin, so that inputs get past the sender check.
  bridge.require_token("0123456789abcdef0123456789abcdef");
  bridge.require_origin("nestwick-app://nestwick.localhost");
  for (const auto& permission : nestwick::permitted_commands().commands()) {
    bridge.add_sync(std::string(permission.command), [](const nlohmann::json& args) {
      if (const auto url = args.find("url"); url != args.end() && url->is_string()) {
        return nestwick::BridgeResult::success(nestwick::address_to_open(url->get<std::string>()));
      }
      return nestwick::BridgeResult::success(args);
    });
  }
  return bridge;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const nestwick::BridgeDispatcher bridge = make_bridge();
  bridge.dispatch(std::string_view(reinterpret_cast<const char*>(data), size), [](const std::string& reply) {
    if (nlohmann::json::parse(reply, nullptr, false).is_discarded()) std::abort();
  });
  return 0;
}
