/*
 * Holds the match-time state that ties the two team records to users' histories, and moves the
 * fixed-size history record to and from its stored bytes. Links, tendency records and situation
 * blocks are two-element arrays that share one side index, so a team's three entries always belong
 * together. Reading stored bytes ends in the clamp, which keeps ring indices usable as array
 * subscripts. Player codes sit in a separate table keyed by player row.
 */
#include "gameplay/rules/history/team_history.h"

#include <algorithm>
#include <cstring>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/players/order/team_game_record.h"

namespace team_history_local {
RULES_HISTORY_LINK links[2] = {};
RULES_TEAM_TENDENCIES tendencies[2] = {};
RULES_SITUATION_BLOCK blocks[2] = {};
RULES_HISTORY_SERVICES services = {};
const char* error = "";

constexpr int32_t kCodedPlayers = 32;
struct PLAYER_CODE {
  const PLAYERDATA* player;
  int32_t code;
};
PLAYER_CODE codes[kCodedPlayers] = {};

// Null and any record other than the home one give 1, so callers that must tell "no team" from
// "away" test for null first.
int32_t Side(const TEAM_GAME_RECORD* team) { return team && team == Player_GetTeamGameRecord(0) ? 0 : 1; }

template <typename T>
void Clamp(T& index, uint32_t n) {
  // The cast turns a negative index into a huge one, so one comparison catches both ends. A bad
  // index restarts at 0 instead of stopping at the last entry: 80 in an 80-entry bank becomes 0.
  if (static_cast<uint32_t>(index) >= n) index = 0;
}
}  // namespace team_history_local

namespace THL = team_history_local;

void Rules_ClampTeamHistory(TEAM_HISTORY_RECORD* r) {
  if (!r) return;
  for (RULES_POSSESSION_BANK& b : r->banks) THL::Clamp(b.write_index, RULES_BANK_ENTRIES);
  THL::Clamp(r->shot_spot_index, RULES_SHOT_SPOTS);
  THL::Clamp(r->drive_spot_index, RULES_DRIVE_SPOTS);
  THL::Clamp(r->pass_ring_index, RULES_RING_ENTRIES);
  THL::Clamp(r->screen_ring_index, RULES_RING_ENTRIES);
  for (uint32_t& i : r->handler_ring_index) THL::Clamp(i, RULES_HANDLER_RING);
  THL::Clamp(r->tally_ring_index, RULES_TALLY_RING);
  // With count 3 and sub_count 5, sub_count becomes 3; count itself is left as stored.
  if (r->sub_count > r->count) r->sub_count = r->count;
  if (r->book.last_game.chart_count > RULES_CHART_SHOTS) r->book.last_game.chart_count = RULES_CHART_SHOTS;
}

void Rules_ResetPlayMemory(TEAM_HISTORY_RECORD* r) {
  if (!r) return;
  // Only the write positions go back to 0; the entries and counters keep their old values.
  for (RULES_POSSESSION_BANK& b : r->banks) b.write_index = 0;
  r->shot_spot_index = r->drive_spot_index = r->pass_ring_index = r->screen_ring_index = 0;
  r->handler_ring_index[0] = r->handler_ring_index[1] = 0;
  r->tally_ring_index = 0;
}

int32_t Rules_ReadTeamHistory(const uint8_t* bytes, size_t size, TEAM_HISTORY_RECORD* out) {
  if (!bytes || !out || size != RULES_HISTORY_BYTES) {
    THL::error = "a team history record is 33192 bytes";
    return 0;
  }
  std::memcpy(out, bytes, RULES_HISTORY_BYTES);
  if (out->size_word != RULES_HISTORY_BYTES) {
    // The copy has already filled the record, so all of it is wiped, and the call still returns 1
    // with an empty history.
    std::memset(out, 0, RULES_HISTORY_BYTES);
    out->size_word = RULES_HISTORY_BYTES;
  }
  Rules_ClampTeamHistory(out);
  return 1;
}

const char* Rules_GetTeamHistoryError() { return THL::error; }

void Rules_WriteTeamHistory(const TEAM_HISTORY_RECORD* record, uint8_t out[RULES_HISTORY_BYTES]) {
  if (record && out) std::memcpy(out, record, RULES_HISTORY_BYTES);
}

// Points into the shared array, so writing through it changes the team's link for every later
// caller.
RULES_HISTORY_LINK* Rules_GetHistoryLink(const TEAM_GAME_RECORD* team) { return &THL::links[THL::Side(team)]; }

TEAM_HISTORY_RECORD* Rules_GetRecordingHistory(const TEAM_GAME_RECORD* team) {
  if (!team) return nullptr;
  const RULES_HISTORY_LINK* l = Rules_GetHistoryLink(team);
  return l->kind == RULES_LINK_RECORDED ? l->record : nullptr;
}

int32_t Rules_HasLinkOfKind(const TEAM_GAME_RECORD* team, int32_t kind) {
  if (!team) return 0;
  const RULES_HISTORY_LINK* l = Rules_GetHistoryLink(team);
  return l->record && l->kind == kind ? 1 : 0;
}

void Rules_SetHistoryServices(const RULES_HISTORY_SERVICES* s) { THL::services = s ? *s : RULES_HISTORY_SERVICES{}; }
const RULES_HISTORY_SERVICES* Rules_GetHistoryServices() { return &THL::services; }

RULES_TEAM_TENDENCIES* Rules_GetTeamTendencies(const TEAM_GAME_RECORD* team) {
  return &THL::tendencies[THL::Side(team)];
}
RULES_SITUATION_BLOCK* Rules_GetSituationBlock(const TEAM_GAME_RECORD* team) { return &THL::blocks[THL::Side(team)]; }

int32_t Rules_GetMarginClass(int32_t margin) { return margin < -9 ? 0 : (margin > 10 ? 2 : 1); }
int32_t Rules_GetClockBucket(float time_left) { return time_left <= 8.0f ? 0 : (time_left <= 16.0f ? 1 : 2); }
int32_t Rules_GetRatingClass(int32_t composite) { return composite >= 80 ? 0 : (composite >= 60 ? 1 : 2); }

int32_t Rules_GetPlayerCode(const GAME_ACTOR* actor) {
  const PLAYERDATA* p = actor ? Actor_GetPlayerRow(actor) : nullptr;
  if (!p) return 0;
  for (const THL::PLAYER_CODE& c : THL::codes)
    if (c.player == p) return c.code;
  return 0;
}

void Rules_SetPlayerCode(GAME_ACTOR* actor, int32_t code) {
  const PLAYERDATA* p = actor ? Actor_GetPlayerRow(actor) : nullptr;
  if (!p) return;
  // Codes index tables of seven rows, so 9 is kept as 6 and -1 as 0.
  code = std::clamp(code, 0, RULES_PLAYER_CODES - 1);
  // Entries fill from the front and are cleared only all together, so the first empty one proves
  // the player has no entry yet; one pass both updates and adds.
  for (THL::PLAYER_CODE& c : THL::codes)
    if (c.player == p || !c.player) {
      c = {p, code};
      return;
    }
}

// The history records the links pointed to are not touched, and the services stay set.
void Rules_ResetTeamHistories() {
  for (RULES_HISTORY_LINK& l : THL::links) l = {};
  for (RULES_TEAM_TENDENCIES& t : THL::tendencies) t = {};
  for (RULES_SITUATION_BLOCK& b : THL::blocks) b = {};
  for (THL::PLAYER_CODE& c : THL::codes) c = {};
}
