#!/usr/bin/env bash
# Renders the PNG icons from the SVG. Run after changing the SVG and commit the result, so that
# building needs no SVG renderer (Debian's librsvg2-bin provides rsvg-convert).
set -euo pipefail
cd "$(dirname "$0")/icons"

for size in 16 22 24 32 48 64 128 256; do
    mkdir -p "${size}x${size}"
    rsvg-convert --width "$size" --height "$size" --output "${size}x${size}/com.example.Irodorin.png" \
        com.example.Irodorin.svg
done
