// The host's menu commands by name. The table of commands is kCommands; a command's identifier is
// its row number from 1.
#include <string_view>

#include "DocumentOutput.h"
#include "ModelAccess.h"
#include "Offered.h"
#include "SuiteTables.h"
#include "host/geometry/Envelope.h"
#include "host/output/Drawing.h"

namespace host::suites {
namespace {

constexpr Literal kSuiteName{kAICommandManagerSuite};

// The active artboard takes the bounds of the selected art, strokes included. With nothing
// selected the command is disabled in the host's menu and does nothing.
ASErr FitArtboardToSelectedArt(model::Document &doc)
{
    bool any = false;
    AIRealRect bounds{};
    for (model::Id id : SelectedRoots(doc)) {
        AIRealRect r = doc.bounds(id, true);
        if (r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0)
            continue;
        bounds = any ? model::UnionRect(bounds, r) : r;
        any = true;
    }
    if (doc.artboards.empty())
        return kAINotFoundError;
    if (!any)
        return kNoErr;
    Assign(doc, doc.artboards[std::size_t(std::clamp<int>(doc.activeArtboard, 0, int(doc.artboards.size()) - 1))].bounds,
           bounds);
    return kNoErr;
}

// The inverse of a colour: gray and RGB component by component, CMYK through its RGB form, a
// custom colour by its tint. Gradients, patterns and none stay.
void Invert(AIColor &c)
{
    switch (c.kind) {
    case kGrayColor:
        c.c.g.gray = 1 - c.c.g.gray;
        return;
    case kThreeColor:
        c.c.rgb = {1 - c.c.rgb.red, 1 - c.c.rgb.green, 1 - c.c.rgb.blue};
        return;
    case kFourColor: {
        output::Ink ink;
        ink.space = output::ColorSpace::Cmyk;
        ink.value[0] = c.c.f.cyan;
        ink.value[1] = c.c.f.magenta;
        ink.value[2] = c.c.f.yellow;
        ink.value[3] = c.c.f.black;
        double rgb[3];
        ink.toRgb(rgb);
        output::Ink inverse;
        inverse.space = output::ColorSpace::Rgb;
        for (int i = 0; i < 3; ++i)
            inverse.value[i] = 1 - rgb[i];
        double cmyk[4];
        inverse.toCmyk(cmyk);
        c.c.f = {cmyk[0], cmyk[1], cmyk[2], cmyk[3]};
        return;
    }
    case kCustomColor:
        c.c.c.tint = 1 - c.c.c.tint;
        return;
    default:
        return;
    }
}

ASErr InvertColors(model::Document &doc)
{
    for (model::Id id : SelectedRoots(doc))
        doc.walk(id, [&](const model::Art &a) {
            model::Art &art = *doc.edit(a.id);
            AIPathStyle style = art.style;
            Invert(style.fill.color);
            Invert(style.stroke.color);
            Assign(doc, art.style, style);
        });
    return kNoErr;
}

ASErr ExpandEnvelope(model::Document &doc)
{
    int expanded = geometry::ExpandSelectedEnvelopes(doc);
    JournalGeometry("expand envelope", {{"results", expanded}});
    if (expanded > 0)
        MarkModified(doc);
    return kNoErr;
}

struct Command {
    const char *name;
    ASErr (*run)(model::Document &);
};

const Command kCommands[] = {
    {kAIFitArtboardToSelectedArtCommand, FitArtboardToSelectedArt},
    {kAIInvertColorsCommand, InvertColors},
    {kAIExpandEnvelopeCommand, ExpandEnvelope},
};

// 'NFND' for an identifier of no command.
Found<const Command> FindCommand(AICommandID id)
{
    if (id < 1 || std::size_t(id) > std::size(kCommands))
        return Missing<const Command>(kAINotFoundError);
    return {&kCommands[id - 1]};
}

ASErr GetCommandIDFromName(const char *name, AICommandID *command)
{
    if (!name || !command)
        return kSPBadParameterError;
    for (std::size_t i = 0; i < std::size(kCommands); ++i)
        if (std::string_view(name) == kCommands[i].name) {
            *command = AICommandID(i + 1);
            return kNoErr;
        }
    return kAINotFoundError;
}

ASErr GetCommandName(AICommandID id, const char **name)
{
    return ReadOut(FindCommand(id), name, [&](const Command &command) { return command.name; });
}

ASErr PerformCommand(AICommandID id)
{
    Found<const Command> command = FindCommand(id);
    ASErr result = With(command, [](const Command &c) {
        return With(FindCurrentDocument(), [&](model::Document &doc) { return c.run(doc); });
    });
    Host::current().journal().write(
        {{"command", command.object ? command.object->name : std::to_string(id)}, {"result", CodeToJson(result)}});
    return result;
}

} // namespace

const AICommandManagerSuite kAICommandManagerSuiteTable = {
    TSL_SLOT(GetCommandIDFromName),
    TSL_SLOT(GetCommandName),
    TSL_SLOT(PerformCommand),
};

} // namespace host::suites
