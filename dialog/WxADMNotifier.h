// What a notify procedure is handed: the object that changed (an item, or a list for entry
// notifications) and the notifier type. Made on the stack for one call.
#pragma once

#include "hostapi/ADMNotifier.h"

struct WxADMNotifier {
    void *object;
    const char *type = kADMUserChangedNotifier;

    static WxADMNotifier *FromRef(ADMNotifierRef ref) { return reinterpret_cast<WxADMNotifier *>(ref); }
    ADMNotifierRef ToRef() { return reinterpret_cast<ADMNotifierRef>(this); }
};
