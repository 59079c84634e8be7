/*
 * Keeps the registered bar in a file-level pointer and forwards item and bar requests to it,
 * answering nullptr while none is registered.
 */
#include "widgets/MenuItems.h"

namespace {
const MenuItems* gItems = nullptr;
}

void SetMenuItems(const MenuItems* items) { gItems = items; }

const MenuItems* RegisteredMenuItems() { return gItems; }

QAction* MenuItem(const std::string& name) { return gItems ? gItems->Item(name) : nullptr; }

QMenuBar* NewMenuBar(QWidget* parent) { return gItems ? gItems->NewBar(parent) : nullptr; }
