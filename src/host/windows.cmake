# Hearthwood.asi: the plugin as the game's script host loads it.
#
# Included from src/CMakeLists.txt in the Windows build only. The .asi is a DLL that exports
# nothing and imports the eight host functions from ScriptHookRDR2.dll plus system DLLs;
# tests/check_asi_imports.sh holds it to that.

#-----------------------------------------------------------------------------
# Import library of the script host
#-----------------------------------------------------------------------------
# The host exports MSVC-decorated names. host.def lists each as "plainName == decorated":
# - MinGW: dlltool binds the plain names of host_api.h, declared extern "C", to the decorated
#   imports (dlltool's "==" syntax);
# - MSVC (cl or clang-cl): host_api.h declares the functions with the Windows parameter types
#   their names encode, so the compiler decorates them as the host does; lib.exe makes the
#   import library from the decorated names alone.
set(HEARTHWOOD_HOST_DEF ${CMAKE_CURRENT_LIST_DIR}/host.def)
if(MSVC)
  include(${PROJECT_SOURCE_DIR}/cmake/host_def.cmake)
  set(HEARTHWOOD_HOST_MSVC_DEF ${CMAKE_CURRENT_BINARY_DIR}/host/ScriptHookRDR2.def)
  hearthwood_msvc_host_def(${HEARTHWOOD_HOST_MSVC_DEF})
  set(HEARTHWOOD_HOST_IMPLIB ${CMAKE_CURRENT_BINARY_DIR}/host/ScriptHookRDR2.lib)
  add_custom_command(
    OUTPUT ${HEARTHWOOD_HOST_IMPLIB}
    COMMAND ${CMAKE_AR} /nologo /machine:x64 /def:${HEARTHWOOD_HOST_MSVC_DEF} /out:${HEARTHWOOD_HOST_IMPLIB}
    DEPENDS ${HEARTHWOOD_HOST_DEF}
    COMMENT "Import library for ScriptHookRDR2.dll"
    VERBATIM)
else()
  if(NOT HEARTHWOOD_DLLTOOL)
    find_program(HEARTHWOOD_DLLTOOL NAMES x86_64-w64-mingw32-dlltool dlltool REQUIRED)
  endif()
  set(HEARTHWOOD_HOST_IMPLIB ${CMAKE_CURRENT_BINARY_DIR}/host/libScriptHookRDR2.dll.a)
  add_custom_command(
    OUTPUT ${HEARTHWOOD_HOST_IMPLIB}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/host
    COMMAND ${HEARTHWOOD_DLLTOOL} --input-def ${HEARTHWOOD_HOST_DEF} --dllname ScriptHookRDR2.dll
            --output-lib ${HEARTHWOOD_HOST_IMPLIB}
    DEPENDS ${HEARTHWOOD_HOST_DEF}
    COMMENT "Import library for ScriptHookRDR2.dll"
    VERBATIM)
endif()
add_custom_target(hearthwood_host_implib DEPENDS ${HEARTHWOOD_HOST_IMPLIB})

add_library(hearthwood_host_imports INTERFACE)
target_link_libraries(hearthwood_host_imports INTERFACE ${HEARTHWOOD_HOST_IMPLIB})
add_dependencies(hearthwood_host_imports hearthwood_host_implib)

#-----------------------------------------------------------------------------
# Hearthwood.asi
#-----------------------------------------------------------------------------
add_library(hearthwood_asi SHARED ${CMAKE_CURRENT_LIST_DIR}/../entry/entry_win.cpp)
target_link_libraries(hearthwood_asi PRIVATE hearthwood_core hearthwood_host_imports)
if(MSVC)
  # The MSVC linker exports nothing unasked and keeps symbols in a separate .pdb; /Brepro
  # leaves the link time out, so the same sources give the same file.
  target_link_options(hearthwood_asi PRIVATE /Brepro)
else()
  # The runtime is linked in so that the game folder needs no MinGW DLLs; MinGW's linker
  # exports every global of a DLL without explicit exports, which the plugin must not do; with
  # no link time stamped in, the same sources give the same file.
  target_link_options(hearthwood_asi PRIVATE -static -static-libgcc -Wl,--exclude-all-symbols -Wl,--no-insert-timestamp)
  # A release build ships without a symbol table: the game folder gets no use of it.
  target_link_options(hearthwood_asi PRIVATE $<$<CONFIG:Release,MinSizeRel>:-s>)
endif()
set_target_properties(hearthwood_asi PROPERTIES
  OUTPUT_NAME Hearthwood
  PREFIX ""
  SUFFIX ".asi"
  # A predictable place: <Windows build>/Hearthwood.asi (<build>/<Config>/ with Visual
  # Studio). The plugin's own import library, which nothing links with, is kept out of the way.
  RUNTIME_OUTPUT_DIRECTORY ${HEARTHWOOD_OUTPUT_DIR}
  ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/host
  IMPORT_PREFIX ""
  IMPORT_SUFFIX ".asi.a")

#-----------------------------------------------------------------------------
# Version resource
#-----------------------------------------------------------------------------
# Windows shows the file and product version, name, description, copyright and company under
# a binary's properties; all come from the CMake project, the one place they are defined.
# OriginalFilename is the name the target is built under, so a renamed copy can be told apart.
enable_language(RC)
set(HEARTHWOOD_VERSION_RC_IN ${CMAKE_CURRENT_LIST_DIR}/version.rc.in CACHE INTERNAL "Version resource template")

# Adds a version resource to a shipped binary. file_type is VFT_DLL or VFT_APP.
function(hearthwood_version_resource target file_name file_type description)
  set(HEARTHWOOD_VERSION_TWEAK 0)  # a three-part project version has none
  if(CMAKE_PROJECT_VERSION_TWEAK)
    set(HEARTHWOOD_VERSION_TWEAK ${CMAKE_PROJECT_VERSION_TWEAK})
  endif()
  set(HEARTHWOOD_RC_FILE_NAME ${file_name})
  set(HEARTHWOOD_RC_FILE_TYPE ${file_type})
  set(HEARTHWOOD_RC_DESCRIPTION ${description})
  get_filename_component(HEARTHWOOD_RC_INTERNAL_NAME ${file_name} NAME_WE)
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}.version.rc)
  configure_file(${HEARTHWOOD_VERSION_RC_IN} ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
endfunction()

hearthwood_version_resource(hearthwood_asi Hearthwood.asi VFT_DLL
                            "${CMAKE_PROJECT_NAME} - ${CMAKE_PROJECT_DESCRIPTION}")

#-----------------------------------------------------------------------------
# Release facts for scripts/package.sh
#-----------------------------------------------------------------------------
# The version is the project's, written where the packaging script reads it.
file(GENERATE OUTPUT ${HEARTHWOOD_OUTPUT_DIR}/hearthwood-version.txt CONTENT "${CMAKE_PROJECT_VERSION}\n")
