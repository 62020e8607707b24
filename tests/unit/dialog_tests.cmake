# The dialog layer's tests that need no display (the no-display test clears DISPLAY itself).
foreach(variant tools layered)
  tsl_dialog_library(dialog VARIANT ${variant} HOST_VERSION 25)
  tsl_frame_library(frame VARIANT ${variant} HOST_VERSION 25)
  tsl_test(dialog_suites_${variant}_test TEST_PREFIX "${variant}." SOURCES dialog_suites_test.cpp ../gui/DialogTestPlugin.cpp
    LIBS "$<LINK_GROUP:RESCAN,${dialog},${frame}>")
  target_compile_definitions(dialog_suites_${variant}_test PRIVATE TSL_TEST_VARIANT_TOOLS=$<STREQUAL:${variant},tools>)
endforeach()
tsl_dialog_library(dialog VARIANT tools HOST_VERSION 25)
tsl_frame_library(frame VARIANT tools HOST_VERSION 25)
tsl_test(dialog_nodisplay_test SOURCES dialog_nodisplay_test.cpp ../gui/DialogTestPlugin.cpp
  LIBS "$<LINK_GROUP:RESCAN,${dialog},${frame}>")
tsl_test(dialog_units_test SOURCES dialog_units_test.cpp ../gui/DialogTestPlugin.cpp
  LIBS "$<LINK_GROUP:RESCAN,${dialog},${frame}>")
tsl_test(dialog_script_steps_test SOURCES dialog_script_steps_test.cpp LIBS tsl_dialog_script)
