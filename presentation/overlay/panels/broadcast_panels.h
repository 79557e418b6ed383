// More small broadcast panels: the controller camera hints, the clock glow
// of the last seconds, the play-call card and the highlight-reel watch.
// Main thread only.
#pragma once
#include <cstdint>

#include "engine/hash/name_hash.h"

struct MENU_ELEMENT_CONTEXT;

constexpr int32_t HINT_SLOTS = 10;
constexpr uint32_t HINT_ELEMENT = 0xA8F0A517u;
constexpr uint32_t CLOCK_GLOW_ELEMENT = 0x931430E0u;
constexpr uint32_t PLAY_CALL_CARD_ELEMENT = 0x7741DBE1u;
constexpr uint32_t PLAY_CALL_DEFAULT_TITLE = 0xF1595EF6u;
constexpr uint32_t REEL_WATCH_ELEMENT = 0xC979D33Fu;

// ---- controller hints (the single-player view)
void Overlay_ResetControllerHints();
void Overlay_StartControllerHint(int32_t slot, float seconds);
void Overlay_UpdateControllerHints(float dt);
float Overlay_GetControllerHintTimer(int32_t slot);

// ---- clock glow
// Low 11 bits of a venue id to its venue code.
int32_t Overlay_GetClockGlowVenueCode(int32_t venue_id);
void Overlay_StartClockGlow();
int32_t Overlay_IsClockGlowHooked();
void Overlay_UnhookClockGlow();
// 2: the game clock runs and shows under 5 s; 1: the shot clock does; 0.
int32_t Overlay_GetLowClock();
int32_t Overlay_CanShowClockGlow();
void Overlay_UpdateClockGlow(float dt);
void Overlay_OnClockGlowFrame();
// The glow scene: both baskets in render mode 2, lit with the venue's
// colour and the glow's reflection, and the glow's model at each basket.
void Overlay_DrawClockGlowScene();
int32_t Overlay_IsClockGlowShown();
// The glow scene "clock_glow" of the overlay package: found and started,
// stopped; its lighting is the colour record of the venue code and the
// low clock (a second set of colours outside the widescreen layout),
// written into the model's colour, at intensity 1.
constexpr uint32_t CLOCK_GLOW_SCENE = Util_HashNameConst("clock_glow");
constexpr uint32_t CLOCK_GLOW_COLOUR_PARAMETER = Util_HashNameConst("GLOW_COLOUR");
void Overlay_StartGlowScene();
void Overlay_StopGlowScene();
void Overlay_SetClockGlowLighting(int32_t venue_code, int32_t low_clock, int32_t widescreen);
// The lit colour (0xAARRGGBB) and intensity; 0 while the scene is stopped.
uint32_t Overlay_GetClockGlowColour();
float Overlay_GetClockGlowIntensity();
void* Overlay_GetClockGlowScene();

// ---- play-call card
void Overlay_StartPlayCallCard();
void Overlay_EndPlayCallCard();
void Overlay_UpdatePlayCallCard(float dt);

// ---- the rule system's clipboard native: when the clipboard may open,
// each side whose coaching record says a user plays for it and that has a
// player with a user in use opens the clipboard to choose its timeout.
void Overlay_OpenTeamClipboards();

// ---- highlight-reel watch (nothing arms it: it stays in state 0)
void Overlay_ResetReelWatch();
void Overlay_UpdateReelWatch(float dt);
int32_t Overlay_GetReelWatchState();

// ---- element-binding callbacks
// Argument: a presentation subject id (at most 1315). Valid (and the
// node's colour the user's) when the subject is a player a user controls.
void Overlay_GetSubjectUserColour(const MENU_ELEMENT_CONTEXT* context);
