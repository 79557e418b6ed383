// Unlock flags, team groups, uniform choice and venue walks.
//
// The 58 unlock flags are words of the match settings block, reached by
// index (GAMEMODE_UNLOCK_FLAGS); in a network game every flag reads 0 and
// no write lands, so both machines offer the same teams and uniforms.
// Index 28 stands for all of 29..56 together; index 25 has no word, and
// 6, 8 and 18 can be written but read 0. The snapshot keeps what the index
// getter gives for each flag and the word at match offset 288; a restore
// sets every flag the snapshot holds and never clears one.
//
// A team-group mask says which of the roster's team groups (TEAMDATA +496
// bits 26-31) screens may offer; some groups need an unlock flag too, and
// mask bit 20 stands in for every such flag. The team walks follow the
// roster's circular team order and stop where they began.
//
// A uniform is available by its kind (bits 1-8 of its second word) under
// a flags word: bit 0 admits kind 1, bit 1 asks the default choice for a
// kind-1 uniform first. Uniform indices are places in the team's own list
// of uniforms, home and away alike; the uniform words themselves and the
// team setters are the settings' own (game_settings.h).
//
// Without a roster every walk finds nothing and every count is 0. Main
// thread only.
#pragma once
#include <cstdint>

struct TEAMDATA;
struct STADIUMDATA;
struct UNIFORMDATA;

constexpr int32_t GAMEMODE_UNLOCK_FLAGS = 58;
// The flag kept by every reset and saved-section read outside a network
// game.
constexpr int32_t GAMEMODE_UNLOCK_KEPT = 57;
constexpr int32_t GAMEMODE_UNLOCK_ALL_GROUPS = 28;  // all of 29..56

// 0 for an index outside 0..57.
int32_t GameMode_GetUnlockFlag(int32_t index);
// Setting index 19 to 0 outside a network game also clears the word at
// match offset 288. Nothing for an index outside 0..57.
void GameMode_SetUnlockFlag(int32_t index, int32_t value);
// The flag word at match offset 288 (0 in a network game, whose writes it
// ignores).
int32_t GameMode_GetUnlockWord288();
void GameMode_SetUnlockWord288(int32_t value);
void GameMode_SnapshotUnlocks();
void GameMode_RestoreUnlocks();

// Team groups. A mask of 0 admits nothing.
constexpr uint32_t GAMEMODE_NETWORK_GROUP_MASK = 0x81006CD5u;
constexpr uint32_t GAMEMODE_MASK_ALL_UNLOCKED = 1u << 20;
uint32_t GameMode_GetTeamGroupMask();
int32_t GameMode_IsTeamInGroupMask(const TEAMDATA* team, uint32_t mask);
TEAMDATA* GameMode_GetFirstTeamInMask(uint32_t mask);  // null when none
// The team itself when no other is admitted; null for a team that is not
// the roster's.
TEAMDATA* GameMode_GetNextTeamInMask(const TEAMDATA* team, uint32_t mask);
TEAMDATA* GameMode_GetPreviousTeamInMask(const TEAMDATA* team, uint32_t mask);
int32_t GameMode_CountTeamsInMask(uint32_t mask);
// n at or below 0, or not below the count, gives the first.
TEAMDATA* GameMode_GetNthTeamInMask(uint32_t mask, int32_t n);
// Null for n outside 0..count-1.
TEAMDATA* GameMode_GetTeamInMask(uint32_t mask, int32_t n);
int32_t GameMode_GetTeamIndexInMask(uint32_t mask, const TEAMDATA* team);  // -1: not admitted

// Uniforms.
constexpr uint32_t GAMEMODE_UNIFORM_KIND1 = 1u << 0;       // admits kind 1
constexpr uint32_t GAMEMODE_UNIFORM_PREFER_KIND1 = 1u << 1;  // default choice tries kind 1 first
int32_t GameMode_IsUniformAvailable(const UNIFORMDATA* uniform, uint32_t flags);
int32_t GameMode_CountAvailableUniforms(const TEAMDATA* team, uint32_t flags);
// The side team's default uniform, stored as its uniform (synced in a
// network game): with GAMEMODE_UNIFORM_PREFER_KIND1 the first available
// kind-1 uniform of the side, else (or when there is none) the first
// available one of the side, else 0; -1 (none) without a team.
void GameMode_SelectHomeUniform(uint32_t flags);
void GameMode_SelectAwayUniform(uint32_t flags);
// Side 1 steps the home uniform, 0 the away uniform, round the team's list
// to the next available one. With none available the index stays after
// one round. 1 when the index changed.
int32_t GameMode_NextUniform(int32_t side, uint32_t flags);
int32_t GameMode_PreviousUniform(int32_t side, uint32_t flags);
int32_t GameMode_NextHomeUniform(uint32_t flags);
int32_t GameMode_NextAwayUniform(uint32_t flags);
int32_t GameMode_PreviousHomeUniform(uint32_t flags);
int32_t GameMode_PreviousAwayUniform(uint32_t flags);
// The team's uniforms among roster uniform records 0..n, minus 1.
int32_t GameMode_GetUniformOrdinal(const TEAMDATA* team, int32_t n);

// Venues whose kind k (bits 17-21 of the word at +48) has bit k of the
// mask set, from the first row round the roster's rows. n at or below 0,
// or not below the count, gives the first; null when none.
int32_t GameMode_CountVenuesOfKinds(uint32_t mask);
STADIUMDATA* GameMode_GetNthVenueOfKinds(uint32_t mask, int32_t n);

// Constant colours (ARGB). An index outside the table gives entry 0.
constexpr int32_t GAMEMODE_TEAM_COLORS = 16;
constexpr int32_t GAMEMODE_MARKER_COLORS = 7;
uint32_t GameMode_GetTeamColorEntry(int32_t index);
uint32_t GameMode_GetMarkerColor(int32_t index);
// The seven-entry palette of the markers goes by these names too (the HUD's
// court-slot colours and the users' colour swatches): one table.
inline constexpr uint32_t (&GameMode_GetPaletteColour)(int32_t) = GameMode_GetMarkerColor;
inline constexpr uint32_t (&GameMode_GetUserColour)(int32_t) = GameMode_GetMarkerColor;

// What the saved-section readers install from a saved play set-up: the
// roster's team at the index, its venue whose id has these low 10 bits and
// a uniform place of the team's list; a value that names nothing in the
// installed roster keeps the current team or venue, or takes the default
// uniform.
TEAMDATA* GameMode_SavedTeamOrCurrent(int32_t index, TEAMDATA* current);
STADIUMDATA* GameMode_SavedVenueOrCurrent(int32_t id, STADIUMDATA* current);
int32_t GameMode_SavedUniformOrDefault(const TEAMDATA* team, int32_t index, int32_t default_index);
