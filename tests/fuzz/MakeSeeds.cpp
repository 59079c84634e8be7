// Writes the seed documents of the reader's fuzzing: one small document of
// each model at the current version, and older versions of some.
#include "../core/DocBuilder.h"
#include "../core/ShapeModel.h"

#include "core/Module1.h"

#include <fstream>
#include <filesystem>
#include <string>

namespace {

void Save(const std::filesystem::path& dir, const std::string& name, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(dir / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void Rows(cArray& t, Int32 rows)
{
    const Int32 quoi = t.quoi;
    const bool editable = t.bEditable;
    t.iArray(rows, t.NbColonnes);
    t.quoi = quoi;
    t.bEditable = editable;
    for (Int32 i = 1; i <= rows; ++i)
        for (Int32 j = 1; j <= t.NbColonnes; ++j)
            t.Put(i, j, j == 1 ? i : 0.5 * j);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    Module1::PrefUniteLg = "cm";
    Module1::PrefUniteF = "Kg";
    for (const Int32 type : {12, 13, 22, 23, 31, 32, 41}) {
        ShapeModel m = ShapeModel::Of(type);
        m.iElemFin();
        Rows(*m.cCORGu, 3);
        Rows(*m.cCONECu, 2);
        Rows(*m.cFEXTu, 1);
        Rows(*m.cREACu, 2);
        if (type == 22 || type == 23)
            Rows(*m.cFREPu, 1);
        m.NNTu = 3;
        m.NELTu = 2;
        m.NFEXTu = 1;
        m.NREACu = 2;
        m.NFREPu = m.cFREPu->NbLignes;
        DocStream s;
        m.PutTo(s);
        Save(dir, "model" + std::to_string(type), s.Bytes());
    }
    for (const Int32 version : {149, 199, 249}) {
        DocBuilder doc;
        doc.version = version;
        if (version < 150)
            doc.conec = {4, 2, {{1, 2, 10, 20}, {2, 3, 40, 50}}};
        Save(dir, "truss" + std::to_string(version), doc.Bytes());
    }
    return 0;
}
