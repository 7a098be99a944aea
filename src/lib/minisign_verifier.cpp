/*
 * Checks minisign signatures against one public key. Keys and signatures arrive either as file
 * text or as base64 of that text, and the base64 entry points decode once and pass the text on.
 * The text is split into lines, whose base64 blobs are checked for size before fixed offsets are
 * read from them. Verification then goes from the key id to the signature over the data and last
 * to the signature over the trusted comment, and the first failing step ends it.
 */
#include "minisign_verifier.h"

#include <sodium.h>

#include <cstring>
#include <vector>

namespace nestwick {

namespace {

// Both blobs start with a 2-byte algorithm and an 8-byte key id. With a 64-byte signature this
// makes 74 bytes; the key blob, with its 32-byte key, has 42.
constexpr std::size_t kSignatureBlob = 2 + 8 + crypto_sign_BYTES;
constexpr std::size_t kKeyBlob = 2 + 8 + crypto_sign_PUBLICKEYBYTES;
constexpr std::string_view kTrustedPrefix = "trusted comment: ";

bool ensure_sodium() {
  // sodium_init returns 1 when the library was already initialised, so only a negative result is a
  // failure. The static runs it once, also with several threads.
  static const bool ready = sodium_init() >= 0;
  return ready;
}

std::string_view trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

// The returned views point into text, which must outlive them. "a\r\nb\n" gives "a" and "b", with
// no empty line after the final newline.
std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

}  // namespace

Result<std::string> decode_base64(std::string_view text) {
  text = trim(text);
  // Four base64 characters decode to at most three bytes; the extra 3 covers the rounding down.
  // For 10 characters the buffer has 10 bytes, and resize later cuts it to the decoded length.
  std::string out(text.size() * 3 / 4 + 3, '\0');
  std::size_t length = 0;
  const char* end = nullptr;
  // Given an end pointer, libsodium may stop at a foreign character and still report success, so
  // the end must also be compared with the end of the input. Otherwise text after valid base64
  // would be silently dropped.
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), text.data(), text.size(), nullptr,
                        &length, &end, sodium_base64_VARIANT_ORIGINAL) != 0 ||
      end != text.data() + text.size()) {
    return Failure{"invalid base64"};
  }
  out.resize(length);
  return out;
}

Result<MinisignPublicKey> MinisignPublicKey::from_base64_file(std::string_view encoded) {
  const auto text = decode_base64(encoded);
  if (!text) return Failure{"the updater public key could not be decoded"};
  return from_file_text(text.value());
}

Result<MinisignPublicKey> MinisignPublicKey::from_file_text(std::string_view text) {
  if (!ensure_sodium()) return Failure{"libsodium failed to initialise"};
  const auto lines = lines_of(text);
  if (lines.size() < 2 || !lines[0].starts_with("untrusted comment:")) {
    return Failure{"the public key is not a minisign public key file"};
  }
  const auto blob = decode_base64(lines[1]);
  // The exact size check is what makes the two fixed-size copies below stay inside the blob.
  if (!blob || blob->size() != kKeyBlob || blob->compare(0, 2, "Ed") != 0) {
    return Failure{"the public key is not a minisign Ed25519 key"};
  }
  MinisignPublicKey key;
  // Bytes 2 to 9 are the key id and bytes 10 to 41 the key itself.
  std::memcpy(key.key_id_.data(), blob->data() + 2, 8);
  std::memcpy(key.key_.data(), blob->data() + 10, crypto_sign_PUBLICKEYBYTES);
  return key;
}

Result<void> verify_minisign(const MinisignPublicKey& key, std::string_view signature_base64,
                             std::span<const unsigned char> data) {
  const auto text = decode_base64(signature_base64);
  if (!text) {
    return Failure{"the signature could not be decoded: it must be the content of the signature file as a string"};
  }
  return verify_minisign_file_text(key, text.value(), data);
}

Result<void> verify_minisign_file_text(const MinisignPublicKey& key, std::string_view signature_text,
                                       std::span<const unsigned char> data) {
  if (!ensure_sodium()) return Failure{"libsodium failed to initialise"};
  const auto lines = lines_of(signature_text);
  if (lines.size() < 4 || !lines[0].starts_with("untrusted comment:") || !lines[2].starts_with(kTrustedPrefix)) {
    return Failure{"the signature is not a minisign signature file"};
  }
  const auto blob = decode_base64(lines[1]);
  const auto global = decode_base64(lines[3]);
  if (!blob || blob->size() != kSignatureBlob || !global || global->size() != crypto_sign_BYTES) {
    return Failure{"the signature is not a minisign signature file"};
  }
  const std::string_view algorithm = std::string_view(*blob).substr(0, 2);
  if (algorithm != "ED" && algorithm != "Ed") return Failure{"the signature uses an unsupported algorithm"};
  // The key id is only a label, but comparing it first gives a clearer message than a failed
  // signature check would.
  if (std::memcmp(blob->data() + 2, key.key_id().data(), 8) != 0) {
    return Failure{"the signature was made with another key than the updater's public key"};
  }
  const auto* signature = reinterpret_cast<const unsigned char*>(blob->data() + 10);

  int verified = -1;
  if (algorithm == "ED") {
    // The prehashed form signs the 64-byte digest, so the digest length must match the one used
    // when signing; another length would give a different hash.
    unsigned char digest[crypto_generichash_BYTES_MAX];
    crypto_generichash(digest, sizeof digest, data.data(), data.size(), nullptr, 0);
    verified = crypto_sign_verify_detached(signature, digest, sizeof digest, key.key().data());
  } else {
    verified = crypto_sign_verify_detached(signature, data.data(), data.size(), key.key().data());
  }
  if (verified != 0) return Failure{"the signature does not match the downloaded file"};

  // The global signature binds the trusted comment to this signature.
  const std::string_view comment = lines[2].substr(kTrustedPrefix.size());
  // The signed message is the 64 raw signature bytes followed directly by the comment text,
  // without its prefix or line ending. A trusted comment copied from another signature therefore
  // fails here.
  std::vector<unsigned char> signed_comment(signature, signature + crypto_sign_BYTES);
  signed_comment.insert(signed_comment.end(), comment.begin(), comment.end());
  if (crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(global->data()), signed_comment.data(),
                                  signed_comment.size(), key.key().data()) != 0) {
    return Failure{"the signature's trusted comment was altered"};
  }
  return {};
}

}  // namespace nestwick
