# Warnings shared by every target of the project; they are errors everywhere.
add_library(cropper_warnings INTERFACE)
target_compile_options(cropper_warnings INTERFACE -Wall -Wextra -Werror -Wshadow -Wconversion -Wno-sign-conversion)
