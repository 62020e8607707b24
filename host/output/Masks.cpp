/*
 * Keeps one process-wide mask table, built on first use; MaskOf returns null for unmasked art.
 */
#include "Masks.h"

namespace host::output {

std::map<model::Id, Mask> &Masks()
{
    static std::map<model::Id, Mask> masks;
    return masks;
}

const Mask *MaskOf(model::Id art)
{
    auto found = Masks().find(art);
    return found == Masks().end() ? nullptr : &found->second;
}

} // namespace host::output
