// Hearthwood scene player — the timeline drawn as one HTML page, from the records the text is
// printed from (play/timeline.h).
//
// Index: sizes and text widths · the folded axis · rows, bars and plots · style and script ·
// the lanes and the drawing (reading the blocks, then what only the whole record tells) · the page.
#include <stdio.h>
#include <stdlib.h>

#include <algorithm>

#include "play/timeline.h"

namespace sim {

//-----------------------------------------------------------------------------
// HTML page
//-----------------------------------------------------------------------------
// One page with everything inline: a style sheet, an SVG drawing of the lanes, the text of
// each block for the frame under the pointer, and a few lines of script that show it. Its
// security policy forbids every request, so it can make none. Sizes are whole pixels worked
// out with integers, so the native and the Windows build draw the same bytes.

namespace {

const int namesWidth = 290;   // the lane names, left of the drawing
const int titleHeight = 17;   // a lane's title
const int rowHeight = 17;     // a row of bars or marks
const int plotHeight = 30;    // a row with a line plot
const int axisHeight = 16;    // each of the axis's two rows
const int signsHeight = 18;   // above the axis: the band of the signs that name the frames beyond the view
const int maxSpeechRows = 8;  // rows the speech labels stack in before one goes without its text

// Widths of the printable ASCII characters in the page's 11 px font, in tenths of a pixel:
// the wider of Arial's (Chromium's sans-serif on Windows and, as Liberation Sans, on Linux)
// and DejaVu Sans's (other browsers' on Linux), so that a text placed by its estimate fits.
const uint8_t asciiWidths[95] = {
    35,  45, 51, 93, 70, 105, 86, 31,  43, 43, 55, 93, 35, 40,  35, 38,  // space to /
    70,  70, 70, 70, 70, 70,  70, 70,  70, 70, 38, 38, 93, 93,  93, 62,  // 0 to ?
    112, 76, 76, 80, 85, 74,  68, 86,  83, 33, 55, 74, 62, 95,  83, 87,  // @ to O
    74,  87, 80, 74, 68, 81,  76, 109, 76, 74, 76, 43, 38, 43,  93, 62,  // P to _
    55,  68, 70, 61, 70, 68,  39, 70,  70, 31, 31, 64, 31, 108, 70, 68,  // ` to o
    70,  70, 46, 58, 44, 70,  66, 90,  66, 66, 58, 70, 38, 70,  93,      // p to ~
};
const int otherCharWidth = 110;  // any other character: a whole em, as wide as letters go
const char ellipsis[] = "\xE2\x80\xA6";

// A character's width in tenths of a pixel, and how many bytes of UTF-8 it takes.
int charTenths(const std::string& s, size_t i, size_t* bytes) {
  unsigned char c = (unsigned char)s[i];
  *bytes = 1;
  while (i + *bytes < s.size() && ((unsigned char)s[i + *bytes] & 0xC0) == 0x80) ++*bytes;
  return c >= 32 && c < 127 ? asciiWidths[c - 32] : otherCharWidth;
}

// A text's width in the 11 px font, in whole pixels: at least what it takes on screen.
int textWidth(const std::string& s) {
  int tenths = 0;
  for (size_t i = 0, n; i < s.size(); i += n) tenths += charTenths(s, i, &n);
  return (tenths + 9) / 10;
}

// The text, or as much of it as fits in width pixels followed by an ellipsis; "" when not
// even one character does.
std::string fitted(const std::string& s, int width) {
  if (textWidth(s) <= width) return s;
  int room = width * 10 - otherCharWidth, tenths = 0;
  size_t cut = 0;
  for (size_t i = 0, n; i < s.size(); i += n) {
    tenths += charTenths(s, i, &n);
    if (tenths > room) break;
    cut = i + n;
  }
  while (cut > 0 && s[cut - 1] == ' ') --cut;
  return cut == 0 ? "" : s.substr(0, cut) + ellipsis;
}

int floorLog2(int64_t n) {
  int b = 0;
  while (n > 1) n >>= 1, ++b;
  return b;
}

std::string esc(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else if (c == '"')
      out += "&quot;";
    else
      out += c;
  }
  return out;
}

// A JavaScript string; "<" escaped so that no text can close the script element.
std::string jsString(const std::string& s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    char buf[8];
    if (c == '"' || c == '\\')
      out += '\\', out += (char)c;
    else if (c == '\n')
      out += "\\n";
    else if (c < 0x20 || c == '<' || c == 0x7f)
      snprintf(buf, sizeof buf, "\\u%04x", c), out += buf;
    else
      out += (char)c;
  }
  return out + "\"";
}

std::string num(int64_t v) { return std::to_string(v); }

// The attributes of a text that fitted() cut, with which the page's script fits it again to the
// font the browser really has: data-full holds it whole, data-fit the room it has.
std::string fitAttributes(const std::string& text, const std::string& shown, int width) {
  if (shown == text) return "";
  return " data-full=\"" + esc(text) + "\" data-fit=\"" + std::to_string(width) + "\"";
}

// The folded axis: a column for each block with changes, and a narrow one for each stretch
// of frames between blocks, where nothing changes. A column's width grows with the log of
// its frames, so a long run stays visible without taking the page.
struct Column {
  int64_t first = 0, last = 0;  // the frames it covers
  int x = 0, width = 0;
  const TimelineBlock* block = nullptr;  // null: frames where nothing changes
};

struct Axis {
  std::vector<Column> columns;
  int64_t lastFrame = 0;  // the last frame covered
  int width = 0;

  explicit Axis(const TimelineRecord& r) {
    int64_t next = 1;
    auto add = [&](int64_t first, int64_t last, const TimelineBlock* b) {
      Column c;
      c.first = first, c.last = last, c.x = width, c.block = b;
      int log = floorLog2(last - first + 1);
      c.width = b ? 38 + 8 * log : 6 + 4 * log;
      width += c.width;
      columns.push_back(c);
      next = last + 1;
    };
    for (const TimelineBlock& b : r.blocks) {
      if (b.changes.empty()) continue;  // a step of --trace with calls alone
      int64_t first = b.frame < next ? next : b.frame;
      if (first > next) add(next, first - 1, nullptr);
      add(first, b.lastFrame < first ? first : b.lastFrame, &b);
    }
    int64_t end = r.endFrame < next ? next : r.endFrame;
    if (end > next || columns.empty()) add(next, end, nullptr);
    lastFrame = columns.back().last;
  }

  const Column* columnOf(int64_t frame) const {
    size_t lo = 0, hi = columns.size();
    while (hi - lo > 1) {
      size_t mid = (lo + hi) / 2;
      (columns[mid].first <= frame ? lo : hi) = mid;
    }
    return &columns[lo];
  }
  // The left edge of a frame; past the last frame, the right end.
  int xOf(int64_t frame) const {
    if (frame > lastFrame) return width;
    if (frame < 1) return 0;
    const Column* c = columnOf(frame);
    return c->x + (int)((frame - c->first) * c->width / (c->last - c->first + 1));
  }
  int middleOf(int64_t frame) const {
    const Column* c = columnOf(frame);
    return c->block && c->first == frame ? c->x + c->width / 2 : xOf(frame);
  }
};

// A bar from frame `from` up to frame `to` (not included), with its text and its title.
struct Bar {
  std::string cls;
  int64_t from = 0, to = 0;
  std::string text, title;
};

// One row of the drawing: its name on the left, its shapes (y from the row's top) and its
// bars, drawn once the row is whole, so that each knows where the next one begins.
struct Row {
  std::string name, title;  // shown; and in full on hover
  int height = rowHeight;
  std::string shapes;
  std::vector<Bar> bars;
};

// A lane: rows of one kind under a title.
struct Lane {
  std::string id, title;
  std::vector<Row> rows;
};

std::string titled(const std::string& shape, const std::string& title) {
  return shape + "<title>" + esc(title) + "</title>";
}

// A bar's left edge and width: at least 2 px, so that a bar of one frame in a wide column shows.
int barX(const Axis& a, const Bar& b) { return a.xOf(b.from); }
int barWidth(const Axis& a, const Bar& b) {
  int w = a.xOf(b.to) - a.xOf(b.from);
  return w < 2 ? 2 : w;
}

// A bar and its text: in the bar where it fits there, else cut to the bar with an ellipsis;
// pointing at any of it shows the title, which says it whole. A cut text carries the room its
// row has beside the bar, up to `roomEnd` (the next bar's left edge, or the drawing's end):
// the page's script, which measures it in the font the browser has, draws it whole there
// where it fits.
std::string barShapes(const Axis& a, const Bar& b, int roomEnd) {
  int x0 = barX(a, b), w = barWidth(a, b);
  std::string out = "<g class=\"" + b.cls + "\" data-from=\"" + num(b.from) + "\" data-to=\"" + num(b.to) +
                    "\"><title>" + esc(b.title) + "</title>";
  out += "<rect x=\"" + num(x0) + "\" y=\"2\" width=\"" + num(w) + "\" height=\"" + num(rowHeight - 4) +
         "\" rx=\"2\"></rect>";
  std::string shown = fitted(b.text, w - 6);
  int beside = roomEnd - 2 - (x0 + w);  // a gap before the next bar
  std::string room = shown != b.text && beside > 6 ? " data-beside=\"" + num(beside) + "\"" : "";
  if (!shown.empty() || !room.empty())
    out += "<svg x=\"" + num(x0) + "\" y=\"0\" width=\"" + num(w) + "\" height=\"" + num(rowHeight) +
           "\"><text x=\"3\" y=\"12\"" + fitAttributes(b.text, shown, w - 6) + room + ">" + esc(shown) +
           "</text></svg>";
  return out + "</g>";
}

// A row's bars, left to right, each text given the room up to the next bar.
std::string barsShapes(const Axis& a, std::vector<Bar> bars, int drawingWidth) {
  std::stable_sort(bars.begin(), bars.end(), [](const Bar& x, const Bar& y) { return x.from < y.from; });
  std::string out;
  for (size_t i = 0; i < bars.size(); ++i)
    out += barShapes(a, bars[i], i + 1 < bars.size() ? barX(a, bars[i + 1]) : drawingWidth);
  return out;
}

// A value's plot: a step line over the frames, scaled to its own least and greatest value.
struct Plot {
  std::vector<TimelinePoint> points;  // (frame, value from that frame on)
  int64_t first = 0;                  // the value before the first change
  bool started = false;
};

// A plot's values from its least (at the bottom) to its greatest (at the top of the row).
struct Scale {
  int64_t lo, hi;
  int height;
  explicit Scale(const Plot& p, int rowHeight) : lo(p.first), hi(p.first), height(rowHeight) {
    for (const TimelinePoint& q : p.points) lo = q.value < lo ? q.value : lo, hi = q.value > hi ? q.value : hi;
  }
  int y(int64_t v) const { return hi == lo ? height / 2 : 3 + (int)((hi - v) * (height - 6) / (hi - lo)); }
};

// A step line of the plot's values (or straight lines between them); *range says from what to
// what it goes.
std::string plotShapes(const Axis& a, const Plot& p, int height, std::string* range, bool lines = false) {
  Scale scale(p, height);
  int64_t lo = scale.lo, hi = scale.hi;
  auto y = [&](int64_t v) { return scale.y(v); };
  std::string d = "M0 " + num(y(p.first));
  for (const TimelinePoint& q : p.points)
    d += lines ? " L" + num(a.xOf(q.frame)) + " " + num(y(q.value))
               : " H" + num(a.xOf(q.frame)) + " V" + num(y(q.value));
  d += " H" + num(a.width);
  *range = num(lo) + (hi != lo ? " to " + num(hi) : "");
  return "<rect class=\"band\" x=\"0\" y=\"1\" width=\"" + num(a.width) + "\" height=\"" + num(height - 2) +
         "\"></rect><path class=\"plot\" d=\"" + d + "\"></path>";
}

// Texts along a row at the given x, each where it does not run into the one before.
struct Spacer {
  int freeFrom = -1000;
  bool fits(int x, const std::string& text) {
    if (x < freeFrom) return false;
    freeFrom = x + textWidth(text) + 6;
    return true;
  }
};

std::string textAt(int x, int y, const std::string& text, const std::string& cls = "") {
  return "<text" + (cls.empty() ? std::string() : " class=\"" + cls + "\"") + " x=\"" + num(x) + "\" y=\"" + num(y) +
         "\">" + esc(text) + "</text>";
}

const char pageStyle[] =
    "body{font:13px sans-serif;margin:16px;color:#222;background:#fff}"
    "h1{font-size:18px;margin:0 0 4px}p{margin:2px 0}.ok{color:#1f7a3a}.failed{color:#c0392b;font-weight:bold}"
    ".timeline{display:flex;border:1px solid #ccd;margin:10px 0}"
    ".names{flex:none;border-right:1px solid #ccd;background:#fafbfc}"
    "#view{position:relative;flex:auto;min-width:0}#scroll{overflow-x:auto}"
    ".goes{position:absolute;top:0;display:none;pointer-events:none;font:bold 12px sans-serif;color:#fff;"
    "background:#1f2a44;padding:1px 6px;border-radius:3px}#more{right:3px}#less{left:3px}"
    "#below{position:fixed;bottom:0;right:16px;display:none;font:bold 12px sans-serif;color:#fff;"
    "background:#1f2a44;padding:2px 8px;border-radius:3px 3px 0 0}"
    "svg text{font:11px sans-serif;fill:#222}.names .title{font-weight:bold;fill:#445}"
    ".axis text{fill:#556}.gap{fill:#eceef2}.blockcol{fill:#fff}.colline{stroke:#e1e4ea}"
    ".prompt rect{fill:#3b7dd8}.prompt text{fill:#fff}.prompt.greyed rect{fill:#aebbd0}"
    ".scenario.player rect{fill:#e08a3c}.scenario.horse rect{fill:#9a6a3a}.scenario text{fill:#fff}"
    ".prompt text.beside{fill:#2360b0}.scenario.player text.beside{fill:#b0601e}"
    ".scenario.horse text.beside{fill:#7a5230}.effect text.beside{fill:#6f45a0}"
    ".wait rect{fill:#c9ccd3}.effect rect{fill:#8e5fc2}.effect text{fill:#fff}"
    ".check.ok{fill:#2e9d4a}.check.failed{fill:#d23c3c}.note{fill:#7a8494}.speech{fill:#17928a}"
    ".world{fill:#9aa3b0}.world.error{fill:#d23c3c}.plot{fill:none;stroke:#2b4f81;stroke-width:1.5}"
    ".asked rect{fill:#f0a030;fill-opacity:.3}.asked text{fill:#7a4300}.clock .plot{stroke:#6b4fa0}.band{fill:#f4f6fa}#cursor{stroke:#d23c3c;stroke-width:1}"
    "#panel{white-space:pre;font:12px monospace;background:#f6f7f9;border:1px solid #ccd;padding:6px 8px;"
    "height:150px;overflow:auto;margin-top:8px}"
    "pre{font:12px monospace}";

// Shows the text of the block under the pointer; #frame=N in the address shows frame N. Signs
// at the edges, in a band of their own above the axis, say which frames lie beyond the view,
// left and right, and that the table goes on below the window, so that no view or screenshot
// cuts it off unsaid. Texts cut by their estimate are fitted again in the browser's font: in
// their bar, else whole beside it where the row has room, else cut there.
const char pageScript[] =
    "(function(){var d=HW,svg=document.getElementById('lanes'),panel=document.getElementById('panel'),"
    "cur=document.getElementById('cursor'),sc=document.getElementById('scroll'),"
    "more=document.getElementById('more'),less=document.getElementById('less'),"
    "below=document.getElementById('below'),table=document.getElementById('table');"
    "function frameAt(x){for(var i=0;i<d.cols.length;i++){var c=d.cols[i];if(x<c[2]+c[3]){"
    "var n=c[1]-c[0]+1;return Math.min(c[1],c[0]+Math.floor(Math.max(0,x-c[2])*n/c[3]));}}return d.last;}"
    "function xOf(f){for(var i=0;i<d.cols.length;i++){var c=d.cols[i];if(f<=c[1]){"
    "return c[2]+Math.floor((Math.max(f,c[0])-c[0])*c[3]/(c[1]-c[0]+1));}}return d.width;}"
    "function textOf(f){if(f<1)return 'frames count from 1';"
    "if(f>d.last)return 'frame '+f+' is past the last frame, '+d.last;var before=0,after=0;"
    "for(var i=0;i<d.blocks.length;i++){var b=d.blocks[i];"
    "if(f>=b[0]&&f<=b[1])return b[2];if(b[1]<f)before=b[1];else if(!after)after=b[0];}"
    "var a=before+1,z=after?after-1:d.last;return 'frame '+f+' ('+(a==z?'frame '+a:'frames '+a+'-'+z)+"
    "'): nothing changes';}"
    "function show(f){panel.textContent=textOf(f);var x=xOf(f);cur.setAttribute('x1',x);cur.setAttribute('x2',x);"
    "cur.style.display=f<1||f>d.last?'none':'';panel.setAttribute('data-frame',f);}"
    "function fit(t){var full=Array.from(t.getAttribute('data-full')),w=+t.getAttribute('data-fit'),"
    "n=t.firstChild||t.appendChild(document.createTextNode('')),lo=0,hi=full.length,"
    "room=+t.getAttribute('data-beside');n.nodeValue=full.join('');if(t.getComputedTextLength()<=w)return;"
    "if(room&&t.getComputedTextLength()+6<=room){var s=t.parentNode;"
    "s.setAttribute('x',+s.getAttribute('x')+ +s.getAttribute('width'));s.setAttribute('width',room);"
    "t.setAttribute('class','beside');return;}"
    "while(lo<hi){var k=Math.ceil((lo+hi)/2);n.nodeValue=full.slice(0,k).join('').replace(/ +$/,'')+'\\u2026';"
    "if(t.getComputedTextLength()<=w)lo=k;else hi=k-1;}"
    "n.nodeValue=lo?full.slice(0,lo).join('').replace(/ +$/,'')+'\\u2026':'';}"
    "var fits=document.querySelectorAll('text[data-full]');for(var i=0;i<fits.length;i++)fit(fits[i]);"
    "function range(a,z){return a==z?'frame '+a:'frames '+a+'\\u2013'+z;}"
    "function edges(){var l=sc.scrollLeft,r=l+sc.clientWidth;"
    "if(r<d.width-1){more.textContent=range(frameAt(r),d.last)+' \\u2192';more.style.display='block';"
    "more.setAttribute('data-from',frameAt(r));}else more.style.display='none';"
    "if(l>=1){less.textContent='\\u2190 '+range(1,frameAt(l-1));less.style.display='block';"
    "less.setAttribute('data-to',frameAt(l-1));}else less.style.display='none';"
    "below.style.display=table.getBoundingClientRect().bottom>window.innerHeight+1?'block':'none';}"
    "svg.addEventListener('mousemove',function(e){show(frameAt(e.clientX-svg.getBoundingClientRect().left));});"
    "sc.addEventListener('scroll',edges);window.addEventListener('scroll',edges);"
    "window.addEventListener('resize',edges);"
    "var m=/frame=(\\d+)/.exec(location.hash);if(m){var f=+m[1];show(f);sc.scrollLeft=Math.max(0,xOf(f)-240);}"
    "edges();})();";

//-----------------------------------------------------------------------------
// The lanes and the drawing
//-----------------------------------------------------------------------------

// The lanes, in the order drawn: the id the page's readers find them by, and the title.
struct LaneRow {
  const char* id;
  const char* title;
};
const LaneRow laneTable[] = {
    {"scene", "scene lines"},
    {"checks", "checks"},
    {"prompts", "prompts on screen"},
    {"scenarios", "scenarios"},
    {"speech", "speech"},
    {"waits", "waits"},
    {"effects", "screen effects"},
    {"values", "cores and attributes"},
    {"clock", "clock"},
    {"world", "other events"},
};

// A bar still open: a prompt on screen, a scenario performed, an effect on.
struct Open {
  int64_t from = 0;
  bool greyed = false;
  std::string text, title;
};

// A line spoken, drawn once all are known: labels stack.
struct Said {
  int x;
  std::string label, title;
};

// A stretch of frames in which a core was asked for off the game's scale.
struct Asked {
  int64_t from = 0, to = 0;  // frames, to not included
  int64_t asked = 0, held = 0;
};

// The checks of one frame, drawn once all are known: marks share a frame.
struct Checked {
  std::vector<int> lines[2];  // failed, passed: the scene lines
  std::vector<std::string> texts[2];
};

// The drawing being made: the axis, the lanes and their rows, and what is drawn only once
// every block has been read.
struct Drawing {
  explicit Drawing(const TimelineRecord& r) : axis(r) {}
  Axis axis;
  std::vector<Lane> lanes;                         // made once, in the order drawn
  std::map<int32_t, Open> prompts;                 // by handle, while shown
  std::map<int32_t, std::string> promptRows;       // by handle: the row's name
  std::map<std::string, Open> scenarios, effects;  // by who, by effect
  std::map<std::string, Plot> plots;               // by key
  std::vector<std::string> plotOrder;
  std::map<std::string, std::vector<Asked>> asked;  // by the plot's key
  Plot clock;
  std::vector<Said> said;
  std::map<int, Checked> checksAt;  // by x
  int width = 0;                    // wider than the axis where a label near the end runs past the last frame
};

Lane& lane(Drawing& d, const char* id) {
  for (Lane& l : d.lanes)
    if (l.id == id) return l;
  return d.lanes.back();
}

// A lane's row by name, added where it first shows.
Row& row(Lane& l, const std::string& name, int height = rowHeight) {
  for (Row& w : l.rows)
    if (w.name == name) return w;
  Row w;
  w.name = w.title = name;
  w.height = height;
  l.rows.push_back(w);
  return l.rows.back();
}

// The rows of the lanes that have one row only; they are there from the start.
Row& sceneRow(Drawing& d) { return row(lane(d, "scene"), "scene lines applied"); }
Row& checkRow(Drawing& d) { return row(lane(d, "checks"), "expect lines"); }
Row& speechRow(Drawing& d) { return row(lane(d, "speech"), "lines spoken"); }
Row& waitRow(Drawing& d) { return row(lane(d, "waits"), "the script waits"); }
Row& worldRow(Drawing& d) { return row(lane(d, "world"), "points, props, effects asked, errors"); }

//--- reading the blocks

// A prompt shown, restated or hidden: the bar of its last stretch closes, a new one opens.
void readPrompt(Drawing& d, const TimelineChange& c, int64_t f) {
  const std::string& key = c.subject;
  d.promptRows[c.handle] = key;
  Row& w = row(lane(d, "prompts"), key);
  auto open = d.prompts.find(c.handle);
  if (open != d.prompts.end()) {
    w.bars.push_back(Bar{std::string("prompt") + (open->second.greyed ? " greyed" : ""), open->second.from, f,
                         open->second.text, open->second.title});
    d.prompts.erase(open);
  }
  if (c.on) {
    Open o;
    o.from = f, o.greyed = c.greyed, o.text = c.name.empty() ? c.detail : c.name;
    o.title = key + (c.greyed ? " greyed out" : "") + ", from frame " + num(f);
    d.prompts[c.handle] = o;
  }
}

// A bar of a row named by `name` in `laneId`, closed at f; a new one opened when c is on.
void readBar(Drawing& d, std::map<std::string, Open>& open, const char* laneId, const std::string& cls,
             const std::string& name, const TimelineChange& c, int64_t f, const Open& opened) {
  Row& w = row(lane(d, laneId), name);
  auto it = open.find(name);
  if (it != open.end()) {
    w.bars.push_back(Bar{cls, it->second.from, f, it->second.text, it->second.title});
    open.erase(it);
  }
  if (c.on) open[name] = opened;
}

// The plot of a value, started at `first` where it first shows.
Plot& plotOf(Drawing& d, const std::string& key, int64_t first) {
  Plot& p = d.plots[key];
  if (!p.started) d.plotOrder.push_back(key), p.first = first, p.started = true;
  return p;
}

// A core or attribute: its plot goes on with the block's values.
void readValue(Drawing& d, const TimelineChange& c, int64_t f) {
  Plot& p = plotOf(d, c.key, c.number);
  int64_t before = p.points.empty() ? p.first : p.points.back().value;
  // A scene line set the value in between: it starts from there.
  if (c.number != before) p.points.push_back(TimelinePoint{f, c.number});
  p.points.insert(p.points.end(), c.points.begin(), c.points.end());
}

// A small mark in a row of one lane, titled with what it stands for.
std::string mark(const std::string& cls, int mid, const std::string& title) {
  return titled("<rect class=\"" + cls + "\" x=\"" + num(mid - 3) + "\" y=\"4\" width=\"6\" height=\"9\">", title) +
         "</rect>";
}

void readChange(Drawing& d, const TimelineBlock& b, const TimelineChange& c) {
  int64_t f = b.frame;
  int mid = d.axis.middleOf(f);
  std::string line = c.kind == TimelineChange::event ? c.text : c.key;
  switch (c.topic) {
    case TimelineChange::sceneLine:
      sceneRow(d).shapes += mark("note", mid, "frame " + num(f) + ": " + c.text);
      break;
    case TimelineChange::check: {
      Checked& at = d.checksAt[mid];
      at.lines[c.on].push_back(c.line);
      at.texts[c.on].push_back("frame " + num(f) + ": " + c.text);
      break;
    }
    case TimelineChange::prompt:
      readPrompt(d, c, f);
      break;
    case TimelineChange::scenario:
      readBar(d, d.scenarios, "scenarios", "scenario " + c.who, c.who, c, f,
              Open{f, false, c.name, c.text + ", from frame " + num(f)});
      break;
    case TimelineChange::speech:
      d.said.push_back(Said{mid, c.who + ": " + c.name, "frame " + num(f) + ": " + c.text});
      break;
    case TimelineChange::wait:
      waitRow(d).bars.push_back(Bar{"wait", f, f + (c.frames > 0 ? c.frames : 1), c.text,
                                    "frame " + num(f) + ": " + c.text + " (" + num(c.frames) + " frames)"});
      break;
    case TimelineChange::effect:
      readBar(d, d.effects, "effects", "effect", c.name, c, f, Open{f, false, c.name, c.name + ", from frame " + num(f)});
      break;
    case TimelineChange::core:
    case TimelineChange::attribute:
      readValue(d, c, f);
      break;
    case TimelineChange::offScale:
      // Drawn on the core's plot, which a core only ever asked for off its scale has too.
      plotOf(d, c.name, c.toNumber);
      d.asked[c.name].push_back(Asked{f, b.lastFrame + 1, c.number, c.toNumber});
      break;
    case TimelineChange::clock:
      d.clock.points.insert(d.clock.points.end(), c.points.begin(), c.points.end());
      break;
    case TimelineChange::error:
    case TimelineChange::other:
      worldRow(d).shapes += mark(c.topic == TimelineChange::error ? "world error" : "world", mid,
                                 "frame " + num(f) + ": " + line + (b.steps > 1 ? " (" + num(b.steps) + " frames)" : ""));
      break;
  }
}

void readBlocks(Drawing& d, const TimelineRecord& r) {
  // A scenario the set-up started runs from the first frame.
  TimelineBlock first;
  first.frame = first.lastFrame = 1;
  first.steps = 1;
  for (const TimelineChange& c : r.setUp)
    if (c.topic == TimelineChange::scenario) readChange(d, first, c);
  for (const TimelineBlock& b : r.blocks) {
    if (b.changes.empty()) continue;
    d.clock.points.push_back(TimelinePoint{b.frame, b.clockSeconds});
    for (const TimelineChange& c : b.changes) readChange(d, b, c);
  }
}

//--- drawing what only the whole record tells

// What is still shown at the end runs to the end.
void closeBars(Drawing& d) {
  int64_t endAt = d.axis.lastFrame + 1;
  for (const auto& o : d.prompts) {
    Row& w = row(lane(d, "prompts"), d.promptRows[o.first]);
    w.bars.push_back(Bar{std::string("prompt") + (o.second.greyed ? " greyed" : ""), o.second.from, endAt,
                         o.second.text, o.second.title});
  }
  for (const auto& o : d.scenarios)
    row(lane(d, "scenarios"), o.first)
        .bars.push_back(Bar{"scenario " + o.first, o.second.from, endAt, o.second.text, o.second.title});
  for (const auto& o : d.effects)
    row(lane(d, "effects"), o.first).bars.push_back(Bar{"effect", o.second.from, endAt, o.second.text, o.second.title});
}

// Where a core was asked for off its scale: a band over those frames, with what was asked
// where it fits (away from the line of the value held), whole in its title.
std::string askedShapes(const Axis& a, const std::string& key, const std::vector<Asked>& stretches,
                        const Scale& scale, std::string* title) {
  std::string out;
  for (const Asked& k : stretches) {
    int x0 = a.xOf(k.from), x1 = a.xOf(k.to);
    int w = x1 - x0 < 2 ? 2 : x1 - x0;
    std::string text = "asked " + num(k.asked);
    std::string frames = k.to - 1 > k.from ? "frames " + num(k.from) + "-" + num(k.to - 1) : "frame " + num(k.from);
    std::string said = text + ", kept at " + num(k.held) + ", " + frames;
    *title += "; " + said;
    out += "<g class=\"asked\" data-from=\"" + num(k.from) + "\" data-to=\"" + num(k.to) + "\"><title>" +
           esc(key + ": " + said) + "</title><rect x=\"" + num(x0) + "\" y=\"1\" width=\"" + num(w) +
           "\" height=\"" + num(plotHeight - 2) + "\"></rect>";
    std::string shown = fitted(text, w - 6);
    int textY = scale.y(k.held) < plotHeight / 2 ? plotHeight - 4 : 12;
    if (!shown.empty())
      out += "<svg x=\"" + num(x0) + "\" y=\"0\" width=\"" + num(w) + "\" height=\"" + num(plotHeight) +
             "\"><text x=\"3\" y=\"" + num(textY) + "\"" + fitAttributes(text, shown, w - 6) + ">" + esc(shown) +
             "</text></svg>";
    out += "</g>";
  }
  return out;
}

// Each value's plot, where a core was asked for off its scale, and the value a block ends
// with just above the line.
void drawPlots(Drawing& d) {
  for (const std::string& key : d.plotOrder) {
    std::string range;
    Row& w = row(lane(d, "values"), key, plotHeight);
    const Plot& p = d.plots[key];
    Scale scale(p, plotHeight);
    w.shapes = plotShapes(d.axis, p, plotHeight, &range);
    w.title = key + ": " + range;
    auto asked = d.asked.find(key);
    if (asked != d.asked.end()) w.shapes += askedShapes(d.axis, key, asked->second, scale, &w.title);
    Spacer values;
    for (const TimelinePoint& q : p.points) {
      const Column* col = d.axis.columnOf(q.frame);
      int lineY = scale.y(q.value);
      if (col->block && col->last == q.frame && values.fits(d.axis.xOf(q.frame), num(q.value)))
        w.shapes += textAt(d.axis.xOf(q.frame) + 2, lineY < 13 ? lineY + 11 : lineY - 2, num(q.value), "value");
    }
  }
}

// Checks of one frame share a mark for each outcome: green for those met, red beside it for
// those failed, and how many there are when more than one.
void drawChecks(Drawing& d) {
  Row& checks = checkRow(d);
  for (const auto& entry : d.checksAt) {
    const Checked& at = entry.second;
    bool both = !at.lines[0].empty() && !at.lines[1].empty();
    for (int ok = 1; ok >= 0; --ok) {
      if (at.lines[ok].empty()) continue;
      int x = entry.first + (both ? (ok ? -6 : 6) : 0);
      std::string lines, titles;
      for (size_t i = 0; i < at.lines[ok].size(); ++i) {
        lines += (i ? " " : "") + num(at.lines[ok][i]);
        titles += (i ? "\n" : "") + at.texts[ok][i];
      }
      checks.shapes += "<circle class=\"check " + std::string(ok ? "ok" : "failed") + "\" data-lines=\"" + lines +
                       "\" cx=\"" + num(x) + "\" cy=\"8\" r=\"5\"><title>" + esc(titles) + "</title></circle>";
    }
    size_t count = at.lines[0].size() + at.lines[1].size();
    if (count > 1) checks.shapes += textAt(entry.first + (both ? 13 : 7), 12, num((int64_t)count), "value");
  }
}

// Speech: a mark at each line spoken and its words beside it, in the first row of the lane
// where they run into no other; a row more where none has room.
void drawSpeech(Drawing& d) {
  Row& speech = speechRow(d);
  std::vector<int> freeFrom;  // by row of the lane: where its last label ends
  for (const Said& l : d.said) {
    int from = l.x - 6, width = textWidth(l.label) + 2;
    size_t k = 0;
    while (k < freeFrom.size() && freeFrom[k] > from) ++k;
    bool room = k < freeFrom.size() || freeFrom.size() < (size_t)maxSpeechRows;
    if (k == freeFrom.size() && room) freeFrom.push_back(0);
    if (!room) k = freeFrom.size() - 1;  // the mark alone; its title still says it
    int y = (int)k * rowHeight;
    const std::string shown = room ? l.label : "";
    speech.shapes += "<g class=\"said\"><title>" + esc(l.title) + "</title><path class=\"speech\" d=\"M" + num(l.x) +
                     " " + num(y + 2) + " l5 6 l-5 6 l-5 -6 z\"></path>";
    if (!shown.empty())
      speech.shapes += "<svg x=\"" + num(l.x + 7) + "\" y=\"" + num(y) + "\" width=\"" + num(width) + "\" height=\"" +
                       num(rowHeight) + "\"><text x=\"0\" y=\"12\">" + esc(shown) + "</text></svg>";
    speech.shapes += "</g>";
    if (room) freeFrom[k] = l.x + 7 + width + 4;
    if (room && l.x + 7 + width > d.width) d.width = l.x + 7 + width;
  }
  if (freeFrom.size() > 1) speech.height = (int)freeFrom.size() * rowHeight;
}

// The clock: its time at each block, and a line through the block's clocks (and the steps
// the plugin moved it by), counted on past midnight.
void drawClock(Drawing& d, const TimelineRecord& r) {
  d.clock.points.push_back(TimelinePoint{d.axis.lastFrame + 1, r.endClock});
  int64_t days = 0, last = d.clock.first;
  for (TimelinePoint& q : d.clock.points) {
    if (q.value + days < last - 43200) days += 86400;
    q.value += days;
    last = q.value;
  }
  Row& clockText = row(lane(d, "clock"), "time of day at each column");
  Spacer clockTimes;
  for (const Column& col : d.axis.columns) {
    std::string t = col.block ? Timeline::clockText(col.block->clockSeconds).substr(0, 5) : "";
    if (col.block && clockTimes.fits(col.x + 2, t)) clockText.shapes += textAt(col.x + 2, 12, t, "value");
  }
  std::string range;
  Row& clockRow = row(lane(d, "clock"), "the clock", plotHeight);
  clockRow.shapes = plotShapes(d.axis, d.clock, plotHeight, &range, true);
  clockRow.title = "the clock, " + Timeline::clockText(d.clock.first) + " to " + Timeline::clockText(r.endClock);
}

// The lanes' titles and rows, top to bottom under the axis: the names beside the drawing
// into *names, the rows into *shapes; the height they take.
int layOutLanes(const Drawing& d, std::string* names, std::string* shapes) {
  int y = signsHeight + 2 * axisHeight;
  *names += "<text class=\"title\" x=\"6\" y=\"" + num(signsHeight + 12) +
            "\">frame</text><text class=\"title\" x=\"6\" y=\"" + num(signsHeight + axisHeight + 12) +
            "\">game time</text>";
  for (const Lane& l : d.lanes) {
    // Lanes with nothing to draw are left out.
    if (l.rows.empty() || (l.rows.size() == 1 && l.rows[0].shapes.empty() && l.rows[0].bars.empty())) continue;
    *names += "<g class=\"lane\" data-lane=\"" + esc(l.id) + "\"><text class=\"title\" x=\"6\" y=\"" + num(y + 13) +
              "\">" + esc(l.title) + "</text>";
    *shapes += "<g class=\"lane\" data-lane=\"" + esc(l.id) + "\"><line class=\"colline\" x1=\"0\" y1=\"" + num(y) +
               "\" x2=\"" + num(d.axis.width) + "\" y2=\"" + num(y) + "\"></line>";
    y += titleHeight;
    for (const Row& w : l.rows) {
      std::string shown = fitted(w.name, namesWidth - 14 - 4);
      *names += "<text class=\"row\" x=\"14\" y=\"" + num(y + w.height / 2 + 4) + "\"" +
                fitAttributes(w.name, shown, namesWidth - 14 - 4) + ">" + esc(shown) + "<title>" + esc(w.title) +
                "</title></text>";
      *shapes += "<g class=\"row\" data-row=\"" + esc(w.name) + "\" transform=\"translate(0," + num(y) + ")\">" +
                 w.shapes + barsShapes(d.axis, w.bars, d.width) + "</g>";
      y += w.height;
    }
    *names += "</g>";
    *shapes += "</g>";
  }
  return y + 4;
}

// Behind the lanes, below the signs' band, the columns: white for blocks, grey for the frames
// between; on top of them the axis's frames and game times, where they fit.
std::string gridShapes(const Axis& axis, int height, std::string* axisText) {
  std::string grid, top = num(signsHeight), bottom = num(height), columnHeight = num(height - signsHeight);
  Spacer frames, times;
  for (const Column& c : axis.columns) {
    grid += "<rect class=\"" + std::string(c.block ? "blockcol" : "gap") + "\" x=\"" + num(c.x) + "\" y=\"" + top +
            "\" width=\"" + num(c.width) + "\" height=\"" + columnHeight + "\"></rect>";
    if (!c.block) continue;
    grid += "<line class=\"colline\" x1=\"" + num(c.x) + "\" y1=\"" + top + "\" x2=\"" + num(c.x) + "\" y2=\"" +
            bottom + "\"></line>";
    std::string f = c.block->steps > 1 ? num(c.first) + "-" + num(c.last) : num(c.first);
    if (frames.fits(c.x + 2, f)) *axisText += textAt(c.x + 2, signsHeight + 12, f);
    std::string t = Timeline::elapsedText(c.block->elapsedMs);
    if (times.fits(c.x + 2, t)) *axisText += textAt(c.x + 2, signsHeight + axisHeight + 12, t);
  }
  return grid;
}

// The page's data for the script: columns, and each block's text.
std::string pageData(const Axis& axis, const TimelineRecord& r) {
  std::string data = "var HW={width:" + num(axis.width) + ",last:" + num(axis.lastFrame) + ",cols:[";
  for (size_t i = 0; i < axis.columns.size(); ++i) {
    const Column& c = axis.columns[i];
    data +=
        std::string(i ? "," : "") + "[" + num(c.first) + "," + num(c.last) + "," + num(c.x) + "," + num(c.width) + "]";
  }
  data += "],blocks:[";
  bool firstBlock = true;
  for (const TimelineBlock& b : r.blocks) {
    data += std::string(firstBlock ? "" : ",\n") + "[" + num(b.frame) + "," + num(b.lastFrame) + "," +
            jsString(blockText(b)) + "]";
    firstBlock = false;
  }
  return data + "]};";
}

// The page's head and the lines above the table: the scene, its settings, how it ended.
std::string pageTop(const TimelineRecord& r) {
  std::string setUp = "set-up\n";
  for (const TimelineChange& c : r.setUp)
    if (!c.silent) setUp += "  " + c.text + "\n";
  std::string out;
  out += "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">\n";
  out +=
      "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src 'unsafe-inline'; "
      "script-src 'unsafe-inline'\">\n";
  out += "<title>" + esc("Hearthwood play-through: " + r.scene) + "</title>\n<style>" + pageStyle + "</style></head>\n";
  out += "<body>\n<h1>" + esc("Hearthwood play-through: " + r.scene) + "</h1>\n";
  out += "<p>settings: " + esc(r.settings) + "</p>\n";
  std::string end = endText(r);
  out += "<p id=\"end\">" + esc(end.substr(0, end.find('\n'))) + "</p>\n";
  if (r.checks > 0)
    out += "<p id=\"checks\" class=\"" + std::string(r.failedChecks ? "failed" : "ok") + "\">" + num(r.checks) +
           (r.checks == 1 ? " check: " : " checks: ") +
           (r.failedChecks ? num(r.failedChecks) + " FAILED" : std::string("all passed")) + "</p>\n";
  if (r.protocolErrors > 0) out += "<p class=\"failed\">" + num((int64_t)r.protocolErrors) + " protocol errors</p>\n";
  if (!r.error.empty()) out += "<p id=\"error\" class=\"failed\">" + esc(r.error) + "</p>\n";
  out += "<div id=\"panel\">" + esc(r.hasSetUp ? setUp : "Point at a frame.") + "</div>\n";
  out +=
      "<p>A column for each block the text timeline prints, a grey one for the frames between, where nothing "
      "changes. Point at a frame to see what the timeline says for it (above); #frame=N in the address shows "
      "frame N.</p>\n";
  return out;
}

}  // namespace

std::string timelineHtml(const TimelineRecord& r) {
  Drawing d(r);
  for (const LaneRow& l : laneTable) d.lanes.push_back(Lane{l.id, l.title, {}});
  sceneRow(d), checkRow(d), speechRow(d), waitRow(d), worldRow(d);
  d.clock.first = r.blocks.empty() ? r.endClock : r.blocks.front().clockSeconds;
  d.width = d.axis.width;

  readBlocks(d, r);
  closeBars(d);
  drawPlots(d);
  drawChecks(d);
  drawSpeech(d);
  drawClock(d, r);

  std::string names, shapes, axisText;
  int height = layOutLanes(d, &names, &shapes);
  std::string heightText = num(height);
  std::string grid = gridShapes(d.axis, height, &axisText);

  std::string out = pageTop(r);
  out += "<div class=\"timeline\" id=\"table\"><div class=\"names\"><svg width=\"" + num(namesWidth) + "\" height=\"" +
         heightText + "\">" + names + "</svg></div>\n";
  out += "<div id=\"view\"><div id=\"scroll\"><svg id=\"lanes\" width=\"" + num(d.width) + "\" height=\"" +
         heightText + "\">" + grid + "<g class=\"axis\">" + axisText + "</g>\n" + shapes +
         "<line id=\"cursor\" x1=\"0\" y1=\"" + num(signsHeight) + "\" x2=\"0\" y2=\"" + heightText +
         "\" style=\"display:none\"></line></svg></div>"
         "<div class=\"goes\" id=\"less\"></div><div class=\"goes\" id=\"more\"></div></div></div>\n"
         "<div id=\"below\">the table goes on below &#8595;</div>\n";
  out += "<details><summary>The text timeline</summary><pre id=\"text\">" + esc(timelineText(r)) + "</pre></details>\n";
  out += "<script>" + pageData(d.axis, r) + "\n" + pageScript + "</script>\n</body></html>\n";
  return out;
}

}  // namespace sim
