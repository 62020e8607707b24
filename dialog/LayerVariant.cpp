/*
 * Answers LayerVariant.h's three questions for this build from the profile, the host version, the
 * system appearance and the frame globals.
 */
#include "LayerVariant.h"

#include "SystemEnvironment.h"
#include "frame/Globals.h"
#include "frame/HostVersion.h"
#include "frame/Profile.h"

bool DarkAppearanceInEffect()
{
    return kProfile.FollowsDarkAppearance(BuildHostVersion()) && wxsystem::AppearanceIsDark();
}

bool CombosShrinkTheirFont()
{
    return kProfile.dialogs.combosShrinkTheirFont;
}

double DialogScale()
{
    return Frame().dialogScale;
}
