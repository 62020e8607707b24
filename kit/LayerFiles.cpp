/*
 * Builds the file names of a per-layer run from a time tag, the run's layer count, each layer's
 * position and an ink code. It also asks the user for a target path through the host's save
 * dialog, converts text between the platform encoding and UTF-8, and cuts extensions from chosen
 * paths and from the document name. The remaining helpers pick the document's file format by name
 * and write EPS. LayerAttributes keeps the five states of every layer in a host block: Save must
 * run before Restore, and the two match layers by index only. Failing host calls are raised
 * through Exception.
 */
#include "LayerFiles.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include <glib.h>
#include <wx/datetime.h>

#include "LayerBounds.h"
#include "frame/Exceptions.h"
#include "frame/Language.h"
#include "frame/SuitePointers.h"
#include "hostapi/AIFileFormat.h"
#include "hostapi/AIUnicodeString.h"

namespace {

// How many trailing characters BaseNameOfPath searches for a dot; "dir/pic.tiff" is found at back
// 5 and gives "dir/pic".
constexpr std::size_t kExtensionSearchLength = 5;
// What marks the files of a per-layer run, after the chosen name.
constexpr const char *kLayerRunMark = "_Tsl_LAYER_";
// The host's own document format carries a two-part extension.
constexpr std::string_view kHostDocumentExtension = ".tdoc.json";

// A fixed "HHMMSS" from the environment, when set and well formed.
bool FixedTime(std::int16_t *hour, std::int16_t *minute, std::int16_t *second)
{
    // Any value that is not exactly six digits, or that is out of range, leaves the outputs
    // untouched, and GetCurrentDateTime falls back to the clock.
    const char *fixed = std::getenv(kFixedTimeVariable);
    if (!fixed || std::strlen(fixed) != 6)
        return false;
    for (int i = 0; i < 6; ++i)
        if (fixed[i] < '0' || fixed[i] > '9')
            return false;
    // Reads the two digits at an offset: "140509" gives 14, 5 and 9.
    auto pair = [fixed](int at) { return std::int16_t((fixed[at] - '0') * 10 + (fixed[at + 1] - '0')); };
    if (pair(0) > 23 || pair(2) > 59 || pair(4) > 59)
        return false;
    *hour = pair(0);
    *minute = pair(2);
    *second = pair(4);
    return true;
}

} // namespace

bool AskPathToWrite(const char *prompt, const char *filter, const char *defaultName, const char *start,
                    std::string *path)
{
    // A start that cannot be converted leaves an empty start path rather than failing the dialog.
    SPPlatformFileReference startFile{};
    if (ConvertText(kConvertToUTF8, start, startFile.path, sizeof startFile.path) != kNoErr)
        startFile.path[0] = '\0';
    // The host's dialog takes UTF-8; the prompt is a message in the platform encoding.
    char title[kConvertTextBufferSize];
    // If conversion fails, the prompt is shown unconverted.
    if (ConvertText(kConvertToUTF8, prompt, title, sizeof title) != kNoErr)
        std::snprintf(title, sizeof title, "%s", prompt);
    SPPlatformFileReference chosen{};
    const ASErr answered = sAIUser->PutFileDialog(title, filter, defaultName, &startFile, &chosen);
    // A cancel returns before *path is touched; any other error is raised on the next line.
    if (answered == kAICanceledError)
        return false;
    Exception(answered);
    // Composes the chosen path to NFC before it is converted; a null result is treated as a
    // conversion failure.
    gchar *composed = g_utf8_normalize(chosen.path, -1, G_NORMALIZE_NFC);
    if (!composed)
        Exception(kAITextConversionError);
    char platform[sizeof chosen.path * 2];
    const ASErr converted = ConvertText(kConvertToPlatform, composed, platform, sizeof platform);
    // The composed string is freed before the conversion's error is raised, so a failure does not
    // leak it.
    g_free(composed);
    Exception(converted);
    *path = platform;
    return true;
}

void GetCurrentDateTime(std::int16_t *hour, std::int16_t *minute, std::int16_t *second)
{
    if (FixedTime(hour, minute, second))
        return;
    const wxDateTime now = wxDateTime::Now();
    *hour = std::int16_t(now.GetHour());
    *minute = std::int16_t(now.GetMinute());
    *second = std::int16_t(now.GetSecond());
}

std::string TimeTag()
{
    std::int16_t hour = 0, minute = 0, second = 0;
    GetCurrentDateTime(&hour, &minute, &second);
    char tag[16];
    // The modulo keeps each field to two digits: 14:05:09 gives "140509".
    std::snprintf(tag, sizeof tag, "%02d%02d%02d", hour % 100, minute % 100, second % 100);
    return tag;
}

std::string LayerRunTag(int layerCount, const std::string &timeTag)
{
    char count[16];
    std::snprintf(count, sizeof count, "%02d_", layerCount);
    // Layer count 4 and tag "140509" give "_Tsl_LAYER_04_140509".
    return kLayerRunMark + (count + timeTag);
}

std::string LayerFileSuffix(int layerCount, const std::string &timeTag, int position, const std::string &inkCode)
{
    char at[16];
    // Position 2 appends "_02_" and then the ink code, for example "..._02_05".
    std::snprintf(at, sizeof at, "_%02d_", position);
    return LayerRunTag(layerCount, timeTag) + at + inkCode;
}

std::string PlatformToUtf8(const std::string &platform)
{
    char utf8[kConvertTextBufferSize];
    Exception(ConvertText(kConvertToUTF8, platform.c_str(), utf8, sizeof utf8));
    return utf8;
}

std::string BaseNameOfPath(const std::string &path)
{
    const std::size_t length = path.size();
    const auto slash = path.rfind('/');
    // The condition back < length keeps index 0 out, so a leading dot never ends the name. The
    // slash test stops the search inside the last folder: for "a.b/cd" it breaks at the slash and
    // returns the path whole.
    for (std::size_t back = 1; back <= kExtensionSearchLength && back < length; ++back) {
        const std::size_t at = length - back;
        if (slash != std::string::npos && at <= slash)
            break;
        if (path[at] == '.')
            return path.substr(0, at);
    }
    return path;
}

std::string DocumentNameWithoutExtension()
{
    const char *fileName = "";
    Exception(sAIDocument->GetDocumentFileName(&fileName));
    // A null file name from the host is treated as empty.
    std::string base = fileName ? fileName : "";
    // "plan.tdoc.json" gives "plan"; a name that is only ".tdoc.json" falls through to the
    // last-dot rule. There, "a.b.c" gives "a.b" and ".profile" stays whole because its dot is at
    // index 0.
    if (base.size() > kHostDocumentExtension.size() && base.ends_with(kHostDocumentExtension))
        base.resize(base.size() - kHostDocumentExtension.size());
    else if (const auto dot = base.rfind('.'); dot != std::string::npos && dot > 0)
        base.erase(dot);
    return base;
}

std::string DefaultEpsFileName()
{
    return DocumentNameWithoutExtension() + kEpsExtension;
}

bool SetDocumentFileFormat(const char *formatName)
{
    ASInt32 count = 0;
    Exception(sAIFileFormat->CountFileFormats(&count));
    // The first format whose name matches exactly is chosen; no match returns false and leaves the
    // format unchanged.
    for (ASInt32 n = 0; n < count; ++n) {
        AIFileFormatHandle format = nullptr;
        const char *name = nullptr;
        Exception(sAIFileFormat->GetNthFileFormat(n, &format));
        Exception(sAIFileFormat->GetFileFormatName(format, &name));
        if (name && std::strcmp(name, formatName) == 0) {
            Exception(sAIFileFormat->SetDocumentFileFormat(format));
            return true;
        }
    }
    return false;
}

void AddBoundsLayer(const AIRealRect &bounds)
{
    AILayerHandle layer = nullptr;
    Exception(sAILayer->InsertLayer(nullptr, kPlaceAboveAll, &layer));
    Exception(CreateBoundsPath(BoundsPathVariant::Unpainted, layer, bounds));
}

void WriteEps(const std::string &path)
{
    SPPlatformFileReference file{};
    Exception(ConvertText(kConvertToUTF8, path.c_str(), file.path, sizeof file.path));
    Exception(sAIDocument->WriteDocument(&file, kAIEpsFileFormatName, false));
}

LayerAttributes::~LayerAttributes()
{
    if (records_)
        sAIBlock->DisposeBlock(records_);
}

void LayerAttributes::Save()
{
    // count_ is updated before the empty check, so with no layers an older block stays but
    // Restore, bounded by count_, writes nothing.
    Exception(sAILayer->CountLayers(&count_));
    if (count_ <= 0)
        return;
    // A second Save frees the previous block first, so repeated runs do not leak it.
    if (records_) {
        sAIBlock->DisposeBlock(records_);
        records_ = nullptr;
    }
    void *block = nullptr;
    Exception(sAIBlock->AllocateBlock(std::size_t(count_) * sizeof(Record), &block));
    records_ = static_cast<Record *>(block);
    // Each layer's states go to records_[n] for its own index, so the loop's direction does not
    // change the mapping.
    for (ASInt32 n = count_ - 1; n >= 0; --n) {
        AILayerHandle layer = nullptr;
        Exception(sAILayer->GetNthLayer(n, &layer));
        Record &r = records_[n];
        Exception(sAILayer->GetLayerVisible(layer, &r.visible));
        Exception(sAILayer->GetLayerPreview(layer, &r.preview));
        Exception(sAILayer->GetLayerEditable(layer, &r.editable));
        Exception(sAILayer->GetLayerPrinted(layer, &r.printed));
        Exception(sAILayer->GetLayerIsTemplate(layer, &r.isTemplate));
    }
}

void LayerAttributes::Restore() const
{
    // Nothing is restored if Save never allocated. A layer index the host no longer knows is
    // skipped, and each record goes to whatever layer now has its index.
    for (ASInt32 n = 0; records_ && n < count_; ++n) {
        AILayerHandle layer = nullptr;
        if (sAILayer->GetNthLayer(n, &layer) != kNoErr)
            continue;
        const Record &r = records_[n];
        // The setters' results are ignored, so a layer that cannot be set does not stop the rest.
        sAILayer->SetLayerVisible(layer, r.visible);
        sAILayer->SetLayerPreview(layer, r.preview);
        sAILayer->SetLayerEditable(layer, r.editable);
        sAILayer->SetLayerPrinted(layer, r.printed);
        sAILayer->SetLayerIsTemplate(layer, r.isTemplate);
    }
}
