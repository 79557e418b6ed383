// The frame steps of game state 7 (the tip-off) and game state 8 (the
// inbound restart after a made basket or at a period start), the offence
// play-state step of live play, and the set-up routines of an immediate
// throw-in, the thrower-in's hold, the referee on the baseline, a touch of
// the ball and a group behaviour. They are plain steps that the game
// type's per-state table calls (gameplay/gametype/normal/game_state_steps.h).
//
// The referees are the kind-3 actors; the one of index 1 tosses the ball.
// The jumpers are the rules' one per side. What these steps ask of the
// court evaluation, the team AI and the multi-actor code goes through the
// named seams of those folders (restart_seams.h), which do nothing while
// empty, so every wait here is a frame's test and never a loop. A trace
// (null: off) hears the name of each step of the tip-off's set-up frame in
// order. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct GAME_BALL;

constexpr float BEHAVIOR_TIP_OFF_INBOUND_X = 335.28f;
constexpr float BEHAVIOR_TIP_OFF_INBOUND_X_LIMIT = 670.56f;
constexpr float BEHAVIOR_TIP_OFF_INBOUND_Z = 1537.56f;
constexpr float BEHAVIOR_JUMPER_REPUSH_TIME = 4.0f;
constexpr int32_t BEHAVIOR_JUMPER_COURT_SLOT = 5;
constexpr float BEHAVIOR_THROW_IN_SPOT_Z = 853.44f;
constexpr float BEHAVIOR_GROUP_DEFAULT_DURATION = 2.0f;

void GameState_UpdateTipOff();
void GameState_UpdateInboundRestart();
void TeamAI_RunOffencePlayState();

void Rules_SetUpQuickThrowIn(GAME_ACTOR* thrower_in, GAME_ACTOR* receiver);
void Behavior_PushThrowInHold(GAME_ACTOR* thrower_in);
void Behavior_PushRefereeToBaseline(GAME_ACTOR* referee, int32_t argument);
// A touch of the ball: a ball not in a pass (state 5) loses its holder; a
// pass touched with contact kind 3, 4, 7 or 8 is deflected (no deflection
// step is written yet, so the pass flies on). 1 when the touch was taken.
int32_t Ball_ResolveTouch(GAME_BALL* ball, GAME_ACTOR* toucher, int32_t contact_kind);
struct BEHAVIOR_GROUP;
// Each member in order gets the group behaviour at its start place until
// now + duration (2 s for a negative duration); the group is marked active.
void TeamAI_StartGroupBehaviour(BEHAVIOR_GROUP* group, float duration);

// The tip-off's jumpers as the step chose them (side 0 home, 1 away).
GAME_ACTOR* Behavior_GetJumper(int32_t side);
// The side offset of the throw-in spot; none is kept yet (0).
float Behavior_GetThrowInSideOffset();

void Behavior_SetTipOffTrace(void (*trace)(const char* step));
// The inbound step prepares the possession once per entry into game state
// 8; the entry clears the mark.
void Behavior_ResetInboundRestartStep();
// Game start: no jumpers, no prepared possession.
void Behavior_ResetRestartSteps();
// Game start of every restart module: the restart record, these steps,
// the live-play hooks, the restart staging, the game type's state steps,
// the team AI's restart holds, the placement global (set), the staged
// trio request and the play guide.
void Behavior_ResetRestartModules();

// The behaviour the tip-off gives every on-court player but the jumpers
// (who get the jump-ball hold, Behavior_HoldWithStateFlag): the stick still,
// until game state 7 ends (then it pops). The referee's baseline row walks
// him to his throw-in spot (Referee_StepToInboundSpot) and stays; the
// inbound receiver's row is the actor core's (Behavior_InboundReceiver,
// spot_rows.h).
struct BEHAVIOR_DESC;
extern const BEHAVIOR_DESC BEHAVIOR_TIP_OFF_STAND;
extern const BEHAVIOR_DESC BEHAVIOR_REFEREE_BASELINE;
int32_t Behavior_UpdateTipOffStand(GAME_ACTOR* actor, void* params);
int32_t Behavior_UpdateRefereeBaseline(GAME_ACTOR* referee, void* params);
// 1 when the actor's stack holds the row anywhere.
int32_t Behavior_StackHolds(GAME_ACTOR* actor, const BEHAVIOR_DESC* row);
// The rules' defender reset of a restart: unless the actor's flag bits 0-1
// are set, the default man-to-man mark.
void Actor_ResetDefenderState(GAME_ACTOR* actor);
