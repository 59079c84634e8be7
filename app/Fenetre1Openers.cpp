// The windows the main window opens: the graph windows, the element detail
// windows (by the element-number dialog or a double click in the stress
// table) and the three settings dialogs. Each is made, prepared, titled and
// shown, in that order. Graph and detail windows are top-level windows that
// delete themselves when closed and hold the model by shared ownership: the
// main window keeps no reference to them.
#include "app/Fenetre1.h"

#include "app/FDemandeNum.h"
#include "core/Codes.h"
#include "detail/InfoElt2D.h"
#include "detail/InfoElt3D.h"
#include "graph/winGraph2D.h"
#include "graph3d/winGraph3D.h"
#include "grid/CTableau.h"
#include "settings/Caracteristiques.h"
#include "settings/CodeCouleurs.h"
#include "settings/Preferences.h"
#include "widgets/SharedWindow.h"

namespace {

constexpr Int32 kDataView = 1, kResultsView = 2;

// A new graph window of the model's dimension, in mode 1 (data) or 2
// (results); nothing for another dimension.
void OpenGraph(const ElemFinRef& model, Int32 mode, const QString& title)
{
    QWidget* w = nullptr;
    if (model->NDIM == 2) {
        auto* g = new winGraph2D;
        g->iwinGraph2D(model, mode);
        w = g;
    } else if (model->NDIM == 3) {
        auto* g = new winGraph3D;
        g->iwinGraph3D(model, mode);
        w = g;
    }
    if (!w)
        return;
    w->setWindowTitle(title);
    w->show();
}

// A settings dialog of a model: bound, shown, and the document marked
// modified at once.
template <class Dialog>
void OpenSettings(const ElemFinRef& model)
{
    SharedWindow<Dialog>().init(model);
    SharedWindow<Dialog>().show();
    model->bModif = true;
}

} // namespace

void Fenetre1::ButGraphData_Action()
{
    if (!itsContents)
        return;
    itsContents->VerifData(); // its messages only inform: the window opens whatever they found
    OpenGraph(itsContents, kDataView, QStringLiteral("Graphic - Datas"));
}

void Fenetre1::ButGraphResult_Action()
{
    if (itsContents)
        OpenGraph(itsContents, kResultsView, QStringLiteral("Graphic - Results"));
}

void Fenetre1::ButDetails_Action()
{
    if (!itsContents || !itsContents->bCalcul)
        return;
    SharedWindow<FDemandeNum>().iFDemandeNum(
        this, QStringLiteral("Donner le numéro de l'élément que vous souhaitez voir :"), 1, itsContents->NELTu);
}

void Fenetre1::Reponse(Int32 element) { AfficheDetailElem(element); }

void Fenetre1::AfficheDetailElem(Int32 element)
{
    if (!itsContents)
        return;
    if (itsContents->NDIM == 2)
        (new InfoElt2D)->iInfoElt2D(itsContents, element);
    else if (itsContents->NDIM == 3)
        (new InfoElt3D)->iInfoElt3D(itsContents, element);
}

void Fenetre1::Tableau_DbleClickCell(Int32, Int32 row)
{
    // The stress table of a truss or frame after a calculation that
    // succeeded: a stress table left on show after a failed one would
    // otherwise open a window on its stale tables.
    if (!itsContents || !Tableau->Data)
        return;
    if (Tableau->Data->quoi == TableKind::Stresses && IsTrussOrBeam(itsContents->TypePb) && itsContents->bCalcul &&
        row >= 1 && row <= itsContents->NELTu)
        AfficheDetailElem(row);
}

// The settings dialogs are application-modal but do not block: each command
// goes on at once and marks the document modified, whatever the user does.

bool Fenetre1::_SaisiePref_Action()
{
    SharedWindow<Preferences>().Init(*this);
    SharedWindow<Preferences>().show();
    if (itsContents)
        itsContents->bModif = true;
    return false;
}

bool Fenetre1::_SaisieCodecouleurs_Action()
{
    if (itsContents)
        OpenSettings<CodeCouleurs>(itsContents);
    return false;
}

bool Fenetre1::_SaisieCaract_Action()
{
    if (itsContents)
        OpenSettings<Caracteristiques>(itsContents);
    return false;
}
