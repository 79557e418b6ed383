// The animation share of the action state's step machinery: which action
// kinds may follow the current one (a constant table by kind and phase),
// the request bits a step starts from, the step handler of action kind 0
// (slot 0 of the step-handler table, gameplay/multianim/
// action_state_tables.h), the option bits of a defender against the ball
// handler, and the start and end of a follow-up animation of a running
// two-player pair (the pair record lives in each actor's ANIM_STATE).
//
// The transition attempts, admission tests, request words and the pair
// strategies belong to the multi-actor code and come through a services
// table; a null entry answers as a world without it: no kind is available
// or admitted, no request is pending, no transition is taken, no pair test
// passes, no follow-up exists and no playback starts. Main thread only.
#pragma once
#include <cstdint>

struct LOCOMOTION_ENTRY;
struct LOCOMOTION_BLOCK;
struct ANIM_MULTI_CLIP;
struct GAME_ACTOR;
struct MULTI_ANIM_CANDIDATE;
struct MULTI_ANIM_UTIL;

constexpr int32_t ANIM_ACTION_KIND_COUNT = 10;
constexpr int32_t ANIM_ACTION_PHASES = 3;
// Bit n of an entry allows kind n next.
extern const uint32_t ANIM_NEXT_KIND_TABLE[ANIM_ACTION_KIND_COUNT][ANIM_ACTION_PHASES];

constexpr uint32_t ANIM_STEP_TOOK_TRANSITION = 0x80u;
constexpr uint32_t ANIM_STEP_RAN_QUEUED = 0x08u;

// The multi-actor start block of a shared animation; the playback writes
// back each participant's offset (x, z) to its place and the actors taken.
struct MULTIANIM_PLAYBACK_START {
  const ANIM_MULTI_CLIP* animation;
  GAME_ACTOR* actors[4];
  int32_t count;
  float start_time;
  float blend_in;
  float blend_out;
  float weight;
  float scale;
  int32_t facing;
  float offsets[4][2];
  int32_t taken;
};

struct ANIM_ACTION_STEP_SERVICES {
  uint32_t (*MultiAnim_GetAvailableKinds)(GAME_ACTOR* actor);
  // The admission test of a kind: non-zero admits.
  int32_t (*MultiAnim_AdmitKind)(GAME_ACTOR* actor, uint32_t request_bits, uint32_t word1, uint32_t word2,
                                 int32_t kind);
  int32_t (*MultiAnim_HasBallRequest)(int32_t name_handler, GAME_ACTOR* actor);
  uint32_t (*MultiAnim_GetRequestBits)(uint32_t half_word, int32_t flag);
  void (*MultiAnim_GetBlockRequest)(const LOCOMOTION_BLOCK* block, uint32_t bits, int32_t flag, uint32_t out[2]);
  // The turn classification (0..3) of a remaining turn.
  int32_t (*MultiAnim_ClassifyTurn)(int32_t turn);
  // Transition attempts: 2 or 3 when taken, else 0. The kind attempt is
  // that of kind 4 or 5; the general one takes the request bits and 8; the
  // hand attempt also answers whether a hand result raises the turn limit.
  int32_t (*MultiAnim_TryKindTransition)(GAME_ACTOR* actor, int32_t kind, int32_t turn);
  int32_t (*MultiAnim_TryGeneralTransition)(GAME_ACTOR* actor, int32_t turn, uint32_t request_bits, int32_t kind);
  int32_t (*MultiAnim_TryHandTransition)(GAME_ACTOR* actor, int32_t* hand_result);
  // 1 when the queued-request step ran.
  int32_t (*MultiAnim_RunQueuedRequest)(GAME_ACTOR* actor);
  int32_t (*MultiAnim_TurnStepApplies)(GAME_ACTOR* actor);
  // The record of action slot n (the kind-3 slot's is read).
  const LOCOMOTION_ENTRY* (*MultiAnim_GetSlotRecord)(const LOCOMOTION_BLOCK* block, int32_t slot);
  float (*Game_GetTurnFactor)();  // null: 1
  // The defender against the ball handler.
  int32_t (*Rules_CanDefendPair)(GAME_ACTOR* actor, GAME_ACTOR* handler);
  int32_t (*MultiAnim_IsInHoldingState)(const GAME_ACTOR* actor);
  int32_t (*MultiAnim_PassesReleaseTest)(GAME_ACTOR* handler, float value);
  float (*CourtEval_GetPressureValue)(GAME_ACTOR* actor, GAME_ACTOR* handler);
  float (*Anim_GetTimeToRelease)(const GAME_ACTOR* actor);
  int32_t (*Anim_GetBlockTarget)(GAME_ACTOR* actor, float out[4]);  // 1 with the point
  // Pairs: the candidate's follow-up animation k (null: none), the
  // follow-up candidate of a kind with its index, a partner still live,
  // the strategy's leader flag, pair facing and flags, the playback and
  // the pair notice.
  const ANIM_MULTI_CLIP* (*MultiAnim_GetFollowUp)(const MULTI_ANIM_CANDIDATE* candidate, int32_t index);
  const MULTI_ANIM_CANDIDATE* (*MultiAnim_FindFollowUp)(int32_t kind, const MULTI_ANIM_CANDIDATE* candidate,
                                                        int32_t* index);
  int32_t (*MultiAnim_IsPairLive)(GAME_ACTOR* partner);
  int32_t (*MultiAnim_GetLeaderFlag)(const MULTI_ANIM_UTIL* strategy);
  int32_t (*MultiAnim_GetPairFacing)(const MULTI_ANIM_UTIL* strategy);
  uint32_t (*MultiAnim_GetStrategyFlags)(const MULTI_ANIM_UTIL* strategy);
  int32_t (*MultiAnim_StartPlayback)(MULTIANIM_PLAYBACK_START* start);  // 1 when it plays
  void (*MultiAnim_PostPairNotice)(GAME_ACTOR* first, GAME_ACTOR* second, uint32_t flags);
};
// Null: every entry null.
void Anim_SetActionStepServices(const ANIM_ACTION_STEP_SERVICES* services);
ANIM_ACTION_STEP_SERVICES Anim_GetActionStepServices();  // the table in use

// The kind of action slot n: slot 0's is the action kind, slot 3's the
// phase word, slots 1 and 2 their own words.
int32_t Anim_GetActionSlotKind(const LOCOMOTION_BLOCK* block, int32_t slot);

uint32_t Anim_GetAllowedActionKinds(int32_t slot, GAME_ACTOR* actor, uint32_t request_bits, uint32_t word1,
                                    uint32_t word2);
uint32_t Anim_GetActionRequestBits(GAME_ACTOR* actor, int32_t ball_flag);
// ANIM_STEP_TOOK_TRANSITION, ANIM_STEP_RAN_QUEUED and the kept request
// bits; 0 outside the action state.
uint32_t Anim_StepActionKind0(GAME_ACTOR* actor, uint32_t request_bits);
// 1 with the two option words (0 when a test refuses); 0 and both words 0
// without a ball handler holding a ball.
int32_t Anim_GetDefendHolderBits(GAME_ACTOR* actor, uint32_t out[2]);

int32_t MultiAnim_StartPairFollowUp(GAME_ACTOR* a, GAME_ACTOR* b, MULTI_ANIM_UTIL* strategy,
                                    const MULTI_ANIM_CANDIDATE* candidate, int32_t index, int32_t continue_flag);
// 1 when the pair ended (or a candidate keeps it); 0 when it goes on.
int32_t MultiAnim_EndPairOrFollowUp(GAME_ACTOR* actor, int32_t second_try);
