#include "LayerVariant.h"

#include "SystemEnvironment.h"
#include "frame/Globals.h"
#include "frame/Variant.h"

bool DarkAppearanceInEffect()
{
    return FollowsDarkAppearance(kBuildHostVersion) && wxsystem::AppearanceIsDark();
}

bool CombosShrinkTheirFont()
{
    return kToolsBuild;
}

double DialogScale()
{
    return Frame().dialogScale;
}
