// The ball module's game-flow hooks: the restarts that hand out the ball
// (the start of play with one ball, the placement for a jump ball, the
// tip replaced, live play from a throw-in), the start of a period after a
// timed restart, the opening possession and its shoot-out, the side
// effects of a change of game state, the warm-up, the reset of the
// gameplay modules when a match restarts, and the ball's share of the
// game-state frame, of a steal and of the catch prediction. (A ball taken
// from its holder in a steal is released into state 7 by the steal
// itself.) The move of a stolen ball to the stealer stays where the ball
// is. The rebound spot is a random point in front of the basket the
// offence attacks, two draws of the game generator. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct GAME_BALL;
struct TEAM_GAME_RECORD;

constexpr float BALL_WARM_UP_LIMIT = 35.0f;
// The opening's script globals: the wait for the opening script, and its
// done flag.
constexpr int32_t BALL_OPENING_WAIT_GLOBAL = 186;
constexpr int32_t BALL_OPENING_DONE_GLOBAL = 187;
constexpr float BALL_THROW_IN_CLOCK = 6.0f;
constexpr float BALL_TIP_REPLACED_CLOCK = 0.5f;

// The restart placement record: both teams' slot-5 players, the point and
// the use flag.
struct BALL_RESTART_PLACEMENT {
  GAME_ACTOR* players[2];
  float point[4];
  int32_t use;
};
BALL_RESTART_PLACEMENT* Ball_GetRestartPlacement();

// The warm-up: sub-state 0..3, its time mark and three flags.
struct BALL_WARM_UP {
  int32_t sub_state;
  float mark;
  int32_t started, intro_ready, skip, allowed;
};
BALL_WARM_UP* Ball_GetWarmUp();

void Ball_StartWarmUp();
void Ball_UpdateWarmUp();
void Ball_EndWarmUp();

// The actor the ball is handed to at the start of play: the third referee
// (the game-start layout's ball row), else the first player.
GAME_ACTOR* Ball_GetStartingActor();
void Ball_StartPlayWithOneBall();
// A jump ball at the spot between the two players (the tip state, the
// restart placement and the ball to the official who tosses it).
void Rules_SetupJumpBall(const float spot[4], GAME_ACTOR* first, GAME_ACTOR* second);
void Ball_RestartAtPlacement();
void Ball_RestartFromPlacementCallback();
void Ball_ReplaceTipOff(int32_t a);
void Ball_StartLivePlay(GAME_ACTOR* inbounder, GAME_ACTOR* receiver);
void Ball_StartPlayAtPeriod(int32_t a);
void Ball_UpdateStartCountdown();
void Ball_OnGameStateChange(int32_t new_state, int32_t old_state);
void Ball_ResetActorsForRestart();
// The team's players, then its bench: the stack back to its base (a pinned
// top kept) with its AI and pinned marks cleared, the default animation,
// stance 0, control flag 0x4000 set with the buttons and stick cleared,
// the named script stopped. Null: nothing.
void Ball_ResetTeamPlayers(TEAM_GAME_RECORD* team);
// Restart of the gameplay modules' per-match flow state; `full` also the
// per-player form and fatigue.
void Ball_ResetGameplay(int32_t full);

// The opening.
void Ball_ChooseOpeningPossession();
void Ball_ChooseOpeningPossessionBaseline();
void Ball_StartPeriodAfterRestart();
// The shooting value of rating r (index 3) for the possession shoot-out.
int32_t Ball_GetShootingValue(int32_t rating);
// The team's best shooter (the earlier on ties) shoots two free throws for
// the possession; the shooter, or null without a player.
GAME_ACTOR* Ball_ChoosePossessionShooter(TEAM_GAME_RECORD* team, int32_t argument);
void Ball_OpeningStep();
void Ball_OpeningStepClearWait();
void Ball_OpeningStepAnnounce();

void Ball_UpdateGameState16();
void Ball_StartPracticePossession(int32_t mode);
// The stolen ball goes to the stealing actor (Rules_GiveBallToActor): a
// player already holding a ball keeps his own.
void Ball_StartStealTransfer(GAME_ACTOR* actor, GAME_BALL* ball);
// Within 182.88 across and 60.96..243.84 in front of the offence's basket,
// height 0.
void Ball_PickReboundSpot(int32_t mode, GAME_BALL* ball);
