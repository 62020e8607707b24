/*
 * Holds optional overrides for the display area and the appearance; each query returns its
 * override while one is set, and otherwise asks the toolkit at that moment.
 */
#include "SystemEnvironment.h"

#include <wx/settings.h>

namespace wxsystem {
namespace {

std::optional<wxRect> gDisplayArea;
std::optional<bool> gDark;

} // namespace

wxRect ClientDisplayArea()
{
    return gDisplayArea ? *gDisplayArea : wxGetClientDisplayRect();
}

bool AppearanceIsDark()
{
    return gDark ? *gDark : wxSystemSettings::GetAppearance().IsDark();
}

void ReplaceDisplayArea(std::optional<wxRect> area)
{
    gDisplayArea = area;
}

void ReplaceAppearance(std::optional<bool> dark)
{
    gDark = dark;
}

} // namespace wxsystem
