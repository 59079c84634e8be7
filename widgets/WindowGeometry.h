#pragma once
// Window geometry as the program remembers it: the position of the window's
// client area on the screen (inside any frame a window manager adds) and the
// size of its content area, below the menu bar
// (a QMainWindow's central widget; any other window's whole area). Read and
// applied by the same convention, so that a window closed and opened again
// comes back where and as large as it was.
#include "core/Types.h"

class QMainWindow;
class QWidget;

struct WindowGeometry {
    Int32 left = 0, top = 0, width = 0, height = 0;
    bool operator==(const WindowGeometry&) const = default;
};

// Size of the content area.
Int32 ContentWidth(const QWidget& window);
Int32 ContentHeight(const QWidget& window);
// Sizes the window around a content area of that size (the menu bar comes
// on top of it). Qt holds the window within its limits.
void SetContentSize(QWidget& window, Int32 width, Int32 height);
// A new content area for the window, its central widget (named "Content"),
// held within those limits.
QWidget* NewContentArea(QMainWindow& window, Int32 minWidth, Int32 minHeight, Int32 maxSize);

WindowGeometry ReadGeometry(const QWidget& window);
// A remembered geometry made usable: at least the minimum size, and the top
// edge on a screen (a window opened off every screen could only be closed
// blind, and would be remembered so).
WindowGeometry OnScreen(WindowGeometry g, Int32 minWidth, Int32 minHeight);
void ApplyGeometry(QWidget& window, const WindowGeometry& g);

// The remembered geometries of the preferences (Module1): the one the next
// main window opens at, and the one every graph window shares.
WindowGeometry RememberedMainGeometry();
void RememberMainGeometry(const WindowGeometry& g);
WindowGeometry RememberedGraphGeometry();
void RememberGraphGeometry(const WindowGeometry& g);
