#!/usr/bin/env bash
# Remakes every raster icon from the mark in client/assets/icons/nestwick.svg: the host's
# icon set in src/config/icons (embedded and installed as they stand) and the client's
# favicon. The outputs are committed, so builds never run this; run it after changing the
# mark and commit what it writes.
# Needs rsvg-convert (Debian: librsvg2-bin) and ImageMagick's convert (Debian: imagemagick).
set -euo pipefail
cd "$(dirname "$0")/.."

mark=client/assets/icons/nestwick.svg
host=src/config/icons
favicon=client/assets/favicon.ico

for tool in rsvg-convert convert; do
  command -v "$tool" >/dev/null || { echo "make-icons: $tool is missing (apt-get install librsvg2-bin imagemagick)" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The mark is drawn on a 64-unit grid whose strokes meet whole pixels at 16 and 32 px, so
# every size is rendered straight from the vector; scaling a large raster down would blur
# the small ones.
for size in 16 32 48 64 128 256 512; do
  rsvg-convert --width "$size" --height "$size" --format png "$mark" --output "$work/$size.png"
done

cp "$work/32.png" "$host/32x32.png"
cp "$work/128.png" "$host/128x128.png"
cp "$work/256.png" "$host/128x128@2x.png"
cp "$work/512.png" "$host/icon.png"
# ICO entries in the order Windows lists them, largest first; ImageMagick stores the
# 256 px one as PNG and the rest as 32-bit bitmaps.
convert "$work"/{256,128,64,48,32,16}.png "$host/icon.ico"
convert "$work"/{48,32,16}.png "$favicon"

echo "make-icons: wrote $host/{32x32.png,128x128.png,128x128@2x.png,icon.png,icon.ico} and $favicon"
