#include "TextOutlines.h"

#include "frame/Exceptions.h"
#include "frame/SuitePointers.h"
#include "hostapi/AILegacyTextConversion.h"
#include "hostapi/AITextFrame.h"
#include "kit/ArtSelector.h"

namespace {

// The text frame to outline: the frame itself, or for legacy text the frame of its conversion
// (the legacy art is disposed of).
AIArtHandle TextFrameOf(AIArtHandle art)
{
    if (ArtType(art) != kLegacyTextArt)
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
    return Protect([&] {
        const ASInt32 which = selectedOnly ? kArtSelected : 0;
        for (AIArtHandle art : MatchingArtList({{kTextFrameArt, which, which}, {kLegacyTextArt, which, which}})) {
            if (!ArtIsShown(art, ShownRule::LayerTreeVisible))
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
}
