// ADM Entry Suite version 2: one entry of a list.
#pragma once

#include "ADMTypes.h"

inline constexpr char kADMEntrySuite[] = "ADM Entry Suite";
constexpr ASInt32 kADMEntrySuiteVersion = 2;

typedef struct ADMEntrySuite {
    // A new entry at the end of the list, with the text "dummy" until the caller sets one.
    ADMEntryRef (*Create)(ADMListRef list);
    // Removes the entry's row or menu item and frees the entry.
    void (*Destroy)(ADMEntryRef entry);
    void (*DefaultDraw)(ADMEntryRef entry, ADMDrawerRef drawer);
    ASBoolean (*DefaultTrack)(ADMEntryRef entry, ADMTrackerRef tracker);
    void (*DefaultNotify)(ADMEntryRef entry, ADMNotifierRef notifier);
    void *empty5;
    // Position in the list; -1 for none or an entry not found.
    ASInt32 (*GetIndex)(ADMEntryRef entry);
    ADMListRef (*GetList)(ADMEntryRef entry);
    void (*SetID)(ADMEntryRef entry, ASInt32 entryID);
    ASInt32 (*GetID)(ADMEntryRef entry);
    void (*SetUserData)(ADMEntryRef entry, ADMUserData userData);
    ADMUserData (*GetUserData)(ADMEntryRef entry);
    // Selects the entry, or clears the list's selection.
    void (*Select)(ADMEntryRef entry, ASBoolean select);
    ASBoolean (*IsSelected)(ADMEntryRef entry);
    void *empty14_15[2];
    // Entries are always enabled: Enable does nothing, IsEnabled is true.
    void (*Enable)(ADMEntryRef entry, ASBoolean enable);
    ASBoolean (*IsEnabled)(ADMEntryRef entry);
    void *empty18;
    ASBoolean (*IsActive)(ADMEntryRef entry);
    // Pop-up menu entries only.
    void (*Check)(ADMEntryRef entry, ASBoolean check);
    void *empty21;
    void (*MakeSeparator)(ADMEntryRef entry, ASBoolean separator);
    void *empty23;
    // List boxes only: the row's rectangle.
    void (*GetLocalRect)(ADMEntryRef entry, ADMRect *localRect);
    void (*GetBoundsRect)(ADMEntryRef entry, ADMRect *boundsRect);
    void *empty26_29[4];
    void (*Invalidate)(ADMEntryRef entry);
    void *empty31_32[2];
    void (*SetPictureID)(ADMEntryRef entry, ASInt32 pictureID);
    ASInt32 (*GetPictureID)(ADMEntryRef entry);
    void *empty35_38[4];
    // UTF-8 in; host platform encoding out, at most maxLength bytes.
    void (*SetText)(ADMEntryRef entry, const char *text);
    void (*GetText)(ADMEntryRef entry, char *text, ASInt32 maxLength);
    void *empty41_43[3];
} ADMEntrySuite;

static_assert(sizeof(ADMEntrySuite) == 44 * sizeof(void *));
