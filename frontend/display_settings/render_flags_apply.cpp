/*
 * Passes both switches on to FrontEnd_SetRenderFlags unchanged and returns its result.
 */
#include "frontend/display_settings/render_flags_apply.h"

#include "frontend/display_settings/display_mode_query.h"

int FrontEnd_ApplyRenderFlags(int32_t floor_reflection, int32_t shader_detail) {
  return FrontEnd_SetRenderFlags(floor_reflection, shader_detail);
}
