// What the model suites share: the current document and the checks that turn a handle into the
// object it names (or the code for a stale one).
#pragma once

#include <cstring>
#include <string>

#include "../Host.h"

namespace host::suites {

inline model::Document *CurrentDocument()
{
    return Host::current().documents().current();
}

// The art and its document; 'STAL' when no open document holds it.
inline ASErr FindArt(AIArtHandle handle, model::Document *&doc, model::Art *&art)
{
    doc = Host::current().documents().owning(ToId(handle));
    art = doc ? doc->art(ToId(handle)) : nullptr;
    return art ? kNoErr : kAIStaleHandleError;
}

// A layer of the current document; 'STAL' otherwise.
inline ASErr FindLayer(AILayerHandle handle, model::Document *&doc, model::Layer *&layer)
{
    doc = CurrentDocument();
    layer = doc ? doc->layer(ToId(handle)) : nullptr;
    return layer ? kNoErr : kAIStaleHandleError;
}

inline void MarkModified(model::Document *doc)
{
    doc->modified = true;
}

// Copies text into a host file reference; false when it does not fit.
inline bool CopyPath(const std::string &text, SPPlatformFileReference *ref)
{
    if (text.size() >= sizeof ref->path)
        return false;
    std::memcpy(ref->path, text.c_str(), text.size() + 1);
    return true;
}

} // namespace host::suites

#define TSL_SLOT(fn) Offered<kSuiteName, #fn, fn>::call
