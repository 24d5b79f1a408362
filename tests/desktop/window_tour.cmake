# The window's tour: the game in its window under a virtual X server, driven by the UI driver
# through the lobby, the settings in Japanese, a match and its results, with a picture of each;
# then the pictures are checked by measurement (WindowTourTest, given the folder). The pictures
# stay in SHOTS as the build's artefacts.
#   VOLLEY  the binary    TESTS  the test binary    SCRIPT  window_tour.txt    SHOTS  the folder
find_program(XVFB_RUN xvfb-run)
if(NOT XVFB_RUN)
  message("SKIPPED: xvfb-run is not installed: the window tour needs a virtual display")
  return()
endif()
file(REMOVE_RECURSE "${SHOTS}")
file(MAKE_DIRECTORY "${SHOTS}/data")
set(ENV{ASAN_OPTIONS} "detect_leaks=0")
set(ENV{SDL_AUDIODRIVER} "dummy")
set(xvfb ${XVFB_RUN} -a -s "-screen 0 1280x720x24")

# One watched frame on the folder marks the guided first match as played, so the tour starts in
# the lobby.
execute_process(COMMAND ${xvfb} "${VOLLEY}" watch --mode io --frames 1 --screenshot "${SHOTS}/first.png"
                        --data-dir "${SHOTS}/data"
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "volley watch: exit ${code}\n${out}\n${err}")
endif()

file(READ "${SCRIPT}" tour)
string(REPLACE "SHOTS" "${SHOTS}" tour "${tour}")
file(WRITE "${SHOTS}/tour.txt" "${tour}")
execute_process(COMMAND ${xvfb} "${VOLLEY}" --script "${SHOTS}/tour.txt" --data-dir "${SHOTS}/data"
                RESULT_VARIABLE code OUTPUT_FILE "${SHOTS}/tour.log" ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  string(REGEX MATCHALL "volley: [^\n]*" verdict "${err}")
  message(FATAL_ERROR "the tour: exit ${code}\n${verdict}")
endif()

set(ENV{VOLLEY_TOUR_SHOTS} "${SHOTS}")
execute_process(COMMAND "${TESTS}" --gtest_filter=WindowTourTest.* RESULT_VARIABLE code OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the pictures:\n${out}\n${err}")
endif()
