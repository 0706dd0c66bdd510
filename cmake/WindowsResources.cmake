# The Windows resources of a program: its version, which Explorer shows in the file's
# properties, and, where given, its icon (the first icon of a program is the one Explorer shows,
# and Qt's windows take the one named IDI_ICON1 for their title bar and task-bar button) and its
# manifest. Does nothing on other systems.
#
#   cropper_add_windows_resources(TARGET DESCRIPTION text [ICON file.ico] [MANIFEST file])
function(cropper_add_windows_resources target)
  if(NOT WIN32)
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "DESCRIPTION;ICON;MANIFEST" "")
  set(CROPPER_RC_DESCRIPTION "${ARG_DESCRIPTION}")
  set(CROPPER_RC_FILE_NAME "${target}.exe")
  foreach(part MAJOR MINOR PATCH)
    set(CROPPER_RC_${part} "${PROJECT_VERSION_${part}}")
    if(CROPPER_RC_${part} STREQUAL "")
      set(CROPPER_RC_${part} 0)
    endif()
  endforeach()
  set(CROPPER_RC_EXTRA "")
  if(ARG_ICON)
    string(APPEND CROPPER_RC_EXTRA "IDI_ICON1 ICON \"${ARG_ICON}\"\n")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${ARG_ICON}")
  endif()
  if(ARG_MANIFEST)
    # 1: the manifest of a program; 24: RT_MANIFEST.
    string(APPEND CROPPER_RC_EXTRA "1 24 \"${ARG_MANIFEST}\"\n")
  endif()
  set(rc "${CMAKE_CURRENT_BINARY_DIR}/${target}.rc")
  configure_file("${PROJECT_SOURCE_DIR}/cmake/windows-resources.rc.in" "${rc}" @ONLY)
  target_sources(${target} PRIVATE "${rc}")
  # windres reads the icon and the manifest while it compiles the script.
  set_source_files_properties("${rc}" PROPERTIES OBJECT_DEPENDS "${ARG_ICON};${ARG_MANIFEST}")
endfunction()
