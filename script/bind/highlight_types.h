// The highlight material as the rules see it: the reel that plays and its
// clips (432, 431, 430), the entry list last built for a package (428,
// 427, 426), a package's best subjects, tests and ratings (424, 422, 423),
// and whether a package qualifies for each object subject (421) or team
// subject (420). They read the replay subsystem through the services the
// shell hands down; only the ratings change replay state (building a
// package's entries to measure it). V1 numbering. Main thread only.
#pragma once
#include <cstdint>

#include "script/runtime/script_registry.h"

struct PLAYERDATA;
struct TEAMDATA;

constexpr uint32_t SCRIPT_HIGHLIGHT_PACKAGE_TEAM_TEST = 420;
constexpr uint32_t SCRIPT_HIGHLIGHT_PACKAGE_PLAYER_TEST = 421;
constexpr uint32_t SCRIPT_HIGHLIGHT_PACKAGE_TESTS = 422;
constexpr uint32_t SCRIPT_HIGHLIGHT_PACKAGE_RATINGS = 423;
constexpr uint32_t SCRIPT_HIGHLIGHT_ENTRY = 426;
constexpr uint32_t SCRIPT_HIGHLIGHT_ENTRY_CURSOR = 427;
constexpr uint32_t SCRIPT_REEL_CLIP_FLAGS = 429;
constexpr uint32_t SCRIPT_REEL_CLIP = 430;
constexpr uint32_t SCRIPT_REEL_CLIP_CURSOR = 431;
constexpr int32_t SCRIPT_HIGHLIGHT_RATING_FIELDS = 18;

// A reel clip is the replay subsystem's record, passed through untouched.
struct SCRIPT_HIGHLIGHT_SERVICES {
  int32_t (*Replay_IsReelPlaying)() = nullptr;
  int32_t (*Replay_IsReelInPhase6)() = nullptr;
  int32_t (*Replay_CanReelContinue)() = nullptr;
  int32_t (*Replay_IsReelFinished)() = nullptr;
  int32_t (*Replay_GetReelClipCount)() = nullptr;
  int32_t (*Replay_GetCurrentClipIndex)() = nullptr;
  // The current reel's clip start and end, playback time and speed; 0
  // without a reel.
  int32_t (*reel_timing)(float* clip_start, float* clip_end, float* time, float* speed) = nullptr;
  const void* (*Replay_GetReelClip)(int32_t i) = nullptr;
  int32_t (*Replay_IsClipValid)(const void* clip) = nullptr;
  int32_t (*Replay_GetClipKind)(const void* clip) = nullptr;
  int32_t (*Replay_GetClipParticipant)(const void* clip, int32_t k) = nullptr;
  int32_t (*Replay_ClipHasMarker)(const void* clip, int32_t key) = nullptr;
  int32_t (*Replay_GetEntryListPackage)() = nullptr;
  const TEAMDATA* (*Replay_GetEntryListTeam)() = nullptr;
  const PLAYERDATA* (*Replay_GetEntryListPlayer)() = nullptr;
  const PLAYERDATA* (*Replay_GetEntryListSecondPlayer)() = nullptr;
  int32_t (*Replay_GetEntryCount)() = nullptr;
  int32_t (*Replay_GetEntryWord)(int32_t i, int32_t w) = nullptr;
  int32_t (*Replay_GetEntryField)(int32_t i, int32_t f) = nullptr;
  const PLAYERDATA* (*Replay_GetEntryPlayer)(int32_t i) = nullptr;
  const PLAYERDATA* (*Replay_GetEntrySecondPlayer)(int32_t i) = nullptr;
  const TEAMDATA* (*Replay_GetEntryTeam)(int32_t i) = nullptr;
  int32_t (*Replay_IsHighlightPackageAvailable)(int32_t package) = nullptr;
  const TEAMDATA* (*Replay_GetHighlightPackageTeam)(int32_t package) = nullptr;
  const PLAYERDATA* (*Replay_GetHighlightPackagePlayer)(int32_t package) = nullptr;
  const PLAYERDATA* (*Replay_GetHighlightPackageSecondPlayer)(int32_t package) = nullptr;
  float (*Replay_GetHighlightPackageRating)(int32_t package, int32_t clips) = nullptr;
  int32_t (*Replay_TestHighlightPackage)(const TEAMDATA* team, const PLAYERDATA* player,
                                         const PLAYERDATA* second_player, int32_t package) = nullptr;
  int32_t (*Main_IsMatchUpdating)() = nullptr;
};
// The table is copied; null restores the empty one (no reel, no entry, no
// package: every read fails or answers false).
void ScriptBind_SetHighlightServices(const SCRIPT_HIGHLIGHT_SERVICES* services);
const SCRIPT_HIGHLIGHT_SERVICES& ScriptBind_GetHighlightServices();

// The V1 rows of 420-432 but 425 and 429 (count without the end row); null
// for any other type.
const SCRIPT_FIELD_ROW* ScriptBind_FindHighlightTypeRows(uint32_t v1_type, int32_t* count);
// V2's rows of 421 for the subjects 1308-1315.
extern const SCRIPT_FIELD_ROW ScriptBind_HighlightPlayerTestRowsV2[8];
