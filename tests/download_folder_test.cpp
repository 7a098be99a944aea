/*
 * Checks how the download folder is chosen and how it is created. The choice runs as a table of
 * sources and expected results, without touching the disk; the creation test works on real files
 * below a temporary folder.
 */
#include "download_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <ostream>

#include "temp_folder.h"

namespace nestwick {
namespace {

struct FolderCase {
  const char* what;
  DownloadFolderSources sources;
  std::optional<std::filesystem::path> folder;
};

// GoogleTest prints a parameter through this operator, so a failing case shows its name.
std::ostream& operator<<(std::ostream& out, const FolderCase& c) { return out << c.what; }

class DownloadFolderChoice : public ::testing::TestWithParam<FolderCase> {};

TEST_P(DownloadFolderChoice, FollowsTheDesktop) {
  EXPECT_EQ(choose_download_folder(GetParam().sources), GetParam().folder);
}

// Each case lists the variable, the desktop's folder and the home folder, in that order. In
// "home_itself_means_none" the first two both name /home/u once the trailing slash is dropped, so
// neither counts and the result is /home/u/Downloads.
INSTANTIATE_TEST_SUITE_P(
    Environments, DownloadFolderChoice,
    ::testing::Values(
        FolderCase{"variable_first", {"/data/dl", "/home/u/Téléchargements", "/home/u"}, "/data/dl"},
        FolderCase{"desktop_folder", {"", "/home/u/Téléchargements", "/home/u"}, "/home/u/Téléchargements"},
        FolderCase{"home_downloads", {"", "", "/home/u"}, "/home/u/Downloads"},
        FolderCase{"relative_values_ignored", {"dl", "Downloads", "/home/u"}, "/home/u/Downloads"},
        FolderCase{"home_itself_means_none", {"/home/u/", "/home/u", "/home/u"}, "/home/u/Downloads"},
        FolderCase{"normalised", {"/home/u/./dl/", "", "/home/u"}, "/home/u/dl"},
        FolderCase{"without_home", {"", "/srv/dl", ""}, "/srv/dl"},
        FolderCase{"nothing_absolute", {"", "", "relative/home"}, std::nullopt}));

TEST(DownloadFolder, IsCreatedWhenMissing) {
  testing::TempFolder root;
  // Two levels deep, so the parent has to be created too.
  const auto folder = root / "home/Downloads";
  ASSERT_TRUE(ensure_download_folder(folder).ok());
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_TRUE(ensure_download_folder(folder).ok()) << "an existing folder is fine";

  // A plain file in the way must give an error with a text.
  testing::write_text(root / "file", "x");
  const auto refused = ensure_download_folder(root / "file");
  ASSERT_FALSE(refused.ok());
  EXPECT_FALSE(refused.error().empty());
}

}  // namespace
}  // namespace nestwick
