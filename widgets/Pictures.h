#pragma once
// The bitmaps the windows show, loaded by name from the resources folder
// beside the executable. A picture that has loaded is kept for the rest of
// the run and shared by every control that shows it; one that could not be
// loaded answers a null pixmap (the control goes without its image) and is
// tried again at the next call.
#include <QPixmap>
#include <QString>

namespace Pictures {

// The picture in the file name + ".bmp" of the resources folder.
QPixmap Picture(const QString& name);

// The resources folder; empty when there is none.
QString Folder();
// Puts the resources folder elsewhere (tests); empty restores the one
// beside the executable.
void SetFolder(const QString& folder);

// One accessor per picture, named after it.
inline QPixmap Apropos() { return Picture(QStringLiteral("Apropos")); }
inline QPixmap PictElt2D() { return Picture(QStringLiteral("PictElt2D")); }
inline QPixmap PictElt3D() { return Picture(QStringLiteral("PictElt3D")); }
inline QPixmap repere3D() { return Picture(QStringLiteral("repere3D")); }
inline QPixmap Loupe() { return Picture(QStringLiteral("Loupe")); }
inline QPixmap Loupe1() { return Picture(QStringLiteral("Loupe1")); }
inline QPixmap RotationX() { return Picture(QStringLiteral("RotationX")); }
inline QPixmap RotationX1() { return Picture(QStringLiteral("RotationX1")); }
inline QPixmap RotationY() { return Picture(QStringLiteral("RotationY")); }
inline QPixmap RotationY1() { return Picture(QStringLiteral("RotationY1")); }
inline QPixmap FlecheB() { return Picture(QStringLiteral("FlecheB")); }
inline QPixmap FlecheD() { return Picture(QStringLiteral("FlecheD")); }
inline QPixmap FlecheG() { return Picture(QStringLiteral("FlecheG")); }
inline QPixmap FlecheH() { return Picture(QStringLiteral("FlecheH")); }
inline QPixmap React() { return Picture(QStringLiteral("React")); }
inline QPixmap Force() { return Picture(QStringLiteral("Force")); }
inline QPixmap NumNoeud() { return Picture(QStringLiteral("NumNoeud")); }
inline QPixmap NumElt() { return Picture(QStringLiteral("NumElt")); }

} // namespace Pictures
