#include "shell/platform_update/platform_update.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/boot.h"
#include "engine/core/system.h"
#include "engine/input/controller.h"
#include "engine/input/key_map.h"
#include "engine/time/timer.h"
#include "platform/screen_saver.h"
#include "platform/window.h"
#include "ui/text/game_text_language.h"

namespace platform_update_local {

MAIN_PLATFORM platform;
PLATFORM_UPDATE hook;

constexpr float kNudgeSeconds = 30.0f;

struct TERRITORY {
  char code[3];
  uint16_t calling_code;
};
// ISO 3166 territories and their international calling codes.
constexpr TERRITORY kTerritories[] = {
    {"US", 1},   {"CA", 1},   {"AG", 1},   {"AI", 1},   {"AS", 1},   {"BB", 1},   {"BM", 1},
    {"BS", 1},   {"DM", 1},   {"DO", 1},   {"GD", 1},   {"GU", 1},   {"JM", 1},   {"KN", 1},
    {"KY", 1},   {"LC", 1},   {"MP", 1},   {"MS", 1},   {"PR", 1},   {"SX", 1},   {"TC", 1},
    {"TT", 1},   {"VC", 1},   {"VG", 1},   {"VI", 1},   {"RU", 7},   {"KZ", 7},   {"EG", 20},
    {"ZA", 27},  {"GR", 30},  {"NL", 31},  {"BE", 32},  {"FR", 33},  {"ES", 34},  {"HU", 36},
    {"IT", 39},  {"RO", 40},  {"CH", 41},  {"AT", 43},  {"GB", 44},  {"DK", 45},  {"SE", 46},
    {"NO", 47},  {"PL", 48},  {"DE", 49},  {"PE", 51},  {"MX", 52},  {"AR", 54},  {"BR", 55},
    {"CL", 56},  {"CO", 57},  {"VE", 58},  {"MY", 60},  {"AU", 61},  {"ID", 62},  {"PH", 63},
    {"NZ", 64},  {"SG", 65},  {"TH", 66},  {"JP", 81},  {"KR", 82},  {"VN", 84},  {"CN", 86},
    {"TR", 90},  {"IN", 91},  {"PK", 92},  {"IR", 98},  {"MA", 212}, {"NG", 234}, {"PT", 351},
    {"LU", 352}, {"IE", 353}, {"IS", 354}, {"FI", 358}, {"BG", 359}, {"LT", 370}, {"LV", 371},
    {"EE", 372}, {"UA", 380}, {"HR", 385}, {"SI", 386}, {"CZ", 420}, {"SK", 421}, {"HK", 852},
    {"TW", 886}, {"AE", 971}, {"IL", 972}, {"SA", 966},
};

// 1 when the process now lets the screen saver start as asked.
int ApplyBlocking(int32_t flag, int32_t* error) {
  if (!PlatformScreenSaver_SetEnabled(flag)) {
    *error = MAIN_PLATFORM_ERROR_NO_VIDEO;
    return 0;
  }
  if (PlatformScreenSaver_IsEnabled() != (flag ? 1 : 0)) {
    *error = MAIN_PLATFORM_ERROR_NOT_TAKEN;
    return 0;
  }
  return 1;
}

// The start-up adjustment of every engine port's map: inputs 0x49 to 0x4E
// (mouse buttons 2 to 7) yield no buttons and move no axis; axes 0x34 and
// 0x35 (mouse motion) drive no other axis and press no buttons.
void AdjustKeyMaps() {
  for (int32_t port = 0; port < CONTROLLER_ENGINE_PORT_COUNT; ++port) {
    CONTROLLER_MAP map;
    if (!Controller_CopyPortMap(port, &map)) continue;
    for (int32_t input = 0x49; input <= 0x4E; ++input) {
      map.buttons[input] = 0;
      map.button_axes[input] = CONTROLLER_MAP_BUTTON_AXIS{0x11, 1.0f, 0.0f};
    }
    for (int32_t axis = 0x34; axis <= 0x35; ++axis) {
      map.axes[axis][0] = CONTROLLER_MAP_AXIS{0x11, -1.0f, 1.0f, 1.0f, 0.0f};
      map.axes[axis][1] = CONTROLLER_MAP_AXIS{0x11, -1.0f, 1.0f, 1.0f, 0.0f};
      map.thresholds[axis] = CONTROLLER_MAP_THRESHOLD{30, 30, 0.6f, 0.4f};
    }
    Controller_SetPortMap(port, map);
  }
}

}  // namespace platform_update_local

MAIN_PLATFORM& Main_GetPlatform() { return platform_update_local::platform; }
PLATFORM_UPDATE& Main_GetPlatformUpdateHook() { return platform_update_local::hook; }

const char* Main_GetUserLocale() {
  for (const char* name : {"LC_ALL", "LC_TELEPHONE", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) return value;
  }
  return nullptr;
}

int Main_GetLocaleCountryCode(const char* locale, char* text, int32_t capacity) {
  if (!locale || !text || capacity <= 0) return 0;
  const char* underscore = std::strchr(locale, '_');
  if (!underscore) return 0;
  char territory[3] = {0, 0, 0};
  for (int i = 0; i < 2; ++i) {
    char c = underscore[1 + i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c < 'A' || c > 'Z') return 0;
    territory[i] = c;
  }
  char after = underscore[3];
  if (after != 0 && after != '.' && after != '@') return 0;
  for (const platform_update_local::TERRITORY& row : platform_update_local::kTerritories) {
    if (std::strcmp(row.code, territory) != 0) continue;
    // The calling code as text, 16 characters at most.
    char digits[17];
    int length = std::snprintf(digits, sizeof(digits), "%u", static_cast<unsigned>(row.calling_code));
    if (length <= 0 || length + 1 > capacity) return 0;
    std::memcpy(text, digits, static_cast<size_t>(length) + 1);
    return 1;
  }
  return 0;
}

int32_t Main_IsCountryCode1Locale(const char* locale) {
  char text[17];
  if (!Main_GetLocaleCountryCode(locale, text, sizeof(text))) return 1;
  return std::atoi(text) == 1 ? 1 : 0;
}

void Main_InitPlatform() {
  namespace L = platform_update_local;
  MAIN_PLATFORM& p = L::platform;
  if (p.initialised) return;
  p = MAIN_PLATFORM{};
  p.country_code_1 = Main_IsCountryCode1Locale(Main_GetUserLocale());
  L::AdjustKeyMaps();

  // A screen saver that SDL already holds off (the user asked SDL to keep
  // it away) counts as switched off: nothing is changed then. Without
  // SDL's video nothing can be asked, which counts as active and free to
  // start, as when the system's query fails.
  int32_t enabled = PlatformScreenSaver_IsEnabled();
  p.screen_saver_active = enabled != 0 ? 1 : 0;
  p.startup_blocking = enabled < 0 ? 1 : enabled;
  int32_t error = 0;
  if (!p.screen_saver_active) p.current_blocking = p.startup_blocking;
  else if (L::ApplyBlocking(p.startup_blocking, &error)) p.current_blocking = p.startup_blocking;
  else p.last_error = error;

  p.last_nudge_tick = Util_ReadTimer();
  p.nudge_interval = Util_SecondsToTicks(L::kNudgeSeconds);
  p.initialised = 1;
}

void Main_StartPlatform() { Main_InitPlatform(); }

void Main_UpdatePlatform(float seconds) {
  (void)seconds;
  MAIN_PLATFORM& p = platform_update_local::platform;
  if (p.hook_registered) return;
  KZLIBRARY::RegisterUpdateFunction(&platform_update_local::hook, 0);
  p.hook_registered = 1;
}

void PLATFORM_UPDATE::Update() {
  MAIN_PLATFORM& p = platform_update_local::platform;
  if (!p.screen_saver_active) return;
  uint64_t now = Util_ReadTimer();
  if (now - p.last_nudge_tick < p.nudge_interval) return;
  p.last_nudge_tick = now;
  ++p.nudge_count;
  // Held off: say so again, in case the desktop's own timer was reset
  // behind SDL's back. In the menus the nudge changes nothing.
  if (p.current_blocking == 0) PlatformScreenSaver_SetEnabled(0);
}

void Main_SetScreenSaverBlocking(int32_t flag) {
  MAIN_PLATFORM& p = platform_update_local::platform;
  flag = flag ? 1 : 0;
  if (!p.screen_saver_active || flag == p.current_blocking) return;
  int32_t error = 0;
  if (platform_update_local::ApplyBlocking(flag, &error)) p.current_blocking = flag;
  else p.last_error = error;
}

int32_t Main_IsCountryCode1English() {
  return GameText_IsLocalisationReady() && GameText_IsEnglishLanguage(Util_GetSystem()->user_language) &&
                 platform_update_local::platform.country_code_1
             ? 1
             : 0;
}

float Main_GetWindowVolumeScale(float level) {
  KZBOOT_GLOBAL_MODULE_DATA* boot = Util_GetBootModuleData();
  if ((boot->game_window && PlatformWindow_IsMinimized()) || !(level >= 0.01f)) return 0.0f;
  float scale = std::sqrt(level) * 0.5011872f;
  return scale < 1.0f ? scale : 1.0f;
}
