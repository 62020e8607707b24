// The art-kind x output matrix: every art kind of the document format (the rows of MatrixArt),
// each also on a hidden, locked, non-printing and template layer and sub-layer, run through every
// output of both plug-ins in the real host (the columns below). Each cell compares what the
// output's files print there, ink by ink and pixel by pixel (Ghostscript's tiffsep for EPS and PDF,
// cairo for PNG), with what the one-EPS output prints of the same art, or with the rule the
// command gives for that kind; the one EPS itself is held to what each kind must print. A cell
// that disagrees because of a known fault is named in kKnown; it must go on disagreeing, so the
// table says what is true. Every EPS is also measured by Ghostscript's bbox device against its
// %%BoundingBox, every PDF checked by qpdf, and every file's box held to what the run prints.
// One test per output, so CTest runs the columns side by side.
#include "layered/BothPlugins.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <sstream>

#include "MatrixArt.h"
#include "MatrixRender.h"
#include "host/output/EpsWriter.h"
#include "kit/LayerFiles.h"

namespace {

namespace fs = std::filesystem;
namespace fx = outputcheck::fixtures;
using commandtest::DialogRun;
using commandtest::Press;
using commandtest::SetBool;
using commandtest::SetText;
using matrix::CellInks;
using matrix::InkArea;
using matrix::json;
using matrix::Sheet;

constexpr const char *kTimeTag = "120000";
const std::string kListingHeader = "Filesystem  Size  Used  Avail  Capacity  iused  ifree  %iused  Mounted on";

// The dialogs and items the outputs are driven through.
constexpr ASInt32 kReliefDialog = 16079, kBrailleDialog = 16089, kStandardBraille = 55, kWhiteBlackDialog = 16062;
constexpr ASInt32 kLayeredDialog = 16052, kLayeredOutputButton = 18, kPdfTypeDialog = 16055, kPdfOk = 87,
                  kLikeArtboard = 89, kFitArt = 90;
// The margin of a layered PDF page fitted to the art: 0.5 mm on every side.
constexpr double kFitMargin = 72 * 0.5 / 25.4;
constexpr ASInt32 kWatermarkDialog = 16088, kHotFolderItem = 30;

// The inks of the emboss and braille files (standard modes).
constexpr const char *kEmbossInk = "KvnEmboss_Clear";
constexpr const char *kBrailleInk = "KvnBraille_Clear";
// The white backing of the white/black command, as it paints it.
constexpr const char *kBackingInk = "Yellow";

const char *const kProcessInks[] = {"Cyan", "Magenta", "Yellow", "Black"};

bool IsProcess(const std::string &ink)
{
    return std::find(std::begin(kProcessInks), std::end(kProcessInks), ink) != std::end(kProcessInks);
}

// The per-ink file of an ink family, by its layer code.
const char *InkFileCode(matrix::InkFamily family)
{
    switch (family) {
    case matrix::InkFamily::White: return "01";
    case matrix::InkFamily::Clear: return "02";
    case matrix::InkFamily::Process: break;
    }
    return "05";
}

// Whether an ink may print in the per-ink file of that code.
bool InkBelongsTo(const std::string &ink, const std::string &code)
{
    if (code == "05")
        return IsProcess(ink);
    if (code == "01")
        return ink == "RawWhite";
    if (code == "02")
        return ink == "RawClear";
    return true;
}

// ---- the layout of the documents ----

// Rows of the main document by placement; the watermark document puts its white shapes in the
// row of the locked layer, which it has not.
constexpr int kWatermarkRow = 1;

// The top-level layer (1 is the top) a placement's row lies on in the main document.
int MainLayerOf(const matrix::Placement &p)
{
    if (p.subLayer)
        return 1;
    static const std::map<std::string, int> kLayers{
        {"layer", 1}, {"locked layer", 2}, {"non-printing layer", 3}, {"template layer", 4}, {"hidden layer", 5}};
    return kLayers.at(p.name);
}

// The kinds the relief and braille outputs take as their selection: the path of the top layer and,
// for braille, the paths on a hidden and a non-printing sub-layer too.
const std::vector<std::string> kSelectedKinds{"path"};

// The white shapes a watermark layer may hold, each drawable white or, for its footprint, black.
struct WhiteShape {
    const char *name;
    json (*art)(double x, double y, const json &paint);
};

json PaintedBox(double l, double b, double r, double t, const json &paint)
{
    return fx::Rect(l, b, r, t, {{"fill", {{"on", true}, {"color", paint}}}, {"stroke", {{"on", false}, {"color", "none"}}}});
}

const WhiteShape kWhiteShapes[] = {
    {"path", [](double x, double y, const json &paint) { return PaintedBox(x + 5, y + 5, x + 25, y + 25, paint); }},
    {"compound path",
     [](double x, double y, const json &paint) {
         json outer = PaintedBox(x + 5, y + 5, x + 25, y + 25, paint), inner = PaintedBox(x + 10, y + 10, x + 20, y + 20, paint);
         outer["style"]["evenOdd"] = inner["style"]["evenOdd"] = true;
         return json{{"kind", "compoundPath"}, {"art", {outer, inner}}};
     }},
    {"group",
     [](double x, double y, const json &paint) {
         return json{{"kind", "group"},
                     {"art", {PaintedBox(x + 5, y + 5, x + 14, y + 25, paint), PaintedBox(x + 16, y + 5, x + 25, y + 25, paint)}}};
     }},
    {"clip group",
     [](double x, double y, const json &paint) {
         json clip = PaintedBox(x + 5, y + 5, x + 25, y + 25, paint);
         clip["style"]["fill"]["on"] = false;
         clip["style"]["clip"] = true;
         return json{{"kind", "group"}, {"clipped", true}, {"art", {clip, PaintedBox(x, y, x + 30, y + 15, paint)}}};
     }},
    {"text",
     [](double x, double y, const json &paint) {
         return json{{"kind", "text"}, {"text", "H"}, {"font", "DejaVu Sans"}, {"size", 18.0}, {"position", {x + 9, y + 8}},
                     {"style", {{"fill", {{"on", true}, {"color", paint}}}, {"stroke", {{"on", false}, {"color", "none"}}}}}};
     }},
    {"white gradient",
     [](double x, double y, const json &paint) {
         const bool white = paint.contains("cmyk") && paint["cmyk"][3] == 0.0;
         return PaintedBox(x + 5, y + 5, x + 25, y + 25,
                           {{"gradient", white ? "White to white" : "Black to black"}, {"origin", {x + 5, y + 15}},
                            {"angle", 0.0}, {"length", 20.0}});
     }},
};

json WhiteShapeGradients()
{
    auto stop = [](json color, double ramp) {
        return json{{"color", color}, {"midPoint", 50.0}, {"rampPoint", ramp}, {"opacity", 1.0}};
    };
    return {{{"name", "White to white"}, {"type", "linear"},
             {"stops", {stop({{"gray", 0.0}}, 0), stop(fx::Cmyk(0, 0, 0, 0), 100)}}},
            {{"name", "Black to black"}, {"type", "linear"},
             {"stops", {stop({{"gray", 1.0}}, 0), stop(fx::Cmyk(0, 0, 0, 1), 100)}}}};
}

// ---- what a run printed ----

// One file (or preview) a run wrote, with the part it plays in the run.
struct Print {
    std::string role;
    fs::path file;
    Sheet sheet;
};

// A cell's inks compared with what they should be: the same inks, each with about the same number
// of pixels over about the same box. Empty when they agree, else what differs.
std::string Compare(const CellInks &actual, const CellInks &expected, bool boxes = true)
{
    std::ostringstream out;
    auto describe = [](const CellInks &inks) {
        std::ostringstream s;
        for (const auto &[ink, area] : inks)
            s << ink << " " << area.pixels << " px [" << area.box[0] << " " << area.box[1] << " " << area.box[2] << " "
              << area.box[3] << "] ";
        return inks.empty() ? std::string("nothing") : s.str();
    };
    std::set<std::string> inks;
    for (const auto &[ink, area] : actual)
        inks.insert(ink);
    for (const auto &[ink, area] : expected)
        inks.insert(ink);
    bool differ = false;
    for (const std::string &ink : inks) {
        const InkArea a = actual.count(ink) ? actual.at(ink) : InkArea{}, e = expected.count(ink) ? expected.at(ink) : InkArea{};
        const int tolerance = std::max(6, std::max(a.pixels, e.pixels) / 10);
        if (std::abs(a.pixels - e.pixels) > tolerance) {
            differ = true;
            continue;
        }
        if (boxes && a.pixels > tolerance && e.pixels > tolerance)
            for (int i = 0; i < 4; ++i)
                differ = differ || std::abs(a.box[std::size_t(i)] - e.box[std::size_t(i)]) > 2;
    }
    if (differ)
        out << "prints " << describe(actual) << "where it should print " << describe(expected);
    return out.str();
}

// A preview's cell compared with the art's footprint: shown where the art prints and nowhere else,
// over about the art's box. Art in a pale special ink (white, clear) may be drawn too pale to tell
// from the page: only that it shows nowhere else is held to. Empty when they agree.
std::string ComparePreview(const CellInks &actual, const CellInks &art, matrix::InkFamily family)
{
    const auto shown = actual.find(matrix::kShown);
    const auto printed = art.find(matrix::kAnyInk);
    const bool shows = shown != actual.end(), prints = printed != art.end();
    if (shows && !prints)
        return "shows " + std::to_string(shown->second.pixels) + " px where the art prints nothing";
    if (!prints || family != matrix::InkFamily::Process)
        return {};
    if (!shows)
        return "shows nothing where the art prints";
    for (int i = 0; i < 4; ++i)
        if (std::abs(shown->second.box[std::size_t(i)] - printed->second.box[std::size_t(i)]) > 2)
            return "shows over another box than the art prints";
    return {};
}

// All of a cell's ink as one ink: the footprint the art covers (for a preview, the pixels shown).
CellInks Footprint(const CellInks &cell, const std::string &as)
{
    const auto any = cell.find(matrix::kAnyInk);
    if (any == cell.end())
        return {};
    if (as == matrix::kShown)
        return {{as, any->second}};
    return {{as, any->second}, {matrix::kAnyInk, any->second}};
}

std::string Box(const std::array<int, 4> &b)
{
    return std::to_string(b[0]) + " " + std::to_string(b[1]) + " " + std::to_string(b[2]) + " " + std::to_string(b[3]);
}

// ---- the known faults ----

// A cell that disagrees for a known reason: an output, a kind and a placement ("" matches every
// one), a role of the run's files ("" matches every file) and the reason. It must go on
// disagreeing wherever the art prints.
struct Known {
    const char *output, *kind, *placement, *role, *reason;
};

// None is known today: every cell agrees.
const std::vector<Known> kKnown;

const Known *FindKnown(const std::string &output, const std::string &kind, const std::string &placement,
                       const std::string &role)
{
    for (const Known &k : kKnown)
        if ((!*k.output || output == k.output) && (!*k.kind || kind == k.kind) && (!*k.placement || placement == k.placement) &&
            (!*k.role || role == k.role))
            return &k;
    return nullptr;
}

// ---- the runs ----

class OutputMatrix : public layerstest::BothPlugins, public ::testing::WithParamInterface<const char *> {
protected:
    void SetUp() override
    {
        ::setenv(kFixedTimeVariable, kTimeTag, 1);
        files_ = dir_ / "files";
        fs::create_directories(files_);
        matrix::MakePlacedFiles(files_);
    }

    void TearDown() override
    {
        BothPlugins::TearDown();
        for (const char *name : {kFixedTimeVariable, "TSL_TOOL_PATH", "STANDIN_RECORDS", "STANDIN_LISTING"})
            ::unsetenv(name);
    }

    // The main document: the top layer "Layer" with the anchors, its row and the sub-layers, then
    // the locked, non-printing, template and hidden layers, each with its row.
    // Rows outside only (when given) are left empty.
    json MainDocument(const std::vector<std::string> &selected = {}, const std::set<int> &selectedRows = {0},
                      const std::optional<std::set<int>> &only = std::nullopt)
    {
        const auto &placements = matrix::Placements();
        auto rowArt = [&](int row) {
            if (only && !only->count(row))
                return json::array();
            return matrix::RowArt(row, files_, selectedRows.count(row) ? selected : std::vector<std::string>{});
        };
        json top = rowArt(0);
        for (std::size_t r = 0; r < placements.size(); ++r)
            if (placements[r].subLayer)
                top.push_back(matrix::PlacementLayer(placements[r], placements[r].name, rowArt(int(r))));
        json layers = {matrix::PlacementLayer(placements[0], "Layer", top)};
        for (std::size_t r = 1; r < placements.size(); ++r)
            if (!placements[r].subLayer)
                layers.push_back(matrix::PlacementLayer(placements[r], placements[r].name, rowArt(int(r))));
        return matrix::Document(layers);
    }

    // The watermark's document: white shapes on the top layer, a hidden layer, and the colour layer
    // at the bottom with its row, the anchors and the sub-layers. With black, the shapes are black:
    // where the white ones lie.
    json WatermarkDocument(bool black = false)
    {
        const auto &placements = matrix::Placements();
        json shapes = json::array();
        for (std::size_t c = 0; c < std::size(kWhiteShapes); ++c) {
            const auto [x, y] = matrix::CellOrigin(int(c), kWatermarkRow);
            shapes.push_back(kWhiteShapes[c].art(x, y, black ? fx::Cmyk(0, 0, 0, 1) : fx::Cmyk(0, 0, 0, 0)));
        }
        json colour = matrix::Anchors();
        for (json &art : matrix::RowArt(0, files_))
            colour.push_back(art);
        for (std::size_t r = 0; r < placements.size(); ++r)
            if (placements[r].subLayer)
                colour.push_back(matrix::PlacementLayer(placements[r], placements[r].name, matrix::RowArt(int(r), files_)));
        const int hidden = matrix::PlacementRow("hidden layer");
        json doc = matrix::Document({fx::Layer("Watermark", shapes),
                                     matrix::PlacementLayer(placements[std::size_t(hidden)], "Hidden", matrix::RowArt(hidden, files_)),
                                     fx::Layer("Colour", colour)});
        for (json &g : WhiteShapeGradients())
            doc["gradients"].push_back(g);
        return doc;
    }

    void OpenDocument(const json &doc, bool perInk = false, bool both = false)
    {
        if (both) {
            if (host_) {
                host_->shutdownAll();
                host_.reset();
            }
            StartBoth();
            host_->preferences().put("Tessaline", "PrintLayerCheck", perInk);
        } else {
            Start({{"PrintLayerCheck", perInk}});
        }
        Open(doc);
    }

    // The files the last run wrote, in order, each read by the real tools.
    std::vector<Print> Read(const std::vector<std::string> &paths, const std::function<std::string(const std::string &)> &role,
                            const std::function<Sheet(const fs::path &)> &read)
    {
        std::vector<Print> prints;
        for (const std::string &path : paths)
            prints.push_back({role(commandtest::FileName(path)), path, read(path)});
        return prints;
    }

    static Sheet ReadPageEps(const fs::path &eps) { return matrix::ReadEps(eps, matrix::kPageWidth, matrix::kPageHeight); }

    // The one-EPS output of the open document.
    std::vector<Print> OneEps(const std::string &name)
    {
        AnswerSaveDialog({(dir_ / name).string()});
        Run("Tessaline Tessaline Output");
        return Read(Written(), [](const std::string &) { return std::string("file"); }, ReadPageEps);
    }

    // The ink code of a per-ink file (the emboss file's name goes on after its code).
    static std::string InkRole(const std::string &name)
    {
        std::smatch m;
        if (std::regex_search(name, m, std::regex(R"(_\d\d_(\d\d)(\d*)\.eps$)")))
            return m[2].length() ? "emboss" : m[1].str();
        return name;
    }

    // A file of the layered output: the layer (1 is the top) by the layer count and its print
    // position.
    static std::string LayerRole(const std::string &name)
    {
        std::smatch m;
        if (std::regex_search(name, m, std::regex(R"(_(\d\d)_\d{6}_(\d\d)_\d\d\.(eps|pdf)$)")))
            return "layer " + std::to_string(std::stoi(m[1]) - std::stoi(m[2]) + 1);
        return name;
    }

    void ShareFolders(const fs::path &jobs, const fs::path &share)
    {
        ::setenv("TSL_TOOL_PATH", TSL_SOURCE_DIR "/tests/platform/standin-tools", 1);
        ::setenv("STANDIN_RECORDS", records_.path().c_str(), 1);
        ::setenv("STANDIN_LISTING", (records_ / "listing").c_str(), 1);
        fs::create_directories(share / "Tsl7" / "Tandora");
        std::ofstream(records_ / "listing") << kListingHeader << "\n"
                                            << "//bob@fs1/Jobs  1.8Ti  1.2Ti  620Gi  67%  0  0  100%  " << jobs.string() << "\n"
                                            << "//bob@fs1/KorvaneCmn  1.8Ti  1.2Ti  620Gi  67%  0  0  100%  "
                                            << share.string() << "\n";
    }

    // The box the files of a run must carry: the box the host's EPS writer gives a document
    // holding only the rows that print in the run, on layers that all print.
    std::array<int, 4> RunBox(const std::set<int> &rows)
    {
        json doc = MainDocument({}, {}, rows);
        std::function<void(json &)> print = [&](json &layer) {
            layer["visible"] = layer["printed"] = true;
            layer["template"] = false;
            for (json &art : layer["art"])
                if (art["kind"] == "layer")
                    print(art);
        };
        for (json &layer : doc["layers"])
            print(layer);
        OpenDocument(doc);
        const fs::path file = dir_ / "box.eps";
        host::output::WriteEps(Doc(), file);
        return matrix::DeclaredBox(file);
    }

    fs::path files_;
    outputcheck::ScratchDir records_, jobs_, share_;
};


// ---- the columns ----

// What one output wrote for the matrix and how each of its cells is judged.
struct ColumnRun {
    std::vector<Print> prints;
    // The one EPS of the same document: what the art prints.
    std::shared_ptr<const Sheet> reference;
    // The roles the run writes, each once.
    std::vector<std::string> roles;
    // The rows of the grid the run's cells are judged in.
    std::vector<int> rows;
    // Why a cell of a file disagrees (empty: it agrees).
    std::function<std::string(const Print &, int column, int row, const CellInks &)> judge;
    // The %%BoundingBox every EPS of the run must carry, when the run has one box.
    std::optional<std::array<int, 4>> box;
};

std::vector<int> AllRows()
{
    std::vector<int> rows;
    for (std::size_t r = 0; r < matrix::Placements().size(); ++r)
        rows.push_back(int(r));
    return rows;
}

CellInks CellOf(const Sheet &sheet, int column, int row)
{
    const auto [x, y] = matrix::CellOrigin(column, row);
    return sheet.Cell(x, y, matrix::kCell);
}

const matrix::Placement &PlacementAt(int row)
{
    return matrix::Placements()[std::size_t(row)];
}

const matrix::ArtKind &KindAt(int column)
{
    return matrix::ArtKinds()[std::size_t(column)];
}

// The footprint of the art a relief or braille run takes (the selected kinds of the top layer's
// row) in that run's ink; nothing elsewhere.
CellInks SelectedFootprint(const Sheet &reference, int column, int row, const std::string &ink)
{
    const bool selected = row == 0 && std::count(kSelectedKinds.begin(), kSelectedKinds.end(), KindAt(column).name);
    return selected ? Footprint(CellOf(reference, column, row), ink) : CellInks{};
}

// What the one EPS prints of a kind, by the kind's own rule: inks of its family only, over its
// box, covering as much of it as the kind covers.
std::string KindRule(int column, const CellInks &cell)
{
    const matrix::ArtKind &kind = KindAt(column);
    std::ostringstream out;
    for (const auto &[ink, area] : cell) {
        if (ink == matrix::kAnyInk)
            continue;
        const bool belongs = kind.family == matrix::InkFamily::Process ? IsProcess(ink)
                             : kind.family == matrix::InkFamily::White ? ink == "RawWhite"
                                                                       : ink == "RawClear";
        if (!belongs)
            out << "ink " << ink << " is not the kind's; ";
    }
    const auto all = cell.find(matrix::kAnyInk);
    if (all == cell.end())
        return out.str() + "prints nothing";
    const InkArea &a = all->second;
    const auto &b = kind.box;
    const double area = double(b[2] - b[0]) * double(b[3] - b[1]);
    for (int i : {0, 1})
        if (a.box[std::size_t(i)] < b[std::size_t(i)] - 1 || (kind.solid && a.box[std::size_t(i)] > b[std::size_t(i)] + 1))
            out << "ink outside its box; ";
    for (int i : {2, 3})
        if (a.box[std::size_t(i)] > b[std::size_t(i)] + 1 || (kind.solid && a.box[std::size_t(i)] < b[std::size_t(i)] - 1))
            out << "ink outside its box; ";
    if (kind.solid && a.pixels < 0.9 * area)
        out << "covers " << a.pixels << " of " << area << " px; ";
    if (!kind.solid && a.pixels > 0.9 * area)
        out << "covers " << a.pixels << " of " << area << " px, which it does not; ";
    return out.str();
}

class OutputMatrixColumns : public OutputMatrix {
public:
    std::shared_ptr<const Sheet> Reference(const json &doc)
    {
        OpenDocument(doc);
        const auto prints = OneEps("reference.eps");
        EXPECT_EQ(prints.size(), 1u);
        return std::make_shared<const Sheet>(prints.empty() ? Sheet{} : prints.front().sheet);
    }

    ColumnRun OneEpsColumn()
    {
        ColumnRun run;
        OpenDocument(MainDocument());
        run.prints = OneEps("one.eps");
        run.reference = std::make_shared<const Sheet>(run.prints.empty() ? Sheet{} : run.prints.front().sheet);
        run.roles = {"file"};
        run.rows = AllRows();
        run.judge = [](const Print &, int column, int row, const CellInks &cell) {
            return PlacementAt(row).prints ? KindRule(column, cell) : Compare(cell, {});
        };
        run.box = RunBox({0, 1, 6});
        return run;
    }

    // The per-ink files: each art in the file of its ink, as the one EPS prints it, nothing else.
    static std::function<std::string(const Print &, int, int, const CellInks &)> PerInkJudge(std::shared_ptr<const Sheet> reference)
    {
        return [reference](const Print &print, int column, int row, const CellInks &cell) {
            std::string inks;
            for (const auto &[ink, area] : cell)
                if (ink != matrix::kAnyInk && !InkBelongsTo(ink, print.role))
                    inks += "ink " + ink + " in file " + print.role + "; ";
            const CellInks expected = print.role == InkFileCode(KindAt(column).family) ? CellOf(*reference, column, row)
                                                                                     : CellInks{};
            return inks + Compare(cell, expected);
        };
    }

    ColumnRun PerInkColumn()
    {
        ColumnRun run;
        run.reference = Reference(MainDocument());
        OpenDocument(MainDocument(), true);
        AnswerSaveDialog({(dir_ / "ink.eps").string()});
        Run("Tessaline Tessaline Output");
        run.prints = Read(Written(), InkRole, ReadPageEps);
        run.roles = {"01", "05", "02"};
        run.rows = AllRows();
        run.judge = PerInkJudge(run.reference);
        run.box = RunBox({0, 1, 6});
        return run;
    }

    ColumnRun ReliefColumn()
    {
        ColumnRun run;
        run.reference = Reference(MainDocument());
        OpenDocument(MainDocument(kSelectedKinds), true);
        AnswerSaveDialog({(dir_ / "relief.eps").string()});
        Run("Tessaline 2.5D Tsl Output", {DialogRun{kReliefDialog, {Press(1)}}});
        run.prints = Read(Written(), InkRole, ReadPageEps);
        run.roles = {"01", "05", "emboss", "02"};
        run.rows = AllRows();
        auto perInk = PerInkJudge(run.reference);
        const auto reference = run.reference;
        run.judge = [perInk, reference](const Print &print, int column, int row, const CellInks &cell) {
            if (print.role != "emboss")
                return perInk(print, column, row, cell);
            return Compare(cell, SelectedFootprint(*reference, column, row, kEmbossInk));
        };
        run.box = RunBox({0, 1, 6});
        return run;
    }

    ColumnRun BrailleColumn()
    {
        ColumnRun run;
        run.reference = Reference(MainDocument());
        const std::set<int> rows{0, matrix::PlacementRow("hidden sub-layer"), matrix::PlacementRow("non-printing sub-layer")};
        OpenDocument(MainDocument(kSelectedKinds, rows));
        host_->answers().load({{"yesNo", {true, true, true}}, {"putFile", {(dir_ / "card.eps").string()}}});
        Run("Tessaline Braille", {DialogRun{kBrailleDialog, {SetBool(kStandardBraille, true), Press(1)}}});
        run.prints = Read(Written(), [](const std::string &name) { return name.ends_with("_05.eps") ? "colour" : "braille"; },
                          ReadPageEps);
        run.roles = {"braille", "colour"};
        run.rows = AllRows();
        const auto reference = run.reference;
        run.judge = [reference](const Print &print, int column, int row, const CellInks &cell) {
            if (print.role == "colour")
                return Compare(cell, CellOf(*reference, column, row));
            return Compare(cell, SelectedFootprint(*reference, column, row, kBrailleInk));
        };
        run.box = RunBox({0, 1, 6});
        return run;
    }

    // The backing layer goes below the top layer, over the bounds of all visible art: it lies
    // under every art of a visible layer, the top layer's art prints over it as before and the
    // art of the layers below is covered.
    ColumnRun WhiteBlackColumn()
    {
        ColumnRun run;
        run.reference = Reference(MainDocument());
        OpenDocument(MainDocument());
        Run("Tessaline Plyweave", {DialogRun{kWhiteBlackDialog, {SetBool(4, true), Press(1)}}});
        run.prints = OneEps("backed.eps");
        run.roles = {"file"};
        run.rows = AllRows();
        const auto reference = run.reference;
        run.judge = [reference](const Print &, int column, int row, const CellInks &cell) {
            const matrix::Placement &p = PlacementAt(row);
            if (!p.visible && !p.subLayer)
                return std::string();
            std::string why;
            const CellInks art = CellOf(*reference, column, 0);
            const auto footprint = art.find(matrix::kAnyInk);
            const auto backing = cell.find(kBackingInk);
            if (footprint != art.end()) {
                const auto &f = footprint->second.box;
                // A pixel of the art's anti-aliased edge may lie beside the bounds the backing takes.
                if (backing == cell.end() || backing->second.box[0] > f[0] + 1 || backing->second.box[1] > f[1] + 1 ||
                    backing->second.box[2] < f[2] - 1 || backing->second.box[3] < f[3] - 1)
                    why += "the backing does not lie under the art; ";
            }
            CellInks above = cell, expected = MainLayerOf(p) == 1 ? CellOf(*reference, column, row) : CellInks{};
            for (CellInks *inks : {&above, &expected}) {
                inks->erase(kBackingInk);
                inks->erase(matrix::kAnyInk);
            }
            return why + Compare(above, expected, false);
        };
        return run;
    }

    // A layer's file holds that layer's art as the one EPS prints it; a non-printing or template
    // layer and the art of hidden, non-printing and template sub-layers print in no file.
    static std::function<std::string(const Print &, int, int, const CellInks &)> LayeredJudge(std::shared_ptr<const Sheet> reference)
    {
        return [reference](const Print &print, int column, int row, const CellInks &cell) {
            const matrix::Placement &p = PlacementAt(row);
            const bool mine = print.role == "layer " + std::to_string(MainLayerOf(p));
            return Compare(cell, mine && p.prints ? CellOf(*reference, column, row) : CellInks{});
        };
    }

    // The layered output takes only documents whose layers are all visible: the main document
    // without its hidden layer.
    json LayeredDocument()
    {
        json doc = MainDocument();
        auto &layers = doc["layers"];
        layers.erase(std::remove_if(layers.begin(), layers.end(), [](const json &l) { return !l["visible"].get<bool>(); }),
                     layers.end());
        return doc;
    }

    // Where the lower left corner of a page fitted to the art lies in the document: the page's
    // upper right corner is the upper right anchor's grown by the margin.
    static std::array<double, 2> FittedPageCorner(const fs::path &pdf)
    {
        const auto media = matrix::MediaBox(pdf);
        return {matrix::kAnchorBox[2] + kFitMargin - (media[2] - media[0]),
                matrix::kAnchorBox[3] + kFitMargin - (media[3] - media[1])};
    }

    // How the layered output writes its files: EPS, or PDF pages placed like the artboard or
    // fitted to the art.
    enum class LayeredFiles { Eps, PdfLikeArtboard, PdfFittedToArt };

    // Pages placed like the artboard keep the art where it was on it. Pages fitted to the art are
    // what all layers print grown by the margin, the art of every page moved alike by the lower
    // left corner of what they print (the grid's first art, 15 points in), so that a paint left
    // behind shows; the upper right anchor on the top layer gives the pages their upper right
    // corner.
    ColumnRun LayeredColumn(LayeredFiles files)
    {
        ColumnRun run;
        run.reference = Reference(MainDocument());
        json doc = LayeredDocument();
        const bool pdf = files != LayeredFiles::Eps, fitted = files == LayeredFiles::PdfFittedToArt;
        if (fitted)
            doc["layers"][0]["art"].push_back(matrix::Anchors().back());
        OpenDocument(doc, false, true);
        AnswerSaveDialog({(dir_ / (pdf ? "layers.pdf" : "layers.eps")).string()});
        std::vector<DialogRun> dialogs{DialogRun{kLayeredDialog, {Press(kLayeredOutputButton)}}};
        if (pdf)
            dialogs.push_back(DialogRun{kPdfTypeDialog, {SetBool(fitted ? kFitArt : kLikeArtboard, true), Press(kPdfOk)}});
        Run("Tessaline Lamina", dialogs);
        std::function<Sheet(const fs::path &)> read = ReadPageEps;
        if (files == LayeredFiles::PdfLikeArtboard)
            read = [](const fs::path &f) { return matrix::ReadPdf(f, 0, 0); };
        if (fitted)
            read = [](const fs::path &f) {
                const auto corner = FittedPageCorner(f);
                return matrix::ReadPdf(f, corner[0], corner[1]);
            };
        run.prints = Read(Written(), LayerRole, read);
        run.roles = {"layer 1", "layer 2", "layer 3", "layer 4"};
        run.rows = AllRows();
        run.rows.erase(std::find(run.rows.begin(), run.rows.end(), matrix::PlacementRow("hidden layer")));
        run.judge = LayeredJudge(run.reference);
        if (!pdf)
            run.box = RunBox({0, 1, 6});
        if (fitted) {
            // The lower left corner of the art the rows print, the page's less the margin.
            const auto printed = RunBox({0, 1, 6});
            for (const Print &print : run.prints) {
                const auto corner = FittedPageCorner(print.file);
                EXPECT_NEAR(corner[0] + kFitMargin, printed[0], 0.01) << print.file.filename() << ": the page's left";
                EXPECT_NEAR(corner[1] + kFitMargin, printed[1], 0.01) << print.file.filename() << ": the page's bottom";
            }
        }
        return run;
    }
    // The layered EPS run into the mount point of a share whose server also offers the common
    // share writes the two previews of four layers: light on (PR_40) stacks the top layer, the third
    // and the fourth (the second at no opacity), light off (PR_41) shows the top layer alone. The
    // anchors on the top layer give both previews their extent.
    ColumnRun LayeredPreviewsColumn()
    {
        ColumnRun run;
        run.reference = Reference(MainDocument());
        json doc = LayeredDocument();
        for (json &anchor : matrix::Anchors())
            doc["layers"][0]["art"].push_back(anchor);
        const fs::path previews = share_.path() / "Tsl7" / "Tandora";
        ShareFolders(jobs_.path(), share_.path());
        OpenDocument(doc, false, true);
        AnswerSaveDialog({(jobs_ / "layers.eps").string()});
        Run("Tessaline Lamina", {DialogRun{kLayeredDialog, {Press(kLayeredOutputButton)}}});
        const double left = matrix::kAnchorBox[0], top = matrix::kAnchorBox[3];
        run.prints = Read(FilesIn(previews),
                          [](const std::string &name) { return name.ends_with("PR_40.png") ? "light on" : name.ends_with("PR_41.png") ? "light off" : name; },
                          [&](const fs::path &f) { return matrix::ReadPreview(f, left, top); });
        for (const Print &print : run.prints)
            if (print.role == "light off")
                EXPECT_EQ(matrix::LowerLeftBlack(print.sheet), (std::array<int, 2>{0, 0})) << "the preview starts at the anchor";
        run.roles = {"light on", "light off"};
        run.rows = AllRows();
        run.rows.erase(std::find(run.rows.begin(), run.rows.end(), matrix::PlacementRow("hidden layer")));
        const auto reference = run.reference;
        run.judge = [reference](const Print &print, int column, int row, const CellInks &cell) {
            const matrix::Placement &p = PlacementAt(row);
            const int layer = MainLayerOf(p);
            const bool stacked = print.role == "light off" ? layer == 1 : layer != 2;
            const CellInks art = stacked && p.prints ? CellOf(*reference, column, row) : CellInks{};
            return ComparePreview(cell, art, KindAt(column).family);
        };
        return run;
    }

    ColumnRun LayeredEpsColumn() { return LayeredColumn(LayeredFiles::Eps); }
    ColumnRun LayeredPdfColumn() { return LayeredColumn(LayeredFiles::PdfLikeArtboard); }
    ColumnRun LayeredFittedPdfColumn() { return LayeredColumn(LayeredFiles::PdfFittedToArt); }

    // The files of a folder, in name order.
    static std::vector<std::string> FilesIn(const fs::path &folder)
    {
        std::vector<std::string> files;
        if (fs::exists(folder))
            for (const auto &entry : fs::directory_iterator(folder))
                files.push_back(entry.path().string());
        std::sort(files.begin(), files.end());
        return files;
    }

    // The part a watermark job's file plays, by its ink code or preview code.
    static std::string WatermarkRole(const std::string &name)
    {
        static const std::map<std::string, std::string> kRoles{{"01_33.pdf", "clear"},
                                                               {"02_28.pdf", "white"},
                                                               {"03_26.pdf", "colour"},
                                                               {"PR_40.png", "light preview"},
                                                               {"PR_41.png", "normal preview"}};
        for (const auto &[ending, role] : kRoles)
            if (name.ends_with(ending))
                return role;
        return name;
    }

    // The watermark job of the watermark document: its colour layer holds the row of the layer
    // and the sub-layers, its watermark layer the white shapes in the row of the locked layer.
    // The job's pages and previews are the colour layer's bounds, whose lower left corner is the
    // anchor's. The colour job and the previews print the colour layer as the one EPS prints it
    // (a hidden layer takes no part); the white job is black over the whole page but under the
    // white shapes, the clear job those shapes, inverted, and nothing else.
    ColumnRun WatermarkColumn()
    {
        ColumnRun run;
        run.reference = Reference(MainDocument());
        const auto shapes = Reference(WatermarkDocument(true));
        const fs::path hot = jobs_.path(), previews = share_.path() / "Tsl7" / "Tandora";
        ShareFolders(hot, share_.path());
        OpenDocument(WatermarkDocument());
        Run("Tessaline Watermark", {DialogRun{kWatermarkDialog, {SetText(kHotFolderItem, hot.string()), Press(1)}}});
        std::vector<std::string> files = FilesIn(hot);
        for (const std::string &png : FilesIn(previews))
            files.push_back(png);
        const double left = matrix::kAnchorBox[0], bottom = matrix::kAnchorBox[1], top = matrix::kAnchorBox[3];
        run.prints = Read(files, WatermarkRole, [&](const fs::path &f) {
            return f.extension() == ".png" ? matrix::ReadPreview(f, left, top) : matrix::ReadPdf(f, left, bottom);
        });
        for (const Print &print : run.prints)
            if (print.role == "colour")
                EXPECT_EQ(matrix::LowerLeftBlack(print.sheet), (std::array<int, 2>{0, 0})) << "the page starts at the anchor";
        run.roles = {"clear", "white", "colour", "light preview", "normal preview"};
        run.rows = AllRows();
        const auto reference = run.reference;
        run.judge = [reference, shapes](const Print &print, int column, int row, const CellInks &cell) {
            const matrix::Placement &p = PlacementAt(row);
            const bool shape = row == kWatermarkRow && column < int(std::size(kWhiteShapes));
            const bool colour = (row == 0 || p.subLayer) && p.prints;
            if (print.role == "clear")
                return Compare(cell, shape ? CellOf(*shapes, column, row) : CellInks{});
            if (print.role == "white") {
                InkArea black{matrix::kCell * matrix::kCell, {0, 0, matrix::kCell, matrix::kCell}};
                if (shape)
                    black.pixels -= CellOf(*shapes, column, row)[matrix::kAnyInk].pixels;
                return Compare(cell, {{"Black", black}, {matrix::kAnyInk, black}}, !shape);
            }
            const CellInks art = colour ? CellOf(*reference, column, row) : CellInks{};
            return print.role == "colour" ? Compare(cell, art) : ComparePreview(cell, art, KindAt(column).family);
        };
        return run;
    }
};

struct Column {
    const char *name;
    ColumnRun (OutputMatrixColumns::*run)();
};

class OutputMatrixTest : public OutputMatrixColumns {
protected:
    void Check(const char *output, ColumnRun run)
    {
        std::vector<std::string> disagree, stale;
        std::multiset<std::string> roles;
        for (const Print &print : run.prints)
            roles.insert(print.role);
        EXPECT_EQ(roles, std::multiset<std::string>(run.roles.begin(), run.roles.end())) << "the files of the run";
        for (const Print &print : run.prints) {
            if (print.file.extension() == ".eps") {
                const auto measured = matrix::MeasuredBox(print.file), declared = matrix::DeclaredBox(print.file);
                // Ghostscript measures a file that prints nothing as all zeros.
                const bool inside = measured == std::array<int, 4>{0, 0, 0, 0} ||
                                    (measured[0] >= declared[0] && measured[1] >= declared[1] &&
                                     measured[2] <= declared[2] && measured[3] <= declared[3]);
                EXPECT_TRUE(inside) << print.file.filename() << ": Ghostscript's bbox " << Box(measured)
                                    << " is outside the %%BoundingBox " << Box(declared);
                if (run.box)
                    EXPECT_EQ(Box(declared), Box(*run.box)) << print.file.filename() << ": the box is not what the run prints";
            }
            if (print.file.extension() == ".pdf") {
                const auto r = outputcheck::RunTool({"qpdf", "--check", print.file.string()});
                EXPECT_EQ(r.status, 0) << print.file.filename() << ": " << r.output;
            }
            for (int row : run.rows)
                for (std::size_t column = 0; column < matrix::ArtKinds().size(); ++column) {
                    const CellInks actual = CellOf(print.sheet, int(column), row);
                    const std::string why = run.judge(print, int(column), row, actual);
                    const std::string cell = std::string(KindAt(int(column)).name) + " on the " + PlacementAt(row).name +
                                             ", " + print.role + " (" + print.file.filename().string() + ")";
                    const Known *known = FindKnown(output, KindAt(int(column)).name, PlacementAt(row).name, print.role);
                    // A known fault shows where the art prints; an empty cell that agrees says nothing.
                    if (known && why.empty() && !actual.empty())
                        stale.push_back(cell + ": agrees, but is marked \"" + known->reason + "\"");
                    else if (!known && !why.empty())
                        disagree.push_back(cell + ": " + why);
                }
        }
        auto lines = [](const std::vector<std::string> &v) {
            std::string all;
            for (const std::string &line : v)
                all += "\n  " + line;
            return all;
        };
        EXPECT_TRUE(disagree.empty()) << disagree.size() << " cells disagree:" << lines(disagree);
        EXPECT_TRUE(stale.empty()) << "known faults that no longer show (make them agreeing cells):" << lines(stale);
    }
};

const Column kColumns[] = {
    {"one EPS", &OutputMatrixColumns::OneEpsColumn},
    {"per ink layer", &OutputMatrixColumns::PerInkColumn},
    {"2.5D", &OutputMatrixColumns::ReliefColumn},
    {"braille", &OutputMatrixColumns::BrailleColumn},
    {"white/black", &OutputMatrixColumns::WhiteBlackColumn},
    {"layered EPS", &OutputMatrixColumns::LayeredEpsColumn},
    {"layered PDF", &OutputMatrixColumns::LayeredPdfColumn},
    {"layered PDF fitted", &OutputMatrixColumns::LayeredFittedPdfColumn},
    {"watermark", &OutputMatrixColumns::WatermarkColumn},
    {"layered previews", &OutputMatrixColumns::LayeredPreviewsColumn},
};

TEST_P(OutputMatrixTest, EveryCellAgrees)
{
    for (const Column &column : kColumns)
        if (std::string(column.name) == GetParam())
            return Check(column.name, (this->*column.run)());
    FAIL() << "no column " << GetParam();
}

std::string ColumnName(const ::testing::TestParamInfo<const char *> &info)
{
    std::string name;
    for (const char *c = info.param; *c; ++c)
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Outputs, OutputMatrixTest,
                         ::testing::Values("one EPS", "per ink layer", "2.5D", "braille", "white/black", "layered EPS",
                                           "layered PDF", "layered PDF fitted", "watermark", "layered previews"),
                         ColumnName);

} // namespace
