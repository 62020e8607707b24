// The bundle pictures and cursors, read back from the built bundles with a PNG reader: every
// picture a dialog layout, a dialog procedure, the text radio buttons or the launcher shows is in
// every bundle that shows it, at the size its item needs, with its dark variant in the bundles
// of the builds that look for one; the layered-output plug-in's set is what the picture function
// installs into a bundle of that plug-in; cursors have their tip on the hot spot.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "dialog/BundleResources.h"
#include "tests/unit/OutputCheck.h"
#include "tools/commands/Braille.h"
#include "tools/plugin/DialogLayouts.h"
#include "tools/plugin/Launcher.h"

namespace fs = std::filesystem;

namespace {

constexpr int kToolsHostVersions[] = {TSL_TOOLS_HOST_VERSIONS};
constexpr int kDarkPictureHostVersion = 25;

// A picture radio button draws its picture inside a frame of this many pixels on each side.
constexpr int kPictureRadioFrame = 4;
// The text radio button draws its picture at this height and its label this far from the left.
constexpr int kRadioPictureTop = 3;
constexpr int kRadioLabelLeft = 16;
constexpr int kRadioPictures[] = {9996, 9997, 9998, 9999};

constexpr const char *kPictureRadio = "ADM Picture Radio Button Type";
constexpr const char *kPictureStatic = "ADM Picture Static Type";
constexpr const char *kTextRadio = "ADM Text Radio Button Type";

struct Size {
    int width, height;
    bool operator==(const Size &) const = default;
};
constexpr Size kRadioPictureSize{14, 14};

std::ostream &operator<<(std::ostream &out, const Size &size)
{
    return out << size.width << " x " << size.height;
}

// What a bundle must hold: file name (without ".png") and size.
struct Wanted {
    std::string name;
    Size size;
    bool hasDarkVariant;
};

fs::path ToolsResources(int version)
{
    return fs::path(TSL_PLUGINS_DIR) / ("AI" + std::to_string(version)) /
           ("Korvane TessalineAI" + std::to_string(version) + ".aip") / "Contents" / "Resources";
}

fs::path LayeredResources(int version)
{
    return fs::path(TSL_LAYERED_PICTURE_BUNDLES) / ("Layered" + std::to_string(version) + ".aip") / "Contents" /
           "Resources";
}

const DialogItemLayout &LayoutRow(DialogID layout, std::int16_t item)
{
    for (const DialogItemLayout *row = FindDialog(layout)->items; row->itemNumber != kEndOfLayout; ++row)
        if (row->itemNumber == item)
            return *row;
    throw std::runtime_error("no item " + std::to_string(item) + " in layout " + std::to_string(layout));
}

// The size of the picture an item shows: a picture radio button's frame takes its share.
Size PictureSizeFor(const DialogItemLayout &row)
{
    if (std::strcmp(row.itemType, kPictureRadio) == 0)
        return {row.width - 2 * kPictureRadioFrame, row.height - 2 * kPictureRadioFrame};
    return {row.width, row.height};
}

void Want(std::vector<Wanted> &wanted, std::string name, Size size, bool hasDarkVariant = true)
{
    for (const Wanted &w : wanted)
        if (w.name == name) {
            EXPECT_EQ(w.size, size) << name << " is shown at two sizes";
            return;
        }
    wanted.push_back({std::move(name), size, hasDarkVariant});
}

// Pictures that a dialog's procedure gives an item later, in place of the layout's picture.
struct LaterPicture {
    DialogID layout;
    std::int16_t item;
    int picture;
};
constexpr LaterPicture kToolsLaterPictures[] = {
    {kBraillePrintLayout, 64, 16092}, // standard mode's composite orders
    {kBraillePrintLayout, 65, 16093},
};

// Everything the tools plug-in's dialogs and launcher show, from its own tables.
std::vector<Wanted> ToolsPictures()
{
    std::vector<Wanted> wanted;
    bool hasTextRadio = false;
    for (const DialogTableRow &dialog : DialogTable())
        for (const DialogItemLayout *row = dialog.items; row->itemNumber != kEndOfLayout; ++row) {
            if (std::strcmp(row->itemType, kTextRadio) == 0) {
                hasTextRadio = true;
                EXPECT_GE(row->height, kRadioPictureTop + kRadioPictureSize.height) << "radio " << row->itemNumber;
            }
            if ((std::strcmp(row->itemType, kPictureRadio) == 0 || std::strcmp(row->itemType, kPictureStatic) == 0) &&
                row->value != 0)
                Want(wanted, std::to_string(row->value), PictureSizeFor(*row));
        }
    for (const LaterPicture &later : kToolsLaterPictures)
        Want(wanted, std::to_string(later.picture), PictureSizeFor(LayoutRow(later.layout, later.item)));
    EXPECT_TRUE(hasTextRadio);
    EXPECT_LT(kRadioPictureSize.width, kRadioLabelLeft);
    for (int picture : kRadioPictures)
        Want(wanted, std::to_string(picture), kRadioPictureSize);
    for (const LauncherAction &action : LauncherActions())
        Want(wanted, "launcher-" + std::to_string(action.buttonNumber), {24, 24});
    return wanted;
}

// Everything the layered-output plug-in's dialogs show: the preview tools (chosen and plain),
// the zoom pictures beside the slider, the about box's two names, the PDF placement samples,
// the text radio buttons, and the preview cursors.
std::vector<Wanted> LayeredPictures()
{
    std::vector<Wanted> wanted;
    for (int picture : {16054, 16055, 16056, 16057, 16058, 16059})
        Want(wanted, std::to_string(picture), {32, 32});
    Want(wanted, "16061", {20, 20});
    Want(wanted, "16062", {20, 20});
    Want(wanted, "16063", {109, 20});
    Want(wanted, "16064", {128, 25});
    Want(wanted, "17000", {100, 100});
    Want(wanted, "17001", {100, 100});
    for (int picture : kRadioPictures)
        Want(wanted, std::to_string(picture), kRadioPictureSize);
    for (int cursor : {16010, 16011, 16013, 16014, 16015})
        Want(wanted, "c" + std::to_string(cursor), {24, 24}, false);
    return wanted;
}

std::set<std::string> PngFiles(const fs::path &folder)
{
    std::set<std::string> names;
    for (const auto &entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".png")
            names.insert(entry.path().filename().string());
    return names;
}

// The PNG, or a failure naming the file when it is missing or no PNG.
bool ReadPicture(const fs::path &file, outputcheck::Png &png)
{
    try {
        png = outputcheck::ReadPng(file);
        return true;
    } catch (const std::exception &error) {
        ADD_FAILURE() << file << ": " << error.what();
        return false;
    }
}

bool HasContent(const outputcheck::Png &png)
{
    for (int y = 0; y < png.height; ++y)
        for (int x = 0; x < png.width; ++x)
            if (png.at(x, y)[0] != 0)
                return true;
    return false;
}

// The bundle holds exactly the wanted pictures, each a PNG of its size, with dark variants that
// really differ from the light picture where the build looks for them.
void ExpectBundle(const fs::path &resources, const std::vector<Wanted> &wanted, bool darkVariants)
{
    SCOPED_TRACE(resources.string());
    ASSERT_TRUE(fs::is_directory(resources));
    std::set<std::string> expected;
    for (const Wanted &w : wanted) {
        SCOPED_TRACE(w.name);
        expected.insert(w.name + ".png");
        outputcheck::Png light;
        if (ReadPicture(resources / (w.name + ".png"), light)) {
            EXPECT_EQ((Size{light.width, light.height}), w.size);
            EXPECT_TRUE(HasContent(light));
        }
        if (darkVariants && w.hasDarkVariant) {
            expected.insert(w.name + "-d.png");
            outputcheck::Png dark;
            if (ReadPicture(resources / (w.name + "-d.png"), dark)) {
                EXPECT_EQ((Size{dark.width, dark.height}), w.size);
                EXPECT_NE(dark.argb, light.argb) << "the dark variant is drawn for the dark ground";
            }
        }
    }
    EXPECT_EQ(PngFiles(resources), expected);
}

TEST(BundlePictures, EveryToolsBundleHoldsWhatItsDialogsAndLauncherShow)
{
    const std::vector<Wanted> wanted = ToolsPictures();
    for (int version : kToolsHostVersions)
        ExpectBundle(ToolsResources(version), wanted, version == kDarkPictureHostVersion);
}

TEST(BundlePictures, TheLayeredSetIsWhatItsDialogsShow)
{
    const std::vector<Wanted> wanted = LayeredPictures();
    ExpectBundle(LayeredResources(25), wanted, true);
    ExpectBundle(LayeredResources(24), wanted, false);
}

TEST(BundlePictures, CursorTipsLieOnTheirHotSpots)
{
    for (int cursor : {16010, 16011, 16013, 16014, 16015}) {
        SCOPED_TRACE(cursor);
        outputcheck::Png png;
        if (!ReadPicture(LayeredResources(25) / ("c" + std::to_string(cursor) + ".png"), png))
            continue;
        const wxPoint hotSpot = CursorHotSpot(cursor, true);
        const std::uint8_t *tip = png.at(hotSpot.x, hotSpot.y);
        EXPECT_GE(tip[0], 160) << "the hot spot is on the drawing";
        EXPECT_LE(std::max({tip[1], tip[2], tip[3]}), 96) << "the hot spot is on the dark line, not its edge";
        for (auto [x, y] : {std::pair{0, png.height - 1}, {png.width - 1, 0}})
            EXPECT_EQ(png.at(x, y)[0], 0) << "transparent around the drawing";
    }
}

TEST(BundlePictures, TextRadioStatesHaveFourDistinctPictures)
{
    for (int version : kToolsHostVersions) {
        std::set<std::vector<std::uint8_t>> drawings;
        for (int picture : kRadioPictures) {
            outputcheck::Png png;
            if (ReadPicture(ToolsResources(version) / (std::to_string(picture) + ".png"), png))
                drawings.insert(png.argb);
        }
        EXPECT_EQ(drawings.size(), std::size(kRadioPictures)) << version;
    }
}

// Every picture of the source list is drawn from a source that exists and is rendered once.
TEST(BundlePictures, EveryListedPictureHasItsSourceAndRendering)
{
    std::ifstream list(fs::path(TSL_SOURCE_DIR) / "resources" / "pictures" / "Pictures.txt");
    ASSERT_TRUE(list);
    std::string line;
    int entries = 0;
    while (std::getline(list, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        std::string name, source, size, plugins, dark;
        ASSERT_TRUE(fields >> name >> source >> size >> plugins >> dark) << line;
        SCOPED_TRACE(name);
        ++entries;
        EXPECT_TRUE(fs::is_regular_file(fs::path(TSL_SOURCE_DIR) / "resources" / "pictures" / source));
        outputcheck::Png png;
        if (ReadPicture(fs::path(TSL_PICTURES_DIR) / (name + ".png"), png)) {
            EXPECT_EQ(std::to_string(png.width) + "x" + std::to_string(png.height), size);
        }
        EXPECT_EQ(fs::exists(fs::path(TSL_PICTURES_DIR) / (name + "-d.png")), dark == "yes");
    }
    EXPECT_GT(entries, 0);
}

} // namespace
