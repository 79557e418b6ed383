# The player models read a player row's height (league); the rig kernels,
# expressions and scene channels share gameplay's small vector, rounding and
# angle routines; channels take the fractional part from stats.
target_link_libraries(render PUBLIC engine platform league gameplay stats)
# Generated textures are block-compressed by libsquish.
if(NOT SQUISH_LIBRARY)
  message(FATAL_ERROR "libsquish was not found: install the Debian package libsquish-dev (bash scripts/deps.sh does).")
endif()
target_link_libraries(render PRIVATE ${SQUISH_LIBRARY})
# The display module opens the window: keep it out of the unity batches so
# that only programs that use it pull in the window code.
set_source_files_properties("${PROJECT_SOURCE_DIR}/render/display/display.cpp"
                            PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
# The game's GLSL sources (render/shaders/, and the shaders the content
# writers put into scenes, tools/scene/shaders/): checked by glslangValidator
# at build time; render/shaders/ is embedded as a table of texts.
include("${PROJECT_SOURCE_DIR}/cmake/KzShaders.cmake")
file(GLOB kz_render_shaders CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/render/shaders/*.glsl")
file(GLOB kz_tool_shaders CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tools/scene/shaders/*.glsl")
file(GLOB kz_shader_parts CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/render/shaders/*.inc")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${kz_shader_parts})
list(SORT kz_render_shaders)
set(kz_table "#include \"render/shaders/shader_sources.h\"\n")
set(kz_rows "")
set(kz_index 0)
foreach(kz_shader IN LISTS kz_render_shaders)
  get_filename_component(kz_name "${kz_shader}" NAME)
  string(REGEX REPLACE "\\.glsl$" "" kz_name "${kz_name}")
  kz_shader_stage("${kz_shader}" kz_stage)
  set(kz_kind 1)
  if(kz_stage STREQUAL "vert")
    set(kz_kind 0)
  endif()
  file(READ "${kz_shader}" kz_text)
  kz_expand_shader_includes(kz_text "${PROJECT_SOURCE_DIR}/render/shaders")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${kz_shader}")
  string(APPEND kz_table "static const char kz_text_${kz_index}[] = R\"kzglsl(${kz_text})kzglsl\";\n")
  string(APPEND kz_rows "    {\"${kz_name}\", ${kz_kind}, kz_text_${kz_index}},\n")
  math(EXPR kz_index "${kz_index} + 1")
endforeach()
string(APPEND kz_table "extern const GFX_SHADER_SOURCE GFX_SHADER_SOURCES[] = {\n${kz_rows}};\n"
       "extern const uint32_t GFX_SHADER_SOURCE_COUNT = ${kz_index};\n")
file(CONFIGURE OUTPUT "${PROJECT_BINARY_DIR}/generated/render/shader_table.cpp" CONTENT "${kz_table}" @ONLY)
target_sources(render PRIVATE "${PROJECT_BINARY_DIR}/generated/render/shader_table.cpp")
add_custom_target(shader_check)
foreach(kz_shader IN LISTS kz_render_shaders kz_tool_shaders)
  kz_shader_stage("${kz_shader}" kz_stage)
  kz_check_shader(shader_check "${kz_shader}" ${kz_stage})
endforeach()
get_property(kz_stamps TARGET shader_check PROPERTY KZ_SHADER_STAMPS)
add_custom_target(shader_check_run ALL DEPENDS ${kz_stamps})
add_dependencies(render shader_check_run)
