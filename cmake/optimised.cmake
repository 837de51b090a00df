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
