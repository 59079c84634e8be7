// Draws the program's eighteen bitmaps into a folder (default: the folder of
// this source's parent, resources/). Run once after a change of drawing:
//   build/resources/draw/draw_pictures resources
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace {

const QColor kFace(239, 239, 239);
const QColor kInk(40, 40, 40);
const QColor kBeam(30, 60, 150);
const QColor kForce(200, 30, 30);
const QColor kMoment(150, 40, 160);
const QColor kAxis(20, 120, 40);

QString gFolder;

void Save(const QString& name, int w, int h, const QColor& back, const std::function<void(QPainter&)>& draw)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(back);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    draw(p);
    p.end();
    img.save(gFolder + "/" + name + ".bmp", "BMP");
}

// Straight arrow from a to b with a filled head at b.
void Arrow(QPainter& p, QPointF a, QPointF b, const QColor& c, double width = 2.0, double head = 8.0)
{
    p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap));
    const QPointF d = b - a;
    const double len = std::hypot(d.x(), d.y());
    if (len <= 0)
        return;
    const QPointF u = d / len, n(-u.y(), u.x());
    p.drawLine(a, b - u * head * 0.6);
    QPolygonF tip{b, b - u * head + n * head * 0.45, b - u * head - n * head * 0.45};
    p.setBrush(c);
    p.setPen(Qt::NoPen);
    p.drawPolygon(tip);
    p.setBrush(Qt::NoBrush);
}

// Circular arrow about a centre, from angle a0 to a1 (degrees, counter-clockwise positive).
void ArcArrow(QPainter& p, QPointF c, double r, double a0, double a1, const QColor& col, double width = 2.0,
              double head = 7.0)
{
    const double k = M_PI / 180.0;
    QPainterPath path;
    const int steps = 24;
    for (int i = 0; i <= steps; ++i) {
        const double a = (a0 + (a1 - a0) * i / steps) * k;
        const QPointF q(c.x() + r * std::cos(a), c.y() - r * std::sin(a));
        i == 0 ? path.moveTo(q) : path.lineTo(q);
    }
    p.setPen(QPen(col, width, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(path);
    const double ae = a1 * k, sgn = a1 > a0 ? 1.0 : -1.0;
    const QPointF end(c.x() + r * std::cos(ae), c.y() - r * std::sin(ae));
    const QPointF tangent(-std::sin(ae) * sgn, -std::cos(ae) * sgn);
    Arrow(p, end - tangent * 2.0, end + tangent * 3.0, col, width, head);
}

void Label(QPainter& p, QPointF at, const QString& text, const QColor& c, int size = 11, bool bold = false)
{
    QFont f("DejaVu Sans");
    f.setPixelSize(size);
    f.setBold(bold);
    p.setFont(f);
    p.setPen(c);
    p.drawText(at, text);
}

void Node(QPainter& p, QPointF at, const QString& number)
{
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(Qt::white);
    p.drawEllipse(at, 7, 7);
    p.setBrush(Qt::NoBrush);
    QFont f("DejaVu Sans");
    f.setPixelSize(10);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRectF(at.x() - 7, at.y() - 7, 14, 14), Qt::AlignCenter, number);
}

void Beam(QPainter& p, QPointF a, QPointF b)
{
    p.setPen(QPen(kBeam, 5, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(a, b);
}

// ---- Tool button icons (24 x 24) ----

void Magnifier(QPainter& p, bool plus)
{
    p.setPen(QPen(kInk, 2));
    p.drawEllipse(QPointF(10, 10), 6.5, 6.5);
    p.setPen(QPen(kInk, 3.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(15, 15), QPointF(21, 21));
    p.setPen(QPen(kInk, 1.8));
    p.drawLine(QPointF(7, 10), QPointF(13, 10));
    if (plus)
        p.drawLine(QPointF(10, 7), QPointF(10, 13));
}

void RotationIcon(QPainter& p, bool aboutX, bool positive)
{
    // The axis, then an elliptic arrow turning round it.
    p.setPen(QPen(kAxis, 1.5, Qt::DashLine));
    if (aboutX)
        p.drawLine(QPointF(2, 12), QPointF(22, 12));
    else
        p.drawLine(QPointF(12, 2), QPointF(12, 22));
    p.save();
    p.translate(12, 12);
    if (aboutX)
        p.scale(0.45, 1.0);
    else
        p.scale(1.0, 0.45);
    ArcArrow(p, QPointF(0, 0), 8.5, positive ? 200 : 340, positive ? 520 : 20, kInk, 2.0, 6.0);
    p.restore();
    Label(p, aboutX ? QPointF(16, 22) : QPointF(15, 8), aboutX ? "x" : "y", kAxis, 9, true);
}

void PanArrow(QPainter& p, double angleDeg)
{
    p.translate(12, 12);
    p.rotate(-angleDeg);
    QPolygonF shape{{9, 0}, {1, -7}, {1, -3}, {-8, -3}, {-8, 3}, {1, 3}, {1, 7}};
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(QColor(90, 110, 160));
    p.drawPolygon(shape);
}

void SupportIcon(QPainter& p)
{
    QPolygonF tri{{12, 5}, {5, 16}, {19, 16}};
    p.setPen(QPen(kInk, 1.6));
    p.setBrush(QColor(120, 180, 120));
    p.drawPolygon(tri);
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(3, 18), QPointF(21, 18));
    for (int x = 5; x <= 21; x += 4)
        p.drawLine(QPointF(x, 18), QPointF(x - 3, 22));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(12, 5), 2.2, 2.2);
}

void ForceIcon(QPainter& p)
{
    Arrow(p, QPointF(12, 2), QPointF(12, 17), kForce, 2.5, 8);
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(12, 20), 2.5, 2.5);
}

void NodeNumberIcon(QPainter& p)
{
    p.setPen(QPen(kInk, 1.6));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(12, 12), 9, 9);
    Label(p, QPointF(0, 0), "", kInk);
    QFont f("DejaVu Sans");
    f.setPixelSize(11);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRectF(3, 3, 18, 18), Qt::AlignCenter, "12");
}

void ElementNumberIcon(QPainter& p)
{
    p.setPen(QPen(kBeam, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(2, 21), QPointF(22, 3));
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6.5, 7.5, 11, 9));
    QFont f("DejaVu Sans");
    f.setPixelSize(9);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRectF(6.5, 7.5, 11, 9), Qt::AlignCenter, "3");
}

// ---- Larger pictures ----

void Axes3D(QPainter& p)
{
    // Kept within the 83 pixels a window of the least width shows.
    const QPointF o(38, 52);
    Arrow(p, o, QPointF(74, 64), kForce, 2, 8);
    Arrow(p, o, QPointF(38, 8), kAxis, 2, 8);
    Arrow(p, o, QPointF(10, 78), kBeam, 2, 8);
    Label(p, QPointF(66, 80), "X", kForce, 13, true);
    Label(p, QPointF(46, 14), "Y", kAxis, 13, true);
    Label(p, QPointF(20, 84), "Z", kBeam, 13, true);
    p.setPen(QPen(kInk, 1));
    p.setBrush(kInk);
    p.drawEllipse(o, 2.5, 2.5);
}

// Curved arrow of a moment or a rotation: the arc c + r (cos t a + sin t b)
// for t from t0 to t1 (degrees), a and b the screen images of the two axes
// it turns from and to (a positive turn about their normal goes from a to b).
void Curl(QPainter& p, QPointF c, QPointF a, QPointF b, double r, double t0, double t1, const QColor& col)
{
    const double k = M_PI / 180.0;
    auto at = [&](double t) { return c + r * (std::cos(t * k) * a + std::sin(t * k) * b); };
    QPainterPath path;
    const int steps = 32;
    for (int i = 0; i <= steps; ++i) {
        const QPointF q = at(t0 + (t1 - t0) * i / steps);
        i == 0 ? path.moveTo(q) : path.lineTo(q);
    }
    p.setPen(QPen(col, 2.0, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(path);
    const double dt = t1 > t0 ? 6.0 : -6.0;
    Arrow(p, at(t1 - dt), at(t1), col, 2.0, 7.0);
}

void Axes(QPainter& p, QPointF o, const std::vector<std::pair<QPointF, QString>>& axes)
{
    for (const auto& [tip, name] : axes) {
        Arrow(p, o, o + tip, kAxis, 1.5, 7);
        const QPointF d = tip / std::hypot(tip.x(), tip.y());
        Label(p, o + tip + d * 6 + QPointF(-4, 4), name, kAxis, 12, true);
    }
}

// The 2-D element in its local axes (x from node 1 to node 2, y at +90
// degrees, turns counter-clockwise positive), with the arrow of each
// end-value field under or over the field's place (window fields less the
// picture's origin): axial at end 1 under Efx1 (6..136, 29..51), moment
// under Efm1 (194..324, 22..44), transverse over Efy1 (171..301, 116..138);
// at end 2 the same under Efx2 (533..663), Efm2 (341..471) and over Efy2
// (370..500). Efx2 shows minus the axial value, so its arrow points to -x.
void Element2D(QPainter& p)
{
    const QPointF n1(176, 80), n2(496, 80);
    const QPointF X(1, 0), Y(0, -1);
    Axes(p, QPointF(24, 136), {{QPointF(44, 0), "x"}, {QPointF(0, -40), "y"}});
    Beam(p, n1, n2);
    Arrow(p, QPointF(70, 80), n1 - QPointF(10, 0), kForce);
    Arrow(p, QPointF(610, 80), n2 + QPointF(10, 0), kForce);
    Arrow(p, n1 + QPointF(0, 34), n1 + QPointF(0, 10), kForce);
    Arrow(p, n2 + QPointF(0, 34), n2 + QPointF(0, 10), kForce);
    Curl(p, n1, X, Y, 32, 0, 120, kMoment);
    Curl(p, n2, X, Y, 32, 60, 180, kMoment);
    Node(p, n1, "1");
    Node(p, n2, "2");
}

// The 3-D element in its local axes: x from node 1 to node 2, y up, z
// drawn obliquely up and to the right (the element seen from below and in
// front), turns positive by the right hand. Each field's arrow stands beside
// the field's place (window fields less the picture's origin (5, 39)):
// forces by straight arrows, moments by arcs turning about their axis.
//   end 1: Efx1 (9..139, 63..85) and EfRx1 (29..159, 102..124) above and
//   below the axial arrow and its twist; Efz1 (231..361, 59..81) at the tip
//   of the z arrow; EfRz1 (121..251, 5..27) over the arc about z; EfRy1
//   (216..346, 111..133) beside the arc about y; Efy1 (75..205, 153..175)
//   under the y arrow. End 2 alike with Efx2 (598..728), EfRx2 (582..712),
//   Efz2 (415..545, 50..72), EfRz2 (567..697), EfRy2 (393..523), Efy2
//   (414..544). Efx2 shows minus the axial value: its arrow points to -x.
void Element3D(QPainter& p)
{
    const QPointF n1(198, 95), n2(536, 95);
    const QPointF X(1, 0), Y(0, -1), Z(0.79, -0.61);
    Axes(p, QPointF(22, 170), {{QPointF(42, 0), "x"}, {QPointF(0, -36), "y"}, {Z * 26, "z"}});
    Beam(p, n1, n2);
    for (const QPointF& n : {n1, n2}) {
        Arrow(p, n + QPointF(0, 56), n + QPointF(0, 10), kForce); // y
        Arrow(p, n + Z * 9, n + Z * 32, kForce);                  // z
        Curl(p, n + QPointF(0, 30), Z * 0.6, X, 16, -60, 230, kMoment); // about y
    }
    Arrow(p, QPointF(64, 95), n1 - QPointF(10, 0), kForce);
    Arrow(p, QPointF(706, 95), n2 + QPointF(10, 0), kForce);
    Curl(p, QPointF(104, 95), Y, Z * 0.6, 8, -40, 250, kMoment); // about x
    Curl(p, QPointF(642, 95), Y, Z * 0.6, 8, -40, 250, kMoment);
    Curl(p, n1, X, Y, 62, 70, 140, kMoment); // about z
    Curl(p, n2, X, Y, 56, -10, 62, kMoment);
    Node(p, n1, "1");
    Node(p, n2, "2");
}

void About(QPainter& p)
{
    QLinearGradient sky(0, 0, 0, 282);
    sky.setColorAt(0, QColor(205, 225, 245));
    sky.setColorAt(1, QColor(245, 248, 252));
    p.fillRect(QRectF(0, 0, 478, 282), sky);
    // A Warren truss bridge drawn deformed and coloured by stress.
    const QColor bands[] = {QColor(130, 84, 209), QColor(22, 33, 204), QColor(0, 190, 0), QColor(230, 200, 0),
                            QColor(255, 0, 0)};
    const int panels = 6;
    const double x0 = 22, x1 = 262, yb = 200, h = 56;
    auto sag = [&](double x) { return 14.0 * std::sin(M_PI * (x - x0) / (x1 - x0)); };
    auto bottom = [&](int i) { double x = x0 + (x1 - x0) * i / panels; return QPointF(x, yb + sag(x)); };
    auto top = [&](int i) {
        double x = x0 + (x1 - x0) * (i + 0.5) / panels;
        return QPointF(x, yb - h + sag(x));
    };
    p.setPen(QPen(QColor(190, 190, 190), 2, Qt::DashLine));
    p.drawLine(QPointF(x0, yb), QPointF(x1, yb));
    p.drawLine(QPointF(x0 + (x1 - x0) / 12, yb - h), QPointF(x1 - (x1 - x0) / 12, yb - h));
    auto bar = [&](QPointF a, QPointF b, int band) {
        p.setPen(QPen(bands[band], 3.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(a, b);
    };
    for (int i = 0; i < panels; ++i) {
        const int mid = std::min(i, panels - 1 - i);
        bar(bottom(i), bottom(i + 1), 2 + (mid > 0) + (mid > 1));
        bar(bottom(i), top(i), 3 - mid > 0 ? 3 - mid : 0);
        bar(top(i), bottom(i + 1), 3 - mid > 0 ? 3 - mid : 0);
        if (i + 1 < panels)
            bar(top(i), top(i + 1), 2 + (mid > 0) + (mid > 1));
    }
    for (int i = 0; i <= panels; ++i) {
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(Qt::white);
        p.drawEllipse(bottom(i), 3.5, 3.5);
    }
    for (int i = 0; i < panels; ++i)
        p.drawEllipse(top(i), 3.5, 3.5);
    // Supports and loads.
    for (double x : {x0, x1}) {
        QPolygonF tri{{x, yb + 4}, {x - 10, yb + 20}, {x + 10, yb + 20}};
        p.setPen(QPen(kInk, 1.4));
        p.setBrush(QColor(120, 180, 120));
        p.drawPolygon(tri);
        p.drawLine(QPointF(x - 14, yb + 22), QPointF(x + 14, yb + 22));
    }
    for (int i = 0; i < panels; ++i)
        Arrow(p, top(i) - QPointF(0, 38), top(i) - QPointF(0, 7), kForce, 2, 7);
    // Ground.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 195, 185));
    p.drawRect(QRectF(0, 262, 478, 20));
    // The colour scale.
    for (int b = 0; b < 5; ++b) {
        p.setPen(Qt::NoPen);
        p.setBrush(bands[b]);
        p.drawRect(QRectF(22 + 24 * b, 26, 24, 10));
    }
    p.setPen(QPen(kInk, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(22, 26, 120, 10));
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    gFolder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    const QColor white(255, 255, 255);

    Save("Loupe", 24, 24, kFace, [](QPainter& p) { Magnifier(p, true); });
    Save("Loupe1", 24, 24, kFace, [](QPainter& p) { Magnifier(p, false); });
    Save("RotationX", 24, 24, kFace, [](QPainter& p) { RotationIcon(p, true, true); });
    Save("RotationX1", 24, 24, kFace, [](QPainter& p) { RotationIcon(p, true, false); });
    Save("RotationY", 24, 24, kFace, [](QPainter& p) { RotationIcon(p, false, true); });
    Save("RotationY1", 24, 24, kFace, [](QPainter& p) { RotationIcon(p, false, false); });
    Save("FlecheH", 24, 24, kFace, [](QPainter& p) { PanArrow(p, 90); });
    Save("FlecheB", 24, 24, kFace, [](QPainter& p) { PanArrow(p, -90); });
    Save("FlecheG", 24, 24, kFace, [](QPainter& p) { PanArrow(p, 180); });
    Save("FlecheD", 24, 24, kFace, [](QPainter& p) { PanArrow(p, 0); });
    Save("React", 24, 24, kFace, [](QPainter& p) { SupportIcon(p); });
    Save("Force", 24, 24, kFace, [](QPainter& p) { ForceIcon(p); });
    Save("NumNoeud", 24, 24, kFace, [](QPainter& p) { NodeNumberIcon(p); });
    Save("NumElt", 24, 24, kFace, [](QPainter& p) { ElementNumberIcon(p); });
    Save("repere3D", 89, 87, kFace, [](QPainter& p) { Axes3D(p); });
    Save("PictElt2D", 670, 150, white, [](QPainter& p) { Element2D(p); });
    Save("PictElt3D", 740, 185, white, [](QPainter& p) { Element3D(p); });
    Save("Apropos", 478, 330, kFace, [](QPainter& p) { About(p); });
    return 0;
}
