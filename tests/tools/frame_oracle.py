#!/usr/bin/python3
# Solves the steel frames of tests/elements/FrameModels.h on its own, for
# the displacements FrameVerdictsTest.cpp expects:
#   /usr/bin/python3 tests/tools/frame_oracle.py [name filter]   (a minute and a half)
# (numpy and scipy). Prints per model the watched displacement in mm (a
# closed form where there is one, else the assembled system solved with
# residuals in extended precision) and the smallest eigenvalue of the
# stiffness scaled to a unit diagonal, D^-1/2 K D^-1/2 (zero for a mechanism;
# a mechanism whose load does no work on its free motion is solved held
# against that motion as well).
import numpy as np
import scipy.linalg as sl
import scipy.sparse as sp

E, G, STEEL = 210000.0, 81000.0, 7.85
IPE330 = (6000.0, 1.0e8)             # A, I
HEA200 = (5400.0, 3.6e7)
ROD30 = (707.0, 39760.0)
HEA200S = (5400.0, 1.3e7, 3.6e7)     # A, Iv, Iw
IPE200S = (2850.0, 1.4e6, 1.9e7)


def weight(length, area):           # N, lengths in mm
    return STEEL * length * area * 9810.0 / 1e9


class Model:
    def __init__(self, ndim, ndln, weight_on):
        self.ndim, self.ndln, self.weight_on = ndim, ndln, weight_on
        self.x, self.elements, self.loads, self.fixed = [], [], {}, set()

    def node(self, x):
        self.x.append(np.array(x, float))
        return len(self.x) - 1

    def load(self, n, f):
        self.loads[n] = self.loads.get(n, np.zeros(self.ndln)) + np.array(f, float)

    def support(self, n, flags):
        for d, f in enumerate(flags):
            if f == 1:
                self.fixed.add(n * self.ndln + d)

    # A beam under self-weight: nine inner nodes at the middles of nine
    # ninths, each carrying a ninth of its weight.
    def beam(self, a, b, section):
        if not self.weight_on:
            self.elements.append(('beam', a, b, section))
            return
        d = self.x[b] - self.x[a]
        L = np.linalg.norm(d)
        share = np.zeros(self.ndln)
        share[1] = -weight(L, section[0]) / 9.0
        prev = a
        for k in range(9):
            n = self.node(self.x[a] + d / 18.0 + k * d / 9.0)
            self.load(n, share)
            self.elements.append(('beam', prev, n, section))
            prev = n
        self.elements.append(('beam', prev, b, section))

    def bar(self, a, b, area):
        self.elements.append(('bar', a, b, area))
        if self.weight_on:
            W = weight(np.linalg.norm(self.x[b] - self.x[a]), area)
            for n in (a, b):
                f = np.zeros(self.ndln)
                f[1] = -W / 2.0
                self.load(n, f)

    def members(self, a, x, n, section):
        x0 = self.x[a]
        prev = a
        for k in range(1, n + 1):
            nxt = self.node(x0 + (np.array(x, float) - x0) * k / n)
            self.beam(prev, nxt, section)
            prev = nxt
        return prev

    # The stiffness of the free degrees of freedom, sparse.
    def stiffness(self, dtype=float):
        rows, cols, vals = [], [], []
        for kind, a, b, s in self.elements:
            k = element(self, kind, a, b, s, dtype)
            dofs = element_dofs(self, kind, a, b)
            for i, p in enumerate(dofs):
                for j, q in enumerate(dofs):
                    rows.append(p), cols.append(q), vals.append(k[i, j])
        n = len(self.x) * self.ndln
        free = self.free()
        if dtype is float:
            K = sp.coo_matrix((vals, (rows, cols)), shape=(n, n)).tocsr()
            return K[free][:, free]
        K = np.zeros((n, n), dtype)
        np.add.at(K, (np.array(rows), np.array(cols)), np.array(vals, dtype))
        return K[np.ix_(free, free)]

    def force(self):
        F = np.zeros(len(self.x) * self.ndln)
        for n, f in self.loads.items():
            F[n * self.ndln:(n + 1) * self.ndln] += f
        return F

    def free(self):
        return [i for i in range(len(self.x) * self.ndln) if i not in self.fixed]


def element_dofs(m, kind, a, b):
    if kind == 'bar':
        return [a * m.ndln + d for d in range(m.ndim)] + [b * m.ndln + d for d in range(m.ndim)]
    return list(range(a * m.ndln, (a + 1) * m.ndln)) + list(range(b * m.ndln, (b + 1) * m.ndln))


def bending(EI, L):
    return np.array([[12 * EI / L**3, 6 * EI / L**2, -12 * EI / L**3, 6 * EI / L**2],
                     [6 * EI / L**2, 4 * EI / L, -6 * EI / L**2, 2 * EI / L],
                     [-12 * EI / L**3, -6 * EI / L**2, 12 * EI / L**3, -6 * EI / L**2],
                     [6 * EI / L**2, 2 * EI / L, -6 * EI / L**2, 4 * EI / L]])


def element(m, kind, a, b, s, dtype):
    d = (m.x[b] - m.x[a]).astype(dtype)
    L = np.sqrt(np.sum(d * d))
    if kind == 'bar':
        c = d / L
        k = E * s / L * np.outer(c, c)
        return np.block([[k, -k], [-k, k]])
    if m.ndim == 2:
        c, sn = d / L
        A, I = s
        kl = np.zeros((6, 6), dtype)
        kl[np.ix_([0, 3], [0, 3])] = E * A / L * np.array([[1, -1], [-1, 1]])
        kl[np.ix_([1, 2, 4, 5], [1, 2, 4, 5])] = bending(E * I, L)
        R = np.array([[c, sn, 0], [-sn, c, 0], [0, 0, 1]], dtype)
    else:
        A, Iv, Iw = s
        x1 = d / L
        plan = np.hypot(d[0], d[2])
        if plan > 0:
            z1 = np.array([-d[2], 0, d[0]], dtype) / plan    # horizontal
        else:
            z1 = np.array([0, 0, 1], dtype)
        y1 = np.cross(z1, x1)                                # upwards
        R = np.array([x1, y1, z1], dtype)
        kl = np.zeros((12, 12), dtype)
        kl[np.ix_([0, 6], [0, 6])] = E * A / L * np.array([[1, -1], [-1, 1]])
        kl[np.ix_([3, 9], [3, 9])] = G * (Iv + Iw) / L * np.array([[1, -1], [-1, 1]])
        kl[np.ix_([1, 5, 7, 11], [1, 5, 7, 11])] = bending(E * Iw, L)
        S = np.diag([1, -1, 1, -1])                          # w' and θv' turn the other way
        kl[np.ix_([2, 4, 8, 10], [2, 4, 8, 10])] = S @ bending(E * Iv, L) @ S
    T = sl.block_diag(*([R] * (kl.shape[0] // 3))).astype(dtype)
    return T.T @ kl @ T


# ---- The structures (in mm) ----

def cantilever(members, weight_on):
    m = Model(2, 3, weight_on)
    root = m.node([0, 0])
    tip = m.members(root, [10000, 0], members, IPE330)
    m.support(root, [1, 1, 1])
    m.load(tip, [0, -630, 0])
    return m, tip, 1


def sway_girder():
    m = Model(2, 3, True)
    base = m.node([0, 0])
    left = m.members(base, [0, 4000], 1, ROD30)
    right = m.members(left, [10000, 4000], 10, IPE330)
    m.support(base, [1, 1, 1])
    m.support(left, [0, 1, 0])
    m.support(right, [0, 1, 0])
    m.load(right, [1000, 0, 0])
    return m, right, 0


def gallows():
    m = Model(2, 3, True)
    base = m.node([0, 0])
    top = m.members(base, [0, 4000], 4, HEA200)
    end = m.members(top, [3000, 4000], 3, HEA200)
    m.support(base, [1, 1, 1])
    m.load(end, [0, -2000, 0])
    return m, end, 1


def portal(on_rollers):
    m = Model(2, 3, True)
    a = m.node([0, 0])
    left = m.members(a, [0, 4000], 5, HEA200)
    right = m.members(left, [6000, 4000], 10, IPE330)
    b = m.members(right, [6000, 0], 5, HEA200)
    if on_rollers:
        m.support(a, [0, 1, 0])
        m.support(b, [0, 1, 0])
    else:
        m.support(a, [1, 1, 1])
    m.load(left, [1000, 0, 0])
    return m, (left if on_rollers else b), 0


# Loaded down at the top of its left post, the portal slides along x under
# no work of the load: held along x at its left foot, it keeps the same
# equilibrium (held=True), which a calculation that computes it must show
# but for a slide.
def long_portal(down=False, held=False):
    m = Model(2, 3, False)
    a = m.node([0, 0])
    left = m.members(a, [0, 2.0e6], 1, (13350.0, 2.769e8))
    right = m.members(left, [4.0e6, 2.0e6], 18, (8682.0, 1.045e8))
    m.members(right, [4.0e6, 0], 1, ROD30)
    m.support(a, [1 if held else 0, 1, 0])
    m.support(right + 1, [0, 1, 0])
    if down:
        m.load(left, [0, -1000, 0])
        return m, left, 1
    m.load(a, [1000, 0, 0])
    return m, a, 0


def space_bracket(on_rollers):
    m = Model(3, 6, True)
    foot = m.node([0, 0, 0])
    top = m.members(foot, [0, 3000, 0], 3, HEA200S)
    ax = m.members(top, [4000, 3000, 0], 4, IPE200S)
    az = m.members(top, [0, 3000, 4000], 4, IPE200S)
    m.beam(ax, az, IPE200S)
    if on_rollers:
        for n in (foot, ax, az):
            m.support(n, [0, 1, 0, 0, 0, 0])
    else:
        m.support(foot, [1] * 6)
    m.load(ax, [0, -1000, 0, 0, 0, 0])
    return m, ax, 1


def collinear_bars():
    m = Model(2, 2, False)
    a, mid, b = m.node([0, 0]), m.node([2000, 0]), m.node([4000, 0])
    m.bar(a, mid, 1000.0)
    m.bar(mid, b, 1000.0)
    m.support(a, [1, 1])
    m.support(b, [1, 1])
    m.load(mid, [0, -1000])
    return m, mid, 1


def flat_net():
    m = Model(3, 3, True)
    n = 4
    at = lambda i, k: i + (n + 1) * k
    for k in range(n + 1):
        for i in range(n + 1):
            m.node([1000 * i, 0, 1000 * k])
    for k in range(n + 1):
        for i in range(n + 1):
            if i < n:
                m.bar(at(i, k), at(i + 1, k), 500.0)
            if k < n:
                m.bar(at(i, k), at(i, k + 1), 500.0)
            if i < n and k < n:
                m.bar(at(i, k), at(i + 1, k + 1), 300.0)
                m.bar(at(i + 1, k), at(i, k + 1), 300.0)
            if i in (0, n) or k in (0, n):
                m.support(at(i, k), [1, 1, 1])
    return m, at(2, 2), 1


# ---- Solving ----

def scaled_least_eigenvalue(K):
    # a zero diagonal (a degree of freedom nothing holds) keeps its zero row
    diag = K.diagonal()
    d = sp.diags(np.where(diag > 0, 1.0 / np.sqrt(np.where(diag > 0, diag, 1.0)), 1.0))
    S = (d @ K @ d).tocsr()
    if S.shape[0] > 4000:
        # a chain: banded storage, the lowest eigenvalue alone
        coo = S.tocoo()
        bw = int(np.max(np.abs(coo.col - coo.row)))
        band = np.zeros((bw + 1, S.shape[0]))
        for k in range(bw + 1):
            band[bw - k, k:] = S.diagonal(k)
        return sl.eigvals_banded(band, select='i', select_range=(0, 0))[0]
    return np.linalg.eigvalsh(S.toarray())[0]


def solve_refined(m):
    free = m.free()
    K = m.stiffness()
    Kx = m.stiffness(np.longdouble)
    F = m.force()[free]
    lu = sl.lu_factor(K.toarray())
    u = np.zeros(len(free), np.longdouble)
    for _ in range(30):
        r = F.astype(np.longdouble) - Kx @ u
        du = sl.lu_solve(lu, r.astype(float))
        u = u + du.astype(np.longdouble)
        if np.max(np.abs(du)) <= 1e-19 * np.max(np.abs(u)):
            break
    full = np.zeros(len(m.x) * m.ndln, np.longdouble)
    full[free] = u
    return full, K


# Tip of a cantilever of length L clamped at x = 0 under downward point
# loads P at a: δ = Σ P a² (3L - a) / 6EI (exact at the nodes of beam elements).
def cantilever_tip(m, L=10000.0, I=IPE330[1]):
    return sum(-f[1] * m.x[n][0] ** 2 * (3 * L - m.x[n][0]) / (6 * E * I) for n, f in m.loads.items())


MODELS = [
    ('Cantilever10WithWeight', lambda: cantilever(10, True), True),
    ('Cantilever20WithWeight', lambda: cantilever(20, True), True),
    ('Cantilever150', lambda: cantilever(150, False), True),
    ('Cantilever1000WithWeight', lambda: cantilever(1000, True), True),
    ('GirderHeldByASlenderColumn', sway_girder, False),
    ('Gallows', gallows, False),
    ('PortalClampedAtOneFoot', lambda: portal(False), False),
    ('SpaceBracket', lambda: space_bracket(False), False),
    ('PortalOnTwoRollers', lambda: portal(True), None),
    ('LongPortalOnTwoRollers', long_portal, None),
    ('LongPortalLoadedDown', lambda: long_portal(down=True), lambda: long_portal(down=True, held=True)),
    ('SpaceBracketOnRollers', lambda: space_bracket(True), None),
    ('NodeBetweenCollinearBars', collinear_bars, None),
    ('FlatNetLoadedAcross', flat_net, None),
]

if __name__ == '__main__':
    import sys
    only = sys.argv[1] if len(sys.argv) > 1 else ''
    print('%-28s %9s %22s %12s' % ('model', 'equations', 'displacement [mm]', 'scaled λmin'))
    for name, make, closed in MODELS:
        if only not in name:
            continue
        m, node, dof = make()
        free = m.free()
        K = m.stiffness()
        lam = scaled_least_eigenvalue(K)
        if closed is None:
            shown = 'mechanism'
        elif callable(closed):
            # a mechanism whose load does no work on its free motion: the
            # displacement of the same held against that motion, and the
            # scaled smallest eigenvalue of that
            held, _, _ = closed()
            u, Kh = solve_refined(held)
            shown = '%.12g held (λmin %.3e)' % (float(u[node * m.ndln + dof]), scaled_least_eigenvalue(Kh))
        elif closed:
            shown = '%.12g' % -cantilever_tip(m)
            if len(free) < 4000:
                u, _ = solve_refined(m)
                shown += ' (solved %.12g)' % float(u[node * m.ndln + dof])
        else:
            u, _ = solve_refined(m)
            shown = '%.12g' % float(u[node * m.ndln + dof])
        print('%-28s %9d %22s %12.3e' % (name, len(free), shown, lam))
