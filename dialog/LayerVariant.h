// Facts of the plug-in build that the layer's code shared by every build asks for. Declared here
// without the build's definitions; LayerVariant.cpp, compiled once per build, answers them.
#pragma once

// Whether this build follows the system's dark appearance now (the profile says which builds do).
bool DarkAppearanceInEffect();
// Whether a combo box too narrow for its texts takes a smaller font (the profile says).
bool CombosShrinkTheirFont();
// The scale of dialog layouts and pictures (the globals' dialogScale).
double DialogScale();
