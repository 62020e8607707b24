/*
 * Collects art into host art sets and changes selection attributes on art. Three builders produce
 * a set of selected paths, of all selected art, or of compounds whose first child is selected.
 * Each goes through NewFilledSet, which frees the set again on any failure. The caller owns a
 * returned set and releases it with DisposeArtSet. NextArtInGroup and NextArtAfterSubtree walk a
 * subtree depth first, and SetDeepAttr uses them to set an attribute over a whole group.
 */
#include "ArtSelector.h"

#include "frame/Exceptions.h"
#include "frame/SuitePointers.h"

namespace {

// Fills a new set by fill(set); on failure the set is freed and the handle cleared.
template <class Fill>
ASErr NewFilledSet(AIArtSet *set, std::size_t *count, Fill &&fill)
{
    *set = nullptr;
    *count = 0;
    // On any failure the partly filled set is disposed and the count is zeroed, so the caller
    // never owns a set after an error.
    return Protect(
        [&] {
            Exception(sAIArtSet->NewArtSet(set));
            fill(*set);
            Exception(sAIArtSet->CountArtSet(*set, count));
        },
        [&](ASErr) {
            DisposeArtSet(set);
            *count = 0;
        });
}

bool IsValid(AIArtHandle art)
{
    return sAIArt->ValidArt(art, true);
}

} // namespace

ASErr GetSelectedPath(AIArtSet *set, std::size_t *count)
{
    return NewFilledSet(set, count, [](AIArtSet s) {
        // Matches path art whose selected attribute is set.
        const AIArtSpec selectedPaths{kPathArt, kArtSelected, kArtSelected};
        Exception(sAIArtSet->MatchingArtSet(&selectedPaths, 1, s));
    });
}

ASErr GetSelectedArt(AIArtSet *set, std::size_t *count)
{
    return NewFilledSet(set, count, [](AIArtSet s) { Exception(sAIArtSet->SelectedArtSet(s)); });
}

ASErr GetSelectedCompound(AIArtSet *set, std::size_t *count)
{
    return NewFilledSet(set, count, [](AIArtSet s) {
        // A mask of 0 matches every compound path, selected or not; the loop below filters them.
        const AIArtSpec everyCompound{kCompoundPathArt, 0, 0};
        Exception(sAIArtSet->MatchingArtSet(&everyCompound, 1, s));
        std::size_t size = 0;
        Exception(sAIArtSet->CountArtSet(s, &size));
        // The index advances only past a kept compound; a removal shrinks the size and the same
        // index is read again. With three compounds and the second unselected, size drops to 2 and
        // index 1 then reads the former third.
        for (std::size_t i = 0; i < size;) {
            AIArtHandle compound = nullptr, first = nullptr;
            Exception(sAIArtSet->IndexArtSet(s, i, &compound));
            Exception(sAIArt->GetArtFirstChild(compound, &first));
            ASInt32 selected = 0;
            // A compound without a valid first child keeps selected at 0 and is removed.
            if (first && IsValid(first))
                Exception(sAIArt->GetArtUserAttr(first, kArtSelected, &selected));
            if (selected & kArtSelected) {
                ++i;
                continue;
            }
            Exception(sAIArtSet->RemoveArtFromArtSet(s, compound));
            --size;
        }
    });
}

// Reports failure by raising rather than by a return code, and frees the set before returning the
// count.
std::size_t GetSelectedPathCount()
{
    AIArtSet set = nullptr;
    std::size_t count = 0;
    Exception(GetSelectedPath(&set, &count));
    DisposeArtSet(&set);
    return count;
}

ASErr GetSelectedPathVector(PathList &paths)
{
    paths.clear();
    AIArtSet set = nullptr;
    return Protect(
        [&] {
            std::size_t count = 0;
            Exception(GetSelectedPath(&set, &count));
            for (std::size_t i = 0; i < count; ++i) {
                AIArtHandle path = nullptr, parent = nullptr;
                Exception(sAIArtSet->IndexArtSet(set, i, &path));
                Exception(sAIArt->GetArtParent(path, &parent));
                // Paths the host reports without a parent are left out of the list.
                if (parent)
                    paths.push_back(path);
            }
            // DisposeArtSet clears the handle, so the failure handler's second call does nothing.
            DisposeArtSet(&set);
        },
        [&](ASErr) { DisposeArtSet(&set); });
}

ASErr DisposeArtSet(AIArtSet *set)
{
    // A null pointer or an empty handle is not an error.
    if (!set || !*set)
        return kNoErr;
    ASErr code = sAIArtSet->DisposeArtSet(set);
    *set = nullptr;
    return code;
}

ASErr DeselectAll()
{
    AIArtSet set = nullptr;
    return Protect(
        [&] {
            std::size_t count = 0;
            Exception(GetSelectedArt(&set, &count));
            for (std::size_t i = 0; i < count; ++i) {
                AIArtHandle art = nullptr;
                // A member that cannot be read is skipped and the loop goes on deselecting the
                // rest.
                if (sAIArtSet->IndexArtSet(set, i, &art) == kNoErr)
                    sAIArt->SetArtUserAttr(art, kArtSelected, 0);
            }
            DisposeArtSet(&set);
        },
        [&](ASErr) { DisposeArtSet(&set); });
}

ASErr ReselectArt(AIArtSet set)
{
    return Protect([&] {
        std::size_t count = 0;
        Exception(sAIArtSet->CountArtSet(set, &count));
        for (std::size_t i = 0; i < count; ++i) {
            AIArtHandle art = nullptr;
            Exception(sAIArtSet->IndexArtSet(set, i, &art));
            // Art that is no longer valid is passed over rather than raising.
            if (IsValid(art))
                Exception(sAIArt->SetArtUserAttr(art, kArtSelected, kArtSelected));
        }
    });
}

ASErr SelectArtInLayer(AILayerHandle layer)
{
    // Only the first two members are selected; a layer that lists fewer selects what it has
    // rather than reading past the end of its set.
    constexpr std::size_t kMembersSelected = 2;
    AIArtSet set = nullptr;
    return Protect(
        [&] {
            Exception(sAIArtSet->NewArtSet(&set));
            Exception(sAIArtSet->LayerArtSet(layer, set));
            std::size_t count = 0;
            Exception(sAIArtSet->CountArtSet(set, &count));
            for (std::size_t i = 0; i < count && i < kMembersSelected; ++i) {
                AIArtHandle art = nullptr;
                Exception(sAIArtSet->IndexArtSet(set, i, &art));
                if (IsValid(art))
                    Exception(sAIArt->SetArtUserAttr(art, kArtSelected, kArtSelected));
            }
            DisposeArtSet(&set);
        },
        [&](ASErr) { DisposeArtSet(&set); });
}

ASErr SetDeepAttr(AIArtHandle root, ASInt32 mask, ASInt32 value)
{
    return Protect([&] {
        for (AIArtHandle art = root; art;) {
            // Selection is set only on art that is neither locked nor hidden. A failed read leaves
            // the state at 0, so such art is selected.
            if (mask == kArtSelected) {
                ASInt32 state = 0;
                sAIArt->GetArtUserAttr(art, kArtLocked | kArtHidden, &state);
                if (!(state & (kArtLocked | kArtHidden)))
                    Exception(sAIArt->SetArtUserAttr(art, kArtSelected, kArtSelected));
            } else {
                Exception(sAIArt->SetArtUserAttr(art, mask, value));
            }
            AIArtHandle next = nullptr;
            // Visits root first and then every descendant in depth-first order, ending when the
            // walk climbs back to root.
            Exception(NextArtInGroup(root, art, &next));
            art = next;
        }
    });
}

ASErr NextArtAfterSubtree(AIArtHandle root, AIArtHandle current, AIArtHandle *next)
{
    *next = nullptr;
    return Protect([&] {
        // Takes the next sibling, or failing that climbs to the parent and tries again. It stops
        // at root, so root's own siblings are never reached.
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
        // Descends first; at root with no child the walk ends instead of moving to root's
        // siblings.
        if (current == root || *next)
            return;
        Exception(NextArtAfterSubtree(root, current, next));
    });
}

ASErr RenewalSelectState()
{
    // Asks the host to bring the document up to date after selection changes.
    return sAIDocument->SyncDocument();
}
