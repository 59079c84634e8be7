#pragma once
// Plain text of the system clipboard, UTF-8.
#include <string>

std::string ClipboardText();
void SetClipboardText(const std::string& text);
