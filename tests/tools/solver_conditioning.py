#!/usr/bin/python3
# The badly conditioned structures of tests/core/SolverRuleTest.cpp
# (SolverConditioning), assembled on their own, in mm and N:
#   /usr/bin/python3 tests/tools/solver_conditioning.py      (ten seconds)
# (numpy and scipy). Prints per structure the smallest eigenvalue of its
# stiffness scaled to a unit diagonal, D^-1/2 K D^-1/2 (from the banded
# matrix, by LAPACK's dsbevx, and again as the Rayleigh quotient of its
# vector refined by inverse iteration), and the tip's displacement solved
# with residuals in extended precision.
import numpy as np
import scipy.linalg as sl

E = 210000.0


def banded_upper(K, w):
    n = K.shape[0]
    ab = np.zeros((w + 1, n))
    for d in range(w + 1):
        ab[w - d, d:] = np.diagonal(K, d)
    return ab


def cantilever(members, length=1.0e4, A=6000.0, I=1.0e8, P=-10000.0, N=1000.0):
    # Plane beams along x, node k at x = length k / members, clamped at 0:
    # unknowns (u, v, rotation) of nodes 1 .. members.
    n = 3 * members
    K = np.zeros((n, n))
    F = np.zeros(n)
    L = length / members
    ea, k12, k6, k4, k2 = E * A / L, 12 * E * I / L**3, 6 * E * I / L**2, 4 * E * I / L, 2 * E * I / L
    k = np.array([[ea, 0, 0, -ea, 0, 0], [0, k12, k6, 0, -k12, k6], [0, k6, k4, 0, -k6, k2],
                  [-ea, 0, 0, ea, 0, 0], [0, -k12, -k6, 0, k12, -k6], [0, k6, k2, 0, -k6, k4]])
    for e in range(members):
        dofs = [3 * (e - 1) + d for d in range(3)] + [3 * e + d for d in range(3)]
        for i in range(6):
            for j in range(6):
                if dofs[i] >= 0 and dofs[j] >= 0:
                    K[dofs[i], dofs[j]] += k[i, j]
    F[n - 3], F[n - 2] = N, P
    return K, F, 5, n - 2


def strip(bays, EA=E * 1000.0):
    # Square bays of 1000 mm: nodes (i, 0), (i, 1), chords, posts, a diagonal
    # from (i, 0) to (i + 1, 1); the nodes at i = 0 pinned; the tip pulled down.
    n = 4 * bays
    K = np.zeros((n, n))
    F = np.zeros(n)

    def eq(i, j, d):
        return -1 if i == 0 else 4 * (i - 1) + 2 * j + d

    def bar(i0, j0, i1, j1):
        dx, dy = 1000.0 * (i1 - i0), 1000.0 * (j1 - j0)
        L = np.hypot(dx, dy)
        c = np.array([dx / L, dy / L])
        kk = EA / L * np.outer(c, c)
        a, b = [eq(i0, j0, d) for d in range(2)], [eq(i1, j1, d) for d in range(2)]
        for p in range(2):
            for q in range(2):
                for (r, s, sign) in ((a[p], a[q], 1), (b[p], b[q], 1), (a[p], b[q], -1), (b[p], a[q], -1)):
                    if r >= 0 and s >= 0:
                        K[r, s] += sign * kk[p, q]

    for i in range(bays + 1):
        bar(i, 0, i, 1)
        if i == bays:
            break
        bar(i, 1, i + 1, 1)
        bar(i, 0, i + 1, 0)
        bar(i, 0, i + 1, 1)
    F[eq(bays, 1, 1)] = -1000.0
    return K, F, 7, eq(bays, 1, 1)


def refined_solution(K, F, w):
    ab = banded_upper(K, w)
    x = sl.solveh_banded(ab, F)
    Kl, Fl = K.astype(np.longdouble), F.astype(np.longdouble)
    for _ in range(3):
        r = (Fl - Kl @ x.astype(np.longdouble)).astype(float)
        x = x + sl.solveh_banded(ab, r)
    return x


def scaled_smallest(K, w):
    d = np.sqrt(np.diag(K))
    S = K / np.outer(d, d)
    ab = banded_upper(S, w)
    lam = sl.eig_banded(ab, eigvals_only=True, select='i', select_range=(0, 0))[0]
    # Inverse iteration on S, its Rayleigh quotient in extended precision.
    v = np.ones(S.shape[0])
    for _ in range(30):
        v = sl.solveh_banded(ab, v)
        v /= np.linalg.norm(v)
    vl = v.astype(np.longdouble)
    rq = float(vl @ (S.astype(np.longdouble) @ vl) / (vl @ vl))
    return lam, rq


for name, (K, F, w, tip) in (("cantilever 300 members", cantilever(300)),
                             ("cantilever 1000 members", cantilever(1000)),
                             ("truss strip 400 bays", strip(400)),
                             ("truss strip 1000 bays", strip(1000)),
                             ("truss strip 2000 bays", strip(2000))):
    lam, rq = scaled_smallest(K, w)
    x = refined_solution(K, F, w)
    print("%-24s n %5d  scaled smallest eigenvalue %.3e (dsbevx) %.3e (Rayleigh)  tip %.12g mm"
          % (name, K.shape[0], lam, rq, x[tip]))
