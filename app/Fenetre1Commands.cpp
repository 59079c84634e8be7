// The window's checks, calculation and result tables.
#include "app/Fenetre1.h"

#include "core/Codes.h"
#include "core/OutOfMemory.h"
#include "widgets/ModelChanges.h"

#include <QCheckBox>
#include <QPushButton>

void Fenetre1::ButVerif_Action()
{
    if (itsContents)
        itsContents->VerifData(); // the checks speak for themselves
}

void Fenetre1::ButCalcul_Action()
{
    if (!itsContents)
        return;
    // The box reaches the model only here: a save in between keeps the
    // switch of the last calculation.
    itsContents->Pesanteur = CBpoids->isChecked() ? 1.0 : 0.0;
    // Memory that runs out in a phase the driver does not size beforehand
    // ends the calculation as a refused one: no results, the buttons off.
    WithinMemory([this] { itsContents->CalculSysteme(); });
    Calculfait(itsContents->bCalcul);
    // New results, or none after a failure.
    ModelChanges::Announce(*itsContents);
}

void Fenetre1::Calculfait(bool b)
{
    if (b) {
        for (QPushButton* button : {ButDeplts, ButContraintes, ButReacts, ButGraphResult})
            button->setEnabled(true);
        // Element details exist for trusses and beams only.
        if (itsContents && IsTrussOrBeam(itsContents->TypePb))
            ButDetails->setEnabled(true);
        return;
    }
    for (QPushButton* button : {ButDeplts, ButContraintes, ButReacts, ButGraphResult, ButDetails})
        button->setEnabled(false);
}

// The three result tables: only from the solution of a calculation that
// succeeded, whatever the state of the buttons.

void Fenetre1::ButDeplts_Action()
{
    if (!itsContents || !itsContents->bCalcul)
        return;
    itsContents->Deplacements();
    SetTab(itsContents->cResult);
}

void Fenetre1::ButContraintes_Action()
{
    if (!itsContents || !itsContents->bCalcul)
        return;
    itsContents->Contraintes();
    SetTab(itsContents->cResult);
}

void Fenetre1::ButReacts_Action()
{
    if (!itsContents || !itsContents->bCalcul)
        return;
    itsContents->Reactions();
    SetTab(itsContents->cResult);
}
