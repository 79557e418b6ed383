// Court points written for one attack direction, carried onto the court
// whichever way the rules send the sides. Gameplay tests only.
#pragma once
#include <cstdint>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"

namespace court_turn {

// The home side's attack direction as a factor: tests write court points
// (and the offence's side signs) for a home side attacking +z and multiply
// them by it, so they hold whichever way the rules send the sides.
inline float Turn() { return static_cast<float>(Actor_GetAttackDirection(Player_GetTeamGameRecord(0))); }
// A 16-bit facing written for a home side attacking +z, on the court.
inline int32_t TurnAngle(int32_t angle) { return Turn() < 0.0f ? static_cast<int16_t>(angle + 0x8000) : angle; }

// The home side attacking +z and the away side -z, as a venue that turns
// the sides sends them: for tests whose court points, headings and side signs
// are written that way. Call it after the rules reset of the game start.
inline void SendHomeTowardPlusZ() {
  Player_GetTeamGameRecord(0)->court_side->attack_direction = 1;
  Player_GetTeamGameRecord(1)->court_side->attack_direction = -1;
}

// Every player's facing carried onto the court the same way (tests that
// write their facings for a home side attacking +z call it once staged).
inline void TurnFacings() {
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
    if (a->physics) a->physics->facing = TurnAngle(a->physics->facing);
}

}  // namespace court_turn
