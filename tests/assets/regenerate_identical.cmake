# Builds a few assets again into a fresh folder and checks that every byte matches the
# build's asset folder: the flash JPEG (Pillow's encoder) and the panel icons whose framing
# is measured from a rendering read back through Pillow.
#
#   cmake -DPYTHON=... -DGENERATOR=.../generate.py -DRSVG=... -DLAME=... -DSOX=...
#         -DASSET_DIR=... -DWORK_DIR=... -P regenerate_identical.cmake

cmake_minimum_required(VERSION 3.25)

set(names flash.jpg Panel_ToolNo_1.png Panel_ToolNo_2.png Panel_ToolNo_4.png)
file(REMOVE_RECURSE ${WORK_DIR})
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env PYTHONDONTWRITEBYTECODE=1
          ${PYTHON} -B ${GENERATOR} --out ${WORK_DIR}/assets --work ${WORK_DIR}/work
          --rsvg ${RSVG} --lame ${LAME} --sox ${SOX} --jobs 2 --only ${names}
  RESULT_VARIABLE status
  OUTPUT_VARIABLE built
  ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "generate.py failed (${status}):\n${errors}")
endif()
foreach(name IN LISTS names)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${ASSET_DIR}/${name} ${WORK_DIR}/assets/${name}
    RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    message(FATAL_ERROR "${name} built again differs from ${ASSET_DIR}/${name}")
  endif()
  message(STATUS "${name}: the same bytes")
endforeach()
