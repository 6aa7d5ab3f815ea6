#!/usr/bin/env bash
# Draws picture4.png, the cover shown beside the board: another colour puzzle of the gallery.
# Needs ImageMagick and the IPA Gothic fonts; the PNG it writes is committed, so the build
# does not run this.
set -euo pipefail
cd "$(dirname "$0")"

font=/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf
# A 5 x 5 grid of 22-pixel cells with its top left at (13, 44).
cell() { echo "$((13 + 22 * $1 + 11)),$((44 + 22 * $2 + 11))"; }
dot() { echo "fill $1 stroke none circle $(cell "$2" "$3") $(($(cell "$2" "$3" | cut -d, -f1) + 7)),$(cell "$2" "$3" | cut -d, -f2)"; }
path() {
    local colour=$1 from=$2; shift 2
    local draw="stroke $colour stroke-width 6 stroke-linecap square"
    for to in "$@"; do
        draw+=" line $(cell ${from/,/ }) $(cell ${to/,/ })"
        from=$to
    done
    echo "$draw"
}

grid=""
for i in 0 1 2 3 4 5; do
    grid+="line $((13 + 22 * i)),44 $((13 + 22 * i)),154 line 13,$((44 + 22 * i)) 123,$((44 + 22 * i)) "
done

convert -size 135x192 xc:'#FFFCE8' \
    -fill '#C0C000' -draw 'rectangle 0,0 134,33' \
    -font "$font" -fill '#FF0000' -pointsize 21 -gravity north -annotate +0+4 'イロツナギ' \
    -gravity northwest -fill white -stroke '#808080' -strokewidth 1 \
    -draw "rectangle 13,44 123,154" -draw "$grid" -stroke none \
    -draw "$(path '#FF8080' 0,0 0,1 1,1 2,1)" \
    -draw "$(path '#8080FF' 4,0 3,0 2,0 1,0)" \
    -draw "$(dot '#FF0000' 0 0)" -draw "$(dot '#FF0000' 2 1)" \
    -draw "$(dot '#0000FF' 4 0)" -draw "$(dot '#0000FF' 1 0)" \
    -draw "$(dot '#FFD000' 0 2)" -draw "$(dot '#FFD000' 4 4)" \
    -draw "$(dot '#008000' 1 3)" -draw "$(dot '#008000' 3 2)" \
    -draw "$(dot '#FF8000' 0 4)" -draw "$(dot '#FF8000' 2 3)" \
    -draw "$(dot '#00C0C0' 4 1)" -draw "$(dot '#00C0C0' 4 3)" \
    -fill '#008000' -pointsize 11 -gravity south -annotate +0+20 '同じ色をつなごう' \
    -fill '#808000' -pointsize 10 -annotate +0+5 'quillmereギャラリー' \
    -strip -define png:color-type=2 -define png:bit-depth=8 PNG24:picture4.png
