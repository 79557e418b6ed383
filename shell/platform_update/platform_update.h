// What the game does against the desktop it runs on: it keeps the screen
// saver away while a match is played and lets it start in the menus, it
// adjusts the keyboard-to-controller maps once at start-up, and it records
// whether the user's locale has the country code 1. The screen saver is
// held off through the platform layer for this process only: nothing on
// the desktop is changed, and it comes back by itself when the process
// ends.
//
// Main thread only.
#pragma once
#include <cstdint>

#include "engine/core/hooks.h"

// The per-frame hook: every 30 seconds, while the screen saver is held
// off, it is held off again (the nudge).
class PLATFORM_UPDATE final : public KZLIBRARY::UPDATE_FUNCTION {
 public:
  void Update() override;
};

// Error codes of a failed screen-saver change.
constexpr int32_t MAIN_PLATFORM_ERROR_NO_VIDEO = 1;    // the video subsystem is not running
constexpr int32_t MAIN_PLATFORM_ERROR_NOT_TAKEN = 2;   // the change did not take effect

struct MAIN_PLATFORM {
  int32_t initialised;
  int32_t country_code_1;        // also set when the locale cannot be read
  int32_t screen_saver_active;   // at start-up; also set when the query failed
  int32_t startup_blocking;      // 1: the screen saver may start (1 when the query failed)
  int32_t current_blocking;
  int32_t last_error;
  uint64_t last_nudge_tick;
  uint64_t nudge_interval;
  int32_t hook_registered;
  uint32_t nudge_count;
};

MAIN_PLATFORM& Main_GetPlatform();
PLATFORM_UPDATE& Main_GetPlatformUpdateHook();

// Once; later calls do nothing.
void Main_InitPlatform();
void Main_StartPlatform();
// Registers PLATFORM_UPDATE (priority 0) on its first call.
void Main_UpdatePlatform(float seconds);
// 1: the screen saver may start (menus); 0: it is held off (a match).
void Main_SetScreenSaverBlocking(int32_t flag);
int32_t Main_IsCountryCode1English();
// 0..1: 0 while the game window is minimized or below a level of 0.01,
// else the square root of the level at -6 dB.
float Main_GetWindowVolumeScale(float level);

// The international calling code of a locale's territory ("en_US.UTF-8"
// -> "1") as decimal text; 0 when the locale names no known territory.
int Main_GetLocaleCountryCode(const char* locale, char* text, int32_t capacity);
// The user's locale: LC_ALL, then LC_TELEPHONE, then LANG (null when unset).
const char* Main_GetUserLocale();
// The country-code-1 flag for a locale, as start-up records it.
int32_t Main_IsCountryCode1Locale(const char* locale);
