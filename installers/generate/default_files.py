"""The default files of the start-up table and the sample data of Data.exe."""

import math
import os

import numpy as np

DATA_ROOT = "C:\\Velatra"
SOURCE = DATA_ROOT + "\\Data\\Source\\"

# Synthetic counts: a cause of death over five years at about 50 per 100,000
# a year, with one planted cluster of raised risk around Amagasaki.
RATE = 0.0025
CLUSTER_CENTRE = "28202"
CLUSTER_RADIUS_KM = 12.0
CLUSTER_RISK = 1.7
SEED = 20240601

# Designated cities whose wards the sample merger table joins into the city.
MERGED_CITIES = [
    ("26100", "京都市", True),
    ("27100", "大阪市", True),
    ("27140", "堺市", False),   # position left empty: the program estimates it
    ("28100", "神戸市", True),
]

TARGET_PREFECTURES = "25,26,27,28,29,30"


def control_file():
    return [
        f"CalcData<1,{SOURCE}NoName.dat,{SOURCE}NoName.SMR,1,12345,999>",
        "DrawObject<DrawObj.dat>",
        f"DrawArea<{TARGET_PREFECTURES}>",
        f"DrawData<{SOURCE}NoName.SMR,2,0,5,0,2>",
        f"RangeFile<{SOURCE}NoName_SMR.rng>",
        f"GeoFile<{DATA_ROOT}\\geo.dat>",
        f"MergerFile<0,{DATA_ROOT}\\Merger.dat>",
    ]


def legend(title, classes):
    """Title line and twelve class lines; unused rows are disabled and white."""
    lines = [title]
    for name, lower, upper, fill, names in classes:
        lines.append(",".join(["1", name, lower, upper, *map(str, fill), "1", "0", "0", "0",
                               "1" if names else "0"]))
    while len(lines) < 13:
        lines.append("0,,,,255,255,255,1,0,0,0,0")
    return lines


# A diverging blue-to-red scale around the national level.
BLUE2, BLUE1, PALE_BLUE = (33, 102, 172), (103, 169, 207), (209, 229, 240)
NEUTRAL = (247, 247, 247)
PALE_RED, RED1, RED2, DARK_RED = (253, 219, 199), (239, 138, 98), (178, 24, 43), (103, 0, 31)
WHITE = (255, 255, 255)

LEGENDS = {
    "default_SMR.RNG": legend("標準化死亡比（SMR×100）", [
        ("50未満", "0", "50", BLUE2, False),
        ("50-80", "50", "80", BLUE1, False),
        ("80-90", "80", "90", PALE_BLUE, False),
        ("90-110", "90", "110", NEUTRAL, False),
        ("110-120", "110", "120", PALE_RED, False),
        ("120-150", "120", "150", RED1, False),
        ("150-200", "150", "200", RED2, False),
        ("200以上", "200", "100000", DARK_RED, True),
    ]),
    "default_EBR.RNG": legend("経験ベイズ推定値（EBSMR×100）", [
        ("70未満", "0", "70", BLUE2, False),
        ("70-80", "70", "80", BLUE1, False),
        ("80-90", "80", "90", PALE_BLUE, False),
        ("90-110", "90", "110", NEUTRAL, False),
        ("110-120", "110", "120", PALE_RED, False),
        ("120-130", "120", "130", RED1, False),
        ("130-150", "130", "150", RED2, False),
        ("150以上", "150", "100000", DARK_RED, True),
    ]),
    "default_WXL.RNG": legend("集積性への寄与が大きい地域（SMR）", [
        ("寄与なし", "-1000", "0", WHITE, False),
        ("SMR 1.0未満", "0", "1", PALE_BLUE, True),
        ("SMR 1.0-1.5", "1", "1.5", PALE_RED, True),
        ("SMR 1.5-2.0", "1.5", "2", RED1, True),
        ("SMR 2.0以上", "2", "100000", RED2, True),
    ]),
    "default_BRK.RNG": legend("最も可能性の高い集積地域（SMR）", [
        ("集積地域外", "-1000", "0", WHITE, False),
        ("SMR 1.5未満", "0", "1.5", PALE_RED, True),
        ("SMR 1.5-2.0", "1.5", "2", RED1, True),
        ("SMR 2.0以上", "2", "100000", RED2, True),
    ]),
}

SETTINGS = [
    "Wexley_significantLevel = 0.05",
    "Sorvin_significantLevel = 0.05",
    "Chat_Level = 1",
    "Frame_Blank = 10",
    "Map_Edit_Multi = 10",
    "ObjectPrefBound_Color = 0,0,0",
    "AroundPrefBound_Color = 128,128,128",
    "ObjectAreaBound_Color = 96,96,96",
    "Canvas_Color = 255,255,255",
    "Lake_Color = 153,204,255",
    "Editor = Z:\\usr\\bin\\gvim",
]


def km_between(a, b):
    (lon1, lat1), (lon2, lat2) = a, b
    x = (lon2 - lon1) * math.cos(math.radians((lat1 + lat2) / 2)) * 111.32
    y = (lat2 - lat1) * 110.95
    return math.hypot(x, y)


def count_data(areas):
    rng = np.random.default_rng(SEED)
    centre = next(a.lonlat for a in areas if a.code == CLUSTER_CENTRE)
    lines = [
        "* 架空の集計データ（合成）です。実在の統計ではありません。",
        f"* 市区町村コード 死亡数 期待死亡数。尼崎市から {CLUSTER_RADIUS_KM:g}km 以内に"
        f"相対危険度 {CLUSTER_RISK:g} の集積を一つ埋め込んであります。",
    ]
    cluster = []
    for a in areas:
        if a.name.endswith("市") or a.name.endswith("区"):
            mean, sigma = math.log(80000), 0.7
        elif a.name.endswith("町"):
            mean, sigma = math.log(12000), 0.6
        else:
            mean, sigma = math.log(3000), 0.7
        population = float(rng.lognormal(mean, sigma))
        expected = round(population * RATE, 2)
        risk = 1.0
        if km_between(a.lonlat, centre) <= CLUSTER_RADIUS_KM and a.pref in ("27", "28"):
            risk = CLUSTER_RISK
            cluster.append(a.code)
        observed = int(rng.poisson(expected * risk))
        lines.append(f"{a.code} {observed} {expected:.2f}")
    return lines, cluster


def aggregated(counts, group_of, what):
    """The municipal counts summed into larger areas."""
    sums = {}
    for line in counts:
        if not line[0].isdigit():
            continue
        code, observed, expected = line.split()
        key = group_of(code)
        o, e = sums.get(key, (0, 0.0))
        sums[key] = (o + int(observed), e + float(expected))
    return [f"* 架空の集計データ（合成）を{what}ごとに合計したものです。実在の統計ではありません。"] + [
        f"{key} {o} {e:.2f}" for key, (o, e) in sorted(sums.items())]


def prefecture_position(land, pref, ground_to_lonlat):
    geom = land[pref]
    parts = geom.geoms if geom.geom_type == "MultiPolygon" else [geom]
    main = max(parts, key=lambda p: p.area)
    c = main.representative_point()
    return ground_to_lonlat(c.x, c.y)


def geo_lines(areas, iryou, land, ground_to_lonlat):
    rows = {}
    for pref in land:
        rows[pref] = prefecture_position(land, pref, ground_to_lonlat)
    pos = {a.code: a.lonlat for a in areas}
    for code, members in iryou.items():
        rows[code] = (float(np.mean([pos[m][0] for m in members])),
                      float(np.mean([pos[m][1] for m in members])))
    for a in areas:
        rows[a.code] = a.lonlat
    return [f"{code} {lon:.6f} {lat:.6f}" for code, (lon, lat) in sorted(rows.items())]


def merger_lines(areas):
    lines = [
        "' 合併テーブルの例：政令指定都市の区をまとめて一つの市として扱います。",
        "' 合併先コード,名称,経度,緯度,合併元コード... （経度・緯度が空のときは合併元から推定します）",
    ]
    for code, name, with_position in MERGED_CITIES:
        wards = [a for a in areas if a.code[:2] == code[:2] and a.name[3:].startswith(name)
                 and a.code[2] == "1"]
        if with_position:
            lon = np.mean([w.lonlat[0] for w in wards])
            lat = np.mean([w.lonlat[1] for w in wards])
            where = f"{lon:.6f},{lat:.6f}"
        else:
            where = ","
        lines.append(",".join([code, name, where] + [w.code for w in sorted(wards, key=lambda w: w.code)]))
    return lines


def merger_sample(counts, merger):
    """The municipal counts plus one line per merged-into city (the sum of its
    wards), for analyses that use the merger table: the wards then give the
    weights of an estimated position and are left out of the analysis."""
    rows = {line.split()[0]: line for line in counts if line[0].isdigit()}
    for line in merger:
        if line.startswith("'"):
            continue
        fields = line.split(",")
        wards = [rows[c].split() for c in fields[4:]]
        observed = sum(int(w[1]) for w in wards)
        expected = sum(float(w[2]) for w in wards)
        rows[fields[0]] = f"{fields[0]} {observed} {expected:.2f}"
    head = [line for line in counts if not line[0].isdigit()]
    return head + ["* 合併テーブル（Merger.dat）を使う計算用に、合併先の市の行（区の合計）を加えてあります。"] + [
        rows[k] for k in sorted(rows)]


def write_all(areas, prefs, iryou, land, write_text, defaults_dir, source_dir, ground_to_lonlat):
    counts, cluster = count_data(areas)
    write_text(os.path.join(defaults_dir, "default.dat"), counts)
    write_text(os.path.join(source_dir, "NoName.dat"), counts)
    write_text(os.path.join(source_dir, "SampleKen.dat"), aggregated(counts, lambda c: c[:2], "都道府県"))
    area_of = {m: code for code, members in iryou.items() for m in members}
    write_text(os.path.join(source_dir, "SampleIryou.dat"),
               aggregated(counts, lambda c: area_of[c], "二次医療圏（例示）"))
    write_text(os.path.join(defaults_dir, "geo.dat"), geo_lines(areas, iryou, land, ground_to_lonlat))
    merger = merger_lines(areas)
    write_text(os.path.join(defaults_dir, "Merger.dat"), merger)
    write_text(os.path.join(source_dir, "SampleMerger.dat"), merger_sample(counts, merger))
    write_text(os.path.join(defaults_dir, "default.VLT"), control_file())
    write_text(os.path.join(defaults_dir, "NoName.vlt"), control_file())
    # The template of the installed state in the data root (Data.exe puts it
    # there): reset and a missing control file start from it.
    payload_root = os.path.dirname(os.path.dirname(source_dir))
    write_text(os.path.join(payload_root, "NoName.vlt"), control_file())
    for name, lines in LEGENDS.items():
        write_text(os.path.join(defaults_dir, name), lines)
    write_text(os.path.join(defaults_dir, "vlt.ini"), SETTINGS)
    print("planted cluster:", cluster)
