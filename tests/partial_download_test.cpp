/*
 * Tests the file behind a download: begin picks a hidden temporary path in the target folder, the
 * test writes there as the engine would, and commit moves the file to its final name. A
 * PartialDownload that is destroyed uncommitted takes its file with it.
 */
#include "partial_download.h"

#include <gtest/gtest.h>

#include <vector>

#include "temp_folder.h"

namespace nestwick {
namespace {

using testing::read_text;
using testing::TempFolder;
using testing::write_text;

// Sorted because directory iteration has no defined order; hidden files count, so a temporary file
// left behind would show.
std::vector<std::string> names_in(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// Writes the file as the engine would, under the temporary name.
PartialDownload written(const std::filesystem::path& folder, const std::string& content) {
  auto partial = PartialDownload::begin(folder);
  if (!partial) throw std::runtime_error(partial.error());
  write_text(partial->temporary_path(), content);
  return std::move(partial).value();
}

TEST(PartialDownload, IsWrittenHiddenInTheFolderAndAppearsWholeUnderItsName) {
  TempFolder folder;
  auto partial = written(folder.path(), "%PDF-1.4 one");
  EXPECT_EQ(partial.temporary_path().parent_path(), folder.path()) << "same folder: the move is a rename";
  EXPECT_TRUE(partial.temporary_path().filename().string().starts_with("."));

  const auto saved = partial.commit("Report.pdf");
  ASSERT_TRUE(saved.ok()) << saved.error();
  EXPECT_EQ(*saved, folder / "Report.pdf");
  EXPECT_EQ(read_text(*saved), "%PDF-1.4 one");
  EXPECT_EQ(names_in(folder.path()), std::vector<std::string>{"Report.pdf"});
}

TEST(PartialDownload, NeverReplacesWhatIsThere) {
  TempFolder folder;
  write_text(folder / "Report.pdf", "mine");
  std::filesystem::create_directory(folder / "Report (1).pdf");
  // A dangling link occupies the name too, though a check that follows links would call it absent.
  // With the file and the directory above, the first free name is Report (3).pdf.
  std::filesystem::create_symlink(folder / "nowhere", folder / "Report (2).pdf");

  // The temporary PartialDownload dies at the end of this statement, yet the file is read back
  // below: after a commit the destructor leaves it alone.
  const auto third = written(folder.path(), "new").commit("Report.pdf");
  ASSERT_TRUE(third.ok()) << third.error();
  EXPECT_EQ(third->filename(), "Report (3).pdf");
  const auto fourth = written(folder.path(), "newer").commit("Report.pdf");
  ASSERT_TRUE(fourth.ok()) << fourth.error();
  EXPECT_EQ(fourth->filename(), "Report (4).pdf");

  EXPECT_EQ(read_text(folder / "Report.pdf"), "mine");
  EXPECT_EQ(read_text(*third), "new");
  EXPECT_EQ(read_text(*fourth), "newer");
}

TEST(PartialDownload, LeavesNothingWhenNotCommitted) {
  TempFolder folder;
  {
    auto abandoned = written(folder.path(), "half");
    // Both objects are destroyed here, and the file must go although its ownership has moved.
    auto moved = std::move(abandoned);
  }
  EXPECT_TRUE(names_in(folder.path()).empty());
}

TEST(PartialDownload, CreatesAMissingFolderAndFailsWithoutAFile) {
  TempFolder root;
  // Neither home nor Downloads exists yet, so begin has to create both levels.
  auto partial = PartialDownload::begin(root / "home/Downloads");
  ASSERT_TRUE(partial.ok()) << partial.error();
  EXPECT_TRUE(std::filesystem::is_directory(root / "home/Downloads"));

  // The engine never wrote anything.
  const auto saved = partial->commit("Report.pdf");
  // With no temporary file to move, commit returns an error and leaves no empty Report.pdf behind.
  ASSERT_FALSE(saved.ok());
  EXPECT_TRUE(saved.error().starts_with("the file could not be saved")) << saved.error();
  EXPECT_TRUE(names_in(root / "home/Downloads").empty());
}

}  // namespace
}  // namespace nestwick
