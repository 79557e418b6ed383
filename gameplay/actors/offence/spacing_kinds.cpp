/*
 * Keeps one shared array of spacing kinds by court slot and refills it around the ball holder. An
 * assignment clears the array, finds the holder's two nearest team-mates in one pass over his team
 * and stores a kind under each one's slot. The getters only read it back, so the kinds stand until
 * the next assignment or reset.
 */
#include "gameplay/actors/offence/spacing_kinds.h"

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/team_game_record.h"

namespace spacing_kinds_local {
int32_t kinds[ACTOR_SPACING_SLOTS];
constexpr float kLongAxisBand = 274.32f;
}  // namespace spacing_kinds_local

int32_t Actor_GetSpacingKind(int32_t court_slot) {
  if (court_slot < 1 || court_slot > ACTOR_SPACING_SLOTS) return 0;
  return spacing_kinds_local::kinds[court_slot - 1];
}

int32_t Actor_GetActorSpacingKind(const GAME_ACTOR* actor) {
  const PLAYER_ACTOR* p = Actor_AsPlayer(actor);
  return p ? Actor_GetSpacingKind(p->court_slot) : 0;
}

void Actor_ResetSpacingKinds() {
  for (int32_t& k : spacing_kinds_local::kinds) k = 0;
}

void Actor_AssignSpacingKinds(const GAME_ACTOR* holder) {
  namespace SK = spacing_kinds_local;
  Actor_ResetSpacingKinds();
  if (!holder || !holder->team) return;
  // The two nearest team-mates; ties keep the earlier one.
  const GAME_ACTOR* near[2] = {nullptr, nullptr};
  float dist[2] = {0.0f, 0.0f};
  for (const GAME_ACTOR* a = holder->team->first_player; a; a = Actor_GetNextTeammate(a)) {
    if (a == holder) continue;
    const float d = Player_GetDistanceSqTo(holder, a);
    // A nearer mate pushes the former first down to second, so squared distances met as 9, 4, 6
    // leave 4 and 6.
    if (!near[0] || d < dist[0]) {
      near[1] = near[0], dist[1] = dist[0];
      near[0] = a, dist[0] = d;
    } else if (!near[1] || d < dist[1]) {
      near[1] = a, dist[1] = d;
    }
  }
  if (!near[1]) return;
  const float hx = Player_GetX(holder);
  // Mirrors x so that larger means nearer the ball's sideline. With the holder at x -300, mates at
  // -500 and 100 compare as 500 and -100, so the first gets kind 3 and the other 4.
  const float side = hx > 0.0f ? 1.0f : -1.0f;
  const int32_t first = hx < SK::kLongAxisBand && hx > -SK::kLongAxisBand ? 1 : 3;
  // The mate farther toward the ball's sideline takes the outer spot.
  const int32_t outer = Player_GetX(near[0]) * side >= Player_GetX(near[1]) * side ? 0 : 1;
  const PLAYER_ACTOR* o = Actor_AsPlayer(near[outer]);
  const PLAYER_ACTOR* i = Actor_AsPlayer(near[1 - outer]);
  if (o && o->court_slot >= 1 && o->court_slot <= ACTOR_SPACING_SLOTS) SK::kinds[o->court_slot - 1] = first;
  if (i && i->court_slot >= 1 && i->court_slot <= ACTOR_SPACING_SLOTS) SK::kinds[i->court_slot - 1] = first + 1;
}
