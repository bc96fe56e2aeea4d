#!/usr/bin/python3
"""Builds the coordinate library of Japan, the sample data and the default files.

Run with Debian's python3 (shapely 1.8, scipy, numpy):
    /usr/bin/python3 installers/generate/generate_library.py [--source FILE]

Reads the municipal boundaries of 1 January 2021 (TopoJSON, shared borders
stored once as arcs) from the copy kept beside this script in
source/municipalities-2021-topo.json, so that it runs without network; the
copy's README there gives the origin and the credit the data require. Takes
about ten seconds; rerunning it gives the same files.

Everything written goes under installers/payload and installers/defaults,
code page 932 with CR LF, and is committed, so that building needs no network.
"""

import argparse
import collections
import heapq
import json
import math
import os
import sys

import numpy as np
from scipy.spatial import cKDTree
from shapely.geometry import Point, Polygon
from shapely.ops import polylabel, unary_union

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import default_files  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
INSTALLERS = os.path.dirname(HERE)
PAYLOAD = os.path.join(INSTALLERS, "payload")
COORD_DIR = os.path.join(PAYLOAD, "SysData", "coord")
SOURCE_DIR = os.path.join(PAYLOAD, "Data", "Source")
DEFAULTS_DIR = os.path.join(INSTALLERS, "defaults")
BOUNDARIES = os.path.join(HERE, "source", "municipalities-2021-topo.json")

# Map units: y = 1200 (lat - 20), x = 780 (lon - 122). One x unit is 1.25
# times as long on the ground as one y unit at 36 N (both about 92.5 m in
# "ground" units X = 1.25 x, Y = y), so the drawing's factor of 0.8 shows the
# country true to shape.
X_PER_DEG = 780.0
Y_PER_DEG = 1200.0
GROUND_X = 1.25
UNITS_PER_KM = 1000.0 / 92.5

# Left out: the six villages of the Northern Territories, which Japanese
# statistics leave out, and the land of no municipality (code null).
NORTHERN_TERRITORIES = {"01695", "01696", "01697", "01698", "01699", "01700"}

# Ogasawara is drawn as an inset east of Hachijo-jima so that it stays near
# Tokyo on a country map; statistics (geo.dat) keep its true position. Only
# its inhabited group is drawn (Chichi-jima, Haha-jima and the islets around
# them); the far outliers (Iwo islands, Minamitori-shima, Okinotori-shima,
# Nishino-shima) are left out.
OGASAWARA = "13421"
OGASAWARA_SHIFT = (-1.7, 6.25)  # (lon, lat) degrees
OGASAWARA_KEPT = (141.9, 26.4, 142.4, 27.9)  # lon0, lat0, lon1, lat1

# Tokyo's box in MaxMin.dat covers its mainland (the wards and Tama): its
# islands (the 支庁, codes from 13360) lie hundreds of km south and would
# shrink a map of Tokyo or Kanto to a speck. They stay in the library and are
# drawn whenever they are in view.
BOX_LEAVES_OUT = {"13": lambda code: code >= "13360"}

# Medical-care areas per prefecture (an illustrative count close to the
# secondary medical-care areas).
MEDICAL_AREAS = [21, 6, 9, 4, 8, 4, 6, 9, 6, 10, 10, 9, 13, 9, 7, 4, 4, 4, 4,
                 10, 5, 8, 11, 4, 7, 6, 8, 8, 5, 7, 3, 7, 5, 7, 8, 3, 3, 6,
                 4, 13, 5, 8, 10, 6, 7, 9, 5]

# The lakes the drawing uses: code, name, lat, lon, semi-axes (km) and the
# bearing of the long axis in degrees from north. Where the boundaries leave a
# lake out of every municipality (a hole in the land) the lake takes the shape
# of that hole; the others keep these illustrative outlines, drawn over the
# municipalities that the boundaries give the water to.
LAKES = [
    ("01120", "サロマ湖", 44.13, 143.90, 11.0, 3.0, 110),
    ("01296", "洞爺湖", 42.60, 140.85, 5.0, 4.5, 0),
    ("02001", "十和田湖", 40.46, 140.88, 4.5, 4.0, 0),
    ("05082", "八郎潟", 39.92, 140.03, 5.0, 2.0, 10),
    ("07117", "猪苗代湖", 37.48, 140.09, 6.5, 5.5, 0),
    ("08065", "霞ヶ浦", 36.05, 140.33, 13.0, 4.5, 120),
    ("08074", "北浦", 36.03, 140.57, 12.0, 1.8, 160),
    ("19020", "河口湖", 35.51, 138.75, 3.0, 1.0, 80),
    ("22067", "浜名湖", 34.75, 137.58, 6.0, 4.5, 20),
    ("25002", "琵琶湖", 35.26, 136.09, 29.0, 7.5, 20),
    ("31041", "湖山池", 35.50, 134.17, 1.6, 1.0, 90),
    ("32022", "宍道湖", 35.45, 132.95, 8.5, 3.0, 90),
    ("33501", "児島湖", 34.58, 133.94, 2.5, 1.0, 60),
]

# Lake Biwa is long enough to be recognised by its shape: a wide northern
# basin and a narrow southern one (lat, lon, approximate).
BIWA_OUTLINE = [
    (35.52, 136.17), (35.47, 136.26), (35.38, 136.27), (35.27, 136.24),
    (35.17, 136.11), (35.10, 135.98), (35.02, 135.91), (34.98, 135.90),
    (35.05, 135.87), (35.12, 135.93), (35.20, 135.98), (35.27, 136.01),
    (35.35, 136.05), (35.43, 136.07), (35.50, 136.12),
]

# Rings that the label rules should label: an area's largest ring and any
# ring of at least this area (km²) get more than 30 points.
LABELLED_RING_KM2 = 30.0
LABEL_POINTS = 34
# The other rings of an area, and the islands of a prefecture outline, stand
# in blocks of at most this many point records: the label rules need 31 (or,
# for classes that print names, 11) points read since the header.
SMALL_RING_RECORDS = 10

# The borders are simplified to this many ground units (about 92.5 m each),
# which keeps the library at about 130,000 points.
SIMPLIFY_UNITS = 3


# ---------------------------------------------------------------- sources

def map_to_lonlat(x, y):
    return (x / X_PER_DEG + 122.0, y / Y_PER_DEG + 20.0)


def ground_to_lonlat(X, Y):
    return map_to_lonlat(X / GROUND_X, Y)


def ground(p):
    return (GROUND_X * p[0], p[1])


def to_ground(lon, lat):
    return (GROUND_X * X_PER_DEG * (lon - 122.0), Y_PER_DEG * (lat - 20.0))


def to_map(X, Y):
    return (int(round(X / GROUND_X)), int(round(Y)))


class Area:
    def __init__(self, code, name, pref):
        self.code = code
        self.name = name
        self.pref = pref
        self.lonlat = None      # true position (statistics)
        self.ground = None      # position on the map, ground units

    @property
    def is_ward(self):
        return self.code[2] == "1" and self.pref != "13"


def header_name(props):
    """Prefecture, then (for Tokyo's islands) the 支庁, county or city, then the area."""
    name = props["N03_001"]
    if props["N03_001"] == "東京都" and props["N03_002"]:
        name += props["N03_002"]
    return name + (props["N03_003"] or "") + props["N03_004"]


def decode_arcs(topo):
    """The arcs in map units (not rounded yet), each simplified on its own with
    its end points kept, so that both neighbours of a border keep the same points."""
    (sx, sy), (tx, ty) = topo["transform"]["scale"], topo["transform"]["translate"]
    arcs = []
    for arc in topo["arcs"]:
        x = y = 0
        pts = []
        for dx, dy in arc:
            x += dx
            y += dy
            lon, lat = x * sx + tx, y * sy + ty
            pts.append((X_PER_DEG * (lon - 122.0), Y_PER_DEG * (lat - 20.0)))
        arcs.append(simplify(pts, SIMPLIFY_UNITS))
    return arcs


def simplify(pts, tolerance):
    """Douglas-Peucker in ground units; a closed arc is split at its farthest point."""
    if len(pts) <= 2:
        return pts
    if pts[0] == pts[-1]:
        far = max(range(len(pts)), key=lambda i: math.dist(ground(pts[0]), ground(pts[i])))
        if far == 0:
            return pts[:1]
        return simplify(pts[:far + 1], tolerance)[:-1] + simplify(pts[far:], tolerance)
    keep = [False] * len(pts)
    keep[0] = keep[-1] = True
    stack = [(0, len(pts) - 1)]
    while stack:
        i, j = stack.pop()
        (ax, ay), (bx, by) = ground(pts[i]), ground(pts[j])
        length = math.hypot(bx - ax, by - ay)
        best, at = -1.0, -1
        for k in range(i + 1, j):
            px, py = ground(pts[k])
            if length == 0:
                d = math.hypot(px - ax, py - ay)
            else:
                d = abs((bx - ax) * (ay - py) - (ax - px) * (by - ay)) / length
            if d > best:
                best, at = d, k
        if at >= 0 and best > tolerance:
            keep[at] = True
            stack.extend([(i, at), (at, j)])
    return [p for p, k in zip(pts, keep) if k]


def polygons_of(geom):
    if geom["type"] == "Polygon":
        return [geom["arcs"]]
    if geom["type"] == "MultiPolygon":
        return geom["arcs"]
    return []


def arc_points(arcs, index):
    return arcs[index] if index >= 0 else arcs[~index][::-1]


def ring_points(arcs, ring):
    pts = []
    for index in ring:
        part = arc_points(arcs, index)
        pts.extend(part if not pts else part[1:])
    return pts


def load_boundaries(path):
    """Areas by code, their directed edges in map units, and the prefecture names."""
    with open(path, encoding="utf-8") as f:
        topo = json.load(f)
    arcs = decode_arcs(topo)
    (obj,) = topo["objects"].values()
    prefs = {}
    areas = {}
    parts = collections.defaultdict(list)  # code -> list of rings (map units, not rounded)
    left_out = collections.Counter()
    for geom in obj["geometries"]:
        props = geom["properties"]
        code = props["N03_007"]
        if code is None or code in NORTHERN_TERRITORIES:
            left_out["no municipality" if code is None else "Northern Territories"] += 1
            continue
        prefs[code[:2]] = props["N03_001"]
        if code not in areas:
            areas[code] = Area(code, header_name(props), code[:2])
        for poly in polygons_of(geom):
            rings = [ring_points(arcs, r) for r in poly]
            if code == OGASAWARA:
                lon0, lat0, lon1, lat1 = OGASAWARA_KEPT
                lon, lat = map_to_lonlat(*np.mean(rings[0], axis=0))
                if not (lon0 <= lon <= lon1 and lat0 <= lat <= lat1):
                    left_out["Ogasawara outliers (polygons)"] += 1
                    continue
                dx, dy = OGASAWARA_SHIFT[0] * X_PER_DEG, OGASAWARA_SHIFT[1] * Y_PER_DEG
                rings = [[(x + dx, y + dy) for x, y in r] for r in rings]
            parts[code].extend(rings)
    edges = {}
    for code, rings in parts.items():
        es = []
        for r in rings:
            pts = [(int(round(x)), int(round(y))) for x, y in r]
            # outer rings run clockwise in the source: turn them to run
            # counter-clockwise (y upwards), holes the other way
            es.extend((b, a) for a, b in zip(pts, pts[1:]) if a != b)
        edges[code] = es
    return [areas[c] for c in sorted(areas)], edges, prefs, left_out


# ---------------------------------------------------------------- rings

def cancel(edges):
    count = collections.Counter(edges)
    out = []
    for (a, b), n in count.items():
        m = n - count.get((b, a), 0)
        out.extend([(a, b)] * max(m, 0))
    return out


def chain(edges):
    outgoing = collections.defaultdict(list)
    for a, b in edges:
        outgoing[a].append(b)
    for k in outgoing:
        outgoing[k].sort(reverse=True)
    rings = []
    for start in sorted(outgoing):
        while outgoing[start]:
            ring = [start]
            cur = start
            while True:
                nxt = outgoing[cur].pop()
                if nxt == start:
                    break
                ring.append(nxt)
                cur = nxt
                if not outgoing[cur]:
                    raise RuntimeError("open chain")
            rings.append(ring)
    return rings


def ring_area(ring):
    s = 0.0
    for (x1, y1), (x2, y2) in zip(ring, ring[1:] + ring[:1]):
        s += x1 * y2 - x2 * y1
    return s / 2.0


def seg_len(a, b):
    return math.hypot(GROUND_X * (a[0] - b[0]), a[1] - b[1])


def final_rings(area_edges):
    rings = {}
    for code, edges in area_edges.items():
        rs = [r for r in chain(cancel(edges)) if len(r) >= 3 and abs(ring_area(r)) > 0]
        rs.sort(key=lambda r: -abs(ring_area(r)))
        rings[code] = rs
    return rings


def node_set(rings_by_owner):
    owner = {}
    for code, rings in rings_by_owner.items():
        for ring in rings:
            for a, b in zip(ring, ring[1:] + ring[:1]):
                owner[(a, b)] = code
    nodes = set()
    for code, rings in rings_by_owner.items():
        for ring in rings:
            n = len(ring)
            for i in range(n):
                prev, cur, nxt = ring[i - 1], ring[i], ring[(i + 1) % n]
                if owner.get((cur, prev)) != owner.get((nxt, cur)):
                    nodes.add(cur)
    return nodes


def start_at_node(ring, nodes):
    for i, p in enumerate(ring):
        if p in nodes:
            return ring[i:] + ring[:i]
    return ring


def holes(rings):
    """Rings of one area oriented clockwise: holes that a plain fill would cover."""
    return [r for r in rings if ring_area(r) < 0]


# ---------------------------------------------------------------- writers

def write_text(path, lines):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    data = "".join(line + "\r\n" for line in lines).encode("cp932")
    with open(path, "wb") as f:
        f.write(data)


def ring_records(ring, nodes, signed=True):
    ring = start_at_node(ring, nodes) if signed else ring
    out = []
    for x, y in ring + ring[:1]:
        if signed and (x, y) in nodes:
            out.append(f"{-x},{-y}")
        else:
            out.append(f"{x},{y}")
    out.append("-1,-1")
    return out


def outline_ring(outline, per_side=4):
    pts = []
    corners = [to_ground(lon, lat) for lat, lon in outline]
    for (x1, y1), (x2, y2) in zip(corners, corners[1:] + corners[:1]):
        for k in range(per_side):
            pts.append(to_map(x1 + (x2 - x1) * k / per_side, y1 + (y2 - y1) * k / per_side))
    return pts


def lake_ring(code, lat, lon, a_km, b_km, bearing):
    if code == "25002":
        return outline_ring(BIWA_OUTLINE)
    cx, cy = to_ground(lon, lat)
    t = math.radians(bearing)
    pts = []
    for k in range(48):
        u = 2 * math.pi * k / 48
        # long axis along the bearing (clockwise from north)
        along, across = a_km * math.cos(u), b_km * math.sin(u)
        dx = along * math.sin(t) + across * math.cos(t)
        dy = along * math.cos(t) - across * math.sin(t)
        pts.append(to_map(cx + dx * UNITS_PER_KM, cy + dy * UNITS_PER_KM))
    ring = []
    for p in pts:
        if not ring or ring[-1] != p:
            ring.append(p)
    return ring


def medical_areas(areas, rings, pref):
    """Contiguous groups of municipalities grown from spread-out seeds."""
    group = [a for a in areas if a.pref == pref]
    k = min(MEDICAL_AREAS[int(pref) - 1], len(group))
    codes = [a.code for a in group]
    pos = {a.code: np.array(a.ground) for a in group}
    owner = {}
    for c in codes:
        for ring in rings.get(c, []):
            for a, b in zip(ring, ring[1:] + ring[:1]):
                owner[(a, b)] = c
    adj = collections.defaultdict(set)
    for (a, b), c in owner.items():
        d = owner.get((b, a))
        if d and d != c and d in pos:
            adj[c].add(d)
    # islands and other lone parts join their nearest municipality
    tree = cKDTree(np.array([pos[c] for c in codes]))
    for c in codes:
        if not adj[c]:
            _, idx = tree.query(pos[c], k=min(2, len(codes)))
            for j in np.atleast_1d(idx):
                if codes[j] != c:
                    adj[c].add(codes[j])
                    adj[codes[j]].add(c)
    centre = np.mean([pos[c] for c in codes], axis=0)
    seeds = [min(codes, key=lambda c: np.sum((pos[c] - centre) ** 2))]
    while len(seeds) < k:
        seeds.append(max(codes, key=lambda c: min(np.sum((pos[c] - pos[s]) ** 2) for s in seeds)))
    label = {}
    heap = [(0.0, i, s) for i, s in enumerate(seeds)]
    while heap:
        d, i, c = heapq.heappop(heap)
        if c in label:
            continue
        label[c] = i
        for n in adj[c]:
            if n not in label:
                heapq.heappush(heap, (d + float(np.linalg.norm(pos[c] - pos[n])), i, n))
    for c in codes:  # anything unreached joins its nearest seed
        if c not in label:
            label[c] = min(range(k), key=lambda i: np.sum((pos[c] - pos[seeds[i]]) ** 2))
    # number the groups from north to south
    order = sorted(range(k), key=lambda i: -np.mean([pos[c][1] for c in codes if label[c] == i]))
    number = {i: n + 1 for n, i in enumerate(order)}
    groups = collections.defaultdict(list)
    for c in codes:
        groups[number[label[c]]].append(c)
    return {f"{pref}{n:02d}": sorted(v) for n, v in sorted(groups.items())}


def densify(area_rings, needs):
    """Adds points along the segments of the rings that need more for a label,
    the same intermediate points on both sides of a shared segment."""
    spacing = {}
    for code, rings in area_rings.items():
        for i, ring in enumerate(rings):
            if not needs(code, i, ring):
                continue
            per = sum(seg_len(a, b) for a, b in zip(ring, ring[1:] + ring[:1]))
            s = max(per / (LABEL_POINTS + 4), 1.2)
            for a, b in zip(ring, ring[1:] + ring[:1]):
                key = (a, b) if a < b else (b, a)
                spacing[key] = min(spacing.get(key, s), s)
    out = {}
    for code, rings in area_rings.items():
        edges = []
        for ring in rings:
            for a, b in zip(ring, ring[1:] + ring[:1]):
                lo, hi = (a, b) if a < b else (b, a)
                s = spacing.get((lo, hi))
                n = max(1, math.ceil(seg_len(lo, hi) / s)) if s else 1
                pts = [lo] + [(int(round(lo[0] + (hi[0] - lo[0]) * k / n)),
                               int(round(lo[1] + (hi[1] - lo[1]) * k / n))) for k in range(1, n)] + [hi]
                if (a, b) != (lo, hi):
                    pts.reverse()
                edges.extend((p, q) for p, q in zip(pts, pts[1:]) if p != q)
        out[code] = edges
    return out


def ring_km2(ring):
    return abs(ring_area(ring)) * GROUND_X / UNITS_PER_KM ** 2


def needs_label_points(code, i, ring):
    return len(ring) <= LABEL_POINTS and (i == 0 or ring_km2(ring) >= LABELLED_RING_KM2)


def segments_cross(p, q, a, b):
    def side(u, v, w):
        return (v[0] - u[0]) * (w[1] - u[1]) - (v[1] - u[1]) * (w[0] - u[0])
    if len({p, q, a, b}) < 4:
        return False
    return (side(p, q, a) > 0) != (side(p, q, b) > 0) and (side(a, b, p) > 0) != (side(a, b, q) > 0)


def open_holes(rings):
    """The map fills every ring whole, so a hole would paint over the enclave
    inside it when the enclave's code is lower (drawn first), and a hole of its
    own would be labelled with the area's name inside the enclave. Every hole
    is therefore joined to its outer ring by a cut between two existing
    vertices (the ring runs out along the cut, round the hole and back), so
    the outer ring leaves the enclave out; its own borders stay as they are.
    The joined ring starts where the cut comes back: the cut's two ends are
    met twice, and only the cut itself starts at their second pass, so a
    boundary piece copied from the first pass of its start node is always the
    right one. Returns (area, enclaves of lower code) for every hole opened."""
    opened = []
    inside_of = {}
    for code, rs in rings.items():
        for r in rs:
            if ring_area(r) > 0:
                inside_of.setdefault(code[:2], []).append((code, Polygon(r)))
    for code, rs in sorted(rings.items()):
        for hole in [r for r in rs if ring_area(r) < 0]:
            shape = Polygon(hole)
            lower = [c for c, poly in inside_of[code[:2]]
                     if c < code and shape.buffer(0.5).contains(poly)]
            outers = [r for r in rs if ring_area(r) > 0 and Polygon(r).buffer(0.5).contains(shape)]
            if not outers:
                continue
            outer = outers[0]
            edges = [(a, b) for r in rs for a, b in zip(r, r[1:] + r[:1])]
            best = None
            for i, p in enumerate(outer):
                for j, q in enumerate(hole):
                    d = math.dist(ground(p), ground(q))
                    if best is None or d < best[0]:
                        if not any(segments_cross(p, q, a, b) for a, b in edges):
                            best = (d, i, j)
            if best is None:
                continue
            _, i, j = best
            joined = outer[i:] + outer[:i + 1] + hole[j:] + hole[:j + 1]
            rs[rs.index(outer)] = joined
            rs.remove(hole)
            opened.append((code, lower))
    return opened


def triangle(a, b, c):
    (ax, ay), (bx, by), (cx, cy) = ground(a), ground(b), ground(c)
    return abs((bx - ax) * (cy - ay) - (cx - ax) * (by - ay)) / 2.0


def thin_ring(ring, fixed, most, largest):
    """The vertices to take out of a ring so that it keeps at most `most`,
    those that add the least area first (Visvalingam); vertices in `fixed`
    stay, and the ring grows no larger than `largest` (the area's main ring
    stays its largest). Fewer go when the ring would otherwise lose its area."""
    kept = list(ring)
    gone = []
    while len(kept) > most:
        n = len(kept)
        candidates = sorted((triangle(kept[k - 1], kept[k], kept[(k + 1) % n]), k)
                            for k in range(n) if kept[k] not in fixed)
        for _, k in candidates:
            trial = kept[:k] + kept[k + 1:]
            if len(trial) >= 3 and 0 < abs(ring_area(trial)) <= largest:
                gone.append(kept[k])
                kept = trial
                break
        else:
            break
    return gone


def simplify_small_rings(rings, fixed, keeps_points):
    """Gives every ring that should not be labelled on its own at most
    SMALL_RING_RECORDS - 1 vertices. A vertex taken out goes from every ring
    that holds it (a boundary shared with a neighbour stays the same on both
    sides); nodes stay. Returns the rings that could not be made that small."""
    holders = collections.defaultdict(set)
    for code, rs in rings.items():
        for ring in rs:
            for p in ring:
                holders[p].add(code)
    left = []
    for code in sorted(rings):
        for i in range(len(rings[code])):
            ring = rings[code][i]
            if keeps_points(code, i, ring) or len(ring) + 1 <= SMALL_RING_RECORDS:
                continue
            gone = set(thin_ring(ring, fixed, SMALL_RING_RECORDS - 1, abs(ring_area(rings[code][0]))))
            for other in sorted({c for p in gone for c in holders[p]}):
                rings[other] = [[p for p in r if p not in gone] for r in rings[other]]
            if len(rings[code][i]) + 1 > SMALL_RING_RECORDS:
                left.append((code, len(rings[code][i])))
    return left


def label_point(ring):
    """Where the label rules put a ring's label: the mean of its point
    records, the closing repeat of the first point included."""
    records = ring + ring[:1]
    return (sum(x for x, _ in records) / len(records), sum(y for _, y in records) / len(records))


def pull_label_inside(ring):
    """The ring with extra points along one of its edges (the outline stays
    the same) so that its label falls on its land, near the point farthest
    from its edges, when the plain mean of its points lies outside."""
    inner = Polygon(ring).buffer(0).buffer(-2)
    if inner.contains(Point(label_point(ring))):
        return ring
    land = Polygon([ground(p) for p in ring]).buffer(0)
    if land.geom_type == "MultiPolygon":
        land = max(land.geoms, key=lambda g: g.area)
    target = polylabel(land, tolerance=0.5)
    tx, ty = target.x / GROUND_X, target.y
    n = len(ring) + 1
    mx, my = label_point(ring)
    ux, uy = n * (mx - tx), n * (my - ty)
    choices = []
    for i, (a, b) in enumerate(zip(ring, ring[1:] + ring[:1])):
        wx, wy = (a[0] + b[0]) / 2 - tx, (a[1] + b[1]) / 2 - ty
        ww = wx * wx + wy * wy
        if ww == 0:
            continue
        k = min(max(1, round(-(ux * wx + uy * wy) / ww)), 3 * n)
        miss = math.hypot(ux + k * wx, uy + k * wy) / (n + k)
        choices.append((miss, k, i))
    for miss, k, i in sorted(choices)[:50]:
        a, b = ring[i], ring[(i + 1) % len(ring)]
        extra = [(int(round(a[0] + (b[0] - a[0]) * j / (k + 1))), int(round(a[1] + (b[1] - a[1]) * j / (k + 1))))
                 for j in range(1, k + 1)]
        trial = ring[:i + 1] + extra + ring[i + 1:]
        if inner.contains(Point(label_point(trial))):
            return trial
    raise SystemExit("no label point on the main land")


def labelled_on_its_own(code, i, ring):
    """An area's main ring, and a part of its own large enough to read."""
    return i == 0 or (ring_area(ring) > 0 and ring_km2(ring) >= LABELLED_RING_KM2)


def label_blocks(rings, own_label):
    """The blocks of one area: first the rings that take a label of their own
    (main ring first, each with more than 30 points), then the other rings in
    blocks of at most SMALL_RING_RECORDS point records, too few for either
    label rule (a header starts the point count anew)."""
    first = [r for i, r in enumerate(rings) if own_label(i, r)]
    blocks = [first]
    current, records = [], 0
    for i, r in enumerate(rings):
        if own_label(i, r):
            continue
        n = len(r) + 1
        if current and records + n > SMALL_RING_RECORDS:
            blocks.append(current)
            current, records = [], 0
        current.append(r)
        records += n
    if current:
        blocks.append(current)
    return blocks


def area_file_lines(blocks, nodes):
    """The lines of one <pp>.dat: (code, name, blocks of rings) in code order."""
    lines = []
    for code, name, ring_blocks in blocks:
        for rs in ring_blocks:
            lines.append(f"{code},99999999{name}")
            for r in rs:
                lines.extend(ring_records(r, nodes))
    return lines


def file_pieces(lines):
    """The boundary pieces of every area of a coordinate file as the merged
    outlines take them: from each node record of an area's blocks to its next
    one (across ring ends and blocks). Yields (code, first line index, count)."""
    last = {}
    code = None
    for k, line in enumerate(lines):
        x, s = line.split(",", 1)
        if s.startswith("99999999"):
            code = line[:5]
            continue
        x, y = int(x), int(s)
        if x < -1 or y < -1:
            if code in last:
                yield code, last[code], k - last[code] + 1
            last[code] = k


def is_point(line):
    return not line.startswith("-1,") and ",99999999" not in line[:14]


def point_of(line):
    x, y = line.split(",")
    return abs(int(x)), abs(int(y))


def piece_faults(lines):
    """Places where the merged outlines would go wrong: pieces of different
    areas with the same key (count and end nodes) but other records, and
    pieces that the copy from the first pass of their start node would not
    give (except a cut, which only its own area draws, both ways). Returns
    (line numbers of pieces with a shared key, list of faults as text)."""
    pieces = list(file_pieces(lines))
    first_pass = {}
    both_ways = collections.defaultdict(set)
    code = None
    for k, line in enumerate(lines):
        if ",99999999" in line[:14]:
            code = line[:5]
            continue
        if line.startswith("-1,"):
            continue
        first_pass.setdefault((code, point_of(line)), k)
    faults = []
    groups = collections.defaultdict(list)
    for code, start, count in pieces:
        run = lines[start:start + count]
        ends = sorted([point_of(run[0]), point_of(run[-1])])
        groups[(count, ends[0], ends[1])].append((code, start, run))
    clashing = []
    for key, members in sorted(groups.items()):
        count = key[0]
        shapes = set()
        for code, start, run in members:
            pts = tuple(point_of(r) if is_point(r) else None for r in run)
            shapes.add(min(pts, pts[::-1], key=str))
        if len({c for c, _, _ in members}) > 1 and len(shapes) > 1:
            clashing.extend((start, count) for _, start, _ in members)
            faults.append(f"line {members[0][1] + 1}: pieces of {sorted({c for c, _, _ in members})} "
                          f"share the key {key} but differ")
    # segments each area draws, to tell a cut (drawn both ways by one area)
    segs = collections.defaultdict(set)
    prev = None
    for k, line in enumerate(lines):
        if ",99999999" in line[:14]:
            code, prev = line[:5], None
        elif line.startswith("-1,"):
            prev = None
        else:
            p = point_of(line)
            if prev is not None:
                segs[code].add((prev, p))
            prev = p
    for code, start, count in pieces:
        run = lines[start:start + count]
        if not all(is_point(r) for r in run):
            continue
        begin = first_pass[(code, point_of(run[0]))]
        if lines[begin:begin + count] == run:
            continue
        pts = [point_of(r) for r in run]
        if all((a, b) in segs[code] and (b, a) in segs[code] for a, b in zip(pts, pts[1:])):
            continue
        # a shared piece is copied from the file of the larger code of the two
        ends = sorted([pts[0], pts[-1]])
        if not any(c < code for c, _, _ in groups[(count, ends[0], ends[1])]):
            continue
        faults.append(f"line {start + 1}: {code} passes {pts[0]} twice; its piece would be copied from line {begin + 1}")
    return clashing, faults


def enclave_nodes(rings, nodes):
    """A ring that one neighbour surrounds (or that surrounds one) has no change
    of neighbour: two of its points become nodes, so that it starts at a node
    and the two areas share boundary pieces."""
    owner = {}
    for code, rs in rings.items():
        for ring in rs:
            for a, b in zip(ring, ring[1:] + ring[:1]):
                owner[(a, b)] = code
    added = set()
    for code, rs in rings.items():
        for ring in rs:
            if any(p in nodes or p in added for p in ring):
                continue
            if all(owner.get((b, a)) for a, b in zip(ring, ring[1:] + ring[:1])):
                first = min(ring)
                i = ring.index(first)
                added.add(first)
                added.add(ring[(i + len(ring) // 2) % len(ring)])
    return nodes | added


def shape_of(rings):
    """The area's land as shapely polygons in ground units (holes kept)."""
    outer = [Polygon([ground(p) for p in r]) for r in rings if ring_area(r) > 0]
    inner = [Polygon([ground(p) for p in r]) for r in rings if ring_area(r) < 0]
    geom = unary_union([p.buffer(0) for p in outer])
    if inner:
        geom = geom.difference(unary_union([p.buffer(0) for p in inner]))
    return geom


def inner_point(geom):
    """The centroid when it lies inside the area, else its pole of inaccessibility."""
    c = geom.centroid
    if geom.contains(c):
        return c
    polys = geom.geoms if geom.geom_type == "MultiPolygon" else [geom]
    main = max(polys, key=lambda p: p.area)
    return polylabel(main, tolerance=0.5)


def lake_rings(pref_rings):
    """Each lake's rings: the holes in its prefecture's land that it covers, or
    its illustrative outline where the boundaries give no such hole."""
    out = {}
    for code, name, lat, lon, a, b, t in LAKES:
        ellipse = lake_ring(code, lat, lon, a, b, t)
        sketch = Polygon([ground(p) for p in ellipse])
        holes = []
        for r in pref_rings[code[:2]]:
            if ring_area(r) >= 0:
                continue
            hole = Polygon([ground(p) for p in r]).buffer(0)
            if hole.intersects(sketch) and hole.intersection(sketch).area > 0.3 * min(hole.area, sketch.area):
                holes.append(r[::-1])
        if holes:
            holes.sort(key=lambda r: -abs(ring_area(r)))
            out[code] = (name, holes, "boundaries")
        else:
            out[code] = (name, [ellipse], "outline")
    return out


# ---------------------------------------------------------------- main

def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--source", default=BOUNDARIES, help="the municipal boundaries (TopoJSON)")
    args = ap.parse_args()
    areas, edges, prefs, left_out = load_boundaries(args.source)
    print(f"areas {len(areas)}; left out: {dict(left_out)}")

    coarse = final_rings(edges)
    missing = [a.code for a in areas if not coarse.get(a.code)]
    if missing:
        raise SystemExit(f"areas without rings: {missing}")
    rings = coarse
    for _ in range(4):
        rings = final_rings(densify(rings, needs_label_points))
        short = [c for c, rs in rings.items() if any(needs_label_points(c, i, r) for i, r in enumerate(rs))]
        if not short:
            break
    print("areas whose rings still need points:", short)
    hole_codes = [c for c, rs in rings.items() if holes(rs)]
    print("areas with holes:", hole_codes)
    print("holes opened (area, enclaves of lower code):", open_holes(rings))
    nodes = enclave_nodes(rings, node_set(rings))
    # positions and the land of each prefecture come from the full outlines
    full_rings = {code: [list(r) for r in rs] for code, rs in rings.items()}
    print("small rings left with too many points:", simplify_small_rings(rings, nodes, labelled_on_its_own))
    thin = [c for c, rs in rings.items() if any(labelled_on_its_own(c, i, r) and len(r) < 31
                                                for i, r in enumerate(rs))]
    assert not thin, f"rings labelled on their own with too few points: {thin}"

    pref_edges = collections.defaultdict(list)
    for code, rs in rings.items():
        for ring in rs:
            pref_edges[code[:2]].extend(zip(ring, ring[1:] + ring[:1]))
    pref_rings = final_rings(pref_edges)
    pref_nodes = node_set(pref_rings)
    # The prefecture-level map labels the main land only: the islands of the
    # outline files <pp>k.dat get simpler outlines (the outlines drawn over
    # other maps, <pp>sk.dat, keep the municipal points).
    island_rings = {pref: [list(r) for r in rs] for pref, rs in pref_rings.items()}
    print("islands left with too many points:",
          simplify_small_rings(island_rings, pref_nodes, lambda pref, i, ring: i == 0))
    for pref, rs in island_rings.items():
        rs[0] = pull_label_inside(rs[0])
    lakes = lake_rings(pref_rings)
    print("lakes:", {c: how for c, (_, _, how) in lakes.items()})
    assert not {a.code for a in areas} & set(lakes), "lake code collides with a municipality"

    # Positions stand on land: the boundaries give lake water to the
    # municipalities around it, so the lake outlines are taken out first.
    water = unary_union([Polygon([ground(p) for p in r]).buffer(0)
                         for _, rs, _ in lakes.values() for r in rs])
    land = {}
    for a in areas:
        geom = shape_of(full_rings[a.code])
        dry = geom.difference(water)
        p = inner_point(dry if dry.area > 0.1 * geom.area else geom)
        a.ground = (p.x, p.y)
        lon, lat = ground_to_lonlat(p.x, p.y)
        if a.code == OGASAWARA:
            lon, lat = lon - OGASAWARA_SHIFT[0], lat - OGASAWARA_SHIFT[1]
        a.lonlat = (lon, lat)
    full_pref_edges = collections.defaultdict(list)
    for code, rs in full_rings.items():
        for ring in rs:
            full_pref_edges[code[:2]].extend(zip(ring, ring[1:] + ring[:1]))
    for pref, rs in final_rings(full_pref_edges).items():
        land[pref] = shape_of(rs)

    def area_blocks(pref):
        blocks = [(a.code, a.name, rings[a.code]) for a in areas if a.pref == pref]
        blocks += [(c, n, rs) for c, (n, rs, _) in lakes.items() if c[:2] == pref]
        return [(code, name, label_blocks(rs, lambda i, r, code=code: labelled_on_its_own(code, i, r)))
                for code, name, rs in sorted(blocks)]

    # The merged outlines pair boundary pieces by their end nodes and point
    # count: where two different pieces share them, a node in the middle of
    # each tells them apart (marked in every ring that holds it).
    for _ in range(10):
        added, faults = set(), []
        for p in range(1, 48):
            lines = area_file_lines(area_blocks(f"{p:02d}"), nodes)
            clashing, wrong_copies = piece_faults(lines)
            faults += [f"{p:02d}.dat {f}" for f in wrong_copies]
            for start, count in clashing:
                run = lines[start:start + count]
                if count >= 3 and all(is_point(r) for r in run):
                    added.add(point_of(run[count // 2]))
        if not added:
            break
        print("nodes added to tell pieces apart:", len(added))
        nodes |= added
    if faults or added:
        raise SystemExit("merged outlines would go wrong: " + "; ".join(faults or ["pieces still share keys"]))

    boxes = {}
    total_points = 0
    for p in range(1, 48):
        pref = f"{p:02d}"
        pts = []
        all_pts = []
        leaves_out = BOX_LEAVES_OUT.get(pref, lambda code: False)
        blocks = area_blocks(pref)
        for code, name, ring_blocks in blocks:
            for rs in ring_blocks:
                for r in rs:
                    (all_pts if leaves_out(code) else pts).extend(r)
                    total_points += len(r) + 1
        write_text(os.path.join(COORD_DIR, f"{pref}.dat"), area_file_lines(blocks, nodes))
        # The map labels a prefecture with the text after 庁 in this name
        # (a bare prefecture name would leave its label empty). The main land
        # comes first; every island block is too small for a label.
        kheader = f"{pref}000,99999999{prefs[pref]}庁{prefs[pref]}"
        klines = []
        for rs in label_blocks(island_rings[pref], lambda i, r: i == 0):
            klines.append(kheader)
            for r in rs:
                klines.extend(ring_records(r, pref_nodes))
                all_pts.extend(r)
        sklines = [f"{pref}000,99999999{prefs[pref]}"]
        for r in pref_rings[pref]:
            sklines.extend(ring_records(r, set(), signed=False))
            all_pts.extend(r)
        write_text(os.path.join(COORD_DIR, f"{pref}k.dat"), klines)
        write_text(os.path.join(COORD_DIR, f"{pref}sk.dat"), sklines)
        inside = set(pts)
        box_pts = [q for q in all_pts if q in inside or not pref in BOX_LEAVES_OUT] + pts
        xs = [x for x, _ in box_pts]
        ys = [y for _, y in box_pts]
        boxes[p] = (max(xs), min(xs), max(ys), min(ys))
        everything = pts + all_pts
        boxes[-p] = (max(x for x, _ in everything), min(x for x, _ in everything),
                     max(y for _, y in everything), min(y for _, y in everything))
    country = [boxes[-p] for p in range(1, 48)]
    boxes[0] = (max(b[0] for b in country), min(b[1] for b in country),
                max(b[2] for b in country), min(b[3] for b in country))
    write_text(os.path.join(COORD_DIR, "MaxMin.dat"),
               [f"{k},{b[0]},{b[1]},{b[2]},{b[3]}" for k, b in sorted(boxes.items()) if k >= 0])

    iryou = {}
    for p in range(1, 48):
        iryou.update(medical_areas(areas, rings, f"{p:02d}"))
    ilines = []
    for code, members in sorted(iryou.items()):
        nums = [m[2:] for m in members]
        for i in range(0, len(nums), 98):
            ilines.append(",".join([code] + nums[i:i + 98]))
    write_text(os.path.join(COORD_DIR, "Iryou.dat"), ilines)

    default_files.write_all(areas, prefs, iryou, land, write_text, DEFAULTS_DIR, SOURCE_DIR,
                            ground_to_lonlat)

    print(f"blocks {len(areas) + len(lakes)}, rings {sum(len(v) for v in rings.values())}, "
          f"points {total_points}, nodes {len(nodes)}")
    print("country box", boxes[0])


if __name__ == "__main__":
    main()
