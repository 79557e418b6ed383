# A shader line `#include "name"` stands for the text of that file beside
# the shader (one level; shared parts of several shaders). Both the embedded
# text and the build's compile check take the expanded form.
function(kz_expand_shader_includes text_var dir)
  set(text "${${text_var}}")
  string(REGEX MATCHALL "#include \"[^\"]+\"" kz_lines "${text}")
  foreach(kz_line IN LISTS kz_lines)
    string(REGEX REPLACE "#include \"([^\"]+)\"" "\\1" kz_file "${kz_line}")
    if(NOT EXISTS "${dir}/${kz_file}")
      message(FATAL_ERROR "shader include ${kz_file} not found in ${dir}")
    endif()
    file(READ "${dir}/${kz_file}" kz_part)
    string(REPLACE "${kz_line}\n" "${kz_part}" text "${text}")
  endforeach()
  set(${text_var} "${text}" PARENT_SCOPE)
endfunction()
