// The configuration values to the renderer, the keyboard module and the
// system object, and back.
#include "engine/core/system.h"
#include "engine/input/accessibility_keys.h"
#include "frontend/display_settings/render_flags_apply.h"
#include "render/device/texture_limits.h"
#include "render/display/display.h"
#include "render/frame/frame_cycle.h"
#include "shell/config/config.h"
#include "ui/text/game_text_language.h"

namespace config_video_local {

// The option each of these keys sets, in the order they are applied.
struct OPTION_KEY {
  int32_t option;
  int32_t key;
};
// Read in both directions: Main_ApplyVideoSettings sends these keys to the renderer and
// Main_StoreDisplayModeInConfig reads them back, so a new row takes part in both.
constexpr OPTION_KEY kOptionKeys[] = {
    {GFX_OPTION_VSYNC, MAIN_CONFIG_VIDEOSETTING_VSYNC},
    {GFX_OPTION_STALL_CPU, MAIN_CONFIG_STALL_CPU_ON_END_FRAME},
    {GFX_OPTION_FLIP_QUEUE_LENGTH, MAIN_CONFIG_LIMIT_FLIP_QUEUE_LENGTH},
    {GFX_OPTION_FLIP_QUEUE_SLEEP, MAIN_CONFIG_LIMIT_FLIP_QUEUE_LENGTH_SLEEP},
    {GFX_OPTION_MAIN_THREAD, MAIN_CONFIG_MAIN_LOGICAL_THREAD},
    {GFX_OPTION_GPU_THREAD, MAIN_CONFIG_GPU_LOGICAL_THREAD},
};

}  // namespace config_video_local

void Main_ApplyVideoSettings() {
  // Only the renderer gets the mapped size; the configured value stays as it is.
  Gfx_SetMaxTextureSize(Main_GetAppliedMaxTextureSize(Main_GetConfigValue(MAIN_CONFIG_VIDEOSETTING_MAXTEXTURESIZE)));
  FrontEnd_ApplyRenderFlags(Main_GetConfigValue(MAIN_CONFIG_VIDEOSETTING_FLOORREFLECTION),
                            Main_GetConfigValue(MAIN_CONFIG_VIDEOSETTING_SHADERDETAIL));
  for (const config_video_local::OPTION_KEY& entry : config_video_local::kOptionKeys)
    Gfx_SetOption(entry.option, Main_GetConfigValue(entry.key));
  int32_t language = Main_GetConfigValue(MAIN_CONFIG_LANGUAGE);
  // 0 means no language was configured, and the system's current one is then left alone. Other
  // values are language name hashes, as Main_GetSetupLanguageHash returns.
  if (language != 0) Util_GetSystem()->user_language = static_cast<uint32_t>(language);
}

void Main_StoreDisplayModeInConfig() {
  const GFX_DISPLAY_MODE* mode = Gfx_GetDisplaySettings();
  // Without a display mode the size, rate, depth and window keys keep their old values, while the
  // options below are still stored.
  if (mode) {
    Main_SetConfigValue(MAIN_CONFIG_VIDEOSETTING_WIDTH, mode->width);
    Main_SetConfigValue(MAIN_CONFIG_VIDEOSETTING_HEIGHT, mode->height);
    Main_SetConfigValue(MAIN_CONFIG_VIDEOSETTING_REFRESHRATE, mode->refresh_rate);
    // Stored as the sum, so 24 colour bits and 8 alpha bits give 32.
    Main_SetConfigValue(MAIN_CONFIG_VIDEOSETTING_COLORDEPTH, mode->colour_bits + mode->alpha_bits);
    Main_SetConfigValue(MAIN_CONFIG_VIDEOSETTING_WINDOWMODE, mode->windowed ? 1 : 0);
  }
  for (const config_video_local::OPTION_KEY& entry : config_video_local::kOptionKeys)
    Main_SetConfigValue(entry.key, Gfx_GetOption(entry.option));
  Main_SyncAccessibilityKeys();
}

// The saved flag picks the direction. When it is set, the stored flags go back to the system; when
// it is clear, the system's flags are captured and the flag is set. A second call therefore
// restores what the first one captured.
void Main_SyncAccessibilityKeys() {
  if (Main_GetConfigValue(MAIN_CONFIG_ACCESSIBILITYKEY_SAVED)) {
    // A previous run stored the user's settings and did not end cleanly.
    Controller_SetStickyKeysFlags(static_cast<uint32_t>(Main_GetConfigValue(MAIN_CONFIG_STICKYKEY)));
    Controller_SetToggleKeysFlags(static_cast<uint32_t>(Main_GetConfigValue(MAIN_CONFIG_TOGGLEKEY)));
    Controller_SetFilterKeysFlags(static_cast<uint32_t>(Main_GetConfigValue(MAIN_CONFIG_FILTERKEY)));
    // The flag and the stored values stay, so they are still there to restore from on a later
    // call.
    return;
  }
  Main_SetConfigValue(MAIN_CONFIG_STICKYKEY, static_cast<int32_t>(Controller_GetStickyKeysFlags()));
  Main_SetConfigValue(MAIN_CONFIG_TOGGLEKEY, static_cast<int32_t>(Controller_GetToggleKeysFlags()));
  Main_SetConfigValue(MAIN_CONFIG_FILTERKEY, static_cast<int32_t>(Controller_GetFilterKeysFlags()));
  Main_SetConfigValue(MAIN_CONFIG_ACCESSIBILITYKEY_SAVED, 1);
}

uint32_t Main_StoreLanguageInConfig() {
  // Ends the saved state, so the next Main_SyncAccessibilityKeys captures the system's flags
  // afresh instead of restoring the stored ones.
  Main_SetConfigValue(MAIN_CONFIG_ACCESSIBILITYKEY_SAVED, 0);
  uint32_t language = GameText_GetCurrentLanguage();
  Main_SetConfigValue(MAIN_CONFIG_LANGUAGE, static_cast<int32_t>(language));
  return language;
}
