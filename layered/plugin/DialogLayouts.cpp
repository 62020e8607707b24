/*
 * Holds the constant tables for the plug-in's three dialogs and its error messages, and gives
 * lookups into them. Each dialog's item list finishes with kEnd. A dialog row ties a layout ID to
 * a dialog name, a number, a caption tag and its item list. FindDialog searches the rows in order
 * and returns null for a layout that is not listed; ErrTbl hands out the whole error table as a
 * span.
 */
#include "DialogLayouts.h"

#include "frame/Language.h"
#include "hostapi/AITypes.h"
#include "layered/ErrorCodes.h"

namespace {

using namespace item_type;

// Every item list below finishes with this row.
constexpr DialogItemLayout kEnd{kEndOfLayout, 0, 0, 0, 0, "", "", 0, 0};

// Items 2, 3, 9, 19 and 60 are the main preview, overview, zoom slider, Cancel button and settings
// strip that PreviewDrawing.h names; item 18 is the Output button.
const DialogItemLayout kMainItems[] = {
    {1, 0, 0, 0, 0, push, "", 0, 0},
    {2, 10, 30, 420, 300, user, "", 0, 0},
    {3, 442, 30, 342, 150, user, "", 0, 0},
    {28, 6, 10, 428, 15, user, "", 0, 0},
    {78, 6, 25, 1, 309, frame, "", 0, 0},
    {79, 434, 25, 1, 309, frame, "", 0, 0},
    {80, 6, 334, 428, 1, frame, "", 0, 0},
    {29, 438, 10, 350, 15, user, "", 0, 0},
    {81, 438, 25, 1, 159, frame, "", 0, 0},
    {82, 788, 25, 1, 159, frame, "", 0, 0},
    {83, 438, 184, 350, 1, frame, "", 0, 0},
    {5, 8, 342, 32, 32, pictureradio, "", 0, 0},
    {6, 46, 342, 32, 32, pictureradio, "", 0, 0},
    {7, 84, 342, 32, 32, pictureradio, "", 0, 0},
    {40, 130, 350, 300, 16, user, "", 0, 0},
    {8, 495, 195, 20, 20, picturestatic, "", 16062, 0},
    {10, 715, 194, 20, 20, picturestatic, "", 16061, 0},
    {9, 520, 192, 180, 10, slider, "", 0, 0},
    {67, 468, 250, 171, 16, check, "<kPlyweeveDlgTextLightOn>", 0, 0},
    {68, 468, 280, 171, 16, check, "<kPlyweeveDlgTextMirror>", 0, 0},
    {60, 438, 217, 350, 15, user, "", 0, 0},
    {84, 438, 232, 1, 97, frame, "", 0, 0},
    {85, 788, 232, 1, 97, frame, "", 0, 0},
    {86, 438, 329, 350, 1, frame, "", 0, 0},
    {18, 638, 345, 130, 20, push, "<kPlyweeveDlgOutputButton>", 0, 0},
    {19, 468, 345, 130, 20, push, "<kPlyweeveDlgCancelButton>", 0, 0},
    kEnd,
};

// Item 6 is the link whose text JumpURLNotifyProc opens and JumpURLDrawProc draws.
const DialogItemLayout kAboutItems[] = {
    {1, 340, 130, 86, 20, push, "OK", 0, 0},
    {2, 223, 25, 128, 25, picturestatic, "", 16064, 0},
    {5, 100, 30, 109, 20, picturestatic, "", 16063, 0},
    {6, 24, 102, 318, 16, statictext, "<kAboutKorvaneURL>", 0, 0},
    {4, 24, 70, 413, 32, statictext, "Layered output for three- to five-layer print documents.", 0, 0},
    kEnd,
};

const DialogItemLayout kPdfOutputTypeItems[] = {
    {87, 380, 160, 100, 20, push, "OK", 0, 0},
    {88, 250, 160, 100, 20, push, "Cancel", 0, 0},
    {89, 20, 20, 20, 50, radio, "", 0, 0},
    {90, 20, 90, 20, 50, radio, "", 0, 0},
    {93, 40, 20, 280, 50, textblock, "<kPdfSaveDlgTextDefault>", 0, 0},
    {94, 40, 90, 280, 50, textblock, "<kPdfSaveDlgTextChangeArtboard>", 0, 0},
    {91, 400, 40, 100, 100, picturestatic, "", 0, 0},
    {92, 380, 20, 100, 100, picturestatic, "", 0, 0},
    kEnd,
};

const DialogTableRow kDialogs[] = {
    // The dialogs keep the size their init procedures give them.
    {kMainLayout, "Kerfwise OutlineTool Dialog", 16052, "<kPlyweeveDlgCaption>", 0, 0, kMainItems},
    {kAboutLayout, "About Dialog", 16050, "<kPlyweeveDlgCaption>", 0, 0, kAboutItems},
    {kPdfOutputTypeLayout, "Pdf Output Type Dialog", 16055, "", 0, 0, kPdfOutputTypeItems},
};

// Messages in angle brackets are tags; the missing-language-file error carries a plain sentence
// instead.
const ErrorTableRow kErrors[] = {
    {kUserCanceled, "<kUserCanceledMsg>"},
    {kAINoDocumentError, "<kNoDocumentErrMsg>"},
    {kNotFoundError, "<knotFoundMsg>"},
    {kOutlineError, "<kOutlineErrorMsg>"},
    {kNoLanguageFileError, "The language file used by Tessaline is not found."},
    {kNotSelectAreaError, "<kNotSelectAreaErrorMsg>"},
    {kSPOutOfMemoryError, "<kOutOfMemoryErrorMsg>"},
    {kFixedOverflowError, "<kFixedOverflowMsg>"},
    {kOutlineSelectPictureError, "<kOutlineErrorSelectPictMsg>"},
    {kEmptyMessageError, ""},
    {kLayerCountError, "<kPlyweeveDlgErrorMessage>"},
};

} // namespace

const DialogTableRow *FindDialog(DialogID layout)
{
    // The first row with a matching layout is returned; an unknown layout gives nullptr.
    for (const DialogTableRow &row : kDialogs)
        if (row.layout == layout)
            return &row;
    return nullptr;
}

std::span<const ErrorTableRow> ErrTbl()
{
    return kErrors;
}
