/*
 * Checks minisign verification against keys and signatures that the minisign program makes during
 * the test. SetUp writes one small file and parses the signer's public key; the fixture tests sign
 * that file, spoil the data, key, comment or encoding, and compare the exact error text.
 * Signatures are passed as the base64 form of the whole signature file, which is why the tests
 * wrap them with MinisignSigner::base64.
 */
#include "minisign_verifier.h"

#include <gtest/gtest.h>

#include "minisign_signer.h"
#include "temp_folder.h"

namespace nestwick {
namespace {

using testing::MinisignSigner;
using testing::TempFolder;

std::span<const unsigned char> bytes_of(const std::string& text) {
  return {reinterpret_cast<const unsigned char*>(text.data()), text.size()};
}

class MinisignVerifier : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::write_text(folder / "installer", content);
    auto parsed = MinisignPublicKey::from_base64_file(signer.public_key_base64());
    // A fatal failure here makes googletest skip the test body, so no test dereferences a null
    // key.
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    key = std::make_unique<MinisignPublicKey>(parsed.value());
  }

  std::string content = "#!/bin/sh\necho installing\n";
  TempFolder folder;
  MinisignSigner signer;
  std::unique_ptr<MinisignPublicKey> key;
};

TEST_F(MinisignVerifier, AcceptsPrehashedAndLegacySignatures) {
  for (const bool legacy : {false, true}) {
    const auto signature = signer.sign(folder / "installer", legacy);
    const auto verified = verify_minisign(*key, MinisignSigner::base64(signature), bytes_of(content));
    EXPECT_TRUE(verified.ok()) << (legacy ? "legacy: " : "prehashed: ") << verified.error();
  }
}

TEST_F(MinisignVerifier, RefusesAlteredData) {
  for (const bool legacy : {false, true}) {
    const auto signature = MinisignSigner::base64(signer.sign(folder / "installer", legacy));
    // One added space is enough: the content grows from 26 to 27 bytes, and both kinds of
    // signature must fail.
    const auto verified = verify_minisign(*key, signature, bytes_of(content + " "));
    ASSERT_FALSE(verified.ok());
    EXPECT_EQ(verified.error(), "the signature does not match the downloaded file");
  }
}

TEST_F(MinisignVerifier, RefusesAnotherKey) {
  // A second signer has its own folder and key pair, so the signature is intact and only the key
  // differs.
  MinisignSigner other;
  const auto signature = MinisignSigner::base64(other.sign(folder / "installer"));
  const auto verified = verify_minisign(*key, signature, bytes_of(content));
  ASSERT_FALSE(verified.ok());
  EXPECT_EQ(verified.error(), "the signature was made with another key than the updater's public key");
}

TEST_F(MinisignVerifier, RefusesAnAlteredTrustedComment) {
  std::string signature = signer.sign(folder / "installer", false, "release 1.0.87");
  // Both versions have six characters, so only the comment's content changes. The edit has to come
  // before the base64 step, while the text can still be found.
  signature.replace(signature.find("1.0.87"), 6, "9.9.99");
  const auto verified = verify_minisign(*key, MinisignSigner::base64(signature), bytes_of(content));
  ASSERT_FALSE(verified.ok());
  EXPECT_EQ(verified.error(), "the signature's trusted comment was altered");
}

TEST_F(MinisignVerifier, RefusesUnreadableSignatures) {
  const std::string valid = signer.sign(folder / "installer");
  struct Case {
    std::string encoded;
    std::string message;
  };
  const std::string not_minisign = "the signature is not a minisign signature file";
  // The first case fails at decoding, the others as a signature file. The last one has all four
  // lines, but AAAA decodes to just three bytes.
  for (const auto& c : std::initializer_list<Case>{
           {"%%% not base64 %%%",
            "the signature could not be decoded: it must be the content of the signature file as a string"},
           {"", not_minisign},
           {MinisignSigner::base64("hello"), not_minisign},
           {MinisignSigner::base64(valid.substr(0, valid.size() / 2)), not_minisign},
           {MinisignSigner::base64("untrusted comment: x\nAAAA\ntrusted comment: y\nAAAA\n"), not_minisign},
       }) {
    const auto verified = verify_minisign(*key, c.encoded, bytes_of(content));
    ASSERT_FALSE(verified.ok()) << c.encoded;
    EXPECT_EQ(verified.error(), c.message);
  }
}

TEST(MinisignPublicKey, RejectsMalformedKeys) {
  EXPECT_FALSE(MinisignPublicKey::from_base64_file("###").ok());
  // RWQ= is valid base64 but holds only two bytes, far too few for a key.
  EXPECT_FALSE(MinisignPublicKey::from_file_text("untrusted comment: x\nRWQ=\n").ok());
  EXPECT_FALSE(MinisignPublicKey::from_file_text("no comment line\n").ok());
}

}  // namespace
}  // namespace nestwick
