# cmake -DKZ_GLSLANG=... -DSOURCE=... -DSTAGE=vert|frag -DPROLOGUE=... [-DSTAMP=...] -P KzShaderCheck.cmake
# Compiles the source as the device does: after the vertex prologue, or
# after the version line for a pixel shader. Fails with the compiler's
# report; writes the stamp when it compiles.
file(READ "${SOURCE}" body)
include("${CMAKE_CURRENT_LIST_DIR}/KzShaderInclude.cmake")
get_filename_component(source_dir "${SOURCE}" DIRECTORY)
kz_expand_shader_includes(body "${source_dir}")
if(STAGE STREQUAL "vert")
  file(READ "${PROLOGUE}" head)
else()
  set(head "#version 330 core\n")
endif()
get_filename_component(name "${SOURCE}" NAME)
if(STAMP)
  get_filename_component(dir "${STAMP}" DIRECTORY)
else()
  set(dir "${CMAKE_CURRENT_BINARY_DIR}")
endif()
file(MAKE_DIRECTORY "${dir}")
set(joined "${dir}/${name}.${STAGE}")
file(WRITE "${joined}" "${head}${body}")
execute_process(COMMAND "${KZ_GLSLANG}" -S ${STAGE} "${joined}" RESULT_VARIABLE result OUTPUT_VARIABLE out
                ERROR_VARIABLE out)
if(NOT result EQUAL 0)
  # The path on a line of its own: CMake wraps a long message line at its
  # spaces, which would split a path-led sentence wherever the clone lives.
  message(FATAL_ERROR "A shader does not compile:\n ${SOURCE}\n${out}")
endif()
if(STAMP)
  file(WRITE "${STAMP}" "")
endif()
