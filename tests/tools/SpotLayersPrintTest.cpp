// What a built ink layer prints: the document with its "Temp" layer is written as EPS by the host
// and separated by Ghostscript into one plate per ink; each plate must hold exactly the art of the
// ink layer it was built for.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Common/PluginMain.h"
#include "frame/SuitePointers.h"
#include "host/Host.h"
#include "host/model/Builder.h"
#include "tests/unit/OutputCheck.h"
#include "tools/helpers/SpotLayers.h"

namespace {

using namespace host::model;
using outputcheck::ReadPlate;
using outputcheck::RunTool;

class SpotLayerPrint : public ::testing::Test {
protected:
    void SetUp() override
    {
        host_ = std::make_unique<host::Host>(host::HostOptions{});
        plugin_ = host_->addPlugin(PluginMain, TSL_PLUGINS_DIR "/AI25/Korvane TessalineAI25.aip");
        ASSERT_EQ(host_->startup(plugin_), kNoErr);
        Document &doc = host_->documents().add(NewDocument("Label", 2, 200, 200));
        // Top layer: the unpainted bounding rectangle that fixes the box of every file.
        Layer &bounds = doc.insertLayer(doc.layers.front(), kPlaceAbove, "Bounds");
        AIPathStyle unpainted{};
        AddRectangle(doc, bounds.group, {0, 100, 100, 0}, &unpainted);
        // The art: a white underlay with a cut line, and a process patch with a cut line.
        AIColor white = Custom(doc, "RawWhite", SpotCmyk(0, 0, 0, 0.1));
        AIColor cut = Custom(doc, "CutContour", SpotCmyk(0, 1, 0, 0));
        AIPathStyle underlay = Filled(white);
        underlay.strokePaint = true;
        underlay.stroke.color = cut;
        underlay.stroke.width = 2;
        underlay.stroke.miterLimit = 4;
        AddRectangle(doc, LayerGroup(doc, 1), {10, 40, 40, 10}, &underlay);
        AIPathStyle patch = Filled(Cmyk(1, 0, 0, 0));
        patch.strokePaint = true;
        patch.stroke = underlay.stroke;
        AddRectangle(doc, LayerGroup(doc, 1), {60, 90, 90, 60}, &patch);
        AIPathStyle roland = Filled(Custom(doc, "RVW-MT-12A", SpotCmyk(0, 0, 0, 0.5)));
        AddRectangle(doc, LayerGroup(doc, 1), {60, 40, 90, 10}, &roland);
        ASSERT_EQ(acquireSuites(host_->basicSuite()), kNoErr);
    }

    void TearDown() override
    {
        releaseSuites(host_->basicSuite());
        host_->shutdownAll();
    }

    // Builds the ink layer, writes the document as EPS, separates it; then takes the layer back.
    std::filesystem::path Print(std::int32_t kind)
    {
        Document before = *host_->documents().current();
        EXPECT_EQ(MakeSpotLayer(kind), kNoErr);
        auto eps = dir_ / ("ink" + std::to_string(kind) + ".eps");
        SPPlatformFileReference file{};
        std::strncpy(file.path, eps.c_str(), sizeof file.path - 1);
        EXPECT_EQ(sAIDocument->WriteDocument(&file, "Adobe Illustrator EPSF", false), kNoErr);
        *host_->documents().current() = before;
        auto tif = dir_ / ("ink" + std::to_string(kind) + ".tif");
        auto r = RunTool({"gs", "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-dEPSCrop", "-r72", "-sDEVICE=tiffsep",
                          "-sCompression=none", "-sOutputFile=" + tif.string(), eps.string()});
        EXPECT_EQ(r.status, 0) << r.output;
        return tif;
    }

    // The ink of one plate at a point of the art (y up, from the box's lower left corner).
    int InkAt(const std::filesystem::path &composite, const std::string &ink, int x, int y)
    {
        auto name = composite.parent_path() / (composite.stem().string() + "(" + ink + ").tif");
        if (!std::filesystem::exists(name))
            return 0;
        auto plate = ReadPlate(name);
        return plate.inkAt(x, plate.height - 1 - y);
    }

    std::unique_ptr<host::Host> host_;
    SPPlugin *plugin_ = nullptr;
    outputcheck::ScratchDir dir_;
};

// Points: inside the white underlay, on its cut line, inside the process patch, on its cut line,
// inside the Roland metallic patch.
struct Probe {
    const char *what;
    int x, y;
};
constexpr Probe kUnderlay{"underlay", 25, 25}, kUnderlayEdge{"underlay edge", 10, 25},
    kPatch{"patch", 75, 75}, kPatchEdge{"patch edge", 60, 75}, kMetallic{"metallic", 75, 25};

TEST_F(SpotLayerPrint, TheWhiteLayerPrintsTheUnderlayWithoutItsCutLine)
{
    auto tif = Print(kSpotWhite);
    EXPECT_GT(InkAt(tif, "RawWhite", kUnderlay.x, kUnderlay.y), 200);
    EXPECT_EQ(InkAt(tif, "CutContour", kUnderlayEdge.x, kUnderlayEdge.y), 0);
    EXPECT_EQ(InkAt(tif, "CutContour", kPatchEdge.x, kPatchEdge.y), 0);
    EXPECT_EQ(InkAt(tif, "Cyan", kPatch.x, kPatch.y), 0);
}

TEST_F(SpotLayerPrint, TheColourLayerPrintsTheProcessPatchWithoutItsCutLine)
{
    auto tif = Print(kSpotColor);
    EXPECT_GT(InkAt(tif, "Cyan", kPatch.x, kPatch.y), 200);
    EXPECT_EQ(InkAt(tif, "CutContour", kPatchEdge.x, kPatchEdge.y), 0);
    EXPECT_EQ(InkAt(tif, "RawWhite", kUnderlay.x, kUnderlay.y), 0);
}

TEST_F(SpotLayerPrint, TheCutLayerPrintsEveryPaintedArtWithItsCutLine)
{
    auto tif = Print(kSpotCut);
    for (const Probe &edge : {kUnderlayEdge, kPatchEdge})
        EXPECT_GT(InkAt(tif, "CutContour", edge.x, edge.y), 200) << edge.what;
    EXPECT_GT(InkAt(tif, "RawWhite", kUnderlay.x, kUnderlay.y), 200);
    EXPECT_GT(InkAt(tif, "Cyan", kPatch.x, kPatch.y), 200);
}

TEST_F(SpotLayerPrint, ARolandMetallicPrintsInItsOwnInkAndAsMappedSilver)
{
    auto silver = Print(kSpotSilver);
    EXPECT_GT(InkAt(silver, "KVN_EM_01", kMetallic.x, kMetallic.y), 200);
    EXPECT_EQ(InkAt(silver, "RVW-MT-12A", kMetallic.x, kMetallic.y), 0);
    EXPECT_EQ(InkAt(silver, "RawWhite", kUnderlay.x, kUnderlay.y), 0);

    auto metallic = Print(kSpotMetallic);
    EXPECT_GT(InkAt(metallic, "RVW-MT-12A", kMetallic.x, kMetallic.y), 200);
    EXPECT_EQ(InkAt(metallic, "KVN_EM_01", kMetallic.x, kMetallic.y), 0);
    EXPECT_EQ(InkAt(metallic, "Cyan", kPatch.x, kPatch.y), 0);
}

} // namespace
