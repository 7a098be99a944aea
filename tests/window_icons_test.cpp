/*
 * Checks that the app's icon set yields PNGs of 32, 128 and 256 pixels square, in that order.
 */
#include "window_icons.h"

#include <gtest/gtest.h>

#include "app_context.h"

namespace nestwick {
namespace {

// Width and height from a PNG's header chunk.
std::pair<int, int> png_size(const std::vector<unsigned char>& png) {
  // The highest byte comes first: 0, 0, 1, 0 gives 256. The PNG must have at least 24 bytes, where
  // the height ends.
  const auto be32 = [&](std::size_t at) { return png[at] << 24 | png[at + 1] << 16 | png[at + 2] << 8 | png[at + 3]; };
  return {be32(16), be32(20)};
}

TEST(WindowIcons, AreTheAppsIconSetSmallestFirst) {
  const auto pngs = window_icon_pngs(build_app_context()->icons);
  ASSERT_TRUE(pngs.ok()) << pngs.error();
  ASSERT_EQ(pngs->size(), 3u);
  const std::vector<std::pair<int, int>> expected{{32, 32}, {128, 128}, {256, 256}};
  for (std::size_t i = 0; i < pngs->size(); ++i) {
    const auto& png = (*pngs)[i];
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
    EXPECT_EQ(png_size(png), expected[i]);
  }
}

}  // namespace
}  // namespace nestwick
