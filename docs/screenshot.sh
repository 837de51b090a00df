#!/usr/bin/env bash
# Remakes docs/evening-timeline.png, the README's picture of the evening's HTML timeline:
# plays tools/scenes/evening.scene natively with --html, has headless Chromium take a
# screenshot of the page showing frame 7, and stores it with a palette of 64 colours, which
# keeps it a few tens of KB. Needs the native build (bash scripts/test.sh), chromium, python3.
#
#   bash docs/screenshot.sh
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

bash "$root/scripts/play.sh" --native --html "$work/evening.html" "$root/tools/scenes/evening.scene" >/dev/null
flags=(--headless --disable-gpu --disable-quic --no-first-run --disable-background-networking
  --disable-component-update --disable-sync --hide-scrollbars "--user-data-dir=$work/profile")
[[ $(id -u) -eq 0 ]] && flags+=(--no-sandbox)
chromium "${flags[@]}" --window-size=1200,1180 --screenshot="$work/shot.png" "file://$work/evening.html#frame=7" \
  >/dev/null 2>&1

python3 - "$work/shot.png" "$root/docs/evening-timeline.png" <<'EOF'
import struct, sys, zlib

def read(path):
    data = open(path, "rb").read()
    pos, idat = 8, b""
    while pos < len(data):
        size, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + size]
        if kind == b"IHDR":
            width, height, _, colour = struct.unpack(">IIBB", body[:10])
        elif kind == b"IDAT":
            idat += body
        pos += 12 + size
    step = 3 if colour == 2 else 4
    raw, stride, prev, rows = zlib.decompress(idat), width * step, bytearray(width * step), []
    for y in range(height):
        f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - step] if i >= step else 0
            b, c = prev[i], prev[i - step] if i >= step else 0
            if f == 1: line[i] = (line[i] + a) & 255
            elif f == 2: line[i] = (line[i] + b) & 255
            elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([bytes(line[x:x + 3]) for x in range(0, stride, step)])
        prev = line
    return width, height, rows

width, height, rows = read(sys.argv[1])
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
