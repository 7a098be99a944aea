/*
 * Runs the minisign program in a temporary folder to make a key pair and then signatures for the
 * tests. The constructor writes the keys that sign and public_key_file read later, and the folder
 * lives as long as the object.
 */
#pragma once
// Test keys and signatures made with the minisign program itself.

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "minisign_verifier.h"
#include "temp_folder.h"

namespace nestwick::testing {

class MinisignSigner {
 public:
  // -W makes a secret key without a password, so neither this command nor sign has to ask for one.
  MinisignSigner() {
    run("minisign -G -W -p " + (folder_ / "k.pub").string() + " -s " + (folder_ / "k.sec").string());
  }

  std::string public_key_file() const { return read_text(folder_ / "k.pub"); }
  std::string public_key_base64() const { return base64(public_key_file()); }

  // The signature file's text for `file`; `legacy` signs the file itself, not its hash.
  std::string sign(const std::filesystem::path& file, bool legacy = false,
                   const std::string& trusted_comment = "nestwick test") const {
    // Successive calls reuse this path, so the text is read back at once.
    const auto signature = folder_ / "out.sig";
    run("minisign -S " + std::string(legacy ? "-l " : "") + "-s " + (folder_ / "k.sec").string() + " -m " +
        file.string() + " -x " + signature.string() + " -t '" + trusted_comment + "'");
    return read_text(signature);
  }

  // Turns three bytes into four characters; "hello" leaves two bytes over and ends in one padding
  // sign, "aGVsbG8=". The unsigned casts keep bytes above 127 from spreading into the higher bits.
  static std::string base64(const std::string& text) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < text.size(); i += 3) {
      unsigned value = static_cast<unsigned char>(text[i]) << 16;
      if (i + 1 < text.size()) value |= static_cast<unsigned char>(text[i + 1]) << 8;
      if (i + 2 < text.size()) value |= static_cast<unsigned char>(text[i + 2]);
      out += kAlphabet[(value >> 18) & 63];
      out += kAlphabet[(value >> 12) & 63];
      out += i + 1 < text.size() ? kAlphabet[(value >> 6) & 63] : '=';
      out += i + 2 < text.size() ? kAlphabet[value & 63] : '=';
    }
    return out;
  }

 private:
  // The empty stdin keeps a prompt from waiting forever.
  static void run(const std::string& command) {
    if (std::system((command + " </dev/null >/dev/null 2>&1").c_str()) != 0) {
      throw std::runtime_error("failed: " + command);
    }
  }

  TempFolder folder_;
};

}  // namespace nestwick::testing
