#!/usr/bin/env bash
# Makes card-photo.jpg from card-photo.svg: renders the drawing at 599 x 221 pixels and encodes it as a
# progressive JFIF image, three components without chroma subsampling, 150 dots per inch.
# Needs rsvg-convert (librsvg2-bin), ImageMagick's convert (imagemagick) and jpegtran
# (libjpeg-turbo-progs).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

rsvg-convert --width 599 --height 221 --format png --output "$work/in.png" "$here/card-photo.svg"

# Quality 85 keeps the file near 40 KB; no -strip, which would also drop the JFIF density.
convert "$work/in.png" -interlace JPEG -sampling-factor 1x1 -density 150 -units PixelsPerInch -quality 85 \
  "$work/encoded.jpg"

# The same coefficients in four scans instead of ten: the DC of all three components, then each
# component's AC in one pass. Without the refinement passes the program decodes it in about half
# the time, to the same pixels.
cat >"$work/scans" <<'SCANS'
0 1 2: 0 0 0 0;
0: 1 63 0 0;
1: 1 63 0 0;
2: 1 63 0 0;
SCANS
jpegtran -scans "$work/scans" -copy all -outfile "$here/card-photo.jpg" "$work/encoded.jpg"

echo "wrote $here/card-photo.jpg ($(stat -c %s "$here/card-photo.jpg") bytes)"
