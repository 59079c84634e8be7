#pragma once
// The colour code dialog: the four stress thresholds that cut the colour
// scale of the result drawings into its five bands.
#include "core/ElemFin.h"
#include "settings/SettingsDialog.h"

class CodeCouleurs : public SettingsDialog {
    Q_OBJECT
public:
    static constexpr int kWidth = 366, kHeight = 320;

    CodeCouleurs();

    // The model the dialog edits; held until the next init.
    ElemFinRef myElemFin;

    virtual void PushButton1_Action();
    virtual void PushAnnuler_Action();
    virtual void Event_Open();
    // Binds the dialog to a model and fills the fields and unit labels.
    virtual void init(ElemFinRef model);

private:
    // The unit labels from the current unit texts.
    void ShowUnits();
};
