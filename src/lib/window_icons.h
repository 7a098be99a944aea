#pragma once
// The pictures the window manager shows for the main window (title bar, task switcher):
// the PNG files of the app's icon set, so that it shows our mark at every size.

#include <vector>

#include "embedded_asset_table.h"
#include "result.h"

namespace nestwick {

// "/32x32.png", "/128x128.png" and "/128x128@2x.png" of `icons`, decompressed, smallest
// first. Fails when one is missing or unreadable (a broken build).
Result<std::vector<std::vector<unsigned char>>> window_icon_pngs(const EmbeddedAssetTable& icons);

}  // namespace nestwick
