/*
 * Walks the stored director events of one id from newest to oldest and adds up what a map callback
 * answers, until a stop callback ends the walk. The stop tests here keep their state in a record
 * the caller passes as the callback's data, so a countdown used up by one fold has to be set again
 * before the next. Players are compared by side, through the window word held in the payload.
 */
#include "presentation/events/event_folds.h"

#include <cstring>

#include "engine/memory/window.h"
#include "league/records/player_data.h"
#include "presentation/events/event_payload.h"
#include "presentation/events/play_events.h"
#include "presentation/replay/director_events.h"
#include "script/bind/team_shot_history.h"

namespace event_folds_local {

const PLAYERDATA* Player(uint32_t word) {
  return word ? static_cast<const PLAYERDATA*>(Window_FromOffset(word)) : nullptr;
}

// The side + 1 of a player's team (1 home, 2 away), 0 for no player.
uint32_t TeamWord(uint32_t player) {
  const PLAYERDATA* p = Player(player);
  if (!p) return 0;
  return Presentation_GetPlayerSide(p) == 1 ? 2u : 1u;
}

}  // namespace event_folds_local

namespace EFL = event_folds_local;

int32_t Presentation_FoldDirectorEvents(int32_t id, PRESENTATION_FOLD_MAP map, void* map_data,
                                        PRESENTATION_FOLD_STOP stop, void* stop_data, int32_t* found) {
  // Set to 1 before the walk so that the early return inside the loop needs no write of its own;
  // only running off the end of the history clears it.
  if (found) *found = 1;
  int32_t sum = 0;
  REPLAY_EVENT_CURSOR cursor{};
  for (int32_t ok = Replay_FindEventUntilOut(&cursor, id, DIRECTOR_EVENT_NULL); ok;
       ok = Replay_FindOlderEventUntilOut(&cursor, id, DIRECTOR_EVENT_NULL)) {
    if (map) sum += map(cursor.event, map_data);
    if (stop && stop(cursor.event, stop_data)) return sum;
  }
  if (found) *found = 0;
  return sum;
}

int32_t Presentation_StopAfterCount(const DIRECTOR_EVENT*, void* count) {
  if (!count) return 0;
  int32_t& n = *static_cast<int32_t*>(count);
  // A count of 3 goes 2, 1, 0 and fires on the third event; a count that starts at 0 fires on the
  // first.
  --n;
  return n <= 0 ? 1 : 0;
}

int32_t Presentation_StopAfterTeamCount(const DIRECTOR_EVENT* node, void* countdown) {
  if (!countdown) return 0;
  PRESENTATION_TEAM_COUNTDOWN& c = *static_cast<PRESENTATION_TEAM_COUNTDOWN*>(countdown);
  const PLAYERDATA* own = EFL::Player(c.player);
  const PLAYERDATA* theirs = EFL::Player(Presentation_GetWord(node ? node->part[0] : nullptr, 0));
  if (!own || !theirs || Presentation_GetPlayerSide(own) != Presentation_GetPlayerSide(theirs)) return 0;
  c.count = static_cast<int8_t>(c.count - 1);
  return c.count <= 0 ? 1 : 0;
}

int32_t Presentation_MatchShotOutcome(const DIRECTOR_EVENT* node, void* filter) {
  if (!filter) return 0;
  PRESENTATION_SHOT_FILTER& f = *static_cast<PRESENTATION_SHOT_FILTER*>(filter);
  PRESENTATION_SHOT_OUTCOME shot{};
  if (node && node->part[0]) std::memcpy(&shot, node->part[0], sizeof shot);
  if (f.shooter_mode == 1 && shot.shooter != f.player) return 0;
  if (f.team_mode == 1 || f.team_mode == 2) {
    const uint32_t team = EFL::TeamWord(shot.shooter);
    // Rejects when the wanted and the actual match differ. With mode 2 and team 1, a home shooter
    // fails and an away shooter passes, as does an outcome with no shooter.
    if ((f.team_mode == 1) != (team != 0 && team == f.team)) return 0;
  }
  if (f.outcome == 1 && !shot.made) return 0;
  if (f.outcome == 2 && shot.made) return 0;
  if (f.zone_mode) {
    // Mirrored to the basket the shooting side attacks.
    const float d = shot.direction < 0.0f ? -1.0f : 1.0f;
    // Direction -1 turns a spot of x 200, z -1000 into x 200, z 1000; with direction 1 both signs
    // come out the other way.
    const float point[4] = {-d * shot.spot[0], shot.spot[1], d * shot.spot[2], 1.0f};
    if (f.zone_mode == 1 && ScriptBind_CourtZoneOfPoint(point) != 1) return 0;
  }
  switch (f.shot_class) {
    case 1: if (shot.category != 3) return 0; break;
    case 2: if (shot.category != 4) return 0; break;
    case 3: if (shot.category != 5 || shot.points != 2) return 0; break;
    case 4: if (shot.category != 5 || shot.points != 3) return 0; break;
    default: break;
  }
  if (f.distance == 1 && shot.distance_class != 4) return 0;
  if (f.distance == 2 && shot.distance_class != 3) return 0;
  // Comes after every test, so a rejected shot leaves the countdown as it was.
  f.countdown = static_cast<int8_t>(f.countdown - 1);
  return f.countdown <= 0 ? 1 : 0;
}
