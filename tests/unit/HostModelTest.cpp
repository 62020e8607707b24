// The document model, its file format and the curve geometry it measures with.
#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <sstream>

#include <sys/stat.h>

#include "host/model/Bezier.h"
#include "host/model/Builder.h"
#include "host/model/DocumentJson.h"
#include "host/output/FileFormats.h"
#include "OutputCheck.h"

namespace fs = std::filesystem;
using namespace host::model;

namespace {

// Path of the fixture with one art of every kind; its folder is also where the round-trip test
// finds its other fixture.
const fs::path kFixture = fs::path(TSL_SOURCE_DIR) / "tests/fixtures/every-kind.tdoc.json";

// Reads the whole file into one string by streaming the file's buffer into a string stream; the
// file is opened in text mode.
std::string ReadFile(const fs::path &p)
{
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// What reading the text gives: the document's canonical text, or "refused: " and the reason.
std::string TreeOutcome(const std::string &text)
{
    // Any exception counts as a refusal here, the parse errors of nlohmann::json included, so that
    // this outcome can be compared as text with the streamed reader's.
    try {
        // The tree reader: the whole text is parsed to a JSON tree first, then turned into a
        // document, then written back in canonical form for comparison.
        return DocumentText(FromJson(nlohmann::json::parse(text)));
    } catch (const std::exception &e) {
        return std::string("refused: ") + e.what();
    }
}

// Reads through DocumentFromText, which sets *streamed, when given, to whether the text was taken
// in one pass. Only DocumentFormatError counts as a refusal, so the streamed reader must report
// even plain JSON syntax errors by that type; any other exception escapes and fails the test.
std::string StreamedOutcome(const std::string &text, bool *streamed = nullptr)
{
    try {
        return DocumentText(DocumentFromText(text, streamed));
    } catch (const DocumentFormatError &e) {
        return std::string("refused: ") + e.what();
    }
}

// Rectangles are given as left, top, right, bottom; each side is checked on its own so a failure
// names the side.
void ExpectRect(const AIRealRect &r, double left, double top, double right, double bottom, double tolerance = 1e-9)
{
    EXPECT_NEAR(r.left, left, tolerance);
    EXPECT_NEAR(r.top, top, tolerance);
    EXPECT_NEAR(r.right, right, tolerance);
    EXPECT_NEAR(r.bottom, bottom, tolerance);
}

// Loading and writing back must give the file byte for byte, so each fixture has to stay in the
// writer's exact form: any change to the writer's layout makes this test fail until the fixtures
// are written again.
TEST(DocumentFormat, FixturesRoundTripByteForByte)
{
    for (const char *name : {"every-kind.tdoc.json", "cut-square.tdoc.json"}) {
        fs::path fixture = kFixture.parent_path() / name;
        Document doc = LoadDocument(fixture);
        // LoadDocument takes the document's title from the file name.
        EXPECT_EQ(doc.title, name);
        EXPECT_EQ(DocumentText(doc), ReadFile(fixture)) << name;

        // Marked modified first, so that the check below shows saving clears the flag; saving also
        // retitles the document after the file it was saved to.
        doc.modified = true;
        fs::path out = fs::path(::testing::TempDir()) / "round-trip.tdoc.json";
        SaveDocument(doc, out);
        EXPECT_EQ(ReadFile(out), ReadFile(fixture)) << name;
        EXPECT_EQ(doc.title, "round-trip.tdoc.json");
        EXPECT_FALSE(doc.modified);
    }
}

// The sub-layers of a layer are the layer groups among its group's members, in their order (the
// newest first), between art and at any depth; the walk of all layers takes each before its own.
// An art holds its style compactly: every field comes back as it was set, the plain paints and
// solid lines inline, a gradient, a pattern or a dashed line kept whole.
TEST(ArtStyle, EveryFieldComesBackAsSet)
{
    // Every field starts from a value other than its default, so that any field the compact form
    // dropped or altered would show in the byte comparison below.
    const auto base = [] {
        AIPathStyle s = Stroked(Cmyk(0.1, 0.2, 0.3, 0.4), 0.75);
        s.fillPaint = true;
        s.fill.color = Rgb(0.5, 0.25, 0.125);
        s.fill.overprint = true;
        s.stroke.overprint = true;
        s.stroke.cap = kAIRoundCap;
        s.stroke.join = kAIBevelJoin;
        s.stroke.miterLimit = 7;
        s.clip = s.lockClip = s.evenodd = true;
        s.resolution = 300;
        return s;
    };
    // Each case changes the base style and says whether the art must keep the style whole (a
    // gradient, a pattern or any dash) rather than in its compact form; a dash offset alone
    // already counts as a dashed line.
    const struct {
        const char *what;
        std::function<void(AIPathStyle &)> change;
        bool whole;
    } cases[] = {
        {"plain paints", [](AIPathStyle &) {}, false},
        {"grey and a custom colour", [](AIPathStyle &s) {
             s.fill.color = Gray(0.3);
             s.stroke.color.kind = kCustomColor;
             // The custom colour's handle is made from a plain integer; nothing here resolves it,
             // the test only compares bytes.
             s.stroke.color.c.c = {reinterpret_cast<AICustomColorHandle>(std::uintptr_t(42)), 0.6};
         }, false},
        {"a gradient fill", [](AIPathStyle &s) {
             // The colour is zeroed first so that no bytes of the base's RGB values stay in the
             // union, where the byte comparison would see them.
             s.fill.color = AIColor{};
             s.fill.color.kind = kGradient;
             s.fill.color.c.b.gradientOrigin = {2, 3};
             s.fill.color.c.b.matrix = {1, 0, 0, 1, 5, 6};
         }, true},
        {"a pattern stroke", [](AIPathStyle &s) {
             s.stroke.color = AIColor{};
             s.stroke.color.kind = kPattern;
             s.stroke.color.c.p.transform = {2, 0, 0, 2, 0, 0};
         }, true},
        {"a dashed line", [](AIPathStyle &s) {
             s.stroke.dash.length = 2;
             s.stroke.dash.array[0] = 3;
             s.stroke.dash.array[1] = 1;
         }, true},
        {"a dash offset alone", [](AIPathStyle &s) { s.stroke.dash.offset = 1; }, true},
    };
    // Each case sets the style on a fresh art and checks both that art and a copy of it, so
    // copying an art must carry compact and whole styles alike.
    for (const auto &c : cases) {
        AIPathStyle set = base();
        c.change(set);
        Art art;
        art.style = set;
        EXPECT_EQ(art.style.keptWhole(), c.whole) << c.what;
        const Art copy = art;
        // memcmp compares every byte of the struct, padding included, so get() must rebuild
        // exactly the struct that was set, not only equal field values.
        for (const AIPathStyle &got : {art.style.get(), copy.style.get()})
            EXPECT_EQ(std::memcmp(&got, &set, sizeof set), 0) << c.what;
        // The accessors answer single fields without rebuilding the whole style; the set flags go
        // through bool() to compare with their bool results.
        EXPECT_EQ(copy.style.fillPaint(), bool(set.fillPaint)) << c.what;
        EXPECT_EQ(copy.style.strokeWidth(), set.stroke.width) << c.what;
        EXPECT_EQ(copy.style.clip(), bool(set.clip)) << c.what;
        EXPECT_EQ(copy.style.evenodd(), bool(set.evenodd)) << c.what;
    }
}

// A plain path read from a document carries no extra data: names, tags, text and the like are
// allocated only for the arts that have them.
TEST(DocumentFormat, PlainArtCarriesNoExtraData)
{
    // The first rectangle stays plain; the second, placed on top and so first among the layer's
    // members, gets a name and with it extra data.
    Document doc = NewDocument("plain", 2, 100, 100);
    AddRectangle(doc, LayerGroup(doc), {0, 10, 10, 0});
    Art &named = AddRectangle(doc, LayerGroup(doc), {0, 20, 20, 0});
    named.editExtra().name = "named";
    const std::string text = DocumentText(doc);
    bool streamed = false;
    // Written by DocumentText, the text is in the writer's form, so the one-pass reader must take
    // it without falling back to the tree.
    const Document straight = DocumentFromText(text, &streamed);
    EXPECT_TRUE(streamed);
    // Two passes over the same checks: first the streamed document, then, with a null pointer, a
    // document read through the JSON tree, built inside the loop so it lives through the pass.
    for (const Document *read : {&straight, static_cast<const Document *>(nullptr)}) {
        const Document tree = read ? Document() : FromJson(nlohmann::json::parse(text));
        if (!read)
            read = &tree;
        const Art &layer = *read->art(LayerGroup(*read));
        ASSERT_EQ(layer.children.size(), 2u);
        EXPECT_TRUE(read->art(layer.children[0])->hasExtra());
        EXPECT_EQ(read->art(layer.children[0])->extra().name, "named");
        EXPECT_FALSE(read->art(layer.children[1])->hasExtra()) << (read == &straight ? "streamed" : "tree");
        // An art without extra data still answers extra() with empty fields.
        EXPECT_EQ(read->art(layer.children[1])->extra().name, "");
    }
}

// The top layer's group holds, newest first: B, a rectangle, A, a rectangle; Inner sits inside A,
// and Second is a top-level layer placed below all others.
TEST(DocumentLayers, SubLayersAreTheLayerGroupsOfTheGroup)
{
    Document doc = NewDocument("layers", 2, 100, 100);
    const Id top = doc.layers.front();
    AddRectangle(doc, doc.layer(top)->group, {0, 10, 10, 0});
    const Id a = doc.insertSubLayer(top, "A").id;
    AddRectangle(doc, doc.layer(top)->group, {0, 20, 20, 0});
    const Id b = doc.insertSubLayer(top, "B").id;
    const Id inner = doc.insertSubLayer(a, "Inner").id;
    AddRectangle(doc, doc.layer(inner)->group, {0, 5, 5, 0});
    const Id second = doc.insertLayer(kNoId, kPlaceBelowAll, "Second").id;
    AddRectangle(doc, doc.layer(second)->group, {0, 5, 5, 0});
    const struct {
        Id layer;
        std::vector<Id> subs;
    } cases[] = {{top, {b, a}}, {a, {inner}}, {b, {}}, {inner, {}}, {second, {}}, {kNoId, {}}};
    for (const auto &c : cases)
        EXPECT_EQ(doc.subLayers(c.layer), c.subs) << c.layer;
    // The walk lists each layer before its sub-layers and the top-level layers in their order:
    // top, then B, A, Inner, then Second.
    EXPECT_EQ(doc.allLayersPreOrder(), (std::vector<Id>{top, b, a, inner, second}));
    // Deleting A takes Inner, its sub-layer, with it.
    doc.deleteLayer(a);
    EXPECT_EQ(doc.subLayers(top), std::vector<Id>{b});
    EXPECT_EQ(doc.allLayersPreOrder(), (std::vector<Id>{top, b, second}));
}

// Checks fields of the fixture one by one; the fixture's own content has to keep these values for
// this test to pass.
TEST(DocumentFormat, FixtureContentsAreRead)
{
    Document doc = LoadDocument(kFixture);
    EXPECT_EQ(doc.rulerUnits, 5); // millimetres
    ASSERT_EQ(doc.layers.size(), 2u);
    // layerTable is looked up by id, and at() throws if the id in the layer list has no entry.
    const Layer &cut = doc.layerTable.at(doc.layers[0]);
    EXPECT_EQ(cut.title, "Cut");
    EXPECT_FALSE(cut.editable);
    EXPECT_EQ(doc.allLayersPreOrder().size(), 3u); // with the sub-layer "Sub"
    EXPECT_EQ(doc.layer(doc.currentLayer)->title, "Art");

    const Art &cutLine = *doc.art(doc.art(cut.group)->children.at(0));
    EXPECT_EQ(cutLine.extra().tags.at("TessalineExtractFrameTag"), "1");
    ASSERT_EQ(cutLine.style.get().stroke.color.kind, kCustomColor);
    // A custom colour's handle in a style holds the document's id of that colour as a
    // pointer-sized integer; converting it back finds the colour by id.
    EXPECT_EQ(doc.customColor(Id(reinterpret_cast<std::uintptr_t>(cutLine.style.get().stroke.color.c.c.color)))->name,
              "CutContour");
    EXPECT_TRUE(cutLine.style.get().stroke.overprint);
    EXPECT_EQ(cutLine.style.get().stroke.dash.length, 2);

    // Counts arts by type over the whole document; every listed kind must occur at least once, so
    // the fixture must keep one art of each.
    std::map<ASInt16, int> kinds;
    doc.walkAll([&](const Art &a) { ++kinds[a.type]; });
    for (ASInt16 kind : {kGroupArt, kPathArt, kCompoundPathArt, kTextFrameArt, kPlacedArt, kRasterArt, kPluginArt, kMeshArt,
                         kSymbolArt, kForeignArt, kMysteryPathArt, kChartArt})
        EXPECT_GT(kinds[kind], 0) << "kind " << kind;
}

TEST(DocumentFormat, WrittenTheSameUnderACommaLocale)
{
    std::string before = DocumentText(LoadDocument(kFixture));
    // setlocale's returned string may be overwritten by the next call, so it is copied before the
    // locale changes.
    const char *old = std::setlocale(LC_ALL, nullptr);
    std::string saved = old ? old : "C";
    // Under this locale the decimal separator is a comma; numbers written through the C locale
    // functions would change.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "de_DE.UTF-8 is not installed (scripts/install-deps generates it)";
    std::string during = DocumentText(LoadDocument(kFixture));
    // The old locale is put back before the check, so a failure does not leave the comma locale to
    // later tests.
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_EQ(during, before);
}

TEST(DocumentFormat, BadDocumentsAreRefusedWithAReason)
{
    // Shared prefixes: head gives a valid format, version and artboard; layer opens one layer's
    // art list, so art cases only add their art and closing brackets.
    const std::string layer = R"("layers": [{"title": "L", "art": [)";
    const std::string head = R"({"format": "tdoc", "version": 1, "artboards": [{"name": "A", "bounds": [0, 10, 10, 0]}], )";
    struct Case {
        std::string text, reason;
    } cases[] = {
        {R"({"format": "svg"})", "format"},
        {R"({"format": "tdoc", "version": 2})", "version"},
        {R"({"format": "tdoc", "version": 1, "layers": [{"title": "L"}]})", "artboard"},
        {head + R"("layers": []})", "layer"},
        {head + layer + R"({"kind": "blob"}]}]})", "art kind"},
        {head + layer + R"({"kind": "path", "segments": [{"p": [1]}]}]}]})", "2 numbers"},
        {head + layer + R"({"kind": "path", "style": {"fill": {"on": true, "color": {"custom": "Nope"}}}}]}]})",
         "custom colour"},
        {head + layer + R"({"kind": "compoundPath", "art": [{"kind": "group"}]}]}]})", "paths only"},
        {head + layer + R"({"kind": "raster", "width": 1, "height": 1, "channels": 3, "pixels": "00"}]}]})", "pixels"},
        {head + layer + R"({"kind": "group", "blendingMode": "glow"}]}]})", "blending mode"},
        {head + layer + R"(]}], "currentLayer": 4})", "currentLayer"},
    };
    // Each text must be refused by the tree reader with a DocumentFormatError whose message holds
    // the expected fragment, and the streamed reader must refuse it with exactly the same message.
    for (auto &c : cases) {
        try {
            FromJson(nlohmann::json::parse(c.text));
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const DocumentFormatError &e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
            // The last case has one layer, so current layer 4 is out of range.
            EXPECT_EQ(StreamedOutcome(c.text), std::string("refused: ") + e.what());
        }
    }
}

// Every field is checked: a bad one is refused with the place of the field in the file, never read
// past its end, cast out of range or taken for something it is not.
TEST(DocumentFormat, BadFieldsAreNamedByTheirPlace)
{
    // Builders that wrap the fields under test into one art of the first layer, so every expected
    // place starts at layers[0].art[0].
    const std::string head = R"({"format": "tdoc", "version": 1, "artboards": [{"name": "A", "bounds": [0, 10, 10, 0]}], )";
    const std::string layer = head + R"("layers": [{"title": "L", "art": [)";
    const std::string tail = "]}]}";
    auto raster = [&](const std::string &fields) { return layer + R"({"kind": "raster", )" + fields + "}" + tail; };
    // A stroke builder: an art with a stroked style; the fields given join "on": true in the
    // stroke object.
    auto stroke = [&](const std::string &fields) {
        return layer + R"({"kind": "path", "style": {"stroke": {"on": true, )" + fields + "}}}" + tail;
    };
    // Each reason is a fragment that must appear in the message; most begin with the dotted place
    // of the field, with list indices in brackets.
    struct Case {
        std::string text, reason;
    } cases[] = {
        {stroke(R"("dash": {"offset": 2})"), "layers[0].art[0].style.stroke.dash: needs its array"},
        {stroke(R"("dash": {"array": [1, "2"]})"), "layers[0].art[0].style.stroke.dash.array[1]: must be a number"},
        {stroke(R"("dash": 3)"), "style.stroke.dash: dash must be an object"},
        {stroke(R"("width": "wide")"), "layers[0].art[0].style.stroke.width: must be a number"},
        {raster(R"("width": 1e300, "height": 1, "channels": 1, "pixels": "00")"), "art[0].width: must be from 0 to 1048576"},
        {raster(R"("width": -1, "height": -1, "channels": 1, "pixels": "00")"), "art[0].width: must be from 0 to"},
        {raster(R"("width": 1.5, "height": 1, "channels": 1, "pixels": "00")"), "art[0].width: must be a whole number"},
        {raster(R"("width": 1, "height": 1, "channels": 9, "pixels": "00")"), "art[0].channels: must be from 1 to 5"},
        {raster(R"("width": 1, "height": 1, "channels": 0, "pixels": "")"), "art[0].channels: must be from 1 to 5"},
        {raster(R"("width": 1, "height": 1, "channels": 1, "pixels": "+1")"), "art[0].pixels: raster pixels must be hexadecimal"},
        {raster(R"("width": 1, "height": 1, "channels": 1, "pixels": " 1")"), "art[0].pixels: raster pixels must be hexadecimal"},
        {raster(R"("width": 65536, "height": 65536, "channels": 4, "pixels": "00")"), "art[0].pixels: raster pixels do not match"},
        {head + R"("layers": 5})", "layers: layers must be a list"},
        {head + R"("layers": [5]})", "layers[0]: each member must be an object"},
        {layer + "7" + tail, "layers[0].art[0]: an art must be an object"},
        {layer + R"({"kind": "path", "segments": [{"in": [1, 2]}]})" + tail, "layers[0].art[0].segments[0].p: is missing"},
        {layer + R"({"kind": "path", "segments": [{"p": [1, 2], "out": [1, null]}]})" + tail,
         "segments[0].out[1]: must be a number"},
        {layer + R"({"kind": "group", "opacity": 2})" + tail, "layers[0].art[0].opacity: must be from 0 to 1"},
        {layer + R"({"kind": "group", "tags": {"a": 1}})" + tail, "layers[0].art[0].tags.a: tag values must be texts"},
        {layer + R"({"kind": "pluginGroup", "edit": 3})" + tail, "layers[0].art[0].edit: an art must be an object"},
        {head + R"("layers": [{"title": "L"}], "activeArtboard": 1})", "activeArtboard: must be from 0 to 0"},
        {head + R"("layers": [{"title": "L"}], "activeArtboard": 1e30})", "activeArtboard: must be from 0 to 0"},
        {head + R"("layers": [{"title": "L"}], "currentLayer": -1})", "currentLayer: must be from 0"},
        {head + R"("layers": [{"title": "L"}], "currentLayer": 1e30})", "currentLayer: must be from 0"},
        {R"({"format": "tdoc", "version": 1, "artboards": [{"name": "A"}], "layers": [{"title": "L"}]})",
         "artboards[0].bounds: is missing"},
        {R"({"format": "tdoc", "version": 1, "artboards": {"name": "A"}, "layers": [{"title": "L"}]})",
         "artboards: artboards must be a list"},
        {head + R"("swatches": [{"name": "S"}], "layers": [{"title": "L"}]})", "swatches[0].color: is missing"},
        {head + R"("gradients": [{"name": "G", "stops": [{"color": {"gray": "x"}}]}], "layers": [{"title": "L"}]})",
         "gradients[0].stops[0].color.gray: must be a number"},
    };
    // The same check as for bad documents: refused by the tree reader with the fragment, and the
    // same message from the streamed reader.
    for (auto &c : cases) {
        try {
            FromJson(nlohmann::json::parse(c.text));
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const DocumentFormatError &e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << c.text << "\n" << e.what();
            EXPECT_EQ(StreamedOutcome(c.text), std::string("refused: ") + e.what());
        }
    }
}

// Values the format forbids never reach the files: numbers PostScript cannot hold, dashes setdash
// refuses, negative widths, colour values outside 0..1, gradient stops the gradient suite refuses,
// two custom colours of one name. Each is refused with the field's place.
TEST(DocumentFormat, ForbiddenValuesAreRefusedByTheirPlace)
{
    // Builders for the forbidden values: path wraps segments and a style into one art, fill and
    // stroke put a paint into that style, customs and stop add a document-level list beside one
    // empty layer.
    const std::string board = R"("artboards": [{"name": "A", "bounds": [0, 10, 10, 0]}], )";
    const std::string head = R"({"format": "tdoc", "version": 1, )" + board;
    const std::string oneLayer = R"("layers": [{"title": "L"}]})";
    const std::string layer = head + R"("layers": [{"title": "L", "art": [)";
    const std::string tail = "]}]}";
    auto path = [&](const std::string &segments, const std::string &style = "{}") {
        return layer + R"({"kind": "path", "segments": )" + segments + R"(, "style": )" + style + "}" + tail;
    };
    auto fill = [&](const std::string &color) {
        return path(R"([{"p": [1, 1]}])", R"({"fill": {"on": true, "color": )" + color + "}}");
    };
    auto stroke = [&](const std::string &fields) {
        return path(R"([{"p": [1, 1]}])", R"({"stroke": {"on": true, )" + fields + "}}");
    };
    // Note that the stop builder always puts a valid first stop before the one under test, so each
    // expected place is stops[1].
    auto customs = [&](const std::string &list) { return head + R"("customColors": )" + list + ", " + oneLayer; };
    auto stop = [&](const std::string &fields) {
        return head + R"("gradients": [{"name": "G", "stops": [{"color": {"gray": 0}}, {)" + fields + "}]}], " + oneLayer;
    };
    // The numeric bounds come from the messages themselves: coordinates from -100000000 to
    // 100000000, colour values from 0 to 1, midpoints from 13 to 87, ramp points from 0 to 100;
    // the value -100000000.5 lies just past the lower bound.
    struct Case {
        std::string text, reason;
    } cases[] = {
        // Numbers beyond what the files hold.
        {path(R"([{"p": [1e38, 0]}])"), "layers[0].art[0].segments[0].p[0]: must be from -100000000 to 100000000"},
        {path(R"([{"p": [0, -100000000.5]}])"), "layers[0].art[0].segments[0].p[1]: must be from -100000000 to 100000000"},
        {R"({"format": "tdoc", "version": 1, "artboards": [{"name": "A", "bounds": [0, 3e38, 10, 0]}], )" + oneLayer,
         "artboards[0].bounds[1]: must be from -100000000 to 100000000"},
        {layer + R"({"kind": "placed", "bounds": [0, 1, 1, 0], "matrix": [1, 0, 0, 1, 2e37, 0]})" + tail,
         "layers[0].art[0].matrix[4]: must be from -100000000 to 100000000"},
        {stroke(R"("width": 1e39)"), "style.stroke.width: must be from -100000000 to 100000000"},
        {layer + R"({"kind": "text", "text": "x", "size": 1e300})" + tail, "layers[0].art[0].size: must be from -100000000"},
        // Dashes and widths.
        {stroke(R"("dash": {"array": [0, 0]})"), "layers[0].art[0].style.stroke.dash.array: a dash needs a length above 0"},
        {stroke(R"("dash": {"array": [0]})"), "style.stroke.dash.array: a dash needs a length above 0"},
        {stroke(R"("dash": {"array": [2, -1]})"), "style.stroke.dash.array[1]: a dash length must not be negative"},
        {stroke(R"("width": -0.5)"), "layers[0].art[0].style.stroke.width: must not be negative"},
        {stroke(R"("miterLimit": 0.5)"), "layers[0].art[0].style.stroke.miterLimit: must be at least 1"},
        // Colour values.
        {fill(R"({"gray": 1.5})"), "layers[0].art[0].style.fill.color.gray: must be from 0 to 1"},
        {fill(R"({"gray": -0.01})"), "style.fill.color.gray: must be from 0 to 1"},
        {fill(R"({"cmyk": [0, 0, -0.1, 0]})"), "layers[0].art[0].style.fill.color.cmyk[2]: must be from 0 to 1"},
        {fill(R"({"rgb": [0, 1.01, 0]})"), "style.fill.color.rgb[1]: must be from 0 to 1"},
        {customs(R"([{"name": "C", "cmyk": [0, 0, 0, 2]}])"), "customColors[0].cmyk[3]: must be from 0 to 1"},
        {customs(R"([{"name": "C", "rgb": [-1, 0, 0]}])"), "customColors[0].rgb[0]: must be from 0 to 1"},
        {head + R"("customColors": [{"name": "C", "cmyk": [0, 0, 0, 1]}], )" + R"("layers": [{"title": "L", "art": [)" +
             R"({"kind": "path", "style": {"stroke": {"on": true, "color": {"custom": "C", "tint": 1.5}}}})" + tail,
         "layers[0].art[0].style.stroke.color.tint: must be from 0 to 1"},
        {head + R"("swatches": [{"name": "S", "color": {"rgb": [0, 0, 7]}}], )" + oneLayer,
         "swatches[0].color.rgb[2]: must be from 0 to 1"},
        // Gradient stops.
        {stop(R"("color": {"gray": 1}, "midPoint": 12.5)"), "gradients[0].stops[1].midPoint: must be from 13 to 87"},
        {stop(R"("color": {"gray": 1}, "midPoint": 88)"), "gradients[0].stops[1].midPoint: must be from 13 to 87"},
        {stop(R"("color": {"gray": 1}, "rampPoint": -1)"), "gradients[0].stops[1].rampPoint: must be from 0 to 100"},
        {stop(R"("color": {"gray": 1}, "rampPoint": 100.5)"), "gradients[0].stops[1].rampPoint: must be from 0 to 100"},
        {stop(R"("color": {"gray": 1}, "opacity": 1.5)"), "gradients[0].stops[1].opacity: must be from 0 to 1"},
        {stop(R"("color": {"gray": 1}, "opacity": -1)"), "gradients[0].stops[1].opacity: must be from 0 to 1"},
        {stop(R"("color": "none")"), "gradients[0].stops[1].color: a gradient stop's colour must be gray, cmyk, rgb or custom"},
        {stop(R"("color": {"gradient": "G"})"), "gradients[0].stops[1].color: a gradient stop's colour must be"},
        // Names that must be unique.
        {customs(R"([{"name": "Cut", "cmyk": [0, 1, 0, 0]}, {"name": "White", "cmyk": [0, 0, 0, 0]},
                     {"name": "Cut", "rgb": [1, 0, 0]}])"),
         "customColors[2].name: two custom colours named \"Cut\""},
        // A name PostScript cannot hold.
        {customs(R"([{"name": ")" + std::string(1024, 'S') + R"(", "cmyk": [0, 1, 0, 0], "spot": true}])"),
         "customColors[0].name: a custom colour's name may have at most 1023 bytes (PostScript holds no longer name)"},
    };
    // Same check as above: tree refusal with the fragment, identical streamed refusal.
    for (auto &c : cases) {
        try {
            FromJson(nlohmann::json::parse(c.text));
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const DocumentFormatError &e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << c.text << "\n" << e.what();
            EXPECT_EQ(StreamedOutcome(c.text), std::string("refused: ") + e.what());
        }
    }
}

// The edges of what the format allows read, and the EPS and PDF written from them are taken by
// Ghostscript without an error (Ghostscript reports an error in a file and still exits 0).
TEST(DocumentFormat, DocumentsAtTheEdgesGiveFilesGhostscriptReads)
{
    using nlohmann::json;
    namespace fx = outputcheck::fixtures;
    // Makes a style whose stroke is on, black in CMYK unless the case gives a colour.
    auto stroked = [](json stroke) {
        stroke["on"] = true;
        if (!stroke.contains("color"))
            stroke["color"] = fx::Cmyk(0, 0, 0, 1);
        return json{{"stroke", stroke}};
    };
    // One linear gradient named G with the given stops; gradientFill paints with it from origin
    // (10, 100) at angle 0 over length 100.
    auto gradient = [](json stops) { return json::array({{{"name", "G"}, {"type", "linear"}, {"stops", stops}}}); };
    const json gradientFill = fx::Fill({{"gradient", "G"}, {"origin", {10, 100}}, {"angle", 0}, {"length", 100}});
    // Every case is a document at an edge of what reading allows, so it must be accepted and both
    // written files must pass the checks below.
    struct Case {
        const char *name;
        json doc;
    } cases[] = {
        {"a dash with zeros among its lengths", fx::Doc({fx::Layer("L", {fx::Rect(10, 10, 90, 90, stroked({{"dash", {{"offset", 0}, {"array", {0, 4}}}}})),
                                                                 fx::Rect(20, 20, 80, 80, stroked({{"dash", {{"offset", 1}, {"array", {3, 0, 0, 2}}}}, {"cap", "round"}}))})})},
        {"a dash finer than the files write", fx::Doc({fx::Layer("L", {fx::Rect(10, 10, 90, 90, stroked({{"dash", {{"offset", 0}, {"array", {0.00001, 0.00001}}}}}))})})},
        {"a spot colour of the longest name", fx::Doc({fx::Layer("L", {fx::Rect(10, 10, 90, 90, fx::Fill(fx::Spot(std::string(1023, 'S'), 1)))})},
                                                      {fx::SpotColor(std::string(1023, 'S'), {0, 1, 0, 0})})},
        {"an empty dash", fx::Doc({fx::Layer("L", {fx::Rect(10, 10, 90, 90, stroked({{"dash", {{"offset", 0}, {"array", json::array()}}}}))})})},
        {"a miter limit of 1", fx::Doc({fx::Layer("L", {fx::Rect(10, 10, 90, 90, stroked({{"width", 3}, {"miterLimit", 1}}))})})},
        {"a stroke of width 0", fx::Doc({fx::Layer("L", {fx::Rect(10, 10, 90, 90, stroked({{"width", 0}})),
                                                          fx::Rect(20, 20, 30, 30, fx::Fill(fx::Cmyk(0, 0, 0, 1)))})})},
        {"colour values of exactly 0 and 1",
         fx::Doc({fx::Layer("L", {fx::Rect(0, 0, 10, 10, fx::Fill(fx::Cmyk(0, 1, 0, 1))), fx::Rect(10, 0, 20, 10, fx::Fill(fx::Cmyk(1, 1, 1, 1))),
                          fx::Rect(20, 0, 30, 10, fx::Fill({{"rgb", {1, 0, 1}}})), fx::Rect(30, 0, 40, 10, fx::Fill({{"gray", 0}})),
                          fx::Rect(40, 0, 50, 10, fx::Fill({{"gray", 1}})), fx::Rect(50, 0, 60, 10, fx::Fill(fx::Spot("Cut", 0))),
                          fx::Rect(60, 0, 70, 10, fx::Fill(fx::Spot("Cut", 1))), fx::Rect(70, 0, 80, 10, fx::Fill(fx::Spot("White", 1)))})},
             {fx::SpotColor("Cut", {0, 0, 0, 0}), {{"name", "White"}, {"rgb", {1, 1, 1}}, {"spot", true}}})},
        {"gradient stops at the ends of their ranges",
         fx::Doc({fx::Layer("L", {fx::Rect(10, 10, 110, 110, gradientFill)})}, json::array(),
             gradient({{{"color", fx::Cmyk(0, 0, 0, 0)}, {"midPoint", 13}, {"rampPoint", 0}, {"opacity", 0}},
                       {{"color", {{"gray", 1}}}, {"midPoint", 87}, {"rampPoint", 100}, {"opacity", 1}}}))},
        {"gradient stops in one place", fx::Doc({fx::Layer("L", {fx::Rect(10, 10, 110, 110, gradientFill)})}, json::array(),
                                            gradient({{{"color", fx::Cmyk(1, 0, 0, 0)}, {"rampPoint", 50}},
                                                      {{"color", fx::Cmyk(0, 1, 0, 0)}, {"rampPoint", 50}}}))},
        {"coordinates at the largest magnitude read",
         fx::Doc({fx::Layer("L", {fx::Rect(10, 10, 90, 90, fx::Fill(fx::Cmyk(0, 0, 0, 1))),
                          {{"kind", "path"}, {"closed", false}, {"segments", {{{"p", {-1e8, -1e8}}}, {{"p", {1e8, 1e8}}}}},
                           {"style", stroked({{"width", 1}})}}})})},
        {"an artboard's origin, art and a stroke width at the largest magnitude", [&] {
             // Built in an immediately called lambda so the artboard and bleeds can be set after
             // fx::Doc: a 200 by 200 artboard in the corner at 1e8, with bleeds of 9 reaching past
             // the largest coordinate reading allows.
             json doc = fx::Doc({fx::Layer("L", {fx::Rect(-1e8, -1e8, 1e8, 1e8, stroked({{"width", 1e8}})),
                                                 fx::Rect(1e8 - 150, 1e8 - 150, 1e8 - 50, 1e8 - 50, fx::Fill(fx::Cmyk(0, 0, 0, 1)))})});
             doc["artboards"][0]["bounds"] = {1e8 - 200, 1e8, 1e8, 1e8 - 200};
             doc["bleeds"] = {9, 9, 9, 9};
             return doc;
         }()},
    };
    // One scratch folder for all cases; each case overwrites the same edge files.
    outputcheck::ScratchDir dir;
    for (auto &c : cases) {
        SCOPED_TRACE(c.name);
        Document doc;
        try {
            doc = FromJson(c.doc);
        } catch (const DocumentFormatError &e) {
            ADD_FAILURE() << "refused: " << e.what();
            continue;
        }
        // The extension comes from the format's entry; the later steps name edge.pdf and edge.eps,
        // so these must be the two formats' extensions.
        for (const char *format : {"Adobe Illustrator EPSF", "PDF File Format"}) {
            const fs::path file = dir / (std::string("edge.") + host::output::FindFileFormat(format)->extension);
            host::output::WriteFile(doc, *host::output::FindFileFormat(format), file);
            // Ghostscript renders to the null page device, so the whole file is interpreted
            // without writing output; -dSAFER keeps the file away from the file system.
            auto r = outputcheck::RunTool({"gs", "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-sDEVICE=nullpage", file.string()});
            EXPECT_EQ(r.status, 0) << format << "\n" << r.output;
            // The output is searched as well because an error in the file can still end with
            // status 0; "rror:" also catches a lower-case "error:".
            EXPECT_EQ(r.output.find("Error"), std::string::npos) << format << "\n" << r.output;
            EXPECT_EQ(r.output.find("rror:"), std::string::npos) << format << "\n" << r.output;
        }
        // qpdf rewrites the PDF with its streams uncompressed and without object streams, so that
        // the page content can be searched as text below.
        auto uncompressed = outputcheck::RunTool({"qpdf", "--qdf", "--object-streams=disable", (dir / "edge.pdf").string(),
                                                  (dir / "edge-qdf.pdf").string()});
        EXPECT_EQ(uncompressed.status, 0) << uncompressed.output;
        for (const char *file : {"edge.eps", "edge-qdf.pdf"}) {
            std::ifstream in(dir / file, std::ios::binary);
            const std::string text((std::istreambuf_iterator<char>(in)), {});
            // Neither file may hold the text of a dash made of zeros only, such as a very fine
            // dash rounded away when written.
            EXPECT_EQ(text.find("[0 0 ]"), std::string::npos) << file << ": a dash of zeros only";
        }
        // qpdf --check checks the structure of the compressed PDF itself.
        auto q = outputcheck::RunTool({"qpdf", "--check", (dir / "edge.pdf").string()});
        EXPECT_EQ(q.status, 0) << q.output;
    }
}

// The file itself: bytes after the document's value (the parser would stop at a NUL byte and
// leave the rest unread), a number too large for any reader, a folder, a file larger than a
// document may be (refused by its size, before it is read). Each failure names the file.
TEST(DocumentFormat, DamagedFilesAreRefusedWithTheirName)
{
    // A minimal valid document: one artboard, one layer holding one open path of two anchors.
    const std::string valid = R"({"format": "tdoc", "version": 1, "artboards": [{"name": "A", "bounds": [0, 10, 10, 0]}],
 "layers": [{"title": "L", "art": [{"kind": "path", "segments": [{"p": [1, 2]}, {"p": [3, 4]}]}]}]})";
    // Replaces the first occurrence of from; every fragment used below occurs in the valid text,
    // and one that did not would make replace throw.
    auto replaced = [&](const std::string &from, const std::string &to) {
        std::string text = valid;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    outputcheck::ScratchDir dir;
    const fs::path file = dir / "doc.tdoc.json";
    // Each case is written to the same file; an empty reason means the file must open, any other
    // must follow the file's name at the start of the message.
    struct Case {
        const char *name;
        std::string bytes;
        std::string reason; // empty: the file opens
    } cases[] = {
        {"trailing white space", valid + "\n \t\r\n", ""},
        {"trailing NUL bytes", valid + std::string(3, '\0'), ": damaged: a NUL byte at offset " + std::to_string(valid.size())},
        {"a NUL byte and text", valid + std::string(1, '\0') + "junk", ": damaged: a NUL byte at offset"},
        {"a NUL byte inside", replaced("\"L\"", std::string("\"L\0\"", 4)), ": damaged: a NUL byte at offset"},
        {"trailing text", valid + " x", ": [json.exception.parse_error"},
        {"a second value", valid + "{}", ": [json.exception.parse_error"},
        {"a number too large for a double", replaced("[3, 4]", "[3, 1e400]"),
         ": layers[0].art[0].segments[1].p[1]: must be a finite number"},
        {"a negative one", replaced("[0, 10, 10, 0]", "[0, 10, -1e999, 0]"), ": artboards[0].bounds[2]: must be a finite number"},
        {"a large number out of range", replaced("[3, 4]", "[3, 1e300]"),
         ": layers[0].art[0].segments[1].p[1]: must be from -100000000 to 100000000"},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A temporary stream, closed at the end of this statement, before the load; binary and
        // trunc write the NUL bytes as they are and replace the previous case's bytes.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
        try {
            LoadDocument(file);
            EXPECT_EQ(c.reason, "") << "opened";
        } catch (const DocumentFormatError &e) {
            EXPECT_FALSE(c.reason.empty()) << e.what();
            // find(...) == 0: the message must start with the file's path immediately followed by
            // the reason.
            EXPECT_EQ(std::string(e.what()).find(file.string() + c.reason), 0u) << e.what();
        }
    }

    try {
        // Opening a folder must fail with a message naming the folder.
        LoadDocument(dir.path());
        ADD_FAILURE() << "a folder was read as a document";
    } catch (const std::runtime_error &e) {
        EXPECT_EQ(std::string(e.what()), "cannot read " + dir.path().string() + ": it is a folder, not a document");
    }

    // Anything but a regular file is refused by its name, before it is opened: a pipe would block
    // the reading until something wrote into it, a device never end.
    const fs::path pipe = dir / "pipe.tdoc.json";
    // mkfifo makes a named pipe; opening it for reading would wait for a writer, so the refusal
    // has to come from the file's type before it is opened.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    for (const fs::path &special : {pipe, fs::path("/dev/zero")}) {
        try {
            LoadDocument(special);
            ADD_FAILURE() << special << " was read as a document";
        } catch (const std::runtime_error &e) {
            EXPECT_EQ(std::string(e.what()),
                      "cannot read " + special.string() + ": it is no regular file (a pipe, a device or a socket), not a document");
        }
    }

    // Sparse files: one byte over the bound is refused before any of it is read; one over the
    // bound of a text read whole (as a text not in the writer's form is) and within the bound is
    // read in one pass, and refused when that pass does not take it.
    const fs::path large = dir / "large.tdoc.json";
    // The valid text is written, then resize_file pads the file with zeros, which on most file
    // systems leaves a sparse file that uses little disk.
    std::ofstream(large) << valid;
    // bound is 4 GiB (4294967296 bytes), the most a document may hold; whole is 1 GiB (1073741824
    // bytes), the most read as one whole text.
    const std::uintmax_t bound = std::uintmax_t(4) << 30, whole = std::uintmax_t(1) << 30;
    // 4294967297 bytes: refused by the size alone, before any byte is read.
    fs::resize_file(large, bound + 1);
    try {
        LoadDocument(large);
        ADD_FAILURE() << "a file of more than 4 GiB was read";
    } catch (const DocumentFormatError &e) {
        EXPECT_EQ(std::string(e.what()), large.string() + ": 4294967297 bytes, more than a document may hold (4294967296)");
    }
    // Shrunk to 1073741825 bytes, within the bound but over the whole-text size: the valid text
    // followed by zeros is not in the writer's form, so the one pass refuses it and it is not read
    // again as a tree.
    fs::resize_file(large, whole + 1);
    try {
        LoadDocument(large);
        ADD_FAILURE() << "a file of zeros was read";
    } catch (const DocumentFormatError &e) {
        EXPECT_EQ(std::string(e.what()), large.string() + ": 1073741825 bytes: a document of more than 1073741824 bytes is "
                                                          "read only in the form the host writes, which this file is not");
    }
}

// The document's text is read straight into the model, without a tree of the whole text. What it
// reads is what the tree reader reads, for the project's documents and for texts that differ from
// the writer's form (keys in another order or given twice, faults): those are read again as a tree
// and give the same document or the same error.
TEST(DocumentFormat, StreamedReadingGivesWhatTheTreeReaderGives)
{
    // Compares the streamed outcome with the tree outcome as texts, success or refusal alike;
    // streamed -1 leaves open whether the one pass took the text, and on a mismatch the start of
    // the tree outcome is shown.
    auto expectSame = [](const std::string &text, int streamed, const std::string &name) {
        bool wasStreamed = false;
        const std::string tree = TreeOutcome(text);
        EXPECT_EQ(StreamedOutcome(text, &wasStreamed), tree) << name;
        if (streamed >= 0)
            EXPECT_EQ(wasStreamed, streamed == 1) << name << "\n" << tree.substr(0, 300);
    };
    // Every JSON file in these folders is compared, except names with "script" and the two named
    // files, which are left out; only the fixtures must be taken in one pass, the other folders
    // may go either way.
    for (const char *folder : {"tests/fixtures", "examples", "tests/fuzz/seeds/document"})
        for (auto &entry : fs::directory_iterator(fs::path(TSL_SOURCE_DIR) / folder)) {
            const std::string name = entry.path().filename().string();
            if (name.find(".json") == std::string::npos || name.find("script") != std::string::npos ||
                name == "huge-exponent.json" || name == "long-number.json")
                continue;
            // The project's own documents are in the writer's form, read in one pass.
            expectSame(ReadFile(entry.path()), folder == std::string("tests/fixtures") ? 1 : -1, name);
        }

    // The custom colour C is declared before the layers, so a paint naming it can be resolved
    // while the art is read in one pass; the case with custom colours after the layers must fall
    // back to the tree.
    const std::string head = R"({"format": "tdoc", "version": 1, "artboards": [{"name": "A", "bounds": [0, 10, 10, 0]}],
 "customColors": [{"name": "C", "cmyk": [0, 1, 0, 0]}], )";
    // Wraps the given art list in one layer that carries an explicit kind.
    auto doc = [&](const std::string &art) { return head + R"("layers": [{"kind": "layer", "title": "L", "art": [)" + art + "]}]}"; };
    const std::string style = R"("style": {"stroke": {"on": true, "color": {"custom": "C"}, "width": 2}})";
    // A path in the writer's order: the kind first, the plain fields, the segments, then the
    // style, with a curved segment holding both handles.
    const std::string path = R"({"kind": "path", "name": "P", "closed": true, "segments": [{"p": [1, 2]}, {"p": [3, 4], "in": [2, 2], "out": [4, 4], "corner": false}], )" + style + "}";
    struct Case {
        const char *name;
        std::string text;
        int streamed; // 1: read in one pass, 0: read again as a tree, -1: either
    } cases[] = {
        {"the writer's order", doc(path), 1},
        {"a style before the segments", doc(R"({"kind": "path", )" + style + R"(, "segments": [{"p": [1, 2]}]})"), 1},
        {"segment keys in another order, keys the reader does not know",
         doc(R"({"kind": "path", "segments": [{"corner": false, "x": {"y": [1, {"z": null}]}, "out": [1, 1], "p": [0, 0]}]})"), 1},
        {"a key the reader does not know", doc(R"({"kind": "path", "later": [1, 2], "segments": []})") + " ", 1},
        {"groups, compound paths, sub-layers",
         doc(R"({"kind": "group", "clipped": true, "art": [{"kind": "compoundPath", "art": [)" + path + ", " + path +
             R"(]}, {"kind": "layer", "title": "Sub", "art": [{"kind": "group", "art": []}]}]})"),
         1},
        {"other kinds among them",
         doc(R"({"kind": "placed", "bounds": [0, 1, 1, 0], "file": "x.tif"}, {"kind": "pluginGroup", "plugin": "P", "edit": )" +
             path + R"(}, {"kind": "raster", "bounds": [0, 1, 1, 0], "width": 1, "height": 1, "channels": 1, "pixels": "7f"})"),
         1},
        {"kind not first", doc(R"({"closed": true, "kind": "path", "segments": [{"p": [1, 2]}]})"), 0},
        {"a field after the segments", doc(R"({"kind": "path", "segments": [{"p": [1, 2]}], "closed": true})"), 0},
        {"segments twice", doc(R"({"kind": "path", "segments": [{"p": [1, 2]}], "segments": [{"p": [5, 6]}]})"), 0},
        {"kind twice", doc(R"({"kind": "path", "kind": "group", "art": []})"), 0},
        {"a style twice", doc(R"({"kind": "path", "style": {"evenOdd": true}, )" + style + "}"), -1},
        {"a segment's point twice", doc(R"({"kind": "path", "segments": [{"p": [1, 2], "p": [3, 4]}]})"), 0},
        {"a field after a group's members", doc(R"({"kind": "group", "art": [], "name": "late"})"), 0},
        {"a layer's field after its art", head + R"("layers": [{"title": "L", "art": [], "visible": false}]})", 0},
        {"custom colours after the layers",
         R"({"format": "tdoc", "version": 1, "artboards": [{"name": "A", "bounds": [0, 10, 10, 0]}], "layers": [{"title": "L", "art": [)" +
             path + R"(]}], "customColors": [{"name": "C", "cmyk": [0, 1, 0, 0]}]})",
         0},
        {"the format last", R"({"version": 1, "artboards": [{"name": "A", "bounds": [0, 10, 10, 0]}], "layers": [{"title": "L"}], "format": "tdoc"})", 0},
        {"layers twice", head + R"("layers": [{"title": "L"}], "layers": [{"title": "M"}, {"title": "N"}]})", 0},
        {"a top layer of another kind", head + R"("layers": [{"kind": "group", "title": "L"}]})", 1},
        {"no layers", head + R"("currentLayer": 0})", 0},
        {"three numbers in a point", doc(R"({"kind": "path", "segments": [{"p": [1, 2, 3]}]})"), 0},
        {"a text in a point", doc(R"({"kind": "path", "segments": [{"p": [1, "2"]}]})"), 0},
        {"a point out of range", doc(R"({"kind": "path", "segments": [{"p": [1, 2e8]}]})"), 0},
        {"a corner that is a number", doc(R"({"kind": "path", "segments": [{"p": [1, 2], "corner": 1}]})"), 0},
        {"no anchor", doc(R"({"kind": "path", "segments": [{"in": [1, 2]}]})"), 0},
        {"segments that are no list", doc(R"({"kind": "path", "segments": {"p": [1, 2]}})"), 0},
        {"a segment that is no object", doc(R"({"kind": "path", "segments": [[1, 2]]})"), 0},
        {"an art without a kind", doc("{}"), 0},
        {"an art that is a list", doc("[]"), 0},
        {"a kind that is a number", doc(R"({"kind": 3})"), 0},
        {"an unknown kind", doc(R"({"kind": "blob"})"), 0},
        {"a group in a compound path", doc(R"({"kind": "compoundPath", "art": [{"kind": "group"}]})"), 0},
        {"a paint naming no colour", doc(R"({"kind": "path", "style": {"fill": {"on": true, "color": {"custom": "D"}}}})"), 0},
        {"a bad field of a layer", head + R"("layers": [{"title": 5, "art": []}]})", 0},
        {"art that is no list", doc(R"({"kind": "group", "art": 7})"), 0},
        {"a document that is a list", "[]", 0},
        {"a document that is a number", "5", 0},
        {"trailing text", doc(path) + " x", 0},
        {"a text cut short", doc(path).substr(0, 200), 0},
    };
    // A streamed value of 0 means the one pass gave up and the tree reader gave the outcome; for
    // faults the message must still match the tree's exactly.
    for (auto &c : cases)
        expectSame(c.text, c.streamed, c.name);

    // Nesting is bounded in one pass as in the tree.
    std::string nested;
    // 300 groups are deeper than the 256 levels allowed, so the text is refused; the one pass must
    // hand it to the tree, whose refusal is the outcome.
    for (int i = 0; i < 300; ++i)
        nested += R"({"kind": "group", "art": [)";
    for (int i = 0; i < 300; ++i)
        nested += "]}";
    expectSame(doc(nested), 0, "300 groups deep");
}

// Groups nested 3,000 deep are refused with a clear error; nesting up to the limit reads and
// saves the same.
TEST(DocumentFormat, DeepNestingIsBounded)
{
    // The prefix opens one layer whose art list the nested groups fill.
    const std::string head = R"({"format": "tdoc", "version": 1, "artboards": [{"name": "A", "bounds": [0, 10, 10, 0]}], "layers": [{"title": "L", "art": )";
    // nested(depth) builds depth groups, each holding the next in its art list, with an empty list
    // innermost; nested(2) ends in [{"kind": "group", "art": [{"kind": "group", "art": []}]}].
    auto nested = [&](int depth) {
        std::string text = head;
        for (int i = 0; i < depth; ++i)
            text += R"([{"kind": "group", "art": )";
        text += "[]";
        for (int i = 0; i < depth; ++i)
            text += "}]";
        return text + "}]}";
    };
    const fs::path file = fs::path(::testing::TempDir()) / "deep.tdoc.json";
    // 3000 levels, far past the limit, read through LoadDocument so the message also begins with
    // the file's path.
    std::ofstream(file) << nested(3000);
    try {
        LoadDocument(file);
        ADD_FAILURE() << "a document nested 3000 groups deep was read";
    } catch (const DocumentFormatError &e) {
        const std::string what = e.what();
        // The place in the message is the long chain of art indices down to the refused group, so
        // only its start and its end are shown.
        EXPECT_EQ(what.find(file.string() + ": layers[0].art[0].art[0]"), 0u) << what.substr(0, 200);
        EXPECT_NE(what.find(": art nested deeper than 256 levels"), std::string::npos) << what.substr(what.size() - 100);
    }
    // 255 groups with the layer stay within the 256 levels; writing, reading again and writing
    // again gives the same text.
    Document deep = FromJson(nlohmann::json::parse(nested(255)));
    EXPECT_EQ(DocumentText(FromJson(nlohmann::json::parse(DocumentText(deep)))), DocumentText(deep));
}

TEST(Bezier, BoundsAreTightAndAreaFollowsDirection)
{
    // A circle of radius 10 drawn with the usual handle length: its handles reach past nothing,
    // its extreme points are the anchors.
    const double k = 10 * 0.5522847498;
    // Segments are anchor, in handle, out handle, corner flag; the anchors go from the top to the
    // right, bottom and left, which is clockwise with y pointing up.
    std::vector<AIPathSegment> circle = {
        {{0, 10}, {-k, 10}, {k, 10}, false},
        {{10, 0}, {10, k}, {10, -k}, false},
        {{0, -10}, {k, -10}, {-k, -10}, false},
        {{-10, 0}, {-10, -k}, {-10, k}, false},
    };
    ExpectRect(CurveBounds(circle, true), -10, 10, 10, -10);
    // Flattened to within 0.001, the circle's area must come within 0.1 of 100π, about 314.16.
    EXPECT_NEAR(PolygonArea(Flatten(circle, true, 0.001)), 3.14159265 * 100, 0.1); // clockwise: positive

    // A single curve whose handles stick out far: the bounds stop at the curve's extreme.
    std::vector<AIPathSegment> arch = {{{0, 0}, {0, 0}, {0, 40}, true}, {{30, 0}, {30, 40}, {30, 0}, true}};
    ExpectRect(CurveBounds(arch, false), 0, 30, 30, 0);

    // The unit square in clockwise order, giving area 1; reversed it runs counter-clockwise and
    // gives −1.
    std::vector<AIRealPoint> unit = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    EXPECT_DOUBLE_EQ(PolygonArea(unit), 1);
    std::reverse(unit.begin(), unit.end());
    EXPECT_DOUBLE_EQ(PolygonArea(unit), -1);
    // The length adds the three edges between the four points, without a closing edge: 3.
    EXPECT_DOUBLE_EQ(PolylineLength(unit), 3);
    EXPECT_TRUE(Flatten({}, true, 1).empty());
}

TEST(DocumentModel, PaintOrdersPlaceArtFrontToBack)
{
    // New art goes on top, so the group added second comes first: the layer's members are {group,
    // rectangle}.
    Document doc = NewDocument("t", 2, 100, 100);
    Id layer = LayerGroup(doc);
    Art &a = AddRectangle(doc, layer, {0, 1, 1, 0});
    Art &group = AddGroup(doc, layer);
    Id aId = a.id, groupId = group.id;
    EXPECT_EQ(doc.art(layer)->children, (std::vector<Id>{groupId, aId}));

    // Each case places a new path relative to prep and says where it must land: the parent whose
    // members hold it and its index there.
    struct Case {
        ASInt16 order;
        Id prep;
        Id parent;
        std::size_t index;
    } cases[] = {
        {kPlaceAbove, aId, layer, 1},          {kPlaceBelow, aId, layer, 2},
        {kPlaceInsideOnTop, groupId, groupId, 0}, {kPlaceInsideOnBottom, layer, layer, 2},
    };
    for (auto &c : cases) {
        Art *made = doc.newArt(kPathArt, c.order, c.prep);
        ASSERT_NE(made, nullptr) << c.order;
        auto &kids = doc.art(c.parent)->children;
        ASSERT_LT(c.index, kids.size());
        EXPECT_EQ(kids[c.index], made->id) << "order " << c.order;
        EXPECT_EQ(made->layer, doc.layers[0]);
        // Each new art is disposed before the next case, so every case starts from {group,
        // rectangle}.
        doc.dispose(made->id);
    }
    EXPECT_EQ(doc.newArt(kPathArt, kPlaceInsideOnTop, aId), nullptr); // a path holds nothing
    EXPECT_EQ(doc.newArt(kPathArt, kPlaceAbove, layer), nullptr);     // nothing beside a layer group
    Art &compound = AddCompoundPath(doc, layer);
    EXPECT_EQ(doc.newArt(kGroupArt, kPlaceInsideOnTop, compound.id), nullptr); // paths only
    EXPECT_FALSE(doc.place(groupId, kPlaceInsideOnTop, groupId));            // not into itself
}

// Art placed on top of a layer goes to the front of its member list: the list keeps room before
// its first member, so that placing on top moves no member but when the room runs out (a few
// times as the list doubles), where a vector would move them all every time.
TEST(DocumentModel, PlacingArtOnTopMovesTheMembersOnlyWhenTheListGrows)
{
    // Each new art goes in front of the others; the back member's address changes only when the
    // list's storage is moved.
    Document doc = NewDocument("top", 2, 100, 100);
    const Id group = LayerGroup(doc);
    doc.newArt(kPathArt, kPlaceInsideOnTop, group);
    int moved = 0;
    for (int i = 1; i < 10000; ++i) {
        const Id *last = &doc.art(group)->children.back();
        doc.newArt(kPathArt, kPlaceInsideOnTop, group);
        moved += &doc.art(group)->children.back() != last;
    }
    EXPECT_EQ(doc.art(group)->children.size(), 10000u);
    // With the room doubling, about log2(10000) ≈ 14 moves are expected; 40 leaves a margin while
    // still ruling out a move on every placement.
    EXPECT_LT(moved, 40);
}

// The member list agrees with a vector through random placements and removals at either end and
// inside, copies and comparisons.
TEST(DocumentModel, MemberListsAgreeWithAVector)
{
    // A fixed seed makes the sequence the same on every run; each step applies the same operation
    // to the member list and to a vector.
    std::mt19937 random(45);
    Members<Id> members;
    std::vector<Id> expected;
    for (Id next = 1; next < 20000; ++next) {
        // at may equal the size, which places at the end; the erasing cases check it is below the
        // size.
        const std::size_t at = expected.empty() ? 0 : random() % (expected.size() + 1);
        switch (random() % 6) {
        case 0:
            members.insert(members.begin(), next);
            expected.insert(expected.begin(), next);
            break;
        case 1:
            members.push_back(next);
            expected.push_back(next);
            break;
        case 2:
            members.insert(members.begin() + std::ptrdiff_t(at), next);
            expected.insert(expected.begin() + std::ptrdiff_t(at), next);
            break;
        case 3:
            if (at < expected.size()) {
                // Erases up to three members from at, and none when the random count is 0, clamped
                // to the list's end.
                const std::size_t to = std::min(expected.size(), at + random() % 4);
                members.erase(members.begin() + std::ptrdiff_t(at), members.begin() + std::ptrdiff_t(to));
                expected.erase(expected.begin() + std::ptrdiff_t(at), expected.begin() + std::ptrdiff_t(to));
            }
            break;
        case 4:
            if (!expected.empty()) {
                // Erasing by value with std::remove: the ids are unique, so this removes just the
                // first member.
                members.erase(std::remove(members.begin(), members.end(), expected.front()), members.end());
                expected.erase(expected.begin());
            }
            break;
        default: {
            // Copies, then moves the copy back, so that copying and move assignment are checked
            // each time.
            Members<Id> copy = members;
            members = std::move(copy);
            break;
        }
        }
        // ASSERT stops at the first step that differs, and the id in the message tells which step
        // it was.
        ASSERT_TRUE(members == expected) << next;
    }
    EXPECT_EQ(std::vector<Id>(members), expected);
    EXPECT_EQ(std::vector<Id>(members.rbegin(), members.rend()), std::vector<Id>(expected.rbegin(), expected.rend()));
    members.clear();
    EXPECT_TRUE(members.empty());
    members.insert(members.begin(), 7);
    EXPECT_EQ(members.front(), 7u);
    EXPECT_EQ(members.at(0), 7u);
    // at() checks its index and throws std::out_of_range past the end, as a vector's does.
    EXPECT_THROW(members.at(1), std::out_of_range);
}

TEST(DocumentModel, DisposeRemovesTheSubtreeAndDuplicateCopiesColoursAcross)
{
    Document source = NewDocument("s", 2, 100, 100);
    Art &group = AddGroup(source, LayerGroup(source));
    // Custom adds the custom colour to the source document; the rectangle inside the group is
    // stroked with it.
    AIPathStyle cut = Stroked(Custom(source, "CutContour", SpotCmyk(0, 1, 0, 0)), 0.5);
    Id member = AddRectangle(source, group.id, {0, 10, 10, 0}, &cut).id;
    Id groupId = group.id;

    Document target = NewDocument("t", 2, 100, 100);
    // Duplicating into another document must bring the custom colours the copied art uses, with
    // the target's own ids.
    Art *copy = target.duplicate(source, groupId, kPlaceInsideOnTop, LayerGroup(target));
    ASSERT_NE(copy, nullptr);
    const Art &copied = *target.art(copy->children.at(0));
    ASSERT_EQ(target.customColors.size(), 1u);
    EXPECT_EQ(target.customColors[0].name, "CutContour");
    // The copied stroke's handle must now hold the target's id of the colour, not the source's.
    EXPECT_EQ(Id(reinterpret_cast<std::uintptr_t>(copied.style.get().stroke.color.c.c.color)), target.customColors[0].id);
    // The copy's member gets a new id of the target.
    EXPECT_NE(copied.id, member);

    // Disposing the group removes its members as well and takes it out of its parent's list.
    source.dispose(groupId);
    EXPECT_EQ(source.art(groupId), nullptr);
    EXPECT_EQ(source.art(member), nullptr);
    EXPECT_TRUE(source.art(LayerGroup(source))->children.empty());
}

TEST(DocumentModel, BoundsRules)
{
    Document doc = NewDocument("t", 2, 100, 100);
    Id layer = LayerGroup(doc);
    // A layer with nothing in it measures as the zero rectangle.
    EXPECT_EQ(doc.bounds(layer, false).right, 0); // nothing measured: the zero rectangle

    // The mask, added second, lies in front of the large rectangle; its clip flag makes it the
    // clipping path, so the group's bounds are the mask's.
    Art &clip = AddGroup(doc, layer, true);
    Id clipId = clip.id;
    AddRectangle(doc, clipId, {-50, 500, 500, -50});
    Art &mask = AddRectangle(doc, clipId, {0, 20, 30, 0});
    mask.style.edit()->clip = true;
    ExpectRect(doc.bounds(clipId, false), 0, 20, 30, 0); // a clip group counts by its clipping path

    // Without a clip flag the first member clips; a compound path clips by its members' flag.
    Art &plain = AddGroup(doc, layer, true);
    Id plainId = plain.id;
    AddRectangle(doc, plainId, {0, 900, 900, 0});
    AddRectangle(doc, plainId, {5, 15, 25, 5});
    ExpectRect(doc.bounds(plainId, false), 5, 15, 25, 5);
    // The compound path, added last, comes in front; its member's clip flag makes the compound
    // path itself the clipping member, and the group's bounds become its {1, 2, 3, 1}.
    Art &compound = AddCompoundPath(doc, plainId);
    Id compoundId = compound.id;
    AddRectangle(doc, compoundId, {1, 2, 3, 1}).style.edit()->clip = true;
    EXPECT_TRUE(doc.isClipping(compoundId));
    EXPECT_EQ(doc.clippingMembers(plainId), (std::vector<Id>{compoundId}));
    ExpectRect(doc.bounds(plainId, false), 1, 2, 3, 1);
    // The group is removed so that the layer's bounds below leave it out.
    doc.dispose(plainId);

    AIPathStyle thick = Stroked(Gray(1), 4);
    Art &stroked = AddRectangle(doc, layer, {100, 200, 300, 50}, &thick);
    ExpectRect(doc.bounds(stroked.id, false), 100, 200, 300, 50);
    // With the stroke counted, half the width 4 is added on every side: 100 − 2 = 98, 200 + 2 =
    // 202, 300 + 2 = 302, 50 − 2 = 48.
    ExpectRect(doc.bounds(stroked.id, true), 98, 202, 302, 48);

    Art &hidden = AddRectangle(doc, layer, {1000, 1000, 1001, 999});
    hidden.attributes |= kArtHidden;
    // Left are the clip group {0, 20, 30, 0} and the stroked rectangle {100, 200, 300, 50};
    // together they span {0, 200, 300, 0}.
    ExpectRect(doc.bounds(layer, false), 0, 200, 300, 0); // hidden members are left out

    AIRealMatrix shift{1, 0, 0, 1, 10, -5};
    // The matrix moves by 10 in x and −5 in y: {110, 195, 310, 45}.
    ExpectRect(doc.bounds(stroked.id, false, &shift), 110, 195, 310, 45);
}

TEST(DocumentModel, SelectingAContainerSelectsItsMembers)
{
    Document doc = NewDocument("t", 2, 100, 100);
    Art &group = AddGroup(doc, LayerGroup(doc));
    Id groupId = group.id;
    Id a = AddRectangle(doc, groupId, {0, 1, 1, 0}).id;
    Id b = AddRectangle(doc, groupId, {0, 1, 1, 0}).id;

    // Selecting one member marks the group as partly selected but does not set the group's own
    // flag.
    doc.setSelected(a, true);
    EXPECT_TRUE(doc.anyMemberSelected(groupId));
    EXPECT_FALSE(doc.fullySelected(groupId));
    EXPECT_FALSE(doc.art(groupId)->attributes & kArtSelected);

    // Selecting the group selects all its members.
    doc.setSelected(groupId, true);
    EXPECT_TRUE(doc.art(b)->attributes & kArtSelected);
    EXPECT_TRUE(doc.fullySelected(groupId));

    // Deselecting one member clears the group's flag and leaves the other member selected.
    doc.setSelected(b, false);
    EXPECT_FALSE(doc.art(groupId)->attributes & kArtSelected); // no longer wholly selected
    EXPECT_TRUE(doc.art(a)->attributes & kArtSelected);
}

} // namespace

namespace {

// An art with only an id and a name set; setting the name allocates its extra data.
Art Named(Id id, const std::string &name)
{
    Art a;
    a.id = id;
    a.editExtra().name = name;
    return a;
}

// The names of the table's arts by id, for comparing whole tables.
std::map<Id, std::string> Names(const ArtTable &table)
{
    // Keyed by id, so two tables compare equal when they hold arts of the same ids and names,
    // whatever their order inside.
    std::map<Id, std::string> names;
    for (const Art &a : table)
        names[a.id] = a.extra().name;
    return names;
}

} // namespace

// A copied table shares the original's arts; an edit through the copy makes a private copy of that
// art only, once.
TEST(ArtTable, CopiesShareTheirArtsUntilOneChangesAnArt)
{
    ArtTable original;
    original.put(Named(1, "one"));
    original.put(Named(2, "two"));
    ArtTable copy = original;
    // find gives the same object in both tables.
    EXPECT_EQ(copy.find(1), original.find(1)); // shared, not copied

    copy.edit(1)->editExtra().name = "changed";
    EXPECT_EQ(original.find(1)->extra().name, "one");
    EXPECT_EQ(copy.find(1)->extra().name, "changed");
    EXPECT_EQ(copy.copiesMade(), 1u);
    copy.edit(1)->editExtra().name = "again"; // the copy's own art now: changed in place
    EXPECT_EQ(copy.copiesMade(), 1u);
    EXPECT_EQ(copy.find(2), original.find(2));

    // Erasing from the original leaves the copy's art in place; editing an id the table lacks
    // gives a null pointer.
    original.erase(2);
    EXPECT_NE(copy.find(2), nullptr);
    EXPECT_EQ(copy.edit(3), nullptr);
}

// Each sequence of changes made while recording is taken back by one roll-back, whatever the
// changes did to the same art in turn; the arts nobody changed are the very same objects after.
TEST(ArtTable, RollBackPutsBackExactlyWhatChanged)
{
    // Each case changes a table of arts 1, 2 and 3 while it records; the roll-back must bring back
    // its names exactly.
    const struct {
        const char *what;
        std::function<void(ArtTable &)> change;
    } cases[] = {
        {"an art changed", [](ArtTable &t) { t.edit(1)->editExtra().name = "x"; }},
        {"an art changed twice", [](ArtTable &t) { t.edit(1)->editExtra().name = "x"; t.edit(1)->editExtra().name = "y"; }},
        {"an art added", [](ArtTable &t) { t.put(Named(9, "new")); }},
        {"an art added, then changed", [](ArtTable &t) { t.put(Named(9, "new")); t.edit(9)->editExtra().name = "x"; }},
        {"an art removed", [](ArtTable &t) { t.erase(2); }},
        {"an art changed, then removed", [](ArtTable &t) { t.edit(2)->editExtra().name = "x"; t.erase(2); }},
        {"an art removed and put back changed", [](ArtTable &t) { t.erase(2); t.put(Named(2, "other")); }},
        {"an art replaced", [](ArtTable &t) { t.put(Named(1, "replaced")); }},
        {"the whole table assigned", [](ArtTable &t) {
             ArtTable other;
             other.put(Named(1, "theirs"));
             other.put(Named(7, "seven"));
             t = other;
         }},
        {"the whole table moved over", [](ArtTable &t) {
             ArtTable other;
             other.put(Named(8, "eight"));
             t = std::move(other);
         }},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.what);
        ArtTable table;
        for (Id id : {1, 2, 3})
            table.put(Named(id, "art " + std::to_string(id)));
        const auto before = Names(table);
        // Art 3 is touched by no case; after the roll-back it must be the very same object, except
        // where the whole table was replaced.
        const Art *untouched = table.find(3);
        table.startRecording();
        c.change(table);
        table.rollBack();
        EXPECT_EQ(Names(table), before);
        // The cases that assign or move a whole table replace art 3 too, so its address is not
        // checked for them.
        if (std::string(c.what).find("whole") == std::string::npos)
            EXPECT_EQ(table.find(3), untouched);
        // The record starts afresh: a second change in the same recording is taken back as well.
        c.change(table);
        table.rollBack();
        EXPECT_EQ(Names(table), before);
        // Without a record the changes stay.
        table.stopRecording();
        c.change(table);
        table.rollBack();
        // Every case changes some name or art, so without a record the table must differ from
        // before.
        EXPECT_NE(Names(table), before);
    }
}

namespace {

// Runs 40000 random steps on a table and on a std::map side by side; ids is the count of distinct
// ids the steps choose from.
void CheckAgainstAPlainMap(Id ids)
{
    SCOPED_TRACE(ids);
    std::mt19937 random(7);
    // Ids at random places in the table, so that runs of taken slots form and meet.
    std::mt19937_64 draw(11);
    std::vector<Id> pool(ids);
    for (Id &id : pool) // below 2^63, as every id the host hands out
        id = (draw() >> 1) | 1;
    // Maps 1 to ids onto the random pool, so ids repeat and erased ones come back.
    auto spread = [&](Id n) { return pool[n - 1]; };
    ArtTable table;
    std::map<Id, std::string> expected, atStart;
    std::vector<std::pair<ArtTable, std::map<Id, std::string>>> copies;
    bool recording = false;
    for (int step = 0; step < 40000; ++step) {
        const Id id = spread(1 + random() % ids); // ids come back after they were erased
        const std::string name = std::to_string(step);
        // Of ten outcomes, three put an art, two edit one if present, two erase, one starts, rolls
        // back or stops a recording, one may keep a copy, and the rest look an id up.
        switch (random() % 10) {
        case 0: case 1: case 2:
            table.put(Named(id, name));
            expected[id] = name;
            break;
        case 3: case 4:
            if (Art *a = table.edit(id)) {
                a->editExtra().name = name;
                expected[id] = name;
            }
            break;
        case 5: case 6:
            // erase must report whether the id was present, as the map's erase count does.
            EXPECT_EQ(table.erase(id), expected.erase(id) == 1);
            break;
        case 7:
            // A recording keeps a snapshot of the expected names; a roll-back restores the table
            // to it and the recording goes on.
            if (!recording) {
                table.startRecording();
                atStart = expected;
                recording = true;
            } else if (random() % 2) {
                table.rollBack();
                expected = atStart;
            } else {
                table.stopRecording();
                recording = false;
            }
            break;
        case 8:
            // At most four copies, each taken with the expected names of that moment.
            if (copies.size() < 4 && random() % 8 == 0)
                copies.emplace_back(table, expected);
            break;
        default: {
            const Art *found = table.find(id);
            auto e = expected.find(id);
            ASSERT_EQ(found != nullptr, e != expected.end()) << "step " << step;
            if (found)
                ASSERT_EQ(found->extra().name, e->second) << "step " << step;
        }
        }
    }
    EXPECT_EQ(Names(table), expected);
    EXPECT_EQ(table.size(), expected.size());
    // Changes made to the table after a copy was taken must never show in that copy.
    for (auto &[copy, names] : copies) // the other tables' changes never reached a copy
        EXPECT_EQ(Names(copy), names);
}

} // namespace

// The table against a plain map through many random changes, erasures of arts that then come back,
// growth, copies and roll-backs: the same arts by the same ids at every check. A few ids keep the
// table small, so that runs of slots wrap around its end.
TEST(ArtTable, AgreesWithAPlainMapThroughRandomChanges)
{
    // 40 ids keep the table small; 3000 make it grow.
    for (const Id ids : {Id(40), Id(3000)})
        CheckAgainstAPlainMap(ids);
}

// A search skips the tree for a type the table says it never held, so the table must never say
// so of a type it holds: not after a copy, an assignment, or a roll-back that puts back the arts
// an assignment replaced.
TEST(ArtTable, NeverDeniesATypeItHolds)
{
    // An art with only an id and a type set.
    auto typed = [](Id id, ASInt16 type) {
        Art a;
        a.id = id;
        a.type = type;
        return a;
    };
    ArtTable paths;
    // An empty table denies paths; after one path is put it may hold paths, and it still denies
    // text frames.
    EXPECT_FALSE(paths.mayHold(kPathArt));
    paths.put(typed(1, kPathArt));
    EXPECT_TRUE(paths.mayHold(kPathArt));
    EXPECT_FALSE(paths.mayHold(kTextFrameArt));

    ArtTable text;
    text.put(typed(2, kTextFrameArt));
    // A copy and an assignment must keep the source's types.
    const ArtTable copied(text);
    EXPECT_TRUE(copied.mayHold(kTextFrameArt));
    ArtTable assigned;
    assigned = text;
    EXPECT_TRUE(assigned.mayHold(kTextFrameArt));

    // A recording table of text assigned the paths' table: the roll-back brings the text back.
    text.startRecording();
    text = paths;
    text.rollBack();
    ASSERT_NE(text.find(2), nullptr);
    EXPECT_TRUE(text.mayHold(kTextFrameArt));
    EXPECT_TRUE(text.mayHold(kPathArt));

    // Types beyond the mask's width are never denied either.
    ArtTable odd;
    // A table holding only type 200 answers yes for 200 and for 99 as well.
    odd.put(typed(3, 200));
    EXPECT_TRUE(odd.mayHold(200));
    EXPECT_TRUE(odd.mayHold(99));
}
