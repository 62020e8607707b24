#include "Preferences.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <variant>

#include "PluginGlobals.h"
#include "frame/SuitePointers.h"
#include "hostapi/AIPreference.h"

namespace {

constexpr const char *kPrefix = "Tessaline";
constexpr const char *kHistoryKey = "WatermarkHotFolderPathHistory";

// Cuts a UTF-8 text to at most size - 1 bytes without splitting a character.
void CopyCut(char *destination, const std::string &text, std::size_t size)
{
    std::size_t length = std::min(text.size(), size - 1);
    if (length < text.size())
        while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
            --length;
    std::memcpy(destination, text.data(), length);
    destination[length] = '\0';
}

using BoolField = std::uint8_t PluginGlobals::*;
using IntField = std::int32_t PluginGlobals::*;
using FloatField = float PluginGlobals::*;
using TagField = char (PluginGlobals::*)[32];
using PathField = char (PluginGlobals::*)[kPathSize];

struct StoredSetting {
    const char *key;
    std::variant<BoolField, IntField, FloatField, TagField, PathField> field;
};

// Every stored setting, in the order start-up reads them (the watermark history and mirror follow).
const StoredSetting kStoredSettings[] = {
    {"ExtractFrameOffset", &PluginGlobals::extractFrameOffset},
    {"ExtractFrameJoin", &PluginGlobals::extractFrameJoin},
    {"ExtractFrameMiterLimit", &PluginGlobals::extractFrameMiterLimit},
    {"ExtractFrameInside", &PluginGlobals::extractFrameInside},
    {"OnlineInfoCheck", BoolField(&PluginGlobals::onlineInfo)},
    {"TslEpsFilePath", &PluginGlobals::epsFilePath},
    {"PrintLayerCheck", &PluginGlobals::printLayerCheck},
    {"25DTslOutputLevel", &PluginGlobals::output25DLevel},
    {"25DTslOutputMode", &PluginGlobals::output25DMode},
    {"25DTslOutputShape", &PluginGlobals::output25DShape},
    {"25DTslOutputOrder", &PluginGlobals::output25DOrder},
    {"BrailleTypeJISADA", &PluginGlobals::brailleType},
    {"BrailleLevelStandard", &PluginGlobals::brailleLevelStandard},
    {"BrailleLevelHighSpeed", &PluginGlobals::brailleLevelHighSpeed},
    {"BrailleCompositeOrderStandard", &PluginGlobals::brailleCompositeOrderStandard},
    {"BrailleCompositeOrderHighSpeed", &PluginGlobals::brailleCompositeOrderHighSpeed},
    {"BrailleWhite", &PluginGlobals::brailleWhite},
    {"TaperDiameterUpper", &PluginGlobals::taperDiameterUpper},
    {"TaperDiameterLower", &PluginGlobals::taperDiameterLower},
    {"TaperMediaHeight", &PluginGlobals::taperMediaHeight},
    {"TaperDesignPsition", &PluginGlobals::taperDesignPosition},
};

struct ReadInto {
    const char *key;
    void operator()(BoolField f) const { GetBooleanPreference(key, &(g->*f)); }
    void operator()(IntField f) const { GetIntegerPreference(key, &(g->*f)); }
    void operator()(FloatField f) const { GetFloatPreference(key, &(g->*f)); }
    void operator()(TagField f) const { GetStringPreference(key, g->*f, sizeof(g->*f)); }
    void operator()(PathField f) const { GetStringPreference(key, g->*f, sizeof(g->*f)); }
};

} // namespace

ASErr GetBooleanPreference(const char *key, std::uint8_t *value)
{
    AIBoolean stored = *value;
    ASErr err = sAIPreference->GetBooleanPreference(kPrefix, key, &stored);
    if (err == kNoErr)
        *value = stored ? 1 : 0;
    return err;
}

ASErr GetIntegerPreference(const char *key, std::int32_t *value)
{
    return sAIPreference->GetIntegerPreference(kPrefix, key, value);
}

ASErr GetFloatPreference(const char *key, float *value)
{
    AIReal stored = *value;
    ASErr err = sAIPreference->GetRealPreference(kPrefix, key, &stored);
    if (err == kNoErr)
        *value = float(stored);
    return err;
}

ASErr GetStringPreference(const char *key, char *value, std::size_t size)
{
    if (size == 0)
        return kSPBadParameterError;
    // The host refuses a text that does not fit; read it whole, then cut it to the field.
    // The buffer starts with the current value, which a key never stored leaves in place.
    std::string buffer(value);
    buffer.resize(std::max<std::size_t>(size, 256), '\0');
    for (;;) {
        ASErr err = sAIPreference->GetStringPreference(kPrefix, key, buffer.data(), buffer.size());
        if (err == kAIPreferenceTooLongError && buffer.size() < (std::size_t(1) << 20)) {
            buffer.resize(buffer.size() * 4);
            continue;
        }
        if (err != kNoErr)
            return err;
        break;
    }
    CopyCut(value, std::string(buffer.c_str()), size);
    return kNoErr;
}

ASErr PutBooleanPreference(const char *key, std::uint8_t value)
{
    return sAIPreference->PutBooleanPreference(kPrefix, key, value != 0);
}

ASErr PutIntegerPreference(const char *key, std::int32_t value)
{
    return sAIPreference->PutIntegerPreference(kPrefix, key, value);
}

ASErr PutFloatPreference(const char *key, float value)
{
    return sAIPreference->PutRealPreference(kPrefix, key, AIReal(value));
}

ASErr PutStringPreference(const char *key, const char *value)
{
    return sAIPreference->PutStringPreference(kPrefix, key, value);
}

void InitGlobal()
{
    g->extractFrameOffset = 2.8346457f; // 1 mm
    std::strcpy(g->extractFrameJoin, "<kRoundJoinType>");
    g->extractFrameMiterLimit = 4.0f;
    g->extractFrameInside = 1;
    g->onlineInfo = 1;
    g->epsFilePath[0] = '\0';
    g->printLayerCheck = 0;
    g->whiteBlackMode = 2;
    g->output25DMode = 1;
    g->output25DLevel = 3;
    g->output25DShape = 1;
    g->output25DOrder = 1;
    g->brailleMode = 1;
    g->brailleType = std::strcmp(g->languageName, "JAPANESE") == 0 ? 1 : 2;
    g->brailleLevelStandard = 1;
    g->brailleLevelHighSpeed = 1;
    g->brailleCompositeOrderStandard = 1;
    g->brailleCompositeOrderHighSpeed = 1;
    g->brailleWhite = 0;
    g->taperDiameterUpper = 226.77165f; // 80 mm
    g->taperDiameterLower = 170.07874f; // 60 mm
    g->taperMediaHeight = 311.81104f;   // 110 mm
    g->taperDesignPosition = 85.03937f; // 30 mm
    g->watermarkHotFolderPath[0] = '\0';
    for (auto &entry : g->watermarkHotFolderHistory)
        entry[0] = '\0';
    g->watermarkPreviewFolderPath[0] = '\0';
    g->watermarkMirror = 0;
    g->watermarkLightPreview = 0;
    g->watermarkPreviewImages[0] = g->watermarkPreviewImages[1] = nullptr;
}

void GetPreference()
{
    for (auto &setting : kStoredSettings)
        std::visit(ReadInto{setting.key}, setting.field);
    for (int slot = 0; slot < kHotFolderHistorySize; ++slot) {
        char key[64];
        std::snprintf(key, sizeof key, "%s%d", kHistoryKey, slot);
        GetStringPreference(key, g->watermarkHotFolderHistory[slot], kPathSize);
    }
    GetBooleanPreference("WatermarkMirror", &g->watermarkMirror);
    // A store changed by other means can hold any number; the 2.5D output reads its layer value
    // from a table by mode and level, so those must lie in their ranges.
    g->output25DMode = k25DModeSetting.Bounded(g->output25DMode);
    g->output25DLevel = Level25DSetting(g->output25DMode).Bounded(g->output25DLevel);
    g->output25DShape = k25DShapeSetting.Bounded(g->output25DShape);
    g->output25DOrder = k25DOrderSetting.Bounded(g->output25DOrder);
}
