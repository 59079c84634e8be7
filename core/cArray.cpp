/*
 * Implements the table of doubles: sizing, inserting and removing rows and columns, cell text,
 * copying, and writing to or reading from a DocStream. Cells sit in cell_ row by row, NbColonnes
 * per row, and are reached 1-based through At, Get and Put. Every step that changes the column
 * count leaves TitreCol, FormatCol and largCol with NbColonnes + 1 entries. GetFrom reads and
 * checks a whole record into locals before iArray resizes, so a short or failing stream leaves the
 * table as it was.
 */
#include "core/cArray.h"

#include "core/DocStream.h"
#include "core/Module1.h"

#include <algorithm>
#include <cstdint>

namespace {

// The per-column arrays are public: read them without trusting their size.
template <class T>
T EntryOr(const std::vector<T>& v, Int32 j, T fallback)
{
    return j >= 0 && static_cast<std::size_t>(j) < v.size() ? v[static_cast<std::size_t>(j)] : fallback;
}

} // namespace

std::optional<ColumnFormat> SplitFormat(const std::string& f)
{
    // For example, "08#.##" gives width 8 and mask "#.##", while "8#" gives nothing because its
    // second character is not a digit.
    if (f.size() < 2 || f[0] < '0' || f[0] > '9' || f[1] < '0' || f[1] > '9')
        return std::nullopt;
    return ColumnFormat{(f[0] - '0') * 10 + (f[1] - '0'), f.substr(2)};
}

void cArray::iArray(Int32 nl, Int32 nc)
{
    // Negative counts give an empty table rather than a negative size.
    nl = std::max(nl, 0);
    nc = std::max(nc, 0);
    Allocate(nl, nc);
    // There is one entry more than there are columns, because entry 0 belongs to the table, and
    // resize keeps the entries already there.
    const auto entries = static_cast<std::size_t>(nc) + 1;
    largCol.resize(entries);
    FormatCol.resize(entries);
    TitreCol.resize(entries);
    NbLignes = nl;
    NbColonnes = nc;
}

void cArray::SetMatZero()
{
    for (Int32 i = 1; i <= NbLignes; ++i)
        for (Int32 j = 1; j <= NbColonnes; ++j)
            Put(i, j, 0.0);
}

void cArray::AddLigne(Int32 pos)
{
    // Position NbLignes + 1 appends, the same as 0, and anything else outside 0 .. NbLignes + 1 is
    // ignored.
    if (pos < 0 || pos > NbLignes + 1)
        return;
    // Position 0 places no row itself: the new row of zeros ends the table.
    const Int32 at = pos == 0 ? NbLignes + 1 : pos;
    // With 3 columns, pos 2 inserts 3 zeros at index 3, so they land in front of the old row 2.
    const auto offset = static_cast<std::ptrdiff_t>(at - 1) * NbColonnes;
    cell_.insert(cell_.begin() + offset, static_cast<std::size_t>(NbColonnes), 0.0);
    followed_ = false;
    ++NbLignes;
}

void cArray::SupLigne(Int32 pos)
{
    if (pos < 1 || pos > NbLignes)
        return;
    const auto first = cell_.begin() + static_cast<std::ptrdiff_t>(pos - 1) * NbColonnes;
    cell_.erase(first, first + NbColonnes);
    followed_ = false;
    --NbLignes;
}

void cArray::AddColonne(Int32 pos)
{
    if (pos < 1 || pos > NbColonnes + 1)
        return;
    const Int32 nc = NbColonnes + 1;
    // Old column j goes to index j - 1 before pos and to index j from pos on. The new column's
    // slot is never written, so it stays 0.0: with 2 columns and pos 2, the old columns land at 0
    // and 2, and 1 stays zero.
    decltype(cell_) cells(static_cast<std::size_t>(NbLignes) * static_cast<std::size_t>(nc));
    for (Int32 i = 1; i <= NbLignes; ++i)
        for (Int32 j = 1; j <= NbColonnes; ++j)
            cells[static_cast<std::size_t>(i - 1) * nc + (j < pos ? j - 1 : j)] = At(i, j);
    // The copy reads the old cells, so the swap and the new count come after it.
    cell_.swap(cells);
    NbColonnes = nc;

    const auto entries = static_cast<std::size_t>(nc);  // old count + 1
    TitreCol.resize(entries);
    FormatCol.resize(entries);
    largCol.resize(entries);
    // Inserting at pos after resizing to the old count + 1 leaves new count + 1 entries, with the
    // new column's title, format and width empty.
    TitreCol.insert(TitreCol.begin() + pos, std::string());
    FormatCol.insert(FormatCol.begin() + pos, std::string());
    largCol.insert(largCol.begin() + pos, 0);
}

void cArray::SupColonne(Int32 pos)
{
    if (pos < 1 || pos > NbColonnes)
        return;
    const Int32 nc = NbColonnes - 1;
    decltype(cell_) cells(static_cast<std::size_t>(NbLignes) * static_cast<std::size_t>(nc));
    for (Int32 i = 1; i <= NbLignes; ++i)
        for (Int32 j = 1; j <= NbColonnes; ++j)
            if (j != pos)
                cells[static_cast<std::size_t>(i - 1) * nc + (j < pos ? j - 1 : j - 2)] = At(i, j);
    cell_.swap(cells);

    // Resizing to the old count + 1 first keeps the erase at pos in range even when a vector was
    // short, and leaves new count + 1 entries.
    const auto entries = static_cast<std::size_t>(NbColonnes) + 1;
    TitreCol.resize(entries);
    FormatCol.resize(entries);
    largCol.resize(entries);
    TitreCol.erase(TitreCol.begin() + pos);
    FormatCol.erase(FormatCol.begin() + pos);
    largCol.erase(largCol.begin() + pos);
    NbColonnes = nc;
}

std::string cArray::Printf(Int32 i, Int32 j) const
{
    if (j < 1 || j > NbColonnes)
        return {};
    // A column outside the table, or a format without its two leading digits, gives an empty
    // string. A row outside the table formats 0.0, because Get answers that.
    const auto f = SplitFormat(EntryOr(FormatCol, j, std::string()));
    return f ? Module1::FormatCell(Get(i, j), f->width, f->mask) : std::string();
}

void cArray::Copie(cArray& source)
{
    // A table copied onto itself is left as it is.
    if (&source == this)
        return;
    bEditable = source.bEditable;
    const Int32 nc = std::max(source.NbColonnes, 0);
    const Int32 nl = std::max(source.NbLignes, 0);
    quoi = source.quoi;
    type = source.type;
    Allocate(nl, nc);
    NbLignes = nl;
    NbColonnes = nc;
    TitreCol = source.TitreCol;
    largCol = source.largCol;
    FormatCol = source.FormatCol;
    // The source's vectors may have any length, so they are cut or padded to nc + 1.
    const auto entries = static_cast<std::size_t>(nc) + 1;
    TitreCol.resize(entries);
    largCol.resize(entries);
    FormatCol.resize(entries);
    for (Int32 i = 1; i <= nl; ++i)
        for (Int32 j = 1; j <= nc; ++j)
            Put(i, j, source.Get(i, j));
}

void cArray::PutTo(DocStream& s)
{
    // Record: row and column counts, the editable flag, then for each column 0 .. nc its format,
    // title and width, then quoi, type, and the cells row by row.
    s.WriteInt32(NbLignes);
    s.WriteInt32(NbColonnes);
    s.WriteInt32(bEditable ? 1 : 0);
    for (Int32 j = 0; j <= NbColonnes; ++j) {
        // A text over 255 bytes has no record form: the writer must not report success.
        if (!s.WritePString(EntryOr(FormatCol, j, std::string())))
            s.SetFailed();
        if (!s.WritePString(EntryOr(TitreCol, j, std::string())))
            s.SetFailed();
        s.WriteInt32(EntryOr(largCol, j, Int32{0}));
    }
    s.WriteInt32(quoi);
    s.WriteInt32(type);
    for (Int32 i = 1; i <= NbLignes; ++i)
        for (Int32 j = 1; j <= NbColonnes; ++j)
            s.WriteDouble(Get(i, j));
}

void cArray::GetFrom(DocStream& s)
{
    const Int32 nl = s.ReadInt32();
    const Int32 nc = s.ReadInt32();
    if (!s.Ok() || nl < 0 || nc < 0) {
        s.SetFailed();
        return;
    }
    // The smallest record these counts allow must fit in what is left, before
    // anything is sized from them: flag, kind, code, the column groups (two
    // length bytes and a width each) and the cells.
    const std::uint64_t left = s.Remaining();
    // Six bytes per column group assume empty strings. With nc = 3 and 100 bytes left, fixed is 36
    // and nl may be at most 64 / 8 / 3 = 2; dividing rather than multiplying keeps nl * nc * 8
    // from overflowing.
    const std::uint64_t groups = (static_cast<std::uint64_t>(nc) + 1) * 6;
    const std::uint64_t fixed = 12 + groups;
    if (fixed > left || (nc > 0 && static_cast<std::uint64_t>(nl) > (left - fixed) / 8 / static_cast<std::uint64_t>(nc))) {
        s.SetFailed();
        return;
    }

    const bool editable = s.ReadInt32() == 1;
    const auto entries = static_cast<std::size_t>(nc) + 1;
    std::vector<std::string> formats(entries), titles(entries);
    std::vector<Int32> widths(entries);
    // The loops stop reading as soon as the stream fails.
    for (std::size_t j = 0; j < entries && s.Ok(); ++j) {
        formats[j] = s.ReadPString();
        titles[j] = s.ReadPString();
        widths[j] = s.ReadInt32();
    }
    const Int32 kind = s.ReadInt32();
    const Int32 code = s.ReadInt32();
    std::vector<double> cells(static_cast<std::size_t>(nl) * static_cast<std::size_t>(nc));
    for (std::size_t k = 0; k < cells.size() && s.Ok(); ++k)
        cells[k] = s.ReadDouble();
    if (!s.Ok())
        return;  // the table stays as it was

    // iArray sizes the table, then the vectors read, each of nc + 1 entries, replace its
    // per-column ones.
    iArray(nl, nc);
    bEditable = editable;
    FormatCol = std::move(formats);
    TitreCol = std::move(titles);
    largCol = std::move(widths);
    quoi = kind;
    type = code;
    std::size_t k = 0;
    for (Int32 i = 1; i <= nl; ++i)
        for (Int32 j = 1; j <= nc; ++j)
            Put(i, j, cells[k++]);
}
