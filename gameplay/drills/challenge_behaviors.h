// The part each player plays in a challenge attempt: the drill behaviour
// by code (GameType_SetActorDrillBehavior), and the behaviours and
// matchups the kinds hand their computer players, made of the player AI's
// and court evaluation's built operations
// (GameType_InstallChallengeBehaviors). Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// The per-code challenge behaviours and the court-position behaviour are
// rows of the player AI that it does not name: a null entry pushes nothing.
struct CHALLENGE_BEHAVIOR_SERVICES {
  // The code's own fixed behaviour, pushed unless the stack holds it; code
  // 3's keeps the argument, codes 10, 13, 19 and 12 a limit of FLT_MAX.
  void (*Behavior_PushDrillBehavior)(GAME_ACTOR* actor, int32_t code, GAME_ACTOR* argument);
  void (*Behavior_ReturnToPosition)(GAME_ACTOR* actor, const float point[4]);
};
void GameType_SetChallengeBehaviorServices(const CHALLENGE_BEHAVIOR_SERVICES* services);
const CHALLENGE_BEHAVIOR_SERVICES& GameType_GetChallengeBehaviorServices();

// The court-position behaviour toward the point (the actor's own spot
// without one).
void GameType_ReturnToCourtPosition(GAME_ACTOR* actor, const float point[4]);

constexpr uint32_t CHALLENGE_CONTROL_COMPUTER = 1u << 11;
constexpr uint32_t CHALLENGE_ANIM_DRILL_DRIVEN = 1u << 21;

// Behaviour codes are the challenge kinds (0..20). Outside stage 0 the
// player stays with its user (handed to the participant's user in TURNS);
// in stage 0 it becomes computer-driven and gets the code's behaviour.
void GameType_SetActorDrillBehavior(GAME_ACTOR* actor, int32_t code, GAME_ACTOR* argument);

// The closeout kinds' pass, the receiver's step-in and shot, the rebound
// kinds' pass, the offence and defence kinds' role rows and every kind's
// matchup, from the built operations; the other entries are left as they
// were.
void GameType_InstallChallengeBehaviors();
// The built row a kind's role plays: the drill defence guards (PASSING,
// ATTACK_BASKET, POST_OFFENSE), STEAL's pass, CHALLENGE_SHOT's shot,
// DEFENSE's handler action, DENY_POSITION's walk to the target point;
// nothing for a role without one.
void GameType_PushChallengeRoleBehavior(GAME_ACTOR* actor, int32_t kind, int32_t role, GAME_ACTOR* target);
// The defender guards the attacker in his team's matchup table.
void GameType_SetChallengeMatchup(GAME_ACTOR* defender, GAME_ACTOR* attacker);
// The pass request toward the receiver (the move goes through the
// passer's move-changed hook).
void GameType_RequestChallengePass(GAME_ACTOR* passer, GAME_ACTOR* receiver);
// The receiver steps the distance toward the attacked basket (giving up
// after 3 s), makes the holding moves, then shoots, and plays on with the
// ball the shot leaves him; behaviours run last pushed first.
void GameType_PushChallengeSpotShot(GAME_ACTOR* receiver, int32_t holding_moves, float step);
