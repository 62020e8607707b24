// AI Notifier: a plug-in asks to be told of host events of a type; the host sends "AI Notifier".
#pragma once

#include "SPMessage.h"

inline constexpr char kAINotifierSuite[] = "AI Notifier Suite";

typedef struct _AINotifier *AINotifierHandle;

constexpr const char *kAINotifierCaller = "AI Notifier";
constexpr const char *kAINotifySelector = "AI Notify";

// Types the host broadcasts.
constexpr const char *kAIApplicationStartedNotifier = "AI Application Started Notifier";
constexpr const char *kAIDocumentOpenedNotifier = "AI Document Opened Notifier";
constexpr const char *kAIArtSelectionChangedNotifier = "AI Art Selection Changed Notifier";

typedef struct AINotifierMessage {
    SPMessageData d;
    AINotifierHandle notifier; // the notifier the plug-in registered
    const char *type;          // the event type
    void *notifyData;          // type-dependent, may be empty
} AINotifierMessage;

typedef struct AINotifierSuite {
    // Registers a notifier of the plug-in for one event type; active from the start. 'Parm' for an
    // unknown plug-in or an empty name or type.
    ASErr (*AddNotifier)(SPPluginRef self, const char *name, const char *type, AINotifierHandle *notifier);
    // An inactive notifier is not sent. 'Parm' for a stale handle.
    ASErr (*SetNotifierActive)(AINotifierHandle notifier, AIBoolean active);
    ASErr (*IsNotifierActive)(AINotifierHandle notifier, AIBoolean *active);
} AINotifierSuite;
