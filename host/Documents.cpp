/*
 * Keeps the open documents in a list, names the current one by id, and hands out art sets whose
 * addresses stay valid because list nodes never move. Transactions nest by depth. The outermost
 * begin copies each document's fields and starts its art recording. The outermost end compares
 * against that copy and counts a history step, and undo in between restores from it.
 */
#include "Documents.h"

namespace host {

model::Document *Documents::current()
{
    return find(current_);
}

model::Document *Documents::find(model::Id id)
{
    for (auto &d : docs_)
        if (d.id == id)
            return &d;
    return nullptr;
}

model::Document &Documents::add(model::Document doc)
{
    docs_.push_back(std::move(doc));
    current_ = docs_.back().id;
    return docs_.back();
}

bool Documents::activate(model::Id id)
{
    if (!find(id))
        return false;
    current_ = id;
    return true;
}

bool Documents::close(model::Id id)
{
    for (auto it = docs_.begin(); it != docs_.end(); ++it)
        if (it->id == id) {
            docs_.erase(it);
            // Closing the current document makes the last remaining one current, or none when no
            // document is left.
            if (current_ == id)
                current_ = docs_.empty() ? model::kNoId : docs_.back().id;
            return true;
        }
    return false;
}

model::Document *Documents::owning(model::Id art)
{
    if (auto *doc = current(); doc && doc->find(art))
        return doc;
    for (auto &d : docs_)
        if (d.find(art))
            return &d;
    return nullptr;
}

AIArtSet Documents::newArtSet()
{
    setStore_.emplace_back();
    AIArtSet set = &setStore_.back();
    sets_.insert(set);
    return set;
}

bool Documents::disposeArtSet(AIArtSet set)
{
    if (!sets_.erase(set))
        return false;
    for (auto it = setStore_.begin(); it != setStore_.end(); ++it)
        if (&*it == set) {
            setStore_.erase(it);
            break;
        }
    return true;
}

namespace {

// Whether the document differs from its state at the start of the transaction: a change to its
// content bumps its revision; the fields a save or the modified-flag call set are compared.
bool ChangedSince(const model::DocumentFields &before, const model::Document &now)
{
    return now.revision != before.revision || now.modified != before.modified || now.title != before.title ||
           now.path != before.path || now.fileFormat != before.fileFormat;
}

} // namespace

void Documents::beginTransaction()
{
    // Only the outermost begin (depth 0 to 1) takes the snapshot, and inner begins just count.
    // silent_ is reset here, so a silent mark lasts for one outer transaction.
    if (depth_++ > 0)
        return;
    snapshot_.clear();
    for (auto &d : docs_) {
        snapshot_.emplace(d.id, static_cast<const model::DocumentFields &>(d));
        d.arts.startRecording();
    }
    snapshotCurrent_ = current_;
    silent_ = false;
}

void Documents::endTransaction()
{
    // An end without a matching begin is ignored rather than driving the depth below zero.
    if (depth_ == 0 || --depth_ > 0)
        return;
    bool changed = false;
    for (auto &d : docs_) {
        auto it = snapshot_.find(d.id);
        // A document missing from the snapshot was opened during the transaction, and that alone
        // counts as a change.
        if (it == snapshot_.end() || ChangedSince(it->second, d))
            changed = true;
        d.arts.stopRecording();
    }
    if (changed && !silent_)
        ++history_;
    snapshot_.clear();
}

bool Documents::undo()
{
    if (depth_ == 0)
        return false;
    for (auto &d : docs_) {
        auto it = snapshot_.find(d.id);
        // Documents opened during the transaction are left alone, and closed ones are not
        // reopened. The transaction and its snapshot stay, so unless something changes again, the
        // outermost end finds the restored fields equal and adds no history step.
        if (it == snapshot_.end())
            continue;
        static_cast<model::DocumentFields &>(d) = it->second;
        d.arts.rollBack();
    }
    if (find(snapshotCurrent_))
        current_ = snapshotCurrent_;
    return true;
}

void Documents::leaveForExit()
{
    // The documents are spliced into a list that is never freed, which moves the nodes without
    // copying or freeing any art.
    static auto *left = new std::list<model::Document>();
    left->splice(left->end(), docs_);
    left->push_back(std::move(clipboard_));
    current_ = model::kNoId;
    sets_.clear();
    setStore_.clear();
    snapshot_.clear();
}

} // namespace host
