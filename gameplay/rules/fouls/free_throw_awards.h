// Whether a foul gives free throws, how many and of which kind; the
// technical award; a trip cancelled for a throw-in; the stoppage record;
// and three touch questions: a three-point position, goaltending or basket
// interference, feet out of bounds. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct GAME_BALL;
struct TEAM_GAME_RECORD;

constexpr int32_t RULES_OVERTIME_FOUL_LIMIT = 4;
constexpr float RULES_BOUNDS_FOOT_MARGIN = -5.08f;

// The team is in the penalty: more than one late-period foul, or its period
// fouls at the period's limit (4 in overtime, the configured regulation
// limit before; any count in a period of 0 or lower). Both the team-foul
// limit and the regulation limit are the scoring state's (5 as shipped).
int32_t Rules_IsTeamInPenalty(const TEAM_GAME_RECORD* team);
// The award for a foul of the fouler on the fouled player: kind 1 (2 or 3
// shots) for a shooting foul, 3 in the penalty, 2 at the team-foul limit,
// and the historic rules' kinds 8 and 10; 1 when shots were awarded (out:
// 1 for a shooting foul), 0 when the caller restarts with a throw-in.
int32_t Rules_AwardFoulFreeThrows(GAME_ACTOR* fouled, GAME_ACTOR* fouler, int32_t attempt, int32_t* out_shooting,
                                  int32_t shooting);
// A kind-7 award of count shots; with no shooter the team's on-court
// player with the highest rating 5, the first of equals. 0 without a team
// or shooter.
int32_t Rules_AwardTechnicalFreeThrows(GAME_ACTOR* shooter, TEAM_GAME_RECORD* team, int32_t count);
// The trip's hand-over flag, set with its timer at 0 by a foul's award
// (this one and the shooting foul's): while it is set the shooter's wait
// at the line holds. Cleared by Rules_EndFreeThrowHandOver.
void Rules_StartFreeThrowHandOver();
int32_t Rules_IsFreeThrowHandOverPending();
void Rules_EndFreeThrowHandOver();
// 0 unless the hand-over flag is set; then 1 while the ball is loose or
// dead (states 0, 2, 7, 8) or held by an on-court player other than the
// trip's shooter: the ball is still on its way to the line.
int32_t Rules_IsFreeThrowWaitOver();
// The trip is cancelled: hook and shots cleared, then the check ball or the
// opponent's baseline restart by the give-away flag; game state 8.
void Rules_CancelFreeThrows(GAME_ACTOR* player, int32_t give_away);
// The stoppage of the kind (0 short, else full): the rules state's kind and
// value words (10 s restored from a snapshot, else 100 under the league
// option or 60 for a full one, 20 for a short one), which the timeout
// state counts down.
void Rules_SetStoppage(int32_t kind);
int32_t Rules_IsThreePointPosition(const GAME_ACTOR* actor);
// Non-zero when the player's touch of a counting shot in flight is
// goaltending or basket interference (live play or a pending restart).
// A shooter whose controller carries assist flag 0x4000 is answered by
// whether the ball still heads for the basket.
int32_t Rules_IsInterferenceTouch(GAME_BALL* ball, GAME_ACTOR* player);
// 1 while the ball's planar velocity points toward the shooter's attacked
// basket (0, 0, d x 1274.445).
int32_t Rules_IsBallHeadingToBasket(const GAME_BALL* ball, const GAME_ACTOR* shooter);
// 1 when the actor's feet are out of bounds (margin -5.08) in live play
// with the bounds rule (word 0 bit 1) and the arena's bounds on.
int32_t Rules_IsActorOutOfBounds(GAME_ACTOR* actor);
// The feet against the court bounds with the margin: 1 inside; the excess
// beyond the sidelines (x) and baselines (z), 0 inside. The position stands
// for the feet.
int32_t Player_MeasureFeetOutOfBounds(GAME_ACTOR* player, float margin, float* x_excess, float* z_excess);
