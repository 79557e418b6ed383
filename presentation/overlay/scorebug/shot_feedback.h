// Shot feedback and small helpers of the scorebugs and presentation
// screens: the shot-quality label shown when a shot is released, the sort
// comparators, the per-player entry search and the posed model's heading.
#pragma once
#include <cstdint>

struct ANIM_CLIP;
struct KZQUATERNION;
struct KZVECTOR4;
struct PLAYERDATA;

constexpr uint32_t SHOT_TIMING_ELEMENT = 0x2115FE78u;
// Taken away while the timing element shows (it sits in the same place).
constexpr uint32_t SHOT_TIMING_COVERED_ELEMENT = 0x931430E0u;
constexpr uint32_t REEL_PACKAGE_ELEMENT = 0x91C6B25Au;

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
  // 1 once the goal-popup sequencing is set up; empty: never.
  int32_t (*Overlay_IsGoalPopupSystemActive)() = nullptr;
  // The gameplay camera's kind; empty: none (0).
  int32_t (*Camera_GetGameplayCameraKind)() = nullptr;
  // The ball's transform an animation without a ball channel carries at a
  // time; empty: the ball at the origin, unturned.
  // The scope the scripts ask stats in (their stat-scope global); empty:
  // none, the first scope index.
  int32_t (*Script_GetStatScope)() = nullptr;
  void (*Ball_GetAnimationBallTransform)(const ANIM_CLIP* animation, KZVECTOR4* position, float t,
                                         KZQUATERNION* rotation) = nullptr;
};
// Null: the defaults (the play-type test below; the other entries empty).
void Overlay_SetShotFeedbackServices(const SHOT_FEEDBACK_SERVICES* services);
const SHOT_FEEDBACK_SERVICES& Overlay_GetShotFeedbackServices();

// 1 where the game leaves no shot-quality label: league mode 4, play type
// 3 with option 4 or 6, and play type 4 unless a drill runs in the career
// with the full-game flag or option word 2.
int32_t Overlay_IsShotFeedbackOff();

// On a shot's release: the chance of its timing and the shooter's distance
// to the attacked basket (cm) choose the label shown for 3 s.
void Overlay_ShowShotQuality(const void* shooter, float chance, float distance);

// Places the visible shot-timing element beside the attacked basket's
// rim, as seen by the gameplay camera; centred when a rim point is not on
// screen.
void Overlay_PlaceShotTimingElement();
// An item of the shot-timing element by its mode (0 early, 1 on time, 2
// late): lit (-1) when the element carries that grade's parameter, else 0.
void Overlay_LightShotTimingItem(int32_t mode, int32_t* value);
// 1 while a highlight reel shows (phases 5 to 7) and the reel's overlay
// package is loaded.
int32_t Overlay_IsReelPackageReady();
// In the practice set-up (one team on both sides): the player's 2-bit
// state (0 cold, 1 neutral, 2 hot, 3) in the shooting zone he stands in,
// with hot-or-cold set unless neutral and hot set for 2; 0 and both outs
// clear elsewhere.
int32_t Overlay_GetPlayerZoneState(const PLAYERDATA* player, int32_t* hot_or_cold, int32_t* hot);

// Whether the animation holds the ball at t (below its end, or any t with
// open end): it has a ball channel, or a side event 23..26 comes before t.
int32_t Overlay_AnimationCarriesBall(const ANIM_CLIP* animation, float t, int32_t open_end);
// The first ball channel's transform at t (position's w 1), else the
// ball's transform the animation carries.
void Overlay_GetAnimationBallTransform(const ANIM_CLIP* animation, float t, KZVECTOR4* position,
                                       KZQUATERNION* rotation);

// {id, value} entries: 1 when a's value is above b's, 0 equal, else -1.
int32_t Overlay_CompareByValue(const void* a, const void* b);
// Stat ids by the conference ranks of team register 1's team in their
// columns (at the scripts' scope): 1 when a's rank is above b's, 0 equal,
// else -1.
int32_t Overlay_CompareStatsByTeamRank(const void* a, const void* b);
// Player references: -1 when b's overall fraction is below a's, else 1.
int32_t Overlay_CompareByOverall(const void* a, const void* b);
// The first of count 20-byte entries whose second word is the player's
// 16-bit unique id; the search stops at a second word of 0x7FFFFFFF.
const void* Overlay_FindPlayerEntry(const PLAYERDATA* player, int32_t count, const void* table);
