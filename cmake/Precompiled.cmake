# Precompiled headers: the JSON library's and the toolkit's headers are large and included by most
# sources of the targets below, so each of these targets compiles them once (CMake's
# target_precompile_headers, a header of the target's own flags). They change how long a build
# takes, not what a program does.
#
# The plug-ins' code (the frame, the dialog layer, the two plug-ins) has none: with gcc every
# object that uses a precompiled header also carries the inline functions and vtables the header
# itself uses (of the toolkit's MDI frames, say), and the bundles would grow by code they never
# call. The bundles stay as they are, exporting PluginMain alone.
#
# On by default (TSL_PRECOMPILE_HEADERS), except when a compiler launcher such as ccache is set:
# ccache caches whole compiles but not those that use a precompiled header (unless its
# sloppiness allows it), so with a cache the headers are left as they are.
# The test programs take theirs from tsl_test (tests/CMakeLists.txt).

function(tsl_precompile target)
  if(TSL_PRECOMPILE_HEADERS)
    target_precompile_headers(${target} PRIVATE ${ARGN})
  endif()
endfunction()

tsl_precompile(tsl_host <nlohmann/json.hpp> <string> <vector> <map> <memory>)
tsl_precompile(tsl_host_gui <wx/wx.h> <nlohmann/json.hpp>)
tsl_precompile(tsl_infoclient_gui <wx/wx.h>)
