#pragma once
// The curve canvas of the element detail windows. It handles no event and
// takes no focus: the window that holds it sets its Paint hook, which hands
// the canvas's graphics to these operations (CourbeScene.h).
#include "detail/CourbeScene.h"
#include "platform/Canvas.h"

class Courbe : public Canvas {
    Q_OBJECT
public:
    explicit Courbe(QWidget* parent = nullptr);

    void DessinFond(Graphics& g) { detail::DessinFond(g); }
    void DessinDef(Graphics& g, const std::array<double, 11>& X, const std::array<double, 11>& Y, double lg)
    {
        detail::DessinDef(g, X, Y, lg);
    }
    void DessinIndex(Graphics& g, Int32 i, double x, double y, const std::string& nomX, const std::string& uniteX,
                     const std::string& nomY, const std::string& uniteY)
    {
        detail::DessinIndex(g, i, x, y, nomX, uniteX, nomY, uniteY);
    }
};
