#!/usr/bin/env python3
"""Works out the expected ostrel.out of each fixture folder, independently of
the engine's C++ code: every stored value is rounded to a 32-bit float after
each single operation, in the order the fit's formulas are written.

Run: python3 worked_out.py  (writes <fixture>/ostrel.out.expected)
"""
import math
import struct
import sys
from decimal import Decimal, ROUND_HALF_UP
from pathlib import Path


def f(x):
    """Round to the nearest 32-bit float."""
    if math.isnan(x) or math.isinf(x):
        return x
    try:
        return struct.unpack('f', struct.pack('f', x))[0]
    except OverflowError:
        return math.copysign(math.inf, x)


def div(a, b):
    if b == 0:
        if a == 0 or math.isnan(a):
            return math.nan
        return math.copysign(math.inf, a) * math.copysign(1.0, b)
    return f(a / b)


def add(a, b): return f(a + b)
def sub(a, b): return f(a - b)
def mul(a, b):
    if (math.isinf(a) and b == 0) or (math.isinf(b) and a == 0):
        return math.nan
    return f(a * b)


def ln(x):
    if math.isnan(x) or x < 0:
        return math.nan
    if x == 0:
        return -math.inf
    return f(math.log(x))


def comp(E, O):
    n = len(E)
    iflag = 0
    s = 0.0
    for e in E:
        s = add(s, div(1.0, e))
    minv = div(s, f(n))
    w = div(1.0, f(n))
    R = [div(o, e) for o, e in zip(O, E)]
    mean = 0.0
    for r in R:
        mean = add(mean, mul(r, w))
    w1 = div(1.0, f(n - 1))
    var = 0.0
    for r in R:
        d = sub(r, mean)
        var = add(var, mul(mul(d, d), w1))
    vadj = sub(var, mul(mean, minv))
    v = vadj if vadj > 0 else var
    b0 = div(mean, v)
    a0 = mul(mean, b0)
    B, A = b0, a0
    it = 0
    converged = False
    steps = []
    while True:
        it += 1
        if abs(B) >= 5000 or abs(A) >= 5000 or B <= 0 or A <= 0 or it > 50:
            break
        g1 = g2 = h11 = h12 = h22 = 0.0
        for o, e in zip(O, E):
            m = math.trunc(sub(o, 1.0))
            d1 = d2 = 0.0
            for j in range(0, m + 1):
                aj = add(A, f(j))
                d1 = add(d1, div(1.0, aj))
                d2 = add(d2, div(1.0, mul(aj, aj)))
            be = add(B, e)
            ao = add(A, o)
            g1 = sub(add(g1, div(A, B)), div(ao, be))
            g2 = add(add(g2, ln(div(B, be))), d1)
            h11 = add(sub(h11, div(A, mul(B, B))), div(ao, mul(be, be)))
            h12 = sub(add(h12, div(1.0, B)), div(1.0, be))
            h22 = sub(h22, d2)
        det = sub(mul(h11, h22), mul(h12, h12))
        bn = sub(B, div(sub(mul(g1, h22), mul(g2, h12)), det))
        an = sub(A, div(sub(mul(g2, h11), mul(g1, h12)), det))
        rb = abs(div(sub(bn, B), bn))
        ra = abs(div(sub(an, A), an))
        B, A = bn, an
        steps.append((A, B))
        if rb <= f(0.0001) and ra <= f(0.0001):
            converged = True
            break
    if converged:
        return [div(add(A, o), add(B, e)) for o, e in zip(O, E)], 0, (a0, b0, A, B, len(steps))
    iflag = 1
    if vadj <= 0:
        iflag = 2
        a0 = b0 = 0.0
    return [div(add(a0, o), add(b0, e)) for o, e in zip(O, E)], iflag, (a0, b0, A, B, len(steps))


def real_field(x, w, d):
    if math.isnan(x) or math.isinf(x):
        return '*' * w
    q = Decimal(x).quantize(Decimal(1).scaleb(-d), rounding=ROUND_HALF_UP)
    if q == 0:
        q = abs(q)
    t = '{:f}'.format(q)
    if t.startswith('.'):
        t = '0' + t
    return '*' * w if len(t) > w else t.rjust(w)


def int_field(v, w):
    t = str(v)
    return '*' * w if len(t) > w else t.rjust(w)


STATUS = {
    0: [" THE FOLLOWING ESTIMATES ARE MLEs. "],
    1: [" MLEs ARE NOT CONVERGED AND THEN ", " THE FOLLOWING ESTIMATES ARE MOMENT ESTIMATES."],
    2: [" MLEs ARE NOT CONVERGED AND", " MOMENT ESTIMATES FOR VARIANCE IS NEGATIVE. ",
        " THEN, THE FOLLOWING ESTIMATES ARE EQUAL TO SMRs."],
}


def report(rows):
    codes = [r[1] for r in rows]
    O = [f(r[2]) for r in rows]
    E = [f(r[3]) for r in rows]
    fit_idx = [i for i in range(len(rows)) if E[i] != 0]
    eb = [0.0] * len(rows)
    if len(fit_idx) < 2:
        iflag = 2
        for i in fit_idx:
            eb[i] = div(O[i], E[i])
        info = None
    else:
        est, iflag, info = comp([E[i] for i in fit_idx], [O[i] for i in fit_idx])
        for k, i in enumerate(fit_idx):
            eb[i] = est[k]
    lines = [" /*", "  Empirical Bayes Estimator for SMR ( SIR ) ",
             "       Poisson-Gamma model based MLE        ", "   "]
    lines += [" " + s for s in STATUS[iflag]]
    lines.append("   ")
    lines.append(" " + "    No. " + "  Region" + " Observe" + "  Expected" + "      SMR " + "   OSTREL "
                 + "        */")
    for i in range(len(rows)):
        if E[i] == 0:
            smr, e100 = f(999.999), f(999.999)
        else:
            smr = mul(div(O[i], E[i]), 100.0)
            e100 = mul(eb[i], 100.0)
        lines.append(" " + int_field(i + 1, 8) + int_field(codes[i], 8) + int_field(math.trunc(O[i]), 8)
                     + real_field(E[i], 10, 3) + real_field(smr, 10, 3) + real_field(e100, 10, 3))
    return lines, iflag, info


def read_table(path):
    rows = []
    for line in path.read_text().splitlines():
        v = line.replace(',', ' ').split()
        if len(v) >= 4:
            rows.append((int(v[0]), int(v[1]), float(v[2]), float(v[3])))
    return rows


if __name__ == '__main__':
    here = Path(__file__).parent
    for folder in sorted(p for p in here.iterdir() if (p / 'ostrel.dat').exists()):
        lines, iflag, info = report(read_table(folder / 'ostrel.dat'))
        (folder / 'ostrel.out.expected').write_bytes(''.join(l + '\r\n' for l in lines).encode('ascii'))
        print(folder.name, 'IFLAG', iflag, info, file=sys.stderr)
