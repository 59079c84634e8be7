#pragma once
// Window geometry as the program remembers it: the position of the window's
// client area on the screen (inside any frame a window manager adds) and the
// size of its content area, below the menu bar
// (a QMainWindow's central widget; any other window's whole area). Read and
// applied by the same convention, so that a window closed and opened again
// comes back where and as large as it was.
#include "core/Types.h"

#include <QMargins>

#include <functional>

class QMainWindow;
class QWidget;
class QWindow;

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
void ApplyGeometry(QWidget& window, const WindowGeometry& g);

// What a window takes around its content area: the frame the window system
// draws (title bar and borders) and its menu bar. A window manager frames a
// window only once it is shown: until then the frame is one of another
// window already framed, else a guess (`known` false).
struct Surround {
    QMargins frame;
    Int32 bar = 0;
    bool known = false;
};
Surround SurroundOf(const QWidget& window, Int32 contentWidth);
// A remembered geometry made usable: at least the minimum size, and the
// window with what surrounds its content no larger than the screen under its
// top edge (else the primary screen) and wholly on that screen. A window
// opened off every screen, or past an edge, could only be closed blind, and
// would be remembered so.
WindowGeometry OnScreen(WindowGeometry g, Int32 minWidth, Int32 minHeight, const Surround& s = {});
// Applies OnScreen's geometry to a window about to be shown, and applies it
// again with the window's own frame once the window manager has framed it;
// answers what it applied first.
WindowGeometry PlaceOnScreen(QWidget& window, const WindowGeometry& g, Int32 minWidth, Int32 minHeight);

// The frame margins of a window as the window system reports them: null
// until a window manager has framed it. Tests stand for a window manager
// with frames of their own; an empty function gives the window system's
// back.
using FrameMargins = std::function<QMargins(const QWindow&)>;
void SetFrameMargins(FrameMargins margins);

// The remembered geometries of the preferences (Module1): the one the next
// main window opens at, and the one every graph window shares.
WindowGeometry RememberedMainGeometry();
void RememberMainGeometry(const WindowGeometry& g);
WindowGeometry RememberedGraphGeometry();
void RememberGraphGeometry(const WindowGeometry& g);
