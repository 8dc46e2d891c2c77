#!/usr/bin/env python3
"""Prints the constants of engines/trig.h: the two long double parts of pi/2,
the table of sinh(k/4) and cosh(k/4) as head and tail, and the polynomial
coefficients of the four kernels (near-minimax fits by Chebyshev
interpolation, each rounded to the 64-bit mantissa of long double). Needs
mpmath. The figures after each fit are log2 of its worst error, relative to
the function value, with the rounded coefficients."""
import mpmath as mp

mp.mp.dps = 80


def ld(x):
    """x rounded to nearest with a 64-bit mantissa."""
    x = mp.mpf(x)
    if x == 0:
        return x
    m, e = mp.frexp(x)
    return mp.ldexp(mp.nint(mp.ldexp(m, 64)), e - 64)


def lit(x):
    """A C++ hexadecimal long double literal that is exactly x."""
    x = ld(x)
    if x == 0:
        return "0.0L"
    m, e = mp.frexp(x)
    mant = int(mp.ldexp(m, 64))
    sign = "-" if mant < 0 else ""
    return "%s0x%016XP%dL" % (sign, abs(mant), e - 64)


def fit(f, zmax, degree):
    coeffs = mp.chebyfit(f, [0, zmax], degree + 1)[::-1]  # lowest first
    return [ld(c) for c in coeffs]


def horner(coeffs, z):
    s = mp.mpf(0)
    for c in reversed(coeffs):
        s = s * z + c
    return s


def kernel(name, f, zmax, degree, rel):
    c = fit(f, zmax, degree)
    worst = max(abs((horner(c, z) - f(z)) * rel(z)) for z in mp.linspace(0, zmax, 2000))
    print("// %s, degree %d on [0, %s]: error 2^%s" % (name, degree, mp.nstr(zmax, 6),
                                                        mp.nstr(mp.log(worst, 2), 4)))
    print("inline constexpr ext k%s[] = {%s};" % (name, ", ".join(lit(x) for x in c)))


def limit(g, at0):
    return lambda z: at0 if z == 0 else g(z)


# sin h = h - h z S(z), cos h = 1 - z C(z), z = h^2, |h| <= pi/4 (a margin over).
zc = mp.mpf("0.7854") ** 2
S = limit(lambda z: (1 - mp.sin(mp.sqrt(z)) / mp.sqrt(z)) / z, mp.mpf(1) / 6)
C = limit(lambda z: (1 - mp.cos(mp.sqrt(z))) / z, mp.mpf(1) / 2)
# sinh r = r + r z SH(z), cosh r = 1 + z CH(z), |r| <= 1/8.
zh = mp.mpf(1) / 64
SH = limit(lambda z: (mp.sinh(mp.sqrt(z)) / mp.sqrt(z) - 1) / z, mp.mpf(1) / 6)
CH = limit(lambda z: (mp.cosh(mp.sqrt(z)) - 1) / z, mp.mpf(1) / 2)

half_pi = mp.pi / 2
p1 = ld(half_pi)
p2 = ld(half_pi - p1)
print("inline constexpr ext kHalfPi1 = %s;" % lit(p1))
print("inline constexpr ext kHalfPi2 = %s;" % lit(p2))
print("// pi/2 - kHalfPi1 - kHalfPi2 = %s" % mp.nstr(half_pi - p1 - p2, 5))
kernel("SinPoly", S, zc, 6, lambda z: z)
kernel("CosPoly", C, zc, 7, lambda z: z / mp.cos(mp.sqrt(z)))
kernel("SinhPoly", SH, zh, 4, lambda z: z)
kernel("CoshPoly", CH, zh, 4, lambda z: z)
rows = []
for k in range(9):
    for f in (mp.sinh, mp.cosh):
        v = f(mp.mpf(k) / 4)
        hi = ld(v)
        rows.append((lit(hi), lit(v - hi)))
print("inline constexpr HeadTail kQuarterSinhCosh[9][2] = {")
for k in range(9):
    s, c = rows[2 * k], rows[2 * k + 1]
    print("    {{%s, %s}, {%s, %s}}," % (s[0], s[1], c[0], c[1]))
print("};")
