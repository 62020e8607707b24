// AI Undo: every host message a plug-in receives runs in one undo transaction. Undoing returns
// every document that was open at the start of the transaction to exactly its state then.
#pragma once

#include "HostTypes.h"

inline constexpr char kAIUndoSuite[] = "AI Undo Suite";

typedef struct AIUndoSuite {
    // Reverts the changes of the running transaction; the transaction goes on from there.
    // 'Parm' outside any transaction.
    ASErr (*UndoChanges)(void);
    // A silent transaction leaves no entry in the host's undo history.
    ASErr (*SetSilent)(AIBoolean silent);
    ASErr (*IsSilent)(AIBoolean *silent);
} AIUndoSuite;
