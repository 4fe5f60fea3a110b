#!/usr/bin/env bash
# Renders the artwork in assets/ from its SVG sources into the PNG, GIF and ICO files the
# program embeds. The rendered files are committed, so building never needs this script; run it
# after changing an SVG and look at what it wrote before committing.
#
# Small sizes that must stay crisp have sources of their own, drawn on their pixel grid:
#   app_icon_16.svg      the 16x16 program icon (app_icon.svg serves 32 and up)
#   notebook_icon_16.svg the 16x16 list-window icon (notebook_icon.svg serves 32)
# The 16x16 and 32x32 window icons are quantised to at most 16 colours with on/off
# transparency, the classic icon look. The two photographs become 256-colour GIFs.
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

# render_icon16 SOURCE SIZE OUTPUT: as render, then at most 15 flat colours plus fully
# transparent, without dithering, so edges stay clean at 1:1.
render_icon16() {
    rsvg-convert --width "$2" --height "$2" --keep-aspect-ratio "$assets/$1" -o "$work/icon.png"
    convert "$work/icon.png" -channel A -threshold 50% +channel \
        -background none -dither None -colors 16 -strip "PNG8:$assets/$3"
}

# render_photo SOURCE WIDTH HEIGHT OUTPUT: an opaque GIF of at most 256 colours; the gentle
# dither keeps the gradients of the paint and the backdrop from banding.
render_photo() {
    rsvg-convert --width "$2" --height "$3" "$assets/$1" -o "$work/photo.png"
    convert "$work/photo.png" -background '#efefef' -alpha remove -alpha off \
        -dither FloydSteinberg -colors 256 -strip "GIF:$assets/$4"
}

render_icon16 app_icon_16.svg 16 app_icon_16.png
render_icon16 app_icon.svg 32 app_icon_32.png
for size in 48 64 128 256; do
    render app_icon.svg "$size" "app_icon_$size.png"
done
convert "$assets/app_icon_16.png" "$assets/app_icon_32.png" "$assets/app_icon.ico"

for picture in bulb_lit bulb_unlit sign_arrow_right sign_arrow_left face_smiling face_frowning; do
    render "$picture.svg" 32 "$picture.png"
    render "$picture.svg" 64 "$picture@2x.png"
done

render_icon16 notebook_icon_16.svg 16 notebook_icon_16.png
render_icon16 notebook_icon.svg 32 notebook_icon_32.png

render_photo minivan.svg 128 76 minivan.gif
render_photo sedan.svg 125 62 sedan.gif

echo "render_assets: wrote $(cd "$assets" && ls -- *.png *.gif *.ico | wc -l) files in $assets"
