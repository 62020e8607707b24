#include "DialogLayouts.h"

#include <array>

#include "frame/Language.h"
#include "hostapi/AITypes.h"
#include "tools/ErrorCodes.h"

namespace {

using namespace item_type;

constexpr DialogItemLayout kEnd{kEndOfLayout, 0, 0, 0, 0, "", "", 0, 0};

const DialogItemLayout kAboutItems[] = {
    {1, 394, 218, 86, 20, push, "<kOKButton>", 0, 0},
    {2, 100, 58, 200, 16, statictext, "Korvane TessalineTools Ver", 2, kKeepWidth},
    {5, 302, 58, 164, 16, statictext, "Version", 0, kKeepWidth},
    {6, 20, 89, 460, 35, statictext, "Print preparation tools for UV and specialty printers.", 1, 0},
    {3, 130, 125, 240, 20, push, "<kAboutOnlineInfoButton>", 0, 0},
    {4, 30, 155, 420, 15, check, "<kOnlineInfoCheckCheckBox>", 0, 0},
    kEnd,
};

const DialogItemLayout kExtractFrameItems[] = {
    {1, 220, 18, 100, 21, push, "<kOKButton>", 0, 0},
    {2, 220, 48, 100, 21, push, "<kCancelButton>", 0, 0},
    {3, 95, 19, 100, 18, spinedit, "", 0, 0},
    {4, 95, 48, 100, 23, popup, "", 0, 0},
    {6, 95, 79, 100, 18, spinedit, "", 0, 0},
    {5, 40, 109, 200, 16, check, "<kExtractFrameInsideCheckBox>", 0, 0},
    {7, 5, 20, 85, 16, statictext, "<kExtractFrameOffsetText>", 2, 0},
    {8, 5, 50, 85, 16, statictext, "<kExtractFrameJoinsText>", 2, 0},
    {9, 5, 80, 85, 16, statictext, "<kExtractFrameMiterLimitText>", 2, 0},
    kEnd,
};

const DialogItemLayout kSettingItems[] = {
    {1, 380, 160, 100, 21, push, "<kSettingButton>", 0, 0},
    {2, 250, 160, 100, 21, push, "<kCancelButton>", 0, 0},
    {3, 30, 30, 300, 17, check, "<kSettingLayerCheckBox>", 0, 0},
    kEnd,
};

const DialogItemLayout kLayerSelectItems[] = {
    {1, 280, 160, 100, 21, push, "<kCreateWhiteBlackOKButton>", 0, 0},
    {2, 150, 160, 100, 21, push, "<kCreateWhiteBlackCancelButton>", 0, 0},
    {3, 30, 0, 250, 70, textblock, "<kCreateWhiteBlackMessage>", 0, 0},
    {4, 50, 80, 100, 20, radio, "<kCreateWhiteBlack3TextLayers>", 0, 0},
    {5, 50, 105, 100, 20, radio, "<kCreateWhiteBlackText4Layers>", 0, 0},
    {6, 50, 130, 100, 20, radio, "<kCreateWhiteBlackText5Layers>", 0, 0},
    kEnd,
};

const DialogItemLayout k25DPrintItems[] = {
    {12, 10, 15, 60, 20, statictext, "<k25DTslOutputMode>", 0, 0},
    {13, 110, 15, 80, 20, radio, "<k25DTslOutputStandardMode>", 0, 0},
    {14, 220, 15, 100, 20, radio, "<k25DTslOutputHighSpeedMode>", 0, 0},
    {1, 280, 290, 100, 21, push, "<k25DTslOutputOKButton>", 0, 0},
    {2, 160, 290, 100, 21, push, "<k25DTslOutputCancelButton>", 0, 0},
    {4, 10, 54, 58, 20, statictext, "<k25DTslOutputLevel>", 0, 0},
    {15, 70, 50, 100, 23, popup, "", 0, 0},
    {5, 10, 124, 60, 20, statictext, "<k25DTslOutputShape>", 0, 0},
    {6, 70, 90, 80, 80, pictureradio, "", 16081, 0},
    {7, 170, 90, 80, 80, pictureradio, "", 16082, 0},
    {8, 270, 90, 80, 80, pictureradio, "", 16083, 0},
    {9, 10, 224, 60, 20, statictext, "<k25DTslOutputOrder>", 0, 0},
    {10, 70, 190, 80, 80, pictureradio, "", 16084, 0},
    {11, 170, 190, 80, 80, pictureradio, "", 16085, 0},
    kEnd,
};

const DialogItemLayout kBraillePrintItems[] = {
    {1, 359, 260, 100, 22, push, "<kBrailleOKButton>", 0, 0},
    {2, 237, 260, 100, 22, push, "<kCancelButton>", 0, 0},
    {54, 22, 22, 79, 22, statictext, "<kBrailleMode>", 0, 0},
    {56, 22, 55, 99, 22, radio, "<kBrailleHighSpeed>", 0, 0},
    {55, 22, 88, 99, 22, radio, "<kBrailleStandard>", 0, 0},
    {57, 22, 121, 99, 22, radio, "<kBrailleCompliant>", 0, 0},
    {50, 125, 10, 334, 15, user, "", 0, 0},
    {51, 125, 25, 0, 211, frame, "", 0, 0},
    {52, 459, 25, 0, 211, frame, "", 0, 0},
    {53, 125, 236, 334, 0, frame, "", 0, 0},
    {58, 147, 59, 79, 22, statictext, "<kBrailleType>", 0, 0},
    {59, 237, 59, 99, 22, radio, "<kBrailleTypeJIS>", 0, 0},
    {60, 237, 92, 99, 22, radio, "<kBrailleTypeADA>", 0, 0},
    {61, 147, 59, 79, 22, statictext, "<kBrailleLevel>", 0, 0},
    {62, 237, 55, 100, 22, popup, "", 0, 0},
    {63, 147, 131, 79, 32, statictext, "<kBrailleCompositeOrder>", 0, 0},
    {64, 237, 103, 80, 80, pictureradio, "", 16090, 0},
    {65, 339, 103, 80, 80, pictureradio, "", 16091, 0},
    {66, 237, 194, 200, 22, check, "<kBrailleWhite>", 0, 0},
    kEnd,
};

const DialogItemLayout kTaperItems[] = {
    {1, 209, 143, 100, 22, push, "<kOKButton>", 0, 0},
    {2, 89, 143, 100, 22, push, "<kCancelButton>", 0, 0},
    {4, 15, 19, 129, 16, statictext, "<kTaperDiameterUpper>", 0, 0},
    {5, 15, 49, 129, 16, statictext, "<kTaperDiameterLower>", 0, 0},
    {6, 15, 79, 129, 16, statictext, "<kTaperMediaHeight>", 0, 0},
    {7, 15, 109, 129, 16, statictext, "<kTaperDesignPosition>", 0, 0},
    {8, 145, 17, 105, 20, spinedit, "", 0, 0},
    {9, 145, 47, 105, 20, spinedit, "", 0, 0},
    {10, 145, 77, 105, 20, spinedit, "", 0, 0},
    {11, 145, 107, 105, 20, spinedit, "", 0, 0},
    {12, 260, 10, 128, 128, picturestatic, "", 16087, 0},
    kEnd,
};

const DialogItemLayout kWatermarkItems[] = {
    {1, 680, 358, 100, 22, push, "<kWatermarkOutputButton>", 0, 0},
    {2, 530, 358, 100, 22, push, "<kCancelButton>", 0, 0},
    {20, 10, 10, 500, 15, user, "", 0, 0},
    {21, 10, 25, 0, 355, frame, "", 0, 0},
    {22, 510, 25, 0, 355, frame, "", 0, 0},
    {23, 10, 380, 500, 0, frame, "", 0, 0},
    {24, 14, 29, 492, 347, user, "", 0, 0},
    {25, 520, 10, 270, 15, user, "", 0, 0},
    {26, 520, 25, 0, 323, frame, "", 0, 0},
    {27, 790, 25, 0, 323, frame, "", 0, 0},
    {28, 520, 348, 270, 0, frame, "", 0, 0},
    {29, 530, 35, 200, 22, statictext, "<kWatermarkHotFolderText>", 0, 0},
    {30, 530, 58, 189, 22, editpopup, "", 0, 0},
    {31, 720, 58, 68, 22, push, "<kWatermarkBrowseButton>", 0, 0},
    {32, 530, 110, 200, 22, statictext, "<kWatermarkOutputOptText>", 0, 0},
    {33, 540, 132, 100, 22, check, "<kWatermarkMirrorText>", 0, 0},
    {34, 530, 190, 200, 22, statictext, "<kWatermarkPreviewOptText>", 0, 0},
    {35, 540, 212, 100, 22, check, "<kWatermarkLightText>", 0, 0},
    kEnd,
};

const DialogTableRow kDialogs[] = {
    {kAboutLayout, "About Dialog", 16050, "<kAboutDlgCaption>", 500, 250, kAboutItems},
    {kExtractFrameLayout, "TessalineTools Extract Frame Dialog", 16077, "<kExtractFrameDlgCaption>", 347, 142,
     kExtractFrameItems},
    {kSettingLayout, "TessalineTools Setting Dialog", 16062, "<kSettingDlgCaption>", 500, 200, kSettingItems},
    {kLayerSelectLayout, "TessalineTools LayerSelect Dialog", 16062, "<kCreateWhiteBlackCaptionn>", 400, 200,
     kLayerSelectItems},
    {k25DPrintLayout, "TessalineTools 2.5D Print Dialog", 16079, "<k25DTslOutputCaption>", 400, 325, k25DPrintItems},
    {kBraillePrintLayout, "TessalineTools Braille Print Dialog", 16089, "<kBrailleDlgCaption>", 481, 304,
     kBraillePrintItems},
    {kTaperLayout, "TessalineTools Taper Dialog", 16086, "<kTaperCaption>", 398, 180, kTaperItems},
    {kWatermarkLayout, "TessalineTools WatermarkTool Dialog", 16088, "<kWatermarkCaption>", 800, 400,
     kWatermarkItems},
};

constexpr const char *kJoinTypes[] = {"<kMiterJoinType>", "<kRoundJoinType>", "<kBevelJoinType>"};
constexpr const char *kLevels1To5[] = {"1", "2", "3", "4", "5"};
constexpr const char *kLevels3To5[] = {"3", "4", "5"};
constexpr const char *kBrailleLevels[] = {"1", "2", "3", "4"};

const ErrorTableRow kErrors[] = {
    {kToolsUserCanceledErr, "<kUserCanceledMsg>"},
    {kToolsUnknownErr, "<kUnknownErrorMsg>"},
    {kToolsMenuItemNotFoundErr, "<kFileNotFoundMsg>"},
    {kNoLanguageFileError, "The language file used by Tessaline is not found."},
    {kImpossibleArtErr, "<kImpossibleArtErrMsg>"},
    {kImpossibleArt2Err, "<kImpossibleArt2ErrMsg>"},
    {kWatermarkPlacedArtError, "<kImpossibleArt3ErrMsg>"},
    {kTaperPlacedArtError, "<kImpossibleArt4ErrMsg>"},
    {kAINoDocumentError, "<kNoDocumentErrMsg>"},
    {kNoPrintableArtError, "<kNoDataError2Msg>"},
    {kInternetConnectError, "<kInternetConnectErrMsg>"},
    {kNotSpecialLayerError, "<kNotSpecialLayerMsg>"},
    {kNotGradientSpecialLayerError, "<kNotGradientSpecialLayerMsg>"},
    {kMultipleArtboardsError, "<kMultipleArtboardErrMsg>"},
    {kTaperFrameOverError, "<kTaperFrameOverErrMsg>"},
    {kInIsolationError, "<kInIsolationErrMsg>"},
    {kWatermarkLayerCountError, "<kNotEnoughLayerErrMsg>"},
    {kHotFolderNotFoundError, "<kHotFolderNotFoundErrMsg>"},
    {kWatermarkNotWhiteError, "<kFillColorNotWhiteErrMsg>"},
    {kWatermarkStrokedError, "<kStrokePaintExistErrMsg>"},
    {kWatermarkEffectsError, "<kHasEffectsArtErrMsg>"},
    {kAllPrintOffError, "<kAllSelectArtPrintOffErrMsg>"},
    {kAllOpenPathError, "<kAllSelectArtOpenPathErrMsg>"},
    {kNameTooLongError, "<kFileNameTooLongErrMsg>"},
};

const CautionTableRow kCautions[] = {
    {kPathNotSelect, "<kPathNotSelectMsg>"},
    {kLayerNotSelect, "<kLayerNotSelectMag>"},
    {kTaperFrameRecomOver, "<kTaperFrameRecomOverMsg>"},
    {kContainPrintOffArt, "<kContainPrintOffArtMsg>"},
    {kContainOpenPathArt, "<kContainOpenPathArtMsg>"},
};

} // namespace

std::span<const DialogTableRow> DialogTable()
{
    return kDialogs;
}

const DialogTableRow *FindDialog(DialogID layout)
{
    for (auto &row : kDialogs)
        if (row.layout == layout)
            return &row;
    return nullptr;
}

std::span<const char *const> PopupMenu(std::int32_t menuNumber)
{
    switch (menuNumber) {
    case kJoinTypeMenu:
        return kJoinTypes;
    case kLevels1To5Menu:
        return kLevels1To5;
    case kLevels3To5Menu:
        return kLevels3To5;
    case kBrailleLevelMenu:
        return kBrailleLevels;
    default:
        return {};
    }
}

std::span<const ErrorTableRow> ErrTbl()
{
    return kErrors;
}

std::span<const CautionTableRow> CautionMsgTbl()
{
    return kCautions;
}
