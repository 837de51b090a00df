# The hostile-game soak: the plugin core, compiled here once more with AddressSanitizer and
# UndefinedBehaviorSanitizer (halting on the first report), run against the hostile host of
# tests/soak/. The unsanitized hearthwood_core library is not reused: every core source is
# compiled into the soak with the sanitizer flags.
#
# Long run (1,000,000 frames, seeds the CI does not use): scripts/soak.sh, or
#   build/native/tests/hearthwood_soak --first-seed 1000 --seeds 200 --frames 5000
# and scripts/soak.sh --windows to compare the Windows build over them too.
# g++ leaves float-cast-overflow out of "undefined"; the core converts game floats to ints.
set(hearthwood_soak_sanitizers -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all)

# On by default where the compiler links a program with these sanitizers, off with a message
# otherwise (HEARTHWOOD_SOAK).
set(hearthwood_soak_missing "")
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  set(hearthwood_soak_missing "it needs g++ or clang++, this tree uses ${CMAKE_CXX_COMPILER_ID}")
else()
  include(CheckCXXSourceCompiles)
  set(CMAKE_REQUIRED_FLAGS ${hearthwood_soak_sanitizers})
  set(CMAKE_REQUIRED_LINK_OPTIONS ${hearthwood_soak_sanitizers})
  set(CMAKE_REQUIRED_QUIET ON)
  check_cxx_source_compiles("int main() { return 0; }" HEARTHWOOD_SANITIZERS_LINK)
  unset(CMAKE_REQUIRED_FLAGS)
  unset(CMAKE_REQUIRED_LINK_OPTIONS)
  unset(CMAKE_REQUIRED_QUIET)
  if(NOT HEARTHWOOD_SANITIZERS_LINK)
    set(hearthwood_soak_missing "${CMAKE_CXX_COMPILER} cannot link with ${hearthwood_soak_sanitizers}")
  endif()
endif()
hearthwood_optional_piece(HEARTHWOOD_SOAK "the hostile-game soak" "${hearthwood_soak_missing}")
if(NOT HEARTHWOOD_SOAK_BUILD)
  return()
endif()

include(${CMAKE_CURRENT_LIST_DIR}/soak/core_sources.cmake)
hearthwood_core_sources(hearthwood_soak_core_sources)

add_executable(hearthwood_soak
  ${CMAKE_CURRENT_LIST_DIR}/soak/soak_main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/soak/soak_host.cpp
  ${hearthwood_soak_core_sources})
target_include_directories(hearthwood_soak PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_LIST_DIR}/soak)
target_compile_definitions(hearthwood_soak PRIVATE HEARTHWOOD_SOAK_SANITIZED)
target_compile_options(hearthwood_soak PRIVATE ${hearthwood_soak_sanitizers} -fno-omit-frame-pointer -g -O1)
target_link_options(hearthwood_soak PRIVATE ${hearthwood_soak_sanitizers})

# CI: 200,000 frames over forty seeds, in two halves that ctest can run side by side. The
# binary sets the sanitizers to halt at the first report (soak_host.cpp). Each half also
# writes its seeds' call digests, which the Windows build must match: with the Windows build
# given (HEARTHWOOD_WIN_BUILD_DIR), soak.windows_matches_native_<first> runs its
# hearthwood_soak.exe under Wine over the same seeds and compares, so the sanitized soak runs
# once for both.
set(hearthwood_soak_work ${CMAKE_CURRENT_BINARY_DIR}/soak)
file(MAKE_DIRECTORY ${hearthwood_soak_work})
foreach(first 1 21)
  set(digests ${hearthwood_soak_work}/digests_${first}.txt)
  add_test(NAME soak.hostile_game_seeds_${first}
           COMMAND hearthwood_soak --first-seed ${first} --seeds 20 --frames 5000 --require-all-ops
                   --digest-file ${digests})
  set_tests_properties(soak.hostile_game_seeds_${first} PROPERTIES TIMEOUT 300 LABELS slow
                       FIXTURES_SETUP hearthwood_soak_digests_${first})
  if(HEARTHWOOD_WIN_BUILD_DIR)
    add_test(NAME soak.windows_matches_native_${first}
             COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/soak/windows_matches_native.sh $<TARGET_FILE:hearthwood_soak>
                     ${HEARTHWOOD_WIN_BUILD_DIR} ${digests} ${first} 20 5000 ${hearthwood_soak_work}/windows_${first})
    set_tests_properties(soak.windows_matches_native_${first} PROPERTIES TIMEOUT 300 LABELS wine
                         FIXTURES_REQUIRED hearthwood_soak_digests_${first})
  endif()
endforeach()
