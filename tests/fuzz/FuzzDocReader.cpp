// libFuzzer target of the document reader. The model is chosen by the
// document's first Int32, as the application chooses it. A refused document
// must leave the unit texts alone; an accepted one, written out, must read
// back and write out again to the same bytes.
#include "../core/ShapeModel.h"

#include "core/DocStream.h"
#include "core/Module1.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Module1::PrefUniteLg = "mm";
    Module1::PrefUniteF = "N";
    std::vector<std::uint8_t> bytes(data, data + size);
    DocStream probe(bytes);
    const Int32 type = probe.ReadInt32();

    ShapeModel m = ShapeModel::Of(type);
    m.iElemFin();
    DocStream s(bytes);
    if (!m.GetFrom(s)) {
        if (Module1::PrefUniteLg != "mm" || Module1::PrefUniteF != "N")
            std::abort();
        return 0;
    }
    DocStream first;
    if (!m.PutTo(first))
        std::abort();
    ShapeModel again = ShapeModel::Of(type);
    again.iElemFin();
    DocStream back(first.Bytes());
    if (!again.GetFrom(back))
        std::abort();
    DocStream second;
    if (!again.PutTo(second) || second.Bytes() != first.Bytes())
        std::abort();
    return 0;
}
