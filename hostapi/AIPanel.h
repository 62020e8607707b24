// AI Panel: floating panels a plug-in fills with its own view. A panel starts hidden; its close
// box hides it.
#pragma once

#include "HostTypes.h"

inline constexpr char kAIPanelSuite[] = "AI Panel Suite";

typedef struct _t_AIPanel *AIPanelRef;
typedef struct _t_AIPanelFlyoutMenu *AIPanelFlyoutMenuRef;
typedef void *AIPanelPlatformWindow;

typedef struct AISize {
    AIReal width, height;
} AISize;

typedef struct AIPanelSuite {
    // 'Parm' for an unknown plug-in, an empty id or an id that a panel has already.
    ASErr (*Create)(SPPluginRef plugin, const char *id, const char *title, ASInt32 stateCount, AISize minSize,
                    AIBoolean resizable, AIPanelFlyoutMenuRef flyout, void *userData, AIPanelRef *panel);
    // 'STAL' for a destroyed panel.
    ASErr (*Destroy)(AIPanelRef panel);
    ASErr (*Show)(AIPanelRef panel, AIBoolean show);
    ASErr (*IsShown)(AIPanelRef panel, AIBoolean *shown);
    // The window that holds the panel's content; empty (kNoErr) without a window system.
    ASErr (*GetPlatformWindow)(AIPanelRef panel, AIPanelPlatformWindow *window);
    ASErr (*GetTitle)(AIPanelRef panel, const char **title);
    ASErr (*GetUserData)(AIPanelRef panel, void **userData);
} AIPanelSuite;
