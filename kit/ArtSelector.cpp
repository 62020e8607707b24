/*
 * Wraps the host's art-set, art, layer and path-style suites in helpers that raise any failing
 * call with Exception, and catches those raises in Protect blocks so that the ASErr helpers return
 * the host's code instead. ArtSetHolder owns one host set for a scope and frees it on every way
 * out unless it is released. NewFilledSet builds on it to hand out filled sets. The list helpers
 * copy a set's members into a vector, so callers can change selection attributes while looping
 * over that copy. NextArtInGroup and NextArtAfterSubtree walk a subtree in pre-order through
 * first-child, sibling and parent links, and never go past root.
 */
#include "ArtSelector.h"

#include "frame/Exceptions.h"
#include "frame/SuitePointers.h"

namespace {

// Hands out a new set that fill(set) fills and its count; on failure the set is freed and the
// handle cleared.
template <class Fill>
ASErr NewFilledSet(AIArtSet *set, std::size_t *count, Fill &&fill)
{
    *set = nullptr;
    *count = 0;
    // A raise from fill or count() skips release(), so the holder's destructor frees the
    // half-built set while *set stays null and *count stays 0.
    return Protect([&] {
        ArtSetHolder filled;
        fill(filled);
        *count = filled.count();
        *set = filled.release();
    });
}

bool IsValid(AIArtHandle art)
{
    return sAIArt->ValidArt(art, true);
}

// Whether the layer meets the rule; the tree rules leave the layers it lies in to the caller.
bool LayerMeets(AILayerHandle layer, ShownRule rule)
{
    // LayerVisible and LayerTreeVisible both test only the visible flag here. ArtIsShown tells
    // them apart by whether it also walks the parent layers.
    AIBoolean visible = false;
    Exception(sAILayer->GetLayerVisible(layer, &visible));
    if (rule != ShownRule::LayerTreePrints)
        return visible;
    AIBoolean printed = false, isTemplate = false;
    Exception(sAILayer->GetLayerPrinted(layer, &printed));
    Exception(sAILayer->GetLayerIsTemplate(layer, &isTemplate));
    return visible && printed && !isTemplate;
}

} // namespace

ArtSetHolder::ArtSetHolder()
{
    Exception(sAIArtSet->NewArtSet(&set_));
}

ArtSetHolder::~ArtSetHolder()
{
    // DisposeArtSet skips a null handle, so a released holder frees nothing.
    DisposeArtSet(&set_);
}

AIArtSet ArtSetHolder::release()
{
    AIArtSet set = set_;
    // Clearing the member is what stops the destructor from freeing the set that was handed out.
    set_ = nullptr;
    return set;
}

void ArtSetHolder::fillSelected()
{
    Exception(sAIArtSet->SelectedArtSet(set_));
}

void ArtSetHolder::fillMatching(std::initializer_list<AIArtSpec> specs)
{
    // The host takes the spec count as ASInt16, so the list's size is narrowed to that type.
    Exception(sAIArtSet->MatchingArtSet(specs.begin(), ASInt16(specs.size()), set_));
}

void ArtSetHolder::fillLayer(AILayerHandle layer)
{
    Exception(sAIArtSet->LayerArtSet(layer, set_));
}

std::size_t ArtSetHolder::count() const
{
    std::size_t count = 0;
    Exception(sAIArtSet->CountArtSet(set_, &count));
    return count;
}

AIArtHandle ArtSetHolder::at(std::size_t index) const
{
    AIArtHandle art = nullptr;
    Exception(sAIArtSet->IndexArtSet(set_, index, &art));
    return art;
}

std::vector<AIArtHandle> ArtSetMembers(AIArtSet set)
{
    std::size_t count = 0;
    Exception(sAIArtSet->CountArtSet(set, &count));
    // The vector is sized first and then filled by index, so it holds one handle for each member
    // counted.
    std::vector<AIArtHandle> members(count);
    for (std::size_t i = 0; i < count; ++i)
        Exception(sAIArtSet->IndexArtSet(set, i, &members[i]));
    return members;
}

std::vector<AIArtHandle> SelectedArtList()
{
    ArtSetHolder set;
    set.fillSelected();
    // Only get() is used: the holder still frees the host set when the function returns, after the
    // handles have been copied.
    return ArtSetMembers(set.get());
}

std::vector<AIArtHandle> MatchingArtList(std::initializer_list<AIArtSpec> specs)
{
    ArtSetHolder set;
    set.fillMatching(specs);
    return ArtSetMembers(set.get());
}

ASInt16 ArtType(AIArtHandle art)
{
    ASInt16 type = kUnknownArt;
    Exception(sAIArt->GetArtType(art, &type));
    return type;
}

AIArtHandle ArtParent(AIArtHandle art)
{
    AIArtHandle parent = nullptr;
    Exception(sAIArt->GetArtParent(art, &parent));
    return parent;
}

AIArtHandle FirstChild(AIArtHandle art)
{
    AIArtHandle child = nullptr;
    Exception(sAIArt->GetArtFirstChild(art, &child));
    return child;
}

ASInt32 LayerCount()
{
    ASInt32 count = 0;
    Exception(sAILayer->CountLayers(&count));
    return count;
}

AILayerHandle LayerAt(ASInt32 n)
{
    AILayerHandle layer = nullptr;
    Exception(sAILayer->GetNthLayer(n, &layer));
    return layer;
}

AIArtHandle LayerGroup(AILayerHandle layer)
{
    AIArtHandle group = nullptr;
    Exception(sAIArt->GetFirstArtOfLayer(layer, &group));
    return group;
}

bool IsLayerGroup(AIArtHandle art)
{
    AILayerHandle layer = nullptr;
    Exception(sAIArt->GetLayerOfArt(art, &layer));
    // Art whose layer lookup gives no layer counts as no layer group.
    return layer && LayerGroup(layer) == art;
}

AIPathStyle ArtPathStyle(AIArtHandle art)
{
    AIPathStyle style{};
    Exception(sAIPathStyle->GetPathStyle(art, &style));
    return style;
}

bool GroupClipped(AIArtHandle group)
{
    AIBoolean clipped = false;
    Exception(sAIGroup->GetGroupClipped(group, &clipped));
    return clipped;
}

AIArtSpec SelectedSpec(ASInt16 type)
{
    // Both the attribute mask and the attribute value are kArtSelected, so only art whose selected
    // flag is set matches.
    return {type, kArtSelected, kArtSelected};
}

bool LayerPrints(AILayerHandle layer)
{
    return LayerMeets(layer, ShownRule::LayerTreePrints);
}

bool LayerGroupPrintsNothing(AIArtHandle art)
{
    // A non-group returns before any layer lookup.
    if (ArtType(art) != kGroupArt)
        return false;
    AILayerHandle layer = nullptr;
    Exception(sAIArt->GetLayerOfArt(art, &layer));
    return layer && LayerGroup(layer) == art && !LayerPrints(layer);
}

void DeselectSubLayersThatPrintNothing(AILayerHandle parent)
{
    AILayerHandle sub = nullptr;
    Exception(sAILayer->GetLayerFirstChild(parent, &sub));
    // A sub-layer that prints is searched for deeper sub-layers. One that does not print has its
    // art deselected, and its own sub-layers are not visited. The loop ends when the next-sibling
    // read gives null.
    for (; sub; Exception(sAILayer->GetNextLayerAtSameLevel(sub, &sub)))
        if (LayerPrints(sub))
            DeselectSubLayersThatPrintNothing(sub);
        else
            Exception(sAILayer->DeselectArtOnLayer(sub));
}

bool ArtIsShown(AIArtHandle art, ShownRule rule)
{
    AILayerHandle layer = nullptr;
    Exception(sAIArt->GetLayerOfArt(art, &layer));
    if (!LayerMeets(layer, rule))
        return false;
    // Under LayerVisible the parent layers are not checked at all. The other rules climb
    // GetLayerParent until it gives null.
    if (rule != ShownRule::LayerVisible)
        for (Exception(sAILayer->GetLayerParent(layer, &layer)); layer;
             Exception(sAILayer->GetLayerParent(layer, &layer)))
            if (!LayerMeets(layer, rule))
                return false;
    // The climb starts at the art itself and follows ArtParent, which is empty for a layer's
    // group, so it stops there.
    for (AIArtHandle at = art; at; at = ArtParent(at)) {
        ASInt32 hidden = 0;
        Exception(sAIArt->GetArtUserAttr(at, kArtHidden, &hidden));
        if (hidden & kArtHidden)
            return false;
    }
    return true;
}

ASErr GetSelectedPath(AIArtSet *set, std::size_t *count)
{
    return NewFilledSet(set, count, [](ArtSetHolder &s) { s.fillMatching({SelectedSpec(kPathArt)}); });
}

ASErr GetSelectedArt(AIArtSet *set, std::size_t *count)
{
    return NewFilledSet(set, count, [](ArtSetHolder &s) { s.fillSelected(); });
}

ASErr GetSelectedCompound(AIArtSet *set, std::size_t *count)
{
    return NewFilledSet(set, count, [](ArtSetHolder &s) {
        // A mask of 0 matches every compound path whatever its attributes. The filter below keeps
        // only those whose first member is selected.
        s.fillMatching({{kCompoundPathArt, 0, 0}});
        std::size_t size = s.count();
        // i moves on only when a compound is kept. After a removal the loop reads index i again,
        // which relies on the set moving later members down. For example, with members A, B, C and
        // A unselected: A is removed, size becomes 2, and i = 0 now reads B.
        for (std::size_t i = 0; i < size;) {
            AIArtHandle compound = s.at(i), first = nullptr;
            Exception(sAIArt->GetArtFirstChild(compound, &first));
            ASInt32 selected = 0;
            // A missing or invalid first member leaves selected at 0, so its compound is removed.
            if (first && IsValid(first))
                Exception(sAIArt->GetArtUserAttr(first, kArtSelected, &selected));
            if (selected & kArtSelected) {
                ++i;
                continue;
            }
            Exception(sAIArtSet->RemoveArtFromArtSet(s.get(), compound));
            --size;
        }
    });
}

std::size_t GetSelectedPathCount()
{
    AIArtSet set = nullptr;
    std::size_t count = 0;
    Exception(GetSelectedPath(&set, &count));
    // Only the count is wanted, so the set is freed at once.
    DisposeArtSet(&set);
    return count;
}

ASErr GetSelectedPathVector(PathList &paths)
{
    // The list is cleared outside the protected block. On a failure it keeps the paths appended
    // before the failing read.
    paths.clear();
    return Protect([&] {
        for (AIArtHandle path : MatchingArtList({SelectedSpec(kPathArt)}))
            if (ArtParent(path))
                paths.push_back(path);
    });
}

ASErr DisposeArtSet(AIArtSet *set)
{
    // A null pointer or a null handle is success with nothing to free.
    if (!set || !*set)
        return kNoErr;
    // The handle is cleared even when the host's dispose fails.
    ASErr code = sAIArtSet->DisposeArtSet(set);
    *set = nullptr;
    return code;
}

ASErr DeselectAll()
{
    // Every member is cleared even when one clear fails; the first failure is then the answer,
    // since the callers go on to work on what is selected.
    return Protect([] {
        ASErr first = kNoErr;
        for (AIArtHandle art : SelectedArtList())
            if (const ASErr code = sAIArt->SetArtUserAttr(art, kArtSelected, 0); first == kNoErr)
                first = code;
        Exception(first);
    });
}

ASErr ReselectArt(AIArtSet set)
{
    return Protect([&] {
        // Handles that no longer pass ValidArt are skipped, not raised.
        for (AIArtHandle art : ArtSetMembers(set))
            if (IsValid(art))
                Exception(sAIArt->SetArtUserAttr(art, kArtSelected, kArtSelected));
    });
}

ASErr SelectArtInLayer(AILayerHandle layer)
{
    // The layer's group and its front-most art. A layer without art lists its group alone: the
    // group is marked, and the read of the missing second member ends the helper with the host's
    // code, which tells the caller that the layer holds nothing to select.
    constexpr std::size_t kMembersSelected = 2;
    return Protect([&] {
        ArtSetHolder set;
        set.fillLayer(layer);
        for (std::size_t i = 0; i < kMembersSelected; ++i) {
            AIArtHandle art = set.at(i);
            if (IsValid(art))
                Exception(sAIArt->SetArtUserAttr(art, kArtSelected, kArtSelected));
        }
    });
}

ASErr SetDeepAttr(AIArtHandle root, ASInt32 mask, ASInt32 value)
{
    return Protect([&] {
        for (AIArtHandle art = root; art;) {
            // For the selected attribute, value is not used: the flag is always set, and it is set
            // only on art whose locked and hidden flags are both clear.
            if (mask == kArtSelected) {
                ASInt32 state = 0;
                sAIArt->GetArtUserAttr(art, kArtLocked | kArtHidden, &state);
                if (!(state & (kArtLocked | kArtHidden)))
                    Exception(sAIArt->SetArtUserAttr(art, kArtSelected, kArtSelected));
            } else {
                Exception(sAIArt->SetArtUserAttr(art, mask, value));
            }
            AIArtHandle next = nullptr;
            // The walk is bounded by root, so art outside the subtree is never changed.
            Exception(NextArtInGroup(root, art, &next));
            art = next;
        }
    });
}

ASErr NextArtAfterSubtree(AIArtHandle root, AIArtHandle current, AIArtHandle *next)
{
    *next = nullptr;
    return Protect([&] {
        // The walk climbs from current and returns the first sibling it finds on the way up. It
        // stops on reaching root or null, so root's own siblings are never returned. Example: R
        // holds A (which holds A1) and then B. From A1 there is no sibling, so it climbs to A,
        // whose sibling B is returned. From B there is no sibling, it climbs to R, and the result
        // is empty.
        for (AIArtHandle cursor = current; cursor && cursor != root;) {
            Exception(sAIArt->GetArtSibling(cursor, next));
            if (*next)
                return;
            Exception(sAIArt->GetArtParent(cursor, &cursor));
        }
    });
}

ASErr NextArtInGroup(AIArtHandle root, AIArtHandle current, AIArtHandle *next)
{
    *next = nullptr;
    return Protect([&] {
        Exception(sAIArt->GetArtFirstChild(current, next));
        // At root an empty first child ends the walk. Without this check the walk would go on to
        // root's siblings.
        if (current == root || *next)
            return;
        Exception(NextArtAfterSubtree(root, current, next));
    });
}

ASErr RenewalSelectState()
{
    return sAIDocument->SyncDocument();
}
