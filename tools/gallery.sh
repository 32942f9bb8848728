#!/bin/sh
# Renders tools/gallery.layout (every jumper and switch-block drawing in every orientation and
# state) to a PNG: builds layout-render if needed, then writes build/gallery.png.
# BUILD_DIR chooses another build directory (default: build).
set -eu
cd "$(dirname "$0")/.."
build="${BUILD_DIR:-build}"
[ -f "$build/build.ninja" ] || [ -f "$build/Makefile" ] || cmake -S . -B "$build" -G Ninja
cmake --build "$build" --target layout-render
"$build/tools/layout-render" tools/gallery.layout Gallery "$build/gallery.png"
echo "gallery written to $build/gallery.png"
