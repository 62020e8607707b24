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

// The length of one of the current document's lists: 'Parm' without an out-parameter, 'DOC?'
// without a document.
template <class List>
ASErr CountInCurrentDocument(ASInt32 *count, List list)
{
    model::Document *doc = CurrentDocument();
    if (!count)
        return kSPBadParameterError;
    if (!doc)
        return kAINoDocumentError;
    *count = ASInt32(list(*doc).size());
    return kNoErr;
}

// The handle of the n-th member of one of the current document's lists, from its id: as above,
// and 'IDX?' outside 0 .. count - 1.
template <class Handle, class List, class IdOf>
ASErr NthInCurrentDocument(ASInt32 n, Handle *handle, List list, IdOf idOf)
{
    model::Document *doc = CurrentDocument();
    if (!handle)
        return kSPBadParameterError;
    if (!doc)
        return kAINoDocumentError;
    auto &members = list(*doc);
    if (n < 0 || std::size_t(n) >= members.size())
        return kAIIndexError;
    *handle = ToHandle<Handle>(idOf(members[std::size_t(n)]));
    return kNoErr;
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
