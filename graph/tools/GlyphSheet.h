#pragma once
// A canvas showing every glyph at eight angles, each on a blue node dot:
// one row per glyph, one column per angle (0, 45, 90, ... 315 degrees, a
// positive angle turning clockwise on the screen); moments of both signs.
#include "graph/cGraphique.h"

class GlyphSheet : public cGraphique {
public:
    explicit GlyphSheet(QWidget* parent = nullptr);
    void DrawGraphDonnee() override;

    static constexpr int kColumns = 8, kRows = 14, kStep = 80, kLeft = 130, kTop = 60;
};
