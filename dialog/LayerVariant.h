// Facts of the plug-in build that the layer's code shared by every build asks for. Declared here
// without the build's definitions; LayerVariant.cpp, compiled once per build, answers them.
#pragma once

// Only the builds for host version 25 run on a toolkit with a dark appearance; the others always
// draw as in the light appearance and never use the dark pictures.
constexpr bool FollowsDarkAppearance(int hostVersion)
{
    return hostVersion == 25;
}

// Whether this build follows the system's dark appearance now.
bool DarkAppearanceInEffect();
// Whether a combo box too narrow for its texts takes a smaller font (the tools plug-in's builds).
bool CombosShrinkTheirFont();
// The scale of dialog layouts and pictures (the globals' dialogScale).
double DialogScale();
