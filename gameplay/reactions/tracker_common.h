// The trackers' shared reads: the holder, the ball state, the sides, court
// slots, categories, planar distances and the award path by actor. Private
// to gameplay/reactions/tracker_*.cpp. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/reactions/tracker_services.h"

struct GAME_ACTOR;
struct GAME_BALL;
struct TEAM_GAME_RECORD;

namespace tracker_common {
constexpr int32_t kSlots = 5;
constexpr int32_t kLive = 10;
constexpr int32_t kDeadBall = 8;
// The ball state read in the contest mode.
constexpr int32_t kContestBallState = 8;

int32_t GameState();
bool Live();
bool ContestMode();
GAME_BALL* Ball();
// 8 in the contest mode; 9 (dead) without a ball.
int32_t BallState();
// The current ball's holder when it is an on-court player; never in the
// contest mode.
GAME_ACTOR* Holder();
TEAM_GAME_RECORD* Offence();
TEAM_GAME_RECORD* Defence();
bool IsPlayer(const GAME_ACTOR* a);
// 1..5 for an on-court player, else 0.
int32_t Slot(const GAME_ACTOR* a);
int32_t Category(const GAME_ACTOR* a);
float Distance(const GAME_ACTOR* a, const GAME_ACTOR* b);
float X(const GAME_ACTOR* a);
float Z(const GAME_ACTOR* a);
// Court z times the team's attack direction.
float AttackZ(const GAME_ACTOR* a);
bool InFrontCourt(const GAME_ACTOR* a);
bool EveryoneInFrontCourt(const TEAM_GAME_RECORD* team);
// The team's on-court player with that court slot.
GAME_ACTOR* BySlot(const TEAM_GAME_RECORD* team, int32_t slot);
// Strength 1 and flags 0 unless given; nothing for a player without a
// channel index.
void Award(GAME_ACTOR* a, int32_t channel, uint32_t flags = 0, float strength = 1.0f);
// The rules' guarded player (the matchups' first ranked unless rule bit 11
// or the drill option applies).
GAME_ACTOR* Guarded(GAME_ACTOR* defender);
// How far beyond the arc of the basket the team attacks (his own team's
// without one; negative inside).
float BeyondArc(const GAME_ACTOR* a, const TEAM_GAME_RECORD* attacking = nullptr);
// The rating interpolated for the distance to his basket, x 0.01.
float RatingAtDistance(const GAME_ACTOR* a);
bool InShotMotion(const GAME_ACTOR* a);
int32_t Rating(const GAME_ACTOR* a, int32_t index);
// min(shot clock, game clock); the shot clock is its length while the rule is off.
float Remaining();
const TRACKER_SERVICES& Sv();
int32_t FastBreakState();
int32_t FastBreakPhase();
// The defending team's control state is 20 while the fast-break state is not 0.
bool TransitionDefence();
}  // namespace tracker_common
