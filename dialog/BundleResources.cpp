// The per-build half of BundleResources.h: the bundle path from the host and this build's rules
// for dark pictures and cursor hot spots.
#include "BundleResources.h"

#include "LayerVariant.h"
#include "frame/SuitePointers.h"
#include "frame/Exceptions.h"
#include "frame/HostVersion.h"
#include "frame/Language.h"
#include "frame/Profile.h"

namespace {

bool PluginFileReference(SPPluginRef plugin, SPPlatformFileReference &reference)
{
    reference = {};
    return sSPPlugins && sSPPlugins->GetPluginFileReference(plugin, &reference) == kNoErr && reference.path[0];
}

// The bundle path as the dark-variant lookup names it: the reference's full path in the platform
// encoding (a failing conversion is raised), turned back into the UTF-8 path the file system
// takes.
std::string DarkVariantBundle(const SPPlatformFileReference &reference)
{
    if (!kProfile.FollowsDarkAppearance(BuildHostVersion()))
        return {};
    char platformPath[4096];
    MyGetFullPath(reference, platformPath, sizeof platformPath);
    char utf8Path[4096];
    Exception(ConvertText(kConvertToUTF8, platformPath, utf8Path, sizeof utf8Path));
    return utf8Path;
}

} // namespace

std::string PluginBundlePath(SPPluginRef plugin)
{
    SPPlatformFileReference reference;
    return PluginFileReference(plugin, reference) ? std::string(reference.path) : std::string();
}

wxBitmap LoadBundlePicture(SPPluginRef plugin, ASInt32 pictureID)
{
    SPPlatformFileReference reference;
    if (pictureID == 0 || !PluginFileReference(plugin, reference))
        return {};
    const bool darkWanted = DarkAppearanceInEffect();
    const std::string file =
        ChoosePictureFile(reference.path, pictureID, darkWanted, darkWanted ? DarkVariantBundle(reference) : "");
    return LoadScaledPicture(file, DialogScale());
}

wxBitmap LoadBundleAppearancePicture(SPPluginRef plugin, ASInt32 pictureID)
{
    SPPlatformFileReference reference;
    if (pictureID == 0 || !PluginFileReference(plugin, reference))
        return {};
    const std::string file = DarkAppearanceInEffect() ? DarkPictureFilePath(reference.path, pictureID)
                                                      : PictureFilePath(reference.path, pictureID);
    return LoadScaledPicture(file, DialogScale());
}

wxCursor LoadBundleCursor(SPPluginRef plugin, ASInt32 cursorID)
{
    SPPlatformFileReference reference;
    if (!PluginFileReference(plugin, reference))
        return {};
    return LoadCursorFile(CursorFilePath(reference.path, cursorID), CursorHotSpot(cursorID, kProfile.dialogs.cursorHotSpotsFromTable));
}
