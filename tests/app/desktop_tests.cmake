# The desktop program's terminal, recording and install, run as a person would run it.
# Included from tests/CMakeLists.txt.

set(DESKTOP_TEST_ENV "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=dummy")
set(DESKTOP_RUN_DIR ${CMAKE_CURRENT_BINARY_DIR}/desktop-run)
file(MAKE_DIRECTORY ${DESKTOP_RUN_DIR})

# Plain play keeps the game's debug lines off the terminal but shows its errors (here: a
# screenshot into a folder that does not exist).
add_test(NAME program.plain_play_shows_errors_not_debug_lines
  COMMAND glimmora --headless --mute --frames 90 --writable-dir ${DESKTOP_RUN_DIR}
    --script ${CMAKE_CURRENT_SOURCE_DIR}/app/data/menu_touch_and_back.script
    --screenshot 10:${DESKTOP_RUN_DIR}/no-such-folder/shot.png
  WORKING_DIRECTORY ${DESKTOP_RUN_DIR})
set_tests_properties(program.plain_play_shows_errors_not_debug_lines PROPERTIES
  ENVIRONMENT "${DESKTOP_TEST_ENV}"
  PASS_REGULAR_EXPRESSION "cannot save screenshot"
  FAIL_REGULAR_EXPRESSION "you pressed keyback;Point\\(;\\[main\\];\\[render\\] headless")
# --verbose shows them.
add_test(NAME program.verbose_shows_debug_lines
  COMMAND glimmora --headless --mute --frames 90 --verbose --writable-dir ${DESKTOP_RUN_DIR}
    --script ${CMAKE_CURRENT_SOURCE_DIR}/app/data/menu_touch_and_back.script
  WORKING_DIRECTORY ${DESKTOP_RUN_DIR})
set_tests_properties(program.verbose_shows_debug_lines PROPERTIES
  ENVIRONMENT "${DESKTOP_TEST_ENV}"
  PASS_REGULAR_EXPRESSION "\\[glimmora\\] Point\\(SCALE_RATIO_X \\*512,SCALE_RATIO_Y \\*700\\).*\\[glimmora\\] you pressed keyback")

# A recorded play replays to the same trace and the same last frame.
add_test(NAME program.record_and_replay
  COMMAND ${CMAKE_COMMAND} -DGLIMMORA=$<TARGET_FILE:glimmora>
    -DSCRIPT=${CMAKE_CURRENT_SOURCE_DIR}/app/data/record_input.script -DFRAMES=2400
    -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/record-replay
    -P ${CMAKE_CURRENT_SOURCE_DIR}/app/record_replay.cmake)
set_tests_properties(program.record_and_replay PROPERTIES ENVIRONMENT "${DESKTOP_TEST_ENV}")

# `cmake --install` into a fresh prefix gives a program that finds its own assets, with its
# papers and (where help2man made one) its manual page.
if(GLIMMORA_HELP2MAN)
  set(installed_man_page share/man/man6/glimmora.6.gz)
endif()
add_test(NAME program.install_and_run
  COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${PROJECT_BINARY_DIR} -DPREFIX=${CMAKE_CURRENT_BINARY_DIR}/install-prefix
    -DMAN_PAGE=${installed_man_page} -P ${CMAKE_CURRENT_SOURCE_DIR}/app/install_run.cmake)
set_tests_properties(program.install_and_run PROPERTIES ENVIRONMENT "${DESKTOP_TEST_ENV}")

# The asset check passes the game's own folder: exit code 0 and no file refused. No sound card
# is named, so the check finds none and decodes the sounds on SDL's dummy driver.
add_test(NAME program.check_assets_of_the_game
  COMMAND glimmora --check-assets ${GLIMMORA_ASSET_DIR})
set_tests_properties(program.check_assets_of_the_game PROPERTIES
  ENVIRONMENT "SDL_AUDIODRIVER=no-such-sound-card;SDL_VIDEODRIVER=dummy"
  FAIL_REGULAR_EXPRESSION "refused: ")
