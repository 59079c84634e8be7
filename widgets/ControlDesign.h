#pragma once
// A window's controls as one table of data: each row says what a control is,
// where it stands in the content area (below the menu bar), which window
// edges it follows when the window is resized, what it says, its help tag,
// whether it starts enabled and its tab index. A window makes its controls
// from its table through a ControlSet, takes back the ones it uses, typed,
// once (ControlSet::Get checks name and class then), and lets the set move
// them on resizing and order them for Tab.
//
//   constexpr ControlDesign kControls[] = {
//       {"PushButton1", ControlKind::Button, 10, 10, 80, 25, Lock::LeftTop, "OK", "", true, 0},
//       {"Canvas1", ControlKind::Canvas, 0, 40, 400, 300, Lock::All, "", "", true, 1},
//   };
//   controls_.MakeAll(kControls, centralWidget());
//   ok_ = controls_.Get<QPushButton>("PushButton1");
#include <QPointer>
#include <QWidget>

#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

enum class ControlKind {
    Field,      // QLineEdit
    ReadOnly,   // QLineEdit, read only
    Label,      // QLabel
    Button,     // QPushButton
    Check,      // QCheckBox
    Radio,      // QRadioButton
    Slider,     // horizontal QSlider; the window sets its range
    Popup,      // QComboBox (popup menu); the window adds its rows
    IconButton, // QToolButton showing the picture named by the caption
    Canvas,     // Canvas, drawn by the window
    Picture,    // Canvas showing the picture named by the caption; takes no focus
    Group,      // QGroupBox titled by the caption
    Placard,    // QFrame, a sunken panel
    VBar,       // vertical QScrollBar
    HBar,       // horizontal QScrollBar
    Custom,     // made by the row's own maker (controls of other folders)
};

// Window edges a control is tied to. Tied to both edges of a direction, it
// stretches; to the far one only, it moves.
namespace Lock {
constexpr int Left = 1, Top = 2, Right = 4, Bottom = 8;
constexpr int LeftTop = Left | Top;
constexpr int All = Left | Top | Right | Bottom;
} // namespace Lock

struct ControlDesign {
    const char* name;
    ControlKind kind;
    int left, top, width, height;
    int locks;
    const char* text; // caption; for Picture and IconButton the picture's name
    const char* help;
    bool enabled;
    int tabIndex;
    QWidget* (*make)(QWidget* parent) = nullptr; // ControlKind::Custom only
};

// Text sizes of the window designs, at 72 dots per inch.
constexpr int kDesignTextSize = 12;

// Makes one control in the content area with its design values.
QWidget* MakeControl(const ControlDesign& d, QWidget* content, int textSize = kDesignTextSize);

class ControlSet {
public:
    // Makes the control of a row and keeps it; the row must outlive the set.
    QWidget* Make(const ControlDesign& d, QWidget* content, int textSize = kDesignTextSize);
    void MakeAll(std::span<const ControlDesign> designs, QWidget* content, int textSize = kDesignTextSize);

    // The control of that name; nullptr when there is none.
    QWidget* Find(const char* name) const;
    // The control of that name and class. A window takes its controls once,
    // right after making them: a name or class that does not match the
    // table is a fault of the program, thrown as std::logic_error.
    template <class T>
    T* Get(const char* name) const
    {
        auto* control = dynamic_cast<T*>(Find(name));
        if (!control)
            throw std::logic_error(std::string("no control of that class: ").append(name));
        return control;
    }

    // Tab order by tab index; controls that take no focus are passed over.
    void SetTabOrder() const;
    // Moves and stretches every control by its locks, the content area being
    // dx wider and dy higher than designed.
    void Place(int dx, int dy) const;

private:
    std::vector<std::pair<const ControlDesign*, QPointer<QWidget>>> made_;
};
