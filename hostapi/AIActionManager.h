// AI Action Manager: host actions played by name, with a parameter block of typed values under
// four-character keys.
#pragma once

#include "AITypes.h"

inline constexpr char kAIActionManagerSuite[] = "AI Action Manager Suite";

typedef struct _t_AIActionParamValue *AIActionParamValueRef;
typedef std::uint32_t ActionParamKeyID;  // four characters, FourCC("name")
typedef std::uint32_t ActionParamTypeID; // one of the kActionType codes

constexpr ActionParamTypeID kActionIntegerType = FourCC("long");
constexpr ActionParamTypeID kActionRealType = FourCC("doub");
constexpr ActionParamTypeID kActionBooleanType = FourCC("bool");
constexpr ActionParamTypeID kActionStringType = FourCC("TEXT");
constexpr ActionParamTypeID kActionEnumeratedType = FourCC("enum");

// The names of the host's actions (docs/host-output.md lists what each does and the keys it takes).
inline constexpr const char *kAINewDocumentAction = "adobe_newDocument";
inline constexpr const char *kAISaveDocumentAsAction = "adobe_saveDocumentAs";
inline constexpr const char *kAIExportDocumentAction = "adobe_exportDocument";
inline constexpr const char *kAIMoveAction = "adobe_move";
inline constexpr const char *kAIOffsetPathAction = "ai_plugin_offset";

// How an action is played: 3 plays it without any dialog (the only way this host plays them).
enum ActionDialogStatus : ASInt32 { kDialogNone = 0, kDialogOn = 1, kDialogPartialOn = 2, kDialogOff = 3 };

typedef struct AIActionManagerSuite {
    ASErr (*AINewActionParamValue)(AIActionParamValueRef *param);
    // 'STAL' for a block already deleted.
    ASErr (*AIDeleteActionParamValue)(AIActionParamValueRef param);
    ASErr (*AIActionHasKey)(AIActionParamValueRef param, ActionParamKeyID key, AIBoolean *has);
    // 'NFND' for a key the block does not hold.
    ASErr (*AIActionGetValueType)(AIActionParamValueRef param, ActionParamKeyID key, ActionParamTypeID *type);
    // Getters answer 'NFND' for a missing key and 'TYP?' for a value of another type. Setters
    // replace a value of the key whatever its type was.
    ASErr (*AIActionGetInteger)(AIActionParamValueRef param, ActionParamKeyID key, ASInt32 *value);
    ASErr (*AIActionSetInteger)(AIActionParamValueRef param, ActionParamKeyID key, ASInt32 value);
    ASErr (*AIActionGetReal)(AIActionParamValueRef param, ActionParamKeyID key, AIReal *value);
    ASErr (*AIActionSetReal)(AIActionParamValueRef param, ActionParamKeyID key, AIReal value);
    ASErr (*AIActionGetBoolean)(AIActionParamValueRef param, ActionParamKeyID key, AIBoolean *value);
    ASErr (*AIActionSetBoolean)(AIActionParamValueRef param, ActionParamKeyID key, AIBoolean value);
    // Texts are UTF-8; the returned text lives until the key changes or the block is deleted.
    ASErr (*AIActionGetString)(AIActionParamValueRef param, ActionParamKeyID key, const char **value);
    ASErr (*AIActionSetString)(AIActionParamValueRef param, ActionParamKeyID key, const char *value);
    // An enumerated value: its name and its number.
    ASErr (*AIActionGetEnumerated)(AIActionParamValueRef param, ActionParamKeyID key, const char **name, ASInt32 *value);
    ASErr (*AIActionSetEnumerated)(AIActionParamValueRef param, ActionParamKeyID key, const char *name, ASInt32 value);
    // Plays the host action. 'NFND' for an action the host does not know; 'Parm' for a key the
    // action does not take, a value of the wrong type, a missing required key or a dialog status
    // outside 0..3; the action's own code otherwise (docs/host-output.md lists the actions).
    ASErr (*PlayActionEvent)(const char *eventName, ASInt32 dialogStatus, AIActionParamValueRef parameters);
} AIActionManagerSuite;
