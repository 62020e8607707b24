// Art sets, sets of selected art, the pre-order walk of an art subtree, whether an art shows, and
// selection changes, shared by the commands of both plug-ins. Unless a line says otherwise
// each helper runs in its own protected block and returns the code of the host call that failed
// (0 on success). A helper that hands out a set passes ownership to the caller, who frees it with
// DisposeArtSet; a helper that fails frees the set it was building.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "hostapi/AIArtSet.h"
#include "hostapi/AITypes.h"

// Path art handles in the order the selection lists them.
using PathList = std::vector<AIArtHandle>;

// A new art set owned by a block: freed on every way out unless released. Every operation raises
// a failing host call to the caller's protected block.
class ArtSetHolder {
public:
    ArtSetHolder();
    ~ArtSetHolder();
    ArtSetHolder(const ArtSetHolder &) = delete;
    ArtSetHolder &operator=(const ArtSetHolder &) = delete;

    AIArtSet get() const { return set_; }
    // Hands the set to the caller, who frees it with DisposeArtSet.
    AIArtSet release();

    // Fill the set as the host's selected-art, matching-art and layer-art operations do.
    void fillSelected();
    void fillMatching(std::initializer_list<AIArtSpec> specs);
    void fillLayer(AILayerHandle layer);

    std::size_t count() const;
    AIArtHandle at(std::size_t index) const;

private:
    AIArtSet set_ = nullptr;
};

// The members of a set in order, read before any of them changes. Raises.
std::vector<AIArtHandle> ArtSetMembers(AIArtSet set);
// The selected art, as the host's selected-art set lists it. Raises.
std::vector<AIArtHandle> SelectedArtList();
// The art that matches one of the art specs, as the host's matching lists it. Raises.
std::vector<AIArtHandle> MatchingArtList(std::initializer_list<AIArtSpec> specs);
// The art spec that matches selected art of one type.
AIArtSpec SelectedSpec(ASInt16 type);

// Single reads of an art; each raises a failing host call to the caller's protected block.
ASInt16 ArtType(AIArtHandle art);
AIArtHandle ArtParent(AIArtHandle art); // empty for a layer's group
AIArtHandle FirstChild(AIArtHandle art); // empty for art without members
// Single reads of the document's layers (top-level, top to bottom); each raises like the above.
ASInt32 LayerCount();
AILayerHandle LayerAt(ASInt32 n);
AIArtHandle LayerGroup(AILayerHandle layer);
// Whether the art is the group of a layer or of a sub-layer: never art of its own.
bool IsLayerGroup(AIArtHandle art);
AIPathStyle ArtPathStyle(AIArtHandle art);
bool GroupClipped(AIArtHandle group);

// What a layer must be for its art to show.
enum class ShownRule {
    LayerVisible,     // the art's own layer is visible
    LayerTreeVisible, // the art's layer and every layer it lies in are visible
    LayerTreePrints,  // the art's layer and every layer it lies in are visible, printed and no template
};
// Whether a layer's own flags let its art print: visible, printed and no template. Raises.
bool LayerPrints(AILayerHandle layer);
// Whether the art is the group of a layer or sub-layer whose own flags keep its art from printing.
// Raises.
bool LayerGroupPrintsNothing(AIArtHandle art);
// Deselects the art of the layer's sub-layers, at any depth, that print nothing (hidden, not
// printed or a template), after a selection of the layer's whole tree. Raises.
void DeselectSubLayersThatPrintNothing(AILayerHandle layer);
// Whether the art shows: its layer meets the rule and neither the art nor any art it lies in is
// hidden. A failing host call is raised to the caller's protected block.
bool ArtIsShown(AIArtHandle art, ShownRule rule);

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
// Deselects every selected art; when a clear fails the rest are cleared all the same and the first
// failure is the answer.
ASErr DeselectAll();
// Selects every member of the set that is still valid.
ASErr ReselectArt(AIArtSet set);
// Selects the valid ones among the first two members of the layer's art set (the layer's group,
// then its front-most art); the rest of the layer keeps its state. A layer without art selects
// its group and ends with the host's code for the missing second member.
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
