// Writes the seed documents of the reader's fuzzing: the example structure
// of each of the seven models at the current version, and older versions of
// a truss.
#include "../core/DocBuilder.h"

#include "core/Module1.h"
#include "elements/ModelFactory.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace {

void Save(const std::filesystem::path& dir, const std::string& name, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(dir / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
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
        const ElemFinRef m = NewModel(type);
        m->iElemFin();
        m->Pesanteur = 1.0;
        DocStream s;
        if (!m->PutTo(s))
            return 1;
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
