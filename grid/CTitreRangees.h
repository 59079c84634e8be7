#pragma once
// The strip of row numbers left of the grid; scrolls with it through Ypos.
#include "platform/Canvas.h"

#include <string>

class CTitreRangees : public Canvas {
    Q_OBJECT
public:
    explicit CTitreRangees(QWidget* parent = nullptr);

    Int32 NbRangees = 0;
    Int32 HautRangees = 0;
    Int32 Ypos = 0;

    void Event_Paint(Graphics& g) override;
    virtual std::string TitreRangeePlus(const std::string& s);
    virtual void ITitreRangees(Int32 n, Int32 h);
    virtual void AddRangee();
    virtual void SupRangee(Int32 k);
};
