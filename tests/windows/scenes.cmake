# The shipped scenes played by the built Hearthwood.asi through the host double, in a game
# folder laid out as a player installs the plugin (the runner, the host double,
# Hearthwood.asi and the default Hearthwood.ini side by side). A scene's expect lines are its
# checks; the runner's exit status is the result (0 all met, 1 a check failed, 2 a scene
# mistake).
#
# The native tree's tests (tests/wine_e2e.*) go further under Wine: timelines compared with
# the native build's, loading and keyboard messages checked one by one.

set(hearthwood_game_dir ${HEARTHWOOD_OUTPUT_DIR}/host-double)
add_custom_target(hearthwood_game_folder ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${hearthwood_game_dir}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:hearthwood_asi>
          ${PROJECT_SOURCE_DIR}/dist/Hearthwood.ini ${hearthwood_game_dir}
  DEPENDS hearthwood_asi hearthwood_host_double hearthwood-play
  COMMENT "Hearthwood.asi and Hearthwood.ini beside the host double"
  VERBATIM)

file(GLOB hearthwood_scenes CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/play/scenes/*.scene)
foreach(scene ${hearthwood_scenes})
  get_filename_component(scene_name ${scene} NAME_WE)
  add_test(NAME windows.scene.${scene_name}
           COMMAND hearthwood-play --name ${scene_name}.scene ${scene}
           WORKING_DIRECTORY ${hearthwood_game_dir})
  set_tests_properties(windows.scene.${scene_name} PROPERTIES TIMEOUT 180)
  hearthwood_windows_test(windows.scene.${scene_name})
endforeach()
