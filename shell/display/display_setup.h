// Display set-up before the engine starts and the choice of display mode
// from the configured values, with the shell's two display-event handlers
// and its two menu guards.
#pragma once
#include <cstdint>

#include "render/display/display.h"

struct MENU_PROCESS;
struct MENU_DEFINITION;

// The display module's values, the localisation module, the handlers (a
// warning prints nothing; a failed assertion is reported on stderr, then
// ends the process), the display mode, the command buffer, the renderer's
// flags and the audio pool.
void Main_SetupPlatform();
// Link the shell's display handler and the menu canvas's handler into the
// display-event list (module initialisation and the UI runtime); the first
// links both.
void Main_RegisterDisplayHandlers();
void Main_RegisterDisplayEventHandler();
void Main_RegisterMenuEventHandler();
void Main_ChooseDisplayMode();
int Main_IsDisplayModeUsable(const GFX_DISPLAY_MODE* mode);
int Main_IsSecondMonitorRightOfPrimary();
int Main_MenuGuardFirst(MENU_PROCESS* process, const MENU_DEFINITION* menu);
int Main_MenuGuardSecond(MENU_PROCESS* process, const MENU_DEFINITION* menu);

// The configured values the choice reads.
struct MAIN_DISPLAY_CHOICE {
  int32_t adapter;       // VIDEOSETTING_ADAPTERINDEX
  int32_t width;         // VIDEOSETTING_WIDTH
  int32_t height;        // VIDEOSETTING_HEIGHT
  int32_t refresh_rate;  // VIDEOSETTING_REFRESHRATE
  int32_t window_mode;   // VIDEOSETTING_WINDOWMODE
  int32_t colour_depth;  // VIDEOSETTING_COLORDEPTH
  int32_t window_x;      // WINDOW_X
  int32_t window_y;      // WINDOW_Y
  int32_t safe_mode;     // " /safemode" on the command line
};

// Where the modes come from (the display module, or a test's list).
struct MAIN_DISPLAY_MODE_SOURCE {
  int32_t (*count)(int32_t adapter);
  int (*get)(int32_t adapter, int32_t index, GFX_DISPLAY_MODE* mode);
  int32_t (*output_count)();
  int (*second_monitor_right)();
};

// The choice itself: 1 with the record to apply, 0 when no mode qualifies.
int Main_PickDisplayMode(const MAIN_DISPLAY_CHOICE& choice, const GFX_DISPLAY_MODE& current,
                         const MAIN_DISPLAY_MODE_SOURCE& source, GFX_DISPLAY_MODE* chosen);

class MAIN_DISPLAYEVENTHANDLER final : public DISPLAYEVENT_HANDLER {
 public:
  void OnDisplayChanged(int32_t reason) override;
};

class MENU_EVENTHANDLER final : public DISPLAYEVENT_HANDLER {
 public:
  void OnDisplayChanged(int32_t reason) override;
  int32_t canvas_width = 0;
  int32_t canvas_height = 0;
};
