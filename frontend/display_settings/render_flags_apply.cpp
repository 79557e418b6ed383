#include "frontend/display_settings/render_flags_apply.h"

#include "frontend/display_settings/display_mode_query.h"
#include "shell/config/config.h"

int FrontEnd_ApplyRenderFlags() {
  return FrontEnd_SetRenderFlags(Main_GetConfigValue(MAIN_CONFIG_VIDEOSETTING_FLOORREFLECTION),
                                 Main_GetConfigValue(MAIN_CONFIG_VIDEOSETTING_SHADERDETAIL));
}
