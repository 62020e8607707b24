// What the suites share: the current document, the lookups that turn a handle into the object it
// names (or into the code that says why it names nothing), and the journal entry of a geometry
// operation.
#pragma once

#include <cstring>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "../Host.h"

namespace host::suites {

inline model::Document *CurrentDocument()
{
    return Host::current().documents().current();
}

// What a lookup found: the object and the document that holds it (none for objects that live
// outside documents). When there is no object, error says why.
template <class T>
struct Found {
    T *object = nullptr;
    model::Document *doc = nullptr;
    ASErr error = kNoErr;
};

// An art is found for reading. Work that changes it is handed the art through the document's
// editing lookup, which first copies an art that the undo record or a copy of the document
// shares; work that takes the art const reads it where it is, without a copy.
template <>
struct Found<model::Art> {
    const model::Art *object = nullptr;
    model::Document *doc = nullptr;
    ASErr error = kNoErr;
};

template <class T>
Found<T> Missing(ASErr code)
{
    return {nullptr, nullptr, code};
}

// What was found, to change.
template <class T>
T &Editable(const Found<T> &found)
{
    return *found.object;
}

inline model::Art &Editable(const Found<model::Art> &found)
{
    return *found.doc->edit(found.object->id);
}

// Runs work on what the lookup found and answers work's code, or the lookup's code when it found
// nothing. work takes the document and the object, or the object alone; an art taken const is
// read, one taken non-const is changed (see Found<model::Art>).
template <class T, class Work>
ASErr With(const Found<T> &found, Work &&work)
{
    if (!found.object)
        return found.error;
    if constexpr (std::is_invocable_v<Work &, model::Document &, const T &>)
        return work(*found.doc, *found.object);
    else if constexpr (std::is_invocable_v<Work &, const T &>)
        return work(*found.object);
    else if constexpr (std::is_invocable_v<Work &, model::Document &, T &>)
        return work(*found.doc, Editable(found));
    else
        return work(Editable(found));
}

// The host keeps a title or name only when it can write it back: documents, menus and the journal
// are UTF-8. 'UTF8' when one of the texts is not well-formed UTF-8 (a platform-encoded text, say);
// texts not given (null) are the caller's to refuse or default.
inline ASErr CheckUTF8(std::initializer_list<const char *> texts)
{
    for (const char *text : texts)
        if (text && !IsUtf8(text))
            return kAITextNotUTF8Error;
    return kNoErr;
}

inline void MarkModified(model::Document &doc)
{
    doc.markModified();
}

// Whether two plain values hold the same bytes. Values that differ only in bytes no field uses
// count as different: a change may be counted that was none, but none is missed.
template <class T>
bool SameBytes(const T &a, const T &b)
{
    static_assert(std::is_trivially_copyable_v<T>);
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Whether the field holds the value already (plain values compared by their bytes).
template <class T, class V>
bool Holds(const T &field, const V &value)
{
    if constexpr (std::is_trivially_copyable_v<T> && !std::is_arithmetic_v<T> && !std::is_enum_v<T>)
        return SameBytes(field, static_cast<const T &>(value));
    else
        return field == value;
}

// A style held compactly holds the value when the value, held the same way, gives the same bytes.
inline bool Holds(const model::PathStyle &field, const AIPathStyle &value)
{
    return SameBytes(field.get(), model::PathStyle(value).get());
}

// Sets the field to the value and marks the document modified, only when they differ: setting
// what is already there changes nothing, so the undo history does not grow by it.
template <class T, class V>
void Assign(model::Document &doc, T &field, const V &value)
{
    if (Holds(field, value))
        return;
    field = value;
    MarkModified(doc);
}

// Assign on a field of an art of the document: an art that holds the value already is not even
// copied.
template <class Field, class V>
void AssignArt(model::Document &doc, model::Id id, Field model::Art::*field, const V &value)
{
    if (!Holds(doc.art(id)->*field, value))
        Assign(doc, doc.edit(id)->*field, value);
}

// Assign on a field of what the lookup found; answers the lookup's code when it found nothing.
// What already holds the value is not touched (an art is not even copied).
template <class T, class Field, class V>
ASErr ModifyField(const Found<T> &found, Field T::*field, const V &value)
{
    if (!found.object)
        return found.error;
    if (!Holds(found.object->*field, value))
        Assign(*found.doc, Editable(found).*field, value);
    return kNoErr;
}

// Reads value(what was found) out to *out: 'Parm' without out, the lookup's code when it found
// nothing. value takes the document and the object, or the object alone.
template <class T, class Out, class Value>
ASErr ReadOut(const Found<T> &found, Out *out, Value value)
{
    if (!out)
        return kSPBadParameterError;
    if constexpr (std::is_invocable_v<Value &, model::Document &, const T &>)
        return With(found, [&](model::Document &doc, const T &object) {
            *out = value(doc, object);
            return kNoErr;
        });
    else if constexpr (std::is_invocable_v<Value &, const T &>)
        return With(found, [&](const T &object) {
            *out = value(object);
            return kNoErr;
        });
    else if constexpr (std::is_invocable_v<Value &, model::Document &, T &>)
        return With(found, [&](model::Document &doc, T &object) {
            *out = value(doc, object);
            return kNoErr;
        });
    else
        return With(found, [&](T &object) {
            *out = value(object);
            return kNoErr;
        });
}

// Runs change on what was found, an object of a document, and marks that document modified;
// answers the lookup's code when it found nothing.
template <class T, class Change>
ASErr Modify(const Found<T> &found, Change change)
{
    return With(found, [&](model::Document &doc, T &object) {
        change(object);
        MarkModified(doc);
        return kNoErr;
    });
}

// The current document; 'DOC?' without one.
inline Found<model::Document> FindCurrentDocument()
{
    model::Document *doc = CurrentDocument();
    return doc ? Found<model::Document>{doc, doc} : Missing<model::Document>(kAINoDocumentError);
}

// An open document; 'STAL' for a handle of none.
inline Found<model::Document> FindDocument(AIDocumentHandle handle)
{
    model::Document *doc = Host::current().documents().find(ToId(handle));
    return doc ? Found<model::Document>{doc, doc} : Missing<model::Document>(kAIStaleHandleError);
}

// What find(document) gives in the current document: 'DOC?' without a document, `absent` when
// find gives nothing.
template <class Find>
auto FindInCurrentDocument(Find find, ASErr absent)
{
    using T = std::remove_pointer_t<decltype(find(std::declval<model::Document &>()))>;
    model::Document *doc = CurrentDocument();
    if (!doc)
        return Missing<T>(kAINoDocumentError);
    T *object = find(*doc);
    return object ? Found<T>{object, doc} : Missing<T>(absent);
}

// The art and the open document that holds it; 'STAL' when none does.
inline Found<model::Art> FindArt(AIArtHandle handle)
{
    // One hashed look-up in the current document, where the art nearly always is.
    Documents &docs = Host::current().documents();
    const model::Id id = ToId(handle);
    model::Document *current = docs.current();
    if (const model::Art *art = current ? current->find(id) : nullptr)
        return {art, current};
    for (auto &doc : docs.all())
        if (const model::Art *art = &doc != current ? doc.find(id) : nullptr)
            return {art, &doc};
    return Missing<model::Art>(kAIStaleHandleError);
}

// The art when accepts(art) holds; 'TYP?' for other art, 'STAL' as FindArt.
template <class Test>
Found<model::Art> FindArtWhere(AIArtHandle handle, Test accepts)
{
    Found<model::Art> found = FindArt(handle);
    return found.object && !accepts(*found.object) ? Missing<model::Art>(kAIBadArtTypeError) : found;
}

inline Found<model::Art> FindArtOfType(AIArtHandle handle, ASInt16 type)
{
    return FindArtWhere(handle, [type](const model::Art &art) { return art.type == type; });
}

// A layer of the current document; 'STAL' otherwise, also without a document.
inline Found<model::Layer> FindLayer(AILayerHandle handle)
{
    model::Document *doc = CurrentDocument();
    model::Layer *layer = doc ? doc->layer(ToId(handle)) : nullptr;
    return layer ? Found<model::Layer>{layer, doc} : Missing<model::Layer>(kAIStaleHandleError);
}

// An object outside documents that a handle points to: 'STAL' when there is none, or when the
// host does not hold it (held false).
template <class T>
Found<T> Held(T *object, bool held = true)
{
    return object && held ? Found<T>{object} : Missing<T>(kAIStaleHandleError);
}

inline Found<_AIMenuItem> FindMenuItem(AIMenuItemHandle item)
{
    return Held(item, Host::current().menus().isItem(item));
}

// The length of one of the current document's lists: 'Parm' without an out-parameter, 'DOC?'
// without a document.
template <class List>
ASErr CountInCurrentDocument(ASInt32 *count, List list)
{
    if (!count)
        return kSPBadParameterError;
    return With(FindCurrentDocument(), [&](model::Document &doc) {
        *count = ASInt32(list(doc).size());
        return kNoErr;
    });
}

// The handle of the n-th member of one of the current document's lists, from its id: as above,
// and 'IDX?' outside 0 .. count - 1.
template <class Handle, class List, class IdOf>
ASErr NthInCurrentDocument(ASInt32 n, Handle *handle, List list, IdOf idOf)
{
    if (!handle)
        return kSPBadParameterError;
    return With(FindCurrentDocument(), [&](model::Document &doc) {
        auto &members = list(doc);
        if (n < 0 || std::size_t(n) >= members.size())
            return kAIIndexError;
        *handle = ToHandle<Handle>(idOf(members[std::size_t(n)]));
        return kNoErr;
    });
}

// The art that make(prep's id) places relative to prep, an art of the document or none: 'STAL'
// for a prep outside the document, 'Parm' when make places nothing. The new art's handle goes to
// *made.
template <class Make>
ASErr PlaceMadeArt(model::Document &doc, AIArtHandle prep, AIArtHandle *made, Make make)
{
    if (prep && !doc.find(ToId(prep)))
        return kAIStaleHandleError;
    model::Art *art = make(ToId(prep));
    if (!art)
        return kSPBadParameterError;
    MarkModified(doc);
    *made = ToHandle<AIArtHandle>(art->id);
    return kNoErr;
}

// Calls replace on the colour of every art's fill and stroke, of every swatch and of the current
// style: where a deleted colour or gradient may be in use.
template <class Replace>
void ReplaceInPaint(model::Document &doc, Replace replace)
{
    std::vector<std::pair<model::Id, AIPathStyle>> changed;
    for (const model::Art &art : doc.arts) {
        AIPathStyle style = art.style;
        replace(style.fill.color);
        replace(style.stroke.color);
        if (!Holds(art.style, style))
            changed.emplace_back(art.id, style);
    }
    for (auto &[id, style] : changed)
        doc.edit(id)->style = style;
    for (auto &s : doc.swatches)
        replace(s.color);
    replace(doc.currentStyle.fill.color);
    replace(doc.currentStyle.stroke.color);
}

// Writes {"event": "geometry", "operation": operation} with the details to the journal.
inline void JournalGeometry(const char *operation, nlohmann::json details = nlohmann::json::object())
{
    details["event"] = "geometry";
    details["operation"] = operation;
    Host::current().journal().write(details);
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
