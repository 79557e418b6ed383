// The rules' loose-ball chase and drill target. A chase predicts the ball
// 0.7 s ahead and pushes the chase row on an actor that may chase: a
// player with a behaviour stack who does not hold the ball, has its bit in
// his ball mask and is not chasing already; under option bit 0 (the
// loose-ball passes of live play, mode 5) a player of the offence only
// when the attacker's loose-ball test lets him (no opponent nearer the
// predicted point, or he is the restart actor, the designated player or
// the shooter staying near his assignment). An actor's drill target is his
// counterpart in the current lesson's play (Rules_GetLessonCounterpart),
// else the first on-court player of the other team.
// Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct GAME_BALL;

constexpr float RULES_CHASE_LOOK_AHEAD = 0.7f;

// 1 when the chase row was pushed (its entry keeps the ball, the mode and
// the predicted point); 0 otherwise, a null actor or ball included.
int32_t Rules_TryChaseLooseBall(GAME_ACTOR* actor, GAME_BALL* ball, int32_t mode);
GAME_ACTOR* Rules_GetDrillTarget(const GAME_ACTOR* actor);
