// The PDF form of the per-layer output and the "Pdf Output Type Dialog" that chooses how its pages
// are placed.
#include "OutputRun.h"

#include <cmath>
#include <string>
#include <vector>

#include "layered/plugin/DialogLayouts.h"
#include "layered/plugin/PluginGlobals.h"
#include "dialog/MakeDialog.h"
#include "frame/Exceptions.h"
#include "layered/plugin/Messages.h"
#include "frame/SuitePointers.h"
#include "hostapi/ADMDialog.h"
#include "hostapi/ADMItem.h"
#include "hostapi/ADMNotifier.h"
#include "hostapi/AIActionManager.h"
#include "hostapi/AICommandManager.h"
#include "hostapi/AIFileFormat.h"
#include "hostapi/AIUndo.h"
#include "kit/ArtSelector.h"
#include "kit/HostActions.h"
#include "kit/LayerBounds.h"
#include "kit/LayerFiles.h"

namespace {

constexpr const char *kPageDocumentName = "kvnpdf";
constexpr const char *kWorkLayerTitle = "DummyPathWork";
constexpr const char *kPdfExtension = ".pdf";
// 0.5 mm in single precision: the margin around the art of a fitted page.
constexpr AIReal kFitMargin = 1.4173228740692139;

constexpr const char *kPdfOutputTypeKey = "PdfOutputType";
constexpr ASInt32 kPdfOutputTypeDialogId = 16055;
constexpr ASInt32 kOkButton = 87, kCancelButton = 88, kLikeArtboardRadio = 89, kFitArtRadio = 90;
constexpr ASInt32 kFitArtSample = 91, kLikeArtboardSample = 92;
constexpr ASInt32 kLikeArtboardText = 93, kFitArtText = 94;
constexpr ASInt32 kLikeArtboardPicture = 17000;

AIRealPoint Centre(const AIRealRect &r)
{
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

AIRealRect Moved(const AIRealRect &r, const AIRealPoint &by)
{
    return {r.left + by.h, r.top + by.v, r.right + by.h, r.bottom + by.v};
}

AIDocumentHandle CurrentDocument()
{
    AIDocumentHandle document = nullptr;
    Exception(sAIDocument->GetDocument(&document));
    return document;
}

// The new document's page: the common bounds where the pages are fitted to the art, else its
// first artboard, on a work layer of its own; the artboard is fitted to it and the layer deleted.
// The work layer goes above all layers, so the layer handed as the reference is only one the
// document has: its top layer. The paste may have left it a single layer (art of a layer titled
// like the new document's own "Layer 1" goes into that layer).
void SetPage(const AIRealRect &fitted, bool fit)
{
    AILayerHandle work = nullptr;
    Exception(sAILayer->InsertLayer(LayerAt(0), kPlaceAboveAll, &work));
    Exception(sAILayer->SetLayerTitle(work, kWorkLayerTitle));
    Exception(sAILayer->SetLayerVisible(work, true));
    Exception(sAILayer->SetLayerPrinted(work, true));
    Exception(sAILayer->SetCurrentLayer(work));
    AIRealRect page{};
    if (fit)
        page = {fitted.left - kFitMargin, fitted.top + kFitMargin, fitted.right + kFitMargin,
                fitted.bottom - kFitMargin};
    else
        Exception(sAIArtboard->GetArtboardBounds(0, &page));
    Exception(CreateBoundsPath(BoundsPathVariant::Unpainted, work, page));
    AIRealRect bleeds{};
    Exception(sAIDocument->GetDocumentBleeds(&bleeds));
    bleeds = {0, 0, 0, 0};
    Exception(sAIDocument->SetDocumentBleeds(&bleeds));
    Exception(DeselectAll());
    if (fit) {
        Exception(sAILayer->SelectArtOnLayer(work));
        PerformCommandByName(kAIFitArtboardToSelectedArtCommand);
    }
    Exception(sAILayer->DeleteLayer(work));
}

// The page document of layer o: a copy of the layer's art in a new document, moved by the run's
// one offset so that the pages of all layers lie on one another.
AIDocumentHandle MakePageDocument(const LayerOutputRun &run, ASInt32 layer, AIDocumentHandle source)
{
    const bool fit = g->pdfOutputType == 1;
    AIRealRect placement = run.bounds;
    if (!fit)
        Exception(sAIArtboard->GetArtboardBounds(0, &placement));
    // Where the placement's centre goes: the common bounds' centre for fitted pages, the first
    // artboard's otherwise (the art keeps its place on that artboard).
    const AIRealPoint from = Centre(placement);

    Exception(sAIDocument->SyncDocument());
    Exception(DeselectAll());
    Exception(sAIDocument->SyncDocument());
    const AILayerHandle sourceLayer = LayerAt(layer - 1);
    SelectPrintedArt(sourceLayer);
    // Copied while the source document is current, before the new document exists.
    Exception(sAIDocument->Copy());

    ActionParameters parameters;
    const std::string name = kPageDocumentName + std::to_string(layer);
    parameters.real("wdth", std::abs(placement.right - placement.left))
        .real("heit", std::abs(placement.bottom - placement.top))
        .text("name", name.c_str());
    const AIDocumentHandle page = PlayNewDocument(parameters);
    Exception(sAIDocumentList->Activate(page, true));
    Exception(sAIDocument->Paste());

    AIDocumentViewHandle view = nullptr;
    Exception(sAIDocumentView->GetNthDocumentView(0, &view));
    AIRealPoint centre{};
    Exception(sAIDocumentView->GetDocumentViewCenter(view, &centre));
    const AIRealPoint offset{centre.h - from.h, centre.v - from.v};
    parameters.real("hozn", offset.h).real("vtcl", offset.v).play(kAIMoveAction);
    Exception(sAIDocumentList->Activate(page, true));

    SetPage(Moved(run.bounds, offset), fit);
    // The source layer's handle is the source document's: its art is deselected there.
    Exception(sAIDocumentList->Activate(source, true));
    Exception(sAILayer->DeselectArtOnLayer(sourceLayer));
    return page;
}

void SetRadios(ADMDialogRef dialog)
{
    sADMItem->SetBooleanValue(sADMDialog->GetItem(dialog, kLikeArtboardRadio), g->pdfOutputType == 0);
    sADMItem->SetBooleanValue(sADMDialog->GetItem(dialog, kFitArtRadio), g->pdfOutputType == 1);
}

void PdfOutputTypeSelectNotifyProc(ADMItemRef item, ADMNotifierRef notifier)
{
    const ASErr code = Protect([&] {
        sADMItem->DefaultNotify(item, notifier);
        const ADMDialogRef dialog = sADMItem->GetDialog(item);
        if (sADMNotifier->IsNotifierType(notifier, kADMUserChangedNotifier)) {
            const std::uint8_t choice = sADMItem->GetID(item) == kFitArtRadio ? 1 : 0;
            g->pdfOutputType = choice;
            const ADMItemRef shown = sADMDialog->GetItem(dialog, choice ? kFitArtSample : kLikeArtboardSample);
            sADMItem->Show(sADMDialog->GetItem(dialog, kFitArtSample), false);
            sADMItem->Show(sADMDialog->GetItem(dialog, kLikeArtboardSample), false);
            sADMItem->SetSelectedPictureID(shown, kLikeArtboardPicture + choice);
            sADMItem->Show(shown, true);
        }
        SetRadios(dialog);
    });
    if (code != kNoErr)
        ErrorAlert(code);
}

void PdfOutputTypeDlgOkProc(ADMItemRef item, ADMNotifierRef)
{
    sAIPreference->PutBooleanPreference(kPreferencePrefix, kPdfOutputTypeKey, g->pdfOutputType != 0);
    sADMDialog->EndModal(sADMItem->GetDialog(item), kOkButton, true);
}

ASErr PdfOutputTypeDlgInitProc(ADMDialogRef dialog)
{
    const ASErr code = Protect([&] {
        const ADMRect size{0, 0, 500, 200};
        sADMDialog->SetLocalRect(dialog, &size);
        MakeDialog(dialog, kPdfOutputTypeLayout);
        AIBoolean stored = false;
        if (sAIPreference->GetBooleanPreference(kPreferencePrefix, kPdfOutputTypeKey, &stored) != kNoErr)
            stored = false;
        g->pdfOutputType = stored ? 1 : 0;
        sADMItem->Show(sADMDialog->GetItem(dialog, kCancelButton), false);
        for (ASInt32 shown : {kLikeArtboardRadio, kFitArtRadio, kLikeArtboardText, kFitArtText})
            sADMItem->Show(sADMDialog->GetItem(dialog, shown), true);
        sADMItem->Enable(sADMDialog->GetItem(dialog, kLikeArtboardRadio), true);
        sADMItem->Enable(sADMDialog->GetItem(dialog, kFitArtRadio), true);
        SetRadios(dialog);
        const ASInt32 t = g->pdfOutputType;
        sADMItem->Show(sADMDialog->GetItem(dialog, kFitArtSample + t), false);
        sADMItem->SetSelectedPictureID(sADMDialog->GetItem(dialog, kLikeArtboardSample - t), kLikeArtboardPicture + t);
        sADMItem->SetNotifyProc(sADMDialog->GetItem(dialog, kOkButton), PdfOutputTypeDlgOkProc);
        sADMItem->SetNotifyProc(sADMDialog->GetItem(dialog, kLikeArtboardRadio), PdfOutputTypeSelectNotifyProc);
        sADMItem->SetNotifyProc(sADMDialog->GetItem(dialog, kFitArtRadio), PdfOutputTypeSelectNotifyProc);
    });
    if (code != kNoErr && code != kUserCanceled)
        ErrorAlert(code);
    return code;
}

} // namespace

void RunPdfOutputTypeDialog()
{
    sADMDialog->Modal(g->pluginRef, "Pdf Output Type Dialog", kPdfOutputTypeDialogId, 0, PdfOutputTypeDlgInitProc,
                      nullptr);
}

void WriteLayerPdfFiles(const LayerOutputRun &run)
{
    Exception(sAIUndo->SetSilent(true));
    if (!run.previewPrefix.empty())
        OutputLayerPreviews(run);
    const AIDocumentHandle source = CurrentDocument();
    std::vector<AIDocumentHandle> pages;
    for (ASInt32 o = 1; o <= run.layerCount; ++o)
        pages.push_back(MakePageDocument(run, o, source));
    for (ASInt32 o = 1; o <= run.layerCount; ++o) {
        Exception(sAIDocumentList->Activate(pages[std::size_t(o - 1)], false));
        const std::string path = PlatformToUtf8(run.LayerFile(o, kPdfExtension));
        ActionParameters()
            .text("frmt", kAIPdfFileFormatName)
            .boolean("bdoc", false)
            .text("name", path.c_str())
            .boolean("gprm", false)
            .play(kAISaveDocumentAsAction);
    }
    for (AIDocumentHandle page : pages) {
        Exception(sAIDocumentList->Activate(page, true));
        Exception(sAIDocument->SetDocumentModified(false));
        Exception(sAIDocumentList->Close(page));
    }
    Exception(sAIDocumentList->Activate(source, true));
    Exception(sAIUndo->UndoChanges());
    run.saved->Restore();
}
