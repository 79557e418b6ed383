/*
 * Brings up the display from the configuration and reacts to later display changes.
 * Main_SetupPlatform reads configuration values, so these must be loaded and validated before it
 * runs. Main_ChooseDisplayMode collects the wanted settings and the live query functions, and
 * Main_PickDisplayMode does the selection using only what it is handed, so it can run on any mode
 * list. The two static handlers act on display changes once they are registered.
 */
#include "shell/display/display_setup.h"

#include "audio/system/audio_system.h"
#include "engine/diag/assert.h"
#include "frontend/display_settings/display_mode_query.h"
#include "frontend/pages/menu_access.h"
#include "platform/window.h"
#include "render/command/module_data.h"
#include "shell/config/config.h"
#include "shell/main/run/main_run.h"
#include "shell/main/run/seams.h"
#include "ui/menu/menu_process.h"
#include "ui/menu/ui_view.h"

namespace display_setup_local {

constexpr uint32_t kCommandBufferKind = 0xF873B100;
// 3 MiB for the command buffer; the audio pool below is 120 MiB.
constexpr uint32_t kCommandBufferBytes = 0x300000;
constexpr uint32_t kAudioPoolBytes = 0x7800000;

// Set once the monitors have been counted; the two values below are then reused for the rest of
// the run.
int32_t monitors_counted = 0;
int32_t monitor_count = 0;
int32_t second_left_of_origin = 0;

int Silent(const char*, const char*, const char*, int) { return 1; }
// A failed assertion ends the process on this answer, so it says why first.
int ReportAndEnd(const char* message, const char* function, const char* file, int line) {
  Main_Report("assert failed in %s() at %s:%d: %s", function ? function : "?", file ? file : "?", line,
              message ? message : "");
  return 1;
}

int32_t DisplayCount(int32_t adapter) { return Gfx_GetAdapterModeCount(adapter); }

// The minimum a mode must meet to be considered at all. A full-screen mode other than the
// desktop's on a secondary adapter also needs exactly two outputs, with the second monitor not
// left of the primary.
int Passes(const GFX_DISPLAY_MODE& mode, const MAIN_DISPLAY_MODE_SOURCE& source) {
  if (mode.stencil_bits == 0 || mode.alpha_bits < 8 || mode.window_width < 600 || mode.window_height < 400)
    return 0;
  if (mode.adapter != 0 && !mode.desktop_mode && !mode.windowed)
    return source.output_count() == 2 && source.second_monitor_right();
  return 1;
}

// A desktop mode beats any other. Between two of the same kind, one larger dimension is enough, so
// 1280x1024 can replace 1360x768, but depths and refresh rate must not drop, colour stays within
// 24 bits, and a windowed mode cannot replace a full-screen one.
int Replaces(const GFX_DISPLAY_MODE& mode, const GFX_DISPLAY_MODE& chosen) {
  if (mode.desktop_mode != chosen.desktop_mode) return mode.desktop_mode ? 1 : 0;
  return (mode.window_width >= chosen.window_width || mode.window_height >= chosen.window_height) &&
         mode.colour_bits <= 24 && mode.colour_bits >= chosen.colour_bits &&
         mode.alpha_bits >= chosen.alpha_bits && mode.stencil_bits >= chosen.stencil_bits &&
         mode.depth_bits >= chosen.depth_bits && mode.refresh_rate >= chosen.refresh_rate &&
         (!mode.windowed || chosen.windowed);
}

// Static objects, so the addresses given to Register stay valid while the program runs.
MAIN_DISPLAYEVENTHANDLER main_handler;
MENU_EVENTHANDLER menu_handler;

}  // namespace display_setup_local

void Main_RegisterDisplayHandlers() {
  Main_RegisterDisplayEventHandler();
  Main_RegisterMenuEventHandler();
}

void Main_RegisterDisplayEventHandler() { DISPLAYEVENT_HANDLER::Register(&display_setup_local::main_handler); }
void Main_RegisterMenuEventHandler() { DISPLAYEVENT_HANDLER::Register(&display_setup_local::menu_handler); }

// An exact match ends the search; otherwise the first passing mode is the baseline and later ones
// must beat it through Replaces. Returning 0 means no mode passed, and chosen then holds the
// current settings.
int Main_PickDisplayMode(const MAIN_DISPLAY_CHOICE& choice, const GFX_DISPLAY_MODE& current,
                         const MAIN_DISPLAY_MODE_SOURCE& source, GFX_DISPLAY_MODE* chosen) {
  namespace L = display_setup_local;
  *chosen = current;
  int32_t found = 0;
  int32_t exact = 0;
  int32_t count = source.count(choice.adapter);
  if (count <= 0) return 0;
  for (int32_t index = 0; index < count && !exact; ++index) {
    GFX_DISPLAY_MODE mode;
    if (!source.get(choice.adapter, index, &mode) || !L::Passes(mode, source)) continue;
    // The refresh rate matters only for full screen, where window_mode is 0.
    if (mode.width == choice.width && mode.height == choice.height &&
        (mode.refresh_rate == choice.refresh_rate || choice.window_mode != 0) &&
        mode.colour_bits + chosen->alpha_bits == choice.colour_depth) {
      *chosen = mode;
      chosen->adapter = choice.adapter;
      chosen->windowed = choice.window_mode != 0 ? 1 : 0;
      found = exact = 1;
    } else if (!found) {
      *chosen = mode;
      found = 1;
    } else if (L::Replaces(mode, *chosen)) {
      *chosen = mode;
    }
  }
  if (!found) return 0;
  // Safe mode is applied before the window position is filled in, so a window it forces also gets
  // the configured position.
  if (choice.safe_mode) chosen->windowed = 1;
  if (chosen->height > chosen->width) {
    // A portrait mode becomes a 4:3 window with its height rounded down to a multiple of 8:
    // 1080x1920 gives 810, then 808.
    chosen->height = chosen->window_height = (chosen->width * 3 / 4) & ~7;
    chosen->windowed = 1;
  }
  if (chosen->windowed) {
    chosen->window_x = choice.window_x;
    chosen->window_y = choice.window_y;
  }
  return 1;
}

void Main_ChooseDisplayMode() {
  // The values are matched to the fields by position, so their order must follow
  // MAIN_DISPLAY_CHOICE.
  MAIN_DISPLAY_CHOICE choice = {
      Main_GetConfigValue(MAIN_CONFIG_VIDEOSETTING_ADAPTERINDEX),
      Main_GetConfigValue(MAIN_CONFIG_VIDEOSETTING_WIDTH),
      Main_GetConfigValue(MAIN_CONFIG_VIDEOSETTING_HEIGHT),
      Main_GetConfigValue(MAIN_CONFIG_VIDEOSETTING_REFRESHRATE),
      Main_GetConfigValue(MAIN_CONFIG_VIDEOSETTING_WINDOWMODE),
      Main_GetConfigValue(MAIN_CONFIG_VIDEOSETTING_COLORDEPTH),
      Main_GetConfigValue(MAIN_CONFIG_WINDOW_X),
      Main_GetConfigValue(MAIN_CONFIG_WINDOW_Y),
      Main_HasCommandLineSwitch(" /safemode"),
  };
  MAIN_DISPLAY_MODE_SOURCE source = {&display_setup_local::DisplayCount, &FrontEnd_GetDisplayMode,
                                     &Gfx_GetOutputCount, &Main_IsSecondMonitorRightOfPrimary};
  GFX_DISPLAY_MODE chosen;
  // When no mode passes, nothing is applied and the current settings stay.
  if (Main_PickDisplayMode(choice, *Gfx_GetDisplaySettings(), source, &chosen)) Gfx_ApplyDisplaySettings(&chosen);
}

// Applies the same limits as Passes, but to a single mode and with the live display queries;
// change the two together.
int Main_IsDisplayModeUsable(const GFX_DISPLAY_MODE* mode) {
  if (!mode || mode->stencil_bits == 0 || mode->alpha_bits <= 7 || mode->window_width <= 599 ||
      mode->window_height <= 399)
    return 0;
  if (mode->adapter == 0 || mode->desktop_mode || mode->windowed) return 1;
  return Gfx_GetOutputCount() == 2 && Main_IsSecondMonitorRightOfPrimary() ? 1 : 0;
}

int Main_IsSecondMonitorRightOfPrimary() {
  namespace L = display_setup_local;
  // Counted on the first call only, so monitors attached or moved later do not change the answer.
  if (!L::monitors_counted) {
    L::monitors_counted = 1;
    L::monitor_count = PlatformWindow_GetMonitorCount();
    // Monitor 0 is the primary one.
    PLATFORM_RECT bounds;
    // A second monitor at x = -1920 counts as left, one at x = 0 or more as right. If its bounds
    // cannot be read, it also counts as right.
    if (L::monitor_count > 1 && PlatformWindow_GetMonitorBounds(1, &bounds))
      L::second_left_of_origin = bounds.x < 0 ? 1 : 0;
  }
  return L::monitor_count == 2 && !L::second_left_of_origin ? 1 : 0;
}

int Main_MenuGuardFirst(MENU_PROCESS* process, const MENU_DEFINITION* menu) {
  return FrontEndPage_CheckMenuState(process, menu) ? 1 : 0;
}

int Main_MenuGuardSecond(MENU_PROCESS* process, const MENU_DEFINITION* menu) {
  return FrontEndPage_CheckMenuAccess(process, menu) ? 1 : 0;
}

void MAIN_DISPLAYEVENTHANDLER::OnDisplayChanged(int32_t reason) {
  if (reason != 0) return;
  VelkoMenu_SetupUiView(nullptr);
}

void MENU_EVENTHANDLER::OnDisplayChanged(int32_t reason) {
  if (reason != 0) return;
  // Both canvases are 720 high: 1280 wide is 16:9 and 960 wide is 4:3.
  canvas_width = VelkoMenu_IsWidescreen() ? 1280 : 960;
  canvas_height = 720;
}

// The warning and assertion handlers are installed before the display mode is chosen, so an
// assertion that fails during that step is already reported.
void Main_SetupPlatform() {
  namespace L = display_setup_local;
  Gfx_SetModuleValues(1024, 512);
  main_seam::TouchLocalize();
  Util_SetWarningHandler(&L::Silent);
  Util_SetAssertHandler(&L::ReportAndEnd);
  Main_ChooseDisplayMode();
  Gfx_SetWriterSize(L::kCommandBufferKind, L::kCommandBufferBytes);
  FrontEnd_SetRenderFlags(Main_GetConfigValue(MAIN_CONFIG_VIDEOSETTING_FLOORREFLECTION),
                          Main_GetConfigValue(MAIN_CONFIG_VIDEOSETTING_SHADERDETAIL));
  Audio_SetMemoryPoolSize(L::kAudioPoolBytes);
}
