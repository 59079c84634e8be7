#pragma once
// Text sizes of the window designs are given at 72 dots per inch, where a
// point is a pixel; the controls keep their design heights only if the
// size is applied in pixels.
#include <QFont>
#include <QWidget>

inline void SetTextSize(QWidget* w, int size)
{
    QFont f = w->font();
    f.setPixelSize(size);
    w->setFont(f);
}
