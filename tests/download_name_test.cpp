#include "download_name.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "case_label.h"

namespace nestwick {
namespace {

struct NameCase {
  std::string suggested;
  std::string safe;
};

std::ostream& operator<<(std::ostream& out, const NameCase& c) { return out << testing::case_label(c.suggested); }

class SafeDownloadName : public ::testing::TestWithParam<NameCase> {};

TEST_P(SafeDownloadName, IsABareName) { EXPECT_EQ(safe_download_name(GetParam().suggested), GetParam().safe); }

INSTANTIATE_TEST_SUITE_P(
    Suggestions, SafeDownloadName,
    ::testing::Values(
        NameCase{"Yoga--Day-1---2-Certificate.pdf", "Yoga--Day-1---2-Certificate.pdf"},
        NameCase{"Members (March) é ✓.csv", "Members (March) é ✓.csv"},
        // a path is only its last part, whichever separator it uses
        NameCase{"../x.pdf", "x.pdf"},
        NameCase{"a/b", "b"},
        NameCase{"..\\..\\Windows\\win.ini", "win.ini"},
        NameCase{"/etc/passwd", "passwd"},
        NameCase{"folder/", "download"},
        // never hidden, never "." or ".."
        NameCase{".pdf", "download.pdf"},
        NameCase{".bashrc", "download.bashrc"},
        NameCase{"..config.json", "config.json"},
        NameCase{".", "download"},
        NameCase{"..", "download"},
        NameCase{"../..", "download"},
        // controls, marks that reverse the text on screen, and bytes that are not UTF-8
        NameCase{"re\nport\t.pdf", "report.pdf"},
        NameCase{std::string("a\0b.pdf", 7), "ab.pdf"},
        NameCase{"bell\x07\x7f.pdf", "bell.pdf"},
        NameCase{"c1\xc2\x85.pdf", "c1.pdf"},
        NameCase{"invoice\xe2\x80\xae" "fdp.exe", "invoicefdp.exe"},
        NameCase{"bad\xff\xfe.pdf", "bad__.pdf"},
        NameCase{"overlong\xc0\xaf.pdf", "overlong__.pdf"},
        // spaces around and dots at the end go
        NameCase{"  notes.txt  ", "notes.txt"},
        NameCase{"report.pdf...", "report.pdf"},
        // nothing left
        NameCase{"", "download"},
        NameCase{"   ", "download"},
        NameCase{"\x01\x02", "download"}));

bool is_utf8_whole(const std::string& text) {
  // A cut inside a character would leave a lead byte without its continuation bytes.
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (i + length > text.size()) return false;
    i += length;
  }
  return true;
}

TEST(SafeDownloadName, LongNamesAreCutToFitKeepingTheExtension) {
  const std::string ascii = safe_download_name(std::string(300, 'x') + ".pdf");
  EXPECT_EQ(ascii, std::string(251, 'x') + ".pdf");

  // Two-byte characters: the cut falls on a character boundary, below the limit.
  std::string accented;
  for (int i = 0; i < 150; ++i) accented += "é";
  const std::string cut = safe_download_name(accented + ".docx");
  EXPECT_LE(cut.size(), kMaxDownloadNameBytes);
  EXPECT_TRUE(cut.ends_with("é.docx")) << cut;
  EXPECT_TRUE(is_utf8_whole(cut));

  // No short extension to keep: the whole name is cut.
  const std::string sentence = safe_download_name(std::string(200, 'a') + ". and then " + std::string(100, 'b'));
  EXPECT_EQ(sentence.size(), kMaxDownloadNameBytes);
  EXPECT_EQ(safe_download_name(std::string(255, 'n')), std::string(255, 'n'));
}

TEST(NumberedDownloadName, CountsBeforeTheExtension) {
  EXPECT_EQ(numbered_download_name("report.pdf", 0), "report.pdf");
  EXPECT_EQ(numbered_download_name("report.pdf", 1), "report (1).pdf");
  EXPECT_EQ(numbered_download_name("report.pdf", 12), "report (12).pdf");
  EXPECT_EQ(numbered_download_name("download", 2), "download (2)");
  EXPECT_EQ(numbered_download_name("archive.tar.gz", 1), "archive.tar (1).gz");
  EXPECT_EQ(numbered_download_name("v2.0 final notes", 1), "v2.0 final notes (1)");

  // Still at most 255 bytes when the name already was that long.
  const std::string longest = safe_download_name(std::string(300, 'x') + ".pdf");
  EXPECT_EQ(numbered_download_name(longest, 3), std::string(247, 'x') + " (3).pdf");
}

}  // namespace
}  // namespace nestwick
