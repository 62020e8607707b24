# Precompiled headers: the JSON library's and the toolkit's headers are large and included by most
# sources of the targets below, so each of these targets compiles them once (CMake's
# target_precompile_headers, a header of the target's own flags: the plug-ins' code keeps its
# hidden visibility). They change how long a build takes, not what it makes.
#
# On by default (TSL_PRECOMPILE_HEADERS), except when a compiler launcher such as ccache is set:
# ccache caches whole compiles but not those that use a precompiled header (unless its
# sloppiness allows it), so with a cache the headers are left as they are.
# The test programs take theirs from tsl_test_program (tests/CMakeLists.txt).

function(tsl_precompile target)
  if(TSL_PRECOMPILE_HEADERS)
    target_precompile_headers(${target} PRIVATE ${ARGN})
  endif()
endfunction()

tsl_precompile(tsl_host <nlohmann/json.hpp> <string> <vector> <map> <memory>)
tsl_precompile(tsl_host_gui <wx/wx.h> <nlohmann/json.hpp>)
tsl_precompile(tsl_dialog_common <wx/wx.h>)
foreach(variant tools layered)
  tsl_precompile(tsl_dialog_objects_${variant} <wx/wx.h>)
endforeach()
tsl_precompile(tsl_tools_objects <wx/wx.h>)
tsl_precompile(tsl_layered_objects <wx/wx.h>)
tsl_precompile(tsl_infoclient_gui <wx/wx.h>)
