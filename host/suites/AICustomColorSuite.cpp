/*
 * Manages the current document's named custom colours: creating, reading, changing, renaming,
 * counting, listing and finding them by name, with handles resolved through FindColor. Names must
 * be non-empty, valid UTF-8 and unique within the document, which NameTaken enforces on creation
 * and rename. Deleting a colour first rewrites matching custom paint, through ReplaceInPaint and
 * over each gradient stop, into its process equivalent at the same tint, then erases the colour.
 */
#include <algorithm>

#include "ModelAccess.h"
#include "Offered.h"
#include "SuiteTables.h"

namespace host::suites {
namespace {

constexpr Literal kSuiteName{kAICustomColorSuite};

// 'DOC?' without a current document, 'STAL' for a colour not in it.
Found<model::CustomColor> FindColor(AICustomColorHandle handle)
{
    return FindInCurrentDocument([&](model::Document &doc) { return doc.customColor(ToId(handle)); },
                                 kAIStaleHandleError);
}

bool ValidValue(const AICustomColor *c)
{
    // Only the four-colour and three-colour custom kinds are accepted; a null pointer is invalid.
    return c && (c->kind == kCustomFourColor || c->kind == kCustomThreeColor);
}

bool NameTaken(const model::Document &doc, const std::string &name, model::Id except)
{
    // except lets a rename keep the colour's own name; creation passes kNoId so every colour is
    // compared.
    return std::any_of(doc.customColors.begin(), doc.customColors.end(),
                       [&](const model::CustomColor &c) { return c.name == name && c.id != except; });
}

ASErr NewCustomColor(const AICustomColor *color, const char *name, AICustomColorHandle *handle)
{
    if (!ValidValue(color) || !name || !*name || !handle)
        return kSPBadParameterError;
    if (ASErr invalid = CheckUTF8({name}))
        return invalid;
    return With(FindCurrentDocument(), [&](model::Document &doc) {
        // A duplicate name is reported as kSPBadParameterError, not as a separate error.
        if (NameTaken(doc, name, model::kNoId))
            return kSPBadParameterError;
        // Each new colour gets a fresh id from NewId, which becomes its handle.
        doc.customColors.push_back({model::NewId(), name, *color});
        MarkModified(doc);
        *handle = ToHandle<AICustomColorHandle>(doc.customColors.back().id);
        return kNoErr;
    });
}

// The process colour a custom colour stands for at a tint (0 full colour .. 1 white).
AIColor ProcessEquivalent(const AICustomColor &c, double tint)
{
    AIColor out{};
    // keep is the share of colour left at this tint: at tint 0.25 an RGB red of 0.2 becomes 1 -
    // 0.75 * 0.8 = 0.4, and a CMYK cyan of 0.8 becomes 0.6.
    double keep = 1 - tint;
    if (c.kind == kCustomThreeColor) {
        out.kind = kThreeColor;
        out.c.rgb = {1 - keep * (1 - c.c.rgb.red), 1 - keep * (1 - c.c.rgb.green), 1 - keep * (1 - c.c.rgb.blue)};
    } else {
        out.kind = kFourColor;
        out.c.f = {c.c.f.cyan * keep, c.c.f.magenta * keep, c.c.f.yellow * keep, c.c.f.black * keep};
    }
    return out;
}

ASErr DeleteCustomColor(AICustomColorHandle handle)
{
    return With(FindColor(handle), [&](model::Document &doc, model::CustomColor &color) {
        // The process equivalent is taken from this copy of the colour's value, with each use's
        // own tint.
        AICustomColor value = color.color;
        auto replace = [&](AIColor &c) {
            // Only custom paint naming this exact handle is replaced.
            if (c.kind == kCustomColor && c.c.c.color == handle)
                c = ProcessEquivalent(value, c.c.c.tint);
        };
        ReplaceInPaint(doc, replace);
        for (auto &g : doc.gradients)
            for (auto &stop : g.stops)
                replace(stop.color);
        // The element's position is recovered from its address within the vector.
        doc.customColors.erase(doc.customColors.begin() + (&color - doc.customColors.data()));
        MarkModified(doc);
        return kNoErr;
    });
}

ASErr GetCustomColor(AICustomColorHandle handle, AICustomColor *value)
{
    return ReadOut(FindColor(handle), value, [&](model::CustomColor &color) { return color.color; });
}

ASErr SetCustomColor(AICustomColorHandle handle, const AICustomColor *value)
{
    // The new value's kind is checked as on creation.
    if (!ValidValue(value))
        return kSPBadParameterError;
    return ModifyField(FindColor(handle), &model::CustomColor::color, *value);
}

ASErr GetCustomColorName(AICustomColorHandle handle, const char **name)
{
    return ReadOut(FindColor(handle), name, [&](model::CustomColor &color) { return color.name.c_str(); });
}

ASErr SetCustomColorName(AICustomColorHandle handle, const char *name)
{
    if (!name || !*name)
        return kSPBadParameterError;
    if (ASErr invalid = CheckUTF8({name}))
        return invalid;
    return With(FindColor(handle), [&](model::Document &doc, model::CustomColor &color) {
        // Renaming to the colour's current name passes, since its own id is excluded.
        if (NameTaken(doc, name, color.id))
            return kSPBadParameterError;
        color.name = name;
        MarkModified(doc);
        return kNoErr;
    });
}

ASErr CountCustomColors(ASInt32 *count)
{
    return CountInCurrentDocument(count, [](model::Document &doc) -> auto & { return doc.customColors; });
}

ASErr GetNthCustomColor(ASInt32 n, AICustomColorHandle *handle)
{
    // Index n into the document's custom colour list, answered with the member's id as the handle.
    return NthInCurrentDocument(n, handle, [](model::Document &doc) -> auto & { return doc.customColors; },
                                [](const auto &member) { return member.id; });
}

ASErr GetCustomColorByName(const char *name, AICustomColorHandle *handle)
{
    if (!name || !handle)
        return kSPBadParameterError;
    return With(FindCurrentDocument(), [&](model::Document &doc) {
        // The first colour whose name compares exactly equal is returned.
        for (auto &c : doc.customColors)
            if (c.name == name) {
                *handle = ToHandle<AICustomColorHandle>(c.id);
                return kNoErr;
            }
        return kAINotFoundError;
    });
}

ASErr GetCustomColorDisplayName(AICustomColorHandle handle, const char **name)
{
    // The display name is the stored name.
    return GetCustomColorName(handle, name);
}

} // namespace

const AICustomColorSuite kAICustomColorSuiteTable = {
    TSL_SLOT(NewCustomColor),
    TSL_SLOT(DeleteCustomColor),
    TSL_SLOT(GetCustomColor),
    TSL_SLOT(SetCustomColor),
    TSL_SLOT(GetCustomColorName),
    TSL_SLOT(SetCustomColorName),
    TSL_SLOT(CountCustomColors),
    TSL_SLOT(GetNthCustomColor),
    TSL_SLOT(GetCustomColorByName),
    TSL_SLOT(GetCustomColorDisplayName),
};

} // namespace host::suites
