#pragma once
// A read-only field that must never show part of a number: Qt scrolls a
// text too long for a line edit and shows only its end.
#include <string>

class QLineEdit;

// The width in pixels a line edit shows a text in, without scrolling it.
int ShownTextWidth(const QLineEdit& field);

// Sets the field's text when it shows whole there, else a run of '#' as
// wide as fits, as the grid does for a number too wide for its cell.
void SetWholeText(QLineEdit& field, const std::string& text);
