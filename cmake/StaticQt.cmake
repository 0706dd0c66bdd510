# A static Qt links only the plugins that a program names, beyond its defaults; a shared Qt
# loads them at run time, so there this does nothing.
#
#   cropper_import_qt_plugins(TARGET PLUGIN...)    e.g. Qt6::QOffscreenIntegrationPlugin
function(cropper_import_qt_plugins target)
  get_target_property(core_type Qt6::Core TYPE)
  if(core_type STREQUAL "STATIC_LIBRARY")
    qt_import_plugins(${target} INCLUDE ${ARGN})
  endif()
endfunction()
