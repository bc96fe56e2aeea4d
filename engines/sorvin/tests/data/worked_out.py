#!/usr/bin/env python3
"""Works out the expected sorvin.OUT of a fixture folder, independently of the
engine's C++ code: the whole distance matrix, the full exchange procedure per
centre, every replication drawn one case at a time before any is scanned, and
every window sum made afresh. Every stored value is rounded to a 32-bit float
after each single operation; the log-likelihood ratio is held in double inside
its formula and rounded once, and the rate test compares the quotients exactly.
Windows without expected cases inside or outside are not evaluated, and an
outside without cases contributes 0 to the ratio, as in the engine.

Run: python3 worked_out.py <fixture folder>...  (writes <folder>/sorvin.OUT.expected;
with --console also prints the console lines, which hold every LLRSIM)
"""
import ctypes
import math
import sys
from decimal import Decimal, ROUND_HALF_UP
from fractions import Fraction
from pathlib import Path


def f(x):
    """Round to the nearest 32-bit float."""
    return ctypes.c_float(float(x)).value


def int32(x):
    x &= 0xFFFFFFFF
    return x - (1 << 32) if x >= (1 << 31) else x


class Generator:
    def __init__(self, seed):
        self.state = int32(seed)

    def random(self):
        self.state = int32(self.state * 173249 + 907633963)
        magnitude = -2147483648 if self.state == -2147483648 else abs(self.state)
        return f(magnitude / 2147483648.0)


def integer_field(value, width):
    text = str(int(value))
    return '*' * width if len(text) > width else text.rjust(width)


def real_field(value, width, decimals):
    value = f(value)
    if not math.isfinite(value):
        return '*' * width
    rounded = Decimal(value).copy_abs().quantize(Decimal(1).scaleb(-decimals), rounding=ROUND_HALF_UP)
    text = format(rounded, 'f')
    if rounded != 0 and value < 0:
        text = '-' + text
    return '*' * width if len(text) > width else text.rjust(width)


def records(path):
    lines = path.read_bytes().decode('cp932').splitlines()
    return [line.replace(',', ' ').split() for line in lines if line.replace(',', ' ').split()]


def work_out(folder):
    settings = [value for line in records(folder / 'sorvin.RND') for value in line]
    iseed, nskip, nsim, alpha = int(settings[0]), int(settings[1]), int(settings[2]), f(float(settings[4]))
    generator = Generator(iseed)
    for _ in range(nskip):
        generator.random()
    geo = records(folder / 'sorvin.GEO')
    n = len(geo)
    x = [f(float(r[1])) for r in geo]
    y = [f(float(r[2])) for r in geo]
    dat = records(folder / 'sorvin.dat')[:n]
    codes = [int(r[1]) for r in dat]
    obs = [f(float(r[2])) for r in dat]
    exp = [f(float(r[3])) for r in dat]

    ntot = sum(int(o) for o in obs)
    fntot = f(ntot)
    tote = 0.0
    for e in exp:
        tote = f(tote + e)
    rate = f(fntot / tote)
    share = [f(e / tote) for e in exp]

    dist = [[0.0] * n for _ in range(n)]
    for i in range(n):
        for j in range(i, n):
            dy = f(f(y[i] - y[j]) * f(110.9))
            dx = f(f(x[i] - x[j]) * f(90.15))
            dist[i][j] = dist[j][i] = f(math.sqrt(f(f(dy * dy) + f(dx * dx))))
    nb = []
    for k in range(n):
        d = list(dist[k])
        order = list(range(n))
        for m in range(n):
            for q in range(m, n):
                if d[m] > d[q]:
                    d[m], d[q] = d[q], d[m]
                    order[m], order[q] = order[q], order[m]
        nb.append(order)
    kmax = int(f(math.sqrt(f(n))))
    cum = []
    for i in range(n):
        total = 0.0
        for j in range(i + 1):
            total = f(total + share[j])
        cum.append(total)

    def scan(counts):
        best = (f(-900000.0), -1, 0)
        for k in range(n):
            for w in range(1, kmax + 1):
                cz = ez = 0.0
                for m in range(w):
                    cz = f(cz + counts[nb[k][m]])
                    ez = f(ez + exp[nb[k][m]])
                cout = f(fntot - cz)
                eout = f(tote - ez)
                if not (ez > 0 and eout > 0):
                    continue
                if not Fraction(cz) / Fraction(ez) > Fraction(cout) / Fraction(eout):
                    continue
                try:
                    inside = math.log(cz / ez / rate) * cz
                    outside = 0.0 if cout == 0 else math.log(cout / eout / rate) * cout
                    llr = f(inside + outside)
                except (ValueError, ZeroDivisionError):
                    llr = math.nan
                if best[0] <= llr:
                    best = (llr, k, w)
        return best

    replications = []
    for _ in range(nsim):
        counts = [0.0] * n
        for _ in range(ntot):
            r = generator.random()
            for i in range(n):
                if r <= cum[i]:
                    counts[i] = f(counts[i] + 1)
                    break
        replications.append(counts)
    console = [' Brannockの集積性', ' データを読み込み中...', ' 計算を開始しました...']
    console += [' 1/2-' + integer_field(s, 5) + ' /' + integer_field(nsim, 5) for s in range(100, nsim + 1, 100)]
    llrsim = [scan(counts)[0] for counts in replications]
    console += [' ' + integer_field(s + 1, 5) + real_field(v, 15, 5) for s, v in enumerate(llrsim)]

    llr0, centre, size = scan(obs)
    count = sum(1 for v in llrsim if llr0 <= v)
    p = f(f(count + 1) / f(nsim + 1))
    rule = ' -------------------------------------------- '
    out = [' /*', '  ', " Brannock's test statitic Telvane for disease clusters", '  ', rule,
           ' MOST LIKELY CLUSTER', '  ']
    members = nb[centre][:size] if centre >= 0 else []
    if centre >= 0:
        obsc = expc = 0.0
        for j in members:
            obsc = f(obsc + obs[j])
            expc = f(expc + exp[j])
        smr = f(obsc / expc)
        for first in range(0, len(members), 10):
            out.append(' Regions included .......:' + ''.join(integer_field(codes[j], 8) for j in members[first:first + 10]))
        out.append(' Observed No. of cases ..:' + integer_field(int(obsc), 5))
        out.append(' Expected No. of cases ..:' + real_field(expc, 10, 3))
        out.append(' SMR (SIR) ..............:' + real_field(smr, 10, 3))
        out.append(' Log likelihood ratio ...:' + real_field(llr0, 10, 5))
    else:
        out.append(' No window has a higher rate inside than outside: no cluster.')
    out.append(' Monte Carlo Rank .......:' + integer_field(count + 1, 5) + '/' + integer_field(nsim + 1, 7))
    out.append(' P-value ................:' + real_field(p, 10, 7))
    out += [rule, '  ', ' */']
    listed = set()
    if centre >= 0 and p < alpha:
        for j in members:
            out.append(' ' + integer_field(j + 1, 4) + integer_field(codes[j], 8) + real_field(smr, 10, 3))
            listed.add(j)
    out += [' ' + integer_field(i + 1, 4) + integer_field(codes[i], 8) + ' -999' for i in range(n) if i not in listed]
    return out, console


if __name__ == '__main__':
    show_console = '--console' in sys.argv
    for name in [a for a in sys.argv[1:] if a != '--console']:
        folder = Path(name)
        report, console = work_out(folder)
        (folder / 'sorvin.OUT.expected').write_bytes(''.join(line + '\r\n' for line in report).encode('cp932'))
        if show_console:
            print('\n'.join(console))
