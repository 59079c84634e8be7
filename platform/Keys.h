#pragma once
// Keys as the program names them, and the state of the keyboard now.
//
// A key reaches KeyDown handlers as a one-character text: the typed character,
// or a control code for the keys that type none (arrows 28 to 31, Return 13,
// Enter 3, Tab 9, ...). Shift+Tab is Tab with Shift down.
#include "core/Types.h"

#include <string>

class QKeyEvent;

namespace Key {
constexpr char Home = 1;
constexpr char Enter = 3;
constexpr char End = 4;
constexpr char Backspace = 8;
constexpr char Tab = 9;
constexpr char PageUp = 11;
constexpr char PageDown = 12;
constexpr char Return = 13;
constexpr char Escape = 27;
constexpr char Left = 28;
constexpr char Right = 29;
constexpr char Up = 30;
constexpr char Down = 31;
constexpr char Delete = 127;

// Virtual key codes of the keys the windows ask about.
constexpr Int32 VkLeft = 0x7B;
constexpr Int32 VkRight = 0x7C;
constexpr Int32 VkDown = 0x7D;
constexpr Int32 VkUp = 0x7E;
constexpr Int32 VkKeypadPlus = 0x45;
constexpr Int32 VkKeypadMinus = 0x4E;
} // namespace Key

// The key text of a key event; empty when the key types nothing a handler
// takes (a modifier alone, a function key, a Ctrl shortcut).
std::string KeyText(const QKeyEvent& e);

// The keyboard state at the moment of asking. Qt has no such query, so the
// presses and releases are followed application-wide from Install() on;
// auto-repeats are ignored and everything is released when the application
// loses the focus.
namespace Keyboard {
void Install();
bool ShiftKey();
bool OptionKey();
bool AsyncShiftKey();
bool AsyncOptionKey();
// Whether the key with that virtual key code (Key::Vk...) is held down.
bool AsyncKeyDown(Int32 code);
// Forgets every key held (also done on deactivation).
void Clear();
} // namespace Keyboard
