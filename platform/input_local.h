// How the window's message pump hands the windowing system's events to the
// keyboard and mouse devices (platform/keyboard.h, platform/mouse.h).
// Platform only.
#pragma once
#include <cstdint>

union SDL_Event;

void PlatformKeyboard_OnEvent(const SDL_Event& event);
void PlatformMouse_OnEvent(const SDL_Event& event);
// The game window gained (1) or lost (0) the input focus, or went away (0).
void PlatformKeyboard_OnFocus(int32_t focused);
void PlatformMouse_OnFocus(int32_t focused);
