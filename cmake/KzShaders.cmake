# GLSL sources: embedded into the program as text, and compiled at build
# time by glslangValidator with what the device puts in front of them (the
# vertex prologue before a vertex shader, the version line before a pixel
# shader), so that a shader error fails the build.
find_program(KZ_GLSLANG glslangValidator REQUIRED)
include("${CMAKE_CURRENT_LIST_DIR}/KzShaderInclude.cmake")

# A C++ source defining `const char* const <space>::<symbol>` as the
# file's text.
function(kz_embed_text space symbol input output)
  file(READ "${input}" text)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${input}")
  file(CONFIGURE OUTPUT "${output}"
       CONTENT "namespace ${space} {\nextern const char* const ${symbol};\nconst char* const ${symbol} = R\"kzglsl(${text})kzglsl\";\n}\n"
       @ONLY)
endfunction()

# One check of a source, `stage` vert or frag; the stamp is written when it
# compiles.
function(kz_check_shader target source stage)
  get_filename_component(name "${source}" NAME)
  get_filename_component(dir "${source}" DIRECTORY)
  file(GLOB parts "${dir}/*.inc")
  set(stamp "${PROJECT_BINARY_DIR}/shader_check/${target}/${name}.ok")
  add_custom_command(OUTPUT "${stamp}"
                     COMMAND ${CMAKE_COMMAND} -DKZ_GLSLANG=${KZ_GLSLANG} -DSOURCE=${source} -DSTAGE=${stage}
                             -DPROLOGUE=${PROJECT_SOURCE_DIR}/platform/gpu/vertex_prologue.glsl -DSTAMP=${stamp}
                             -P ${PROJECT_SOURCE_DIR}/cmake/KzShaderCheck.cmake
                     DEPENDS "${source}" "${PROJECT_SOURCE_DIR}/platform/gpu/vertex_prologue.glsl"
                             "${PROJECT_SOURCE_DIR}/cmake/KzShaderCheck.cmake"
                             "${PROJECT_SOURCE_DIR}/cmake/KzShaderInclude.cmake" ${parts}
                     COMMENT "glslangValidator ${name}" VERBATIM)
  set_property(TARGET ${target} APPEND PROPERTY KZ_SHADER_STAMPS "${stamp}")
endfunction()

# Stage from the name: *.vs.glsl vertex, *.ps.glsl pixel.
function(kz_shader_stage source out)
  if(source MATCHES "\\.vs\\.glsl$")
    set(${out} vert PARENT_SCOPE)
  else()
    set(${out} frag PARENT_SCOPE)
  endif()
endfunction()
