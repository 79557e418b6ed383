// States that play one clip (or a short chain) on one actor and decide
// when it returns to free movement: the two sequence states of moves 157
// and 158, the twin clip of move 167, the two held loops a choice entry
// switches into, the bench's seated clip, the greeting of a ball holder,
// the landing after an airborne state, the pair lead, its turn-away, the
// pair follow-facing and pivot states, and the drill wait.
//
// The three move-table states are declared with the move table
// (anim_state.h) and the greeting with the shared handlers
// (state_handlers.h); all are defined here with their routines. A sequence
// state plays the row of the actor's sequence index from the table of its
// state and of whether the actor is a roster player; a row without an
// animation hands the actor to free movement at once. The lock is bit 0 of
// the state flags: while it is set a new move does not switch the state.
//
// Pair states read their words through ANIM_PAIR_STATE_WORDS, which opens
// with the words the body-contact start writes; its partner lies where the
// shared path handlers read it. The
// pose-match turn, the holder timer, the pass start, the greeting-hold
// behaviour and the bench's seated update lie in other modules: they
// are reached through the services table, and a null entry is a world
// without them (turn 0, no timer, no pass, no such behaviour on top, no
// pull toward the seat). Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

#include "gameplay/anim/clip/anim_ref.h"
#include "gameplay/anim/pairs/contact_callbacks.h"
#include "gameplay/anim/state/state_handlers.h"

struct ANIM_CHOICE_BAND;
struct ANIM_CHOICE_TABLE;
struct ANIM_CLIP;
struct ANIM_STATE_DESC;
struct GAME_ACTOR;

extern const ANIM_STATE_DESC ANIM_STATE_HELD_LOOP;            // 0x01000000
extern const ANIM_STATE_DESC ANIM_STATE_HELD_LOOP_FREE;       // 0x01000000
extern const ANIM_STATE_DESC ANIM_STATE_SEATED_CLIP;          // 0x01000000
extern const ANIM_STATE_DESC ANIM_STATE_LANDING;              // 0x2e000000
extern const ANIM_STATE_DESC ANIM_STATE_PAIR_LEAD;            // 0x2d000000
extern const ANIM_STATE_DESC ANIM_STATE_PAIR_LEAD_TURN;       // 0x2d000000
extern const ANIM_STATE_DESC ANIM_STATE_PAIR_FOLLOW_FACING;   // 0x4c000000
extern const ANIM_STATE_DESC ANIM_STATE_PAIR_PIVOT;           // 0x01000000
extern const ANIM_STATE_DESC ANIM_STATE_DRILL_WAIT;           // 0x49000000

// ------------------------------------------------------------ tables

constexpr int32_t ANIM_SEQUENCE_ROWS = 10;
struct ANIM_SEQUENCE_CLIP_ROW {
  ANIM_REF animation;  // none: the row is empty
  float start_time;    // s
  float end_time;      // s: the sequence update ends the clip past it
};
static_assert(sizeof(ANIM_SEQUENCE_CLIP_ROW) == 16, "reference, start, end");
struct ANIM_SEQUENCE_CLIP_TABLE {
  ANIM_SEQUENCE_CLIP_ROW rows[ANIM_SEQUENCE_ROWS];
};
// The table of sequence state A (0) or B (1) for roster players (1) or the
// other actors (0); null outside those. The rows are animation content (the
// default clip set) that no table file holds yet: every row starts empty.
ANIM_SEQUENCE_CLIP_TABLE* Anim_GetSequenceClipTable(int32_t state_b, int32_t roster_player);

// The clip cells, resolved on first use: the twin clips, the loops of
// ANIM_STATE_HELD_LOOP and ANIM_STATE_HELD_LOOP_FREE, the landings by
// landing kind (parameter word 1; kind 0 has none), the greeting and the
// drill wait.
extern ANIM_REF ANIM_TWIN_CLIP_REFS[2];
extern ANIM_REF ANIM_HELD_LOOP_REFS[2];
constexpr int32_t ANIM_LANDING_KINDS = 9;
extern ANIM_REF ANIM_LANDING_REFS[ANIM_LANDING_KINDS];
extern ANIM_REF ANIM_GREETING_REF;
extern ANIM_REF ANIM_DRILL_WAIT_REF;
constexpr uint32_t ANIM_PAIR_TURN_LEFT_HASH = 0xc12898d5u;   // to the left of the away direction
constexpr uint32_t ANIM_PAIR_TURN_RIGHT_HASH = 0x3b27a5b6u;  // to the right

// The held loops' own choice rows: the first entry names the loop.
extern const ANIM_CHOICE_BAND ANIM_HELD_LOOP_ROW;
extern const ANIM_CHOICE_BAND ANIM_HELD_LOOP_FREE_ROW;
// The choice tables an empty sequence row falls back on: state A's for
// roster players and for others, state B's.
extern const ANIM_CHOICE_TABLE ANIM_SEQUENCE_FALLBACK_A_ROSTER;
extern const ANIM_CHOICE_TABLE ANIM_SEQUENCE_FALLBACK_A_OTHER;
extern const ANIM_CHOICE_TABLE ANIM_SEQUENCE_FALLBACK_B;

constexpr uint32_t ANIM_HELD_LOOP_BUTTON = 0x20u;
constexpr float ANIM_HELD_LOOP_TURN_RATE = 43691.0f;  // 240 degrees per second
constexpr float ANIM_PAIR_FOLLOW_TURN_RATE = 16384.0f;
constexpr float ANIM_PAIR_PIVOT_TURN_RATE = 5461.0f;  // 30 degrees per second
constexpr int32_t ANIM_PAIR_BREAK_ANGLE = 0x5555;     // 120 degrees
constexpr uint32_t ANIM_PAIR_ROW_NO_BREAK = 0x40u;  // of the body-contact row's flags

// ------------------------------------------------------------ parameter views

// Word 1 of the greeting and landing states.
struct ANIM_SINGLE_CLIP_WORDS1 {
  int32_t word0;
  uint32_t word1;  // greeting: bit 9 cleared, 0x400 outside live play; landing: the kind
};
constexpr uint32_t ANIM_GREETING_WORD1_BIT9 = 1u << 9;
constexpr uint32_t ANIM_GREETING_WORD1_NOT_LIVE = 0x400u;

// The pair states' words: those the body-contact start writes (the path,
// the partner, the row, the ended and turn-after marks), then the target
// facing the follow-facing and pivot states turn to and the pivot's weight.
struct ANIM_PAIR_STATE_WORDS {
  BODY_CONTACT_WORDS contact;
  int32_t target_facing;  // 16-bit
  float pivot_weight;
};
static_assert(offsetof(ANIM_PAIR_STATE_WORDS, contact.partner) == offsetof(ANIM_PATH_WORDS, partner),
              "the shared path handlers read the partner here");
ANIM_PAIR_STATE_WORDS* Anim_PairStateWords(ANIM_STATE* state);

// ------------------------------------------------------------ services

struct ANIM_SINGLE_CLIP_SERVICES {
  int32_t (*Ball_GetPoseMatchTurn)(const GAME_ACTOR* actor, const ANIM_CLIP* clip, float time);
  void (*Rules_RefreshHolderTimer)(GAME_ACTOR* actor);
  // 1 when a pass started.
  int32_t (*TeamAI_StartPass)(GAME_ACTOR* actor);
  // 1 when the top of the actor's behaviour stack is the greeting hold.
  int32_t (*Behavior_IsGreetingHoldOnTop)(GAME_ACTOR* actor);
};
void Anim_SetSingleClipServices(const ANIM_SINGLE_CLIP_SERVICES* services);
const ANIM_SINGLE_CLIP_SERVICES& Anim_GetSingleClipServices();

// The bench code sets it around its switch into the seated clip.
void Anim_SetSeatedClipRandomPhase(int32_t on);

// ------------------------------------------------------------ handlers

void Anim_EnterSequenceClipA(GAME_ACTOR* actor);
void Anim_EnterSequenceClipB(GAME_ACTOR* actor);
void Anim_EnterTwinClip(GAME_ACTOR* actor);
void Anim_EnterHeldLoop(GAME_ACTOR* actor);
int32_t Anim_UpdateHeldLoopWithButton(GAME_ACTOR* actor);
void Anim_EnterHeldLoopSoft(GAME_ACTOR* actor);
int32_t Anim_UpdateHeldLoop(GAME_ACTOR* actor);
void Anim_EnterSeatedClip(GAME_ACTOR* actor);
void Anim_EnterGreeting(GAME_ACTOR* actor);
int32_t Anim_UpdateGreeting(GAME_ACTOR* actor);
void Anim_EnterLanding(GAME_ACTOR* actor);
int32_t Anim_UpdatePairLead(GAME_ACTOR* actor);
void Anim_FinishPairTurnAway(GAME_ACTOR* actor, const ANIM_CLIP* ended);
int32_t Anim_UpdatePairFollowFacing(GAME_ACTOR* actor);
int32_t Anim_UpdatePairPivot(GAME_ACTOR* actor);
void Anim_EnterDrillWait(GAME_ACTOR* actor);
void Anim_FinishDrillWait(GAME_ACTOR* actor, const ANIM_CLIP* ended);
void Anim_ExitDrillWait(GAME_ACTOR* actor);
