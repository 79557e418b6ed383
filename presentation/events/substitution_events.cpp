/*
 * Classifies each swap and posts it, then sums up a group of swaps in one closing event. The
 * closing poster takes no players: it reads the newest swaps back out of the history, so they must
 * be posted first and its count must match them. Both posters settle their codes by layered tests
 * in which later writes override earlier ones, so the order of the blocks is the order of
 * priority. The group lookup walks back from a closing event to the swaps it counted.
 */
#include "presentation/events/substitution_events.h"

#include <cstring>

#include "engine/memory/window.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/services/situation_goals.h"
#include "gameplay/coach/substitution_triggers.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/flow/rules_elapsed.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/season/living_season.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"
#include "league/records/player_data.h"
#include "league/records/small_accessors.h"
#include "league/schedule/schedule.h"
#include "presentation/events/director_event_dispatch.h"
#include "presentation/events/event_payload.h"
#include "presentation/events/play_events.h"
#include "presentation/events/possession_events.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/replay/director_events.h"
#include "script/bind/script_bind.h"

namespace substitution_events_local {

constexpr uint32_t kInjured = 1;       // the per-game injury state: hurt in this game
constexpr uint32_t kBackInjured = 3;   // came back hurt
constexpr int32_t kPlayoffPhase = 12;
constexpr float kDoneWindow = 3.0f;

constexpr auto Word = &Presentation_WindowWord;
constexpr auto GetWord = &Presentation_GetWord;

// The reverse of Word, which writes 0 for null; without the test 0 would be taken as an offset.
PLAYERDATA* RowOf(uint32_t w) { return w ? static_cast<PLAYERDATA*>(Window_FromOffset(w)) : nullptr; }

constexpr auto SideOf = &Presentation_GetPlayerSide;

// The team copy's depth-chart starter at the player's roster position.
bool IsStarter(const TEAMDATA* team, const PLAYERDATA* p) {
  // The position sits in bits 8 to 10, so 0x0300 in word52 gives 3.
  return team && p && RosterRecord_IsStarterAt(team, p, static_cast<int32_t>((p->word52 >> 8) & 7u)) != 0;
}

// A player without game state counts as fully rested, so he is not taken as tired and raises the
// group's mean.
float EnergyOf(const PLAYERDATA* p) {
  const PLAYER_GAME_STATE* s = p ? Player_GetGameState(p) : nullptr;
  return s ? s->energy : 1.0f;
}
uint32_t StatusOf(const PLAYERDATA* p) {
  const PLAYER_GAME_STATE* s = p ? Player_GetGameState(p) : nullptr;
  return s ? static_cast<uint32_t>(s->injury_state) : 0u;
}

// The margin of the side's team record (home when the side is unknown).
int32_t MarginOf(int32_t side) { return Rules_GetScoreMargin(Player_GetTeamGameRecord(side == 1 ? 1 : 0)); }

// Seconds of regulation left: four periods less the game time played.
float RegulationLeft() { return 4.0f * Rules_GetPeriodLength() - Rules_GetElapsedGameTime(); }

// The sign is dropped, so either side may be ahead. The bar falls as time runs out: 20 points is a
// blowout with 90 seconds left but not with 150.
bool IsBlowout(int32_t margin) {
  const int32_t m = margin < 0 ? -margin : margin;
  const float left = RegulationLeft();
  return m >= 25 || (m >= 20 && left < 120.0f) || (m >= 18 && left < 60.0f);
}

// The side leads: for the away side, the home side is not ahead.
bool Leads(int32_t side) {
  const int32_t home = Rules_GetScoreMargin(Player_GetTeamGameRecord(0));
  return side == 1 ? home <= 0 : home > 0;
}

}  // namespace substitution_events_local

namespace SUBE = substitution_events_local;

void Presentation_PostSinglePlayerSubstitutionEvent(PLAYERDATA* out, PLAYERDATA* in) {
  if (!Presentation_ArePostersOpen()) return;
  // These are the values for a player with no earlier exit. In the tests below a smaller reason_in
  // is the stronger one, which is why 8 gives way so easily.
  uint32_t reason_out = 0, reason_in = 8, category = 3, replaceable = 1, bucket = 0, context = 0;
  const int32_t side = SUBE::SideOf(out);
  const TEAMDATA* team = side >= 0 ? Presentation_GetSideTeam(side) : nullptr;
  const uint32_t in_word = SUBE::Word(in);
  const uint32_t status_in = SUBE::StatusOf(in);

  // He comes back: the newest earlier swap that took him off.
  const DIRECTOR_EVENT* left = nullptr;
  // Walks from newest to oldest and stops at the first match, so the gap is measured from his
  // latest exit. An incoming word of 0 skips the search, as it would match swaps with no named
  // player.
  for (const DIRECTOR_EVENT* e = Replay_FindEvent(DIRECTOR_EVENT_SINGLE_PLAYER_SUBSTITUTION); e && in_word;
       e = Replay_FindOlderEvent(e, DIRECTOR_EVENT_SINGLE_PLAYER_SUBSTITUTION)) {
    if (SUBE::GetWord(e->part[0], 0) == in_word) {
      left = e;
      break;
    }
  }
  if (left) {
    category = 1;
    reason_in = 9;
    const float since = Replay_GetEventClock() - left->game_time;
    // A gap of 150 seconds gives 2; exactly 120 also gives 2, and 360 or more gives 0.
    bucket = since < 120.0f ? 1 : since < 240.0f ? 2 : since < 360.0f ? 3 : 0;
  }
  // Offset 4 of the first part is the reason out written below, where 1 means injury, the same
  // number as kInjured.
  if (status_in == SUBE::kBackInjured && left && SUBE::GetWord(left->part[0], 4) == SUBE::kInjured) {
    category = 2;
    reason_in = 5;
  }
  // Category 3 at this point means no earlier swap in the history took him off.
  if ((GameMode_GetLeagueMode() != 0 || GameMode_IsLivingSeasonGame()) && team &&
      RosterData_GetPreviousGameOfTeam(RosterData_GetCurrentScheduledGame(), team) &&
      status_in == SUBE::kBackInjured && category == 3) {
    category = 4;
    reason_in = 4;
  }
  const PLAYER_GAME_STATE* out_state = out ? Player_GetGameState(out) : nullptr;
  const TEAM_GAME_RECORD* record = side >= 0 ? Player_GetTeamGameRecord(side) : nullptr;
  // From here reason_out is overwritten by each test that holds, while reason_in is only lowered.
  // A tired starter leaving a blowout his side leads goes 6 then 3, and his substitute 8, 7, 6; a
  // substitute already at 5 keeps it.
  if (out_state && SUBE::EnergyOf(out) < GameType_GetSubstitutionThreshold(record)) {
    reason_out = 6;
    if (reason_in > 7) {
      reason_in = 7;
      replaceable = 0;
    }
  }
  if (SUBE::IsStarter(team, out) && SUBE::IsBlowout(SUBE::MarginOf(side))) {
    reason_out = SUBE::Leads(side) ? 3 : 4;
    if (reason_in > 6) {
      reason_in = 6;
      replaceable = 0;
    }
  }
  // This test and the next replace both reasons without a guard. Injury comes last, so a player
  // who is both hurt and over the limit is posted with 1.
  if (GameType_IsOverPeriodLimit(out_state)) {
    reason_out = reason_in = 2;
    replaceable = 0;
  }
  if (SUBE::StatusOf(out) == SUBE::kInjured) {
    reason_out = reason_in = 1;
    replaceable = 0;
  }
  bool named = false;
  if (GameMode_GetPlayType() == 0) {
    context = 1;
    named = true;
  }
  if (GameMode_GetSeasonPhase() == SUBE::kPlayoffPhase) {
    context = 2;
    named = true;
  }
  const bool special = GameMode_IsSpecialGameMarked() != 0;
  // Overrides the phase, so a special game in the playoff phase is posted as 3.
  if (special) context = 3;
  // Must follow the reason tests, since it replaces whatever they settled on for a player back
  // from injury.
  if ((named || special) && category == 2) reason_in = 3;

  uint32_t a[2] = {SUBE::Word(out), reason_out};
  uint32_t b[6] = {in_word, reason_in, category, replaceable, bucket, context};
  Presentation_PostDirectorEventParts(DIRECTOR_EVENT_SINGLE_PLAYER_SUBSTITUTION, a, b);
}

const DIRECTOR_EVENT* Presentation_GetSubstitutionGroupEvent(const DIRECTOR_EVENT* done, int32_t n) {
  if (!done || done->id != DIRECTOR_EVENT_SUBSTITUTION_DONE || !done->part[1]) return nullptr;
  // The bound is the count stored in the event, so n cannot run on into swaps of an earlier
  // change.
  if (n < 1 || n > static_cast<int32_t>(SUBE::GetWord(done->part[1], 0))) return nullptr;
  // Starting from the closing event rather than the newest one leaves out swaps posted after it.
  const DIRECTOR_EVENT* e = Replay_FindOlderEvent(done, DIRECTOR_EVENT_SINGLE_PLAYER_SUBSTITUTION);
  for (int32_t k = 1; k < n && e; ++k) e = Replay_FindOlderEvent(e, DIRECTOR_EVENT_SINGLE_PLAYER_SUBSTITUTION);
  return e;
}

void Presentation_PostSubstitutionDoneEvent(int32_t count) {
  if (!Presentation_ArePostersOpen()) return;
  const float now = Replay_GetEventClock();
  const DIRECTOR_EVENT* done = Replay_FindEvent(DIRECTOR_EVENT_SUBSTITUTION_DONE);
  // This has to look before the new event is posted, or it would find that one and measure a gap
  // of zero.
  if (!done || now - done->game_time > SUBE::kDoneWindow) Overlay_HideAll(Overlay_GetManager(), 1);

  if (count < 0) count = 0;
  // The arrays below hold five entries, and the loop's bound on found relies on this limit.
  if (count > 5) count = 5;
  PLAYERDATA* outs[5] = {};
  PLAYERDATA* ins[5] = {};
  int32_t found = 0;
  for (const DIRECTOR_EVENT* e = Replay_FindEvent(DIRECTOR_EVENT_SINGLE_PLAYER_SUBSTITUTION); e && found < count;
       e = Replay_FindOlderEvent(e, DIRECTOR_EVENT_SINGLE_PLAYER_SUBSTITUTION)) {
    outs[found] = SUBE::RowOf(SUBE::GetWord(e->part[0], 0));
    ins[found] = SUBE::RowOf(SUBE::GetWord(e->part[1], 0));
    ++found;
  }
  // The newest swap is the first collected: its player out names the side.
  const int32_t side = found ? SUBE::SideOf(outs[0]) : -1;
  const TEAMDATA* team = side >= 0 ? Presentation_GetSideTeam(side) : nullptr;
  const TEAM_GAME_RECORD* record = side >= 0 ? Player_GetTeamGameRecord(side) : nullptr;

  uint32_t starters_out = 0, starters_in = 0;
  float energy_out = 0.0f, energy_in = 0.0f;
  for (int32_t i = 0; i < found; ++i) {
    starters_out += SUBE::IsStarter(team, outs[i]) ? 1u : 0u;
    starters_in += SUBE::IsStarter(team, ins[i]) ? 1u : 0u;
    energy_out += SUBE::EnergyOf(outs[i]);
    energy_in += SUBE::EnergyOf(ins[i]);
  }
  // Offset 24 is written by several blocks below and the last write stands, so kind 1 beats 2, 2
  // beats 3, and 3 beats 5 to 8.
  uint8_t b[28] = {};
  auto put = [&b](int32_t offset, uint32_t w) { Presentation_PutWord(b, offset, w); };
  put(0, static_cast<uint32_t>(count));
  put(4, starters_out);
  put(8, starters_in);

  if (starters_out == 0) {
    if (starters_in == 5) {
      put(24, 5);
    } else if (found > 0 && starters_in == static_cast<uint32_t>(found)) {
      put(24, 6);
      uint32_t on_court = 0;
      bool stranger = false;
      for (GAME_ACTOR* p = record ? record->first_player : nullptr; p; p = Actor_GetNextTeammate(p)) {
        ++on_court;
        stranger = stranger || !SUBE::IsStarter(team, Actor_GetPlayerRow(p));
      }
      if (stranger) put(24, 7);
      // With 2 starters coming on and 5 players on court this makes the kind 8, whether or not a
      // non-starter was seen.
      if (on_court > starters_in) put(24, 8);
    }
  }
  // Guards the divisions. Players going off with 0.8 and 0.9 average 0.85, which gives class 1 and
  // kind 3.
  if (found > 0) {
    const float mean_in = energy_in / static_cast<float>(found);
    put(16, mean_in < 0.9f ? 1u : mean_in < 0.98f ? 0u : 2u);
    const float mean_out = energy_out / static_cast<float>(found);
    if (mean_out < 0.9f) {
      put(12, 1);
      put(24, 3);
    } else if (mean_out < 0.98f) {
      put(12, 0);
    } else {
      put(12, 2);
    }
    put(20, 1);
  }

  // The oldest earlier swap of this side that took off one of those coming
  // on now: the scoring since then tells whether the rest paid off.
  float rested = 0.0f;
  const DIRECTOR_EVENT* e = Replay_FindEvent(DIRECTOR_EVENT_SINGLE_PLAYER_SUBSTITUTION);
  // Steps over the swaps of this very change, so only older ones are searched.
  for (int32_t i = 0; i < found && e; ++i) e = Replay_FindOlderEvent(e, DIRECTOR_EVENT_SINGLE_PLAYER_SUBSTITUTION);
  for (; e; e = Replay_FindOlderEvent(e, DIRECTOR_EVENT_SINGLE_PLAYER_SUBSTITUTION)) {
    PLAYERDATA* off = SUBE::RowOf(SUBE::GetWord(e->part[0], 0));
    if (SUBE::SideOf(off) != side) continue;
    // There is no break on a match: the walk goes back in time, so the last write is the oldest
    // swap. The stamp is cut to whole seconds, 83.7 to 83, and stays 0 when nobody matches.
    for (int32_t i = 0; i < found; ++i)
      if (off && off == ins[i]) rested = static_cast<float>(static_cast<int32_t>(e->game_time));
  }
  const int32_t margin = SUBE::MarginOf(side);
  if (now - rested < 300.0f && (margin < 0 ? -margin : margin) <= 6) {
    int32_t total = 0, recent = 0;
    for (const DIRECTOR_EVENT* o = Replay_FindEvent(DIRECTOR_EVENT_SHOT_OUTCOME); o;
         o = Replay_FindOlderEvent(o, DIRECTOR_EVENT_SHOT_OUTCOME)) {
      // Events come newest first, so the first one at or before the rest mark ends the walk.
      if (!(o->game_time > rested)) break;
      PRESENTATION_SHOT_OUTCOME shot{};
      if (!o->part[0]) continue;
      std::memcpy(&shot, o->part[0], sizeof shot);
      if (!shot.made) continue;
      const int32_t shooter_side = SUBE::SideOf(SUBE::RowOf(shot.shooter));
      // Points of the swapping side count as negative. If the opponents made 12 and this side 3
      // since the mark, total is 9.
      const int32_t points = shooter_side == side ? -static_cast<int32_t>(shot.points) : shot.points;
      total += points;
      if (now - o->game_time < 120.0f) recent += points;
    }
    // A total of 9 with 7 of it in the last 120 seconds gives reading 0; a negative total, meaning
    // this side outscored the other, gives 2.
    if (total >= 9 && recent >= 7) {
      put(20, 0);
      put(24, 2);
    } else if (total < 0) {
      put(20, 2);
    }
  }
  if (starters_out > 0 && starters_in == 0 && side >= 0 && SUBE::Leads(side) && margin > 9) put(24, 1);

  Presentation_PostDirectorEventParts(DIRECTOR_EVENT_SUBSTITUTION_DONE, nullptr, b);
  ScriptBind_FlushEventQueue();
  Presentation_PostPossessionInfoEvent();
  // The users' game-situation goals hear the change of the swapping side.
  GameType_OnGoalEvent(GOAL_EVENT_SUBSTITUTION_DONE, side, 0);
}
