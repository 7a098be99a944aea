/*
 * Wraps raw RGBA pixels in a GdkPixbuf, refusing a buffer whose length is not exactly width times
 * height times 4.
 */
#include "tray_image.h"

#include <stdexcept>

namespace nestwick::gtk {

GObjectPtr<GdkPixbuf> tray_pixbuf(const RgbaImage& image) {
  if (image.width <= 0 || image.height <= 0 || image.pixels.empty() ||
      image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4) {
    throw std::runtime_error("the tray icon image is invalid");
  }
  GBytes* pixels = g_bytes_new(image.pixels.data(), image.pixels.size());
  GObjectPtr<GdkPixbuf> pixbuf(
      gdk_pixbuf_new_from_bytes(pixels, GDK_COLORSPACE_RGB, TRUE, 8, image.width, image.height, image.width * 4));
  // The pixbuf holds its own reference to the bytes, so this drops only the local one; doing it
  // before the null check releases them on failure too.
  g_bytes_unref(pixels);
  if (!pixbuf) throw std::runtime_error("the tray icon image could not be made");
  return pixbuf;
}

}  // namespace nestwick::gtk
