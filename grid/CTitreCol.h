#pragma once
// The strip of column titles above the grid. It knows only counts, widths
// and titles, and scrolls with the grid through Xpos.
#include "platform/Canvas.h"

#include <string>
#include <vector>

class CTitreCol : public Canvas {
    Q_OBJECT
public:
    explicit CTitreCol(QWidget* parent = nullptr);

    Int32 NbColonnes = 0;
    // Entry i belongs to column i+1.
    std::vector<Int32> LargColonnes = std::vector<Int32>(3, 0);
    Int32 Xpos = 0;
    std::vector<std::string> NomColonnes = std::vector<std::string>(3);

    void Event_Paint(Graphics& g) override;
    // widths and titles as a table holds them: entry 0 is the table's own.
    virtual void ITitreCol(Int32 n, const std::vector<Int32>& widths, const std::vector<std::string>& titles);
};
