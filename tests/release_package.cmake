# The release package test, run from the native tree against the Windows build (configure
# with -DHEARTHWOOD_WIN_BUILD_DIR=<that build>, as scripts/test.sh does). It packs the zip
# itself with the function scripts/package.sh uses, so it needs no earlier package run.
if(HEARTHWOOD_WIN_BUILD_DIR)
  find_program(HEARTHWOOD_WIN_OBJDUMP NAMES x86_64-w64-mingw32-objdump)
  find_program(HEARTHWOOD_WIN_OBJCOPY NAMES x86_64-w64-mingw32-objcopy)
  find_program(HEARTHWOOD_WIN_GCC NAMES x86_64-w64-mingw32-gcc-posix x86_64-w64-mingw32-gcc)
  foreach(tool OBJDUMP OBJCOPY GCC)
    if(NOT HEARTHWOOD_WIN_${tool})
      string(TOLOWER ${tool} name)
      set(HEARTHWOOD_WIN_${tool} x86_64-w64-mingw32-${name})  # not found: the test reports it
    endif()
  endforeach()
  set(release_package_check ${HEARTHWOOD_WIN_BUILD_DIR} ${PROJECT_VERSION} ${HEARTHWOOD_WIN_OBJDUMP}
      ${HEARTHWOOD_WIN_OBJCOPY} ${HEARTHWOOD_WIN_GCC} ${HEARTHWOOD_COPYRIGHT} ${HEARTHWOOD_COMPANY})
  add_test(NAME release_package.contents_checksum_and_version
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/check_release_package.sh ${release_package_check})
  # The same check on a bare machine: LANG, LC_ALL, LANGUAGE and every other locale variable
  # unset, as in a minimal container, where Wine would print the labels as "?" unless the
  # scripts choose a UTF-8 locale themselves. It is the part of scripts/test.sh that needs a
  # locale; the whole command cannot run inside one of its own tests.
  add_test(NAME release_package.without_a_locale
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/check_release_package.sh --without-locale ${release_package_check})
  set_tests_properties(release_package.contents_checksum_and_version release_package.without_a_locale
                       PROPERTIES LABELS wine)
endif()
