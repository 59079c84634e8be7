/*
 * Draws a reference sheet of the glyph primitives: each row pairs a name with a lambda calling one
 * primitive, and each column puts a blue node dot at its grid point and then draws the glyph
 * turned by that column's angle. Moments are drawn with values +1 and -1 to show both signs.
 */
#include "GlyphSheet.h"

#include <functional>
#include <string>

GlyphSheet::GlyphSheet(QWidget* parent) : cGraphique(parent)
{
    TypeAff = 1;
    // Sized to the grid plus margins: 130 + 8 x 80 = 770 wide, 60 + 14 x 80 = 1180 high; kRows
    // must equal the number of rows.
    resize(kLeft + kColumns * kStep, kTop + kRows * kStep);
}

void GlyphSheet::DrawGraphDonnee()
{
    using Draw = std::function<void(Int32, Int32, double)>;
    const std::pair<const char*, Draw> rows[] = {
        {"DrawAppui", [this](Int32 x, Int32 y, double a) { DrawAppui(x, y, a); }},
        {"DrawMasse", [this](Int32 x, Int32 y, double a) { DrawMasse(x, y, a); }},
        {"DrawRotule", [this](Int32 x, Int32 y, double) { DrawRotule(x, y); }},
        {"DrawRrot", [this](Int32 x, Int32 y, double a) { DrawRrot(x, y, a); }},
        {"DrawCom", [this](Int32 x, Int32 y, double a) { DrawCom(x, y, 1.0, a); }},
        {"DrawComRep", [this](Int32 x, Int32 y, double a) { DrawComRep(x, y, 1.0, a); }},
        {"DrawMomZ +", [this](Int32 x, Int32 y, double a) { DrawMomZ(x, y, 1.0, a); }},
        {"DrawMomZ -", [this](Int32 x, Int32 y, double a) { DrawMomZ(x, y, -1.0, a); }},
        {"DrawMom +", [this](Int32 x, Int32 y, double a) { DrawMom(x, y, 1.0, a); }},
        {"DrawMom -", [this](Int32 x, Int32 y, double a) { DrawMom(x, y, -1.0, a); }},
        {"DrawMomX +", [this](Int32 x, Int32 y, double a) { DrawMomX(x, y, 1.0, a); }},
        {"DrawMomX -", [this](Int32 x, Int32 y, double a) { DrawMomX(x, y, -1.0, a); }},
        {"DrawMomY +", [this](Int32 x, Int32 y, double a) { DrawMomY(x, y, 1.0, a); }},
        {"DrawMomY -", [this](Int32 x, Int32 y, double a) { DrawMomY(x, y, -1.0, a); }},
    };
    // A quarter of pi radians, so column c turns by 45 x c degrees, as its heading says.
    const double quarter = 0.7853981635;
    ForeColor(BlackColor());
    for (int c = 0; c < kColumns; ++c)
        DrawLabel(std::to_string(45 * c) + " deg", kLeft + c * kStep - 20, kTop - 30);
    int r = 0;
    for (const auto& [name, draw] : rows) {
        const Int32 y = kTop + r * kStep;
        ForeColor(BlackColor());
        DrawLabel(name, 10, y + 5);
        for (int c = 0; c < kColumns; ++c) {
            const Int32 x = kLeft + c * kStep;
            // Set for every dot, since the glyph drawn before it leaves the pen black.
            ForeColor(blueColor());
            DrawPoint(x, y);
            draw(x, y, c * quarter);
        }
        ++r;
    }
}
