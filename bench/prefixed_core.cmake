# Makes one plugin core a single relocatable object whose symbols all carry a prefix of their
# own, so that two revisions' cores link into one program without a clash (frame_against).
#
#   cmake -DLINKER=ld -DNM=nm -DOBJCOPY=objcopy -DOBJECTS="a.o|b.o|..." -DPREFIX=old.
#         -DKEEP=benchCoreOld -DOUTPUT=core_old.o -P prefixed_core.cmake
#
# Every symbol the objects define is renamed, inline and template copies included, so that
# the linker never folds one core's copy into the other's; the entry points (names starting
# with KEEP) stay as they are, and so do the symbols the core only uses (the host's eight
# functions, the C runtime). The code itself is not touched: both cores go through this same
# step, and each one's code starts on a page of its own, so equal sources lie alike.
foreach(var LINKER NM OBJCOPY OBJECTS PREFIX KEEP OUTPUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "prefixed_core.cmake: ${var} is not set")
  endif()
endforeach()
string(REPLACE "|" ";" objects "${OBJECTS}")

set(whole ${OUTPUT}.whole.o)
execute_process(COMMAND ${LINKER} -r -o ${whole} ${objects} RESULT_VARIABLE status)
if(status)
  message(FATAL_ERROR "${LINKER} -r failed")
endif()

execute_process(COMMAND ${NM} --defined-only ${whole} OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(status)
  message(FATAL_ERROR "${NM} failed on ${whole}")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(renames "")
set(seen "")
foreach(line IN LISTS lines)
  # "ADDRESS TYPE NAME"; absolute and debugging symbols (a, N) are left alone.
  if(NOT line MATCHES "^[0-9a-f]+ ([A-Za-z]) (.+)$")
    continue()
  endif()
  set(type ${CMAKE_MATCH_1})
  set(name ${CMAKE_MATCH_2})
  if(type MATCHES "^[aANn]$" OR name MATCHES "^${KEEP}")
    continue()
  endif()
  list(FIND seen "${name}" known)
  if(known EQUAL -1)
    list(APPEND seen "${name}")
    string(APPEND renames "${name} ${PREFIX}${name}\n")
  endif()
endforeach()
file(WRITE ${OUTPUT}.renames "${renames}")

execute_process(COMMAND ${OBJCOPY} --redefine-syms=${OUTPUT}.renames --set-section-alignment .text=4096
                        --set-section-alignment .data=4096 --set-section-alignment .bss=4096
                        --set-section-alignment .rodata=4096
                        ${whole} ${OUTPUT} RESULT_VARIABLE status)
if(status)
  message(FATAL_ERROR "${OBJCOPY} failed on ${whole}")
endif()
file(REMOVE ${whole})
