/*
 * The main layered-output dialog, with a preview and an overview of the composites and the Output
 * and Cancel buttons. Init measures the light-off composite, fits both zooms to it and attaches
 * the items' notify, draw and track procs. The zoom, tool, light and mirror state lives in the
 * plugin globals that the drawing procs read, so every handler sets the global first and then
 * redraws or invalidates. Only a four-layer document gets live previews, tools and zoom. Output
 * hands the layer count read at init to the per-layer output, and Cancel undoes the document's
 * changes.
 */
#include "PreviewDialog.h"

#include <algorithm>
#include <cmath>

#include "dialog/MakeDialog.h"
#include "Output.h"
#include "PreviewDrawing.h"
#include "frame/Exceptions.h"
#include "layered/plugin/Messages.h"
#include "frame/SuitePointers.h"
#include "hostapi/ADMDialog.h"
#include "hostapi/ADMItem.h"
#include "hostapi/ADMNotifier.h"
#include "hostapi/AIArt.h"
#include "hostapi/AILayer.h"
#include "hostapi/AIPreference.h"
#include "hostapi/AIUndo.h"
#include "layered/plugin/DialogLayouts.h"
#include "layered/plugin/PluginGlobals.h"

namespace {


constexpr ASInt32 kHiddenItem = 1;
constexpr ASInt32 kSelectToolItem = 5, kZoomToolItem = 6, kHandToolItem = 7;
constexpr ASInt32 kZoomOutItem = 8, kZoomInItem = 10;
constexpr ASInt32 kOutputItem = 18;
constexpr ASInt32 kCaptionItem = 28, kOverviewCaptionItem = 29, kProgressItem = 40;
constexpr ASInt32 kLightOnItem = 67, kMirrorItem = 68;

constexpr ADMActionMask kPreviewMask = 0xA600A6, kOverviewMask = 0x60006, kSettingsStripMask = 4;

// The tool radios with their tools and pictures (selected, normal).
struct ToolRadio {
    ASInt32 item;
    std::int16_t tool;
    ASInt32 selectedPicture, picture;
};
constexpr ToolRadio kToolRadios[] = {
    {kSelectToolItem, kSelectTool, 16054, 16055},
    {kZoomToolItem, kZoomTool, 16056, 16057},
    {kHandToolItem, kHandTool, 16058, 16059},
};

// The document's own layer count while the dialog runs (the frame layer not counted).
ASInt32 sLayerCount;

ADMItemRef Item(ADMDialogRef dialog, ASInt32 number)
{
    return sADMDialog->GetItem(dialog, number);
}

bool UserChanged(ADMNotifierRef notifier)
{
    return sADMNotifier->IsNotifierType(notifier, kADMUserChangedNotifier);
}

void CheckToolRadios(ADMDialogRef dialog)
{
    for (const ToolRadio &radio : kToolRadios)
        sADMItem->SetBooleanValue(Item(dialog, radio.item), g->previewTool == radio.tool);
}

// Stores the zoom, moves the slider to it and redraws both views; it does no clamping, so callers
// keep the value between fitZoom and maxZoom.
void SetZoom(ADMDialogRef dialog, double zoom)
{
    g->viewZoom = zoom;
    sADMItem->SetFloatValue(Item(dialog, kZoomSliderItem), ADMFloat(g->viewZoom));
    RedrawPreviews(dialog);
}

// Writes the item's local width into size[0] and its height into size[1], each passed through
// float.
void ItemSize(ADMDialogRef dialog, ASInt32 number, double size[2])
{
    ADMRect local{};
    sADMItem->GetLocalRect(Item(dialog, number), &local);
    size[0] = float(local.right - local.left);
    size[1] = float(local.bottom - local.top);
}

// Resets the dialog's globals, then measures the art. g->mirror is not reset here, so for four
// layers the mirror box opens as it was last left; lightOn always opens unchecked.
void InitDialog(ADMDialogRef dialog)
{
    g->previewMargin[0] = g->previewMargin[1] = 10.0;
    g->previewDialog = dialog;
    g->viewRectMade = 0;
    g->previewTool = kSelectTool;
    g->maxZoom = 64.0;
    g->settingsTab = 1;
    g->lightOn = 0;
    g->outputType = 0;
    g->pdfOutputType = 0;

    ASInt32 layers = 0;
    Exception(sAILayer->CountLayers(&layers));
    // One layer of the count is left out; the output and the live previews use this number.
    sLayerCount = layers - 1;

    const ADMRect size{0, 0, 793, 380};
    sADMDialog->SetLocalRect(dialog, &size);
    MakeDialog(dialog, kMainLayout);
    sADMDialog->SetDefaultItemID(dialog, 0);
    // The window's close box and Escape act as Cancel: leaving the dialog other than by Output
    // rolls the document back.
    sADMDialog->SetCancelItemID(dialog, kCancelItem);
    sADMItem->Show(Item(dialog, kHiddenItem), false);

    AIRealRect bounds{};
    // The bounds come from g->lightOffPreview, so that composite must exist before the dialog
    // opens. artSize[1] is top minus bottom because art coordinates grow upward.
    sAIArt->GetArtBounds(g->lightOffPreview, &bounds);
    g->artBounds[0] = bounds.left;
    g->artBounds[1] = bounds.top;
    g->artBounds[2] = bounds.right;
    g->artBounds[3] = bounds.bottom;
    g->artSize[0] = bounds.right - bounds.left;
    g->artSize[1] = bounds.top - bounds.bottom;
    // The view centre starts at half the art's width and height.
    g->viewCentre[0] = float(g->artSize[0] / 2);
    g->viewCentre[1] = float(g->artSize[1] / 2);
    ItemSize(dialog, kMainPreviewItem, g->previewSize);
    ItemSize(dialog, kOverviewItem, g->overviewSize);
    // Both axes use the horizontal margin, narrowed to float.
    const double margin = float(g->previewMargin[0]);
    g->fitZoom = FitZoom(g->previewSize, g->artSize, margin);
    g->viewZoom = g->fitZoom;
    g->overviewZoom = FitZoom(g->overviewSize, g->artSize, margin);

    CheckToolRadios(dialog);
    sADMItem->SetBooleanValue(Item(dialog, kLightOnItem), g->lightOn);
    sADMItem->SetBooleanValue(Item(dialog, kMirrorItem), g->mirror);

    // The slider runs from the fitted zoom, which shows all the art, up to maxZoom (64).
    ADMItemRef slider = Item(dialog, kZoomSliderItem);
    sADMItem->SetMinFloatValue(slider, ADMFloat(g->fitZoom));
    sADMItem->SetMaxFloatValue(slider, ADMFloat(g->maxZoom));
    sADMItem->SetFloatValue(slider, ADMFloat(g->fitZoom));

    for (const ToolRadio &radio : kToolRadios) {
        ADMItemRef item = Item(dialog, radio.item);
        sADMItem->SetSelectedPictureID(item, radio.selectedPicture);
        sADMItem->SetPictureID(item, radio.picture);
    }

    sADMItem->SetNotifyProc(Item(dialog, kOutputItem), OutlineDlgOKProc);
    sADMItem->SetNotifyProc(Item(dialog, kCancelItem), OutlineDlgCancelProc);
    sADMItem->SetNotifyProc(Item(dialog, kLightOnItem), OutlineDlgDayNightProc);
    sADMItem->SetNotifyProc(slider, OutlineDlgZoomSliderProc);
    sADMItem->SetNotifyProc(Item(dialog, kZoomInItem), OutlineDlgZoomPlusProc);
    sADMItem->SetNotifyProc(Item(dialog, kZoomOutItem), OutlineDlgZoomMinusProc);
    for (const ToolRadio &radio : kToolRadios)
        sADMItem->SetNotifyProc(Item(dialog, radio.item), ToolRadioNotifyProc);
    ADMItemRef preview = Item(dialog, kMainPreviewItem), overview = Item(dialog, kOverviewItem);
    sADMItem->SetNotifyProc(preview, OutlineDlgPreviewProc);
    sADMItem->SetNotifyProc(overview, OutlineDlgAllPreviewProc);

    // The draw procs of both views are attached only for four layers; otherwise the views are also
    // disabled further down.
    const bool live = sLayerCount == 4;
    if (live) {
        sADMItem->SetDrawProc(preview, OutlineDlgPreviewDrawProc);
        sADMItem->SetDrawProc(overview, OutlineDlgAllPreviewDrawProc);
    }
    sADMItem->SetDrawProc(Item(dialog, kProgressItem), ProgressBarDrawProc);
    sADMItem->SetDrawProc(Item(dialog, kCaptionItem), ArtViewFrameDrawProc);
    sADMItem->SetDrawProc(Item(dialog, kOverviewCaptionItem), ArtAllViewFrameDrawProc);
    for (const ToolRadio &radio : kToolRadios)
        sADMItem->SetDrawProc(Item(dialog, radio.item), IconDrawProc);

    sADMItem->SetMask(preview, kPreviewMask);
    sADMItem->SetTrackProc(preview, OutlineDlgPreviewTrackProc);
    sADMItem->SetMask(overview, kOverviewMask);
    sADMItem->SetTrackProc(overview, OutlineDlgAllPreviewTrackProc);
    ADMItemRef strip = Item(dialog, kSettingsStripItem);
    sADMItem->SetNotifyProc(strip, ArtModeChangeFrameNotifyProc);
    sADMItem->SetMask(strip, kSettingsStripMask);
    sADMItem->SetTrackProc(strip, ArtModeChangeFrameTrackProc);
    sADMItem->SetDrawProc(strip, ArtModeChangeFrameDrawProc);
    // One user-changed notification runs the strip's notify proc once as the dialog opens, as if
    // it had been clicked.
    sADMItem->SendNotify(strip, kADMUserChangedNotifier);

    if (!live) {
        for (ASInt32 number : {kLightOnItem, kMirrorItem}) {
            sADMItem->Enable(Item(dialog, number), false);
            sADMItem->SetBooleanValue(Item(dialog, number), false);
        }
        g->lightOn = 0;
        g->mirror = 0;
        for (ASInt32 number : {kMainPreviewItem, kOverviewItem, kSelectToolItem, kZoomToolItem, kHandToolItem,
                               kZoomSliderItem, kZoomInItem, kZoomOutItem})
            sADMItem->Enable(Item(dialog, number), false);
    }
}

} // namespace

// For each axis whose art size is positive, takes (view − margin) / art and keeps the smaller
// value. For example, a 400×300 view, 200×100 art and a margin of 10 give 390/200 = 1.95 and
// 290/100 = 2.9, so the result is 1.95. No positive axis, or a result that is not positive or not
// finite, gives 1.0.
double FitZoom(const double viewSize[2], const double artSize[2], double margin)
{
    double zoom = 0;
    bool fitted = false;
    for (int i = 0; i < 2; ++i)
        if (artSize[i] > 0) {
            const double z = (viewSize[i] - margin) / artSize[i];
            zoom = fitted ? std::min(zoom, z) : z;
            fitted = true;
        }
    return fitted && zoom > 0 && std::isfinite(zoom) ? zoom : 1.0;
}

ASErr OutlineDlgInitProc(ADMDialogRef dialog)
{
    // Protect turns a raised error into a code; a user cancel returns its code without an alert.
    const ASErr code = Protect([&] { InitDialog(dialog); });
    if (code != kNoErr && code != kUserCanceled)
        ErrorAlert(code);
    return code;
}

// Reads both checkboxes into the globals and the stored preferences before the modal is ended and
// the output runs with the layer count read at init. If anything raises, an alert is shown unless
// the user cancelled, the view rectangle is disposed of, and the modal is ended with false.
void OutlineDlgOKProc(ADMItemRef item, ADMNotifierRef notifier)
{
    ADMDialogRef dialog = sADMItem->GetDialog(item);
    const ASErr code = Protect([&] {
        sADMItem->DefaultNotify(item, notifier);
        g->lightOn = sADMItem->GetBooleanValue(Item(dialog, kLightOnItem)) ? 1 : 0;
        g->mirror = sADMItem->GetBooleanValue(Item(dialog, kMirrorItem)) ? 1 : 0;
        sAIPreference->PutBooleanPreference(kPreferencePrefix, "PlyweaveLightCheck", g->lightOn);
        sAIPreference->PutBooleanPreference(kPreferencePrefix, "PlyweaveMirrorCheck", g->mirror);
        sADMDialog->EndModal(dialog, kCancelItem, true);
        OutoputPlyweave(sLayerCount);
        // The output's undo removed the composites; their handles are not used again.
        g->lightOffPreview = g->lightOnPreview = nullptr;
        sADMDialog->EndModal(dialog, kCancelItem, true);
    });
    if (code == kNoErr)
        return;
    if (code != kUserCanceled)
        ErrorAlert(code);
    EndProcessing();
    sADMDialog->EndModal(dialog, kCancelItem, false);
}

void OutlineDlgCancelProc(ADMItemRef item, ADMNotifierRef)
{
    // The overview's view rectangle is disposed of before the document's changes are undone.
    EndProcessing();
    sAIUndo->UndoChanges();
    // The undo removed the composites; their handles are not used again.
    g->lightOffPreview = g->lightOnPreview = nullptr;
    sADMDialog->EndModal(sADMItem->GetDialog(item), kCancelItem, true);
}

void OutlineDlgDayNightProc(ADMItemRef item, ADMNotifierRef)
{
    g->lightOn = sADMItem->GetBooleanValue(item) ? 1 : 0;
    RedrawPreviews(sADMItem->GetDialog(item));
}

void OutlineDlgZoomSliderProc(ADMItemRef item, ADMNotifierRef notifier)
{
    sADMItem->DefaultNotify(item, notifier);
    // The value is kept at or above fitZoom, so the views never zoom out past showing all the art.
    g->viewZoom = std::max<double>(sADMItem->GetFloatValue(item), g->fitZoom);
    RedrawPreviews(sADMItem->GetDialog(item));
}

// Each click doubles the zoom up to maxZoom; at 40, for example, min(80, 64) gives 64.
void OutlineDlgZoomPlusProc(ADMItemRef item, ADMNotifierRef notifier)
{
    if (UserChanged(notifier))
        SetZoom(sADMItem->GetDialog(item), std::min(g->viewZoom * 2, g->maxZoom));
}

// Each click halves the zoom down to fitZoom; at 3 with a fitZoom of 1.95, max(1.5, 1.95) gives
// 1.95.
void OutlineDlgZoomMinusProc(ADMItemRef item, ADMNotifierRef notifier)
{
    if (UserChanged(notifier))
        SetZoom(sADMItem->GetDialog(item), std::max(g->viewZoom * 0.5, g->fitZoom));
}

void ToolRadioNotifyProc(ADMItemRef item, ADMNotifierRef notifier)
{
    // Only a user change picks a tool; the radio whose item number matches sets g->previewTool.
    sADMItem->DefaultNotify(item, notifier);
    if (!UserChanged(notifier))
        return;
    const ASInt32 number = sADMItem->GetID(item);
    for (const ToolRadio &radio : kToolRadios)
        if (radio.item == number)
            g->previewTool = radio.tool;
    ADMDialogRef dialog = sADMItem->GetDialog(item);
    // Rechecking every radio from the global leaves only the chosen one on. The notification then
    // makes the preview invalidate itself, so it repaints after the tool change.
    CheckToolRadios(dialog);
    sADMItem->SendNotify(Item(dialog, kMainPreviewItem), kADMUserChangedNotifier);
}

void OutlineDlgPreviewProc(ADMItemRef item, ADMNotifierRef notifier)
{
    sADMItem->DefaultNotify(item, notifier);
    // A user change repaints the item through its draw proc.
    if (UserChanged(notifier))
        sADMItem->Invalidate(item);
}

// The overview handles notifications the same way as the main preview.
void OutlineDlgAllPreviewProc(ADMItemRef item, ADMNotifierRef notifier)
{
    OutlineDlgPreviewProc(item, notifier);
}
