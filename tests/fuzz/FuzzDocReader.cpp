// libFuzzer target of the document reader. The model is chosen by the
// document's first Int32 through the model factory, as File > Open chooses
// it, and read by the real element model. A refused document must leave the
// model and the unit texts as they were; an accepted one, written out, must
// read back into a new model of its kind and write out again to the same
// bytes.
#include "core/DocStream.h"
#include "core/ElemFin.h"
#include "core/Module1.h"
#include "elements/ModelFactory.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

std::vector<std::uint8_t> Written(ElemFin& m)
{
    DocStream s;
    if (!m.PutTo(s))
        std::abort();
    return s.Bytes();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Module1::PrefUniteLg = "mm";
    Module1::PrefUniteF = "N";
    std::vector<std::uint8_t> bytes(data, data + size);
    DocStream probe(bytes);
    const Int32 type = probe.ReadInt32();
    const ElemFinRef m = NewModel(type);
    if (!m)
        return 0; // File > Open refuses it before any model exists
    m->iElemFin();
    const std::vector<std::uint8_t> before = Written(*m);

    DocStream s(bytes);
    if (!m->GetFrom(s)) {
        if (Module1::PrefUniteLg != "mm" || Module1::PrefUniteF != "N" || Written(*m) != before)
            std::abort();
        return 0;
    }
    const std::vector<std::uint8_t> first = Written(*m);
    const ElemFinRef again = NewModel(type);
    again->iElemFin();
    DocStream back(first);
    if (!again->GetFrom(back) || Written(*again) != first)
        std::abort();
    return 0;
}
