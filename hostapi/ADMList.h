// ADM List Suite version 1: the entries of list boxes, combo boxes and pop-up menus.
#pragma once

#include "ADMTypes.h"

inline constexpr char kADMListSuite[] = "ADM List Suite";
constexpr ASInt32 kADMListSuiteVersion = 1;

typedef struct ADMListSuite {
    void *empty0_1[2];
    // The item whose control carries the list; none for a pop-up menu list.
    ADMItemRef (*GetItem)(ADMListRef list);
    void *empty3_6[4];
    // Entry procedures of the list (the draw procedure only for list boxes).
    void (*SetDrawProc)(ADMListRef list, ADMEntryDrawProc drawProc);
    void *empty8;
    void (*SetTrackProc)(ADMListRef list, ADMEntryTrackProc trackProc);
    void *empty10;
    void (*SetNotifyProc)(ADMListRef list, ADMEntryNotifyProc notifyProc);
    void *empty12_16[5];
    // Rows have the toolkit's height: does nothing.
    void (*SetEntryHeight)(ADMListRef list, ASInt32 height);
    void *empty18;
    void (*SetEntryTextRect)(ADMListRef list, const ADMRect *rect);
    void (*GetEntryTextRect)(ADMListRef list, ADMRect *rect);
    // A new entry with an empty text at the index.
    ADMEntryRef (*InsertEntry)(ADMListRef list, ASInt32 index);
    void (*RemoveEntry)(ADMListRef list, ASInt32 index);
    // The last entry in index order with that number; none when no entry has it.
    ADMEntryRef (*GetEntry)(ADMListRef list, ASInt32 entryID);
    // The entry at the index; none outside 0 .. count - 1.
    ADMEntryRef (*IndexEntry)(ADMListRef list, ASInt32 index);
    void *empty25_26[2];
    // The selected entry; none when nothing is selected.
    ADMEntryRef (*GetActiveEntry)(ADMListRef list);
    void *empty28;
    ASInt32 (*NumberOfEntries)(ADMListRef list);
    ASInt32 (*NumberOfSelectedEntries)(ADMListRef list);
    void (*SetMask)(ADMListRef list, ADMActionMask mask);
    void *empty32_34[3];
} ADMListSuite;

static_assert(sizeof(ADMListSuite) == 35 * sizeof(void *));
