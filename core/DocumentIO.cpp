// The document stream. Reading is strict: a document is outside input, so
// it is read whole into temporaries, checked against the model it is read
// into, and only then committed; a refused document changes nothing.
#include "core/ElemFin.h"

#include "core/Codes.h"
#include "core/DocStream.h"
#include "core/MachineMemory.h"
#include "core/Module1.h"
#include "core/OutOfMemory.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

namespace {

constexpr const char* kDamaged = "This document is damaged or is not a document of this program.";
constexpr Int32 kMaxWidth = 32000;

struct Sizes {
    Int32 ndim, ndln, nnel;
};

bool SizesOf(Int32 type, Sizes& s)
{
    switch (type) {
    case TypeCode::Truss2D: s = {2, 2, 2}; return true;
    case TypeCode::Truss3D: s = {3, 3, 2}; return true;
    case TypeCode::Frame2D: s = {2, 3, 2}; return true;
    case TypeCode::Frame3D: s = {3, 6, 2}; return true;
    case TypeCode::PlaneStress:
    case TypeCode::PlaneStrain: s = {2, 2, 3}; return true;
    case TypeCode::Plate: s = {3, 3, 4}; return true;
    default: return false;
    }
}

// Columns of the distributed-load table that replaces the missing one of a
// document older than version 200.
Int32 LegacyFrepColumns(Int32 type) { return type == TypeCode::Frame3D ? 4 : 3; }

struct Document {
    Int32 TypePb = 0, versionfile = 0;
    Int32 PrefAffNumNoeud = 0, PrefAffNumElem = 0, PrefAffFext = 0, PrefAffReac = 0, PrefAffResinit = 0,
          PrefVerifData = 0;
    double ampli = 0.0;
    double contrainte[6] = {};
    Int32 NDIM = 0, NNTu = 0, NNEL = 0, NELTu = 0, NDLN = 0, NFEXTu = 0, NFREPu = 0, NREACu = 0;
    double material[11] = {};
    cArrayRef corg = std::make_shared<cArray>(), conec = std::make_shared<cArray>(),
              fext = std::make_shared<cArray>(), frep = std::make_shared<cArray>(),
              reac = std::make_shared<cArray>();
    bool hasUnits = false;
    std::string uniteLg, uniteF;
};

// No text this program writes holds a control character.
bool PlainText(const std::string& t)
{
    for (const unsigned char c : t)
        if (c < 32 || c == 127)
            return false;
    return true;
}

bool TableIsSound(const cArray& t)
{
    const auto n = static_cast<std::size_t>(t.NbColonnes) + 1;
    if (t.NbLignes < 0 || t.NbColonnes < 0 || t.TitreCol.size() != n || t.FormatCol.size() != n ||
        t.largCol.size() != n)
        return false;
    for (std::size_t j = 0; j < n; ++j)
        if (!PlainText(t.TitreCol[j]) || !PlainText(t.FormatCol[j]) || t.largCol[j] < 0 ||
            t.largCol[j] > kMaxWidth)
            return false;
    const double* cell = t.Data();
    const std::size_t cells = static_cast<std::size_t>(t.NbLignes) * static_cast<std::size_t>(t.NbColonnes);
    for (std::size_t k = 0; k < cells; ++k)
        if (!std::isfinite(cell[k]))
            return false;
    return true;
}

// A table record, its counts checked against what is left of the stream
// before the table sizes anything.
bool ReadTable(DocStream& s, cArray& t)
{
    const std::size_t start = s.Position();
    const Int32 rows = s.ReadInt32();
    const Int32 cols = s.ReadInt32();
    if (!s.Ok() || rows < 0 || cols < 0)
        return false;
    // Flag, one group of at least 6 bytes per entry, kind and second code.
    const std::uint64_t fixed = 4 + (std::uint64_t(cols) + 1) * 6 + 8;
    const std::uint64_t left = s.Remaining();
    // A row of no column costs no byte: only an empty one is believed.
    if (fixed > left || (cols == 0 && rows > 0))
        return false;
    if (rows > 0 && cols > 0 && std::uint64_t(rows) * std::uint64_t(cols) > (left - fixed) / 8)
        return false;
    s.SetPosition(start);
    t.GetFrom(s);
    return s.Ok() && t.NbLignes == rows && t.NbColonnes == cols && TableIsSound(t);
}

// A table of the document: its rows, its columns in the document (the
// fewest it may have) and in the model once converted (the most).
struct TableShape {
    Int32 rows = 0, fileColumns = 0, columns = 0;
};

// The tables of a document, and the conversions its version asks for.
struct Shapes {
    TableShape corg, conec, fext, frep, reac;
    bool beam = false, before150 = false, dropsColumn6 = false;
};

Shapes ShapesOf(const Document& d, const ElemFin& m)
{
    Shapes t;
    t.beam = IsFrame(d.TypePb);
    t.before150 = d.versionfile < 150;
    t.dropsColumn6 = d.versionfile < 250 && d.TypePb == TypeCode::Frame3D;
    const Int32 nodeCols = m.cCORGu->NbColonnes;
    // Columns an old document's element table lacks, and the one it has more.
    const Int32 added = t.before150 ? (t.beam ? 2 : 1) : 0, dropped = t.dropsColumn6 ? 1 : 0;
    const Int32 elemCols = m.cCONECu->NbColonnes + dropped;
    const Int32 frepCols = m.cFREPu->NbColonnes, legacyFrepCols = LegacyFrepColumns(d.TypePb);
    t.corg = {d.NNTu, nodeCols - (t.before150 && t.beam ? 1 : 0), nodeCols};
    t.conec = {d.NELTu, elemCols - added, elemCols};
    t.fext = {d.NFEXTu, m.cFEXTu->NbColonnes, m.cFEXTu->NbColonnes};
    // A document converted from before version 200 and saved again keeps
    // its smaller distributed-load table; an older one has none.
    t.frep = {d.versionfile < 200 ? 0 : d.NFREPu, std::min(frepCols, legacyFrepCols),
              std::max(frepCols, legacyFrepCols)};
    t.reac = {d.NREACu, m.cREACu->NbColonnes, m.cREACu->NbColonnes};
    return t;
}

// The bytes the document's tables will take as read into the model: every
// table, and each table's cells once more, read whole before they are
// placed (a block the heap keeps once freed, below the size it maps), or
// copied as a column is added to an old document's table. Then what is not
// counted: the titles and formats, the reader's own small tables, the pages
// and blocks the tables round up to, allowed for as a sixteenth and 256 kB
// (measured: the peak of opening Bars 3D lattices of 1 to 39 MB stays under
// the tables' count, whose margin the sixteenth keeps). None when the counts
// claim more cells than the document's bytes hold: the table that lies is
// refused as damaged, before anything is sized from it.
std::uint64_t TablesBytes(const Shapes& t, std::uint64_t documentBytes)
{
    std::uint64_t fileCells = 0, bytes = 0;
    for (const TableShape& table : {t.corg, t.conec, t.fext, t.frep, t.reac}) {
        const auto rows = static_cast<std::uint64_t>(std::max(table.rows, 0));
        fileCells += rows * static_cast<std::uint64_t>(std::max(table.fileColumns, 0));
        const std::uint64_t cells = rows * static_cast<std::uint64_t>(std::max(table.columns, 0));
        bytes += matrice::Bytes(table.rows, table.columns) + cells * sizeof(double);
    }
    if (fileCells > documentBytes / sizeof(double))
        return 0;
    return bytes + bytes / 16 + (std::uint64_t(256) << 10);
}

enum class Reading { Whole, Damaged, TooLarge };

Reading ReadDocument(DocStream& s, const ElemFin& m, Document& d)
{
    d.TypePb = s.ReadInt32();
    d.versionfile = s.ReadInt32();
    d.PrefAffNumNoeud = s.ReadInt32();
    d.PrefAffNumElem = s.ReadInt32();
    d.PrefAffFext = s.ReadInt32();
    d.PrefAffReac = s.ReadInt32();
    d.PrefAffResinit = s.ReadInt32();
    d.PrefVerifData = s.ReadInt32();
    d.ampli = s.ReadDouble();
    for (double& c : d.contrainte)
        c = s.ReadDouble();
    d.NDIM = s.ReadInt32();
    d.NNTu = s.ReadInt32();
    d.NNEL = s.ReadInt32();
    d.NELTu = s.ReadInt32();
    d.NDLN = s.ReadInt32();
    d.NFEXTu = s.ReadInt32();
    d.NFREPu = d.versionfile < 200 ? 0 : s.ReadInt32();
    d.NREACu = s.ReadInt32();
    for (double& v : d.material)
        v = s.ReadDouble();
    if (!s.Ok())
        return Reading::Damaged;

    Sizes sizes{};
    if (d.TypePb != m.TypePb || !SizesOf(d.TypePb, sizes) || d.NDIM != sizes.ndim || d.NDLN != sizes.ndln ||
        d.NNEL != sizes.nnel)
        return Reading::Damaged;
    if (!std::isfinite(d.ampli))
        return Reading::Damaged;
    for (const double c : d.contrainte)
        if (!std::isfinite(c))
            return Reading::Damaged;
    for (const double v : d.material)
        if (!std::isfinite(v))
            return Reading::Damaged;

    // The counts decide whether the tables can be held, before a row is
    // read: under a cgroup's limit an allocation does not fail, the kernel
    // ends the process.
    const Shapes shapes = ShapesOf(d, m);
    const std::uint64_t need = TablesBytes(shapes, s.Remaining());
    if (need > MemoryRoom(0))
        return Reading::TooLarge;

    // Each table as the model makes it, each count that of its table; the
    // shapes are checked before a conversion resizes anything.
    const auto fits = [](const cArray& t, const TableShape& shape, Int32 quoi) {
        return t.NbLignes == shape.rows && t.quoi == quoi && t.NbColonnes == shape.fileColumns;
    };
    if (!ReadTable(s, *d.corg) || !fits(*d.corg, shapes.corg, 1))
        return Reading::Damaged;
    if (!ReadTable(s, *d.conec) || !fits(*d.conec, shapes.conec, 2))
        return Reading::Damaged;
    if (shapes.before150) {
        d.conec->AddColonne(d.conec->NbColonnes + 1);
        if (shapes.beam) {
            d.corg->AddColonne(d.corg->NbColonnes + 1);
            d.conec->AddColonne(d.conec->NbColonnes + 1);
        }
    }
    if (shapes.dropsColumn6) {
        if (d.conec->NbColonnes < 6)
            return Reading::Damaged;
        d.conec->SupColonne(6);
    }
    if (!ReadTable(s, *d.fext) || !fits(*d.fext, shapes.fext, 3))
        return Reading::Damaged;
    if (d.versionfile < 200) {
        d.frep->iArray(0, LegacyFrepColumns(d.TypePb));
    } else {
        if (!ReadTable(s, *d.frep))
            return Reading::Damaged;
        const cArray& f = *d.frep;
        if (f.NbLignes != d.NFREPu || (f.quoi != TableKind::Unset && f.quoi != TableKind::DistributedLoads) ||
            (f.NbColonnes != m.cFREPu->NbColonnes && f.NbColonnes != LegacyFrepColumns(d.TypePb)))
            return Reading::Damaged;
    }
    if (!ReadTable(s, *d.reac) || !fits(*d.reac, shapes.reac, 4))
        return Reading::Damaged;
    if (d.versionfile >= 150) {
        d.hasUnits = true;
        d.uniteLg = s.ReadPString();
        d.uniteF = s.ReadPString();
    }
    return s.Ok() ? Reading::Whole : Reading::Damaged;
}

bool Writable(const cArray& t)
{
    const auto n = static_cast<std::size_t>(t.NbColonnes) + 1;
    if (t.NbColonnes < 0 || t.TitreCol.size() != n || t.FormatCol.size() != n || t.largCol.size() != n)
        return false;
    for (std::size_t j = 0; j < n; ++j)
        if (t.TitreCol[j].size() > 255 || t.FormatCol[j].size() > 255)
            return false;
    return true;
}

} // namespace

bool ElemFin::PutTo(DocStream& s)
{
    // Everything that could refuse is checked before the first byte.
    for (const cArrayRef& t : {cCORGu, cCONECu, cFEXTu, cFREPu, cREACu})
        if (!Writable(*t))
            return false;
    if (Module1::PrefUniteLg.size() > 255 || Module1::PrefUniteF.size() > 255)
        return false;

    s.WriteInt32(TypePb);
    s.WriteInt32(version);
    s.WriteInt32(PrefAffNumNoeud);
    s.WriteInt32(PrefAffNumElem);
    s.WriteInt32(PrefAffFext);
    s.WriteInt32(PrefAffReac);
    s.WriteInt32(PrefAffResinit);
    s.WriteInt32(PrefVerifData);
    s.WriteDouble(ampli);
    for (const double c : {contrainte0, contrainte1, contrainte2, contrainte3, contrainte4, contrainte5})
        s.WriteDouble(c);
    for (const Int32 n : {NDIM, NNTu, NNEL, NELTu, NDLN, NFEXTu, NFREPu, NREACu})
        s.WriteInt32(n);
    for (const double v :
         {Young, section, Densite, fibreexty, fibreextz, trans, poisson, Pesanteur, inertiex, inertiey, inertiez})
        s.WriteDouble(v);
    cCORGu->PutTo(s);
    cCONECu->PutTo(s);
    cFEXTu->PutTo(s);
    cFREPu->PutTo(s);
    cREACu->PutTo(s);
    s.WritePString(Module1::PrefUniteLg);
    s.WritePString(Module1::PrefUniteF);
    return true;
}

bool ElemFin::GetFrom0(DocStream& s)
{
    Document d;
    const Reading read = ReadDocument(s, *this, d);
    if (read != Reading::Whole) {
        s.SetFailed();
        Module1::MessageErreur(read == Reading::TooLarge ? kDocumentUnreadable : kDamaged);
        return false;
    }
    TypePb = d.TypePb;
    versionfile = d.versionfile;
    PrefAffNumNoeud = d.PrefAffNumNoeud;
    PrefAffNumElem = d.PrefAffNumElem;
    PrefAffFext = d.PrefAffFext;
    PrefAffReac = d.PrefAffReac;
    PrefAffResinit = d.PrefAffResinit;
    PrefVerifData = d.PrefVerifData;
    ampli = d.ampli;
    contrainte0 = d.contrainte[0];
    contrainte1 = d.contrainte[1];
    contrainte2 = d.contrainte[2];
    contrainte3 = d.contrainte[3];
    contrainte4 = d.contrainte[4];
    contrainte5 = d.contrainte[5];
    NDIM = d.NDIM;
    NNTu = d.NNTu;
    NNEL = d.NNEL;
    NELTu = d.NELTu;
    NDLN = d.NDLN;
    NFEXTu = d.NFEXTu;
    NFREPu = d.NFREPu;
    NREACu = d.NREACu;
    double* material[11] = {&Young, &section, &Densite, &fibreexty, &fibreextz, &trans,
                            &poisson, &Pesanteur, &inertiex, &inertiey, &inertiez};
    for (int i = 0; i < 11; ++i)
        *material[i] = d.material[i];
    // The tables the model holds take the contents; a document without
    // distributed loads brings a new table of its own.
    *cCORGu = std::move(*d.corg);
    *cCONECu = std::move(*d.conec);
    *cFEXTu = std::move(*d.fext);
    if (d.versionfile < 200)
        cFREPu = d.frep;
    else
        *cFREPu = std::move(*d.frep);
    *cREACu = std::move(*d.reac);
    if (d.hasUnits) {
        if (Module1::IsLengthUnit(d.uniteLg))
            Module1::PrefUniteLg = d.uniteLg;
        if (Module1::IsForceUnit(d.uniteF))
            Module1::PrefUniteF = d.uniteF;
    }
    return true;
}
