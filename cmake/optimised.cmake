# hearthwood_optimised(TARGET [LEVEL]): compiles TARGET optimised (LEVEL, by default -O2) and
# without assertions whatever the native tree's build type, for the pieces whose speed is the
# point: the scene runner (hearthwood-play, and the core and world it links) and the frame
# cost benchmark. The unit tests link the same sources built as the tree is (-O0 in the Debug
# tree), so a failure steps through plainly.
function(hearthwood_optimised target)
  set(level -O2)
  if(ARGC GREATER 1)
    set(level ${ARGV1})
  endif()
  target_compile_options(${target} PRIVATE ${level})
  target_compile_definitions(${target} PRIVATE NDEBUG)
endfunction()

# hearthwood_whole_core(TARGET): the plugin core compiled for link-time optimisation. A frame
# is some 190 game operations, each a wrapper of its own in src/host/game_ops.cpp called from
# the blocks in other files; compiled file by file, every one is a call and a return around
# the host's calls, which costs more than the plugin's own logic. Optimised at the link, the
# wrappers and steps are inlined into the frame, and only the host's functions stay calls
# (imports of the script host's DLL in Hearthwood.asi; the benchmark's host is compiled
# without it, so it is never inlined into the plugin). HEARTHWOOD_CORE_LTO is ON with GCC
# (the shipped MinGW-w64 build and the native one) where it works, OFF with other compilers
# (clang's link-time code needs a linker plugin the system linker may lack), and can be set
# by hand.
include(CheckIPOSupported)
if(NOT DEFINED HEARTHWOOD_CORE_LTO)
  set(hearthwood_ipo_supported OFF)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    check_ipo_supported(RESULT hearthwood_ipo_supported OUTPUT hearthwood_ipo_output LANGUAGES CXX)
    if(NOT hearthwood_ipo_supported)
      message(STATUS "Link-time optimisation of the plugin core is off: ${hearthwood_ipo_output}")
    endif()
  endif()
  set(HEARTHWOOD_CORE_LTO ${hearthwood_ipo_supported} CACHE BOOL
      "Compile the plugin core for link-time optimisation (Hearthwood.asi, the benchmark, the scene runner)")
endif()

function(hearthwood_whole_core target)
  if(HEARTHWOOD_CORE_LTO)
    set_property(TARGET ${target} PROPERTY INTERPROCEDURAL_OPTIMIZATION ON)
  endif()
endfunction()

# hearthwood_shipped_core(TARGET): the optimisation of the plugin core as Hearthwood.asi ships
# it, for the core library and the DLL's link: -O2 in every build type (after the build
# type's own level, so that it wins) and optimised at the link.
function(hearthwood_shipped_core target)
  target_compile_options(${target} PRIVATE -O2)
  if(HEARTHWOOD_CORE_LTO)
    target_link_options(${target} PRIVATE -O2)
  endif()
  hearthwood_whole_core(${target})
endfunction()
