// Element stiffness and corner moments of the 12-term rectangle
//   w = α1 + α2·x + α3·y + α4·x² + α5·x·y + α6·y² + α7·x³ + α8·x²·y
//       + α9·x·y² + α10·y³ + α11·x³·y + α12·x·y³
// fixed by θx = −∂w/∂y, θy = +∂w/∂x and w at the four corners, held in
// closed form. Both are written in the element's own frame (node 1 at the
// origin, node 2 at (0, b), node 3 at (a, 0), node 4 at (a, b)); a mirrored
// element is brought to global axes by the signs of ElementFrame.
#include "elements/plate/FlexPlaque.h"

// Rows and columns: 3(k − 1) + 1 θx, + 2 θy, + 3 w of node k.
void FlexPlaque::CalculKe(Int32 e)
{
    cArray& xy = *cCORG;
    const Int32 n1 = ToInt32(cCONEC->Get(e, 1));
    const Int32 n4 = ToInt32(cCONEC->Get(e, 4));
    const ElementFrame f = Frame(xy.Get(n1, 1), xy.Get(n1, 2), xy.Get(n4, 1), xy.Get(n4, 2));

    const double a = f.a, b = f.b, r = a / b;
    const double D = Rigidity(), nD = poisson * D, G = 0.5 * (1.0 - poisson) * D;
    const double aa = a * a, bb = b * b, ab = a * b;
    const double aR = a * r, bR = b / r, rr = r * r;
    // Recurring diagonal blocks.
    const double txx = 20 * aa * D + 8 * bb * G;
    const double tyy = 20 * bb * D + 8 * aa * G;
    const double ww = 60 * rr * D + (60 / rr) * D + 30 * nD + 84 * G;

    matrice& k = *cVKE;
    auto put = [&k](Int32 i, Int32 j, double v) { k.Put(i, j, v); };
    put(1, 1, txx);
    put(2, 1, -15 * ab * nD);
    put(2, 2, tyy);
    put(3, 1, -30 * aR * D - 15 * b * nD - 6 * b * G);
    put(3, 2, 30 * bR * D + 15 * a * nD + 6 * a * G);
    put(3, 3, ww);
    put(4, 1, 10 * aa * D - 2 * bb * G);
    put(4, 2, 0.0);
    put(4, 3, -30 * aR * D - 6 * b * G);
    put(4, 4, txx);
    put(5, 1, 0.0);
    put(5, 2, 10 * bb * D - 8 * aa * G);
    put(5, 3, 15 * bR * D - 15 * a * nD - 6 * a * G);
    put(5, 4, 15 * ab * nD);
    put(5, 5, tyy);
    put(6, 1, 30 * aR * D + 6 * b * G);
    put(6, 2, 15 * bR * D - 15 * a * nD - 6 * a * G);
    put(6, 3, -60 * rr * D + (30 / rr) * D - 30 * nD - 84 * G);
    put(6, 4, 30 * aR * D + 15 * b * nD + 6 * b * G);
    put(6, 5, 30 * bR * D + 15 * a * nD + 6 * a * G);
    put(6, 6, ww);
    put(7, 1, 10 * aa * D - 8 * bb * G);
    put(7, 2, 0.0);
    put(7, 3, -15 * aR * D + 15 * b * nD + 6 * b * G);
    put(7, 4, 5 * aa * D + 2 * bb * G);
    put(7, 5, 0.0);
    put(7, 6, 15 * aR * D - 6 * b * G);
    put(7, 7, txx);
    put(8, 1, 0.0);
    put(8, 2, 10 * bb * D - 2 * aa * G);
    put(8, 3, 30 * bR * D + 6 * a * G);
    put(8, 4, 0.0);
    put(8, 5, 5 * bb * D + 2 * aa * G);
    put(8, 6, 15 * bR * D - 6 * a * G);
    put(8, 7, 15 * ab * nD);
    put(8, 8, tyy);
    put(9, 1, -15 * aR * D + 15 * b * nD + 6 * b * G);
    put(9, 2, -30 * bR * D - 6 * a * G);
    put(9, 3, 30 * rr * D - (60 / rr) * D - 30 * nD - 84 * G);
    put(9, 4, -15 * aR * D + 6 * b * G);
    put(9, 5, -15 * bR * D + 6 * a * G);
    put(9, 6, -30 * rr * D - (30 / rr) * D + 30 * nD + 84 * G);
    put(9, 7, -30 * aR * D - 15 * b * nD - 6 * b * G);
    put(9, 8, -30 * bR * D - 15 * a * nD - 6 * a * G);
    put(9, 9, ww);
    put(10, 1, 5 * aa * D + 2 * bb * G);
    put(10, 2, 0.0);
    put(10, 3, -15 * aR * D + 6 * b * G);
    put(10, 4, 10 * aa * D - 8 * bb * G);
    put(10, 5, 0.0);
    put(10, 6, 15 * aR * D - 15 * b * nD - 6 * b * G);
    put(10, 7, 10 * aa * D - 2 * bb * G);
    put(10, 8, 0.0);
    put(10, 9, -30 * aR * D - 6 * b * G);
    put(10, 10, txx);
    put(11, 1, 0.0);
    put(11, 2, 5 * bb * D + 2 * aa * G);
    put(11, 3, 15 * bR * D - 6 * a * G);
    put(11, 4, 0.0);
    put(11, 5, 10 * bb * D - 2 * aa * G);
    put(11, 6, 30 * bR * D + 6 * a * G);
    put(11, 7, 0.0);
    put(11, 8, 10 * bb * D - 8 * aa * G);
    put(11, 9, -15 * bR * D + 15 * a * nD + 6 * a * G);
    put(11, 10, -15 * ab * nD);
    put(11, 11, tyy);
    put(12, 1, 15 * aR * D - 6 * b * G);
    put(12, 2, -15 * bR * D + 6 * a * G);
    put(12, 3, -30 * rr * D - (30 / rr) * D + 30 * nD + 84 * G);
    put(12, 4, 15 * aR * D - 15 * b * nD - 6 * b * G);
    put(12, 5, -30 * bR * D - 6 * a * G);
    put(12, 6, 30 * rr * D - (60 / rr) * D - 30 * nD - 84 * G);
    put(12, 7, 30 * aR * D + 6 * b * G);
    put(12, 8, -15 * bR * D + 15 * a * nD + 6 * a * G);
    put(12, 9, -60 * rr * D + (30 / rr) * D - 30 * nD - 84 * G);
    put(12, 10, 30 * aR * D + 15 * b * nD + 6 * b * G);
    put(12, 11, -30 * bR * D - 15 * a * nD - 6 * a * G);
    put(12, 12, ww);
    k.MultipliK(1.0 / ((15 * a) * b));
    k.Symetrise();

    // Mirrored element: K = T·K'·T with T = diag(sy, sx, 1) per node.
    if (f.sx < 0.0 || f.sy < 0.0) {
        for (Int32 i = 1; i <= 12; ++i)
            for (Int32 j = 1; j <= 12; ++j)
                k.At(i, j) *= f.DofSign((i - 1) % 3 + 1) * f.DofSign((j - 1) % 3 + 1);
    }
}

// Rows: Mx, My, −Mxy of corners 1 to 4 (Mx = −D·(w,xx + ν·w,yy),
// My = −D·(w,yy + ν·w,xx), Mxy = −D·(1 − ν)·w,xy); columns θx, θy, w of
// nodes 1 to 4. Along each edge w is the cubic of its end values and
// slopes, so a bending row does not involve the diagonally opposite node.
void FlexPlaque::ConstHe(matrice& He, double a, double b)
{
    double rows[12][12];
    HeRows(a, b, rows);
    for (Int32 i = 1; i <= 12; ++i)
        for (Int32 j = 1; j <= 12; ++j)
            He.Put(i, j, rows[i - 1][j - 1]);
    He.MultipliK(1.0 / (a * b));
}

void FlexPlaque::HeRows(double a, double b, double out[12][12]) const
{
    const double r = a / b;
    const double D = Rigidity(), nD = poisson * D, G = 0.5 * (1.0 - poisson) * D;
    const double mx = (6 / r) * D + 6 * r * nD;  // w of the corner's own node, Mx row
    const double my = 6 * r * D + (6 / r) * nD;  // same, My row
    const double rows[12][12] = {
        {-4 * a * nD, 4 * b * D, mx, -2 * a * nD, 0, -6 * r * nD, 0, 2 * b * D, -(6 / r) * D, 0, 0, 0},
        {-4 * a * D, 4 * b * nD, my, -2 * a * D, 0, -6 * r * D, 0, 2 * b * nD, -(6 / r) * nD, 0, 0, 0},
        {2 * b * G, -2 * a * G, -2 * G, 0, 2 * a * G, 2 * G, -2 * b * G, 0, 2 * G, 0, 0, -2 * G},
        {2 * a * nD, 0, -6 * r * nD, 4 * a * nD, 4 * b * D, mx, 0, 0, 0, 0, 2 * b * D, -(6 / r) * D},
        {2 * a * D, 0, -6 * r * D, 4 * a * D, 4 * b * nD, my, 0, 0, 0, 0, 2 * b * nD, -(6 / r) * nD},
        {0, -2 * a * G, -2 * G, 2 * b * G, 2 * a * G, 2 * G, 0, 0, 2 * G, -2 * b * G, 0, -2 * G},
        {0, -2 * b * D, -(6 / r) * D, 0, 0, 0, -4 * a * nD, -4 * b * D, mx, -2 * a * nD, 0, -6 * r * nD},
        {0, -2 * b * nD, -(6 / r) * nD, 0, 0, 0, -4 * a * D, -4 * b * nD, my, -2 * a * D, 0, -6 * r * D},
        {2 * b * G, 0, -2 * G, 0, 0, 2 * G, -2 * b * G, -2 * a * G, 2 * G, 0, 2 * a * G, -2 * G},
        {0, 0, 0, 0, -2 * b * D, -(6 / r) * D, 2 * a * nD, 0, -6 * r * nD, 4 * a * nD, -4 * b * D, mx},
        {0, 0, 0, 0, -2 * b * nD, -(6 / r) * nD, 2 * a * D, 0, -6 * r * D, 4 * a * D, -4 * b * nD, my},
        {0, 0, -2 * G, 2 * b * G, 0, 2 * G, 0, -2 * a * G, 2 * G, -2 * b * G, 2 * a * G, -2 * G},
    };
    for (Int32 i = 0; i < 12; ++i)
        for (Int32 j = 0; j < 12; ++j)
            out[i][j] = rows[i][j];
}
