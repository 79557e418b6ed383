// The ball handler's dribble state (category 3). Each frame it queues shot
// and pass requests, lets the dribble-row machinery pick and advance the
// row, runs the row's timed event track, turns the player inside the
// clip's marked windows (events 146 to 147) and, on move 53 from a row of
// kind 25 or 26, starts the back-down with the nearest defender.
//
// The parameter block opens with the pair words the dribble exit reads
// (partner_link the partner, row_kind the current row's kind); the
// dribble's own words follow. The back-down puts both players into the
// post states (Player_PostState, Player_PostDefenceState) and their post
// words, and raises the post module's running mark, so only one starts a
// frame.
//
// The normal step also runs the rating duel of the handler with his
// defender partner (the request the moving dribble builds, resolved by the
// team AI's duel in place of its transition choice); the situation's first
// three spare words carry the duel's request bits, its selection bits and
// its outcome to the row advance. A hand-over value waiting for the next
// row counts as the pending partner animation.
//
// The dribble rows, their advance and checks, the phase table, the track
// callback, the defender search, the back-down choice and the pair binding
// are the team-AI, court-evaluation, ball and multi-actor code's: named
// entries of a services table, a null entry answering as a world with no
// rows (no check holds, no row continues, nothing is found or chosen).
// Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/anim/state/state_handlers.h"
#include "gameplay/teamai/states/dribble_transitions.h"

struct ANIM_CLIP;
struct ANIM_STATE_DESC;
struct GAME_ACTOR;
struct MULTIANIM_DRIBBLE_ROW;
struct MULTIANIM_POST_CHOICE;

constexpr int32_t ANIM_DRIBBLE_BACK_DOWN_MOVE = 53;
constexpr int32_t ANIM_DRIBBLE_ROW_BOUNCE = 25;  // the ball leaves the hand: a handler without it leaves
constexpr int32_t ANIM_DRIBBLE_ROW_HOLD = 26;
constexpr int32_t ANIM_DRIBBLE_ROW_PARTNER = 27;  // the partner follows directly
constexpr float ANIM_BACK_DOWN_MIN_DISTANCE = 152.4f;
constexpr float ANIM_BACK_DOWN_DEFENDER_RANGE = 914.4f;
constexpr int32_t ANIM_BACK_DOWN_STICK_LIMIT = 12744;  // 70 degrees: the defender must lie within
constexpr float ANIM_BACK_DOWN_STICK_MIN = 0.3f;
constexpr int32_t ANIM_BACK_DOWN_OFFSET_WIDE = 10923;    // 60 degrees
constexpr int32_t ANIM_BACK_DOWN_OFFSET_NARROW = 6190;   // 34 degrees
constexpr int32_t ANIM_BACK_DOWN_HANDLER_PRIORITY = 300;
constexpr int32_t ANIM_BACK_DOWN_DEFENDER_PRIORITY = 2000;
constexpr uint32_t ANIM_BALL_FLAG_ROW_CHANCE = 1u << 25;  // the ball's flag word: the row's chance came up

// One event-track row of a dribble row, six words.
struct ANIM_DRIBBLE_TRACK_ROW {
  uint8_t hand_over;  // 0 and 1 plain; other values hand the track to the next row
  uint8_t phase;
  uint16_t spare;
  uint32_t timing;       // bits 9-16 repeat count, bits 23-25 frame-rate divisor n (60 / (n + 1) a second)
  uint32_t start_frame;  // low byte, at 60 frames a second
  uint32_t condition;    // situation flags that must all be set; 0 always
  int32_t callback;      // 0 none
  int32_t argument;
};
static_assert(sizeof(ANIM_DRIBBLE_TRACK_ROW) == 24, "six words");

struct ANIM_DRIBBLE_ROW {
  int32_t kind;   // 25, 26, 27 ...
  uint32_t flag_byte;  // bit 0 raises attention at a mark
  int32_t value;
  int32_t phase_value;  // the kind's phase value; negative none
  uint32_t mask;        // situation flags under which a callback value is remembered
  int32_t target_heading;  // 16-bit: where the marked-window turn ends
  const ANIM_DRIBBLE_TRACK_ROW* track;
  int32_t track_count;
};

// The situation the row conditions read, eight words.
struct ANIM_DRIBBLE_SITUATION {
  int32_t basket_angle;   // to the attacked basket, relative to the facing
  int32_t heading_angle;  // the stick, relative to the facing
  int32_t value;          // the row's
  uint32_t flags;
  int32_t words[4];
};
static_assert(sizeof(ANIM_DRIBBLE_SITUATION) == 32, "eight words");
constexpr uint32_t ANIM_DRIBBLE_SIT_BASKET_AHEAD = 8u;  // else 4
constexpr uint32_t ANIM_DRIBBLE_SIT_BASKET_BEHIND = 4u;
constexpr uint32_t ANIM_DRIBBLE_SIT_STRONG_SIDE = 0x1000u;  // x x attack direction above 0; else 0x800
constexpr uint32_t ANIM_DRIBBLE_SIT_WEAK_SIDE = 0x800u;
constexpr uint32_t ANIM_DRIBBLE_SIT_KIND3 = 0x2000u;
constexpr uint32_t ANIM_DRIBBLE_SIT_ROW_TEST = 0x20000u;  // else 0x10000
constexpr uint32_t ANIM_DRIBBLE_SIT_NO_ROW_TEST = 0x10000u;
constexpr uint32_t ANIM_DRIBBLE_SIT_NEAR = 1024u;  // within 1219.2 cm of the attacked basket; else 512
constexpr uint32_t ANIM_DRIBBLE_SIT_FAR = 512u;

struct ANIM_DRIBBLE_WORDS {
  ANIM_PATH_WORDS pair;  // partner_link: the partner; row_kind: the current row's kind
  const ANIM_DRIBBLE_ROW* row;
  int32_t stick_idle;
  int32_t phase;
  int32_t last_callback_value;
  float last_callback_time;
  float last_row_time;
  int32_t partner_row_value;
  int32_t row_test;
  float hold_timer;  // row kind 5
  // The duel with the defender partner keeps the moving dribble's scratch
  // layout (its partner the defender); a new partner starts it clear.
  DRIBBLE_SCRATCH duel;
};
ANIM_DRIBBLE_WORDS* Anim_DribbleWords(GAME_ACTOR* actor);  // null without a state

struct ANIM_DRIBBLE_SERVICES {
  int32_t (*TeamAI_CheckDribbleRow)(GAME_ACTOR* actor);
  // Continues with the next row; 0 when there is none.
  int32_t (*Ball_ContinueDribble)(GAME_ACTOR* actor);
  void (*TeamAI_PreStepControl)(GAME_ACTOR* actor);
  // The next row (null keeps the current one).
  const ANIM_DRIBBLE_ROW* (*TeamAI_AdvanceDribbleRow)(GAME_ACTOR* actor, const ANIM_DRIBBLE_SITUATION* situation,
                                                      int32_t partner_value);
  void (*TeamAI_DribbleTrackCallback)(GAME_ACTOR* actor, int32_t value, int32_t argument);
  void (*CourtEval_ExitPhase)(GAME_ACTOR* actor, int32_t phase);
  void (*CourtEval_EnterPhase)(GAME_ACTOR* actor, int32_t phase);
  int32_t (*Ball_TestDribbleRow)(GAME_ACTOR* actor, const ANIM_DRIBBLE_ROW* row);
  int32_t (*Ball_RollRowChance)(GAME_ACTOR* actor, int32_t value);
  void (*TeamAI_ApplyControlChange)(GAME_ACTOR* actor, int32_t value);
  void (*MultiAnim_StartPartnerFollow)(GAME_ACTOR* partner, GAME_ACTOR* handler);
  int32_t (*MultiAnim_GetTurnAngle)(GAME_ACTOR* actor);
  void (*Ball_TurnActor)(GAME_ACTOR* actor, int32_t angle, float window);
  GAME_ACTOR* (*MultiAnim_FindBackDownDefender)(GAME_ACTOR* handler);
  // A locked defender outside category 2 takes part only when this holds.
  int32_t (*MultiAnim_CanEngage)(GAME_ACTOR* defender);
  // 1 when a back-down without a defender starts with the spin offset.
  int32_t (*MultiAnim_PostMoveNeedsSpin)(GAME_ACTOR* handler, int32_t side);
  const MULTIANIM_POST_CHOICE* (*MultiAnim_ChooseBackDown)(GAME_ACTOR* handler, GAME_ACTOR* defender, int32_t side,
                                                           int32_t a, int32_t distance_flag, int32_t b,
                                                           int32_t offset);
  void (*MultiAnim_BindBackDownPair)(GAME_ACTOR* handler, GAME_ACTOR* defender, const MULTIANIM_POST_CHOICE* choice);
};
void Anim_SetDribbleServices(const ANIM_DRIBBLE_SERVICES* services);  // null: every entry null
const ANIM_DRIBBLE_SERVICES& Anim_GetDribbleServices();

extern const ANIM_STATE_DESC ANIM_STATE_DRIBBLE;  // 0x03000000

// A dribble row's own blend length (s): the pace time of its flag word
// (Anim_TimeByPaceBits); a row without pace bits, or no row, gives
// +infinity, which leaves the move's blend as it is.
float Anim_GetRowLength(const MULTIANIM_DRIBBLE_ROW* row);
int32_t Anim_UpdateDribbleState(GAME_ACTOR* actor);
void Anim_FinishDribbleState(GAME_ACTOR* actor, const ANIM_CLIP* animation);
ANIM_DRIBBLE_SITUATION Anim_BuildDribbleSituation(GAME_ACTOR* actor);
// 1 when a row fired.
int32_t Anim_RunDribbleEventTrack(GAME_ACTOR* actor, ANIM_DRIBBLE_WORDS* words, float frame_step,
                                  ANIM_DRIBBLE_SITUATION* situation);
void Anim_TurnInMarkedWindow(GAME_ACTOR* actor, ANIM_DRIBBLE_WORDS* words);
void Anim_SetRowMark(GAME_ACTOR* actor, const ANIM_DRIBBLE_ROW* row);
// Ball_ContinueDribble through the dribble's services: 0 when no row continues.
int32_t Anim_TryContinueDribble(GAME_ACTOR* actor);
// The duel step of the normal step; the outcome 0..3.
int32_t Anim_RunHandlerDuel(GAME_ACTOR* actor, ANIM_DRIBBLE_WORDS* words, ANIM_DRIBBLE_SITUATION* situation);
// The back-down start of a move-53 request; 1 when it started.
int32_t Anim_StartBackDown(GAME_ACTOR* actor);

