// Host actions and commands played by name, and the temporary documents the output commands make
// with the host's new-document action. A temporary document is the one the action made, told
// apart from every document that was open before; a user's own document of the same title is
// never taken for it. Every helper raises a failing host call to the caller's protected block.
#pragma once

#include "hostapi/AIActionManager.h"
#include "hostapi/AITypes.h"

// An action parameter block for one play, deleted on every way out.
class ActionParameters {
public:
    ActionParameters();
    ~ActionParameters();
    ActionParameters(const ActionParameters &) = delete;
    ActionParameters &operator=(const ActionParameters &) = delete;

    ActionParameters &text(const char (&key)[5], const char *value);
    ActionParameters &real(const char (&key)[5], AIReal value);
    ActionParameters &integer(const char (&key)[5], ASInt32 value);
    ActionParameters &boolean(const char (&key)[5], bool value);
    // Plays the action without its dialog (dialog status 3).
    void play(const char *action) const;

private:
    AIActionParamValueRef block_ = nullptr;
};

// Plays the new-document action with the parameters and returns the document it made, which the
// host has made current. The action cannot hand back what it made: the document that appeared
// among the open documents is taken; none appearing raises 'NFND'.
AIDocumentHandle PlayNewDocument(const ActionParameters &parameters);

// Runs the host command of that name on the current document.
void PerformCommandByName(const char *name);
