// Parameter blocks and the host actions they are played with. The table of actions is kActions;
// each action names the keys it takes and their types, and anything else is refused.
#include <algorithm>
#include <cmath>
#include <map>
#include <variant>

#include "DocumentOutput.h"
#include "ModelAccess.h"
#include "Offered.h"
#include "SuiteTables.h"
#include "host/geometry/PathOps.h"
#include "host/geometry/Transform.h"
#include "host/model/DocumentJson.h"

namespace host::suites {
namespace {

// The suite's name as a literal, kept local to this file.
constexpr Literal kSuiteName{kAIActionManagerSuite};

// An enumerated parameter keeps both its name and its number. The getter hands back both, while
// Params::enumerated reads only the number.
struct Enumerated {
    std::string name;
    ASInt32 value;
};
using Value = std::variant<ASInt32, AIReal, bool, std::string, Enumerated>;
// This table is indexed by Value::index(), so its order must follow Value's alternatives: integer,
// real, boolean, string, enumerated. A new alternative in Value needs its entry here in the same
// place.
constexpr ActionParamTypeID kTypeOf[] = {kActionIntegerType, kActionRealType, kActionBooleanType, kActionStringType,
                                         kActionEnumeratedType};

using Block = std::map<ActionParamKeyID, Value>;

// Packs up to the first four characters into an id, the first character in the highest byte.
// "ofst" gives 'o'<<24 | 'f'<<16 | 's'<<8 | 't'. A shorter key is not padded, so "ab" gives
// 0x6162. PlayActionEvent unpacks ids in the same byte order for the journal.
ActionParamKeyID KeyOf(std::string_view key)
{
    ActionParamKeyID id = 0;
    for (char c : key.substr(0, 4))
        id = id << 8 | std::uint8_t(c);
    return id;
}

// Live parameter blocks by handle id; a deleted block's handle finds nothing.
std::map<model::Id, Block> &Blocks()
{
    // The map is built on first use. Blocks stay in it until AIDeleteActionParamValue erases them,
    // whichever action played with them.
    static std::map<model::Id, Block> blocks;
    return blocks;
}

// 'STAL' for a block that was deleted or never made.
Found<Block> FindBlock(AIActionParamValueRef ref)
{
    auto found = Blocks().find(ToId(ref));
    return Held(found == Blocks().end() ? nullptr : &found->second);
}

// A null out pointer is refused before any block is made. Each new block gets a fresh model id as
// its handle.
ASErr AINewActionParamValue(AIActionParamValueRef *param)
{
    if (!param)
        return kSPBadParameterError;
    model::Id id = model::NewId();
    // operator[] inserts an empty block under the new id.
    Blocks()[id];
    *param = ToHandle<AIActionParamValueRef>(id);
    return kNoErr;
}

// erase counts what it removed. A handle never made, or one deleted a second time, removes nothing
// and is reported stale.
ASErr AIDeleteActionParamValue(AIActionParamValueRef param)
{
    return Blocks().erase(ToId(param)) ? kNoErr : kAIStaleHandleError;
}

// The block is looked up before the out pointer is checked, so a stale handle with a null out
// reports the stale handle.
ASErr AIActionHasKey(AIActionParamValueRef param, ActionParamKeyID key, AIBoolean *has)
{
    return With(FindBlock(param), [&](Block &block) {
        if (!has)
            return kSPBadParameterError;
        *has = block.count(key) != 0;
        return kNoErr;
    });
}

// The type comes from the variant's index through kTypeOf. A key the block lacks gives
// kAINotFoundError.
ASErr AIActionGetValueType(AIActionParamValueRef param, ActionParamKeyID key, ActionParamTypeID *type)
{
    return With(FindBlock(param), [&](Block &block) {
        if (!type)
            return kSPBadParameterError;
        auto found = block.find(key);
        if (found == block.end())
            return kAINotFoundError;
        *type = kTypeOf[found->second.index()];
        return kNoErr;
    });
}

// The pointer handed out points into the stored value. It stays usable only until that key is set
// again or the block is deleted. A key holding another type leaves *value null and returns
// kAIBadArtTypeError.
template <typename T>
ASErr Get(AIActionParamValueRef param, ActionParamKeyID key, const T **value)
{
    return With(FindBlock(param), [&](Block &block) {
        auto found = block.find(key);
        if (found == block.end())
            return kAINotFoundError;
        *value = std::get_if<T>(&found->second);
        return *value ? kNoErr : kAIBadArtTypeError;
    });
}

// Inserts or replaces the key whatever type it held before, so a key can change type. Keys are
// matched against an action only later, by Check at play time.
template <typename T>
ASErr Set(AIActionParamValueRef param, ActionParamKeyID key, T value)
{
    return With(FindBlock(param), [&](Block &block) {
        block[key] = std::move(value);
        return kNoErr;
    });
}

// The out pointer is checked before the block is looked up. *value is written only when the key
// exists with an integer.
ASErr AIActionGetInteger(AIActionParamValueRef param, ActionParamKeyID key, ASInt32 *value)
{
    const ASInt32 *v = nullptr;
    if (!value)
        return kSPBadParameterError;
    ASErr e = Get(param, key, &v);
    if (!e)
        *value = *v;
    return e;
}

ASErr AIActionSetInteger(AIActionParamValueRef param, ActionParamKeyID key, ASInt32 value)
{
    return Set(param, key, value);
}

ASErr AIActionGetReal(AIActionParamValueRef param, ActionParamKeyID key, AIReal *value)
{
    const AIReal *v = nullptr;
    if (!value)
        return kSPBadParameterError;
    ASErr e = Get(param, key, &v);
    if (!e)
        *value = *v;
    return e;
}

ASErr AIActionSetReal(AIActionParamValueRef param, ActionParamKeyID key, AIReal value)
{
    return Set(param, key, value);
}

// Reads a stored bool into AIBoolean. Only the setter below ever stores a bool.
ASErr AIActionGetBoolean(AIActionParamValueRef param, ActionParamKeyID key, AIBoolean *value)
{
    const bool *v = nullptr;
    if (!value)
        return kSPBadParameterError;
    ASErr e = Get(param, key, &v);
    if (!e)
        *value = *v;
    return e;
}

// Any nonzero AIBoolean is stored as true.
ASErr AIActionSetBoolean(AIActionParamValueRef param, ActionParamKeyID key, AIBoolean value)
{
    return Set(param, key, value != 0);
}

// The returned text belongs to the block. It lasts until the key is set again or the block is
// deleted.
ASErr AIActionGetString(AIActionParamValueRef param, ActionParamKeyID key, const char **value)
{
    const std::string *v = nullptr;
    if (!value)
        return kSPBadParameterError;
    ASErr e = Get(param, key, &v);
    if (!e)
        *value = v->c_str();
    return e;
}

// A null text is refused. Otherwise the characters are copied into the block.
ASErr AIActionSetString(AIActionParamValueRef param, ActionParamKeyID key, const char *value)
{
    if (!value)
        return kSPBadParameterError;
    return Set(param, key, std::string(value));
}

// Both out pointers are required, even when a caller wants only one of them.
ASErr AIActionGetEnumerated(AIActionParamValueRef param, ActionParamKeyID key, const char **name, ASInt32 *value)
{
    const Enumerated *v = nullptr;
    if (!name || !value)
        return kSPBadParameterError;
    ASErr e = Get(param, key, &v);
    if (!e) {
        *name = v->name.c_str();
        *value = v->value;
    }
    return e;
}

ASErr AIActionSetEnumerated(AIActionParamValueRef param, ActionParamKeyID key, const char *name, ASInt32 value)
{
    if (!name)
        return kSPBadParameterError;
    return Set(param, key, Enumerated{name, value});
}

// ---------------------------------------------------------------- the actions

// A block's values read by an action, with defaults for keys left out.
class Params {
public:
    // Params holds a reference, so the block must outlive it. PlayActionEvent builds one only for
    // the length of a single play.
    explicit Params(const Block &block) : block_(block) {}
    double real(const char *key, double fallback) const { return get<AIReal>(key, fallback); }
    ASInt32 integer(const char *key, ASInt32 fallback) const { return get<ASInt32>(key, fallback); }
    bool boolean(const char *key, bool fallback) const { return get<bool>(key, fallback); }
    std::string text(const char *key, const std::string &fallback = {}) const { return get<std::string>(key, fallback); }
    // A missing key yields an Enumerated with an empty name and the fallback number. Only the
    // number is returned.
    ASInt32 enumerated(const char *key, ASInt32 fallback) const { return get<Enumerated>(key, {{}, fallback}).value; }

private:
    // std::get throws on a type other than T. Check has already matched each present key's type
    // against the action's rules, so each player must read a key as the type its rule names.
    template <typename T>
    T get(const char *key, T fallback) const
    {
        auto found = block_.find(KeyOf(key));
        return found == block_.end() ? fallback : std::get<T>(found->second);
    }
    const Block &block_;
};

// One key an action accepts: its four-character text, the type its value must hold, and whether
// the block must contain it.
struct KeyRule {
    const char *key;
    ActionParamTypeID type;
    bool required;
};

using Player = ASErr (*)(const Params &);

// An action is found by comparing its name exactly with the event name.
struct Action {
    const char *name;
    Player play;
    std::vector<KeyRule> keys;
};

// Defaults are 612 by 792 points, CMYK and points rulers. "colr" arrives as a real, so it is
// compared as a double with the colour-model constants.
ASErr PlayNewDocument(const Params &p)
{
    double width = p.real("wdth", 612), height = p.real("heit", 792);
    double colorModel = p.real("colr", double(kDocCMYKColor));
    ASInt32 units = p.integer("rulr", kPointsUnits);
    // A NaN width or height fails the !(> 0) test and is refused, as are zero and negative sizes.
    // Units must lie from kInchesUnits to kPixelsUnits inclusive.
    if (!(width > 0 && height > 0) || (colorModel != double(kDocRGBColor) && colorModel != double(kDocCMYKColor)) ||
        units < kInchesUnits || units > kPixelsUnits)
        return kSPBadParameterError;
    Host &host = Host::current();
    std::string name = p.text("name");
    // With two documents open, an unnamed new document is called "Untitled-3".
    if (name.empty())
        name = "Untitled-" + std::to_string(host.documents().all().size() + 1);
    model::Document doc = model::NewDocument(name, ASInt16(colorModel), width, height);
    doc.rulerUnits = ASInt16(units);
    // The document is added before the broadcast, so listeners to the opened notifier can find it.
    host.documents().add(std::move(doc));
    host.broadcast(kAIDocumentOpenedNotifier);
    return kNoErr;
}

// "name" is required by the table. "frmt" defaults to the model's own format name.
ASErr PlaySaveDocumentAs(model::Document &doc, const Params &p)
{
    std::string path = p.text("name"), format = p.text("frmt", model::kDocumentFormatName);
    output::WriteOptions options;
    options.png = PngSettingsFromPreferences();
    // The document's path, title, format and saved state change only after the write succeeds. A
    // failed write leaves them as they were.
    if (ASErr e = WriteDocumentAs(doc, path, format, false, options))
        return e;
    doc.path = path;
    // The title is the path's last part: "dir/Art.ai" becomes "Art.ai".
    doc.title = std::filesystem::path(path).filename().string();
    doc.fileFormat = format;
    doc.modified = false;
    return kNoErr;
}

// Unlike saving as, exporting writes the file but leaves the document's path, title and modified
// mark untouched.
ASErr PlayExportDocument(model::Document &doc, const Params &p)
{
    std::string path = p.text("name"), extension = p.text("extn");
    std::string suffix = "." + extension;
    // With "extn" set to "png", path "out" becomes "out.png" and "out.png" stays as it is. The
    // size test comes first because compare throws when its start lies past the end. An empty
    // "extn" adds nothing.
    if (!extension.empty() && (path.size() < suffix.size() || path.compare(path.size() - suffix.size(), suffix.size(), suffix) != 0))
        path += suffix;
    output::WriteOptions options;
    options.png = PngSettingsFromPreferences();
    options.png.useArtboard = p.boolean("smab", false);
    return WriteDocumentAs(doc, path, p.text("frmt"), false, options);
}

// Moves every segment's anchor and both handles of each art under id by dx, dy. The art is edited
// through doc.edit, since walk only offers it read-only.
void Translate(model::Document &doc, model::Id id, double dx, double dy)
{
    // A gradient's and a pattern's placement move with the art, so that the paint keeps its place
    // on it: a tile pattern left behind would shift against the art it fills.
    auto moveColor = [&](AIColor &c) {
        auto move = [&](AIRealMatrix &placement, const AIRealMatrix &placed) {
            placement = placed;
            placement.tx += dx;
            placement.ty += dy;
        };
        if (c.kind == kGradient)
            move(c.c.b.matrix, geometry::GradientMatrix(c.c.b));
        else if (c.kind == kPattern)
            move(c.c.p.transform, geometry::PatternTransform(c.c.p));
    };
    doc.walk(id, [&](const model::Art &visited) {
        model::Art &a = *doc.edit(visited.id);
        for (auto &s : a.segments)
            for (AIRealPoint *p : {&s.p, &s.in, &s.out}) {
                p->h += dx;
                p->v += dy;
            }
        // Paths, compound paths and groups keep none of these in extra data of their own.
        const bool placedOrText =
            a.type != kPathArt && a.type != kCompoundPathArt && a.type != kGroupArt && a.type != kPluginArt;
        if (a.hasExtra() || placedOrText) {
            model::ArtExtra &x = a.editExtra();
            x.position.h += dx;
            x.position.v += dy;
            // All-zero bounds count as not set. They stay zero, so they do not turn into a box at
            // the offset.
            if (!(x.bounds.left == 0 && x.bounds.top == 0 && x.bounds.right == 0 && x.bounds.bottom == 0))
                x.bounds = {x.bounds.left + dx, x.bounds.top + dy, x.bounds.right + dx, x.bounds.bottom + dy};
            x.matrix.tx += dx;
            x.matrix.ty += dy;
            for (auto &patch : x.patches) // a mesh's patches move with its bounds
                for (auto &p : patch.points) {
                    p.h += dx;
                    p.v += dy;
                }
        }
        // The style is copied, its fill and stroke placements moved, then stored back as a whole.
        AIPathStyle style = a.style;
        moveColor(style.fill.color);
        moveColor(style.stroke.color);
        a.style = style;
        // A plug-in art's edit and result art are moved by their own Translate calls. kNoId marks
        // one that is absent.
        for (model::Id part : {a.extra().editArt, a.extra().resultArt})
            if (part != model::kNoId)
                Translate(doc, part, dx, dy);
    });
}

// Offsets are read from "hozn" and "vtcl". With no selection, or a zero offset on both axes, the
// action succeeds without marking the document modified.
ASErr PlayMove(model::Document &doc, const Params &p)
{
    double dx = p.real("hozn", 0), dy = p.real("vtcl", 0);
    const auto roots = SelectedRoots(doc);
    if (roots.empty() || (dx == 0 && dy == 0))
        return kNoErr; // nothing moves
    for (model::Id id : roots)
        Translate(doc, id, dx, dy);
    MarkModified(doc);
    return kNoErr;
}

// Offsets every selected path by 'ofst' points with the join 'jntp' names and the miter limit
// 'mitr' (4 when not given).
ASErr PlayOffset(model::Document &doc, const Params &p)
{
    // The join comes from the enumerated "jntp" code. When that is missing, code 0 is passed to
    // JoinFromOffsetActionCode.
    double distance = p.real("ofst", 0), miterLimit = p.real("mitr", 4);
    ASInt16 join = geometry::JoinFromOffsetActionCode(p.enumerated("jntp", 0));
    // One journal entry is written per result of OffsetSelection. Its results count is 1 for a
    // made path and 0 for kNoId.
    for (model::Id made : geometry::OffsetSelection(doc, distance, join, miterLimit))
        JournalGeometry("offset", {{"distance", distance},
                                   {"join", join},
                                   {"miterLimit", miterLimit},
                                   {"results", made == model::kNoId ? 0 : 1}});
    // OffsetArt marks the document for each path it made; with none made nothing changed.
    return kNoErr;
}

// A player that works on the current document: 'DOC?' without one.
template <ASErr (*Play)(model::Document &, const Params &)>
ASErr OnCurrentDocument(const Params &p)
{
    // The player is a template argument, so each instantiation fits the plain Player function
    // pointer. Without a current document the player is not run.
    return With(FindCurrentDocument(), [&](model::Document &doc) { return Play(doc, p); });
}

// Keys missing from an action's list make Check refuse the whole block. Saving needs "name";
// exporting needs "name" and "frmt"; offsetting needs "ofst".
const Action kActions[] = {
    {kAINewDocumentAction,
     PlayNewDocument,
     {{"name", kActionStringType, false},
      {"colr", kActionRealType, false},
      {"wdth", kActionRealType, false},
      {"heit", kActionRealType, false},
      {"rulr", kActionIntegerType, false},
      {"rast", kActionIntegerType, false},
      {"pxpr", kActionIntegerType, false},
      {"tran", kActionBooleanType, false}}},
    {kAISaveDocumentAsAction,
     OnCurrentDocument<PlaySaveDocumentAs>,
     {{"name", kActionStringType, true},
      {"frmt", kActionStringType, false},
      {"bdoc", kActionBooleanType, false},
      {"gprm", kActionBooleanType, false}}},
    {kAIExportDocumentAction,
     OnCurrentDocument<PlayExportDocument>,
     {{"name", kActionStringType, true},
      {"frmt", kActionStringType, true},
      {"extn", kActionStringType, false},
      {"smab", kActionBooleanType, false},
      {"sall", kActionBooleanType, false},
      {"sran", kActionStringType, false}}},
    {kAIMoveAction,
     OnCurrentDocument<PlayMove>,
     {{"hozn", kActionRealType, false},
      {"vtcl", kActionRealType, false},
      {"wdth", kActionRealType, false},
      {"heit", kActionRealType, false},
      {"name", kActionStringType, false}}},
    {kAIOffsetPathAction,
     OnCurrentDocument<PlayOffset>,
     {{"ofst", kActionRealType, true}, {"mitr", kActionRealType, false}, {"jntp", kActionEnumeratedType, false}}},
};

// This makes two passes. First, each key in the block must have a rule whose type matches its
// value. Second, each required rule must be present. An offset block holding "ofst" as an integer
// fails the first pass; one holding only "mitr" fails the second.
ASErr Check(const Action &action, const Block &block)
{
    for (auto &[key, value] : block) {
        auto rule = std::find_if(action.keys.begin(), action.keys.end(),
                                 [&](const KeyRule &r) { return KeyOf(r.key) == key; });
        if (rule == action.keys.end() || rule->type != kTypeOf[value.index()])
            return kSPBadParameterError;
    }
    for (auto &rule : action.keys)
        if (rule.required && !block.count(KeyOf(rule.key)))
            return kSPBadParameterError;
    return kNoErr;
}

// A null parameter handle plays with an empty block, so an action with a required key then fails
// Check.
ASErr PlayActionEvent(const char *eventName, ASInt32 dialogStatus, AIActionParamValueRef parameters)
{
    if (!eventName)
        return kSPBadParameterError;
    static const Block kNoParameters;
    const Block *block = parameters ? FindBlock(parameters).object : &kNoParameters;
    const Action *action = nullptr;
    for (auto &a : kActions)
        if (std::string_view(eventName) == a.name)
            action = &a;
    ASErr result = kNoErr;
    // Failures are checked in this order: stale block, unknown action, dialog status outside
    // kDialogNone to kDialogOff, then the key rules. The first one hit is reported.
    if (!block)
        result = kAIStaleHandleError;
    else if (!action)
        result = kAINotFoundError;
    else if (dialogStatus < kDialogNone || dialogStatus > kDialogOff)
        result = kSPBadParameterError;
    else
        result = Check(*action, *block);
    // A zero result here means every check ran and passed, so both action and block are set.
    if (!result)
        result = action->play(Params(*block));
    // Every call is journaled, including refused ones. Parameters are added only when the block
    // was found.
    nlohmann::json entry{{"action", eventName}, {"dialogStatus", dialogStatus}, {"result", CodeToJson(result)}};
    if (block) {
        nlohmann::json values = nlohmann::json::object();
        for (auto &[key, value] : *block) {
            // This reverses KeyOf, high byte first. A two-character key such as 0x6162 unpacks
            // with a leading zero byte, so its name reads as empty.
            char name[5] = {char(key >> 24), char(key >> 16), char(key >> 8), char(key), 0};
            // Enumerated values become an object holding name and value. The other alternatives
            // convert to JSON directly.
            std::visit([&](auto &v) {
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, Enumerated>)
                    values[name] = {{"name", v.name}, {"value", v.value}};
                else
                    values[name] = v;
            }, value);
        }
        entry["parameters"] = values;
    }
    Host::current().journal().write(entry);
    return result;
}

} // namespace

// PlayActionEvent is the only slot that runs actions; the rest create, fill, read and delete
// parameter blocks.
const AIActionManagerSuite kAIActionManagerSuiteTable = {
    TSL_SLOT(AINewActionParamValue),
    TSL_SLOT(AIDeleteActionParamValue),
    TSL_SLOT(AIActionHasKey),
    TSL_SLOT(AIActionGetValueType),
    TSL_SLOT(AIActionGetInteger),
    TSL_SLOT(AIActionSetInteger),
    TSL_SLOT(AIActionGetReal),
    TSL_SLOT(AIActionSetReal),
    TSL_SLOT(AIActionGetBoolean),
    TSL_SLOT(AIActionSetBoolean),
    TSL_SLOT(AIActionGetString),
    TSL_SLOT(AIActionSetString),
    TSL_SLOT(AIActionGetEnumerated),
    TSL_SLOT(AIActionSetEnumerated),
    TSL_SLOT(PlayActionEvent),
};

} // namespace host::suites
