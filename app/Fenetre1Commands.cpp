// The window's commands: checks, calculation and results, graph and detail
// windows, menu commands and the close prompt. The controls are connected to
// these handlers when they are made; closing keeps only the geometry for now.
#include "app/Fenetre1.h"

void Fenetre1::ButVerif_Action() {}
void Fenetre1::ButCalcul_Action() {}
void Fenetre1::ButDeplts_Action() {}
void Fenetre1::ButContraintes_Action() {}
void Fenetre1::ButReacts_Action() {}
void Fenetre1::ButGraphData_Action() {}
void Fenetre1::ButGraphResult_Action() {}
void Fenetre1::ButDetails_Action() {}
void Fenetre1::Tableau_DbleClickCell(Int32, Int32) {}

void Fenetre1::Calculfait(bool) {}
void Fenetre1::AfficheDetailElem(Int32) {}
void Fenetre1::Reponse(Int32) {}

void Fenetre1::AddMenuHandlers() {}
void Fenetre1::Event_EnableMenuItems() {}

bool Fenetre1::Event_CancelClose(bool)
{
    // Remembered on every attempt, also one the user then cancels.
    RememberGeometry();
    return false;
}
