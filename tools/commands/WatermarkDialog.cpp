// The watermark dialog (layout 40): the job drawn as it will print in two previews, normal and
// light, the hot folder with its history and folder chooser, and the mirror option.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <glib.h>

#include "Watermark.h"
#include "dialog/LayerVariant.h"
#include "frame/Exceptions.h"
#include "frame/Language.h"
#include "frame/SuitePointers.h"
#include "hostapi/ADMDialog.h"
#include "hostapi/ADMDrawer.h"
#include "hostapi/ADMEntry.h"
#include "hostapi/ADMImage.h"
#include "hostapi/ADMItem.h"
#include "hostapi/ADMList.h"
#include "hostapi/ADMNotifier.h"
#include "hostapi/AIDrawArt.h"
#include "hostapi/AIRasterize.h"
#include "kit/ArtSelector.h"
#include "kit/LayerBounds.h"
#include "dialog/PortPixels.h"
#include "dialog/TabStrip.h"
#include "tools/helpers/TextOutlines.h"
#include "dialog/MakeDialog.h"
#include "tools/plugin/Messages.h"
#include "tools/plugin/PluginGlobals.h"
#include "tools/plugin/Preferences.h"

namespace {

// Item numbers of the layout-40 dialog as Item looks them up; the draw and notify procedures are
// attached to these in WatermarkDlgInitProc, and kCancelItem is also notified when a preview
// cannot be drawn.
enum : ASInt32 {
    kOutputItem = 1,
    kCancelItem = 2,
    kPreviewTabItem = 20,
    kPreviewItem = 24,
    kSettingTabItem = 25,
    kHotFolderItem = 30,
    kBrowseItem = 31,
    kMirrorItem = 33,
    kLightItem = 35,
};

// Name of the layer that stays behind holding both preview rasters (run.previewLayer).
constexpr const char *kWorkLayerName = "Tsl_WorkLayer";
// Name of the scratch layer that receives the watermark copy; CreatePreviewRasterArtHandle deletes
// it once both rasters exist.
constexpr const char *kTemporaryLayerName = "Tsl_WatermarkLayer";
// Marks art whose gradient had gray stops whitened, so ConvertGradTaggedArtGray2CMYK can find it
// again and remove the mark.
constexpr const char *kGradGrayTag = "TslWatermarkGradGrayTag";
// Pixels left free on each side of a preview; a view of no more than twice this in width or height
// draws no raster.
constexpr std::int32_t kPreviewMargin = 5;

// Whiten picks the white that matches the document's colour model; Direction picks which way
// InvertWhiteBlack swaps, ToBlack turning exact white into exact black.
enum class Whiten { Process, Rgb };
enum class Direction { ToWhite = 0, ToBlack = 1 };

// Process white is all four inks at 0; RGB white is all three channels at 1.
AIColor White(Whiten kind)
{
    AIColor white{};
    if (kind == Whiten::Process) {
        white.kind = kFourColor;
        white.c.f = {0, 0, 0, 0};
    } else {
        white.kind = kThreeColor;
        white.c.rgb = {1, 1, 1};
    }
    return white;
}

// The art of root's subtree in pre-order, root first.
std::vector<AIArtHandle> Subtree(AIArtHandle root)
{
    // Each step asks NextArtInGroup for the art after member within root and stops at a null
    // result, so a root with no children yields just the root.
    std::vector<AIArtHandle> art;
    for (AIArtHandle member = root; member;) {
        art.push_back(member);
        AIArtHandle next = nullptr;
        Exception(NextArtInGroup(root, member, &next));
        member = next;
    }
    return art;
}

// Only plain and compound paths have the fill style that the colour rewrites read and set.
bool IsPath(AIArtHandle art)
{
    const ASInt16 type = ArtType(art);
    return type == kPathArt || type == kCompoundPathArt;
}

// A layer's first art is its group, the parent of all of the layer's art.
AIArtHandle LayerGroupOf(AILayerHandle layer)
{
    AIArtHandle group = nullptr;
    Exception(sAIArt->GetFirstArtOfLayer(layer, &group));
    return group;
}

// Rewrites one colour by the white-and-black table; false when it stays as it was.
bool InvertWhiteBlack(AIColor &color, Direction direction)
{
    // Only exact matches change. ToBlack turns gray 0 into 1, CMYK {0,0,0,0} into {1,1,1,1} and
    // RGB {1,1,1} into {0,0,0}; ToWhite does the reverse. A near-white such as CMYK {0,0,0,0.01},
    // and any other colour kind, is left as it was and reported as unchanged.
    const bool toBlack = direction == Direction::ToBlack;
    switch (color.kind) {
    case kGrayColor:
        if (color.c.g.gray != (toBlack ? 0 : 1))
            return false;
        color.c.g.gray = toBlack ? 1 : 0;
        return true;
    case kFourColor: {
        const AIReal from = toBlack ? 0 : 1, to = toBlack ? 1 : 0;
        AIFourColorStyle &f = color.c.f;
        if (f.cyan != from || f.magenta != from || f.yellow != from || f.black != from)
            return false;
        f = {to, to, to, to};
        return true;
    }
    case kThreeColor: {
        const AIReal from = toBlack ? 1 : 0, to = toBlack ? 0 : 1;
        AIThreeColorStyle &c = color.c.rgb;
        if (c.red != from || c.green != from || c.blue != from)
            return false;
        c = {to, to, to};
        return true;
    }
    default:
        return false;
    }
}

// Rewrites each stop colour of the gradient that change turns into another one.
template <class Change>
void RewriteGradientStops(AIGradientHandle gradient, Change &&change)
{
    // Each stop is written back only when change reports it altered; a gradient with no stops is
    // left untouched.
    ASInt16 stops = 0;
    Exception(sAIGradient->GetGradientStopCount(gradient, &stops));
    for (ASInt16 n = 0; n < stops; ++n) {
        AIGradientStop stop{};
        Exception(sAIGradient->GetNthGradientStop(gradient, n, &stop));
        if (change(stop.color))
            Exception(sAIGradient->SetNthGradientStop(gradient, n, &stop));
    }
}

// A gradient fill is changed through its stops on the gradient itself, so the path style is not
// set again. A flat fill is set back on the path only when InvertWhiteBlack changed it. Art that
// is not a path is skipped.
ASErr InvertFillStyleColorsWhite2Black(const std::vector<AIArtHandle> &art, Direction direction)
{
    return Protect([&] {
        for (AIArtHandle member : art) {
            if (!IsPath(member))
                continue;
            AIPathStyle style = ArtPathStyle(member);
            if (style.fill.color.kind == kGradient)
                RewriteGradientStops(style.fill.color.c.b.gradient,
                                     [direction](AIColor &color) { return InvertWhiteBlack(color, direction); });
            else if (InvertWhiteBlack(style.fill.color, direction)) {
                Exception(sAIPathStyle->SetPathStyle(member, &style));
            }
        }
    });
}

// The stops of a gradient as they were before the previews changed them. The watermark copies
// share their gradients with the user's art, so every stop changed for the previews is put back.
struct SavedGradient {
    // The gradient handle and its stops in order, as read before the first change.
    AIGradientHandle gradient;
    std::vector<AIGradientStop> stops;
};
using SavedGradients = std::vector<SavedGradient>;

// A gradient already in saved is not read again, so a gradient shared by several copies keeps the
// stops from before any change. A negative count gives an empty record.
void SaveGradient(AIGradientHandle gradient, SavedGradients &saved)
{
    for (const SavedGradient &known : saved)
        if (known.gradient == gradient)
            return;
    ASInt16 count = 0;
    Exception(sAIGradient->GetGradientStopCount(gradient, &count));
    SavedGradient stops{gradient, std::vector<AIGradientStop>(std::size_t(std::max<ASInt16>(count, 0)))};
    for (ASInt16 n = 0; n < count; ++n)
        Exception(sAIGradient->GetNthGradientStop(gradient, n, &stops.stops[std::size_t(n)]));
    saved.push_back(std::move(stops));
}

// Each gray fill and gray gradient stop of the copy becomes white of the document's kind; the
// gradients are saved in saved before their first change and the art is tagged.
ASErr ConvertGray2Color(AIArtHandle root, Whiten kind, SavedGradients &saved)
{
    // Only filled paths are looked at. Every flat gray fill becomes white, whatever its level:
    // gray 0.7 in a CMYK document becomes {0,0,0,0}. Flat fills live only on the copy and are not
    // saved. Gradients are saved before their stops are rewritten, because those gradients are
    // shared with the user's art.
    return Protect([&] {
        for (AIArtHandle art : Subtree(root)) {
            if (!IsPath(art))
                continue;
            AIPathStyle style = ArtPathStyle(art);
            if (!style.fillPaint)
                continue;
            if (style.fill.color.kind == kGrayColor) {
                style.fill.color = White(kind);
                Exception(sAIPathStyle->SetPathStyle(art, &style));
            } else if (style.fill.color.kind == kGradient) {
                SaveGradient(style.fill.color.c.b.gradient, saved);
                RewriteGradientStops(style.fill.color.c.b.gradient, [kind](AIColor &color) {
                    if (color.kind != kGrayColor)
                        return false;
                    color = White(kind);
                    return true;
                });
                Exception(sAITag->SetTag(art, kGradGrayTag, ""));
            }
        }
    });
}

// The tagged art's gradients get their gray stops back: every saved gradient takes its stops as
// they were, so a stop that was process or RGB white stays so; then the tags go.
ASErr ConvertGradTaggedArtGray2CMYK(AIArtHandle root, const SavedGradients &saved)
{
    // Every saved gradient gets back all its stops by index, whether or not the stop was changed.
    // After that, each art of root's subtree that has the tag loses it; GetTag failing means the
    // art has no tag.
    return Protect([&] {
        for (const SavedGradient &gradient : saved)
            for (std::size_t n = 0; n < gradient.stops.size(); ++n)
                Exception(sAIGradient->SetNthGradientStop(gradient.gradient, ASInt16(n), &gradient.stops[n]));
        for (AIArtHandle art : Subtree(root)) {
            const char *value = nullptr;
            if (sAITag->GetTag(art, kGradGrayTag, &value) == kNoErr)
                Exception(sAITag->DeleteTag(art, kGradGrayTag));
        }
    });
}

// Sets the blending mode first, then the opacity (for example 0.5 for half).
void SetBlend(AIArtHandle art, ASInt32 mode, AIReal opacity)
{
    Exception(sAIBlendStyle->SetBlendingMode(art, mode));
    Exception(sAIBlendStyle->SetOpacity(art, opacity));
}

// A set of the art given and of the colour art, freed with the object. The colour art goes in
// without the groups of its layer and sub-layers: a layer's group draws its whole tree, the art of
// sub-layers that print nothing included, which the colour art set leaves out.
class UnionSet {
public:
    // The given art goes in first, then every colour art member that is not a layer's group. A
    // member that is a layer group would draw its whole layer tree, including art the colour art
    // set leaves out.
    explicit UnionSet(const std::vector<AIArtHandle> &art)
    {
        Exception(sAIArtSet->NewArtSet(&set_));
        for (AIArtHandle member : art)
            Exception(sAIArtSet->AddArtToArtSet(set_, member));
        for (AIArtHandle member : ArtSetMembers(Watermark().colorArtSet))
            if (!IsLayerGroup(member))
                Exception(sAIArtSet->AddArtToArtSet(set_, member));
    }
    // The set is disposed with the object; copying is deleted so no second object disposes it
    // again.
    ~UnionSet() { sAIArtSet->DisposeArtSet(&set_); }
    UnionSet(const UnionSet &) = delete;
    UnionSet &operator=(const UnionSet &) = delete;
    AIArtSet get() const { return set_; }

private:
    AIArtSet set_ = nullptr;
};

// Rasterizes the union of art and the colour art in CMYK, limited to bounds, and places the raster
// inside into on top.
AIArtHandle Rasterize(const std::vector<AIArtHandle> &art, const AIRealRect &bounds, AIArtHandle into)
{
    const UnionSet set(art);
    const AIRasterizeSettings settings{kRasterizeCMYK, 72, 1, 0};
    AIArtHandle raster = nullptr;
    Exception(sAIRasterize->Rasterize(set.get(), &settings, &bounds, kPlaceInsideOnTop, into, &raster, nullptr));
    return raster;
}

// The work layer is made first so both rasters land in its group. The copy is the first child of
// the temporary layer's group, that is the one group CopyWatermarkArt puts on top. Text in the
// copy is outlined through the selection, so everything is deselected before and after. Whites
// follow the document's colour model.
ASErr CreatePreviewRasterArtHandle()
{
    return Protect([] {
        WatermarkRun &run = Watermark();
        Exception(CreateLayer(LayerVariant::Named, kWorkLayerName, &run.previewLayer));
        const AIArtHandle work = LayerGroupOf(run.previewLayer);
        AILayerHandle temporary = nullptr;
        Exception(CreateLayer(LayerVariant::Named, kTemporaryLayerName, &temporary));
        const AIArtHandle temporaryGroup = LayerGroupOf(temporary);
        Exception(CopyWatermarkArt(temporary));
        Exception(DisposeInvisibleArtInLayer(temporary));
        AIArtHandle copy = nullptr;
        Exception(sAIArt->GetArtFirstChild(temporaryGroup, &copy));

        Exception(DeselectAll());
        Exception(SetDeepAttr(copy, kArtSelected, kArtSelected));
        Exception(OutlineOfText(true));
        Exception(DeselectAll());

        ASInt16 model = 0;
        Exception(sAIDocument->GetDocumentColorModel(&model));
        const Whiten kind = model == kDocCMYKColor ? Whiten::Process : Whiten::Rgb;
        SavedGradients gradients;
        Exception(ConvertGray2Color(copy, kind, gradients));
        SetBlend(copy, kAIScreenBlendingMode, 0.5);

        // The light box is an unpainted path over the colour art's bounds, placed at the back of
        // the temporary group and painted white with no stroke. At 10% colour dodge it lightens
        // what lies beneath it in the light raster.
        AIRealRect artBounds{};
        Exception(sAIRasterize->ComputeArtBounds(run.colorArtSet, &artBounds, false));
        AIArtHandle lightBox = nullptr;
        Exception(CreateBoundsPath(BoundsPathVariant::Unpainted, temporary, artBounds, {}, &lightBox));
        Exception(sAIArt->ReorderArt(lightBox, kPlaceInsideOnBottom, temporaryGroup));
        AIPathStyle white = ArtPathStyle(lightBox);
        white.fillPaint = true;
        white.fill.color = White(kind);
        white.strokePaint = false;
        Exception(sAIPathStyle->SetPathStyle(lightBox, &white));
        SetBlend(lightBox, kAIColorDodgeBlendingMode, 0.1);

        // Both rasters are limited to the colour bounds, so they share one size and DrawPreview
        // can scale either one by the normal raster's bounds.
        const AIRealRect bounds = ColourBounds();
        run.lightRaster = Rasterize(Subtree(temporaryGroup), bounds, work);
        // The light box is gone before the normal raster, and the subtree is walked again
        // afterwards, so the list passed on holds no disposed art.
        Exception(sAIArt->DisposeArt(lightBox));

        const auto art = Subtree(temporaryGroup);
        // For the normal preview the copy is burned at 20%, with its whites made black while the
        // raster is taken. Then the whites are turned back, the saved gradient stops restored and
        // the scratch layer deleted, so the user's shared gradients end up as they were.
        SetBlend(copy, kAIColorBurnBlendingMode, 0.2);
        Exception(InvertFillStyleColorsWhite2Black(art, Direction::ToBlack));
        run.normalRaster = Rasterize(art, bounds, work);
        Exception(InvertFillStyleColorsWhite2Black(art, Direction::ToWhite));
        Exception(ConvertGradTaggedArtGray2CMYK(copy, gradients));
        Exception(sAILayer->DeleteLayer(temporary));
    });
}

// The dialog's item with the layout number given.
ADMItemRef Item(ADMDialogRef dialog, ASInt32 number)
{
    return sADMDialog->GetItem(dialog, number);
}

void ReportFailure(ASErr code)
{
    // No alert is shown for success or for a cancel raised by the tool or the host.
    if (code != kNoErr && code != kToolsUserCanceledErr && code != kAICanceledError)
        ErrorAlert(code);
}

// The matrix that draws the raster's bounds centred in a w × h view with a margin: a
// translation in art units, then a scale. False for a view or raster of no size.
bool PreviewMatrix(const AIRealRect &bounds, std::int32_t w, std::int32_t h, AIRealMatrix &matrix)
{
    // Example: raster bounds 200 × 100 in a 110 × 60 view give s = min(100/200, 50/100) = 0.5, tx
    // = 110/0.5/2 − 100 = 10 and ty = 10. Scaled by s, the offset is 5 pixels each way, which
    // centres the 100 × 50 image. With bounds 200 × 50, s stays 0.5 and the vertical offset
    // becomes 30 − 12.5 = 17.5. The negated tests also reject NaN sizes.
    const AIReal width = bounds.right - bounds.left, height = bounds.top - bounds.bottom;
    if (!(width > 0) || !(height > 0) || w <= 2 * kPreviewMargin || h <= 2 * kPreviewMargin)
        return false;
    const AIReal s = std::min((w - 2 * kPreviewMargin) / width, (h - 2 * kPreviewMargin) / height);
    const AIReal tx = w / s / 2 - width / 2, ty = h / s / 2 - height / 2;
    matrix = {s, 0, 0, s, tx * s, ty * s};
    return true;
}

// The image is filled with a background that depends on the dark appearance and framed in black.
// The raster comes from the light check box, but the matrix always comes from the normal raster's
// bounds, and nothing is drawn unless both rasters exist. The error from DrawArt is held until
// EndDrawArt has run, then raised. If no raster is drawn, the view shows only the frame.
void DrawPreview(ADMItemRef item, ADMDrawerRef drawer)
{
    const WatermarkRun &run = Watermark();
    ADMRect local{};
    sADMItem->GetLocalRect(item, &local);
    const std::int32_t w = local.right - local.left, h = local.bottom - local.top;
    if (w <= 0 || h <= 0)
        return;
    PreviewCanvas canvas;
    canvas.image = sADMImage->Create(w, h);
    if (!canvas.image)
        Exception(kSPOutOfMemoryError);
    const bool dark = DarkAppearanceInEffect();
    if (ADMDrawerRef paint = sADMImage->BeginADMDrawer(canvas.image)) {
        const ADMRect all{0, 0, w, h};
        sADMDrawer->SetADMColor(paint, dark ? 0 : 1);
        sADMDrawer->FillRect(paint, &all);
        const ADMRGBColor black{0, 0, 0};
        sADMDrawer->SetRGBColor(paint, &black);
        sADMDrawer->DrawRect(paint, &all);
        sADMImage->EndADMDrawer(canvas.image);
    }

    const AIArtHandle raster = g->watermark.lightPreview ? run.lightRaster : run.normalRaster;
    AIRealRect bounds{};
    AIRealMatrix matrix{};
    if (raster && run.normalRaster) {
        Exception(sAIArt->GetArtBounds(run.normalRaster, &bounds));
        if (PreviewMatrix(bounds, w, h, matrix)) {
            Exception(sAIDrawArt->CreateImagePort(w, h, &canvas.port));
            AIDrawArtData data{};
            data.port = canvas.port;
            data.origin = {bounds.left, bounds.top};
            data.matrix = matrix;
            data.art = raster;
            data.flags = kAIDrawArtEraseDestination;
            Exception(sAIDrawArt->BeginDrawArt(&data));
            const ASErr drawn = sAIDrawArt->DrawArt(&data);
            Exception(sAIDrawArt->EndDrawArt(&data));
            Exception(drawn);
            CopyPortPixels(canvas.port, {w, h}, canvas.image, {w, h});
        }
    }
    const ADMPoint origin{0, 0};
    sADMDrawer->DrawADMImage(drawer, canvas.image, &origin);
}

// Any failure while drawing is reported unless it is a cancel, and the Cancel item is then
// notified as if the user had changed it.
void WatermarkArtViewDrawProc(ADMItemRef item, ADMDrawerRef drawer)
{
    const ASErr code = Protect([&] { DrawPreview(item, drawer); });
    if (code != kNoErr) {
        ReportFailure(code);
        sADMItem->SendNotify(Item(sADMItem->GetDialog(item), kCancelItem), kADMUserChangedNotifier);
    }
}

// The caption strip over the preview.
void WatermarkArtViewFrameDrawProc(ADMItemRef, ADMDrawerRef drawer)
{
    DrawCaptionStrip(drawer, "<kWatermarkPreviewTitle>");
}

// The caption strip over the settings.
void WatermarkSettingFrameDrawProc(ADMItemRef, ADMDrawerRef drawer)
{
    DrawCaptionStrip(drawer, "<kWatermarkSettingTitle>");
}

// DefaultNotify runs first so the check box's new value is what gets read. The user-change notify
// sent to the preview makes WatermarkArtViewNotifyProc invalidate it, so it redraws with the other
// raster.
void WatermarkLightCheckNotifyProc(ADMItemRef item, ADMNotifierRef notifier)
{
    sADMItem->DefaultNotify(item, notifier);
    g->watermark.lightPreview = sADMItem->GetBooleanValue(item) ? 1 : 0;
    sADMItem->SendNotify(Item(sADMItem->GetDialog(item), kPreviewItem), kADMUserChangedNotifier);
}

// Only a user change invalidates the preview; other notifications get only the default handling.
void WatermarkArtViewNotifyProc(ADMItemRef item, ADMNotifierRef notifier)
{
    sADMItem->DefaultNotify(item, notifier);
    if (sADMNotifier->IsNotifierType(notifier, kADMUserChangedNotifier))
        sADMItem->Invalidate(item);
}

// On each user change the edit's text is copied into the settings, cut to the buffer's size.
void WatermarkFolderPathEditNotifyProc(ADMItemRef item, ADMNotifierRef notifier)
{
    sADMItem->DefaultNotify(item, notifier);
    if (sADMNotifier->IsNotifierType(notifier, kADMUserChangedNotifier))
        sADMItem->GetText(item, g->watermark.hotFolderPath, ASInt32(sizeof g->watermark.hotFolderPath));
}

// The host's folder chooser from the start folder (platform encoding); the folder chosen, in the
// composed Unicode form, into folder (UTF-8, as the dialog layer takes it).
bool GetDirectoryDialog(ADMDialogRef, const char *title, const char *start, char *folder, std::size_t size)
{
    // If the title cannot be converted it is passed on as it is, but the start folder must convert
    // or an error is raised. A cancel returns false and leaves folder untouched; so does a failed
    // normalization. The conversion back to the platform encoding serves only as a test: folder is
    // written only when it succeeds, and otherwise its error is raised after the composed text is
    // freed.
    char utf8Title[kPathSize];
    if (ConvertText(kConvertToUTF8, title, utf8Title, sizeof utf8Title) != kNoErr)
        std::snprintf(utf8Title, sizeof utf8Title, "%s", title);
    SPPlatformFileReference from{}, chosen{};
    Exception(ConvertText(kConvertToUTF8, start, from.path, sizeof from.path));
    const ASErr asked = sAIUser->GetDirectoryDialog(utf8Title, &from, &chosen);
    if (asked == kAICanceledError)
        return false;
    Exception(asked);
    gchar *composed = g_utf8_normalize(chosen.path, -1, G_NORMALIZE_NFC);
    if (!composed)
        return false;
    // A folder the platform encoding cannot name could not be used as the hot folder.
    char platform[kPathSize];
    const ASErr converted = ConvertText(kConvertToPlatform, composed, platform, sizeof platform);
    if (converted == kNoErr)
        std::snprintf(folder, size, "%s", composed);
    g_free(composed);
    Exception(converted);
    return true;
}

// Only a user change opens the chooser. An empty path starts it from "~". The chosen folder is put
// in the path item, and a user change is sent so WatermarkFolderPathEditNotifyProc copies it into
// the settings. A cancel changes nothing, and failures other than cancels are alerted.
void WatermarkBrowseNotifyProc(ADMItemRef item, ADMNotifierRef notifier)
{
    sADMItem->DefaultNotify(item, notifier);
    if (!sADMNotifier->IsNotifierType(notifier, kADMUserChangedNotifier))
        return;
    const ASErr code = Protect([&] {
        const ADMDialogRef dialog = sADMItem->GetDialog(item);
        const ADMItemRef path = Item(dialog, kHotFolderItem);
        char start[kPathSize] = "";
        sADMItem->GetText(path, start, ASInt32(sizeof start));
        if (start[0] == '\0')
            std::snprintf(start, sizeof start, "~");
        char chosen[4 * kPathSize];
        if (!GetDirectoryDialog(dialog, Tag2Msg("<kWatermarkHotFolderMsg>"), start, chosen, sizeof chosen))
            return;
        sADMItem->SetText(path, chosen);
        sADMItem->SendNotify(path, kADMUserChangedNotifier);
    });
    ReportFailure(code);
}

} // namespace

// Nothing is changed or stored when the path is empty, cannot be converted, or already heads the
// history.
void UpdateHotFolderHistory()
{
    // The history holds the stored texts (UTF-8); the hot folder path is in the platform encoding.
    auto &history = g->watermark.hotFolderHistory;
    char path[kPathSize];
    if (g->watermark.hotFolderPath[0] == '\0' ||
        ConvertText(kConvertToUTF8, g->watermark.hotFolderPath, path, sizeof path) != kNoErr ||
        std::strcmp(path, history[0]) == 0)
        return;
    // found starts at the last slot, so a new path pushes every entry down one and the oldest
    // drops out. A path already at slot i moves to the front and slots 0..i−1 shift down one: with
    // [A, B, C, …], C found at 2 gives [C, A, B, …].
    int found = kHotFolderHistorySize - 1;
    for (int i = 1; i < kHotFolderHistorySize; ++i)
        if (std::strcmp(path, history[i]) == 0) {
            found = i;
            break;
        }
    for (int i = found; i > 0; --i)
        std::memcpy(history[i], history[i - 1], kPathSize);
    std::snprintf(history[0], kPathSize, "%s", path);
    // All ten slots are stored every time, one key each, named by the prefix plus the slot number,
    // such as "WatermarkHotFolderPathHistory3".
    for (int i = 0; i < kHotFolderHistorySize; ++i) {
        char key[64];
        std::snprintf(key, sizeof key, "%s%d", kHotFolderHistoryKey, i);
        PutStringPreference(key, history[i]);
    }
}

// Each run starts with the normal preview, and both rasters cleared before they are made, so a
// failed creation leaves them null and the view shows only its frame. Mirror is read from the
// preferences. The layer records are rebuilt before the previews are made. Empty history slots get
// no list entry. The hot folder starts as the head of the history in the platform encoding, or
// empty if that cannot be converted. Failures other than cancels are alerted by the second
// procedure.
ASErr WatermarkDlgInitProc(ADMDialogRef dialog)
{
    return Protect(
        [&] {
            MakeDialog(dialog, kWatermarkLayout);
            WatermarkRun &run = Watermark();
            g->watermark.lightPreview = 0;
            run.lightRaster = run.normalRaster = nullptr;
            GetBooleanPreference(kWatermarkMirrorKey, &g->watermark.mirror);
            Exception(InitializeLayerParams());
            Exception(CreatePreviewRasterArtHandle());

            const ADMListRef list = sADMItem->GetList(Item(dialog, kHotFolderItem));
            for (int j = 0; j < kHotFolderHistorySize && list; ++j) {
                if (g->watermark.hotFolderHistory[j][0] == '\0')
                    continue;
                if (ADMEntryRef entry = sADMList->InsertEntry(list, j))
                    sADMEntry->SetText(entry, g->watermark.hotFolderHistory[j]);
            }
            if (ConvertText(kConvertToPlatform, g->watermark.hotFolderHistory[0], g->watermark.hotFolderPath,
                            sizeof g->watermark.hotFolderPath) != kNoErr)
                g->watermark.hotFolderPath[0] = '\0';

            sADMItem->SetDrawProc(Item(dialog, kPreviewItem), WatermarkArtViewDrawProc);
            sADMItem->SetDrawProc(Item(dialog, kPreviewTabItem), WatermarkArtViewFrameDrawProc);
            sADMItem->SetDrawProc(Item(dialog, kSettingTabItem), WatermarkSettingFrameDrawProc);

            sADMItem->SetText(Item(dialog, kHotFolderItem), LayerText(g->watermark.hotFolderPath).c_str());
            sADMItem->SetBooleanValue(Item(dialog, kMirrorItem), g->watermark.mirror);
            sADMItem->SetBooleanValue(Item(dialog, kLightItem), g->watermark.lightPreview);

            sADMItem->SetNotifyProc(Item(dialog, kOutputItem), WatermarkOKNotifyProc);
            sADMItem->SetNotifyProc(Item(dialog, kPreviewItem), WatermarkArtViewNotifyProc);
            sADMItem->SetNotifyProc(Item(dialog, kHotFolderItem), WatermarkFolderPathEditNotifyProc);
            sADMItem->SetNotifyProc(Item(dialog, kBrowseItem), WatermarkBrowseNotifyProc);
            sADMItem->SetNotifyProc(Item(dialog, kLightItem), WatermarkLightCheckNotifyProc);
        },
        [](ASErr code) { ReportFailure(code); });
}
