#pragma once
// The material and thickness of the plane stress, plane strain and plate
// models: Young's modulus, Poisson's ratio, thickness, specific gravity.
#include "core/ElemFin.h"
#include "settings/SettingsDialog.h"

class Caracteristiques : public SettingsDialog {
    Q_OBJECT
public:
    static constexpr int kWidth = 294, kHeight = 210;

    Caracteristiques();

    // The model the dialog edits; held until the next init.
    ElemFinRef myElemFin;

    virtual void PushAnnuler_Action();
    virtual void PushButton2_Action();
    virtual void Event_Open();
    // Binds the dialog to a model and fills the fields and unit labels.
    virtual void init(ElemFinRef model);

private:
    // The unit labels from the current unit texts.
    void ShowUnits();
};
