/*
 * Writes a document in a named format, journaling each write and noting any file failure for the
 * error alert that may follow, and runs the host clipboard. The PNG settings used by WriteDocument
 * are read from the preferences afresh on every call. Copy replaces the clipboard document with
 * one holding a top-level layer for each top-layer title of the selected roots. Paste duplicates
 * that content back into the current document's layers of the same titles and leaves only the
 * pasted art selected. Both work through With(FindCurrentDocument()), so they answer 'DOC?'
 * without a current document.
 */
#include "DocumentOutput.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <sys/stat.h>

#include "ModelAccess.h"
#include "host/output/Drawing.h"
#include "Offered.h"
#include "host/SafeFile.h"

namespace host::suites {

namespace {

constexpr const char *kPngPrefix = "PNGFileFormat";

// The fallback also stands for a value that is present but not a number, such as a string.
double PngNumber(const char *key, double fallback)
{
    const nlohmann::json *v = Host::current().preferences().find(kPngPrefix, key);
    return v && v->is_number() ? v->get<double>() : fallback;
}

// The host's own question before it writes over a file.
bool AskReplace(const std::string &path)
{
    // Only the scripted answer is used: unlike YesNoAlert, this never turns to userDialogs, even
    // when the host has a window.
    Host &host = Host::current();
    auto [answer, scripted] = host.answers().yesNo();
    host.journal().write({{"event", "ask"}, {"kind", "yes-no"}, {"text", "Replace " + path + "?"}, {"answer", answer},
                          {"scripted", scripted}});
    return answer;
}

} // namespace

void NoteLinkedFileFailure(const output::LinkedFileError &problem)
{
    // The drawing's text is "the linked file FILE PROBLEM".
    const std::string prefix = "the linked file " + problem.file + " ";
    std::string what = problem.what();
    // rfind(prefix, 0) == 0 tests that the text starts with the prefix: "the linked file a.tif
    // cannot be read" gives "The linked file cannot be read". Other text is kept whole after "The
    // linked file ".
    std::string reason = "The linked file " + (what.rfind(prefix, 0) == 0 ? what.substr(prefix.size()) : what);
    struct stat info {};
    // errno is read straight after the failed stat, before any other call can change it.
    if (stat(problem.file.c_str(), &info) != 0)
        reason += std::string(" (") + std::strerror(errno) + ")";
    Host::current().journal().noteFileFailure(problem.file, reason);
}

output::PngSettings PngSettingsFromPreferences()
{
    output::PngSettings s;
    // "ResolutionR" wins over "Resolution", and both give way to 72.
    s.resolution = PngNumber("ResolutionR", PngNumber("Resolution", 72));
    s.antiAlias = PngNumber("AntiAlias", 2) != 0;
    s.transparentBackground = PngNumber("BackgroundTransparent", 0) != 0;
    s.interlaced = PngNumber("Interlaced", 0) != 0;
    const char *channels[] = {"Background/red", "Background/green", "Background/blue"};
    for (int i = 0; i < 3; ++i)
        s.background[i] = std::clamp(PngNumber(channels[i], 65535), 0.0, 65535.0) / 65535;
    return s;
}

ASErr WriteDocumentAs(const model::Document &doc, const std::string &path, const std::string &formatName,
                      bool askForReplace, const output::WriteOptions &options)
{
    Host &host = Host::current();
    ASErr result = kNoErr;
    std::string problem;
    const output::FileFormat *format = output::FindFileFormat(formatName);
    std::error_code ec;
    // Checks run in this order: an unknown format, then an empty path, then the replace question.
    // exists() takes ec, so a path it cannot examine counts as absent and nothing is asked.
    if (!format) {
        result = kAINotFoundError;
    } else if (path.empty()) {
        result = kSPBadParameterError;
    } else if (askForReplace && std::filesystem::exists(path, ec) && !AskReplace(path)) {
        result = kAICanceledError;
    } else {
        try {
            output::WriteFile(doc, *format, path, options);
        } catch (output::LinkedFileError &e) {
            problem = e.what();
            result = kHostLinkedFileError;
            NoteLinkedFileFailure(e);
        } catch (output::DrawingLimitError &e) {
            problem = e.what();
            result = kHostDrawingLimitError;
            std::string reason = e.what();
            // The reason is capitalised for the alert, while the journal's "problem" keeps the
            // text as thrown.
            reason.front() = char(std::toupper(static_cast<unsigned char>(reason.front())));
            host.journal().noteFileFailure(path, reason);
        } catch (FileWriteError &e) {
            problem = e.what();
            result = kAIWriteError;
            host.journal().noteFileFailure(e.file, e.reason);
        } catch (std::exception &e) {
            problem = e.what();
            result = kAIWriteError;
            host.journal().noteFileFailure(path, e.what());
        }
    }
    // The entry is written on every path, including the early refusals; "problem" appears only
    // when an exception was caught.
    nlohmann::json entry{{"write", path}, {"format", formatName}, {"document", doc.title}, {"result", CodeToJson(result)}};
    if (!problem.empty())
        entry["problem"] = problem;
    host.journal().write(entry);
    return result;
}

ASErr WriteDocument(const SPPlatformFileReference *file, const char *formatName, AIBoolean askForReplace)
{
    if (!file || !formatName)
        return kSPBadParameterError;
    return With(FindCurrentDocument(), [&](model::Document &doc) {
        output::WriteOptions options;
        options.png = PngSettingsFromPreferences();
        return WriteDocumentAs(doc, file->path, formatName, askForReplace != 0, options);
    });
}

namespace {

// The selected art to copy: every art selected whole, not inside another one selected whole.
void CollectSelected(const model::Document &doc, const model::Art &group, std::vector<model::Id> &out)
{
    for (model::Id c : group.children) {
        const model::Art *m = doc.art(c);
        if (!m)
            continue;
        // An art selected whole is taken without descending into it. Any other group is searched,
        // so selected members inside a partly selected group are still found.
        if (!m->isLayerGroup && (m->attributes & kArtSelected) && doc.fullySelected(c))
            out.push_back(c);
        else if (m->type == kGroupArt)
            CollectSelected(doc, *m, out);
    }
}

} // namespace

std::vector<model::Id> SelectedRoots(const model::Document &doc)
{
    std::vector<model::Id> selected;
    for (model::Id l : doc.layers)
        if (const model::Art *group = doc.art(doc.layer(l)->group))
            CollectSelected(doc, *group, selected);
    return selected;
}

namespace {

// The title of the top-level layer an art lies in.
std::string TopLayerTitle(const model::Document &doc, model::Id art)
{
    const model::Layer *layer = doc.layer(doc.art(art)->layer);
    // Climbs the parents until it reaches a layer without one, the top-level layer.
    while (layer && layer->parent != model::kNoId)
        layer = doc.layer(layer->parent);
    return layer ? layer->title : std::string();
}

// The top-level layer of that title; a new one above all layers when there is none.
model::Layer &LayerTitled(model::Document &doc, const std::string &title)
{
    for (model::Id l : doc.layers)
        if (doc.layer(l)->title == title)
            return *doc.layer(l);
    // When two layers share the title, the first in doc.layers is used.
    return doc.insertLayer(model::kNoId, kPlaceAboveAll, title);
}

} // namespace

ASErr Copy()
{
    return With(FindCurrentDocument(), [](model::Document &doc) {
        std::vector<model::Id> selected = SelectedRoots(doc);
        model::Document &clipboard = Host::current().documents().clipboard();
        // The previous clipboard content is dropped. The new document's initial layer is deleted,
        // so only layers holding copied art remain.
        clipboard = model::NewDocument("Clipboard", doc.colorModel, 0, 0);
        clipboard.deleteLayer(clipboard.layers.front());
        for (model::Id id : selected) {
            std::string title = TopLayerTitle(doc, id);
            model::Layer *layer = nullptr;
            // Inserted below all, the clipboard's layers keep the order in which their titles
            // first occur among the selected roots.
            for (model::Id l : clipboard.layers)
                if (clipboard.layer(l)->title == title)
                    layer = clipboard.layer(l);
            if (!layer)
                layer = &clipboard.insertLayer(model::kNoId, kPlaceBelowAll, title);
            // Copies are appended at the bottom of the layer's group, so they keep SelectedRoots'
            // order.
            clipboard.duplicate(doc, id, kPlaceInsideOnBottom, layer->group);
        }
        Host::current().journal().write({{"clipboard", "copy"}, {"document", doc.title}, {"art", selected.size()}});
        return kNoErr;
    });
}

ASErr Paste()
{
    return With(FindCurrentDocument(), [](model::Document &doc) {
        model::Document &clipboard = Host::current().documents().clipboard();
        std::vector<model::Id> selected;
        // The ids are gathered first, so that edit(), which may copy an art, is not called while
        // doc.arts is being iterated.
        for (const model::Art &art : doc.arts)
            if (art.attributes & kArtSelected)
                selected.push_back(art.id);
        for (model::Id id : selected)
            doc.edit(id)->attributes &= ~kArtSelected;
        std::size_t pasted = 0;
        // Walked from the last layer to the first, because a layer LayerTitled creates goes above
        // all. With clipboard layers [A, B] and neither present, B is made first and then A above
        // it, keeping A over B.
        for (auto layer = clipboard.layers.rbegin(); layer != clipboard.layers.rend(); ++layer) {
            const model::Layer &from = *clipboard.layer(*layer);
            model::Id target = LayerTitled(doc, from.title).group;
            const model::Art *source = clipboard.art(from.group);
            // Each art goes on top of the layer, the clipboard's bottom one first. They are placed
            // at the bottom one by one and the pasted block is then turned round onto the top:
            // the same order, without moving the whole layer's list for every art.
            const std::size_t before = doc.art(target)->children.size();
            for (auto it = source->children.rbegin(); it != source->children.rend(); ++it)
                if (model::Art *copy = doc.duplicate(clipboard, *it, kPlaceInsideOnBottom, target)) {
                    doc.setSelected(copy->id, true);
                    ++pasted;
                }
            auto &members = doc.edit(target)->children;
            // Worked example with children [x, y, z] (before = 3) and source [a, b]: the reverse
            // loop appends b, then a, giving [x, y, z, b, a]. The reverse gives [x, y, z, a, b],
            // and the rotate gives [a, b, x, y, z].
            std::reverse(members.begin() + std::ptrdiff_t(before), members.end());
            std::rotate(members.begin(), members.begin() + std::ptrdiff_t(before), members.end());
            doc.touch();
        }
        // The document is marked modified only when at least one art was pasted; an empty
        // clipboard still clears the selection.
        if (pasted)
            MarkModified(doc);
        Host::current().journal().write({{"clipboard", "paste"}, {"document", doc.title}, {"art", pasted}});
        return kNoErr;
    });
}

} // namespace host::suites
