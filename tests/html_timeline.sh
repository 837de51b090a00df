#!/usr/bin/env bash
# A scene's HTML timeline, rendered in headless Chromium.
#
#   html_timeline.sh CASE REPO NATIVE_BUILD CHROMIUM WORK
#
# CASE is one of:
#   evening   play/scenes/evening.scene: the lanes, rows, bars and marks against the text
#             timeline, the text shown for a frame, no network, the screenshot's colours
#   crowded   a short scene made to crowd the page: two lines spoken a frame apart, a check
#             met and one failed at the same frame, labels too long for their rows and bars
# Both play natively with --html, then have Chromium load the page (script run, as a person
# would see it) and check against the text timeline of the same run. Where the page is
# measured (a script added to a copy of it records what Chromium laid out), they also check
# that every text fits where it is drawn, cut ones ending in an ellipsis with the whole text
# in their title; that speech labels overlap nothing; that signs name the frames beyond the
# view and say when the table goes on below the window; and what #frame=N says past the end.
# A missing Chromium or runner fails the test.
set -euo pipefail

case_name=$1 repo=$2 native_build=$3 chromium=$4 work=$5/$1
rm -rf "$work"
mkdir -p "$work"
command -v "$chromium" >/dev/null || { echo "missing $chromium (Debian: chromium)" >&2; exit 1; }
[[ -x $native_build/play/hearthwood-play ]] || { echo "missing $native_build/play/hearthwood-play" >&2; exit 1; }
command -v python3 >/dev/null || { echo "missing python3" >&2; exit 1; }

# shellcheck source=scripts/common.sh
source "$repo/scripts/common.sh"
# Each load with a fresh profile (ctest's time-out bounds a browser that hangs).
browser() { hw_chromium "$chromium" "$(mktemp -d "$work/profile.XXXXXX")" "$@" 2>>"$work/chromium.log"; }

# A copy of the page whose added script writes what Chromium laid out into the page's
# elements, for --dump-dom to show: each text's advance and box, each drawn clip's box, the
# signs, the scroll and the window.
measured() {
  local page=$1 copy=${1%.html}.measured.html
  python3 - "$page" "$copy" <<'PYEOF'
import sys
page = open(sys.argv[1], encoding="utf-8").read()
script = """<script>(function(){
function box(e){var b=e.getBoundingClientRect();return [b.left,b.top,b.right,b.bottom].map(function(v){
return v.toFixed(2);}).join(' ');}
var ts=document.querySelectorAll('svg text');
for(var i=0;i<ts.length;i++){ts[i].setAttribute('data-length',ts[i].getComputedTextLength().toFixed(2));
ts[i].setAttribute('data-box',box(ts[i]));
if(ts[i].hasAttribute('data-full')&&ts[i].firstChild){var was=ts[i].firstChild.nodeValue;
ts[i].firstChild.nodeValue=ts[i].getAttribute('data-full');
ts[i].setAttribute('data-full-length',ts[i].getComputedTextLength().toFixed(2));ts[i].firstChild.nodeValue=was;}}
var es=document.querySelectorAll('#lanes, #lanes svg, #lanes g[data-from] > rect, path.speech, circle.check, #more, #less, '+
'#below, .timeline, #scroll');
for(var i=0;i<es.length;i++){es[i].setAttribute('data-box',box(es[i]));
es[i].setAttribute('data-display',getComputedStyle(es[i]).display);}
var sc=document.getElementById('scroll');
sc.setAttribute('data-metrics',sc.scrollLeft+' '+sc.clientWidth+' '+sc.scrollWidth);
document.body.setAttribute('data-window',window.innerWidth+' '+window.innerHeight);
})();</script></body>"""
assert page.count("</body>") == 1
open(sys.argv[2], "w", encoding="utf-8").write(page.replace("</body>", script))
PYEOF
  echo "file://$copy"
}

if [[ $case_name == evening ]]; then
  bash "$repo/scripts/play.sh" --native --native-build "$native_build" --game "$work/game" \
    --html "$work/page.html" "$repo/play/scenes/evening.scene" >"$work/page.txt"
  page=file://$work/page.html
  browser --log-net-log="$work/netlog.json" --dump-dom "$page#frame=650" >"$work/dom-650.html"
  browser --dump-dom "$page#frame=700" >"$work/dom-700.html"
  browser --window-size=1400,1000 --screenshot="$work/page.png" "$page#frame=7" >/dev/null
  copy=$(measured "$work/page.html")
  browser --window-size=1400,1000 --dump-dom "$copy#frame=7" >"$work/measured-7.html"
  browser --window-size=1400,1000 --dump-dom "$copy#frame=3661" >"$work/measured-end.html"
  browser --window-size=1400,1000 --dump-dom "$copy#frame=99999" >"$work/measured-past.html"
else
  # A label too long for its row's name and for its bar, and lines spoken a frame apart.
  sed -e 's/=Sit on the ground$/=Sit on the ground by the river and watch the water go by/' "$repo/dist/Hearthwood.ini" \
    >"$work/long-labels.ini"
  printf '%s\n' 'player at 0 0 0 heading 90' 'horse at 3 0 0 heading 270' '@frame 2 hold key X' '@+1 release key X' \
    'complete Sit on the ground by the river and watch the water go by' '@+2 complete Let horse rest' \
    '@+2 complete Spur horse' '@+1 expect spoken HORSE_CLICK' 'expect spoken SPURS_HORSE 2' 'run 5' >"$work/crowded.scene"
  status=0
  bash "$repo/scripts/play.sh" --native --native-build "$native_build" --game "$work/game" --ini "$work/long-labels.ini" \
    --html "$work/page.html" "$work/crowded.scene" >"$work/page.txt" 2>"$work/page.err" || status=$?
  ((status == 1)) || { echo "crowded.scene: exit status $status, not 1 (one check fails)" >&2; exit 1; }
  copy=$(measured "$work/page.html")
  browser --window-size=1000,900 --dump-dom "$copy#frame=8" >"$work/measured-8.html"
  browser --window-size=1000,900 --screenshot="$work/page.png" "$copy#frame=8" >/dev/null
fi

python3 - "$case_name" "$work" "$repo/scripts" <<'EOF'
import html.parser, json, re, sys

sys.path.insert(0, sys.argv[3])
from png_pixels import read_png

case, work = sys.argv[1], sys.argv[2]
failures = []
def check(ok, what):
    if not ok:
        failures.append(what)

# --- the text timeline of the same run, by block
text = open(work + "/page.txt", encoding="utf-8").read()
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

def shapes(node, cls):
    return [n for n in node.walk() if cls in n.cls()]

def lanes_of(dom):
    drawing = {n.attrs.get("id"): n for n in dom.walk()}.get("lanes")
    check(drawing is not None, "no drawing of the lanes (svg#lanes)")
    return {n.attrs["data-lane"]: n for n in drawing.walk() if "data-lane" in n.attrs} if drawing else {}

def rows_of(lanes, lane):
    return {n.attrs["data-row"]: n for n in lanes.get(lane, Node("g", [], None)).walk() if "data-row" in n.attrs}

def within(node, element_id):
    while node is not None:
        if node.attrs.get("id") == element_id:
            return True
        node = node.parent
    return False

def title_of(node):
    return "".join(k.all_text() for k in node.kids if k.tag == "title")

said = [c for c in changes if re.match(r"(player|horse) says ", c)]
source = open(work + "/page.html", encoding="utf-8").read()
axis_width, axis_last, cols = re.search(r"var HW=\{width:(\d+),last:(\d+),cols:(\[\[.*?\]\])", source).groups()
axis_width, axis_last, axis = int(axis_width), int(axis_last), json.loads(cols)

# The frame at x pixels into the drawing, as the page's script tells it.
def frame_at(x):
    for first, last, left, width in axis:
        if x < left + width:
            return min(last, first + int(max(0, x - left) * (last - first + 1) // width))
    return axis_last

# --- what Chromium laid out, measured by the script added to the page
def measured_checks(path, where):
    dom = parse(path)
    nodes = list(dom.walk())
    ids = {n.attrs["id"]: n for n in nodes if "id" in n.attrs}
    body = next(n for n in nodes if n.tag == "body")
    win_w, win_h = (int(v) for v in body.attrs["data-window"].split())
    box = lambda n: [float(v) for v in n.attrs["data-box"].split()]
    cut = 0
    # Every text in a bar fits its bar; a cut one ends in an ellipsis, and pointing at the bar
    # shows its title, which says it whole.
    bars = [n for n in nodes if n.tag == "g" and set(n.cls()) & {"prompt", "scenario", "wait", "effect"}]
    check(bars, "%s: no bars" % where)
    # Where each bar's row has room beside it: up to the next bar of the row, or the drawing's end.
    rect_of = lambda g: box(next(k for k in g.kids if k.tag == "rect"))
    room_end = {}
    for row in (n for n in nodes if "row" in n.cls() and n.tag == "g"):
        lefts = sorted((rect_of(g)[0], id(g)) for g in row.kids if g in bars)
        for (_, a), (left, _) in zip(lefts, lefts[1:] + [(box(ids["lanes"])[2], None)]):
            room_end[a] = left
    for g in bars:
        bar_box = rect_of(g)
        for t in (n for n in g.walk() if n.tag == "text"):
            shown, full = t.text, t.attrs.get("data-full", t.text)
            room = float(t.parent.attrs["width"])
            check(3 + float(t.attrs["data-length"]) <= room + 0.5,
                  "%s: the bar text %r takes %s px of a %s px bar" % (where, shown, t.attrs["data-length"], room))
            end = room_end[id(g)]
            if shown != full:
                cut += 1
                check(shown == "" or (shown.endswith("\u2026") and full.startswith(shown[:-1].rstrip())),
                      "%s: the bar text %r is cut from %r without an ellipsis" % (where, shown, full))
                # Cut only where the row has no room for it beside the bar either.
                if "data-full-length" in t.attrs:
                    check(float(t.attrs["data-full-length"]) + 6 > end - 2 - bar_box[2] - 0.5,
                          "%s: the bar text %r is cut though the row has room for %r beside the bar (%.0f px)" %
                          (where, shown, full, end - 2 - bar_box[2]))
            if "beside" in t.cls():
                b = box(t)
                check(b[0] >= bar_box[2] - 0.5 and b[2] <= end + 0.5,
                      "%s: the text %r beside its bar runs into the next (%s, bar ends %s, next at %s)" %
                      (where, shown, b, bar_box[2], end))
            check(full in title_of(g), "%s: the bar of %r does not say it whole on hover: %r" % (where, full, title_of(g)))
    # Every row name fits the names column; a cut one ends in an ellipsis, its title whole.
    for t in (n for n in nodes if n.tag == "text" and "row" in n.cls()):
        shown, full = t.text, t.attrs.get("data-full", t.text)
        check(14 + float(t.attrs["data-length"]) <= 290.5, "%s: the row name %r runs out of its column" % (where, shown))
        if shown != full:
            cut += 1
            check(shown.endswith("\u2026") and full.startswith(shown[:-1].rstrip()) and full in title_of(t),
                  "%s: the row name %r is cut from %r without an ellipsis or a title" % (where, shown, full))
    # Speech: a whole label beside each mark, none running into another or into a mark.
    speech = lanes_of(dom).get("speech", Node("g", [], None))
    shapes_drawn, labels = [], []
    for g in (n for n in speech.walk() if "said" in n.cls()):
        mark = next(n for n in g.walk() if "speech" in n.cls())
        shapes_drawn.append(box(mark))
        words = re.match(r"frame \d+: (player|horse|character \d+) says (\S+)$", title_of(g))
        check(words is not None, "%s: a speech mark titled %r" % (where, title_of(g)))
        for t in (n for n in g.walk() if n.tag == "text"):
            b = box(t.parent)
            shapes_drawn.append([b[0], b[1], b[0] + float(t.attrs["data-length"]), b[3]])
            labels.append(t.text)
            check(words is not None and t.text == "%s: %s" % words.groups(), "%s: the speech label %r" % (where, t.text))
            check(float(t.attrs["data-length"]) <= float(t.parent.attrs["width"]) + 0.5,
                  "%s: the speech label %r is cut by its own room" % (where, t.text))
    check(len(labels) == len(said), "%s: %d speech labels for %d lines spoken" % (where, len(labels), len(said)))
    for i, a in enumerate(shapes_drawn):
        for b in shapes_drawn[i + 1:]:
            overlap = a[0] < b[2] - 0.5 and b[0] < a[2] - 0.5 and a[1] < b[3] - 0.5 and b[1] < a[3] - 0.5
            check(not overlap, "%s: speech shapes overlap: %s and %s" % (where, a, b))
    # The signs: the frames beyond the view on either side, and the table going on below.
    left, width, _ = (float(v) for v in ids["scroll"].attrs["data-metrics"].split())
    def sign(name, shown, what):
        node = ids.get(name)
        check(node is not None, "%s: the page has no sign %r" % (where, name))
        if node is None:
            return
        check((node.attrs["data-display"] != "none") == shown,
              "%s: the sign %r is %s" % (where, name, "missing" if shown else "shown with nothing beyond"))
        if shown:
            b = box(node)
            check(0 <= b[0] and b[2] <= win_w and 0 <= b[1] and b[3] <= win_h,
                  "%s: the sign %r lies off the window: %s" % (where, name, b))
            check(node.text == what, "%s: the sign %r says %r, not %r" % (where, name, node.text, what))
            # It covers none of the drawing's texts (the axis's frames first of all).
            if name != "below":
                for t in (n for n in nodes if n.tag == "text" and "data-box" in n.attrs and within(n, "lanes")):
                    tb = box(t)
                    covers = b[0] < tb[2] - 0.5 and tb[0] < b[2] - 0.5 and b[1] < tb[3] - 0.5 and tb[1] < b[3] - 0.5
                    check(not covers, "%s: the sign %r covers the text %r" % (where, name, t.text))
    def frames(a, z):
        return "frame %d" % a if a == z else "frames %d\u2013%d" % (a, z)
    right = left + width
    sign("more", right < axis_width - 1, frames(frame_at(right), axis_last) + " \u2192")
    sign("less", left >= 1, "\u2190 " + frames(1, frame_at(left - 1)))
    table = next(n for n in nodes if "timeline" in n.cls())
    sign("below", box(table)[3] > win_h + 1, "the table goes on below \u2193")
    return dom, ids, cut

if case == "evening":
    dom = parse(work + "/dom-650.html")
    nodes = list(dom.walk())
    by_id = {n.attrs["id"]: n for n in nodes if "id" in n.attrs}
    lanes = lanes_of(dom)
    expected_lanes = {"scene", "checks", "prompts", "scenarios", "speech", "waits", "effects", "values", "clock", "world"}
    check(set(lanes) == expected_lanes, "lanes %s, expected %s" % (sorted(lanes), sorted(expected_lanes)))
    rows = lambda lane: rows_of(lanes, lane)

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
    # A scenario a scene line starts (the bedroll, grazing) has a bar too, from that line's frame.
    scene_set = [(first, ) + phrase for first, block in blocks.items() for l in block
                 for phrase in [{"  ~ player lies in bedroll": ("player", "WORLD_HUMAN_SLEEP_GROUND_PILLOW"),
                                 "  ~ horse grazes": ("horse", "WORLD_ANIMAL_HORSE_GRAZING")}.get(l.split("  (line")[0])]
                 if phrase]
    check(len(scene_set) == 2, "the evening's text has %d of its scene lines that start a scenario" % len(scene_set))
    for first, who, name in scene_set:
        row = scenario_rows.get(who)
        check(row is not None and any(g.attrs.get("data-from") == str(first) and name in title_of(g)
                                      for g in shapes(row, "scenario")),
              "no %s bar of %s from frame %d, where a scene line starts it" % (who, name, first))
    check(sum(len(shapes(r, "scenario")) for r in scenario_rows.values()) == len(starts) + len(scene_set),
          "scenario bars differ")
    check(len(shapes(lanes.get("speech", dom), "speech")) == len(said), "speech marks differ from %d lines" % len(said))
    waits = [c for c in changes if re.match(r"wait \d+ ms$", c)]
    check(len(shapes(lanes.get("waits", dom), "wait")) == len(waits), "wait bars differ from %d waits" % len(waits))
    valued = {m.group(1) for m in (re.match(r"((player|horse) (\D+ \()?(core|attribute) \d+\)?): ", c) for c in changes) if m}
    check(set(rows("values")) == valued, "value plots %s, the text changes %s" % (sorted(rows("values")), sorted(valued)))

    # Checks: green marks for the checks met (one a frame, naming each check's line), none red.
    passed = [c for c in changes if c.startswith("\u2713 expect ")]
    check(len(passed) > 10, "the evening's text has %d checks" % len(passed))
    marks = lanes.get("checks", dom)
    met = sum(len(m.attrs.get("data-lines", "").split()) for m in shapes(marks, "ok"))
    check(met == len(passed), "green marks for %d checks, the text has %d" % (met, len(passed)))
    check(not shapes(marks, "failed"), "red marks on a scene whose checks pass")

    # The text for a frame: its block as the text prints it, or the stretch where nothing changes.
    panel = by_id.get("panel")
    check(panel is not None and panel.all_text().strip("\n") == "\n".join(blocks.get(650, [])),
          "the text shown for frame 650: %r" % (panel.all_text() if panel else None))
    gap = parse(work + "/dom-700.html")
    panel = {n.attrs.get("id"): n for n in gap.walk()}.get("panel")
    check(panel is not None and panel.all_text() == "frame 700 (frames 652-1104): nothing changes",
          "the text shown for frame 700: %r" % (panel.all_text() if panel else None))

    # Measured: at frame 7 the table goes on to the right and below the window; at its last
    # frame it began to the left; past it, the text says so.
    _, ids, _ = measured_checks(work + "/measured-7.html", "frame 7")
    check(all(name in ids and ids[name].attrs["data-display"] != "none" for name in ("more", "below")),
          "frame 7 in a 1400x1000 window: no sign that the table goes on")
    end_dom, ids, _ = measured_checks(work + "/measured-end.html", "frame %d" % axis_last)
    check("less" in ids and ids["less"].attrs["data-display"] != "none",
          "frame %d: no sign of the frames to the left" % axis_last)
    # The sleep's settle wait, its bar too short for its words, has them whole beside it.
    wait_texts = [t.text for g in shapes(lanes_of(end_dom).get("waits", end_dom), "wait") for t in g.walk()
                  if t.tag == "text" and t.attrs.get("data-full") == "wait 10000 ms"]
    check(wait_texts == ["wait 10000 ms"], "frame %d: the sleep's settle wait says %r" % (axis_last, wait_texts))
    _, ids, _ = measured_checks(work + "/measured-past.html", "frame 99999")
    check(ids["panel"].all_text() == "frame 99999 is past the last frame, %d" % axis_last,
          "the text shown past the end: %r" % ids["panel"].all_text())

    # No network: the page forbids every request, names no address, and Chromium's net log holds
    # no request that a page started (the browser's own have no origin).
    check("default-src 'none'" in source, "the page has no policy forbidding requests")
    check("://" not in source and not re.search(r"\b(src|href)=|@import|url\(", source), "the page names something to load")
    log = json.load(open(work + "/netlog.json"))
    kinds = {v: k for k, v in log["constants"]["logEventTypes"].items()}
    asked = [e["params"].get("url") for e in log["events"]
             if kinds.get(e["type"]) == "URL_REQUEST_START_JOB" and e.get("params", {}).get("initiator", "not an origin")
             != "not an origin"]
    check(not asked, "the page asked for %s" % asked)
else:
    dom, ids, cut = measured_checks(work + "/measured-8.html", "crowded")
    check(cut >= 2, "crowded: the long label is cut in %d places, not in its row's name and its bar" % cut)
    check(len(said) == 2, "crowded: %d lines spoken, not two a frame apart" % len(said))
    # The check met and the one failed at frame 8: a mark each, side by side.
    marks = lanes_of(dom).get("checks", Node("g", [], None))
    ok, bad = shapes(marks, "ok"), shapes(marks, "failed")
    check(len(ok) == 1 and len(bad) == 1, "crowded: %d green and %d red marks, not one of each" % (len(ok), len(bad)))
    if len(ok) == 1 and len(bad) == 1:
        check(ok[0].attrs.get("data-lines") == "8" and bad[0].attrs.get("data-lines") == "9",
              "crowded: the marks name lines %s and %s" % (ok[0].attrs.get("data-lines"), bad[0].attrs.get("data-lines")))
        a = [float(v) for v in ok[0].attrs["data-box"].split()]
        b = [float(v) for v in bad[0].attrs["data-box"].split()]
        check(a[2] <= b[0] or b[2] <= a[0], "crowded: the green mark and the red one cover each other")
        check("expect spoken SPURS_HORSE 2" in title_of(bad[0]), "crowded: the red mark's title: %r" % title_of(bad[0]))

# The screenshot: a PNG of the page, not blank, with the colours of the lanes' shapes (and, for
# the evening in a window smaller than its table, of the signs that it goes on).
width, height, pixels = read_png(work + "/page.png")
counts = {}
for line in pixels:
    for rgb in line:
        counts[rgb] = counts.get(rgb, 0) + 1
size = (1400, 1000) if case == "evening" else (1000, 900)
check((width, height) == size, "screenshot of %dx%d" % (width, height))
check(len(counts) > 20, "a nearly blank screenshot: %d colours" % len(counts))
colours = [("prompt bars", (0x3b, 0x7d, 0xd8)), ("player scenarios", (0xe0, 0x8a, 0x3c)),
           ("horse scenarios", (0x9a, 0x6a, 0x3a)), ("checks met", (0x2e, 0x9d, 0x4a))]
colours += [("signs", (0x1f, 0x2a, 0x44))] if case == "evening" else [("checks failed", (0xd2, 0x3c, 0x3c))]
for name, rgb in colours:
    check(counts.get(bytes(rgb), 0) > 20, "the screenshot shows no %s (#%02x%02x%02x)" % ((name,) + rgb))

for f in failures:
    print("FAILED: " + f, file=sys.stderr)
sys.exit(1 if failures else 0)
EOF
echo "html_timeline.$case_name: passed"
