// ADM Dialog Suite version 3: dialogs, modal runs, rectangles, default and cancel items.
#pragma once

#include "ADMTypes.h"

inline constexpr char kADMDialogSuite[] = "ADM Dialog Suite";
constexpr ASInt32 kADMDialogSuiteVersion = 3;

typedef struct ADMDialogSuite {
    // Creates a dialog without showing it: runs the init procedure, then makes item 1 the default
    // and item 2 the cancel item unless the init procedure chose others. Name and style unused.
    ADMDialogRef (*Create)(SPPluginRef pluginRef, const char *name, ASInt32 dialogID, ADMDialogStyle style,
                           ADMDialogInitProc initProc, ADMUserData userData);
    // Creates the dialog as Create does, runs it modally and destroys it; returns the number of the
    // item that closed it (or the number given to EndModal).
    ASInt32 (*Modal)(SPPluginRef pluginRef, const char *name, ASInt32 dialogID, ADMDialogStyle style,
                     ADMDialogInitProc initProc, ADMUserData userData);
    void *empty2;
    // Destroys the dialog (hidden now, deleted when the toolkit next deletes pending windows).
    void (*Destroy)(ADMDialogRef dialog);
    // The procedure called on every paint of the dialog.
    void (*SetDrawProc)(ADMDialogRef dialog, ADMDialogDrawProc drawProc);
    ADMDialogDrawProc (*GetDrawProc)(ADMDialogRef dialog);
    // Default dialog drawing: draws nothing.
    void (*DefaultDraw)(ADMDialogRef dialog, ADMDrawerRef drawer);
    void *empty7_17[11];
    // The procedure called when the dialog is destroyed, while its items still exist.
    void (*SetDestroyProc)(ADMDialogRef dialog, ADMDialogDestroyProc destroyProc);
    ADMDialogDestroyProc (*GetDestroyProc)(ADMDialogRef dialog);
    // Dialogs have no timers: does nothing and returns no timer.
    ADMTimerRef (*CreateTimer)(ADMDialogRef dialog, std::uint32_t milliseconds, ADMActionMask abortMask,
                               ADMDialogTimerProc timerProc, ADMDialogTimerAbortProc abortProc);
    void *empty21;
    void (*SetUserData)(ADMDialogRef dialog, ADMUserData userData);
    ADMUserData (*GetUserData)(ADMDialogRef dialog);
    void *empty24_25[2];
    // The plug-in that created the dialog.
    SPPluginRef (*GetPluginRef)(ADMDialogRef dialog);
    // The host application's main window (not the dialog's own window).
    ADMWindowRef (*GetWindowRef)(ADMDialogRef dialog);
    void *empty28_29[2];
    // Shows the dialog when show is non-zero, else hides it.
    void (*Show)(ADMDialogRef dialog, ASBoolean show);
    ASBoolean (*IsVisible)(ADMDialogRef dialog);
    void *empty32_35[4];
    // Client size from a local rectangle: (right - left) by (bottom - top).
    void (*SetLocalRect)(ADMDialogRef dialog, const ADMRect *localRect);
    // (0, 0, client width, client height).
    void (*GetLocalRect)(ADMDialogRef dialog, ADMRect *localRect);
    // Moves the dialog to (left, top) and sets its client size from the rectangle.
    void (*SetBoundsRect)(ADMDialogRef dialog, const ADMRect *boundsRect);
    // Window position and client size: (x, y, x + client width, y + client height).
    void (*GetBoundsRect)(ADMDialogRef dialog, ADMRect *boundsRect);
    void (*Move)(ADMDialogRef dialog, ASInt32 x, ASInt32 y);
    // Sets the client size.
    void (*Size)(ADMDialogRef dialog, ASInt32 width, ASInt32 height);
    void *empty42_45[4];
    // Asks for a repaint of the whole dialog.
    void (*Invalidate)(ADMDialogRef dialog);
    void *empty47;
    // Repaints pending areas now.
    void (*Update)(ADMDialogRef dialog);
    void *empty49_52[4];
    // Sets the title (UTF-8).
    void (*SetText)(ADMDialogRef dialog, const char *text);
    void *empty54_67[14];
    // The item with that number (the first child in child order); none when there is none.
    ADMItemRef (*GetItem)(ADMDialogRef dialog, ASInt32 itemID);
    // Creates an item: the same as the item suite's Create.
    ADMItemRef (*CreateItem)(ADMDialogRef dialog, ASInt32 itemID, ADMItemType itemType, const ADMRect *boundsRect,
                             ADMItemInitProc initProc, ADMUserData userData);
    void *empty70_72[3];
    // The item that the default action (Return, the affirmative button) closes the dialog with.
    void (*SetDefaultItemID)(ADMDialogRef dialog, ASInt32 itemID);
    // -1 when the dialog has no default item.
    ASInt32 (*GetDefaultItemID)(ADMDialogRef dialog);
    // The item that Escape and the cancel action close the dialog with.
    void (*SetCancelItemID)(ADMDialogRef dialog, ASInt32 itemID);
    // -1 until set.
    ASInt32 (*GetCancelItemID)(ADMDialogRef dialog);
    // Ends the modal run with the result; does nothing on a dialog that is not running modally.
    void (*EndModal)(ADMDialogRef dialog, ASInt32 modalResult, ASBoolean cancelling);
    void *empty78_84[7];
} ADMDialogSuite;

static_assert(sizeof(ADMDialogSuite) == 85 * sizeof(void *));
