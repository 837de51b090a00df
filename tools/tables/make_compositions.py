#!/usr/bin/env python3
# hearthwood-ini — writes tools/ini_compositions.cpp, the letters a base letter and one combining
# mark make, from the Unicode data that comes with Python:
#
#   python3 tools/tables/make_compositions.py > tools/ini_compositions.cpp
#
# Latin, Greek and Cyrillic letters with their accents, and the kana with their voiced sound marks:
# the scripts of the shipped translations. A letter of three parts (ǖ: u, diaeresis, macron) is
# two steps, its first part being a letter of the table itself.
import unicodedata

RANGES = [(0x00C0, 0x024F), (0x0370, 0x03FF), (0x0400, 0x04FF), (0x1E00, 0x1EFF), (0x3040, 0x30FF)]
KANA_MARKS = (0x3099, 0x309A)

rows = []
marks = set()
for first, last in RANGES:
    for c in range(first, last + 1):
        d = unicodedata.decomposition(chr(c))
        if not d or d.startswith('<'):
            continue
        parts = [int(x, 16) for x in d.split()]
        if len(parts) == 2 and (unicodedata.combining(chr(parts[1])) or parts[1] in KANA_MARKS):
            rows.append((parts[0], parts[1], c))
            marks.add(parts[1])
rows.sort()

out = [
    '// hearthwood-ini — the letters a base letter and one combining mark make (Latin, Greek, Cyrillic,',
    '// kana), from the Unicode data of Python %s. Made by tools/tables/make_compositions.py: do not edit.'
    % unicodedata.unidata_version,
    '#include "ini_characters.h"',
    '',
    '// clang-format off',
    'const Composition compositions[compositionCount] = {',
]
line = '   '
for base, mark, composed in rows:
    cell = ' {0x%04X, 0x%04X, 0x%04X},' % (base, mark, composed)
    if len(line) + len(cell) > 118:
        out.append(line)
        line = '   '
    line += cell
out.append(line)
out.append('};')
out.append('')
out.append('const CombiningMark combiningMarks[combiningMarkCount] = {')
for mark in sorted(marks):
    name = unicodedata.name(chr(mark)).lower().replace('combining ', '').replace('katakana-hiragana ', 'kana ')
    out.append('    {0x%04X, "%s"},' % (mark, name))
out.append('};')
out.append('// clang-format on')
out.append('')
out.append('static_assert(compositionCount == %d && combiningMarkCount == %d, "the table\'s counts");'
           % (len(rows), len(marks)))
print('\n'.join(out))
