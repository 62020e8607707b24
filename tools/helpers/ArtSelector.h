// Sets of selected art, the pre-order walk of an art subtree and selection changes, shared by
// every command of the tools plug-in. Unless a line says otherwise each helper runs in its own
// protected block and returns the code of the host call that failed (0 on success). A helper that
// hands out a set passes ownership to the caller, who frees it with DisposeArtSet; a helper that
// fails frees the set it was building.
#pragma once

#include <cstddef>
#include <vector>

#include "hostapi/AITypes.h"

// Path art handles in the order the selection lists them.
using PathList = std::vector<AIArtHandle>;

// Every selected path (type path, selected attribute set), as the host's matching lists them.
ASErr GetSelectedPath(AIArtSet *set, std::size_t *count);
// Every selected art, as the host's selected-art set lists it.
ASErr GetSelectedArt(AIArtSet *set, std::size_t *count);
// The compound paths whose first member is valid and selected.
ASErr GetSelectedCompound(AIArtSet *set, std::size_t *count);
// The number of selected paths. A failure is raised again to the caller's protected block.
std::size_t GetSelectedPathCount();
// Clears the list, then appends every selected path that has a parent.
ASErr GetSelectedPathVector(PathList &paths);
// Frees the set when there is one and clears the handle.
ASErr DisposeArtSet(AIArtSet *set);
// Deselects every selected art; failures of the single clears are ignored.
ASErr DeselectAll();
// Selects every member of the set that is still valid.
ASErr ReselectArt(AIArtSet set);
// Selects the valid ones among the first two members of the layer's art set (the layer's group
// first, then its top-level art); a layer with fewer members selects what it has.
ASErr SelectArtInLayer(AILayerHandle layer);
// Sets an attribute on root and its whole subtree. For the selected attribute, locked or hidden
// art is left unselected.
ASErr SetDeepAttr(AIArtHandle root, ASInt32 mask, ASInt32 value);
// The pre-order successor of current inside root's subtree; empty at the end. Never leaves root.
ASErr NextArtInGroup(AIArtHandle root, AIArtHandle current, AIArtHandle *next);
// The art that follows current's subtree in a pre-order walk of root; empty when none does.
ASErr NextArtAfterSubtree(AIArtHandle root, AIArtHandle current, AIArtHandle *next);
// Tells the host that the selection changed.
ASErr RenewalSelectState();
