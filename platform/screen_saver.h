// The desktop's screen saver as this process sees it, in place of the
// system's screen-saver setting: holding it off lasts only while the
// process runs, nothing on the desktop is changed (SDL2). Nothing here
// starts the video subsystem.
#pragma once
#include <cstdint>

// 1 when the screen saver may start, 0 while it is held off, -1 when the
// video subsystem is not running (nothing to ask).
int32_t PlatformScreenSaver_IsEnabled();
// Lets it start (1) or holds it off (0); 0 when the video subsystem is not
// running.
int PlatformScreenSaver_SetEnabled(int32_t enabled);
