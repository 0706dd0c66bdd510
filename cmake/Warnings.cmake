# Warnings shared by every target of the project. They are errors where CROPPER_WERROR is on, as
# in the project's own test runs; a user whose newer compiler warns more can build without it.
option(CROPPER_WERROR "Treat compiler warnings as errors" OFF)

add_library(cropper_warnings INTERFACE)
target_compile_options(cropper_warnings INTERFACE -Wall -Wextra -Wshadow -Wconversion -Wno-sign-conversion)
if(CROPPER_WERROR)
  target_compile_options(cropper_warnings INTERFACE -Werror)
endif()
