// Shot feedback and small helpers of the scorebugs and presentation
// screens: the shot-quality label shown when a shot is released, the sort
// comparators, the per-player entry search and the posed model's heading.
#pragma once
#include <cstdint>

struct PLAYERDATA;

constexpr int32_t SHOT_QUALITY_ROWS = 13;
constexpr uint32_t SHOT_QUALITY_ELEMENT = 0x23966287u;
constexpr uint32_t SHOT_QUALITY_LABEL_VALUE = 0xAE0E6C84u;
constexpr uint32_t SHOT_QUALITY_TITLE_VALUE = 0xDC62BADBu;  // "TITLE"
constexpr uint32_t SHOT_QUALITY_TITLE_TEXT = 0x622902F3u;

struct SHOT_QUALITY_ROW {
  uint32_t label;  // localized text id
  float near, far;
};
const SHOT_QUALITY_ROW& Overlay_GetShotQualityRow(int32_t row);  // row 0 outside 0..12
// A row's threshold at the distance (cm): near up to 182.88 cm, far from
// 731.52 cm, straight between.
float Overlay_GetShotQualityThreshold(int32_t row, float distance);
// The label of the last row whose threshold the chance is above (row 0's
// when none).
uint32_t Overlay_GetShotQualityLabel(float chance, float distance);

// What the label asks of the game mode and the shot code; an empty entry
// answers 0 (no feedback).
struct SHOT_FEEDBACK_SERVICES {
  // 0 off, 1 user-controlled shooters only, 2 all; 0 in a network game.
  int32_t (*GameMode_GetShotFeedbackSetting)() = nullptr;
  // 1 when the shooter is a user's (his control record names a user and its
  // third word is 0).
  int32_t (*Overlay_IsUserShooter)(const void* shooter) = nullptr;
  // 1 where the game's play type, option and league mode leave no label
  // (play type 4 outside the drill option, play type 3 with option 6 or 4,
  // league mode 4).
  int32_t (*Overlay_IsShotFeedbackOff)() = nullptr;
};
void Overlay_SetShotFeedbackServices(const SHOT_FEEDBACK_SERVICES* services);
const SHOT_FEEDBACK_SERVICES& Overlay_GetShotFeedbackServices();

// On a shot's release: the chance of its timing and the shooter's distance
// to the attacked basket (cm) choose the label shown for 3 s.
void Overlay_ShowShotQuality(const void* shooter, float chance, float distance);

// {id, value} entries: 1 when a's value is above b's, 0 equal, else -1.
int32_t Overlay_CompareByValue(const void* a, const void* b);
// Player references: -1 when b's overall fraction is below a's, else 1.
int32_t Overlay_CompareByOverall(const void* a, const void* b);
// The first of count 20-byte entries whose second word is the player's
// 16-bit unique id; the search stops at a second word of 0x7FFFFFFF.
const void* Overlay_FindPlayerEntry(const PLAYERDATA* player, int32_t count, const void* table);
// Degrees to 16-bit angle units (65536 a turn), halves away from zero.
int32_t Overlay_HeadingFromDegrees(float degrees);
