#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Nomerograf developers
# SPDX-License-Identifier: MIT

# Renders the artwork in assets/ from its SVG sources into the PNG, GIF and ICO files the
# program embeds. The rendered files are committed, so building never needs this script; run it
# after changing an SVG and look at what it wrote before committing.
#
# Small sizes that must stay crisp have sources of their own, drawn on their pixel grid:
#   app_icon_16.svg      the 16x16 program icon (app_icon.svg serves 32 and up)
#   notebook_icon_16.svg the 16x16 list-window icon (notebook_icon.svg serves 32)
# The 16x16 and 32x32 window icons are remapped to at most 15 chosen colours plus on/off
# transparency, the classic icon look. The two photographs become GIFs of at most 256 colours,
# one of them transparent, at 1x and 2x.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
assets="$root/assets"

missing=()
command -v rsvg-convert >/dev/null || missing+=(librsvg2-bin)
command -v convert >/dev/null || missing+=(imagemagick)
if ((${#missing[@]})); then
    echo "render_assets: missing tools; install them with:" >&2
    echo "  sudo apt-get install ${missing[*]}" >&2
    exit 1
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# render SOURCE SIZE OUTPUT: an antialiased, transparent PNG of SOURCE at SIZE x SIZE.
render() {
    rsvg-convert --width "$2" --height "$2" --keep-aspect-ratio "$assets/$1" \
        | convert png:- -strip "PNG32:$assets/$3"
}

# The flat colours of each 16-colour icon (transparency makes the sixteenth). Remapping to a
# chosen palette keeps every part its own colour, which a computed 16-colour quantisation does
# not: it merges small details such as the car's windows into their surroundings.
app_icon_palette=(
    '#2a2c2e' '#50565c' '#7a8086' '#9ea2a6' '#c8cacc' '#e0f4ff' '#80b8e4' '#8a5a44'
    '#7a4a2a' '#3a0804' '#a00e08' '#d41a10' '#f45040' '#fff0a0' '#ffb000'
)
notebook_palette=(
    '#202020' '#1c3a78' '#2050b0' '#6c9ce0' '#1a2a80' '#ffffff' '#c8ccd0' '#e04040'
    '#f8c020' '#f4d8a8' '#f0b890' '#c87850' '#5a2a10'
)

# render_icon16 SOURCE SIZE OUTPUT COLOUR...: as render, then remapped without dithering to
# the given colours with on/off transparency, so edges stay clean at 1:1.
render_icon16() {
    local source=$1 size=$2 output=$3
    shift 3
    local swatches=()
    for colour in "$@"; do swatches+=("xc:$colour"); done
    convert -size 1x1 "${swatches[@]}" +append "$work/palette.png"
    rsvg-convert --width "$size" --height "$size" --keep-aspect-ratio "$assets/$source" \
        -o "$work/icon.png"
    convert "$work/icon.png" -alpha off -dither None -remap "$work/palette.png" \
        \( "$work/icon.png" -alpha extract -threshold 50% \) \
        -compose CopyOpacity -composite -strip "PNG8:$assets/$output"
}

# render_photo NAME WIDTH HEIGHT: NAME.svg as NAME.gif at WIDTH x HEIGHT and as NAME@2x.gif at
# twice that, each cut out with on/off transparency: the antialiased edge is first laid over
# #efefef, the window colour of the light Fusion palette, so it leaves no dark or light fringe
# there, and what is less than half covered is dropped. The rest is reduced to at most 255
# colours plus the transparent one, undithered: the gradients need no more, and dithering
# sprinkles stray colours over the smooth paint. The transparent entry itself is #efefef, so a
# reader that ignores transparency still shows the window colour.
render_photo() {
    local name=$1 width=$2 height=$3 scale
    for scale in 1 2; do
        local output="$name.gif"
        ((scale == 1)) || output="$name@${scale}x.gif"
        rsvg-convert --width $((width * scale)) --height $((height * scale)) \
            "$assets/$name.svg" -o "$work/photo.png"
        convert "$work/photo.png" -background '#efefef' -alpha remove -alpha off \
            \( "$work/photo.png" -alpha extract -threshold 50% \) \
            -compose CopyOpacity -composite -background '#efefef' -alpha background \
            +dither -colors 256 -transparent-color '#efefef' -strip "GIF:$assets/$output"
    done
}

render_icon16 app_icon_16.svg 16 app_icon_16.png "${app_icon_palette[@]}"
render_icon16 app_icon.svg 32 app_icon_32.png "${app_icon_palette[@]}"
for size in 48 64 128 192 256 512; do
    render app_icon.svg "$size" "app_icon_$size.png"
done
# The web app's maskable icon, which a phone's launcher cuts to its own shape (a circle, a
# rounded square): the picture kept inside the middle circle of 80 % that every shape leaves
# whole, on the page's blue out to the edges.
rsvg-convert --width 288 --height 288 --keep-aspect-ratio "$assets/app_icon.svg" |
    convert -size 512x512 'xc:#3a6ea5' png:- -gravity center -composite -strip \
        "PNG32:$assets/app_icon_maskable_512.png"
# Every size, for Explorer's large views and high scaling; ImageMagick keeps the 256 px one
# PNG-compressed, as Windows reads it, and the smaller ones as bitmaps.
convert "$assets"/app_icon_{16,32,48,64,128,256}.png "$assets/app_icon.ico"

for picture in bulb_lit bulb_unlit sign_arrow_right sign_arrow_left face_smiling face_frowning; do
    render "$picture.svg" 32 "$picture.png"
    render "$picture.svg" 64 "$picture@2x.png"
done

render_icon16 notebook_icon_16.svg 16 notebook_icon_16.png "${notebook_palette[@]}"
render_icon16 notebook_icon.svg 32 notebook_icon_32.png "${notebook_palette[@]}"

render_photo minivan 128 76
render_photo sedan 125 62

echo "render_assets: rendered the artwork in $assets"
