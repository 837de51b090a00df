# The third-party notices test, run from the native tree against the Windows build (configure
# with -DHEARTHWOOD_WIN_BUILD_DIR=<that build>, as scripts/test.sh does). contained-code, a
# native helper, tells which members of the toolchain's static libraries a binary holds; the
# test builds small DLLs with the MinGW-w64 compilers to prove it on, then packs the zip.
if(HEARTHWOOD_WIN_BUILD_DIR)
  add_executable(hearthwood_contained_code ${CMAKE_CURRENT_LIST_DIR}/notices/contained_code.cpp)
  target_include_directories(hearthwood_contained_code PRIVATE ${CMAKE_CURRENT_LIST_DIR})  # support/file_bytes.h
  find_program(HEARTHWOOD_WIN_GCC NAMES x86_64-w64-mingw32-gcc-posix x86_64-w64-mingw32-gcc)
  find_program(HEARTHWOOD_WIN_GXX NAMES x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-g++)
  foreach(tool GCC GXX)
    if(NOT HEARTHWOOD_WIN_${tool})
      set(HEARTHWOOD_WIN_${tool} x86_64-w64-mingw32-${tool})  # not found: the test reports it
    endif()
  endforeach()
  add_test(NAME release_package.third_party_notices
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/check_notices.sh ${HEARTHWOOD_WIN_BUILD_DIR}
                   $<TARGET_FILE:hearthwood_contained_code> ${HEARTHWOOD_WIN_GCC} ${HEARTHWOOD_WIN_GXX})
  set_tests_properties(release_package.third_party_notices PROPERTIES LABELS wine)
endif()
