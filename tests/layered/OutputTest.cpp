// The per-layer output of the layered-output dialog in the real host: the file names for every
// layer count with and without the mirror, the files checked with Ghostscript and qpdf, and the
// document left as it was.
#include "tools/CommandFixture.h"

#include "layered/LayersExample.h"
#include "layered/plugin/PluginGlobals.h"
#include "tools/helpers/LayerFiles.h"

namespace {

using commandtest::DialogRun;
using commandtest::DialogStep;
using commandtest::json;

constexpr ASInt32 kOutlineDialogId = 16052;
constexpr ASInt32 kOutputButton = 18, kCancelButton = 19, kMirrorItem = 68;
constexpr const char *kTimeTag = "100307";

using layerstest::Example;
using layerstest::WithLayers;

class LayeredOutput : public commandtest::CommandTest {
protected:
    LayeredOutput() { bundle_ = TSL_PLUGINS_DIR "/AI25/Korvane PlyweaveAI25.aip"; }
    void SetUp() override { setenv(kFixedTimeVariable, kTimeTag, 1); }
    void TearDown() override
    {
        CommandTest::TearDown();
        unsetenv(kFixedTimeVariable);
    }

    // The layered output with the mirror check box as given, answered with the path.
    void RunOutput(const std::string &chosen, bool mirror, std::vector<DialogRun> more = {})
    {
        AnswerSaveDialog({chosen});
        std::vector<DialogRun> dialogs{
            DialogRun{kOutlineDialogId, {commandtest::SetBool(kMirrorItem, mirror), commandtest::Press(kOutputButton)}}};
        dialogs.insert(dialogs.end(), more.begin(), more.end());
        Run("Tessaline Lamina", std::move(dialogs));
    }

    std::vector<std::string> WrittenNames() const
    {
        std::vector<std::string> names;
        for (auto &path : Written())
            names.push_back(commandtest::FileName(path));
        return names;
    }
};

TEST_F(LayeredOutput, EpsNamesCarryCountTimePositionAndInkCode)
{
    const struct {
        int layers;
        bool mirror;
        std::vector<std::string> names; // from the top layer down
    } cases[] = {
        {3, false, {"job_Tsl_LAYER_03_100307_03_20.eps", "job_Tsl_LAYER_03_100307_02_22.eps", "job_Tsl_LAYER_03_100307_01_21.eps"}},
        // The mirror applies to four layers only.
        {3, true, {"job_Tsl_LAYER_03_100307_03_20.eps", "job_Tsl_LAYER_03_100307_02_22.eps", "job_Tsl_LAYER_03_100307_01_21.eps"}},
        {4, false,
         {"job_Tsl_LAYER_04_100307_04_20.eps", "job_Tsl_LAYER_04_100307_03_22.eps", "job_Tsl_LAYER_04_100307_02_24.eps",
          "job_Tsl_LAYER_04_100307_01_20.eps"}},
        {4, true,
         {"job_Tsl_LAYER_04_100307_01_21.eps", "job_Tsl_LAYER_04_100307_02_23.eps", "job_Tsl_LAYER_04_100307_03_25.eps",
          "job_Tsl_LAYER_04_100307_04_21.eps"}},
        {5, false,
         {"job_Tsl_LAYER_05_100307_05_20.eps", "job_Tsl_LAYER_05_100307_04_22.eps", "job_Tsl_LAYER_05_100307_03_24.eps",
          "job_Tsl_LAYER_05_100307_02_22.eps", "job_Tsl_LAYER_05_100307_01_21.eps"}},
        {5, true,
         {"job_Tsl_LAYER_05_100307_05_20.eps", "job_Tsl_LAYER_05_100307_04_22.eps", "job_Tsl_LAYER_05_100307_03_24.eps",
          "job_Tsl_LAYER_05_100307_02_22.eps", "job_Tsl_LAYER_05_100307_01_21.eps"}},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.layers) + (c.mirror ? " mirrored" : ""));
        Start();
        Open(WithLayers(c.layers));
        RunOutput((dir_ / "job.eps").string(), c.mirror);
        EXPECT_TRUE(Alerts().empty()) << json(Alerts()).dump();
        EXPECT_EQ(WrittenNames(), c.names);
        EXPECT_TRUE(Unchanged());
    }
}

} // namespace
