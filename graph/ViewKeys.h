#pragma once
// The keys that move a graph: arrows pan, keypad + and - zoom. The keys held
// at this moment act together, whatever key was typed.
#include "core/Types.h"
#include "platform/Keys.h"

template <class PanFn, class ZoomFn>
void ApplyHeldViewKeys(Int32 step, PanFn pan, ZoomFn zoom)
{
    if (Keyboard::AsyncKeyDown(Key::VkLeft))
        pan(step, 0);
    if (Keyboard::AsyncKeyDown(Key::VkRight))
        pan(-step, 0);
    if (Keyboard::AsyncKeyDown(Key::VkDown))
        pan(0, -step);
    if (Keyboard::AsyncKeyDown(Key::VkUp))
        pan(0, step);
    if (Keyboard::AsyncKeyDown(Key::VkKeypadPlus))
        zoom(1.1);
    if (Keyboard::AsyncKeyDown(Key::VkKeypadMinus))
        zoom(0.9);
}
