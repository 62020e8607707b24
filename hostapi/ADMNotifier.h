// ADM Notifier Suite version 1: what a notify procedure is told about.
#pragma once

#include "ADMTypes.h"

inline constexpr char kADMNotifierSuite[] = "ADM Notifier Suite";
constexpr ASInt32 kADMNotifierSuiteVersion = 1;

// The one notifier type the dialog layer sends.
constexpr const char *kADMUserChangedNotifier = "ADM User Changed Notifier";

typedef struct ADMNotifierSuite {
    // The object of the notification.
    ADMItemRef (*GetItem)(ADMNotifierRef notifier);
    // The same object as GetItem.
    ADMDialogRef (*GetDialog)(ADMNotifierRef notifier);
    // True when the notifier's type equals the text.
    ASBoolean (*IsNotifierType)(ADMNotifierRef notifier, const char *notifierType);
    // Copies the type with a bounded copy of at most maxLength bytes.
    void (*GetNotifierType)(ADMNotifierRef notifier, char *notifierType, ASInt32 maxLength);
} ADMNotifierSuite;

static_assert(sizeof(ADMNotifierSuite) == 4 * sizeof(void *));
