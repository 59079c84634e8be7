#pragma once
// Table of doubles: a matrix that also knows, per column, a title, a number
// format and a width in pixels, and for the whole table a kind (quoi), a
// second code (type) and whether the user may edit it. Reads and writes
// outside the table are ignored silently.
#include "core/matrice.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class cArray : public matrice {
public:
    Int32 type = 0;
    Int32 quoi = 0;
    bool bEditable = false;
    // Entries 0..NbColonnes; entry 0 belongs to the table as a whole.
    std::vector<std::string> TitreCol{std::string()};
    std::vector<std::string> FormatCol{std::string()};
    std::vector<Int32> largCol{0};

    // Final, so that a read or write through a table is a plain inline one.
    double Get(Int32 i, Int32 j) const final { return InRange(i, j) ? At(i, j) : 0.0; }
    void Put(Int32 i, Int32 j, double v) final
    {
        if (InRange(i, j))
            At(i, j) = v;
    }
    void PutTo(DocStream& s) override;
    void GetFrom(DocStream& s) override;
    using matrice::Copie;

    virtual void iArray(Int32 nl, Int32 nc);
    virtual void SetMatZero();
    virtual void AddLigne(Int32 pos);
    virtual void SupLigne(Int32 pos);
    virtual std::string Printf(Int32 i, Int32 j) const;
    virtual void Copie(cArray& source);
    virtual void AddColonne(Int32 pos);
    virtual void SupColonne(Int32 pos);
};

using cArrayRef = std::shared_ptr<cArray>;

// A column format split into the width of its cell text in characters (the
// two digits that start it) and its number mask; nothing for a format that
// does not start with two digits, whose cells show nothing.
struct ColumnFormat {
    Int32 width = 0;
    std::string mask;
};
std::optional<ColumnFormat> SplitFormat(const std::string& format);
