# Dialog pictures, cursors and launcher pictures: hand-written SVG sources in this folder, listed
# with their file name, size, plug-ins and dark variant in Pictures.txt, rendered once to PNG in
# build/pictures/ (light with light.css, dark with dark.css over it) and copied into the bundles.
#
#   tsl_bundle_pictures(<target> PLUGIN tools|layered HOST_VERSION <n> BUNDLE <bundle folder>)
#     Copies the plug-in's pictures into BUNDLE/Contents/Resources when <target> is built: N.png
#     for every entry, and N-d.png for the entries with a dark variant in the bundles of the host
#     versions whose builds look for dark variants.

find_program(TSL_RSVG_CONVERT rsvg-convert REQUIRED)

set(TSL_PICTURES_SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR} CACHE INTERNAL "SVG sources of the bundle pictures")
set(TSL_PICTURES_DIR ${PROJECT_BINARY_DIR}/pictures CACHE INTERNAL "The rendered bundle pictures")
# Only these builds look for a picture's dark variant.
set(TSL_DARK_PICTURE_HOST_VERSIONS 25 CACHE INTERNAL "Host versions whose bundles get dark variants")

# Sets <out-var> to the entries of Pictures.txt, each "name;source;width;height;plug-ins;dark" joined
# by "|".
function(tsl_picture_entries out_var)
  set(manifest ${TSL_PICTURES_SOURCE_DIR}/Pictures.txt)
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${manifest})
  file(STRINGS ${manifest} lines REGEX "^[^#]")
  set(entries)
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "^([^ ]+) +([^ ]+\\.svg) +([0-9]+)x([0-9]+) +([a-z,]+) +(yes|no)$")
      message(FATAL_ERROR "Pictures.txt: cannot read the line '${line}'")
    endif()
    list(APPEND entries "${CMAKE_MATCH_1}|${CMAKE_MATCH_2}|${CMAKE_MATCH_3}|${CMAKE_MATCH_4}|${CMAKE_MATCH_5}|${CMAKE_MATCH_6}")
  endforeach()
  set(${out_var} ${entries} PARENT_SCOPE)
endfunction()

# Renders every entry once, light and (where it has one) dark, into TSL_PICTURES_DIR.
function(tsl_render_pictures)
  tsl_picture_entries(entries)
  set(light_css ${TSL_PICTURES_SOURCE_DIR}/light.css)
  set(dark_css ${TSL_PICTURES_SOURCE_DIR}/dark.css)
  set(outputs)
  foreach(entry IN LISTS entries)
    string(REPLACE "|" ";" fields "${entry}")
    list(GET fields 0 name)
    list(GET fields 1 source)
    list(GET fields 2 width)
    list(GET fields 3 height)
    list(GET fields 5 dark)
    set(svg ${TSL_PICTURES_SOURCE_DIR}/${source})
    add_custom_command(OUTPUT ${TSL_PICTURES_DIR}/${name}.png
      COMMAND ${TSL_RSVG_CONVERT} --width ${width} --height ${height} --format png
        --output ${TSL_PICTURES_DIR}/${name}.png ${svg}
      DEPENDS ${svg} ${light_css} VERBATIM)
    list(APPEND outputs ${TSL_PICTURES_DIR}/${name}.png)
    if(dark STREQUAL "yes")
      add_custom_command(OUTPUT ${TSL_PICTURES_DIR}/${name}-d.png
        COMMAND ${TSL_RSVG_CONVERT} --width ${width} --height ${height} --format png
          --stylesheet ${dark_css} --output ${TSL_PICTURES_DIR}/${name}-d.png ${svg}
        DEPENDS ${svg} ${light_css} ${dark_css} VERBATIM)
      list(APPEND outputs ${TSL_PICTURES_DIR}/${name}-d.png)
    endif()
  endforeach()
  file(MAKE_DIRECTORY ${TSL_PICTURES_DIR})
  add_custom_target(tsl_pictures ALL DEPENDS ${outputs})
endfunction()

function(tsl_bundle_pictures target)
  cmake_parse_arguments(ARG "" "PLUGIN;HOST_VERSION;BUNDLE" "" ${ARGN})
  if(NOT ARG_PLUGIN MATCHES "^(tools|layered)$" OR NOT ARG_HOST_VERSION OR NOT ARG_BUNDLE)
    message(FATAL_ERROR "tsl_bundle_pictures(${target}): give PLUGIN tools|layered, HOST_VERSION and BUNDLE")
  endif()
  set(with_dark OFF)
  if(ARG_HOST_VERSION IN_LIST TSL_DARK_PICTURE_HOST_VERSIONS)
    set(with_dark ON)
  endif()
  set(resources "${ARG_BUNDLE}/Contents/Resources")
  tsl_picture_entries(entries)
  set(sources)
  set(outputs)
  foreach(entry IN LISTS entries)
    string(REPLACE "|" ";" fields "${entry}")
    list(GET fields 0 name)
    list(GET fields 4 plugins)
    list(GET fields 5 dark)
    string(REPLACE "," ";" plugins "${plugins}")
    if(NOT ARG_PLUGIN IN_LIST plugins)
      continue()
    endif()
    set(files ${name}.png)
    if(with_dark AND dark STREQUAL "yes")
      list(APPEND files ${name}-d.png)
    endif()
    foreach(file IN LISTS files)
      list(APPEND sources ${TSL_PICTURES_DIR}/${file})
      list(APPEND outputs "${resources}/${file}")
    endforeach()
  endforeach()
  # One copy of all of a bundle's pictures: a process per picture would start some nine hundred
  # processes across the bundles for a few kilobytes each.
  add_custom_command(OUTPUT ${outputs}
    COMMAND ${CMAKE_COMMAND} -E make_directory "${resources}"
    COMMAND ${CMAKE_COMMAND} -E copy ${sources} "${resources}"
    DEPENDS ${sources}
    COMMENT "Copying the pictures into ${resources}" VERBATIM)
  set(copy_target ${target}_${ARG_PLUGIN}${ARG_HOST_VERSION}_pictures)
  add_custom_target(${copy_target} ALL DEPENDS ${outputs})
  add_dependencies(${copy_target} tsl_pictures)
  add_dependencies(${target} ${copy_target})
endfunction()

tsl_render_pictures()
