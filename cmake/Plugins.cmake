# Builds the plug-in frame for each (plug-in, host version) and plug-in bundles around it.
#
#   tsl_frame_library(<out-var> VARIANT tools|layered HOST_VERSION <n>)
#     Sets <out-var> to the frame's static library for that build, creating it on first use.
#   tsl_plugin_bundle(<target> NAME <bundle name> FOLDER <plug-ins folder>)
#     Makes the module target a bundle: FOLDER/NAME.aip/Contents/Linux/NAME.so, PluginMain only.

set(TSL_FRAME_SOURCES
  ${PROJECT_SOURCE_DIR}/Common/Imports.cpp
  ${PROJECT_SOURCE_DIR}/Common/PluginMain.cpp
  ${PROJECT_SOURCE_DIR}/Common/StringUtils.cpp
  ${PROJECT_SOURCE_DIR}/frame/Exceptions.cpp
  ${PROJECT_SOURCE_DIR}/frame/Language.cpp
  ${PROJECT_SOURCE_DIR}/frame/LanguageTable.cpp
  ${PROJECT_SOURCE_DIR}/frame/Memory.cpp
  ${PROJECT_SOURCE_DIR}/frame/MessageFormat.cpp
  ${PROJECT_SOURCE_DIR}/frame/SuitePointers.cpp
  ${PROJECT_SOURCE_DIR}/frame/TextConversion.cpp
  ${PROJECT_SOURCE_DIR}/hostapi/ai/FilePath.cpp
  ${PROJECT_SOURCE_DIR}/hostapi/ai/Locale.cpp
  ${PROJECT_SOURCE_DIR}/hostapi/ai/UnicodeString.cpp
)

# Host versions each plug-in is built for, newest first: the one list each plug-in has, in a file
# beside its profile (TSL_TOOLS_HOST_VERSIONS, TSL_LAYERED_HOST_VERSIONS). Every plug-ins folder
# build/plugins/AI<v> gets the language files.
include(${PROJECT_SOURCE_DIR}/tools/plugin/host-versions.cmake)
include(${PROJECT_SOURCE_DIR}/layered/host-versions.cmake)

# The same lists for the C++ side, as definitions of the same names ("25,24,23,20"): the version
# columns of each plug-in's import table. tsl_host_versions_<variant> carries its plug-in's.
foreach(variant tools layered)
  string(TOUPPER ${variant} upper)
  list(JOIN TSL_${upper}_HOST_VERSIONS "," versions)
  add_library(tsl_host_versions_${variant} INTERFACE)
  target_compile_definitions(tsl_host_versions_${variant} INTERFACE TSL_${upper}_HOST_VERSIONS=${versions})
endforeach()

# The header of each plug-in's profile (frame/PluginProfile.h), which the frame and the dialog
# layer built for it include.
set(TSL_PROFILE_tools tools/plugin/Profile.h)
set(TSL_PROFILE_layered layered/Profile.h)

# tsl_plugin_profile(<out-var> <variant>)
#   Sets <out-var> to the interface target that every library of that plug-in links: the source
#   folder on the include path, the plug-in's profile header (TSL_PLUGIN_PROFILE) and its host
#   versions (tsl_host_versions_<variant>).
function(tsl_plugin_profile out_var variant)
  if(NOT DEFINED TSL_PROFILE_${variant})
    message(FATAL_ERROR "unknown plug-in variant '${variant}'")
  endif()
  set(target tsl_profile_${variant})
  if(NOT TARGET ${target})
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_compile_definitions(${target} INTERFACE "TSL_PLUGIN_PROFILE=\"${TSL_PROFILE_${variant}}\"")
    target_link_libraries(${target} INTERFACE tsl_host_versions_${variant})
  endif()
  set(${out_var} ${target} PARENT_SCOPE)
endfunction()

# The frame's code that does not depend on the host version is compiled once per plug-in
# (tsl_frame_objects_<variant>); each host version adds frame/HostVersion.cpp alone.
function(tsl_frame_library out_var)
  cmake_parse_arguments(ARG "" "VARIANT;HOST_VERSION" "" ${ARGN})
  tsl_plugin_profile(profile ${ARG_VARIANT})
  set(objects tsl_frame_objects_${ARG_VARIANT})
  if(NOT TARGET ${objects})
    add_library(${objects} OBJECT ${TSL_FRAME_SOURCES})
    target_link_libraries(${objects} PUBLIC ${profile} tsl_textencoding)
    set_target_properties(${objects} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  endif()
  set(target tsl_frame_${ARG_VARIANT}_${ARG_HOST_VERSION})
  if(NOT TARGET ${target})
    add_library(${target} STATIC ${PROJECT_SOURCE_DIR}/frame/HostVersion.cpp $<TARGET_OBJECTS:${objects}>)
    target_link_libraries(${target} PUBLIC ${profile} tsl_textencoding)
    target_compile_definitions(${target} PRIVATE TSL_HOST_VERSION=${ARG_HOST_VERSION})
    set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  endif()
  set(${out_var} ${target} PARENT_SCOPE)
endfunction()

function(tsl_plugin_bundle target)
  cmake_parse_arguments(ARG "" "NAME;FOLDER" "" ${ARGN})
  set_target_properties(${target} PROPERTIES
    PREFIX ""
    OUTPUT_NAME "${ARG_NAME}"
    LIBRARY_OUTPUT_DIRECTORY "${ARG_FOLDER}/${ARG_NAME}.aip/Contents/Linux"
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  # PluginMain is the only symbol a bundle exports, so two plug-ins in one process never bind
  # each other's functions or statics.
  target_link_options(${target} PRIVATE -Wl,--version-script=${PROJECT_SOURCE_DIR}/cmake/plugin-exports.map
    -Wl,--undefined=PluginMain -Wl,--no-undefined)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/cmake/plugin-exports.map)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory "${ARG_FOLDER}/${ARG_NAME}.aip/Contents/Resources")
endfunction()

# tsl_language_files(<target> FOLDERS <folder>...)
#   A target of the default build that copies resources/Language into FOLDER/Language for each folder.
function(tsl_language_files target)
  cmake_parse_arguments(ARG "" "" "FOLDERS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/Language/*.tfd)
  set(outputs)
  foreach(folder IN LISTS ARG_FOLDERS)
    foreach(source IN LISTS sources)
      get_filename_component(name ${source} NAME)
      add_custom_command(OUTPUT ${folder}/Language/${name}
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${source} ${folder}/Language/${name}
        DEPENDS ${source} VERBATIM)
      list(APPEND outputs ${folder}/Language/${name})
    endforeach()
  endforeach()
  add_custom_target(${target} ALL DEPENDS ${outputs})
endfunction()
