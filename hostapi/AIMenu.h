// AI Menu: the message a plug-in receives for its menu items. The suite's slots follow with the
// menu model.
#pragma once

#include "SPMessage.h"

typedef struct _AIMenuItem *AIMenuItemHandle;
typedef struct _AIMenuGroup *AIMenuGroup;

constexpr const char *kAIMenuCaller = "AI Menu";
constexpr const char *kAIMenuGoSelector = "AI Go";         // the user chose the item
constexpr const char *kAIMenuUpdateSelector = "AI Update"; // the host is about to show the item

typedef struct AIMenuMessage {
    SPMessageData d;
    AIMenuItemHandle menuItem;
} AIMenuMessage;
