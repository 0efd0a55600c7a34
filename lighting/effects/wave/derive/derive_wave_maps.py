#!/usr/bin/env python3
"""Derives the wave's LED groups of the keyboards from their key geometry.

Run by hand from the source root when a key geometry below changes:

    python3 lighting/effects/wave/derive/derive_wave_maps.py

and commit the rewritten lighting/effects/wave/wave_derived_maps.inc. With
--check it writes nothing and fails when the committed file is not what the
geometry gives (the build's test of the file).

Each key falls into the physical row (vertical groups, top to bottom) and the
physical column (horizontal groups, left to right) it sits in. The column
boundaries are those of the Tarsis keyboard in the US layout: its hand-made
columns (kColumns100 in light_wave_map.cpp) are read back, and every key of
another model or layout takes the column of the nearest US key of the same row
after its picture is scaled onto the US picture (Esc's left edge and the right
edge of the number pad's top row meet). The script first checks that this rule
gives back the US columns and rows exactly. LEDs without a geometry of their
own (the side bar) keep the places the US maps give them.

Geometry: per model and layout, "keys:dx,dy,wxh" with dx either one value
(one key), "first+step" (a run of keys) or "dx1/dx2/..." (one per key).
"""

import os
import re
import sys

GEOMETRY = {
    'tarsis_us': '''
        0-12:39/89/114/139/164/203/228/253/278/316/341/366/391,87,23x22 13-25:39+25,128,23x22
        26:364,128,51x22 27:39,153,37x22 28-39:77+25,153,23x22 40:377,153,38x22 41:39,178,44x22
        42-52:84+25,178,23x22 53:359,178,56x22 54:39,203,58x22 55-64:98+25,203,23x22 65:348,203,66x22
        66-68:39+31,228,30x22 69:132,228,160x22 70:293,228,29x22 71-73:323+31,228,30x22
        74-76:433+25,87,24x22 77-79:433+25,128,24x22 80-82:433+25,153,24x22 83:458,203,24x22
        84-86:433+25,228,24x22 87-90:517+25,128,24x22 91-93:517+25,153,24x22 94:592,153,24x47
        95-97:517+25,178,24x22 98-100:517+25,203,24x22 101:592,203,24x47 102:517,228,49x22
        103:567,228,24x22 104:30,55,18x23 105:47,55,25x23 106-109:522/550/577/605,89,25x18
        110:605,57,25x18''',
    'tarsis_uk': '''
        0-12:39/89/114/139/164/203/228/253/278/316/341/366/391,85,23x22 13-25:39+25,124,27x27
        26:364,124,51x22 27:39,148,36x22 28-39:76+25,148,27x28 40:376,148,39x22 41:39,172,43x22
        42-53:83+25,172,27x27 54:383,170,32x24 55:39,195,33x22 56:73,195,27x28 57-66:98+25,195,27x27
        67:348,195,67x22 68-70:39/70/102,218,30x23 71:134,218,157x23 72-75:292+31,218,30x23
        76-78:433+26,85,27x28 79-81:433+25,123,27x27 82-84:433+25,148,27x28 85:459,195,27x27
        86-88:433/458/484,219,27x28 89-91:517+25,123,27x27 92:592,123,28x27 93-95:517+25,148,27x28
        96:592,148,25x47 97-99:517+25,171,27x27 100-102:517+25,196,27x27 103:592,196,25x47
        104:517,220,49x22 105:567,220,27x28 106:29,55,20x21 107:49,55,22x21
        108-111:518/547/574/602,89,27x27 112:601,56,27x27''',
    'tarsis_jp': '''
        0-3:39/89/114/139,84,27x28 4:164,84,28x28 5-7:203+25,84,27x28 8:278,84,28x28
        9-12:316+25,84,27x28 13-27:39/64/91/116/141/166/191/216/241/266/291/316/341/366/391,124,27x27
        28:39,148,36x22 29-40:76/102/127/152/177/202/227/252/277/302/327/352,148,27x28 41:377,148,38x22
        42:39,172,43x22 43-54:83+25,172,27x27 55:383,169,32x25 56:39,196,56x22 57-67:97+25,196,27x27
        68:372,196,43x22 69:39,220,30x22 70:70,220,26x28 71:95,220,30x22 72:126,220,28x28
        73:151,220,127x22 74-75:279+25,220,27x28 76:329,220,30x22 77:360,220,27x28 78:385,220,30x22
        79-81:434+25,84,27x28 82-84:434+25,122,27x27 85-87:434+25,146,27x28 88:459,196,27x28
        89-91:434+25,220,27x28 92-94:519/545/570,122,27x27 95:595,122,28x27 96-98:519/545/570,146,27x28
        99:595,146,24x46 100-102:519/545/570,170,27x27 103-105:519/545/570,194,27x27 106:595,194,24x46
        107:519,218,50x22 108:570,218,27x28 109-110:31+18,48,28x27 111-114:522/550/578/605,77,27x27
        115:605,49,27x27''',
    'tarsis_kr': '''
        0-3:39/89/114/139,84,27x28 4:164,84,28x28 5-7:203+25,84,27x28 8:278,84,28x28
        9-12:316+25,84,27x28 13-25:39/65/90/115/140/165/190/215/240/265/290/315/340,123,27x27
        26:365,123,50x22 27:39,148,36x22 28-39:76+25,148,27x28 40:377,148,37x22 41:39,172,43x22
        42-52:83+25,172,27x27 53:358,172,56x22 54:39,195,58x22 55-64:98+25,195,27x27 65:348,195,66x22
        66:39,218,29x22 67:69,218,27x27 68:94,218,30x22 69:125,218,27x27 70:150,218,131x28
        71-72:281+25,218,27x28 73:331,218,28x22 74:360,218,27x28 75:385,218,29x22 76-78:433+26,85,27x28
        79-81:433+25,123,27x27 82-84:433+25,148,27x28 85:459,195,27x27 86-88:433+26,219,27x28
        89-91:517+25,123,27x27 92:592,123,28x27 93-95:517+25,148,27x28 96:592,148,24x45
        97-99:517+25,171,27x27 100-102:517+25,196,27x27 103:592,196,24x46 104:517,220,49x22
        105:567,220,27x28 106:29,55,20x21 107:49,55,22x21 108-111:518+28,89,27x27 112:602,56,27x27''',
    'calder_us': '''
        0-12:29/82/109/136/162/203/229/256/283/322/349/375/402,73,25x25
        13-25:29/56/83/109/136/162/188/215/241/268/294/321/347,112,25x25 26:373,112,54x25
        27:29,139,40x25 28-39:70/96/123/149/176/202/229/255/282/308/334/361,139,25x25 40:387,139,40x25
        41:29,165,47x25 42-52:77/104/131/157/183/209/236/262/289/315/342,165,25x25 53:368,165,59x25
        54:30,191,60x25 55-64:92/119/145/172/199/224/251/277/304/330,191,25x25 65:357,191,70x25
        66-68:30/63/95,218,31x25 69:128,218,169x25 70-73:298/330/363/396,218,31x25
        74-76:438/465/491,73,25x25 77-79:438/465/491,112,25x25 80-82:439+26,139,25x25 83:465,191,25x25
        84-86:438/466/492,218,25x25 87-90:526/553/579/605,112,25x25 91-93:526+27,139,25x25
        94:605,139,25x51 95-97:526/552/579,165,25x25 98-100:526/553/579,191,25x25 101:605,191,25x52
        102:526,218,51x22 103:579,218,25x25''',
    'calder_uk': '''
        0-1:29+53,74,25x27 2-3:109+27,74,25x30 4-12:162/203/229/256/283/322/349/375/402,74,25x28
        13-25:29/56/83/109/136/162/188/215/241/268/294/321/348,112,25x25 26:373,112,54x25
        27:29,139,40x25 28-39:70/96/123/149/176/202/229/255/282/308/334/361,139,25x25 40:387,139,39x26
        41:29,165,47x25 42-52:77/104/131/157/183/209/236/262/289/315/342,165,25x25 53:367,165,25x27
        54:393,160,34x31 55:30,191,35x28 56-65:62/90/117/143/170/197/222/249/275/302,191,25x25
        66:328,191,25x27 67:355,191,74x25 68-69:30+33,218,31x25 70:95,218,33x25 71:128,218,165x25
        72-75:296/330/363/396,218,31x25 76-78:438/465/491,74,25x28 79-81:438/465/491,112,25x25
        82-84:439+26,139,25x25 85:465,191,25x25 86-88:438/466/492,218,25x25
        89-92:526/553/579/605,112,25x25 93-95:526+27,139,25x25 96:605,139,25x51
        97-99:526/552/579,165,25x25 100-102:526/553/579,191,25x25 103:605,191,25x52 104:526,218,51x23
        105:579,218,25x25''',
    'calder_jp': '''
        0-12:29/82/109/136/162/203/229/256/283/322/349/375/402,73,25x25
        13-25:29/56/83/109/136/162/188/215/241/268/294/321/347,112,25x25 26-27:375+25,112,27x27
        28:29,139,40x25 29-40:70/96/123/149/176/202/229/255/282/308/334/361,139,25x25 41:387,139,40x25
        42:29,165,47x25 43-53:77/104/131/157/183/209/236/262/289/315/342,165,25x25 54:368,165,27x27
        55:393,157,33x33 56:30,191,60x25 57-67:91/117/144/170/197/223/250/276/303/328/354,191,25x25
        68:381,191,46x26 69-71:30/63/90,218,31x25 72:123,218,28x28 73:150,218,130x26
        74-75:282+27,218,26x26 76:334,218,33x26 77:366,218,27x27 78:395,218,33x26
        79-81:438/465/491,73,25x25 82-84:438/465/491,112,25x25 85-87:439+26,139,25x25 88:465,191,25x25
        89-91:438/466/492,218,25x25 92-95:526/553/579/605,112,25x25 96-98:526+27,139,25x25
        99:605,139,25x51 100-102:526/552/579,165,25x25 103-105:526/553/579,191,25x25 106:605,191,25x52
        107:526,218,51x25 108:579,218,25x25''',
    'calder_kr': '''
        0-12:30/82/109/136/162/203/229/256/283/322/349/375/402,73,25x25
        13-25:30/57/84/110/137/163/189/216/242/269/294/322/348,112,25x25 26:373,112,54x25
        27:29,138,40x25 28-39:70/96/123/149/176/202/229/255/282/308/334/361,138,25x25 40:387,138,40x25
        41:29,165,47x25 42-52:77/104/131/157/183/209/236/262/289/315/342,165,25x25 53:368,165,59x25
        54:30,191,60x25 55-64:92/118/144/171/197/224/251/277/304/330,191,25x25 65:357,191,70x25
        66-68:30/63/91,218,31x25 69:124,218,27x27 70:151,218,130x25 71:281,218,27x28 72:308,218,31x25
        73:334,218,33x25 74-75:368+27,218,31x25 76-78:438/465/491,73,25x25 79-81:438/465/491,112,25x25
        82-84:439+26,139,25x25 85:465,191,25x25 86-88:438/466/492,218,25x25
        89-92:526/553/579/605,112,25x25 93-95:526+27,139,25x25 96:605,139,25x51
        97-99:526/552/579,165,25x25 100-102:526/553/579,191,25x25 103:605,191,25x52 104:526,218,51x22
        105:579,218,25x25''',

}

# LEDs without a key keep the places the US maps give them: the zone above Esc
# column 0, the keys above the number pad columns 17 to 20, the LED above the
# fourth of them column 20, all in row 0, and the Tarsis side bar its column 13
# and its rows of the US map.
ZONE_COLUMN = 0
TOP_KEY_COLUMNS = (17, 18, 19, 20)
TOP_LED_COLUMN = 20

# First key of each of the six rows: F-key row, number row, Tab row, Caps row,
# Shift row, bottom row.
ROW_STARTS = {'us': (0, 13, 27, 41, 54, 66), 'uk': (0, 13, 27, 41, 55, 68),
              'jp': (0, 13, 28, 42, 56, 69), 'kr': (0, 13, 27, 41, 54, 66)}
# Rightmost key of the number row (the number pad's "-").
ROW_ONE_END = {'us': 90, 'uk': 92, 'jp': 95, 'kr': 92}
# Last main key of each layout.
LAST_KEY = {'us': 103, 'uk': 105, 'jp': 108, 'kr': 105}
LAYOUTS = ('us', 'uk', 'jp', 'kr')

SIDE_BAR = range(125, 138)   # the Tarsis side bar (125..135) and its top LEDs 136, 137
SIDE_BAR_COLUMN = 13
# The Z7 keyboard's frame slots that reach the keyboard.
Z7_SLOTS = set(range(0, 110)) | set(range(131, 165)) | set(range(170, 181))
# The Z7 sends the Tarsis edge strip's slots 141..164 and 170..174 with the
# Tarsis LED ids: they take the places of the Tarsis edge maps (ids 190 and
# 192, which have as many columns and rows as the key maps). Of its slots
# 175..180 only 176 has an LED no other slot sends: LED 176, next to the
# zone above Esc (LEDs 177 and 178, slots 104 and 105), where it stands. (The
# slots whose LED another slot also sends, 136..140, 175 and 177..180, are
# placed by the map lookup, light_wave_map.cpp, as in every map.)
Z7_EDGE = [n for n in range(141, 175) if n in Z7_SLOTS]
Z7_OWN = (176,)
Z7_OWN_COLUMN = ZONE_COLUMN

HERE = os.path.dirname(os.path.abspath(__file__))
MAP_SOURCE = os.path.join(HERE, '..', 'light_wave_map.cpp')
OUTPUT = os.path.join(HERE, '..', 'wave_derived_maps.inc')


def parse_geometry(text):
    keys = {}
    for item in text.split():
        numbers, spec = item.split(':')
        a, _, b = numbers.partition('-')
        ks = list(range(int(a), int(b or a) + 1))
        xs, y, size = spec.split(',')
        w, h = (int(v) for v in size.split('x'))
        if '+' in xs:
            first, step = (int(v) for v in xs.split('+'))
            xl = [first + i * step for i in range(len(ks))]
        else:
            xl = [int(v) for v in xs.split('/')]
        if len(xl) != len(ks):
            sys.exit('geometry: %s gives %d positions for %d keys' % (item, len(xl), len(ks)))
        for k, x in zip(ks, xl):
            keys[k] = (x, int(y), w, h)
    return keys


def parse_groups(name):
    src = open(MAP_SOURCE).read()
    body = re.search(r'constexpr int %s\[\] = \{(.*?)\};' % name, src, re.S).group(1)
    body = re.sub(r'//[^\n]*', '', body)
    groups, cur = [], []
    for tok in body.replace('\n', ' ').split(','):
        tok = tok.strip()
        if not tok:
            continue
        if tok == 'kEnd':
            groups.append(cur)
            cur = []
        else:
            cur.append(int(tok))
    return groups


def place(groups):
    where = {}
    for g, leds in enumerate(groups):
        for led in leds:
            where.setdefault(led, []).append(g)
    return where


class Frame:
    """A key map's geometry with its rows and its x scaled onto the US picture."""

    def __init__(self, keys, layout, ref=None):
        self.keys = keys
        starts = ROW_STARTS[layout]
        self.row_y = [keys[k][1] for k in starts]
        left = keys[0][0]
        end = keys[ROW_ONE_END[layout]]
        right = end[0] + end[2]
        if ref is None:
            self.scale, self.offset = 1.0, 0.0
        else:
            self.scale = (ref.right - ref.left) / (right - left)
            self.offset = ref.left - left * self.scale
        self.left, self.right = left, right

    def row(self, k):
        y = self.keys[k][1]
        return min(range(6), key=lambda r: (abs(self.row_y[r] - y), r))

    def centre(self, k):
        x, _, w, _ = self.keys[k]
        return (x + w / 2.0) * self.scale + self.offset


class Reference:
    def __init__(self, keys):
        self.frame = Frame(keys, 'us')
        self.left, self.right = self.frame.left, self.frame.right
        self.columns = place(parse_groups('kColumns100'))
        self.rows = place(parse_groups('kRows100'))
        self.by_row = {r: [] for r in range(6)}
        for k in keys:
            self.by_row[self.frame.row(k)].append((self.frame.centre(k), self.columns[k][0]))

    def column(self, row, cx):
        return min(self.by_row[row], key=lambda e: (abs(e[0] - cx), e[1]))[1]


def derive(ref, keys, layout, extras, side_bar, keep=None):
    """The 21 horizontal and vertical groups of one model and layout.

    extras: (zone LEDs, keys above the number pad, LED above the fourth key or None)."""
    frame = Frame(keys, layout, ref)
    kept = (lambda led: True) if keep is None else (lambda led: led in keep)
    h = [[] for _ in range(21)]
    v = [[] for _ in range(21)]
    main = [k for k in keys if k <= LAST_KEY[layout]]
    for k in sorted(main, key=lambda k: (frame.row(k), frame.centre(k), k)):
        if kept(k):
            h[ref.column(frame.row(k), frame.centre(k))].append(k)
            v[frame.row(k)].append(k)
    for g in range(21):
        h[g].sort(key=lambda k: (frame.row(k), k))
    zone, top, led = extras
    placed = [(z, ZONE_COLUMN) for z in zone] + list(zip(top, TOP_KEY_COLUMNS))
    if led is not None:
        placed.append((led, TOP_LED_COLUMN))
    for n, column in placed:
        if kept(n):
            h[column].append(n)
            v[0].append(n)
    if side_bar:
        for n in SIDE_BAR:
            if kept(n):
                h[SIDE_BAR_COLUMN].append(n)
                for r in ref.rows.get(n, [0]):
                    v[r].append(n)
    return h, v


def tarsis_edge_groups():
    """The Tarsis edge maps' columns and rows (light_wave_map.cpp, edge190 and
    edge192), by edge slot."""
    h = [list(range(141, 148))] + [[147 + k] for k in range(1, 20)] + [list(range(167, 175))]
    v = [list(range(147, 167)), [146, 167, 168], [145, 169], [144, 170, 171], [143, 172], [142, 141, 173, 174]]
    return place(h), place(v)


def add_z7_further(h, v):
    columns, rows = tarsis_edge_groups()
    for n in Z7_EDGE:
        for g in columns[n]:
            h[g].append(n)
        for r in rows[n]:
            v[r].append(n)
    for n in Z7_OWN:
        h[Z7_OWN_COLUMN].append(n)
        v[0].append(n)
    return h, v


def tarsis_extras(layout):
    n = LAST_KEY[layout] + 1
    return (n, n + 1), tuple(range(n + 2, n + 6)), n + 6


def tarsis_gt_extras(layout):
    # Two pairs of LEDs in the zone above Esc.
    n = LAST_KEY[layout] + 1
    return tuple(range(n, n + 4)), tuple(range(n + 4, n + 8)), n + 8


def calder_extras(layout):
    zone = {'us': (104, 105), 'uk': (106, 109), 'jp': (109, 110), 'kr': (106, 107)}[layout]
    top = {'us': 106, 'uk': 110, 'jp': 111, 'kr': 108}[layout]
    return zone, tuple(range(top, top + 4)), None


def maps():
    """(base id, model, layout, horizontal groups, vertical groups) of every derived map."""
    ref_keys = parse_geometry(GEOMETRY['tarsis_us'])
    ref = Reference(ref_keys)

    # The rule gives back the US keyboard's own columns and rows, and its LEDs
    # without a key stand where the rule puts them.
    h, v = derive(ref, ref_keys, 'us', tarsis_extras('us'), side_bar=False)
    given_h = [sorted(k for k in g if k < SIDE_BAR.start) for g in parse_groups('kColumns100')]
    given_v = [sorted(k for k in g if k < SIDE_BAR.start) for g in parse_groups('kRows100')]
    if [sorted(g) for g in h] != given_h or [sorted(g) for g in v[:6]] != given_v:
        sys.exit('the column rule does not give back the US groups of the Tarsis keyboard')

    out = []
    for i, layout in enumerate(LAYOUTS):
        tarsis = parse_geometry(GEOMETRY['tarsis_' + layout])
        calder = parse_geometry(GEOMETRY['calder_' + layout])
        z7 = derive(ref, tarsis, layout, tarsis_extras(layout), True, Z7_SLOTS)
        out.append((10 * i, 'Z7', layout) + add_z7_further(*z7))
        if layout != 'us':
            out.append((100 + 10 * i, 'Tarsis', layout) + derive(ref, tarsis, layout, tarsis_extras(layout), True))
        out.append((500 + 10 * i, 'Tarsis GT', layout) + derive(ref, tarsis, layout, tarsis_gt_extras(layout), False))
        out.append((1200 + 10 * i, 'Calder', layout) + derive(ref, calder, layout, calder_extras(layout), False))
    return sorted(out)


def array(name, groups):
    used = [g for g in groups if g]
    lines = ['constexpr int %s[] = {' % name]
    for g in used:
        lines.append('    ' + ', '.join(str(k) for k in g) + ', kEnd,')
    lines.append('};')
    return lines


def main():
    out = ['// Generated by lighting/effects/wave/derive/derive_wave_maps.py from the',
           '// keyboards\' key geometry; do not edit. Included by light_wave_map.cpp.', '']
    rows = []
    for base, model, layout, h, v in maps():
        hn, vn = 'kColumns%d' % base, 'kRows%d' % base
        nh, nv = sum(1 for g in h if g), sum(1 for g in v if g)
        lh = {k for g in h for k in g}
        lv = {k for g in v for k in g}
        out.append('// %s, %s layout: %d columns over %d LEDs, %d rows over %d LEDs.'
                   % (model, layout.upper(), nh, len(lh), nv, len(lv)))
        out += array(hn, h) + array(vn, v)
        out.append('static_assert(countGroups(table(%s)) == %d && countGroups(table(%s)) == %d);' % (hn, nh, vn, nv))
        out.append('static_assert(ledsInRange(table(%s), %d, %d) && ledsInRange(table(%s), %d, %d));'
                   % (hn, min(lh), max(lh), vn, min(lv), max(lv)))
        out.append('')
        rows.append('    {%d, table(%s), table(%s)},' % (base, hn, vn))
        if '--check' not in sys.argv[1:]:
            print('%4d %-9s %s  H %2d groups %3d LEDs %d..%d  V %2d groups %3d LEDs'
                  % (base, model, layout, nh, len(lh), min(lh), max(lh), nv, len(lv)))
    out.append('constexpr MapRow kDerivedMaps[] = {')
    out += rows
    out.append('};')
    text = '\n'.join(out) + '\n'
    if '--check' in sys.argv[1:]:
        with open(OUTPUT) as f:
            if f.read() != text:
                sys.exit('%s is not what the key geometry gives: run this script and commit its output' % OUTPUT)
        return
    with open(OUTPUT, 'w') as f:
        f.write(text)


if __name__ == '__main__':
    main()
