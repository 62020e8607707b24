/*
 * Builds two mask layers from selected art. The lowest layer holding selected art is the target.
 * The shapes come from copying the art of every other layer holding selected art into a work layer
 * and running ExtractFrameSub on it. CreateInverseMask and CreateMask each make their own named
 * layer from the shapes and a copy of the target's art. The work layer and the shape art are
 * removed at the end. Cautions and failures all end in the host's undo, and only failures that are
 * not cancels show an alert.
 */
#include "Subtract.h"

#include <cmath>
#include <vector>

#include "ExtractFrame.h"
#include "frame/Exceptions.h"
#include "frame/SuitePointers.h"
#include "kit/ArtSelector.h"
#include "kit/LayerBounds.h"
#include "tools/ErrorCodes.h"
#include "tools/helpers/PathOperations.h"
#include "tools/plugin/Messages.h"
#include "tools/plugin/DialogLayouts.h"

namespace {

constexpr const char *kWorkLayerName = "temp";
constexpr const char *kInverseMaskLayerName = "<kInverseMaskLayerName>";
constexpr const char *kMaskLayerName = "<kMaskLayerName>";

struct TargetAndSources {
    AILayerHandle target = nullptr;
    std::vector<AILayerHandle> sources; // top to bottom
};


// Whether any art of the layer (below its group) has its selected attribute set.
bool HoldsSelectedArt(AILayerHandle layer)
{
    // The walk starts after the layer's group and stops at the first selected art, so an empty
    // layer gives false and the group's own attribute is never asked.
    const AIArtHandle root = LayerGroup(layer);
    AIArtHandle art = nullptr;
    Exception(NextArtInGroup(root, root, &art));
    while (art) {
        ASInt32 attr = 0;
        Exception(sAIArt->GetArtUserAttr(art, kArtSelected, &attr));
        if (attr & kArtSelected)
            return true;
        Exception(NextArtInGroup(root, art, &art));
    }
    return false;
}

// Caution 1 and the cancel code unless the document has two visible layers.
void RequireTwoVisibleLayers()
{
    ASInt32 count = 0, visible = 0;
    Exception(sAILayer->CountLayers(&count));
    // Layers count whether or not they hold art; hidden ones are left out.
    for (ASInt32 n = 0; n < count; ++n) {
        AILayerHandle layer = nullptr;
        AIBoolean shown = false;
        Exception(sAILayer->GetNthLayer(n, &layer));
        Exception(sAILayer->GetLayerVisible(layer, &shown));
        visible += shown ? 1 : 0;
    }
    // With one visible layer out of three, visible is 1, and the command ends with caution 1 and
    // the cancel code, so no alert is shown.
    if (visible < 2) {
        Message(kLayerNotSelect);
        Exception(kToolsUserCanceledErr);
    }
}

// The lowest layer holding selected art and the others above it; caution 1 without a source.
TargetAndSources FindTargetAndSources()
{
    TargetAndSources found;
    ASInt32 count = 0;
    Exception(sAILayer->CountLayers(&count));
    std::vector<AILayerHandle> holding;
    // Layers are visited in index order, which the sources field keeps as top to bottom. With
    // selected art on layers 0, 2 and 3, layer 3 is the target and 0 and 2 are the sources.
    for (ASInt32 n = 0; n < count; ++n) {
        AILayerHandle layer = nullptr;
        Exception(sAILayer->GetNthLayer(n, &layer));
        if (HoldsSelectedArt(layer))
            holding.push_back(layer);
    }
    // A single holding layer would give a target with no source, so at least two are required.
    if (holding.size() < 2) {
        Message(kLayerNotSelect);
        Exception(kToolsUserCanceledErr);
    }
    found.target = holding.back();
    holding.pop_back();
    found.sources = std::move(holding);
    return found;
}

bool TruncatesToZero(const AIRealRect &r)
{
    // Bounds such as {0.4, -0.7, 0.9, 0.2} truncate to all zero and count as no art.
    return std::trunc(r.left) == 0 && std::trunc(r.top) == 0 && std::trunc(r.right) == 0 &&
           std::trunc(r.bottom) == 0;
}

AIColor White()
{
    // Zero-initialised components with the four-colour kind give white.
    AIColor white{};
    white.kind = kFourColor;
    return white;
}

AILayerHandle NewResultLayer(const char *name)
{
    AILayerHandle layer = nullptr;
    Exception(CreateLayer(LayerVariant::Named, name, &layer));
    // The deselect makes the copies that follow the only selected art, which CreateMask's
    // recolouring loop relies on.
    Exception(DeselectAll());
    return layer;
}

} // namespace

void SubtractArea()
{
    // shapes lives outside the protected block so that the failure path can dispose of it.
    AIArtSet shapes = nullptr;
    const ASErr code = Protect([&shapes] {
        // Without a selected path the command stops before any layer is touched.
        if (GetSelectedPathCount() < 1) {
            Message(kPathNotSelect);
            Exception(kToolsUserCanceledErr);
        }
        RequireTwoVisibleLayers();
        const TargetAndSources layers = FindTargetAndSources();

        AILayerHandle work = nullptr;
        // The work layer gathers copies of every source layer's art, so ExtractFrameSub works on
        // them and not on the sources.
        Exception(CreateLayer(LayerVariant::Named, kWorkLayerName, &work));
        Exception(DeselectAll());
        for (AILayerHandle source : layers.sources)
            Exception(CopyObjectByLayer(source, work));
        Exception(ExtractFrameSub(false));

        std::size_t count = 0;
        // The art left selected after ExtractFrameSub becomes the shape set both masks are built
        // from.
        Exception(GetSelectedArt(&shapes, &count));
        Exception(CreateInverseMask(layers.target, shapes));
        Exception(CreateMask(layers.target, shapes));

        // A clean-up that fails would leave the shapes or the work layer in the document: it is
        // shown and takes the command back like any other failure.
        Exception(RemoveArt(shapes));
        DisposeArtSet(&shapes);
        Exception(sAILayer->DeleteLayer(work));
    });
    if (code == kNoErr)
        return;
    DisposeArtSet(&shapes);
    // A cancel, from a caution or an empty selection, skips the alert but still undoes, since the
    // work layer may already exist.
    if (code != kToolsUserCanceledErr)
        ErrorAlert(code);
    sAIUndo->UndoChanges();
}

ASErr CreateInverseMask(AILayerHandle target, AIArtSet shapes)
{
    return Protect([target, shapes] {
        AILayerHandle layer = NewResultLayer(kInverseMaskLayerName);
        Exception(CopyObject(shapes, layer));
        AIRealRect covered{};
        Exception(GetMaxBounds(PrintBoundsVariant::AllArt, layer, &covered));
        // Shapes with no measurable extent stop the command before any covering path is made.
        if (TruncatesToZero(covered))
            Exception(kNoPrintableArtError);
        AIRealRect targetBounds{};
        Exception(GetMaxBounds(PrintBoundsVariant::AllArt, target, &targetBounds));
        // The union makes the covering rectangle reach both the shapes and the target: shapes {10,
        // 50, 40, 20} and target {0, 100, 200, 0} give {0, 100, 200, 0}.
        sAIRealMath->AIRealRectUnion(&covered, &targetBounds, &covered);
        Exception(CreateBoundsPath(BoundsPathVariant::WhiteUnderSelection, layer, covered));
        Exception(PathBackMinusFront());
        // The target's art is copied last, at the layer's bottom, so it lies under the result.
        Exception(CopyObjectByLayer(target, layer));
    });
}

ASErr CreateMask(AILayerHandle target, AIArtSet shapes)
{
    return Protect([target, shapes] {
        AILayerHandle layer = NewResultLayer(kMaskLayerName);
        Exception(CopyObject(shapes, layer));
        // Only paths and compound paths are recoloured; other selected art keeps its style. The
        // selection here is the shape copies alone, since NewResultLayer deselected first.
        for (AIArtHandle art : SelectedArtList()) {
            const ASInt16 type = ArtType(art);
            if (type != kPathArt && type != kCompoundPathArt)
                continue;
            AIPathStyle style = ArtPathStyle(art);
            style.fillPaint = true;
            style.fill.color = White();
            style.strokePaint = false;
            Exception(sAIPathStyle->SetPathStyle(art, &style));
        }
        Exception(CopyObjectByLayer(target, layer));
    });
}

ASErr CopyObjectByLayer(AILayerHandle source, AILayerHandle destination)
{
    return Protect([source, destination] {
        // IsNeedsArt is asked against this selection snapshot, which is refilled after each copy
        // so that the newly selected copy is part of it.
        ArtSetHolder selected;
        selected.fillSelected();
        const AIArtHandle into = LayerGroup(destination);
        const AIArtHandle root = LayerGroup(source);
        for (AIArtHandle art = root; art;) {
            AIArtHandle next = nullptr;
            if (!IsNeedsArt(art, selected.get())) {
                Exception(NextArtInGroup(root, art, &next));
                art = next;
                continue;
            }
            AIArtHandle copy = nullptr;
            Exception(sAIArt->DuplicateArt(art, kPlaceInsideOnBottom, into, &copy));
            Exception(SetDeepAttr(copy, kArtSelected, kArtSelected));
            selected.fillSelected();
            // The copy holds the art's whole tree: its members are not copied again.
            Exception(NextArtAfterSubtree(root, art, &next));
            art = next;
        }
    });
}

ASErr CopyObject(AIArtSet set, AILayerHandle destination)
{
    return Protect([set, destination] { Exception(CopyNeedsArt(set, LayerGroup(destination), kPlaceInsideOnBottom)); });
}

namespace {

// Caution 1 is kLayerNotSelect, raised by both layer checks.
const CautionTableRow kSubtractCautions[] = {
    {kLayerNotSelect, "<kLayerNotSelectMag>"},
};

} // namespace

constinit const ToolsCommand kSubtractCommand{
    .itemName = "Tessaline Subtract",
    .textTag = "<kSubtractMenuText>",
    .run = SubtractArea,
    .button = {"subtract", 8, "setSubtractToolTip", "<KLauncherSubtractTip>"},
    .cautions = kSubtractCautions,
};
