/*
 * Fills a pop-up item's list from a fixed menu and selects the entry whose text matches. An
 * unknown menu number raises kToolsUnknownErr through Protect, which returns it as an ASErr. When
 * fill is set, old entries are removed first and new ones get IDs from 1. An item without a list
 * returns without changes.
 */
#include "PopupInit.h"

#include "PluginGlobals.h"
#include "frame/Exceptions.h"
#include "frame/Language.h"
#include "frame/SuitePointers.h"
#include "hostapi/ADMDialog.h"
#include "hostapi/ADMEntry.h"
#include "hostapi/ADMItem.h"
#include "hostapi/ADMList.h"
#include "tools/ErrorCodes.h"

ASErr PopupInit(ADMDialogRef dialog, std::int32_t itemNumber, const char *text, std::int32_t menuNumber, bool fill)
{
    return Protect([&] {
        auto entries = PopupMenu(menuNumber);
        if (entries.empty())
            Exception(kToolsUnknownErr);
        ADMItemRef item = sADMDialog->GetItem(dialog, itemNumber);
        ADMListRef list = sADMItem->GetList(item);
        if (!list)
            return;
        if (fill) {
            for (ASInt32 n = sADMList->NumberOfEntries(list); n > 0; --n)
                sADMList->RemoveEntry(list, 0);
            ASInt32 id = 1;
            for (const char *entry : entries) {
                ADMEntryRef created = sADMEntry->Create(list);
                if (!created)
                    continue;
                sADMEntry->SetID(created, id++);
                sADMEntry->SetText(created, LayerText(Tag2Msg(entry)).c_str());
            }
        }
        // The first entry whose text compares equal through CnvStrCmp is selected. Texts are read
        // into 64 bytes, so long entries are compared cut to 63 bytes.
        for (ASInt32 i = 0, n = sADMList->NumberOfEntries(list); i < n; ++i) {
            ADMEntryRef entry = sADMList->IndexEntry(list, i);
            char shown[64] = {};
            sADMEntry->GetText(entry, shown, sizeof shown - 1);
            shown[sizeof shown - 1] = '\0';
            if (CnvStrCmp(shown, text) == 0) {
                sADMEntry->Select(entry, true);
                break;
            }
        }
    });
}
