#!/usr/bin/python3
"""Works out the expected MeridexK.OUT and MeridexO.OUT of a fixture folder.

A second, independent reading of the clustering test written with numpy
float32 scalars and arrays (every operation rounded to a 32-bit float, sums
in the stated order) and scipy's regularized incomplete gamma function. It is
run by hand when a fixture is made (`/usr/bin/python3 work_out_expected.py
FOLDER`) and writes FOLDER/MeridexK.OUT.expected and FOLDER/MeridexO.OUT.expected;
the date lines of the report are written as "DATE" and skipped when compared.
"""
import math
import sys
from decimal import Decimal, ROUND_HALF_UP
from pathlib import Path

import numpy as np
from scipy.special import gammainc

F = np.float32


def numbers(path):
    text = Path(path).read_bytes().decode("ascii") if Path(path).exists() else ""
    return text.replace(",", " ").split()


def trunc(x):
    return int(math.trunc(float(x)))


def fixed(x, width, decimals):
    x = float(x)
    if not math.isfinite(x):
        return "*" * width
    d = Decimal(abs(x)).quantize(Decimal(1).scaleb(-decimals), rounding=ROUND_HALF_UP)
    text = f"{d:.{decimals}f}"
    if x < 0 and d != 0:
        text = "-" + text
    return "*" * width if len(text) > width else text.rjust(width)


def integer(x, width):
    text = str(int(x))
    return "*" * width if len(text) > width else text.rjust(width)


class Generator:
    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def random(self):
        self.state = (self.state * 173249 + 907633963) & 0xFFFFFFFF
        signed = self.state - (1 << 32) if self.state >= (1 << 31) else self.state
        magnitude = abs(signed) if signed != -(1 << 31) else signed
        return F(magnitude / 2147483648.0)


def ordered_product(a, b):
    n = a.shape[0]
    c = np.zeros((n, b.shape[1]), dtype=F)
    for l in range(n):
        acc = np.zeros(b.shape[1], dtype=F)
        for j in range(a.shape[1]):
            acc = acc + a[l, j] * b[j, :]
        c[l, :] = acc
    return c


def mat(a, b):
    n = a.shape[0]
    c1 = ordered_product(a, b)
    c2 = ordered_product(c1, c1)
    t3 = F(0)
    for l in range(n):
        for j in range(n):
            t3 = F(t3 + c2[l, j] * c1[j, l])
    t1 = F(0)
    t2 = F(0)
    for l in range(n):
        t1 = F(t1 + c1[l, l])
        t2 = F(t2 + c2[l, l])
    power = F(math.pow(float(t2), 1.5)) if t2 >= 0 else F("nan")
    with np.errstate(all="ignore"):
        skew = F(F(t3 * F(2.828427)) / power)
        df = F(F(F(8) / skew) / skew)
    return t1, F(F(2) * t2), df


def weights(dist, radius):
    n = dist.shape[0]
    w = np.zeros((n, n), dtype=F)
    for i in range(n):
        for j in range(n):
            ratio = F(dist[i, j] / radius)
            argument = F(F(-4) * F(ratio * ratio))
            w[i, j] = F(math.exp(float(argument)))
    return w


def pvalue(c, ec, vc, df):
    if not (vc > 0 and math.isfinite(vc) and df > 0 and math.isfinite(df)):
        return F(1)
    with np.errstate(all="ignore"):
        z = F(F(c - ec) / np.sqrt(vc))
        xg = F(F(F(np.sqrt(F(F(2) * df)) * z) + df) / F(2))
    if xg < 0:
        xg = F(0)
    shape = F(df / F(2))
    if not math.isfinite(xg) or not shape > 0:
        return F(1)
    return F(F(1) - F(gammainc(float(shape), float(xg))))


def work_out(folder):
    folder = Path(folder)
    s = numbers(folder / "Meridex.RND")
    iseed, nskip, nsim, nstrata = (int(v) for v in s[:4])
    alpha = F(s[4])
    geo = numbers(folder / "Meridex.GEO")
    codes = [int(v) for v in geo[0::3]]
    x = [F(v) for v in geo[1::3]]
    y = [F(v) for v in geo[2::3]]
    n = len(codes)
    dat = numbers(folder / "Meridex.DAT")
    observed = [F(v) for v in dat[2::4]][: n * nstrata]
    expected = [F(v) for v in dat[3::4]][: n * nstrata]

    generator = Generator(iseed)
    for _ in range(nskip):
        generator.random()
    ncas = sum(trunc(o) for o in observed)
    report = [" /*", " DATE"]

    dist = np.zeros((n, n), dtype=F)
    dmax = F(0)
    for i in range(n):
        for j in range(i, n):
            dy = F(F(y[i] - y[j]) * F(110.9))
            dx = F(F(x[i] - x[j]) * F(90.15))
            dist[i, j] = dist[j, i] = np.sqrt(F(F(dy * dy) + F(dx * dx)))
            if dist[i, j] >= dmax:
                dmax = dist[i, j]
    third = F(dmax / F(3))
    step = F(third / F(20))
    lam = [F(0.01)] + [F(trunc(F(F(step * F(i)) + F(1)))) for i in range(1, 21)]

    nobs = [0] * n
    pexp = np.zeros(n, dtype=F)
    vcov = np.zeros((n, n), dtype=F)
    simcnt = np.zeros((nsim + 1, n), dtype=F)
    for k in range(nstrata):
        o = observed[k * n:(k + 1) * n]
        e = expected[k * n:(k + 1) * n]
        sumk = F(0)
        for i in range(n):
            nobs[i] = trunc(nobs[i] + float(o[i]))
            sumk = F(sumk + o[i])
        total = F(0)
        for i in range(n):
            total = F(total + e[i])
        p = []
        for i in range(n):
            if total == 0:
                report.append(" S=0")
                p.append(F(0))
            else:
                p.append(F(e[i] / total))
            pexp[i] = F(pexp[i] + F(sumk * p[i]))
        nk = trunc(sumk)
        for i in range(n):
            for j in range(n):
                delta = F(1) if i == j else F(0)
                vcov[i, j] = F(vcov[i, j] + F(sumk * F(F(delta * p[i]) - F(p[i] * p[j]))))
        cum = []
        for i in range(n):
            acc = F(0)
            for m in range(i + 1):
                acc = F(acc + p[m])
            cum.append(acc)
        for s_ in range(nsim):
            c = [F(0)] * n
            for _ in range(nk):
                r = generator.random()
                for i in range(n):
                    if r <= cum[i]:
                        c[i] = F(c[i] + F(1))
                        break
            for i in range(n):
                simcnt[s_, i] = F(simcnt[s_, i] + c[i])
    if ncas != 0:
        for i in range(n):
            pexp[i] = F(pexp[i] / F(ncas))
            for j in range(n):
                vcov[i, j] = F(vcov[i, j] / F(ncas))
    else:
        report.append(" NCAS=0")
    for i in range(n):
        simcnt[nsim, i] = F(nobs[i])

    table = []
    for i in range(n):
        table.append(" " + integer(i + 1, 6) + integer(codes[i], 6) + fixed(F(nobs[i]), 15, 6)
                     + fixed(F(F(ncas) * pexp[i]), 15, 6))
    (folder / "MeridexK.OUT.expected").write_bytes(("\r\n".join(table) + "\r\n").encode("ascii"))

    with np.errstate(all="ignore"):
        dev = np.zeros((nsim + 1, n), dtype=F)
        for s_ in range(nsim + 1):
            for j in range(n):
                dev[s_, j] = F(F(simcnt[s_, j] / F(ncas)) - pexp[j])
        pval = np.zeros((nsim + 1, 21), dtype=F)
        for l in range(21):
            w = weights(dist, lam[l])
            ec, vc, df = mat(w, vcov)
            for s_ in range(nsim + 1):
                tv = np.zeros(n, dtype=F)
                for j in range(n):
                    tv = tv + dev[s_, j] * w[j, :]
                c = F(0)
                for i in range(n):
                    c = F(c + F(dev[s_, i] * tv[i]))
                pval[s_, l] = pvalue(F(F(ncas) * c), ec, vc, df)

    pmin = []
    for s_ in range(nsim + 1):
        m = F(100000)
        for l in range(21):
            if pval[s_, l] < m:
                m = pval[s_, l]
        pmin.append(m)
    second = F(100000)
    lbest = 0
    for l in range(21):
        if pval[nsim, l] < second:
            second = pval[nsim, l]
            lbest = l
    count = sum(1 for s_ in range(nsim) if pmin[s_] <= pmin[nsim])
    padj = F(F(count + 1) / F(nsim + 1))

    w = weights(dist, lam[lbest])
    d = dev[nsim]
    tv = []
    with np.errstate(all="ignore"):
        for i in range(n):
            acc = F(0)
            for j in range(n):
                acc = F(acc + F(d[i] * F(d[j] * w[j, i])))
            tv.append(acc)
    tsum = F(0)
    for v in tv:
        tsum = F(tsum + v)
    areas = []
    for i in range(n):
        share = F(tv[i] / tsum) if tsum != 0 and math.isfinite(tsum) else F(0)
        areas.append([share, nobs[i], pexp[i], codes[i]])
    for i in range(n):
        for j in range(i, n):
            if areas[i][0] <= areas[j][0]:
                areas[i], areas[j] = areas[j], areas[i]
    total = F(0)
    for a in areas:
        total = F(total + a[0])
    mean = F(total / F(n))
    squares = F(0)
    for a in areas:
        squares = F(squares + F(F(a[0] - mean) * F(a[0] - mean)))
    with np.errstate(all="ignore"):
        sd = np.sqrt(F(squares / F(n - 1)))

    report += [" Wexley's test statistic Pmin for disease clusters", "  ",
               " (1) The profile P-value of C for lambda", "  ",
               " " + "lambda ".rjust(15) + " Unadjusted P-value "]
    for l in range(21):
        report.append(" " + fixed(lam[l], 15, 5) + fixed(pval[nsim, l], 15, 5))
    report += ["  ", " (2) The adjusted P-value", "  ",
               " Monte Carlo Rank .......:" + integer(count + 1, 5) + "/" + integer(nsim + 1, 7),
               " Adjusted P-value .......:" + fixed(padj, 10, 7), "  ",
               " (3) Study regions in the descending order of Percent cont.", "  ",
               " " + "No.".rjust(6) + "Region".rjust(10) + "Observed".rjust(10) + "Expected".rjust(10)
               + "SMR".rjust(10) + "Percent Cont".rjust(15) + "Stnd Per Cont".rjust(15)]
    rows = []
    for j, (share, obs, pe, code) in enumerate(areas, start=1):
        exp_ = F(F(ncas) * pe)
        smr = F(F(obs) / exp_) if exp_ != 0 else F(-999)
        pct = F(share * F(100))
        spc = F(F(share - mean) / sd) if sd != 0 and math.isfinite(sd) else F(0)
        full = (" " + integer(j, 6) + integer(code, 10) + integer(obs, 10) + fixed(exp_, 10, 3)
                + fixed(smr, 10, 3) + fixed(pct, 15, 3) + fixed(spc, 15, 3))
        report.append(full)
        rows.append(full if spc >= 2 and padj < alpha else " " + integer(j, 6) + integer(code, 10) + " 0 0 -999")
    report += ["  ", " DATE", " */"] + rows
    (folder / "MeridexO.OUT.expected").write_bytes(("\r\n".join(report) + "\r\n").encode("ascii"))


if __name__ == "__main__":
    for folder in sys.argv[1:]:
        work_out(folder)
