/*
 * ActionParameters holds one host parameter block. The constructor creates it, each setter writes
 * one four-character key and returns the object so that calls chain, play runs an action with it,
 * and the destructor deletes it. PlayNewDocument records the open documents, plays the
 * new-document action, and returns the first document that was not in the earlier list.
 * PerformCommandByName looks up a command's ID by name before running it.
 */
#include "HostActions.h"

#include <algorithm>
#include <vector>

#include "frame/Exceptions.h"
#include "frame/SuitePointers.h"
#include "hostapi/AICommandManager.h"

namespace {

// Raised when the new-document action leaves no new document among the open ones.
constexpr ASErr kNoNewDocumentError = ASErr(FourCC("NFND"));

std::vector<AIDocumentHandle> OpenDocuments()
{
    ASInt32 count = 0;
    Exception(sAIDocumentList->Count(&count));
    std::vector<AIDocumentHandle> documents;
    for (ASInt32 n = 0; n < count; ++n) {
        AIDocumentHandle document = nullptr;
        Exception(sAIDocumentList->GetNthDocument(&document, n));
        documents.push_back(document);
    }
    return documents;
}

} // namespace

ActionParameters::ActionParameters()
{
    Exception(sAIActionManager->AINewActionParamValue(&block_));
}

ActionParameters::~ActionParameters()
{
    if (block_)
        sAIActionManager->AIDeleteActionParamValue(block_);
}

ActionParameters &ActionParameters::text(const char (&key)[5], const char *value)
{
    Exception(sAIActionManager->AIActionSetString(block_, FourCC(key), value));
    return *this;
}

ActionParameters &ActionParameters::real(const char (&key)[5], AIReal value)
{
    Exception(sAIActionManager->AIActionSetReal(block_, FourCC(key), value));
    return *this;
}

ActionParameters &ActionParameters::integer(const char (&key)[5], ASInt32 value)
{
    Exception(sAIActionManager->AIActionSetInteger(block_, FourCC(key), value));
    return *this;
}

ActionParameters &ActionParameters::boolean(const char (&key)[5], bool value)
{
    Exception(sAIActionManager->AIActionSetBoolean(block_, FourCC(key), value));
    return *this;
}

void ActionParameters::play(const char *action) const
{
    Exception(sAIActionManager->PlayActionEvent(action, kDialogOff, block_));
}

AIDocumentHandle PlayNewDocument(const ActionParameters &parameters)
{
    // Handles are compared, not titles, so an open document with the same title is never returned.
    const auto before = OpenDocuments();
    parameters.play(kAINewDocumentAction);
    for (AIDocumentHandle document : OpenDocuments())
        if (std::find(before.begin(), before.end(), document) == before.end())
            return document;
    // Exception raises on this nonzero code, so the null return is never reached.
    Exception(kNoNewDocumentError);
    return nullptr;
}

void PerformCommandByName(const char *name)
{
    AICommandID command = 0;
    // A failed name lookup raises before any command is performed.
    Exception(sAICommandManager->GetCommandIDFromName(name, &command));
    Exception(sAICommandManager->PerformCommand(command));
}
