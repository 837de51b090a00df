#!/usr/bin/env bash
# The evening's HTML timeline, rendered in headless Chromium.
#
#   html_timeline.sh REPO NATIVE_BUILD CHROMIUM WORK
#
# Plays tools/scenes/evening.scene natively with --html, then has Chromium load the page
# (script run, as a person would see it) and checks, against the text timeline of the same
# run: the lanes; a row for each prompt shown, with its label and key, and a bar for each
# time it is shown; the scenarios, speech, waits, cores and attributes; a green mark for
# each check; the text shown for a frame (#frame=N) is that frame's block. It checks that
# the page asks for nothing over the network (its own policy, and Chromium's net log) and
# that a screenshot is not blank: it holds the colours of the prompts, scenarios and checks.
# A missing Chromium or runner fails the test.
set -euo pipefail

repo=$1 native_build=$2 chromium=$3 work=$4
rm -rf "$work"
mkdir -p "$work"
command -v "$chromium" >/dev/null || { echo "missing $chromium (Debian: chromium)" >&2; exit 1; }
[[ -x $native_build/sim/hearthwood-play ]] || { echo "missing $native_build/sim/hearthwood-play" >&2; exit 1; }
command -v python3 >/dev/null || { echo "missing python3" >&2; exit 1; }

bash "$repo/scripts/play.sh" --native --native-build "$native_build" --game "$work/game" \
  --html "$work/evening.html" "$repo/tools/scenes/evening.scene" >"$work/evening.txt"

# shellcheck source=scripts/common.sh
source "$repo/scripts/common.sh"
# Each load with a fresh profile (ctest's time-out bounds a browser that hangs).
browser() { hw_chromium "$chromium" "$(mktemp -d "$work/profile.XXXXXX")" "$@" 2>>"$work/chromium.log"; }
page=file://$work/evening.html
browser --log-net-log="$work/netlog.json" --dump-dom "$page#frame=650" >"$work/dom-650.html"
browser --dump-dom "$page#frame=700" >"$work/dom-700.html"
browser --window-size=1400,1000 --screenshot="$work/evening.png" "$page#frame=7" >/dev/null

python3 - "$work" "$repo/scripts" <<'EOF'
import html.parser, json, re, sys

sys.path.insert(0, sys.argv[2])
from png_pixels import read_png

work = sys.argv[1]
failures = []
def check(ok, what):
    if not ok:
        failures.append(what)

# --- the text timeline of the same run, by block
text = open(work + "/evening.txt", encoding="utf-8").read()
blocks, lines = {}, []
for line in text.splitlines():
    m = re.match(r"frames? (\d+)(?:-(\d+))?  ", line)
    if m:
        lines = [line]
        blocks[int(m.group(1))] = lines
    elif line.startswith("  ") and lines:
        lines.append(line)
    else:
        lines = []
changes = [l[2:] for l in text.splitlines() if l.startswith("  ")]

# --- the page as Chromium left it: a tree of elements
class Node:
    def __init__(self, tag, attrs, parent):
        self.tag, self.attrs, self.parent, self.kids, self.text = tag, dict(attrs), parent, [], ""
    def cls(self):
        return self.attrs.get("class", "").split()
    def walk(self):
        yield self
        for k in self.kids:
            yield from k.walk()
    def all_text(self):
        return self.text + "".join(k.all_text() for k in self.kids)

class Tree(html.parser.HTMLParser):
    void = {"meta", "br", "img", "input", "link"}
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.root = self.at = Node("root", [], None)
    def handle_starttag(self, tag, attrs):
        n = Node(tag, attrs, self.at)
        self.at.kids.append(n)
        if tag not in self.void:
            self.at = n
    def handle_startendtag(self, tag, attrs):
        self.at.kids.append(Node(tag, attrs, self.at))
    def handle_endtag(self, tag):
        n = self.at
        while n.parent and n.tag != tag:
            n = n.parent
        if n.parent:
            self.at = n.parent
    def handle_data(self, data):
        self.at.text += data

def parse(path):
    t = Tree()
    t.feed(open(path, encoding="utf-8").read())
    return t.root

dom = parse(work + "/dom-650.html")
nodes = list(dom.walk())
by_id = {n.attrs["id"]: n for n in nodes if "id" in n.attrs}
drawing = by_id.get("lanes")
check(drawing is not None, "no drawing of the lanes (svg#lanes)")
lanes = {n.attrs["data-lane"]: n for n in drawing.walk() if "data-lane" in n.attrs} if drawing else {}
expected_lanes = {"scene", "checks", "prompts", "scenarios", "speech", "waits", "effects", "values", "clock", "world"}
check(set(lanes) == expected_lanes, "lanes %s, expected %s" % (sorted(lanes), sorted(expected_lanes)))

def rows(lane):
    return {n.attrs["data-row"]: n for n in lanes.get(lane, Node("g", [], None)).walk() if "data-row" in n.attrs}

def shapes(node, cls):
    return [n for n in node.walk() if cls in n.cls()]

# Prompts: a row for each, named by label and key as the text names it, a bar per stretch shown.
shown = [m.group(1) for m in (re.match(r"\+ prompt (.*?)( greyed out)?$", c) for c in changes) if m]
restated = [c for c in changes if re.match(r"prompt .* (greyed out|enabled)$", c)]
prompt_rows = rows("prompts")
check(set(prompt_rows) == set(shown), "prompt rows %s, the text shows %s" % (sorted(prompt_rows), sorted(set(shown))))
bars = sum(len(shapes(r, "prompt")) for r in prompt_rows.values())
check(bars == len(shown) + len(restated), "%d prompt bars, the text shows prompts %d times" % (bars, len(shown)))
names = " ".join(n.all_text() for n in nodes if n.tag == "text" and "row" in n.cls())
for label in {s for s in shown}:
    check(label in names, "no lane name %s" % label)
for label in ("Wash face", "Let horse drink", "Sleep 6 hours", "Play harmonica"):
    check(any('"%s"' % label in r for r in prompt_rows), "no prompt row labelled %s" % label)

# Scenarios, speech and waits: a bar or a mark for each line of the text.
starts = [m.groups() for m in (re.match(r"(player|horse) starts (\S+)", c) for c in changes) if m]
scenario_rows = rows("scenarios")
for who, name in starts:
    row = scenario_rows.get(who)
    check(row is not None and name in row.all_text(), "no %s bar of %s" % (who, name))
check(sum(len(shapes(r, "scenario")) for r in scenario_rows.values()) == len(starts), "scenario bars differ")
said = [c for c in changes if re.match(r"(player|horse) says ", c)]
check(len(shapes(lanes.get("speech", dom), "speech")) == len(said), "speech marks differ from %d lines" % len(said))
waits = [c for c in changes if re.match(r"wait \d+ ms$", c)]
check(len(shapes(lanes.get("waits", dom), "wait")) == len(waits), "wait bars differ from %d waits" % len(waits))
valued = {m.group(1) for m in (re.match(r"(\S+ (core|attribute) \d+): ", c) for c in changes) if m}
check(set(rows("values")) == valued, "value plots %s, the text changes %s" % (sorted(rows("values")), sorted(valued)))

# Checks: one green mark for each check met, none red.
passed = [c for c in changes if c.startswith("? expect ")]
check(len(passed) > 10, "the evening's text has %d checks" % len(passed))
marks = lanes.get("checks", dom)
check(len(shapes(marks, "ok")) == len(passed), "%d green marks for %d checks" % (len(shapes(marks, "ok")), len(passed)))
check(not shapes(marks, "failed"), "red marks on a scene whose checks pass")

# The text for a frame: its block as the text prints it, or the stretch where nothing changes.
panel = by_id.get("panel")
check(panel is not None and panel.all_text().strip("\n") == "\n".join(blocks.get(650, [])),
      "the text shown for frame 650: %r" % (panel.all_text() if panel else None))
gap = parse(work + "/dom-700.html")
panel = {n.attrs.get("id"): n for n in gap.walk()}.get("panel")
check(panel is not None and panel.all_text() == "frame 700 (frames 652-1104): nothing changes",
      "the text shown for frame 700: %r" % (panel.all_text() if panel else None))

# No network: the page forbids every request, names no address, and Chromium's net log holds
# no request that a page started (the browser's own have no origin).
page = open(work + "/evening.html", encoding="utf-8").read()
check("default-src 'none'" in page, "the page has no policy forbidding requests")
check("://" not in page and not re.search(r"\b(src|href)=|@import|url\(", page), "the page names something to load")
log = json.load(open(work + "/netlog.json"))
kinds = {v: k for k, v in log["constants"]["logEventTypes"].items()}
asked = [e["params"].get("url") for e in log["events"]
         if kinds.get(e["type"]) == "URL_REQUEST_START_JOB" and e.get("params", {}).get("initiator", "not an origin")
         != "not an origin"]
check(not asked, "the page asked for %s" % asked)

# The screenshot: a PNG of the page, not blank, with the colours of the lanes' shapes.
width, height, rows = read_png(work + "/evening.png")
counts = {}
for row in rows:
    for rgb in row:
        counts[rgb] = counts.get(rgb, 0) + 1
check((width, height) == (1400, 1000), "screenshot of %dx%d" % (width, height))
check(len(counts) > 20, "a nearly blank screenshot: %d colours" % len(counts))
for name, rgb in (("prompt bars", (0x3b, 0x7d, 0xd8)), ("player scenarios", (0xe0, 0x8a, 0x3c)),
                  ("horse scenarios", (0x9a, 0x6a, 0x3a)), ("checks met", (0x2e, 0x9d, 0x4a))):
    check(counts.get(bytes(rgb), 0) > 20, "the screenshot shows no %s (#%02x%02x%02x)" % ((name,) + rgb))

for f in failures:
    print("FAILED: " + f, file=sys.stderr)
sys.exit(1 if failures else 0)
EOF
echo "html_timeline: passed"
