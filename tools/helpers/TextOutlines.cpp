#include "TextOutlines.h"

#include "ArtSelector.h"
#include "frame/Exceptions.h"
#include "frame/SuitePointers.h"
#include "hostapi/AILegacyTextConversion.h"
#include "hostapi/AITextFrame.h"

namespace {

// Whether the art prints: neither it nor any ancestor is hidden, and its layer and every parent
// layer are visible.
bool IsShown(AIArtHandle art)
{
    for (AIArtHandle at = art; at;) {
        ASInt32 attr = 0;
        Exception(sAIArt->GetArtUserAttr(at, kArtHidden, &attr));
        if (attr & kArtHidden)
            return false;
        AIArtHandle parent = nullptr;
        Exception(sAIArt->GetArtParent(at, &parent));
        at = parent;
    }
    AILayerHandle layer = nullptr;
    Exception(sAIArt->GetLayerOfArt(art, &layer));
    for (AILayerHandle at = layer; at;) {
        AIBoolean visible = true;
        Exception(sAILayer->GetLayerVisible(at, &visible));
        if (!visible)
            return false;
        AILayerHandle parent = nullptr;
        Exception(sAILayer->GetLayerParent(at, &parent));
        at = parent;
    }
    return true;
}

// The text frame to outline: the frame itself, or for legacy text the frame of its conversion
// (the legacy art is disposed of).
AIArtHandle TextFrameOf(AIArtHandle art)
{
    ASInt16 type = 0;
    Exception(sAIArt->GetArtType(art, &type));
    if (type != kLegacyTextArt)
        return art;
    AIArtHandle native = nullptr;
    Exception(sAILegacyTextConversion->ConvertToNative(art, kPlaceAbove, art, &native));
    Exception(sAIArt->DisposeArt(art));
    AIArtHandle frame = nullptr;
    Exception(sAIArt->GetArtFirstChild(native, &frame));
    return frame;
}

} // namespace

ASErr OutlineOfText(bool selectedOnly)
{
    AIArtSet texts = nullptr;
    const ASErr code = Protect([&] {
        const ASInt32 which = selectedOnly ? kArtSelected : 0;
        const AIArtSpec specs[] = {{kTextFrameArt, which, which}, {kLegacyTextArt, which, which}};
        Exception(sAIArtSet->NewArtSet(&texts));
        Exception(sAIArtSet->MatchingArtSet(specs, 2, texts));
        std::size_t count = 0;
        Exception(sAIArtSet->CountArtSet(texts, &count));
        for (std::size_t n = 0; n < count; ++n) {
            AIArtHandle art = nullptr;
            Exception(sAIArtSet->IndexArtSet(texts, n, &art));
            if (!IsShown(art))
                continue;
            AIArtHandle frame = TextFrameOf(art);
            AIArtHandle outline = nullptr;
            const ASErr made = sAITextFrame->CreateOutline(frame, &outline);
            // Text that draws nothing (only spaces) has no outline and prints nothing: it stays.
            if (made == kSPBadParameterError)
                continue;
            Exception(made);
            Exception(sAIArt->DisposeArt(frame));
            if (selectedOnly && outline)
                Exception(SetDeepAttr(outline, kArtSelected, kArtSelected));
        }
    });
    if (texts)
        sAIArtSet->DisposeArtSet(&texts);
    return code;
}
