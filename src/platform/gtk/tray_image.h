#pragma once
// The configured tray image (raw RGBA pixels) as a GDK image, for both tray backends.

#include <gdk-pixbuf/gdk-pixbuf.h>

#include "app_context.h"
#include "gobject_ptr.h"

namespace nestwick::gtk {

// Throws std::runtime_error when the pixels do not fill width by height.
GObjectPtr<GdkPixbuf> tray_pixbuf(const RgbaImage& image);

}  // namespace nestwick::gtk
