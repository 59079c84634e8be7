/*
 * Curve canvas setup: takes no focus, erased before each paint.
 */
#include "detail/Courbe.h"

Courbe::Courbe(QWidget* parent) : Canvas(parent)
{
    AcceptFocus(false);
    EraseBackground = true;
}
