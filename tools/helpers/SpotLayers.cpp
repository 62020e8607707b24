#include "SpotLayers.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "MetallicNames.h"
#include "frame/Exceptions.h"
#include "frame/Language.h"
#include "frame/SuitePointers.h"
#include "kit/ArtSelector.h"

namespace {

// Spot-colour names that select an ink, tested in this order; the first match wins.
struct SpotNameRow {
    const char *name;
    SpotLayerKind kind;
};
constexpr SpotNameRow kSpotNames[] = {
    {"CutContour", kSpotCut},
    {"RawWhite", kSpotWhite},
    {"RDG_WHITE", kSpotWhite},
    {"RawWhite_TOP", kSpotWhiteTop},
    {"RawSilver", kSpotSilver},
    {"RDG_MetallicSilver", kSpotSilver},
    {"RawClear", kSpotClear},
    {"RDG_GLOSS", kSpotClear},
    {"RawPrimer", kSpotPrimer},
};

constexpr const char *kRolandMetallicPrefix = "RVW-MT-";
constexpr std::size_t kRolandPrefixLength = 7;
constexpr const char *kTempLayerTitle = "Temp";
constexpr std::size_t kNameSize = 256;

// The silver spot colours a Roland metallic is printed with in the silver layer.
struct MappedSilver {
    const char *name;
    AIReal black;
};
constexpr MappedSilver kKvnEm01{"KVN_EM_01", 0.39};
constexpr MappedSilver kKvnEm02{"KVN_EM_02", 0.19};

// Every kind the classification gives has its row in the print output's order.
void SetFlagOf(std::int32_t kind, SpotUsageFlags &usage)
{
    for (const auto &row : kPrintInkLayerOrder)
        if (row.kind == kind)
            usage.*row.flag = true;
}

// The art of the type whose locked and hidden attributes are both clear.
std::vector<AIArtHandle> UnlockedVisibleArt(ASInt16 type)
{
    return MatchingArtList({{type, kArtLocked | kArtHidden, 0}});
}

// The names a run has read already: while a SpotLayerMaker builds a layer or the ink survey
// looks at the art, each custom colour's display name is read from the host and each name
// converted to the platform encoding only once.
struct NameCache {
    std::unordered_map<AICustomColorHandle, std::string> display;
    std::unordered_map<std::string, std::string> platform;
};
NameCache *gNames = nullptr;

// Keeps the names in the cache for as long as it lives (in the cache already kept, when one is).
class KeepingNames {
public:
    explicit KeepingNames(NameCache &names) : previous_(gNames)
    {
        if (!gNames)
            gNames = &names;
    }
    KeepingNames(const KeepingNames &) = delete;
    KeepingNames &operator=(const KeepingNames &) = delete;
    ~KeepingNames() { gNames = previous_; }

private:
    NameCache *previous_;
};

std::string ReadDisplayName(AICustomColorHandle color);
std::string ConvertedName(const std::string &name);

// The name kept for the key, read (and kept) when there is none yet; read() when no run keeps names.
template <class Key, class Read>
std::string Kept(std::unordered_map<Key, std::string> NameCache::*names, const Key &key, Read read)
{
    if (!gNames)
        return read(key);
    auto &kept = (*gNames).*names;
    auto found = kept.find(key);
    if (found == kept.end())
        found = kept.emplace(key, read(key)).first;
    return found->second;
}

// The display name of a custom colour, read after its definition (whose failure is a failure).
std::string DisplayName(AICustomColorHandle color)
{
    return Kept(&NameCache::display, color, ReadDisplayName);
}

// A name in the platform's 8-bit encoding, for the metallic and Roland tests.
std::string PlatformName(const std::string &name)
{
    return Kept(&NameCache::platform, name, ConvertedName);
}

std::string ReadDisplayName(AICustomColorHandle color)
{
    AICustomColor definition{};
    Exception(sAICustomColor->GetCustomColor(color, &definition));
    const char *name = nullptr;
    Exception(sAICustomColor->GetCustomColorName(color, &name));
    Exception(sAICustomColor->GetCustomColorDisplayName(color, &name));
    return name ? name : "";
}

// The conversion itself. A name that encoding cannot hold is tested as it is: it is no chart
// name either way, and its paint must still print in its layer instead of failing.
std::string ConvertedName(const std::string &name)
{
    char converted[kNameSize] = {};
    if (ConvertText(kConvertToPlatform, name.c_str(), converted, sizeof converted) != kNoErr)
        return name;
    return converted;
}

AIGradientStop GradientStop(AIGradientHandle gradient, ASInt16 n)
{
    AIGradientStop stop{};
    Exception(sAIGradient->GetNthGradientStop(gradient, n, &stop));
    return stop;
}

// The partner of a custom stop in a two-stop gradient that still prints with the custom ink.
bool PartnerKeepsInk(const AIColor &partner, const std::string &customName)
{
    switch (partner.kind) {
    case kCustomColor:
        return DisplayName(partner.c.c.color) == customName;
    case kGrayColor:
        return partner.c.g.gray == 0;
    case kFourColor:
        return partner.c.f.black == 0 && partner.c.f.cyan == 0 && partner.c.f.magenta == 0 &&
               partner.c.f.yellow == 0;
    default:
        return false;
    }
}

// The custom name a two-stop gradient prints with, or false when it does not follow the rule.
bool TwoStopCustomName(AIGradientHandle gradient, std::string &name)
{
    ASInt16 count = 0;
    Exception(sAIGradient->GetGradientStopCount(gradient, &count));
    if (count != 2)
        return false;
    AIGradientStop stops[2] = {GradientStop(gradient, 0), GradientStop(gradient, 1)};
    for (int custom = 0; custom < 2; ++custom) {
        if (stops[custom].color.kind != kCustomColor)
            continue;
        std::string customName = DisplayName(stops[custom].color.c.c.color);
        if (PartnerKeepsInk(stops[1 - custom].color, customName)) {
            name = customName;
            return true;
        }
    }
    return false;
}

// Raises kNotGradientSpecialLayerError at the first custom stop; a gradient without one prints as
// process colour.
void RejectCustomStops(AIGradientHandle gradient)
{
    ASInt16 count = 0;
    Exception(sAIGradient->GetGradientStopCount(gradient, &count));
    for (ASInt16 n = 0; n < count; ++n)
        if (GradientStop(gradient, n).color.kind == kCustomColor)
            Exception(kNotGradientSpecialLayerError);
}

std::int32_t KindOfName(const std::string &name, const AIColor &color, SpotUsageFlags &usage)
{
    for (const auto &row : kSpotNames)
        if (name == row.name)
            return row.kind;
    if (checkMetallic(PlatformName(name).c_str())) {
        if (checkRoland100Metallic(color) || checkRoland50Metallic(color))
            usage.sSpotSilver = true;
        return kSpotMetallic;
    }
    return kSpotColor;
}

// The classification shared by CheckSpotColor and UseSpotColor; raises host failures and, when
// rejectMixedGradients is set, kNotGradientSpecialLayerError.
std::int32_t Classify(const AIColor &color, bool rejectMixedGradients, SpotUsageFlags &usage)
{
    std::string name;
    if (color.kind == kCustomColor) {
        name = DisplayName(color.c.c.color);
    } else if (color.kind == kGradient) {
        if (!TwoStopCustomName(color.c.b.gradient, name)) {
            if (rejectMixedGradients)
                RejectCustomStops(color.c.b.gradient);
            return kSpotColor;
        }
    } else {
        return kSpotColor;
    }
    return KindOfName(name, color, usage);
}

// The Roland name of a colour: a custom colour's own, a gradient's first custom stop among its
// first two; empty when there is none.
std::string RolandName(const AIColor &color)
{
    if (color.kind == kCustomColor)
        return PlatformName(DisplayName(color.c.c.color));
    if (color.kind != kGradient)
        return {};
    for (ASInt16 n = 0; n < 2; ++n) {
        AIGradientStop stop = GradientStop(color.c.b.gradient, n);
        if (stop.color.kind == kCustomColor)
            return PlatformName(DisplayName(stop.color.c.c.color));
    }
    return {};
}

bool HasRolandPrefix(const std::string &name)
{
    return name.compare(0, kRolandPrefixLength, kRolandMetallicPrefix) == 0;
}

bool IsRoland100Name(const std::string &name)
{
    constexpr std::size_t kShortNameLength = 9;
    constexpr std::size_t kGradeIndex = 9;
    if (!HasRolandPrefix(name))
        return false;
    if (name.size() == kShortNameLength)
        return true;
    return name.size() > kGradeIndex && name[kGradeIndex] >= 'A' && name[kGradeIndex] <= 'J';
}

bool IsClippedGroup(AIArtHandle art)
{
    return ArtType(art) == kGroupArt && GroupClipped(art);
}

// The climb ends below the art's layer group, a sub-layer's too: a layer's group is never copied
// for its art, which would put every art of the sub-layer into the ink layer of each.
AIArtHandle ClippingArt(AIArtHandle art)
{
    AIArtHandle climbing = ArtParent(art);
    if (!climbing || !IsClippedGroup(climbing) || IsLayerGroup(climbing))
        return art;
    for (;;) {
        AIArtHandle above = ArtParent(climbing);
        if (!above || IsLayerGroup(above))
            return climbing;
        if (ArtType(above) != kGroupArt)
            return climbing;
        AIArtHandle aboveParent = ArtParent(above);
        if (!IsClippedGroup(above)) {
            if (!aboveParent)
                return climbing;
            climbing = above;
            continue;
        }
        if (!aboveParent)
            return climbing;
        if (!IsClippedGroup(aboveParent))
            return above;
        climbing = above;
    }
}

// Whether the art prints: its layer and every layer it lies in print, and neither it nor any art
// it lies in is hidden.
bool ArtPrints(AIArtHandle art)
{
    return ArtIsShown(art, ShownRule::LayerTreePrints);
}

// The art's path style; art without one (groups, rasters, ...) reads as unpainted.
bool ReadPaint(AIArtHandle art, AIPathStyle &style)
{
    style = {};
    ASErr code = sAIPathStyle->GetPathStyle(art, &style);
    if (code == kAIBadArtTypeError)
        return false;
    Exception(code);
    return true;
}

// The positions among its siblings of the art and of each ancestor below the root, root side
// first: the way down to the art's counterpart in a copy of the root.
std::vector<int> PathFrom(AIArtHandle root, AIArtHandle art)
{
    std::vector<int> path;
    for (AIArtHandle at = art; at != root; at = ArtParent(at)) {
        int position = 0;
        AIArtHandle prior = nullptr;
        for (Exception(sAIArt->GetArtPriorSibling(at, &prior)); prior; Exception(sAIArt->GetArtPriorSibling(prior, &prior)))
            ++position;
        path.insert(path.begin(), position);
    }
    return path;
}

AIArtHandle Follow(AIArtHandle root, const std::vector<int> &path)
{
    AIArtHandle at = root;
    for (int position : path) {
        Exception(sAIArt->GetArtFirstChild(at, &at));
        for (int n = 0; n < position; ++n)
            Exception(sAIArt->GetArtSibling(at, &at));
    }
    return at;
}

ASErr SetMappedSilverStyle(const MappedSilver &silver, AIPathStyle *styleOut, const AIPathStyle *styleIn, bool fill,
                           bool stroke)
{
    return Protect([&] {
        const AICustomColor definition{kCustomFourColor, {{0, 0, 0, silver.black}}, kCustomSpotColor};
        const AICustomColorHandle spot = EnsureCustomColor(silver.name, definition);

        AIColor spotColor{};
        spotColor.kind = kCustomColor;
        spotColor.c.c.color = spot;
        spotColor.c.c.tint = 0;

        AISwatchListRef list = nullptr;
        Exception(sAISwatchList->GetSwatchList(nullptr, &list));
        AISwatchRef swatch = nullptr;
        ASErr found = sAISwatchList->GetSwatchByName(list, silver.name, &swatch);
        if (found == kAINotFoundError) {
            ASInt32 count = 0;
            Exception(sAISwatchList->CountSwatches(list, &count));
            Exception(sAISwatchList->InsertNthSwatch(list, count, &swatch));
            Exception(sAISwatchList->SetAIColor(swatch, &spotColor));
            Exception(sAISwatchList->SetSwatchName(swatch, silver.name));
        } else {
            Exception(found);
            Exception(sAISwatchList->SetAIColor(swatch, &spotColor));
        }

        *styleOut = *styleIn;
        if (fill || stroke) {
            styleOut->fillPaint = fill;
            styleOut->strokePaint = stroke;
        }
        auto map = [&](AIColor &paint) {
            if (paint.kind != kGradient) {
                paint = spotColor;
                return;
            }
            AIGradientHandle replacement = nullptr;
            Exception(sAIGradient->NewGradient(&replacement));
            for (ASInt16 n = 0; n < 2; ++n) {
                AIGradientStop stop = GradientStop(paint.c.b.gradient, n);
                if (stop.color.kind == kCustomColor)
                    stop.color.c.c.color = spot;
                Exception(sAIGradient->SetNthGradientStop(replacement, n, &stop));
            }
            paint.c.b.gradient = replacement;
        };
        if (fill)
            map(styleOut->fill.color);
        if (stroke)
            map(styleOut->stroke.color);
    });
}

// CheckSpotColor answers a kind or a code: the code (kNotGradientSpecialLayerError, a failing host
// call) is raised, so that the survey never counts the art in an ink it did not classify.
void RaiseUnlessKind(std::int32_t kindOrCode)
{
    if (!LayerCodeOf(kindOrCode))
        Exception(kindOrCode);
}

// The classification as the ink layers use it: a failing host call is raised, never taken for
// process colour (which would put the art in the wrong file without a word).
std::int32_t ClassifyForLayer(const AIColor &color, SpotUsageFlags &usage)
{
    const std::int32_t kind = Classify(color, false, usage);
    SetFlagOf(kind, usage);
    return kind;
}

// Art without a paint of its own that prints in process colour: an embedded raster, a placed
// (linked) image and a mesh, whose colours the host keeps to itself. Each would otherwise be left
// out of every ink file.
constexpr ASInt16 kColourOnlyKinds[] = {kRasterArt, kPlacedArt, kMeshArt};

bool PrintsInColourOnly(ASInt16 type)
{
    return std::find(std::begin(kColourOnlyKinds), std::end(kColourOnlyKinds), type) != std::end(kColourOnlyKinds);
}

// What one art needs for the ink layers, read once per run: whether it takes part, its paint, the
// art copied for it (itself or its clip group) and the ink kinds of its painted fill and stroke.
struct SurveyedArt {
    bool takesPart = false; // printed, and not a member of a compound path
    ASInt16 ownType = kUnknownArt;
    // Only whether it is filled and stroked is kept: the whole style is read again by the copies
    // that need it, so the survey of a large document stays small.
    bool fillPaint = false, strokePaint = false;
    AIArtHandle source = nullptr;
    std::vector<int> pathInSource;
    std::int32_t fillKind = 0, strokeKind = 0;
    bool fillSilver = false, strokeSilver = false;
};

// Classifies one paint; tells whether that set the silver flag.
std::int32_t KindAndSilver(const AIColor &paint, bool &silver)
{
    SpotUsageFlags usage;
    std::int32_t kind = ClassifyForLayer(paint, usage);
    silver = usage.sSpotSilver;
    return kind;
}

SurveyedArt Survey(AIArtHandle art)
{
    SurveyedArt s;
    if (!ArtPrints(art))
        return s;
    s.ownType = ArtType(art);
    const AIArtHandle parent = ArtParent(art);
    if ((parent ? ArtType(parent) : s.ownType) == kCompoundPathArt)
        return s;
    s.takesPart = true;
    AIPathStyle style{};
    ReadPaint(art, style);
    s.fillPaint = style.fillPaint;
    s.strokePaint = style.strokePaint;
    s.source = ClippingArt(art);
    s.pathInSource = PathFrom(s.source, art);
    if (style.fillPaint)
        s.fillKind = KindAndSilver(style.fill.color, s.fillSilver);
    if (style.strokePaint)
        s.strokeKind = KindAndSilver(style.stroke.color, s.strokeSilver);
    return s;
}

// Builds the copies of one art for the ink layer. The copies go to the bottom of the target group.
// An art in a group that is copied with it (a clip group, or a plain group wrapping one) prints
// through one copy of that group per ink layer, whichever of its members print there: each member
// that prints takes its paint in that copy, and finish() leaves the others printing nothing there.
// A group whose members knock out is copied once more for their knock-outs.
class InkLayerBuilder {
public:
    InkLayerBuilder(std::int32_t kind, AIArtHandle target) : kind_(kind), target_(target) {}

    void add(AIArtHandle art, const SurveyedArt &surveyed)
    {
        if (!surveyed.takesPart)
            return;
        art_ = art;
        s_ = &surveyed;
        styleRead_ = false;
        if (s_->fillPaint && s_->strokePaint)
            addFilledAndStroked();
        else if (s_->fillPaint)
            addOnePaint(s_->fillKind, true);
        else if (s_->strokePaint)
            addOnePaint(s_->strokeKind, false);
        else if (PrintsInColourOnly(s_->ownType) && kind_ == kSpotColor)
            copy();

        if (s_->fillPaint)
            addKnockOut();
    }

    // In the copies of groups, the paths of the members that do not print in the ink lose their
    // paint (a clipping path goes on clipping) and every other art of those members is hidden.
    void finish()
    {
        for (GroupCopies *copies : {&copies_, &knockOuts_})
            for (const GroupCopy &group : copies->list) {
                std::vector<int> path;
                Silence(group.duplicate, path, group.printing);
            }
    }

private:
    // The copy of a group made for the ink layer and the members that print in it, each by its
    // way down from the group; in the order they were made.
    struct GroupCopy {
        AIArtHandle duplicate = nullptr;
        std::set<std::vector<int>> printing;
    };
    struct GroupCopies {
        std::vector<GroupCopy> list;
        std::unordered_map<AIArtHandle, std::size_t> bySource;
    };

    static void Silence(AIArtHandle group, std::vector<int> &path, const std::set<std::vector<int>> &printing)
    {
        int position = 0;
        for (AIArtHandle member = FirstChild(group); member; ++position) {
            path.push_back(position);
            const ASInt16 type = ArtType(member);
            if (type == kGroupArt) {
                Silence(member, path, printing);
            } else if (!printing.count(path)) {
                AIPathStyle style{};
                if ((type == kPathArt || type == kCompoundPathArt) && ReadPaint(member, style)) {
                    style.fillPaint = style.strokePaint = false;
                    Exception(sAIPathStyle->SetPathStyle(member, &style));
                } else {
                    Exception(sAIArt->SetArtUserAttr(member, kArtHidden, kArtHidden));
                }
            }
            path.pop_back();
            Exception(sAIArt->GetArtSibling(member, &member));
        }
    }

    // The art's style, read once for the copies that need it.
    const AIPathStyle &artStyle()
    {
        if (!styleRead_) {
            ReadPaint(art_, style_);
            styleRead_ = true;
        }
        return style_;
    }

    // A style change made for the art goes to its own counterpart in the copy.
    void writeStyle(AIArtHandle duplicate, const AIPathStyle &style)
    {
        Exception(sAIPathStyle->SetPathStyle(Follow(duplicate, s_->pathInSource), &style));
    }

    // The copy the art prints through: a copy of its own, or the one copy of its group, in which
    // the art then prints.
    AIArtHandle copy(GroupCopies &copies)
    {
        if (s_->source == art_)
            return duplicate();
        auto [at, made] = copies.bySource.emplace(s_->source, copies.list.size());
        if (made)
            copies.list.push_back({duplicate(), {}});
        GroupCopy &group = copies.list[at->second];
        group.printing.insert(s_->pathInSource);
        return group.duplicate;
    }
    AIArtHandle copy() { return copy(copies_); }

    AIArtHandle duplicate()
    {
        AIArtHandle made = nullptr;
        Exception(sAIArt->DuplicateArt(s_->source, kPlaceInsideOnBottom, target_, &made));
        return made;
    }

    void copyWith(bool fillOn, bool strokeOn)
    {
        AIArtHandle duplicate = copy();
        AIPathStyle style = artStyle();
        style.fillPaint = fillOn;
        style.strokePaint = strokeOn;
        writeStyle(duplicate, style);
    }

    // A copy whose requested paints print with the Roland metallic's silver colour.
    void copyMapped(const AIColor &paint, bool fill, bool stroke)
    {
        const MappedSilver *silver =
            checkRoland100Metallic(paint) ? &kKvnEm01 : checkRoland50Metallic(paint) ? &kKvnEm02 : nullptr;
        if (!silver)
            return;
        AIPathStyle mapped{};
        SetMappedSilverStyle(*silver, &mapped, &artStyle(), fill, stroke);
        writeStyle(copy(), mapped);
    }

    void addFilledAndStroked()
    {
        const std::int32_t fillKind = s_->fillKind, strokeKind = s_->strokeKind;
        bool differ = fillKind != strokeKind || s_->fillSilver != s_->strokeSilver;
        if (differ) {
            if (kind_ == kSpotCut || fillKind == kind_) {
                copyWith(true, strokeKind == kind_);
            } else if (strokeKind == kind_) {
                copyWith(false, true);
            } else if (kind_ == kSpotSilver) {
                copyMapped(artStyle().fill.color, true, false);
                copyMapped(artStyle().stroke.color, false, true);
            }
        } else if (kind_ == kSpotCut || fillKind == kind_) {
            copy();
        } else if (kind_ == kSpotSilver) {
            copyMapped(artStyle().fill.color, true, true);
        }
    }

    void addOnePaint(std::int32_t paintKind, bool isFill)
    {
        if (paintKind == kind_ || kind_ == kSpotCut)
            copy();
        else if (kind_ == kSpotSilver)
            copyMapped(isFill ? artStyle().fill.color : artStyle().stroke.color, isFill, !isFill);
    }

    // A metallic shape cuts a white hole into the colour layer, and a colour shape into the
    // metallic layer.
    void addKnockOut()
    {
        const std::int32_t fillKind = s_->fillKind;
        if (!(kind_ == kSpotColor && fillKind == kSpotMetallic) && !(kind_ == kSpotMetallic && fillKind == kSpotColor))
            return;
        AIPathStyle style = artStyle();
        style.fill.color = {};
        style.fill.color.kind = kFourColor;
        style.fill.color.c.f = {0, 0, 0, 0};
        style.strokePaint = false;
        writeStyle(copy(knockOuts_), style);
    }

    std::int32_t kind_;
    AIArtHandle target_;
    AIArtHandle art_ = nullptr;
    const SurveyedArt *s_ = nullptr;
    AIPathStyle style_{};
    bool styleRead_ = false;
    GroupCopies copies_, knockOuts_;
};

} // namespace

const char *LayerCodeOf(std::int32_t kind)
{
    for (const auto &row : kPrintInkLayerOrder)
        if (row.kind == kind)
            return row.code;
    return nullptr;
}

std::int32_t CheckSpotColor(const AIColor &color, SpotUsageFlags &usage)
{
    std::int32_t kind = 0;
    ASErr code = Protect([&] { kind = Classify(color, true, usage); });
    if (code != kNoErr)
        return code;
    SetFlagOf(kind, usage);
    return kind;
}

std::int32_t UseSpotColor(const AIColor &color, SpotUsageFlags &usage)
{
    std::int32_t kind = 0;
    if (Protect([&] { kind = Classify(color, false, usage); }) != kNoErr)
        return 0;
    SetFlagOf(kind, usage);
    return kind;
}

bool checkMetallic(const char *name)
{
    if (std::strncmp(name, kRolandMetallicPrefix, kRolandPrefixLength) == 0)
        return true;
    for (const auto &slot : kMetallicNames)
        if (std::strncmp(name, slot, kMetallicNameSlot) == 0 && std::strlen(name) < kMetallicNameSlot)
            return true;
    for (const auto &slot : kMetallicNamesOr)
        if (std::strncmp(name, slot, kMetallicNameSlot) == 0 && std::strlen(name) < kMetallicNameSlot)
            return true;
    return false;
}

bool checkRoland100Metallic(const AIColor &color)
{
    return IsRoland100Name(RolandName(color));
}

bool checkRoland50Metallic(const AIColor &color)
{
    std::string name = RolandName(color);
    return HasRolandPrefix(name) && !IsRoland100Name(name);
}

std::vector<LayerTypeEntry> CalcLayerCount(const SpotUsageFlags &usage, std::span<const InkLayerRow> order)
{
    std::vector<LayerTypeEntry> layers;
    for (const auto &row : order) {
        if (!(usage.*row.flag))
            continue;
        LayerTypeEntry &entry = layers.emplace_back();
        entry.kind = row.kind;
        std::memcpy(entry.code, row.code, sizeof entry.code);
    }
    return layers;
}

ASErr GetColorNums(std::span<const InkLayerRow> order, InkLayers &inks)
{
    inks = {};
    SpotUsageFlags usage;
    NameCache names;
    const KeepingNames keeping(names);
    return Protect([&] {
        for (AIArtHandle art : UnlockedVisibleArt(kPathArt)) {
            if (!ArtPrints(art))
                continue;
            AIPathStyle style{};
            Exception(sAIPathStyle->GetPathStyle(art, &style));
            if (style.fillPaint)
                RaiseUnlessKind(CheckSpotColor(style.fill.color, usage));
            Exception(sAIPathStyle->GetPathStyle(art, &style));
            if (style.strokePaint)
                RaiseUnlessKind(CheckSpotColor(style.stroke.color, usage));
        }
        for (const ASInt16 type : kColourOnlyKinds)
            for (AIArtHandle art : UnlockedVisibleArt(type))
                if (ArtPrints(art))
                    usage.sColor = true;
        inks.usage = usage;
        inks.layers = CalcLayerCount(usage, order);
    });
}

ASErr getClippingArt(AIArtHandle art, AIArtHandle *result)
{
    return Protect([&] { *result = ClippingArt(art); });
}

AIArtHandle NewTempLayer()
{
    AILayerHandle temp = nullptr;
    Exception(sAILayer->InsertLayer(nullptr, kPlaceBelowAll, &temp));
    Exception(sAILayer->SetLayerTitle(temp, kTempLayerTitle));
    Exception(sAILayer->SetLayerPrinted(temp, true));
    AIArtHandle target = nullptr;
    Exception(sAIArt->GetFirstArtOfLayer(temp, &target));
    return target;
}

void HideAllButTopAndTemp()
{
    ASInt32 layerCount = 0;
    Exception(sAILayer->CountLayers(&layerCount));
    for (ASInt32 n = 1; n <= layerCount - 2; ++n) {
        AILayerHandle layer = nullptr;
        Exception(sAILayer->GetNthLayer(n, &layer));
        Exception(sAILayer->SetLayerVisible(layer, false));
    }
}

struct SpotLayerMaker::Run {
    NameCache names;
    std::unordered_map<AIArtHandle, SurveyedArt> surveyed;
};

SpotLayerMaker::SpotLayerMaker() : run_(std::make_unique<Run>()) {}
SpotLayerMaker::~SpotLayerMaker() = default;

ASErr SpotLayerMaker::make(std::int32_t kind)
{
    const KeepingNames keeping(run_->names);
    return Protect([&] {
        const AIArtHandle target = NewTempLayer();
        const std::vector<AIArtHandle> all = UnlockedVisibleArt(kAnyArtType);
        InkLayerBuilder builder(kind, target);
        for (AIArtHandle art : all) {
            auto found = run_->surveyed.find(art);
            if (found == run_->surveyed.end())
                found = run_->surveyed.emplace(art, Survey(art)).first;
            builder.add(art, found->second);
        }
        builder.finish();
        HideAllButTopAndTemp();
    });
}

ASErr MakeSpotLayer(std::int32_t kind)
{
    return SpotLayerMaker().make(kind);
}

AICustomColorHandle EnsureCustomColor(const char *name, const AICustomColor &definition)
{
    AICustomColorHandle color = nullptr;
    const ASErr lookup = sAICustomColor->GetCustomColorByName(name, &color);
    if (lookup == kAINotFoundError) {
        Exception(sAICustomColor->NewCustomColor(&definition, name, &color));
    } else {
        Exception(lookup);
        Exception(sAICustomColor->SetCustomColor(color, &definition));
    }
    return color;
}

ASErr SetKVNEM01Style(AIPathStyle *styleOut, const AIPathStyle *styleIn, bool fill, bool stroke)
{
    return SetMappedSilverStyle(kKvnEm01, styleOut, styleIn, fill, stroke);
}

ASErr SetKVNEM02Style(AIPathStyle *styleOut, const AIPathStyle *styleIn, bool fill, bool stroke)
{
    return SetMappedSilverStyle(kKvnEm02, styleOut, styleIn, fill, stroke);
}
