// The dunk contest (play type 4, variant 2): up to four contestants take
// turns, each walking out, fetching a ball, choosing a dunk and dunking;
// after every contestant has dunked once the round ends, one contestant
// with the best round points wins, otherwise everybody below the best is
// out and the tied leaders dunk again. A numbered-state machine of sixteen
// states driven by a constant timing table; the per-frame step that runs it
// is the court evaluation's (courteval/contests/dunk_contest_update.h).
//
// The contestants are table 0 of the contest record's entrant tables
// (courteval/contests/contest_queries.h): the player, his user (the entrant's
// device), his points at the start of the round (the baseline) and the
// eliminated mark (done). A contestant's round points are his points less
// his baseline.
//
// Built: the flow with its timing, rounds, the contestants' places, the
// turn order and the hand-over of a user's control, the ball events and
// the queries; the callbacks of the turn's start, the fetch, the line
// prompts, the dunk's end and the dunkers' reset with their idle, fetch,
// line wait, return, walk-to-seat, celebration and face-centre behaviours;
// the line-prompt, dunk and run-up states; the court dressing (props,
// camera anchors, scenes, the overlay's block: dunk_contest_scenes.h). The
// dunk animations come through named entries the shell fills from the
// animation code where it exists. The approach is the court evaluation's
// (courteval/contests/dunk_approach.h), pushed by the court evaluation's dunk
// chooser. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/courteval/contests/contest_queries.h"

struct BEHAVIOR_DESC;
struct GAME_ACTOR;
struct GAME_BALL;

using ContestEntry = COURTEVAL_CONTEST_ENTRANT;

constexpr int32_t DUNK_STATES = 16;
constexpr int32_t DUNK_CONTESTANTS = COURTEVAL_CONTEST_ENTRANTS;
constexpr int32_t DUNK_ENTRANT_TABLE = 0;
constexpr int32_t DUNK_STATE_EVENT = 213;
constexpr uint32_t DUNK_READY_ELEMENT = 0x0d78e24du;
constexpr uint32_t DUNK_CHOOSE_SOUND = 0x6a8bee9cu;

enum DUNK_STATE : int32_t {
  DUNK_STATE_IDLE = 0,
  DUNK_STATE_CONTEST_START = 1,
  DUNK_STATE_ROUND_START = 2,
  DUNK_STATE_NEXT_CONTESTANT = 3,
  DUNK_STATE_FETCH_BALL = 4,
  DUNK_STATE_READY = 5,
  DUNK_STATE_CHOOSE = 6,
  DUNK_STATE_AFTER_DUNK = 7,
  DUNK_STATE_RESET_DUNKERS = 8,
  DUNK_STATE_LINE_PROMPTS = 9,
  DUNK_STATE_DUNK = 10,
  DUNK_STATE_RUN_UP_DUNK = 11,
  DUNK_STATE_STACK_PROMPTS = 12,
  DUNK_STATE_ROUND_END = 13,
  DUNK_STATE_WINNER = 14,
  DUNK_STATE_LEAVE = 15,
};

struct DunkStateTiming {
  float duration;  // the flow advances once the time in state reaches it
  int32_t skippable;
  float minimum;  // time in state a skip must exceed
};
extern const DunkStateTiming DUNK_STATE_TIMING[DUNK_STATES];

struct DunkContestFlow {
  int32_t state;
  float time_in_state;
  GAME_ACTOR* contestant;  // whose turn it is
  GAME_BALL* ball_cursor;  // the ball of the list handed out next
  const void* dunk;        // the dunk the chooser picked; none yet
  int32_t variant;
  GAME_ACTOR* dunk_actors[3];  // the dunker, then up to two partners
};

// What the contests' flows ask of the league, the front end, the overlays,
// camera, audio, replay, script and online layers; a null entry does
// nothing or answers none (no contestants, no user, nothing pressed, the
// ready element cannot be shown).
struct CONTEST_FLOW_SERVICES {
  int32_t (*GameMode_GetContestantCount)();
  void (*GameMode_SetContestantCount)(int32_t count);
  int32_t (*FrontEndPage_GetContestUser)(int32_t contestant);
  void (*GameMode_PostMatchRequest)(int32_t request);
  void (*Overlay_HideAll)();
  // 1 when the ready element shows (or was shown already).
  int32_t (*Overlay_ShowReadyElement)(uint32_t name_hash);
  void (*Replay_ReleaseCapture)(int32_t hold);
  void (*Camera_ResetToGameplay)();
  void (*Audio_PlaySound)(uint32_t name_hash);
  void (*ScriptBind_RaiseGameEvent)(int32_t event);
  // The buttons a user slot (0..9) pressed this frame.
  uint32_t (*Online_GetInputPressed)(int32_t slot);
  // The dunk animations: the approach data copied before the approach, the
  // chosen dunk's take-off point (1 when given), whether its animation (of
  // the variant) carries the run-up event 1, its start with the partner and
  // the run-up dunk's start; whether an actor's animation still holds him
  // (a partner's); a null entry starts nothing and answers 0.
  void (*Anim_PrepareDunkApproach)(GAME_ACTOR* dunker);
  int32_t (*Anim_GetDunkTakeoffPoint)(GAME_ACTOR* const actors[3], const void* dunk, int32_t variant, float out[4]);
  int32_t (*Anim_DunkHasRunUpEvent)(const void* dunk, int32_t variant);
  void (*Anim_StartDunk)(GAME_ACTOR* dunker, const void* dunk, int32_t variant, GAME_ACTOR* partner, int32_t flag);
  void (*Anim_StartRunUpDunk)(GAME_ACTOR* dunker);
  int32_t (*Anim_IsHeldByAnimation)(const GAME_ACTOR* actor);
  // The walk to the seat holds the actor's animation state (1: flag 0x1000,
  // hold mode 3; 0 releases it); a seated actor stops walking.
  void (*Anim_HoldActorState)(GAME_ACTOR* actor, int32_t hold);
  int32_t (*Anim_IsSeated)(const GAME_ACTOR* actor);
  // 1 while an actor is off his feet (the walk to a rack asks for move 150).
  int32_t (*Anim_IsOffFeet)(const GAME_ACTOR* actor);
  // The celebration of the court evaluation (kind 1 after a dunk) and
  // whether it still runs.
  void (*CourtEval_StartCelebration)(GAME_ACTOR* actor, int32_t kind);
  int32_t (*Anim_IsCelebrating)(const GAME_ACTOR* actor);
  // The three-point contest: the clip that takes a ball off its rack (the
  // ball is the taker's once it runs), the racking clip toward the rack
  // spot, a control slot's entry n (its analog value; pressed or active),
  // and the GUI view's rectangles of the meters (x, y from the view's
  // bottom left). A null entry takes, racks or draws nothing and reads 0.
  void (*MultiAnim_TakeBall)(GAME_ACTOR* actor, GAME_BALL* ball, int32_t flag, float weight);
  void (*MultiAnim_PlayRackBall)(GAME_ACTOR* actor, GAME_BALL* ball, const float spot[4]);
  float (*Presentation_GetSlotEntryFloatAt)(int32_t slot, int32_t entry);
  int32_t (*Presentation_IsSlotEntryActive)(int32_t slot, int32_t entry);
  void (*GameText_DrawFrame)(float x0, float y0, float x1, float y1, uint32_t colour);
  void (*GameText_FillRect)(float x0, float y0, float x1, float y1, uint32_t colour);
  void (*CourtEval_DrawButtonIcon)(const float position[4], int32_t icon, float size, int32_t label, int32_t side,
                                   int32_t dimmed);
};
// The table is copied; null restores the world without them.
void GameType_SetContestFlowServices(const CONTEST_FLOW_SERVICES* services);
const CONTEST_FLOW_SERVICES& GameType_GetContestFlowServices();
// The contestant count, clamped to 0..4.
int32_t GameType_GetContestantCount();

// Hears every state the flow enters; null stops it.
void GameType_SetDunkStateTrace(void (*trace)(int32_t state));

int32_t GameType_IsDunkContest();
DunkContestFlow* GameType_GetDunkContestFlow();
// The four contestant slots.
ContestEntry* GameType_GetDunkEntries();

// Game start of every match: the contests' records reset, the dunk
// contest's set-up and flow reset, the three-point contest's.
void GameType_StartContestMatch();
// A module flag raised at the start of a dunk-contest match and dropped at
// match end (the shell's end step of play type 4).
void GameType_SetDunkContestActive();
void GameType_ClearDunkContestActive();
int32_t GameType_IsDunkContestActive();
void GameType_InitDunkContest();
// The flow cleared to state 0; in a dunk contest slot i (below the
// contestant count, at most four) takes the away side's court-slot i + 1
// player and his contest user (one outside 0..9 is none).
void GameType_ResetDunkContest();

// Stores the state with no time in it; in a dunk contest runs its action,
// raises the state event and steps the flow once with no time (a state of
// no duration moves on at once). The argument carries nothing the flow
// reads.
void GameType_EnterDunkState(int32_t state, int32_t argument = 0);
void GameType_AdvanceDunkState();
// The next contestant after the current one among his team-mates (from the
// away side's first player without one) who is in the table and not out;
// 1 when found, else the current contestant becomes none.
int32_t GameType_SelectNextDunker();
// The contestant's user takes control of him.
void GameType_GiveDunkerControl();
// Round points into the baselines; everybody below the best is out and the
// contestant count becomes the number left.
void GameType_EndDunkRound();
// The contestants stand in line beside the court, home and away in turn.
void GameType_PlaceDunkContestants();
// Ball events of the dunk contest: 1 released, 2 shot taken, 3 shot ended,
// any other a ball the current contestant takes.
void GameType_OnDunkBallEvent(GAME_ACTOR* actor, GAME_BALL* ball, int32_t event);

int32_t GameType_GetDunkState();
GAME_ACTOR* GameType_GetDunker();
float GameType_GetDunkStateTimeLeft();
// The contests' small actor steps: the assist flag set with buttons and
// stick cleared; the ball the actor holds (null none).
void GameType_HoldContestantControl(GAME_ACTOR* actor, uint32_t flag);
GAME_BALL* GameType_GetHeldBall(const GAME_ACTOR* actor);

extern const BEHAVIOR_DESC GameType_DunkIdle;
extern const BEHAVIOR_DESC GameType_DunkFetchBall;
// Waits for the line prompts to finish, then starts the dunk (state 11 and
// the run-up dunk when its animation has event 1, else state 10).
extern const BEHAVIOR_DESC GameType_DunkAwaitLine;
// Walks the dunker back toward his first partner; after 2 s, once the
// partner's animation lets him go, the after-dunk state.
extern const BEHAVIOR_DESC GameType_DunkReturn;
// Walks the actor to his waiting spot at the stored speed.
extern const BEHAVIOR_DESC GameType_DunkWalkToSeat;
// Hands the actor to the celebration one frame after the push; pops once it
// ends.
extern const BEHAVIOR_DESC GameType_DunkCelebrate;
// Walks the actor toward centre court until within 1219.2 of the centre
// line, or within 1371.6 facing within 60 degrees of it.
extern const BEHAVIOR_DESC GameType_DunkFaceCentre;
// Pushes the return toward the partner and holds the dunker's control.
void GameType_PushDunkReturn(GAME_ACTOR* dunker, GAME_ACTOR* partner);
