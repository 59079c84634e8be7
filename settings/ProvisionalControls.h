/*
 * Describes dialog controls as table rows with a kind, a pixel geometry, texts and flag bits,
 * declares the maker that builds them as child widgets, and declares an abstract interface for a
 * document window.
 */
#pragma once
// PROVISIONAL until the shared window layer lands.
#include <QWidget>
#include <span>

enum class Kind { Label, Field, Button, Check, Popup, Line, Separator };
enum Extra { None = 0, Default = 1, Underline = 2, Centre = 4, Right = 8, Wrap = 16 };

struct ControlDesign {
    const char* name;
    Kind kind;
    int left, top, width, height;
    const char* text;
    const char* help;
    int extra = None;
};

void MakeControls(std::span<const ControlDesign> table, QWidget* parent);

#include "core/ElemFin.h"
class DOCWIN {
public:
    virtual ~DOCWIN() = default;
    virtual ElemFinRef Model() const = 0;
    virtual void SetTab(cArrayRef t) = 0;
    virtual QWidget* Window() = 0;
};
