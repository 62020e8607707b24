/*
 * Gives the dialog layer's tests a plug-in side. It holds a static globals block, a
 * text-conversion suite that converts between UTF-8 and the encoding picked by a settable locale,
 * and a plug-ins suite that reports a settable bundle path. It also supplies the frame's entry
 * hooks, which do nothing. SetUpGlobals must run before anything reads g or the two suite
 * pointers.
 */
#include "DialogTestPlugin.h"

#include <cstring>

#include "dialog/WxApplication.h"
#include "dialog/WxWrapper.h"
#include "frame/Profile.h"
#include "frame/SuitePointers.h"
#include "hostapi/AIUnicodeString.h"
#include "platform/textencoding/TextEncoding.h"

const std::size_t kPluginGlobalsSize = sizeof(PluginGlobals);
const DialogLayerEntry kDialogLayer{AcquireWxSuite, ExitWxApplication};

namespace dialogtest {
namespace {

std::string gUILocale = "en_US";
std::string gBundlePath;

// Rebuilt from gUILocale on each call, so a SetHostUILocale change applies from the next
// conversion on.
textencoding::Encoding PlatformEncoding()
{
    return textencoding::CreateEncoding(textencoding::PlatformBaseForLocale(gUILocale), textencoding::kDefaultVariant,
                                        textencoding::kDefaultFormat);
}

textencoding::Encoding UTF8Encoding()
{
    return textencoding::CreateEncoding(textencoding::kUnicodeDefault, textencoding::kDefaultVariant,
                                        textencoding::kUTF8Format);
}

// Shared by both directions. A null buffer asks only for the size. With a buffer, the result plus
// its terminator must fit: "Hi" sets *needed to 2 and needs size 3.
ASErr Convert(textencoding::Encoding from, textencoding::Encoding to, const char *text, std::size_t length,
              char *buffer, std::size_t size, std::size_t *needed)
{
    // A null text is allowed only with length 0, which converts as empty.
    if ((!text && length) || !needed)
        return kSPBadParameterError;
    std::string converted;
    if (textencoding::ConvertString({text, length}, from, to, &converted) != textencoding::kNoError)
        return kAITextConversionError;
    *needed = converted.size();
    // *needed has already been set and excludes the terminator, so a caller can size a buffer and
    // call again.
    if (!buffer)
        return kNoErr;
    if (size < converted.size() + 1)
        return kSPBadParameterError;
    std::memcpy(buffer, converted.c_str(), converted.size() + 1);
    return kNoErr;
}

ASErr PlatformToUTF8(const char *text, std::size_t length, char *buffer, std::size_t size, std::size_t *needed)
{
    return Convert(PlatformEncoding(), UTF8Encoding(), text, length, buffer, size, needed);
}

ASErr UTF8ToPlatform(const char *text, std::size_t length, char *buffer, std::size_t size, std::size_t *needed)
{
    return Convert(UTF8Encoding(), PlatformEncoding(), text, length, buffer, size, needed);
}

const AIUnicodeStringSuite kUnicodeStrings = {PlatformToUTF8, UTF8ToPlatform};

// The plug-in reference is ignored, so every plug-in reports the same path. The call fails while
// no path is set, or if the path and its terminator would not fit the fixed path array.
ASErr GetPluginFileReference(SPPluginRef, SPPlatformFileReference *fileRef)
{
    if (!fileRef || gBundlePath.empty() || gBundlePath.size() >= sizeof fileRef->path)
        return kSPBadParameterError;
    std::memcpy(fileRef->path, gBundlePath.c_str(), gBundlePath.size() + 1);
    return kNoErr;
}

// Only the third slot, the file-reference lookup, is filled; the others are null.
const SPPluginsSuite kPlugins = {nullptr, nullptr, GetPluginFileReference, nullptr, nullptr};

} // namespace

void SetUpGlobals()
{
    static PluginGlobals globals;
    // Only the FrameGlobals base is zeroed, so repeated calls reset the same block that g points
    // at.
    std::memset(static_cast<FrameGlobals *>(&globals), 0, sizeof(FrameGlobals));
    g = &globals;
    sAIUnicodeString = &kUnicodeStrings;
    sSPPlugins = &kPlugins;
}

void SetHostUILocale(const std::string &locale)
{
    gUILocale = locale;
}

void SetBundlePath(const std::string &path)
{
    gBundlePath = path;
}

} // namespace dialogtest

// The frame hooks below report success and do nothing, because these tests never send the plug-in
// messages.
ASErr pluginStartup(void *)
{
    return kNoErr;
}

void pluginShutdown(void *)
{
}

ASErr handlePluginCaller(const char *, const char *, void *)
{
    return kNoErr;
}

ASErr reloadPluginSuiteFunctions(void *)
{
    return kNoErr;
}

void unloadPluginSuiteFunctions(void *)
{
}

// The about box is not part of these tests.
ASErr goAbout(void *)
{
    return kNoErr;
}
