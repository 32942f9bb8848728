#!/usr/bin/env bash
# Makes card-photo.jpg from card-photo.svg: renders the drawing at 599 x 221 pixels and encodes it as a
# progressive JFIF image, three components without chroma subsampling, 150 dots per inch.
# Needs rsvg-convert (librsvg2-bin) and ImageMagick's convert (imagemagick).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

rsvg-convert --width 599 --height 221 --format png --output "$work/in.png" "$here/card-photo.svg"

# Quality 85 keeps the file near 40 KB; no -strip, which would also drop the JFIF density.
convert "$work/in.png" -interlace JPEG -sampling-factor 1x1 -density 150 -units PixelsPerInch -quality 85 \
  "$here/card-photo.jpg"

echo "wrote $here/card-photo.jpg ($(stat -c %s "$here/card-photo.jpg") bytes)"
