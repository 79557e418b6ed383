/*
 * Divides the event history into possessions. Opening one posts the end of play, appends the
 * possession record and posts the start of play; a change of possession first posts its reason,
 * worked out from earlier events, and flushes the script queue. The side helpers turn 0 into the
 * home team and other values into the away team, and supply the team words the events carry.
 */
#include "gameplay/rules/state/scoring_state.h"
#include "presentation/events/event_payload.h"
#include "presentation/events/play_events.h"
#include "presentation/events/possession_events.h"

#include <cstring>

#include "engine/memory/window.h"
#include "gameplay/players/order/team_game_record.h"
#include "league/schedule/schedule.h"
#include "gameplay/rules/state/rules_state.h"
#include "presentation/events/action_events.h"
#include "stats/value/stat_value.h"
#include "presentation/events/director_event_dispatch.h"
#include "presentation/events/event_queries.h"
#include "presentation/events/event_triggers.h"
#include "presentation/events/possession_info.h"
#include "presentation/replay/director_events.h"
#include "script/bind/script_bind.h"

namespace possession_events_local {

// Steps shared by the opening and every later possession: the end and
// start of play are posted (a closed history drops them), the record
// between them is appended, so listeners see the new possession's index.
void OpenPossession() {
  Presentation_PostDirectorEventParts(DIRECTOR_EVENT_PLAY_END, nullptr, nullptr);
  alignas(4) uint8_t zeroed[88] = {};
  // A blank record goes in first and is filled in place afterwards, so
  // Presentation_BuildPossessionInfo runs with the new possession already open.
  Presentation_AppendDirectorEvent(DIRECTOR_EVENT_POSSESSION_INFO, zeroed, nullptr);
  DIRECTOR_EVENT* opened = Replay_GetNewestEvent();
  // If the append was dropped, the newest event is a different one, and copying the record would
  // overwrite its payload; the id check prevents that.
  if (opened && opened->id == DIRECTOR_EVENT_POSSESSION_INFO && opened->part[0]) {
    PRESENTATION_POSSESSION_INFO record;
    Presentation_BuildPossessionInfo(&record);
    std::memcpy(opened->part[0], &record, sizeof record);
  }
  const RULES_STATE* rules = Rules_GetState();
  // Without a rules state home is false, so the away team is named as the side starting play.
  const bool home = rules && rules->offence == Player_GetTeamGameRecord(0);
  uint32_t team = Presentation_WindowWord(Presentation_GetSideTeam(home ? 0 : 1));
  Presentation_PostDirectorEventParts(DIRECTOR_EVENT_PLAY_START, &team, nullptr);
}

}  // namespace possession_events_local

namespace PEL = possession_events_local;

TEAMDATA* Presentation_GetSideTeam(int32_t side) {
  const SCHEDULE_SERVICES& s = RosterData_GetScheduleServices();
  const auto get = side ? s.get_away_game_team : s.get_home_game_team;
  // The service pointer may be unset, in which case there is no team and the callers get null.
  return get ? get() : nullptr;
}

int32_t Presentation_GetSideScore(int32_t side) {
  const TEAMDATA* team = Presentation_GetSideTeam(side);
  // A missing team scores 0, which a caller cannot tell from a team yet to score.
  return team ? static_cast<int32_t>(Stats_GetTeamValue(team, 55, 0, 0)) : 0;
}

uint32_t Presentation_WindowWord(const void* record) {
  // 0 stands for "no record": it is returned for null and for a pointer outside the window, which
  // has no offset to give.
  return record && Window_Contains(record) ? Window_ToOffset(record) : 0;
}

void Presentation_OpenDirectorEvents() {
  // The resets come before OpenPossession because it posts events, which should meet cleared
  // triggers, posters and lineup.
  Presentation_ResetDirectorEventTriggers();
  Presentation_ResetActionPosters();
  Presentation_ClearLineup1();
  PEL::OpenPossession();
}

void Presentation_PostPossessionInfoEvent() { PEL::OpenPossession(); }

// Takes the newest event that can end a possession, searching the whole history, not just the
// current possession. On equal times the earlier row wins, and with no match the reason is 0.
int32_t Presentation_GetPossessionChangeReason() {
  struct ROW {
    int32_t id, reason;
  };
  static constexpr ROW kRows[] = {{DIRECTOR_EVENT_BLOCK, 1},       {DIRECTOR_EVENT_DEFENSE_REBOUND, 2},
                                  {DIRECTOR_EVENT_FOUL, 3},        {DIRECTOR_EVENT_QUARTER_END, 6},
                                  {DIRECTOR_EVENT_STEAL, 7},       {DIRECTOR_EVENT_MADE_SHOT, 4},
                                  {DIRECTOR_EVENT_FT1, 5},         {DIRECTOR_EVENT_FT2, 5},
                                  {DIRECTOR_EVENT_FT3, 5}};
  int32_t reason = 0;
  float newest = 0.0f;
  bool found = false;
  for (const ROW& row : kRows) {
    const DIRECTOR_EVENT* e = Replay_FindEvent(row.id);
    if (!e) continue;
    if (row.id == DIRECTOR_EVENT_BLOCK && !(e->game_time > 0.0f)) continue;
    // A free throw counts when it was made, and FT1 (FT2) only while no
    // newer FT2 (FT3) follows it.
    if (row.reason == 5) {
      // Word 4 of part A is the made flag that Presentation_PostFreeThrowEvent writes. After a
      // made FT1 and a missed FT2 neither counts: FT1 has a newer FT2, and FT2 was missed.
      if (!e->part[0] || Presentation_GetWord(e->part[0], 4) == 0) continue;
      const int32_t next = row.id == DIRECTOR_EVENT_FT1 ? DIRECTOR_EVENT_FT2 : DIRECTOR_EVENT_FT3;
      if (row.id != DIRECTOR_EVENT_FT3 && Replay_FindEventAfter(e, next)) continue;
    }
    if (found && !(e->game_time > newest)) continue;
    found = true;
    newest = e->game_time;
    reason = row.reason;
    // Word 0 is the points of the made shot; one worth the free-throw value is reported as 5
    // instead of 4.
    if (row.id == DIRECTOR_EVENT_MADE_SHOT && e->part[1] &&
        static_cast<int32_t>(Presentation_GetWord(e->part[1], 0)) == Rules_GetFreeThrowValue())
      reason = 5;
  }
  return reason;
}

void Presentation_PostChangeOfPossessionEvent(int32_t side) {
  if (!Presentation_ArePostersOpen()) return;
  // The order matters: the reason is read and the change posted and flushed while the old
  // possession is still current, and only then is the next one opened.
  PRESENTATION_POSSESSION_CHANGE change{side, Presentation_GetPossessionChangeReason()};
  Presentation_PostDirectorEventParts(DIRECTOR_EVENT_CHANGE_OF_POSSESSION, nullptr, &change);
  ScriptBind_FlushEventQueue();
  Presentation_PostPossessionInfoEvent();
}

void Presentation_PostPossessionDurationEvent(int32_t side) {
  const DIRECTOR_EVENT* previous = Replay_FindEvent(DIRECTOR_EVENT_POSSESSION_DURATION);
  const float clock = Replay_GetEventClock();
  // Measures from the previous duration event, so each post is the mark for the next: a previous
  // one at 100.0 and a clock of 118.5 give 18.5. The first takes the whole clock.
  PRESENTATION_POSSESSION_DURATION duration{previous ? clock - previous->game_time : clock,
                                            Presentation_WindowWord(Presentation_GetSideTeam(side))};
  Presentation_PostDirectorEventParts(DIRECTOR_EVENT_POSSESSION_DURATION, &duration, nullptr);
}
