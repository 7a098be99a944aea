#pragma once
// Verifies minisign signatures with libsodium: the prehashed form (algorithm "ED",
// Ed25519 over the BLAKE2b-512 of the file) and the legacy form ("Ed", over the file),
// the key id, and the global signature over the trusted comment.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "result.h"

namespace nestwick {

class MinisignPublicKey {
 public:
  // `encoded` is the base64 of a whole public key file (comment line + key line), as the
  // updater's public key setting holds it.
  static Result<MinisignPublicKey> from_base64_file(std::string_view encoded);
  // The key file's text itself.
  static Result<MinisignPublicKey> from_file_text(std::string_view text);

  const std::array<unsigned char, 8>& key_id() const { return key_id_; }
  const std::array<unsigned char, 32>& key() const { return key_; }

 private:
  std::array<unsigned char, 8> key_id_{};
  std::array<unsigned char, 32> key_{};
};

// `signature_base64` is the base64 of a whole signature file, as the update manifest's
// `signature` field carries it. Succeeds only when every check passes.
Result<void> verify_minisign(const MinisignPublicKey& key, std::string_view signature_base64,
                             std::span<const unsigned char> data);

// Same, with the signature file's text itself.
Result<void> verify_minisign_file_text(const MinisignPublicKey& key, std::string_view signature_text,
                                       std::span<const unsigned char> data);

// Decodes standard base64 (with padding, surrounding white space ignored).
Result<std::string> decode_base64(std::string_view text);

}  // namespace nestwick
