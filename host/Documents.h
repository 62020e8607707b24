// The open documents, the current one, the art sets lent to plug-ins, and the undo transactions.
// A transaction starts with a copy of every open document's own fields, and each document's art
// table records the arts the transaction changes; undo puts both back, so it costs what the
// transaction changed. Whether a transaction changed a document is told by the document's
// revision, which every change bumps (and the title, path, format and modified flag, which a save
// and the modified-flag call set).
#pragma once

#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "model/Document.h"

struct _t_AIArtSet {
    std::vector<AIArtHandle> members;
};

namespace host {

template <typename H>
H ToHandle(model::Id id)
{
    return reinterpret_cast<H>(std::uintptr_t(id));
}

template <typename H>
model::Id ToId(H handle)
{
    return model::Id(reinterpret_cast<std::uintptr_t>(handle));
}

class Documents {
public:
    model::Document *current();
    model::Document *find(model::Id id);
    const std::list<model::Document> &all() const { return docs_; }
    std::list<model::Document> &all() { return docs_; }

    // Adds the document and makes it current.
    model::Document &add(model::Document doc);
    bool activate(model::Id id);
    bool close(model::Id id);

    // The document holding the art (the current one first), or none.
    model::Document *owning(model::Id art);

    AIArtSet newArtSet();
    bool isArtSet(AIArtSet set) const { return sets_.count(set) != 0; }
    bool disposeArtSet(AIArtSet set);

    // Transactions nest; only the outermost one takes the snapshot.
    void beginTransaction();
    void endTransaction();
    bool inTransaction() const { return depth_ > 0; }
    // Returns every document open at the start of the transaction that is still open to its
    // state then. False outside a transaction.
    bool undo();
    void setSilent(bool silent) { silent_ = silent; }
    bool silent() const { return silent_; }
    // Transactions that ended with changes and were not silent: what the host's undo menu lists.
    int undoHistoryLength() const { return history_; }

    // The host clipboard: a document holding the art last copied, in layers titled like the
    // layers it came from.
    model::Document &clipboard() { return clipboard_; }

    // For the end of the process: the open documents and the clipboard are closed without freeing
    // their art, which goes back to the system with the process. Freeing a large document art by
    // art took a tenth of a whole run (bench/README.md); nothing is written when a document is
    // freed. Their memory stays reachable, so leak checkers do not count it lost.
    void leaveForExit();

private:
    std::list<model::Document> docs_;
    model::Id current_ = model::kNoId;
    std::set<AIArtSet> sets_;
    std::list<_t_AIArtSet> setStore_;
    int depth_ = 0;
    std::map<model::Id, model::DocumentFields> snapshot_;
    model::Id snapshotCurrent_ = model::kNoId;
    bool silent_ = false;
    int history_ = 0;
    model::Document clipboard_ = model::NewDocument("Clipboard", 2, 0, 0);
};

} // namespace host
