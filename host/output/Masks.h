// Opacity masks of art: which art is masked by which mask group. Art ids are unique in the
// process, so one table serves every document. The mask group is an art of the masked art's
// document that lies in no layer's tree.
#pragma once

#include <map>

#include "host/model/Document.h"

namespace host::output {

struct Mask {
    model::Id art = model::kNoId;   // the mask art group
    bool clipping = true;  // outside the mask art the masked art is hidden
    bool inverted = false; // dark parts of the mask art show, light parts hide
};

std::map<model::Id, Mask> &Masks();
// The mask of an art, or none.
const Mask *MaskOf(model::Id art);

} // namespace host::output
