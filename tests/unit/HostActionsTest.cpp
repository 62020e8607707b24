// Host actions played by name with parameter blocks, menu commands by name, and the clipboard.
#include <gtest/gtest.h>

#include <png.h>

#include "OutputCheck.h"
#include "host/Host.h"
#include "host/model/DocumentJson.h"
#include "host/suites/SuiteTables.h"

namespace {

using namespace outputcheck::fixtures;
using host::suites::kAIActionManagerSuiteTable;
using host::suites::kAICommandManagerSuiteTable;
using host::suites::kAIDocumentSuiteTable;

// Every test reaches the action manager through this reference to its suite table.
const AIActionManagerSuite &actions = kAIActionManagerSuiteTable;

// Each test gets its own host and scratch folder. Documents added through open() belong to that
// host, and the suite-table calls below act on its documents.
class HostActions : public ::testing::Test {
protected:
    host::Host host{host::HostOptions{}};
    outputcheck::ScratchDir dir;

    // Returns the host's stored document, not a copy. Fields set on the result, such as modified,
    // path or currentLayer, take effect for the suites that the tests call later.
    host::model::Document &open(const json &doc) { return host.documents().add(host::model::FromJson(doc)); }

    // If creation fails, the expectation records the failure and a null block is still returned.
    // Each caller releases the block with AIDeleteActionParamValue.
    AIActionParamValueRef block()
    {
        AIActionParamValueRef p = nullptr;
        EXPECT_EQ(actions.AINewActionParamValue(&p), kNoErr);
        return p;
    }

    // A lookup error is returned as it is, so an unknown name never reaches PerformCommand.
    ASErr command(const char *name)
    {
        AICommandID id = 0;
        if (ASErr e = kAICommandManagerSuiteTable.GetCommandIDFromName(name, &id))
            return e;
        return kAICommandManagerSuiteTable.PerformCommand(id);
    }

    // Linear search by title. With duplicate titles, the earliest document in the host's list
    // wins; null means no match.
    host::model::Document *find(const std::string &title)
    {
        for (auto &d : host.documents().all())
            if (d.title == title)
                return &d;
        return nullptr;
    }

    // Copies the current document's selected art, makes a new document of the size and pastes
    // the art into it, as the layered and watermark outputs make their page documents.
    host::model::Document *pasteIntoNewDocument(const char *name, double width, double height)
    {
        EXPECT_EQ(kAIDocumentSuiteTable.Copy(), kNoErr);
        AIActionParamValueRef p = block();
        actions.AIActionSetReal(p, FourCC("wdth"), width);
        actions.AIActionSetReal(p, FourCC("heit"), height);
        actions.AIActionSetString(p, FourCC("name"), name);
        EXPECT_EQ(actions.PlayActionEvent("adobe_newDocument", kDialogOff, p), kNoErr);
        actions.AIDeleteActionParamValue(p);
        // Playing adobe_newDocument makes the named document current, so Paste lands in it. When
        // no document has that title, nothing is pasted and null is returned.
        auto *made = find(name);
        if (made)
            EXPECT_EQ(kAIDocumentSuiteTable.Paste(), kNoErr);
        return made;
    }

    // Writes the current document as a PDF and separates its page.
    outputcheck::Separation pdfPlates(const std::filesystem::path &file)
    {
        SPPlatformFileReference ref{};
        // The reference holds the path in a fixed char buffer; snprintf truncates a longer path
        // instead of writing past the end.
        std::snprintf(ref.path, sizeof ref.path, "%s", file.c_str());
        EXPECT_EQ(kAIDocumentSuiteTable.WriteDocument(&ref, "PDF File Format", false), kNoErr);
        return outputcheck::Separate(file);
    }
};

// Runs in another working folder for as long as it lives.
class WorkingFolder {
public:
    // before_ is initialised before this body changes the folder, so it holds the previous folder.
    // The destructor restores that folder even when a failed ASSERT leaves the test early.
    explicit WorkingFolder(const std::filesystem::path &folder) { std::filesystem::current_path(folder); }
    ~WorkingFolder() { std::filesystem::current_path(before_); }

private:
    std::filesystem::path before_ = std::filesystem::current_path();
};

TEST_F(HostActions, ParameterBlocksHoldTypedValuesUnderFourCharacterKeys)
{
    AIActionParamValueRef p = block();
    // Keys are FourCC codes. Each setter stores a value together with its type, and each getter
    // checks that type.
    ASSERT_EQ(actions.AIActionSetReal(p, FourCC("wdth"), 12.5), kNoErr);
    ASSERT_EQ(actions.AIActionSetInteger(p, FourCC("rulr"), 5), kNoErr);
    ASSERT_EQ(actions.AIActionSetBoolean(p, FourCC("tran"), false), kNoErr);
    ASSERT_EQ(actions.AIActionSetString(p, FourCC("name"), "kvnpng"), kNoErr);
    ASSERT_EQ(actions.AIActionSetEnumerated(p, FourCC("jntp"), "", 2), kNoErr);

    AIReal real = 0;
    ASInt32 integer = 0;
    AIBoolean boolean = true;
    const char *text = nullptr;
    ActionParamTypeID type = 0;
    EXPECT_EQ(actions.AIActionGetReal(p, FourCC("wdth"), &real), kNoErr);
    EXPECT_EQ(real, 12.5);
    EXPECT_EQ(actions.AIActionGetInteger(p, FourCC("rulr"), &integer), kNoErr);
    EXPECT_EQ(integer, 5);
    EXPECT_EQ(actions.AIActionGetBoolean(p, FourCC("tran"), &boolean), kNoErr);
    EXPECT_FALSE(boolean);
    EXPECT_EQ(actions.AIActionGetString(p, FourCC("name"), &text), kNoErr);
    EXPECT_STREQ(text, "kvnpng");
    EXPECT_EQ(actions.AIActionGetEnumerated(p, FourCC("jntp"), &text, &integer), kNoErr);
    EXPECT_STREQ(text, "");
    EXPECT_EQ(integer, 2);
    EXPECT_EQ(actions.AIActionGetValueType(p, FourCC("wdth"), &type), kNoErr);
    EXPECT_EQ(type, kActionRealType);

    // A getter of the wrong type fails with kAIBadArtTypeError instead of converting the value. A
    // key that was never set gives kAINotFoundError.
    EXPECT_EQ(actions.AIActionGetInteger(p, FourCC("wdth"), &integer), kAIBadArtTypeError); // a real
    EXPECT_EQ(actions.AIActionGetReal(p, FourCC("heit"), &real), kAINotFoundError);
    // Setting an existing key through another setter replaces both its value and its type, as the
    // next type query shows.
    ASSERT_EQ(actions.AIActionSetInteger(p, FourCC("wdth"), 3), kNoErr); // a setter replaces the type
    EXPECT_EQ(actions.AIActionGetValueType(p, FourCC("wdth"), &type), kNoErr);
    EXPECT_EQ(type, kActionIntegerType);

    ASSERT_EQ(actions.AIDeleteActionParamValue(p), kNoErr);
    // Once deleted, the handle is refused everywhere with kAIStaleHandleError: a second delete, a
    // setter, and playing an action with it.
    EXPECT_EQ(actions.AIDeleteActionParamValue(p), kAIStaleHandleError);
    EXPECT_EQ(actions.AIActionSetReal(p, FourCC("wdth"), 1), kAIStaleHandleError);
    EXPECT_EQ(actions.PlayActionEvent("adobe_newDocument", kDialogOff, p), kAIStaleHandleError);
}

TEST_F(HostActions, NewDocumentMakesTheNamedDocumentCurrent)
{
    AIActionParamValueRef p = block();
    actions.AIActionSetString(p, FourCC("name"), "kvnpng");
    actions.AIActionSetReal(p, FourCC("colr"), 2);
    actions.AIActionSetReal(p, FourCC("wdth"), 300);
    actions.AIActionSetReal(p, FourCC("heit"), 150);
    actions.AIActionSetInteger(p, FourCC("rulr"), 5);
    actions.AIActionSetInteger(p, FourCC("rast"), 72);
    actions.AIActionSetInteger(p, FourCC("pxpr"), 0);
    actions.AIActionSetBoolean(p, FourCC("tran"), false);
    // The test expects colr 2 to give kDocCMYKColor and rulr 5 to give kMillimetersUnits. wdth and
    // heit become the single artboard's size.
    ASSERT_EQ(actions.PlayActionEvent("adobe_newDocument", kDialogOff, p), kNoErr);
    auto *doc = host.documents().current();
    ASSERT_NE(doc, nullptr);
    const char *name = nullptr;
    ASSERT_EQ(kAIDocumentSuiteTable.GetDocumentFileName(&name), kNoErr);
    EXPECT_STREQ(name, "kvnpng");
    EXPECT_EQ(doc->colorModel, kDocCMYKColor);
    EXPECT_EQ(doc->rulerUnits, kMillimetersUnits);
    ASSERT_EQ(doc->artboards.size(), 1u);
    // The artboard is 300 across (right minus left) and 150 high (top minus bottom), so top lies
    // above bottom.
    EXPECT_EQ(doc->artboards[0].bounds.right - doc->artboards[0].bounds.left, 300);
    EXPECT_EQ(doc->artboards[0].bounds.top - doc->artboards[0].bounds.bottom, 150);
    EXPECT_EQ(doc->layers.size(), 1u);
    // Each played action is journalled with its name and parameters, and reals such as wdth are
    // kept as doubles.
    auto &entry = host.journal().entries().back();
    EXPECT_EQ(entry["action"], "adobe_newDocument");
    EXPECT_EQ(entry["parameters"]["name"], "kvnpng");
    EXPECT_EQ(entry["parameters"]["wdth"], 300.0);
    actions.AIDeleteActionParamValue(p);
}

TEST_F(HostActions, RefusesUnknownActionsKeysTypesAndMissingKeys)
{
    open(Doc({Layer("a", json::array())}));
    struct Case {
        const char *name;
        const char *action;
        // Fills a fresh block with the case's parameters; captureless lambdas convert to this
        // function pointer.
        void (*fill)(AIActionParamValueRef);
        ASInt32 dialog;
        ASErr expected;
    } cases[] = {
        {"unknown action", "adobe_doSomething", [](AIActionParamValueRef) {}, kDialogOff, kAINotFoundError},
        {"unknown key", "adobe_newDocument",
         [](AIActionParamValueRef p) { actions.AIActionSetReal(p, FourCC("zzzz"), 1); }, kDialogOff,
         kSPBadParameterError},
        {"wrong type", "adobe_newDocument",
         [](AIActionParamValueRef p) { actions.AIActionSetInteger(p, FourCC("wdth"), 100); }, kDialogOff,
         kSPBadParameterError},
        {"missing required key", "adobe_saveDocumentAs",
         [](AIActionParamValueRef p) { actions.AIActionSetString(p, FourCC("frmt"), "PDF File Format"); },
         kDialogOff, kSPBadParameterError},
        {"dialog status outside 0..3", "adobe_newDocument", [](AIActionParamValueRef) {}, 7, kSPBadParameterError},
        {"a size of zero", "adobe_newDocument",
         [](AIActionParamValueRef p) { actions.AIActionSetReal(p, FourCC("wdth"), 0); }, kDialogOff,
         kSPBadParameterError},
        {"unknown format", "adobe_saveDocumentAs",
         [](AIActionParamValueRef p) {
             // name is set as well, so the unknown format is the only fault and the result is
             // kAINotFoundError rather than a missing-key error.
             actions.AIActionSetString(p, FourCC("name"), "/tmp/x");
             actions.AIActionSetString(p, FourCC("frmt"), "WordStar");
         },
         kDialogOff, kAINotFoundError},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::size_t documents = host.documents().all().size();
        AIActionParamValueRef p = block();
        c.fill(p);
        // A refused action must not create a document, and it is still journalled under its own
        // name.
        EXPECT_EQ(actions.PlayActionEvent(c.action, c.dialog, p), c.expected);
        EXPECT_EQ(host.documents().all().size(), documents);
        EXPECT_EQ(host.journal().entries().back()["action"], c.action);
        actions.AIDeleteActionParamValue(p);
    }
}

TEST_F(HostActions, OffsetGrowsTheSelectedPathsByTheDistance)
{
    json square = Rect(10, 10, 90, 90, Fill(Cmyk(1, 0, 0, 0)));
    square["selected"] = true;
    auto &doc = open(Doc({Layer("a", {square})}));
    AIActionParamValueRef p = block();
    actions.AIActionSetReal(p, FourCC("ofst"), 2.5);
    actions.AIActionSetReal(p, FourCC("mitr"), 4);
    actions.AIActionSetEnumerated(p, FourCC("jntp"), "", 2); // miter
    EXPECT_EQ(actions.PlayActionEvent("ai_plugin_offset", kDialogOff, p), kNoErr);
    actions.AIDeleteActionParamValue(p);
    // The offset stands beside the square: the selected path's bounds grew on every side.
    std::vector<AIRealRect> selected;
    for (const auto &art : doc.arts)
        if ((art.attributes & kArtSelected) && !art.segments.empty())
            selected.push_back(doc.bounds(art.id, false));
    ASSERT_EQ(selected.size(), 1u);
    // The square spans 10 to 90 on both axes. Offsetting by 2.5 moves each edge out by 2.5, giving
    // 7.5 and 92.5. Only selected art with segments is collected, and exactly one path qualifies.
    EXPECT_NEAR(selected[0].left, 7.5, 1e-6);
    EXPECT_NEAR(selected[0].right, 92.5, 1e-6);
    EXPECT_NEAR(selected[0].top, 92.5, 1e-6);
    EXPECT_NEAR(selected[0].bottom, 7.5, 1e-6);
}

TEST_F(HostActions, SaveAsPdfWritesTheFileAndRenamesTheDocument)
{
    // The document is marked modified before saving, so the check below can show that save-as
    // clears the flag.
    open(Doc({Layer("a", {Rect(10, 10, 90, 90, Fill(Spot("RDG_WHITE")))})}, {SpotColor("RDG_WHITE", {0.1, 0, 0, 0})}))
        .modified = true;
    auto file = dir / "job_01.pdf";
    AIActionParamValueRef p = block();
    actions.AIActionSetString(p, FourCC("name"), file.c_str());
    actions.AIActionSetString(p, FourCC("frmt"), "PDF File Format");
    actions.AIActionSetBoolean(p, FourCC("bdoc"), false);
    actions.AIActionSetBoolean(p, FourCC("gprm"), false);
    ASSERT_EQ(actions.PlayActionEvent("adobe_saveDocumentAs", kDialogOff, p), kNoErr);
    actions.AIDeleteActionParamValue(p);
    // The file must pass an external structural check and render without error. The tool's output
    // is printed on failure.
    auto check = outputcheck::RunTool({"qpdf", "--check", file.string()});
    EXPECT_EQ(check.status, 0) << check.output;
    auto render = outputcheck::RunTool({"gs", "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-sDEVICE=nullpage", file.string()});
    EXPECT_EQ(render.status, 0) << render.output;
    auto *doc = host.documents().current();
    // Save-as rebinds the document to the file: its title becomes the file name, and it takes the
    // path and format.
    EXPECT_EQ(doc->title, "job_01.pdf");
    EXPECT_EQ(doc->path, file);
    EXPECT_EQ(doc->fileFormat, "PDF File Format");
    EXPECT_FALSE(doc->modified);
    auto &entries = host.journal().entries();
    // The file write is journalled just before the last entry.
    EXPECT_EQ(entries[entries.size() - 2]["write"], file.string());
}

TEST_F(HostActions, ExportPngAddsTheExtensionOnlyWhenMissingAndLeavesTheDocument)
{
    open(Doc({Layer("a", {Rect(0, 0, 40, 20, Fill(Cmyk(0, 0, 0, 1)))})}));
    // One name already ends in .png and one has none. The checks below expect the extension added
    // only to the second, with no doubled .png.
    for (std::string name : {"PR_40.png", "PR_41"}) {
        SCOPED_TRACE(name);
        AIActionParamValueRef p = block();
        actions.AIActionSetString(p, FourCC("name"), (dir / name).c_str());
        actions.AIActionSetString(p, FourCC("frmt"), "Adobe PNG Format");
        actions.AIActionSetString(p, FourCC("extn"), "png");
        actions.AIActionSetBoolean(p, FourCC("smab"), false);
        actions.AIActionSetBoolean(p, FourCC("sall"), true);
        actions.AIActionSetString(p, FourCC("sran"), "1");
        ASSERT_EQ(actions.PlayActionEvent("adobe_exportDocument", kDialogOff, p), kNoErr);
        actions.AIDeleteActionParamValue(p);
    }
    auto png = outputcheck::ReadPng(dir / "PR_40.png");
    EXPECT_EQ(png.width, 40);
    EXPECT_EQ(png.height, 20);
    EXPECT_TRUE(std::filesystem::exists(dir / "PR_41.png"));
    EXPECT_FALSE(std::filesystem::exists(dir / "PR_40.png.png"));
    // Unlike save-as, export leaves the current document with no path.
    EXPECT_TRUE(host.documents().current()->path.empty());
}

TEST_F(HostActions, CopyNewDocumentPasteMoveAndFitArtboardBuildAPerLayerPdf)
{
    json selected = Rect(100, 100, 150, 130, Fill(Spot("RDG_WHITE", 0.25)));
    selected["selected"] = true;
    auto &source = open(Doc({Layer("one", {selected, Rect(0, 0, 10, 10, Fill(Cmyk(1, 0, 0, 0)))})},
                            {SpotColor("RDG_WHITE", {0.1, 0, 0, 0})}));
    // Copy takes only selected art, so the unselected cyan rectangle stays behind.
    ASSERT_EQ(kAIDocumentSuiteTable.Copy(), kNoErr);

    AIActionParamValueRef p = block();
    actions.AIActionSetReal(p, FourCC("wdth"), 50);
    actions.AIActionSetReal(p, FourCC("heit"), 30);
    actions.AIActionSetString(p, FourCC("name"), "kvnpdf1");
    ASSERT_EQ(actions.PlayActionEvent("adobe_newDocument", kDialogOff, p), kNoErr);
    auto *made = find("kvnpdf1");
    ASSERT_NE(made, nullptr);
    ASSERT_EQ(host.documents().current(), made);
    ASSERT_EQ(kAIDocumentSuiteTable.Paste(), kNoErr);

    // Paste adds the source's layer by title above the new document's own layer.
    ASSERT_EQ(made->layers.size(), 2u); // the source's layer, pasted on top of "Layer 1"
    EXPECT_EQ(made->layer(made->layers.front())->title, "one");
    EXPECT_EQ(made->layer(made->layers.back())->title, "Layer 1");
    auto group = made->art(made->layer(made->layers.front())->group);
    ASSERT_EQ(group->children.size(), 1u); // only the selected art came over
    auto *pasted = made->art(group->children.front());
    EXPECT_TRUE(pasted->attributes & kArtSelected);
    ASSERT_EQ(made->customColors.size(), 1u); // its spot colour came with it
    EXPECT_EQ(made->customColors.front().name, "RDG_WHITE");

    // The pasted art spans 100..150 across and 100..130 up. Moving it by -100 on both axes puts it
    // at 0..50 and 0..30, exactly the 50 by 30 page made above.
    actions.AIActionSetReal(p, FourCC("hozn"), -100);
    actions.AIActionSetReal(p, FourCC("vtcl"), -100);
    ASSERT_EQ(actions.PlayActionEvent("adobe_move", kDialogOff, p), kNoErr); // keeps wdth, heit, name
    actions.AIDeleteActionParamValue(p);
    AIRealRect moved = made->bounds(pasted->id, false);
    EXPECT_EQ(moved.left, 0);
    EXPECT_EQ(moved.bottom, 0);
    EXPECT_EQ(moved.right, 50);
    EXPECT_EQ(moved.top, 30);

    // Fitting the artboard to the selection gives 50 by 30. The source document keeps both
    // rectangles, because Copy does not remove art.
    ASSERT_EQ(command("Fit Artboard to selected Art"), kNoErr);
    EXPECT_EQ(made->artboards[0].bounds.right, 50);
    EXPECT_EQ(made->artboards[0].bounds.top, 30);
    EXPECT_EQ(source.art(source.layer(source.layers.front())->group)->children.size(), 2u); // source untouched

    auto file = dir / "job_L1.pdf";
    AIActionParamValueRef save = block();
    actions.AIActionSetString(save, FourCC("frmt"), "PDF File Format");
    actions.AIActionSetBoolean(save, FourCC("bdoc"), false);
    actions.AIActionSetString(save, FourCC("name"), file.c_str());
    actions.AIActionSetBoolean(save, FourCC("gprm"), false);
    ASSERT_EQ(actions.PlayActionEvent("adobe_saveDocumentAs", kDialogOff, save), kNoErr);
    actions.AIDeleteActionParamValue(save);
    auto info = outputcheck::RunTool({"pdfinfo", file.string()});
    // The page size reported for the saved file confirms the fitted artboard became the PDF page.
    EXPECT_NE(info.output.find("50 x 30 pts"), std::string::npos) << info.output;
    auto tiff = dir / "job.tif";
    // The tiffsep device writes one plate per ink, named after the output file with the ink in
    // parentheses, which is how the RDG_WHITE plate is found.
    auto r = outputcheck::RunTool({"gs", "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-r72", "-sDEVICE=tiffsep",
                                   "-sCompression=none", "-sOutputFile=" + tiff.string(), file.string()});
    ASSERT_EQ(r.status, 0) << r.output;
    auto white = outputcheck::ReadPlate(dir / "job(RDG_WHITE).tif");
    EXPECT_NEAR(white.inkAt(25, 15), 191, 3); // tint 0.25: three quarters of the ink
}

// Pasted art brings what it uses into the new document: the pattern of its fill with the tile's
// art, the symbol it shows, the spot inks of a mesh's corners, and the linked file it named in its
// own document, whatever the working folder holds of the same name.
TEST_F(HostActions, PastedArtBringsItsPatternsSymbolsInksAndLinksAlong)
{
    // Both folders hold a logo.png, black in job and another grey in elsewhere. The document names
    // the file relatively and lives in job while the working folder is elsewhere. A black logo on
    // the page therefore shows the link was resolved against the document's folder.
    const std::filesystem::path job = dir / "job", elsewhere = dir / "elsewhere";
    std::filesystem::create_directories(job);
    std::filesystem::create_directories(elsewhere);
    outputcheck::WritePngFile(job / "logo.png", 1, 1, PNG_FORMAT_GRAY, {0});          // black
    outputcheck::WritePngFile(elsewhere / "logo.png", 1, 1, PNG_FORMAT_GRAY, {128}); // another file
    auto selected = [](json art) {
        art["selected"] = true;
        return art;
    };
    json spot = Spot("Varnish");
    // One patch with twelve boundary points around 0..50 on both axes. All four corner colours are
    // the Varnish spot, so the mesh inks only that plate.
    json mesh = {{"kind", "mesh"}, {"bounds", {0, 50, 50, 0}},
                 {"patches", {{{"points", json::array({{0, 0}, {0, 17}, {0, 33}, {0, 50}, {17, 50}, {33, 50}, {50, 50},
                                                       {50, 33}, {50, 17}, {50, 0}, {33, 0}, {17, 0}})},
                               {"colors", {spot, spot, spot, spot}}}}}};
    json doc = Doc({Layer("Artwork", {selected(Rect(0, 50, 50, 100, Fill({{"pattern", "Dots"}}))),
                                      selected({{"kind", "symbol"}, {"symbol", "Star"}, {"bounds", {50, 100, 100, 50}},
                                                {"matrix", {5, 0, 0, 5, 50, 50}}}),
                                      selected(mesh),
                                      selected({{"kind", "placed"}, {"bounds", {50, 50, 100, 0}}, {"file", "logo.png"}})})},
                   {SpotColor("Foil", {0, 0, 0, 0.5}), SpotColor("Varnish", {0.5, 0, 0, 0})});
    // The pattern and symbol exist only in the source document. The later checks on made's
    // patterns, symbols and two custom colours show the paste brought them over.
    doc["patterns"] = {{{"name", "Dots"}, {"tile", {0, 10, 10, 0}}, {"art", {Rect(0, 0, 10, 10, Fill(Cmyk(1, 0, 0, 0)))}}}};
    doc["symbols"] = {{{"name", "Star"}, {"art", {Rect(0, 0, 10, 10, Fill(Spot("Foil")))}}}};
    open(doc).path = job / "label.tdoc.json";

    // The working folder stays elsewhere for the rest of the test and is restored when away is
    // destroyed.
    WorkingFolder away(elsewhere);
    auto *made = pasteIntoNewDocument("kvnpdf2", 100, 100);
    ASSERT_NE(made, nullptr);
    auto plates = pdfPlates(dir / "page.pdf");
    // Each probe point lies inside one art: pattern 0..50 by 50..100, symbol 50..100 by 50..100,
    // mesh 0..50 by 0..50, placed file 50..100 by 0..50.
    EXPECT_GT(plates.InkAt("Cyan", 25, 75), 240);    // the pattern band
    EXPECT_GT(plates.InkAt("Foil", 75, 75), 240);    // the symbol
    EXPECT_GT(plates.InkAt("Varnish", 25, 25), 240); // the mesh
    EXPECT_GT(plates.InkAt("Black", 75, 25), 240);   // the document's own logo, not the other file
    ASSERT_EQ(made->patterns.size(), 1u);
    EXPECT_NE(made->art(made->patterns[0].art), nullptr);
    EXPECT_EQ(made->symbols.count("Star"), 1u);
    EXPECT_EQ(made->customColors.size(), 2u);
}

// A mesh moved onto a page fitted to it (the layered output's pages) moves with its bounds.
TEST_F(HostActions, AMeshMovesWithItsBoundsOntoAPageFittedToIt)
{
    json cyan = Cmyk(1, 0, 0, 0);
    // The mesh spans 100..150 by 100..130. After a move of -100 each way and a fit, the cyan ink
    // must cover exactly the 0..50 by 0..30 page.
    json mesh = {{"kind", "mesh"}, {"bounds", {100, 130, 150, 100}}, {"selected", true},
                 {"patches", {{{"points", json::array({{100, 100}, {100, 110}, {100, 120}, {100, 130}, {117, 130}, {133, 130},
                                                       {150, 130}, {150, 120}, {150, 110}, {150, 100}, {133, 100}, {117, 100}})},
                               {"colors", {cyan, cyan, cyan, cyan}}}}}};
    open(Doc({Layer("one", {mesh})}));
    ASSERT_NE(pasteIntoNewDocument("kvnpdf1", 50, 30), nullptr);
    AIActionParamValueRef p = block();
    actions.AIActionSetReal(p, FourCC("hozn"), -100);
    actions.AIActionSetReal(p, FourCC("vtcl"), -100);
    ASSERT_EQ(actions.PlayActionEvent("adobe_move", kDialogOff, p), kNoErr);
    actions.AIDeleteActionParamValue(p);
    ASSERT_EQ(command("Fit Artboard to selected Art"), kNoErr);
    auto cyanInk = pdfPlates(dir / "mesh.pdf").InkedBounds("Cyan");
    EXPECT_EQ(cyanInk, (std::array<int, 4>{0, 0, 50, 30}));
}

// A pattern's tiles move with the art they fill or stroke, as a gradient does: moved onto a page
// fitted to it (the layered output's pages), the art holds the same part of its pattern. Bars 10
// points wide every 20: a move of 90 points that left them behind would show bars 10 points off.
TEST_F(HostActions, APatternMovesWithItsArtOntoAPageFittedToIt)
{
    auto bars = [](const char *name, json color) {
        // A tile 20 points wide whose left 10 points hold the bar.
        return json{{"name", name}, {"tile", {0.0, 20.0, 20.0, 0.0}}, {"art", {Rect(0, 0, 10, 20, Fill(color))}}};
    };
    // The unpainted frame's 90..140 by 90..150 bounds also match the outer edge of the 10-wide
    // stroke around 95..135 by 125..145. The move of -90 and the fit therefore make a 50 by 60
    // page.
    json frame = Rect(90, 90, 140, 150, {{"fill", {{"on", false}, {"color", "none"}}}, {"stroke", {{"on", false}, {"color", "none"}}}});
    json filled = Rect(95, 95, 135, 115, Fill({{"pattern", "Magenta bars"}}));
    json stroked = Rect(95, 125, 135, 145,
                        {{"fill", {{"on", false}, {"color", "none"}}},
                         {"stroke", {{"on", true}, {"color", {{"pattern", "Yellow bars"}}}, {"width", 10.0}}}});
    for (json *art : {&frame, &filled, &stroked})
        (*art)["selected"] = true;
    json doc = Doc({Layer("one", {frame, filled, stroked})});
    doc["patterns"] = {bars("Magenta bars", Cmyk(0, 1, 0, 0)), bars("Yellow bars", Cmyk(0, 0, 1, 0))};
    open(doc);
    ASSERT_NE(pasteIntoNewDocument("kvnpdf1", 50, 60), nullptr);
    AIActionParamValueRef p = block();
    actions.AIActionSetReal(p, FourCC("hozn"), -90);
    actions.AIActionSetReal(p, FourCC("vtcl"), -90);
    ASSERT_EQ(actions.PlayActionEvent("adobe_move", kDialogOff, p), kNoErr);
    actions.AIDeleteActionParamValue(p);
    ASSERT_EQ(command("Fit Artboard to selected Art"), kNoErr);
    const auto plates = pdfPlates(dir / "bars.pdf");
    // The bars at 100 and 120 points, now at 10 and 30, on the fill (5..45 across) and on the
    // stroke (0..50 across); left behind, the page's bars would lie at 0, 20 and 40.
    for (const char *ink : {"Magenta", "Yellow"}) {
        const auto inked = plates.InkedBounds(ink);
        // InkedBounds gives left, bottom, right, top. Only the left and right ends are compared,
        // since the bars run the full height.
        EXPECT_EQ((std::array<int, 2>{inked[0], inked[2]}), (std::array<int, 2>{10, 40})) << ink;
    }
}

// A paint whose placement was never set (a matrix of zeros, drawn as the identity) moves with its
// art too: it is the identity moved.
TEST_F(HostActions, AMoveCarriesAPaintWhosePlacementWasNeverSet)
{
    json pattern = Rect(0, 0, 10, 10, Fill({{"pattern", "Any"}}));
    json gradient = Rect(20, 0, 30, 10, Fill({{"gradient", "Ramp"}, {"origin", {20, 5}}, {"angle", 0.0}, {"length", 10.0}}));
    for (json *art : {&pattern, &gradient})
        (*art)["selected"] = true;
    json doc = Doc({Layer("one", {pattern, gradient})}, json::array(),
                   {{{"name", "Ramp"}, {"type", "linear"},
                     {"stops", {{{"color", Cmyk(1, 0, 0, 0)}, {"midPoint", 50.0}, {"rampPoint", 0.0}, {"opacity", 1.0}},
                                {{"color", Cmyk(0, 0, 1, 0)}, {"midPoint", 50.0}, {"rampPoint", 100.0}, {"opacity", 1.0}}}}}});
    doc["patterns"] = {{{"name", "Any"}, {"tile", {0.0, 4.0, 4.0, 0.0}}, {"art", {Rect(0, 0, 2, 2, Fill(Cmyk(0, 1, 0, 0)))}}}};
    auto &made = open(doc);
    auto &members = made.art(made.layer(made.layers.front())->group)->children;
    // As a plug-in sets them through the path style suite, with the placement left zero.
    for (host::model::Id id : members) {
        // Copies the style and zeroes the pattern transform or the gradient matrix, depending on
        // the fill's kind. It then writes the style back through edit(), so the stored style holds
        // an all-zero placement.
        AIPathStyle style = made.art(id)->style;
        if (style.fill.color.kind == kPattern)
            style.fill.color.c.p.transform = {};
        else
            style.fill.color.c.b.matrix = {};
        made.edit(id)->style = style;
    }
    AIActionParamValueRef p = block();
    actions.AIActionSetReal(p, FourCC("hozn"), 7);
    actions.AIActionSetReal(p, FourCC("vtcl"), -3);
    ASSERT_EQ(actions.PlayActionEvent("adobe_move", kDialogOff, p), kNoErr);
    actions.AIDeleteActionParamValue(p);
    auto placement = [](const AIRealMatrix &m) { return std::array<double, 6>{m.a, m.b, m.c, m.d, m.tx, m.ty}; };
    // A move of 7 and -3 applied to the identity gives unit scale with translation 7, -3. This
    // holds for both paints even though their stored placement was all zeros.
    const std::array<double, 6> moved{1, 0, 0, 1, 7, -3};
    EXPECT_EQ(placement(made.art(members[0])->style.get().fill.color.c.p.transform), moved) << "the pattern";
    EXPECT_EQ(placement(made.art(members[1])->style.get().fill.color.c.b.matrix), moved) << "the gradient";
}

TEST_F(HostActions, CommandsRunByNameAndUnknownNamesAreRefused)
{
    json a = Rect(0, 0, 10, 10, Fill(Cmyk(0, 0, 0, 1)));
    json b = Rect(20, 0, 30, 10, Fill({{"gray", 0.25}}));
    json c = Rect(40, 0, 50, 10, Fill(Spot("S", 0.25)));
    for (json *j : {&a, &b, &c})
        (*j)["selected"] = true;
    json unselected = Rect(60, 0, 70, 10, Fill({{"gray", 0.25}}));
    auto &doc = open(Doc({Layer("a", {a, b, c, unselected})}, {SpotColor("S", {1, 0, 0, 0})}));
    // Colors6 acts only on selected art, replacing each value with one minus it: gray 0.25 and the
    // spot's tint 0.25 both become 0.75.
    ASSERT_EQ(command("Colors6"), kNoErr);
    auto &members = doc.art(doc.layer(doc.layers.front())->group)->children;
    auto fill = [&](std::size_t i) { return doc.art(members[i])->style.get().fill.color; };
    EXPECT_NEAR(fill(0).c.f.black, 0, 1e-9); // black turns white
    EXPECT_NEAR(fill(0).c.f.cyan + fill(0).c.f.magenta + fill(0).c.f.yellow, 0, 1e-9);
    EXPECT_NEAR(fill(1).c.g.gray, 0.75, 1e-9);
    EXPECT_NEAR(fill(2).c.c.tint, 0.75, 1e-9);
    EXPECT_NEAR(fill(3).c.g.gray, 0.25, 1e-9); // not selected

    AICommandID id = 0;
    EXPECT_EQ(kAICommandManagerSuiteTable.GetCommandIDFromName("No Such Command", &id), kAINotFoundError);
    // An ID that was never issued is refused with kAINotFoundError, just as an unknown name is.
    EXPECT_EQ(kAICommandManagerSuiteTable.PerformCommand(999), kAINotFoundError);
    ASSERT_EQ(kAICommandManagerSuiteTable.GetCommandIDFromName("Colors6", &id), kNoErr);
    const char *name = nullptr;
    EXPECT_EQ(kAICommandManagerSuiteTable.GetCommandName(id, &name), kNoErr);
    EXPECT_STREQ(name, "Colors6");
    EXPECT_EQ(command("Expand Envelope"), kNoErr); // no envelope selected: nothing changes
    for (const auto &art : doc.arts)
        doc.edit(art.id)->attributes &= ~kArtSelected;
    AIRealRect before = doc.artboards[0].bounds;
    EXPECT_EQ(command("Fit Artboard to selected Art"), kNoErr); // nothing selected: nothing changes
    EXPECT_EQ(doc.artboards[0].bounds.right, before.right);
    // A command that changes nothing is still journalled under its name.
    EXPECT_EQ(host.journal().entries().back()["command"], "Fit Artboard to selected Art");
}

TEST_F(HostActions, FileFormatsAreListedByNameAndSetOnTheDocument)
{
    auto &doc = open(Doc({Layer("a", json::array())}));
    const AIFileFormatSuite &formats = host::suites::kAIFileFormatSuiteTable;
    ASInt32 count = 0;
    ASSERT_EQ(formats.CountFileFormats(&count), kNoErr);
    std::vector<std::string> names;
    AIFileFormatHandle eps = nullptr;
    for (ASInt32 i = 0; i < count; ++i) {
        AIFileFormatHandle f = nullptr;
        const char *name = nullptr;
        ASSERT_EQ(formats.GetNthFileFormat(i, &f), kNoErr);
        ASSERT_EQ(formats.GetFileFormatName(f, &name), kNoErr);
        names.push_back(name);
        if (names.back() == "Adobe Illustrator EPSF")
            eps = f;
    }
    for (const char *expected : {"Adobe Illustrator EPSF", "PDF File Format", "Adobe PNG Format"})
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
    AIFileFormatHandle none = nullptr;
    // An index equal to the count is past the end and gives kAIIndexError.
    EXPECT_EQ(formats.GetNthFileFormat(count, &none), kAIIndexError);
    // A pointer that is not a format handle gives kSPBadParameterError when the name pointer is
    // null, and kAIStaleHandleError otherwise.
    EXPECT_EQ(formats.GetFileFormatName(reinterpret_cast<AIFileFormatHandle>(&count), nullptr), kSPBadParameterError);
    const char *name = nullptr;
    EXPECT_EQ(formats.GetFileFormatName(reinterpret_cast<AIFileFormatHandle>(&count), &name), kAIStaleHandleError);
    // eps was found by name in the loop above; setting it changes the document's recorded format.
    ASSERT_EQ(formats.SetDocumentFileFormat(eps), kNoErr);
    EXPECT_EQ(doc.fileFormat, "Adobe Illustrator EPSF");
}

} // namespace

namespace {

TEST_F(HostActions, PasteGoesToTheLayerOfTheSameTitle)
{
    json art = Rect(0, 0, 10, 10, Fill(Cmyk(0, 0, 0, 1)));
    art["selected"] = true;
    open(Doc({Layer("ink", {art})}));
    ASSERT_EQ(kAIDocumentSuiteTable.Copy(), kNoErr);
    auto &target = open(Doc({Layer("other", json::array()), Layer("ink", json::array())}));
    // The current layer is set to "other", yet the paste below goes to "ink". Pasted art follows
    // the title of the layer it was copied from, not the current layer.
    target.currentLayer = target.layers.front();
    ASSERT_EQ(kAIDocumentSuiteTable.Paste(), kNoErr);
    ASSERT_EQ(target.layers.size(), 2u);
    EXPECT_TRUE(target.art(target.layer(target.layers.front())->group)->children.empty());
    EXPECT_EQ(target.art(target.layer(target.layers.back())->group)->children.size(), 1u);
    ASSERT_EQ(kAIDocumentSuiteTable.Paste(), kNoErr); // the clipboard keeps its art
    EXPECT_EQ(target.art(target.layer(target.layers.back())->group)->children.size(), 2u);
    // The paste is journalled as a clipboard entry.
    EXPECT_EQ(host.journal().entries().back()["clipboard"], "paste");
}

TEST_F(HostActions, PastedArtLiesOnTopInTheClipboardsOrder)
{
    const auto named = [](const char *name) {
        json art = Rect(0, 0, 10, 10, Fill(Cmyk(0, 0, 0, 1)));
        art["name"] = name;
        art["selected"] = true;
        return art;
    };
    open(Doc({Layer("ink", {named("a"), named("b"), named("c")})}));
    ASSERT_EQ(kAIDocumentSuiteTable.Copy(), kNoErr);
    json below = named("below");
    // Only the target's own art is left unselected.
    below.erase("selected");
    auto &target = open(Doc({Layer("ink", {below})}));
    const auto order = [&] {
        std::string names;
        for (host::model::Id id : target.art(target.layer(target.layers.front())->group)->children)
            names += target.art(id)->extra().name + " ";
        return names;
    };
    ASSERT_EQ(kAIDocumentSuiteTable.Paste(), kNoErr);
    // Pasted art goes above the art already there and keeps the clipboard's a b c order. A second
    // paste puts another a b c above the first.
    EXPECT_EQ(order(), "a b c below ");
    ASSERT_EQ(kAIDocumentSuiteTable.Paste(), kNoErr);
    EXPECT_EQ(order(), "a b c a b c below ");
}

} // namespace
