# One switch turns on AddressSanitizer and UndefinedBehaviorSanitizer for the whole build.
if(CROPPER_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
endif()

# The fuzz build: every object carries libFuzzer's coverage hooks and both sanitizers; only the
# fuzz programs link libFuzzer itself (fuzz/CMakeLists.txt).
if(CROPPER_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "CROPPER_FUZZ needs clang, for example -DCMAKE_CXX_COMPILER=clang++-14")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
endif()
