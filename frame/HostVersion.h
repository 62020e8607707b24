// The host version of the bundle this code is linked into. Only frame/HostVersion.cpp is compiled
// once per bundle; the rest of a plug-in's code is compiled once and asks this function.
#pragma once

int BuildHostVersion();
