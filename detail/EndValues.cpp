/*
 * Turns one user element's end values into one text per field: all empty when the last calculation
 * did not compute it, otherwise each field's slot of the model's array, with the sign changed
 * where the field says so.
 */
#include "detail/EndValues.h"

#include "core/Module1.h"

#include <array>

namespace detail {

std::vector<std::string> EndTexts(ElemFin& m, Int32 n, const WindowKind& k, EndMode mode,
                                  std::span<const EndField> fields)
{
    std::vector<std::string> texts(fields.size());
    if (SourceOf(m, n, k).branch == Branch::None)
        return texts;
    std::array<double, EndSlot::Size> r{};
    m.DpltElemU(n, r.data());
    if (mode == EndMode::Forces)
        m.EffortElemU(n, r.data());
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const double v = r[static_cast<std::size_t>(fields[i].slot)];
        texts[i] = Module1::FormatNum(fields[i].negated ? -v : v);
    }
    return texts;
}

} // namespace detail
