// ADM Item Suite version 4: the controls of a dialog, their values, units, texts, pictures and
// procedures. Item numbers are the controls' window ids.
#pragma once

#include "ADMTypes.h"

inline constexpr char kADMItemSuite[] = "ADM Item Suite";
constexpr ASInt32 kADMItemSuiteVersion = 4;

typedef struct ADMItemSuite {
    // Creates an item of the named type in the dialog and runs its init procedure; none for an
    // unknown type.
    ADMItemRef (*Create)(ADMDialogRef dialog, ASInt32 itemID, ADMItemType itemType, const ADMRect *boundsRect,
                         ADMItemInitProc initProc, ADMUserData userData);
    // Deletes the item and its control; none does nothing.
    void (*Destroy)(ADMItemRef item);
    void (*SetDrawProc)(ADMItemRef item, ADMItemDrawProc drawProc);
    ADMItemDrawProc (*GetDrawProc)(ADMItemRef item);
    // Default item drawing: draws nothing.
    void (*DefaultDraw)(ADMItemRef item, ADMDrawerRef drawer);
    void (*SetTrackProc)(ADMItemRef item, ADMItemTrackProc trackProc);
    ADMItemTrackProc (*GetTrackProc)(ADMItemRef item);
    // Default tracking: true.
    ASBoolean (*DefaultTrack)(ADMItemRef item, ADMTrackerRef tracker);
    // Which mouse and key actions reach the track procedure.
    void (*SetMask)(ADMItemRef item, ADMActionMask actionMask);
    ADMActionMask (*GetMask)(ADMItemRef item);
    // The procedure called when the user changes the item; none removes it.
    void (*SetNotifyProc)(ADMItemRef item, ADMItemNotifyProc notifyProc);
    ADMItemNotifyProc (*GetNotifyProc)(ADMItemRef item);
    // Default notification: does nothing.
    void (*DefaultNotify)(ADMItemRef item, ADMNotifierRef notifier);
    // Notifies as if the user had changed the item (the type argument is not used).
    void (*SendNotify)(ADMItemRef item, const char *notifierType);
    void *empty14_17[4];
    // Starts the item's timer; returns it.
    ADMTimerRef (*CreateTimer)(ADMItemRef item, std::uint32_t milliseconds, ADMActionMask abortMask,
                               ADMItemTimerProc timerProc, ADMItemTimerAbortProc abortProc);
    // Stops and deletes the timer; none does nothing.
    void (*AbortTimer)(ADMItemRef item, ADMTimerRef timer);
    void (*SetUserData)(ADMItemRef item, ADMUserData userData);
    ADMUserData (*GetUserData)(ADMItemRef item);
    // The item number; -1 for none.
    ASInt32 (*GetID)(ADMItemRef item);
    ADMDialogRef (*GetDialog)(ADMItemRef item);
    void *empty24;
    // The list of a list box, combo box or pop-up item; none for other kinds.
    ADMListRef (*GetList)(ADMItemRef item);
    // The item itself, whatever the number.
    ADMItemRef (*GetChildItem)(ADMItemRef item, ASInt32 childID);
    void *empty27;
    SPPluginRef (*GetPluginRef)(ADMItemRef item);
    void *empty29;
    // The type name; valid while the item lives.
    ADMItemType (*GetItemType)(ADMItemRef item);
    // Stored only.
    void (*SetItemStyle)(ADMItemRef item, ADMItemStyle style);
    ADMItemStyle (*GetItemStyle)(ADMItemRef item);
    void (*Show)(ADMItemRef item, ASBoolean show);
    ASBoolean (*IsVisible)(ADMItemRef item);
    void (*Enable)(ADMItemRef item, ASBoolean enable);
    ASBoolean (*IsEnabled)(ADMItemRef item);
    // Gives the item the keyboard focus.
    void (*Activate)(ADMItemRef item, ASBoolean activate);
    void *empty38_40[3];
    void (*SetLocalRect)(ADMItemRef item, const ADMRect *localRect);
    // (0, 0, width - 1, height - 1).
    void (*GetLocalRect)(ADMItemRef item, ADMRect *localRect);
    // Moves and sizes the item; right and bottom are inclusive.
    void (*SetBoundsRect)(ADMItemRef item, const ADMRect *boundsRect);
    void (*GetBoundsRect)(ADMItemRef item, ADMRect *boundsRect);
    // The control's best size: width in h, height in v.
    void (*GetBestSize)(ADMItemRef item, ADMPoint *size);
    void *empty46;
    void (*Size)(ADMItemRef item, ASInt32 width, ASInt32 height);
    void (*LocalToScreenPoint)(ADMItemRef item, ADMPoint *point);
    void (*ScreenToLocalPoint)(ADMItemRef item, ADMPoint *point);
    void (*LocalToScreenRect)(ADMItemRef item, ADMRect *rect);
    void (*ScreenToLocalRect)(ADMItemRef item, ADMRect *rect);
    void (*Invalidate)(ADMItemRef item);
    void *empty53;
    void (*Update)(ADMItemRef item);
    // Gives the item the bundle cursor with that id; true when the cursor changed.
    ASBoolean (*SetCursorID)(ADMItemRef item, SPPluginRef pluginRef, ASInt32 cursorID);
    void (*GetCursorID)(ADMItemRef item, SPPluginRef *pluginRef, ASInt32 *cursorID);
    // Bundle pictures by number: normal, selected and disabled.
    void (*SetPictureID)(ADMItemRef item, ASInt32 pictureID);
    ASInt32 (*GetPictureID)(ADMItemRef item);
    void (*SetSelectedPictureID)(ADMItemRef item, ASInt32 pictureID);
    ASInt32 (*GetSelectedPictureID)(ADMItemRef item);
    void (*SetDisabledPictureID)(ADMItemRef item, ASInt32 pictureID);
    ASInt32 (*GetDisabledPictureID)(ADMItemRef item);
    void (*SetTipString)(ADMItemRef item, const char *tipString);
    // Copies at most length bytes of the tool tip.
    void (*GetTipString)(ADMItemRef item, char *tipString, ASInt32 length);
    void *empty65_69[5];
    void (*SetFont)(ADMItemRef item, ADMFont font);
    ADMFont (*GetFont)(ADMItemRef item);
    // The text (UTF-8 in; host platform encoding out).
    void (*SetText)(ADMItemRef item, const char *text);
    void (*GetText)(ADMItemRef item, char *text, ASInt32 length);
    ASInt32 (*GetTextLength)(ADMItemRef item);
    // Item texts have no length limit: does nothing.
    void (*SetMaxTextLength)(ADMItemRef item, ASInt32 length);
    void *empty76_79[4];
    void (*SetJustify)(ADMItemRef item, ADMJustify justify);
    ADMJustify (*GetJustify)(ADMItemRef item);
    void (*SetUnits)(ADMItemRef item, ADMUnits units);
    ADMUnits (*GetUnits)(ADMItemRef item);
    // Number of decimals shown.
    void (*SetPrecision)(ADMItemRef item, ASInt32 numberOfDecimalPlaces);
    ASInt32 (*GetPrecision)(ADMItemRef item);
    void (*SetBooleanValue)(ADMItemRef item, ASBoolean value);
    ASBoolean (*GetBooleanValue)(ADMItemRef item);
    void (*SetIntValue)(ADMItemRef item, ASInt32 value);
    ASInt32 (*GetIntValue)(ADMItemRef item);
    void *empty90_91[2];
    // Values, limits and increments of numeric items are lengths in points.
    void (*SetFloatValue)(ADMItemRef item, ADMFloat value);
    ADMFloat (*GetFloatValue)(ADMItemRef item);
    void (*SetMinIntValue)(ADMItemRef item, ASInt32 value);
    ASInt32 (*GetMinIntValue)(ADMItemRef item);
    void *empty96_97[2];
    void (*SetMaxIntValue)(ADMItemRef item, ASInt32 value);
    ASInt32 (*GetMaxIntValue)(ADMItemRef item);
    void (*SetMinFloatValue)(ADMItemRef item, ADMFloat value);
    ADMFloat (*GetMinFloatValue)(ADMItemRef item);
    void *empty102_103[2];
    void (*SetMaxFloatValue)(ADMItemRef item, ADMFloat value);
    ADMFloat (*GetMaxFloatValue)(ADMItemRef item);
    void (*SetSmallIncrement)(ADMItemRef item, ADMFloat increment);
    ADMFloat (*GetSmallIncrement)(ADMItemRef item);
    void (*SetLargeIncrement)(ADMItemRef item, ADMFloat increment);
    ADMFloat (*GetLargeIncrement)(ADMItemRef item);
    void *empty110_127[18];
} ADMItemSuite;

static_assert(sizeof(ADMItemSuite) == 128 * sizeof(void *));
