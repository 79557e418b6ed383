// The help rotation of a defender (BEHAVIOR_HELP_ROTATE's update): he
// covers between his own man and the rotation target at court
// evaluation's split spot of the entry's mode (7: the target alone), and
// takes the target over once the target gets the ball (forced), or goes
// back to his own man in mode 7 once that one has it. After the end time
// the mode steps: 1 becomes 4 unless the target's own rotation runs in
// mode 6; the split modes 3 to 5 hand the own man on (to the next rotator
// the entry names, else to whoever is now assigned to him) and become 7;
// 6 becomes 7 once the target's defender is ready. It ends when the split
// reports done (neither man is left to cover). Words: 0 the out
// distance, 1 the rotation target, 4 the value (the next rotator), 5 the
// end time, 8 the mode. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/courteval/defence/defence_word_types.h"

struct GAME_ACTOR;

int32_t Behavior_UpdateHelpRotate(GAME_ACTOR* defender, void* params);

// The help on the ball handler (BEHAVIOR_HELP_ON_BALL's update): only in
// live play outside a double team. After its first phase it ends once the
// defender's help entry no longer names the target, once he is not the
// primary help defender any more or the target is his own man, and when,
// far from the target or with the target far from the basket, he stands
// more than 91.44 cm behind the target's facing. He guards the double-team
// spot at the spread scaled by the target's danger; far from the spot he
// hurries and sprints until the target is nearly as far from it; an
// aggressive helper in the target's drive line asks for the charge. Like
// the man row, it contests a shot (shot_contest.h) after all that, so the
// close-out and jump win over the spot while the shooter holds the ball;
// his target's shot is his to contest even with the target's own man near.
// Words: 0 the out distance, 1 the target, 2 the target's team record
// node, 5 the end of the first phase, 7 the spread, 9 the aggressive flag,
// 12 the first-approach flag, 13 and 14 the shot's start stamp and pending
// jump. Without a spot the defender stands.
int32_t Behavior_UpdateHelpOnBall(GAME_ACTOR* defender, void* params);
constexpr int32_t BEHAVIOR_HELP_ON_BALL_TARGET = 1;
constexpr int32_t BEHAVIOR_HELP_ON_BALL_FIRST_END = 5;
constexpr int32_t BEHAVIOR_HELP_ON_BALL_SPREAD = 7;
constexpr int32_t BEHAVIOR_HELP_ON_BALL_AGGRESSIVE = 9;
constexpr int32_t BEHAVIOR_HELP_ON_BALL_FIRST_APPROACH = 12;
constexpr int32_t BEHAVIOR_HELP_ON_BALL_SHOT_STAMP = 13;
constexpr int32_t BEHAVIOR_HELP_ON_BALL_SHOT_JUMP = 14;

// The shadow of a named player (BEHAVIOR_SHADOW_PLAYER's update): in live
// play and game state 18, on defence and without a loose ball, the
// defender follows a target in a special state (category 10 or 11, 121.92
// cm from him toward the defender, flags 0x4) or holding the ball (the man
// spot). A multi-actor target's pass partner is handed to the shadow
// lookup once when the defender is turned away or far. Far from the
// target (his point 0.3 s ahead plus the guard gap beyond 487.68 cm) it
// stays; once close, in the target's special state the release flag is
// dropped and it waits out its countdown, then it is done and the shared
// finish ends it. Words: 0 the out distance, 1 the target, 2 the countdown,
// 5 the release flag, 6 done, 7 the pass partner, 8 the pass score, 9 the
// pass data.
//
// The take restriction is the local variant's (as at the push); no
// blocking animation is told apart.
int32_t Behavior_UpdateShadowPlayer(GAME_ACTOR* defender, void* params);
constexpr int32_t BEHAVIOR_SHADOW_TARGET = 1;
constexpr int32_t BEHAVIOR_SHADOW_COUNTDOWN = 2;
constexpr int32_t BEHAVIOR_SHADOW_RELEASE = 5;
constexpr int32_t BEHAVIOR_SHADOW_DONE = 6;
constexpr int32_t BEHAVIOR_SHADOW_PARTNER = 7;
constexpr int32_t BEHAVIOR_SHADOW_SCORE = 8;
constexpr float BEHAVIOR_SHADOW_CLOSE = 487.68f;

// The help behind a screen (BEHAVIOR_HELP_BEHIND's update) while the ball
// handler holds the ball (or the score-side flag is set). Phase 0, in live
// play with a screen partner: until the partner is in category 0x2d the
// defender stands 137.16 cm from the second actor at 120 degrees off that
// one's heading to the basket on the side he faces, pulled 30.48 cm toward
// the basket; marking the second actor he turns his stick 60 degrees off
// him; near the spot with the step-out flag the partner steps out, else an
// aligned screen that hands over makes phase 2. Once the partner screens,
// phase 1 runs until now + 2u + 0.5 (1 - u) (u the help-behind split):
// the defender guards the ball handler at the least tight spot while
// their positions fit at all (a position fit above 0), and a hand-over makes phase 2. Words: 0 the out distance, 1 the
// ball handler, 2 the screen partner, 3 the second actor, 5 the release
// time, 8 the phase, 10 the score-side flag, 11 the step-out flag. A
// partner word that holds the handler's court slot (as pushed) names the
// handler's own defender.
//
// The help-spot adjustment of the later phases is not specified and not
// made.
int32_t Behavior_UpdateHelpBehind(GAME_ACTOR* defender, void* params);
constexpr int32_t BEHAVIOR_HELP_BEHIND_HANDLER = 1;
constexpr int32_t BEHAVIOR_HELP_BEHIND_PARTNER = 2;
constexpr int32_t BEHAVIOR_HELP_BEHIND_SECOND = 3;
constexpr int32_t BEHAVIOR_HELP_BEHIND_RELEASE = 5;
constexpr int32_t BEHAVIOR_HELP_BEHIND_PHASE = 8;
constexpr int32_t BEHAVIOR_HELP_BEHIND_SCORE_SIDE = 10;
constexpr int32_t BEHAVIOR_HELP_BEHIND_STEP_OUT = 11;
