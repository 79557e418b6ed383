/*
 * Decides which career tip is due and lets the script rules read and acknowledge it. A tick starts
 * channels whose condition holds and runs down the active ones; the script reads the first active
 * channel not yet shown, then calls the native that marks it. Everything works on one static state
 * block, which is also what gets saved, loaded and reset. The script rows answer only in career
 * mode while the presentation is not blocked, but the ticking itself makes no such test.
 */
#include "script/bind/career_hints.h"

#include <climits>
#include <cstdint>
#include <cstring>

#include "gameplay/players/order/match_teams.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"
#include "league/records/player_data.h"
#include "league/roster/roster_lookup.h"
#include "script/bind/script_value.h"
#include "script/natives/native_call.h"

namespace career_hints_local {

constexpr int32_t kCareerMode = 3;
// Saving and loading copy this block byte for byte, so a change to its layout changes the saved
// format as well.
SCRIPT_HINT_STATE state{};

bool InRange(int32_t c) { return c >= 0 && c < SCRIPT_HINT_CHANNELS; }

uint32_t Word(const PLAYERDATA* p, size_t offset) {
  uint32_t w = 0;
  // Copying the bytes avoids reading the record through a pointer of another type. The caller must
  // have ruled out a null player.
  std::memcpy(&w, reinterpret_cast<const uint8_t*>(p) + offset, sizeof w);
  return w;
}
// The career-player field channel 9, 10 or 11 compares with its snapshot:
// word +280 bits 9-15, word +296 bits 29-31, word +280 bits 0-8.
int32_t SnapshotField(int32_t channel, const PLAYERDATA* p) {
  if (!p) return 0;
  switch (channel) {
    case 9: return static_cast<int32_t>((Word(p, 280) >> 9) & 0x7Fu);
    case 10: return static_cast<int32_t>((Word(p, 296) >> 29) & 0x7u);
    case 11: return static_cast<int32_t>(Word(p, 280) & 0x1FFu);
    default: return 0;
  }
}

bool AnyEntrySet() {
  for (int32_t i = 0; i < 3; ++i)
    if (GameMode_GetCareerEntry(i)) return true;
  return false;
}
int32_t Rating(int32_t which) { return GameMode_GetCareerRatingOf(which); }

bool OnAwaySide(const PLAYERDATA* p) {
  return RosterData_IsPlayerOnTeam(Player_GetAwayGameTeam(), p) || RosterData_IsPlayerOnTeam(GameMode_GetAwayTeam(), p);
}

// Every row fails outside career mode or while the presentation is blocked.
bool RowsOpen() {
  const auto blocked = Script_GetGameServices().presentation_blocked;
  // A service that is not installed counts as not blocked.
  return GameMode_GetLeagueMode() == kCareerMode && !(blocked && blocked());
}
int32_t TipRow(SCRIPT_VALUE* result, uint32_t) {
  if (!RowsOpen()) return 0;
  const PLAYERDATA* p = GameMode_GetCareerPlayerInGame();
  if (!p) return 0;
  const int32_t a = Rating(CAREER_RATING_A);
  // Below 20 the tip shows with or without an entry. From 20 to 49 it needs one, so 30 shows with
  // an entry and is quiet without; from 50 up it is quiet. A player on either away team is quiet
  // at any rating.
  const bool quiet = OnAwaySide(p) || (a >= 20 && (!AnyEntrySet() || a >= 50));
  return Script_SetBoolValue(result, quiet ? 0 : 1, 0);
}
int32_t StarRow(SCRIPT_VALUE* result, uint32_t) {
  if (!RowsOpen()) return 0;
  const PLAYERDATA* p = GameMode_GetCareerPlayerInGame();
  if (!p) return 0;
  // Both ratings must be high, with unlike limits: A at 91 and D at 80 pass, but A at 90 does not.
  const bool quiet = OnAwaySide(p) || Rating(CAREER_RATING_A) <= 90 || Rating(CAREER_RATING_D) < 80;
  return Script_SetBoolValue(result, quiet ? 0 : 1, 0);
}
int32_t DueRow(SCRIPT_VALUE* result, uint32_t) {
  if (!RowsOpen()) return 0;
  return Script_SetIntValue(result, ScriptBind_GetDueHintChannel(), 0);
}

constexpr std::array<SCRIPT_FIELD_ROW, 4> kHints = {Script_IndexedRow(1, &TipRow), Script_IndexedRow(1, &StarRow),
                                                    Script_IndexedRow(1, &DueRow), SCRIPT_FIELD_ROW{}};

}  // namespace career_hints_local
namespace HINTL = career_hints_local;

int32_t ScriptBind_IsHintChannelDue(int32_t channel) {
  const PLAYERDATA* p = GameMode_GetCareerPlayer();
  switch (channel) {
    case 1: return HINTL::AnyEntrySet() ? 1 : 0;
    case 2: {
      const int32_t a = HINTL::Rating(CAREER_RATING_A);
      return a < 20 || (HINTL::AnyEntrySet() && a < 50) ? 1 : 0;
    }
    case 3: return HINTL::Rating(CAREER_RATING_C) < 20 ? 1 : 0;
    case 8: return HINTL::Rating(CAREER_RATING_B) < 35 ? 1 : 0;
    case 9:
    case 10:
    // The field must have grown past its snapshot. With a snapshot of 5, a field of 6 is due;
    // starting the channel then stores 6, so the next start waits for 7.
    case 11: return p && HINTL::state.snapshots[channel - 9] < HINTL::SnapshotField(channel, p) ? 1 : 0;
    default: return 0;
  }
}

// Starting an active channel again restarts its countdown. The shown counter is left alone, so a
// channel already marked stays out of FirstDue until the state is reset or loaded.
void ScriptBind_StartHintChannel(int32_t channel) {
  if (!HINTL::InRange(channel)) return;
  SCRIPT_HINT_CHANNEL& c = HINTL::state.channels[channel];
  c.countdown = GameMode_GetHintChannelStartValue(channel);
  c.active = 1;
  // Keeps the tick that starts a channel from also counting it down. With a start value of 3 the
  // first update skips, the next three go 2, 1, 0, and the channel ends on the fourth.
  c.skip_next_tick = 1;
  if (channel >= 9) HINTL::state.snapshots[channel - 9] = HINTL::SnapshotField(channel, GameMode_GetCareerPlayer());
}

void ScriptBind_UpdateHintChannels() {
  // Starts come before the countdown, so a channel that runs out in this update cannot start again
  // until the next one.
  for (int32_t i = 0; i < SCRIPT_HINT_CHANNELS; ++i)
    if (!HINTL::state.channels[i].active && ScriptBind_IsHintChannelDue(i)) ScriptBind_StartHintChannel(i);
  for (SCRIPT_HINT_CHANNEL& c : HINTL::state.channels) {
    if (!c.active) continue;
    if (c.skip_next_tick) {
      c.skip_next_tick = 0;
      continue;
    }
    // A loaded block may hold any countdown: never step below the lowest.
    if (c.countdown > INT32_MIN) c.countdown -= 1;
    c.active = c.countdown > 0 ? 1 : 0;
  }
}

namespace career_hints_local {
int32_t FirstDue() {
  for (int32_t i = 0; i < SCRIPT_HINT_CHANNELS; ++i)
    if (state.channels[i].active && state.shown[i] == 0) return i;
  return -1;
}
}  // namespace career_hints_local

int32_t ScriptBind_GetDueHintChannel() {
  const int32_t c = HINTL::FirstDue();
  return c < 0 ? 0 : c;
}

void ScriptBind_RequestHintChannel(int32_t channel) {
  if (channel >= 4 && channel <= 7) ScriptBind_StartHintChannel(channel);
}

void ScriptBind_MarkDueHintChannel() {
  const int32_t c = HINTL::FirstDue();
  // Testing for 1 or more rejects both channel 0 and the -1 that FirstDue gives when nothing is
  // due.
  if (c >= 1) HINTL::state.shown[c] = 1;
}

void ScriptBind_ClearHintChannels() { HINTL::state = SCRIPT_HINT_STATE{}; }

void ScriptBind_ResetHintChannels() {
  // Channel 4 is copied out first because the assignment below clears the whole block.
  const SCRIPT_HINT_CHANNEL kept = HINTL::state.channels[4];
  const int32_t kept_shown = HINTL::state.shown[4];
  HINTL::state = SCRIPT_HINT_STATE{};
  HINTL::state.channels[4] = kept;
  HINTL::state.shown[4] = kept_shown;
}

int32_t ScriptBind_GetHintStateSize() { return static_cast<int32_t>(sizeof(SCRIPT_HINT_STATE)); }
void ScriptBind_SaveHintState(void* buffer) {
  // The buffer must have room for ScriptBind_GetHintStateSize bytes; a null one is ignored.
  if (buffer) std::memcpy(buffer, &HINTL::state, sizeof HINTL::state);
}
void ScriptBind_LoadHintState(const void* buffer) {
  if (buffer) std::memcpy(&HINTL::state, buffer, sizeof HINTL::state);
}
const SCRIPT_HINT_STATE& ScriptBind_GetHintState() { return HINTL::state; }

void ScriptBind_InstallHintNatives() {
  // The same function is registered in both registries, whose row numbers differ, so the second
  // number is looked up from the first.
  const auto native = reinterpret_cast<SCRIPT_NATIVE_FN>(&ScriptBind_MarkDueHintChannel);
  Script_SetNativeRow(1, 1447, native, nullptr);
  Script_SetNativeRow(0, static_cast<uint32_t>(Script_GetV2NativeRow(1447)), native, nullptr);
}

const SCRIPT_FIELD_ROW* ScriptBind_FindCareerHintTypeRows(uint32_t v1_type, int32_t* count) {
  return v1_type == SCRIPT_TYPE_CAREER_HINTS ? Script_TableRows(HINTL::kHints, count) : nullptr;
}
