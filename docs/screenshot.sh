#!/usr/bin/env bash
# Remakes docs/evening-timeline.png, the README's picture of the evening's HTML timeline:
# plays play/scenes/evening.scene natively with --html, has headless Chromium take a
# screenshot of the page showing frame 7, 1200 px wide and as tall as the page (so the table
# is there down to its last lane, and the page's sign says which frames it goes on to on the
# right), and stores it with a palette of 64 colours, which keeps it a few tens of KB. Needs
# the native build (bash scripts/test.sh), chromium, python3.
#
#   bash docs/screenshot.sh
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

bash "$root/scripts/play.sh" --native --html "$work/evening.html" "$root/play/scenes/evening.scene" >/dev/null
# shellcheck source=scripts/common.sh
source "$root/scripts/common.sh"
# The page's height at that width, from a copy that writes it down once laid out.
sed 's|</body>|<script>document.body.setAttribute("data-height",document.documentElement.scrollHeight)</script></body>|' \
  "$work/evening.html" >"$work/measure.html"
height=$(hw_chromium chromium "$work/profile" --window-size=1200,800 --dump-dom "file://$work/measure.html" 2>/dev/null |
  grep -o 'data-height="[0-9]*"' | grep -o '[0-9]*')
[[ -n $height ]] || { echo "could not measure the page's height" >&2; exit 1; }
hw_chromium chromium "$work/profile" --hide-scrollbars --window-size="1200,$height" --screenshot="$work/shot.png" \
  "file://$work/evening.html#frame=7" >/dev/null 2>&1

python3 - "$work/shot.png" "$root/docs/evening-timeline.png" "$root/scripts" <<'EOF'
import struct, sys, zlib

sys.path.insert(0, sys.argv[3])
from png_pixels import read_png

width, height, rows = read_png(sys.argv[1])
counts = {}
for row in rows:
    for rgb in row:
        counts[rgb] = counts.get(rgb, 0) + 1
# The page's flat colours are the most frequent: the palette takes them, most frequent first,
# each unlike those taken (so that a small green mark keeps its colour); every other colour
# (the edges of text) takes the nearest of them.
palette = []
for rgb in sorted(counts, key=lambda c: -counts[c]):
    if len(palette) < 64 and all(sum((a - b) ** 2 for a, b in zip(rgb, p)) > 300 for p in palette):
        palette.append(rgb)
nearest = {}
def index(rgb):
    if rgb not in nearest:
        nearest[rgb] = min(range(len(palette)), key=lambda i: sum((a - b) ** 2 for a, b in zip(rgb, palette[i])))
    return nearest[rgb]
raw = b"".join(b"\0" + bytes(index(rgb) for rgb in row) for row in rows)
def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xffffffff)
png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 3, 0, 0, 0)) +
       chunk(b"PLTE", b"".join(palette)) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
open(sys.argv[2], "wb").write(png)
print("%s: %dx%d, %d bytes" % (sys.argv[2], width, height, len(png)))
EOF
