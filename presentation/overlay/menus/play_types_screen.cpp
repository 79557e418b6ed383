/*
 * Edits four small fields packed into the player rows of one team at a time, around a single
 * shared state. Entering chooses the team, reads every listed player's values and selects the
 * first player; the player, slot and team steps then work on that state. Offline an edit goes
 * straight into the roster row, while in an online franchise it goes into a working copy and the
 * values table, which leaving sends or discards. Leaving clears the state, so the screen must be
 * entered again before further use.
 */
#include "presentation/overlay/menus/play_types_screen.h"

#include <cstring>

#include "league/records/player_data.h"
#include "league/records/record_guard.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_lookup.h"
#include "presentation/overlay/menus/play_diagram.h"

const uint32_t PLAY_TYPES_VALUE_NAMES[PLAY_TYPES_VALUES] = {0xBCF2526Fu, 0x58693D5Du, 0xCA6B6343u,
                                                            0x3737B479u, 0x5D508C04u, 0x3B89F039u,
                                                            0x7DF8C6AFu, 0xFBD7BD7Au, 0x88D63FE0u};

const int8_t PLAY_TYPES_DIAGRAM_POINTS[PLAY_TYPES_DIAGRAM_TYPES][6][2] = {
    {{50, 60}, {83, 45}, {17, 45}, {67, 15}, {33, 15}, {50, 80}},
    {{33, 55}, {67, 55}, {22, 20}, {78, 20}, {50, 23}, {50, 80}},
    {{50, 55}, {80, 46}, {20, 46}, {70, 15}, {30, 15}, {50, 80}},
    {{50, 65}, {83, 40}, {17, 40}, {50, 42}, {50, 16}, {50, 80}},
    {{65, 90}, {80, 65}, {25, 70}, {70, 40}, {30, 40}, {70, 100}},
    {{50, 90}, {80, 70}, {20, 70}, {50, 65}, {50, 20}, {50, 100}},
    {{50, 50}, {75, 20}, {25, 20}, {75, -15}, {25, -15}, {70, 95}},
    {{35, 75}, {65, 50}, {75, 5}, {20, -10}, {60, -20}, {30, 95}},
};

namespace play_types_screen_local {

PLAY_TYPES_SERVICES services;
PLAY_TYPES_STATE state = {};

// Slot 0: bits 25-28 at byte 172; slots 1..3: bits 0-3, 4-7, 8-11 at 176.
struct FIELD {
  // Offset from the row's start of a 32-bit word that is read and written whole; shift is the
  // field's lowest bit in it.
  uint32_t byte;
  uint32_t shift;
};
constexpr FIELD kFields[PLAY_TYPES_SLOTS] = {{172, 25}, {176, 0}, {176, 4}, {176, 8}};

int32_t Online() { return services.is_online_franchise && services.is_online_franchise() ? 1 : 0; }

// The bound is the capped count in the state, not the team's own, so an index that passes also
// fits the values table. The result can be null, which callers check.
PLAYERDATA* ListedRow(int32_t index) {
  const TEAMDATA* t = state.team;
  if (!t || index < 0 || index >= state.player_count) return nullptr;
  return t->players[index].get();
}

void Sound(int32_t s) {
  if (services.play_list_sound) services.play_list_sound(s);
}
void Refresh() {
  if (services.refresh) services.refresh();
}

// A null row reads as 0 in all four slots. Entries from player_count on are left as they were.
void ReadValues() {
  for (int32_t i = 0; i < state.player_count; ++i)
    for (int32_t slot = 0; slot < PLAY_TYPES_SLOTS; ++slot)
      state.values[i][slot] = Overlay_GetPlayerPlayType(ListedRow(i), slot);
}

int32_t Ask(int32_t (*f)(), int32_t otherwise) { return f ? f() : otherwise; }
// Entry and team stepping share this mask, so both walk the same set of teams.
constexpr uint32_t kOtherTeamKinds = 5;

// The team index on entry, by situation.
int32_t TeamOnEntry() {
  // A running match decides the team first, except in mode 2, where the user's team is asked for
  // and league slot 0 stands in when that is negative. A result of -1 leaves the screen with no
  // team and no players.
  const int32_t mode = Ask(services.GameMode_GetLeagueMode, 0);
  if (Ask(services.Main_GetActiveMatch, 0) && mode != 2) return Ask(services.in_match_team, -1);
  if (mode == 1) return Online() ? Ask(services.online_franchise_team, -1) : Ask(services.Franchise_GetUserTeam, -1);
  if (mode == 2) {
    const int32_t user = Ask(services.GameMode_GetUserTeam, -1);
    return user >= 0 ? user : services.league_slot_team ? services.league_slot_team(0) : -1;
  }
  return services.GameMode_GetFirstTeamOfKinds ? services.GameMode_GetFirstTeamOfKinds(kOtherTeamKinds) : -1;
}

// Sets only the team, its index and the count, capped at the 20 rows of the values table. Callers
// must read the values and choose the current player afterwards.
void TakeTeam(int32_t index) {
  state.team_index = index;
  state.team = index >= 0 ? RosterData_GetTeam(index) : nullptr;
  state.player_count = state.team ? state.team->player_count : 0;
  if (state.player_count > PLAY_TYPES_MAX_PLAYERS) state.player_count = PLAY_TYPES_MAX_PLAYERS;
}

}  // namespace play_types_screen_local

namespace PTSL = play_types_screen_local;

PLAY_TYPES_SERVICES& Overlay_GetPlayTypesServices() { return PTSL::services; }
const PLAY_TYPES_STATE& Overlay_GetPlayTypesState() { return PTSL::state; }

int32_t Overlay_GetPlayerPlayType(const PLAYERDATA* row, int32_t slot) {
  if (!row || slot < 0 || slot >= PLAY_TYPES_SLOTS) return 0;
  uint32_t w = 0;
  // If the word at 176 is 0x351, slot 1 reads 1, slot 2 reads 5 and slot 3 reads 3. Copying the
  // bytes avoids relying on the row's type or alignment.
  std::memcpy(&w, reinterpret_cast<const uint8_t*>(row) + PTSL::kFields[slot].byte, 4);
  return static_cast<int32_t>((w >> PTSL::kFields[slot].shift) & 0xFu);
}

void Overlay_SetPlayerPlayTypeBits(PLAYERDATA* row, int32_t slot, int32_t value) {
  if (!row || slot < 0 || slot >= PLAY_TYPES_SLOTS) return;
  uint8_t* at = reinterpret_cast<uint8_t*>(row) + PTSL::kFields[slot].byte;
  uint32_t w = 0;
  std::memcpy(&w, at, 4);
  const uint32_t shift = PTSL::kFields[slot].shift;
  // Clears the four bits, then puts the new value in: 7 into slot 2 turns 0x351 into 0x371.
  // Masking the value keeps a larger one from spilling into the neighbouring slots.
  w = (w & ~(0xFu << shift)) | (static_cast<uint32_t>(value) & 0xFu) << shift;
  std::memcpy(at, &w, 4);
}

// Four bits can hold up to 15, so values above 8 can be read from a row; they give 0 here.
uint32_t Overlay_GetPlayTypeNameText(int32_t value) {
  return value >= 0 && value < PLAY_TYPES_VALUES ? PLAY_TYPES_VALUE_NAMES[value] : 0;
}

void Overlay_PlayTypesEnter() {
  PLAY_TYPES_STATE& s = PTSL::state;
  s = PLAY_TYPES_STATE{};
  if (PTSL::services.screen_team) {
    s.team = PTSL::services.screen_team();
    s.team_index = -1;
    s.player_count = s.team ? s.team->player_count : 0;
    if (s.player_count > PLAY_TYPES_MAX_PLAYERS) s.player_count = PLAY_TYPES_MAX_PLAYERS;
  } else {
    PTSL::TakeTeam(PTSL::TeamOnEntry());
  }
  // Must come before the selection below, which online fills the working copy from these values.
  PTSL::ReadValues();
  s.current = s.player_count > 0 ? 0 : -1;
  if (PTSL::Online() && s.current >= 0) Overlay_PlayTypesSelectPlayer(0);
  s.changed = 0;
}

// Online the pointer leads into the shared state, so selecting another player changes the row
// behind it.
PLAYERDATA* Overlay_GetPlayTypesRow() {
  PLAY_TYPES_STATE& s = PTSL::state;
  PLAYERDATA* row = PTSL::ListedRow(s.current);
  if (!row) return nullptr;
  return PTSL::Online() ? reinterpret_cast<PLAYERDATA*>(s.working) : row;
}

void Overlay_PlayTypesSelectPlayer(int32_t index) {
  PLAY_TYPES_STATE& s = PTSL::state;
  if (index < 0 || index >= s.player_count) return;
  s.current = index;
  if (!PTSL::Online()) return;
  // The working copy carries the collected values; the roster row stays
  // as it is until the server applies the request.
  const PLAYERDATA* row = PTSL::ListedRow(index);
  if (!row) return;
  // The early returns all come before the push, so each push meets its pop.
  RosterData_PushWriteLock(1);
  std::memcpy(s.working, row, sizeof s.working);
  // Because the collected values are laid over the fresh copy, moving to another player and back
  // keeps edits not yet sent.
  for (int32_t slot = 0; slot < PLAY_TYPES_SLOTS; ++slot)
    Overlay_SetPlayerPlayTypeBits(reinterpret_cast<PLAYERDATA*>(s.working), slot, s.values[index][slot]);
  RosterData_PopWriteLock();
}

void Overlay_PlayTypesNextPlayer() {
  PLAY_TYPES_STATE& s = PTSL::state;
  if (s.player_count <= 0) return;
  Overlay_PlayTypesSelectPlayer(s.current + 1 >= s.player_count ? 0 : s.current + 1);
  PTSL::Sound(1);
  PTSL::Refresh();
}

void Overlay_PlayTypesPreviousPlayer() {
  PLAY_TYPES_STATE& s = PTSL::state;
  if (s.player_count <= 0) return;
  Overlay_PlayTypesSelectPlayer(s.current - 1 < 0 ? s.player_count - 1 : s.current - 1);
  PTSL::Sound(2);
  PTSL::Refresh();
}

void Overlay_PlayTypesSetSlot(int32_t slot, int32_t value) {
  PLAY_TYPES_STATE& s = PTSL::state;
  PLAYERDATA* row = Overlay_GetPlayTypesRow();
  if (!row || slot < 0 || slot >= PLAY_TYPES_SLOTS || value < 0 || value >= PLAY_TYPES_VALUES) return;
  // Choosing the value already set ends here, so it neither marks a change nor refreshes the
  // screen.
  if (Overlay_GetPlayerPlayType(row, slot) == value) return;
  // The write check applies to roster rows only; online the row is the working copy.
  if (!PTSL::Online() && !RosterRecord_IsWritable(row)) return;
  Overlay_SetPlayerPlayTypeBits(row, slot, value);
  // The working copy is overwritten at the next selection, so the edit is also kept in the table
  // that gets sent.
  if (PTSL::Online()) s.values[s.current][slot] = value;
  else RosterRecord_MarkPlayerModified(row);
  s.changed = 1;
  if (PTSL::services.update_appearance) PTSL::services.update_appearance(row, s.team, s.current);
  PTSL::Refresh();
}

void Overlay_PlayTypesStepSlot(int32_t slot, int32_t direction) {
  const PLAYERDATA* row = Overlay_GetPlayTypesRow();
  // Without a row the computed value has no effect, since setting a slot returns early on a null
  // row.
  const int32_t now = row ? Overlay_GetPlayerPlayType(row, slot) : direction < 0 ? PLAY_TYPES_VALUES - 1 : 0;
  const int32_t next = direction < 0 ? (now == 0 ? PLAY_TYPES_VALUES - 1 : now - 1)
                                     : (now == PLAY_TYPES_VALUES - 1 ? 0 : now + 1);
  Overlay_PlayTypesSetSlot(slot, next);
}

int32_t Overlay_PlayTypesLeave() {
  PLAY_TYPES_STATE& s = PTSL::state;
  if (PTSL::Online() && s.changed && PTSL::services.three_way_dialog) {
    switch (PTSL::services.three_way_dialog(Overlay_GetPlayTypesRow())) {
      case 0:
        // The roster rows never took the online edits, so reading them again drops what was
        // collected.
        PTSL::ReadValues();
        s.changed = 0;
        break;
      case 1:
        if (PTSL::services.OnlineFranchiseSetPlayerPlayTypesRequest)
          PTSL::services.OnlineFranchiseSetPlayerPlayTypesRequest(s.team, s.values, s.player_count);
        s.changed = 0;
        break;
      // Returns before the state is cleared, so the edits and the selected player survive.
      default: return 0;
    }
  }
  const int32_t online_game = PTSL::services.Online_IsGameInProgress && PTSL::services.Online_IsGameInProgress();
  // Both closing answers of the dialog cleared changed, so it is still set here after offline
  // edits, or online when no dialog service exists.
  if (s.changed && !online_game && PTSL::services.Audio_SetSoundtrackSlot) PTSL::services.Audio_SetSoundtrackSlot(1, 1);
  s = PLAY_TYPES_STATE{};
  return 1;
}

void Overlay_PlayTypesNextPage() {
  // With two pages, next and previous both flip the same bit and differ only in their sound.
  PTSL::state.page ^= 1;
  PTSL::Sound(1);
}
void Overlay_PlayTypesPreviousPage() {
  PTSL::state.page ^= 1;
  PTSL::Sound(2);
}

void Overlay_GetPlayTypesDiagramPoint(int32_t type, int32_t n, float out[2]) {
  if (type < 0 || type >= PLAY_TYPES_DIAGRAM_TYPES || n < 0 || n > 5) {
    out[0] = out[1] = 0.0f;
    return;
  }
  const float x = PLAY_TYPES_DIAGRAM_POINTS[type][n][0], y = PLAY_TYPES_DIAGRAM_POINTS[type][n][1];
  // Maps 0..100 per cent to -700..700 across and, flipped, to 1300..0 in y: (50, 60) gives (0,
  // 520). Table entries may lie outside that range: (75, -15) gives (350, 1495).
  out[0] = x * 0.01f * 1400.0f - 700.0f;
  out[1] = (100.0f - y) * 0.01f * 1300.0f;
}

void Overlay_PlayTypesShowDiagram(int32_t row) {
  // Each page covers four types: row 2 on page 1 is type 6.
  const int32_t type = row + 4 * PTSL::state.page;
  const PLAY_DIAGRAM_SERVICES& d = Overlay_GetPlayDiagramServices();
  if (type < 0 || type >= PLAY_TYPES_DIAGRAM_TYPES || !d.place_element) return;
  for (int32_t n = 0; n < 6; ++n) {
    float at[2];
    Overlay_GetPlayTypesDiagramPoint(type, n, at);
    d.place_element(n < 5 ? PLAY_DIAGRAM_DOTS[n] : PLAY_DIAGRAM_BALL, at[0], at[1], static_cast<float>(4 * n));
  }
}

void Overlay_PlayTypesStepTeam(int32_t direction) {
  const PLAY_TYPES_SERVICES& sv = PTSL::services;
  PLAY_TYPES_STATE& s = PTSL::state;
  const int32_t mode = PTSL::Ask(sv.GameMode_GetLeagueMode, 0);
  // During a match the team is fixed, except in mode 2.
  if (PTSL::Ask(sv.Main_GetActiveMatch, 0) && mode != 2) return;
  int32_t (*step)(int32_t) = nullptr;
  int32_t next = -1;
  if (mode == 1) {
    if (PTSL::Online() || PTSL::Ask(sv.Franchise_CountUserTeams, 0) < 2) return;
    // The forward step goes to the previous user team, as the franchise lists them.
    step = direction > 0 ? sv.Franchise_PreviousUserTeam : sv.Franchise_NextUserTeam;
    if (step) next = step(s.team_index);
  } else if (mode == 2) {
    step = direction > 0 ? sv.GameMode_NextUserLeagueTeam : sv.GameMode_PreviousUserLeagueTeam;
    if (step) next = step(s.team_index);
  } else {
    const auto kinds = direction > 0 ? sv.GameMode_GetNextTeamOfKinds : sv.GameMode_GetPreviousTeamOfKinds;
    if (kinds) next = kinds(s.team_index, PTSL::kOtherTeamKinds);
  }
  // A missing step service or a negative answer leaves the team, selection and values untouched,
  // without a sound.
  if (next < 0) return;
  PTSL::Sound(2);
  // Same order as on entry: team, values, then selection. The changed flag is not reset, so
  // offline edits to the previous team still count on leaving.
  PTSL::TakeTeam(next);
  PTSL::ReadValues();
  s.current = s.player_count > 0 ? 0 : -1;
  if (PTSL::Online() && s.current >= 0) Overlay_PlayTypesSelectPlayer(0);
  PTSL::Refresh();
}
