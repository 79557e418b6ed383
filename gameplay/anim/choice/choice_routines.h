// Small computations of the choice modules that their choosers, their
// state routines and gameplay code elsewhere call: angle windows and
// sectors, nearest-row searches over angle and placement tables, candidate
// flag filters, envelope weights over a clip's time, root-height scans,
// time-stamped records, the request-bit countdown and the per-actor script
// words. Angles are 16-bit (65536 a turn) compared as signed 16-bit
// differences; distances are centimetres. Main thread only.
#pragma once
#include <cstdint>

struct ANIM_CLIP;
struct ANIM_LAYER;
struct ANIM_STATE;
struct GAME_ACTOR;
struct KZVECTOR4;
struct TEAM_GAME_RECORD;

// Angle and orientation.
void Anim_RotateVectorY(const KZVECTOR4* in, KZVECTOR4* out, int32_t angle);
// a < 0: (a + 1) x; else (1 - x) a + x.
float Anim_SignedBlend(float a, float x);
// An angle row: its window start, end and centre from its third word on.
struct ANIM_ANGLE_ROW {
  int32_t words[2];
  uint16_t start, end, centre;
};
// The row whose window holds a and whose centre lies nearest (first on
// ties); start = end covers the whole circle. Null when none fits.
const ANIM_ANGLE_ROW* Anim_PickRowByAngle(int32_t a, const ANIM_ANGLE_ROW* const* rows);
struct ANIM_ANGLE_OFFSETS {
  int32_t offsets[3];
};
int32_t Anim_MatchesThreeAngles(int32_t a, int32_t mirror_sign, const ANIM_ANGLE_OFFSETS* row, int32_t c, int32_t d,
                                int32_t e);
// 0 behind, 1/2 to the side (the sign of the difference), 3/4 ahead.
int32_t Anim_AngleSector(const GAME_ACTOR* actor, const float placement[8], int32_t a, int32_t b,
                         int32_t use_state_facing);
// Turns by at most 16384 (bits 4-6 of the player's first byte) or 32768
// angle units a second.
void Anim_TurnTowardsAtRate(GAME_ACTOR* actor, int32_t target);
// The state's facing target that lines the clip's remaining root travel
// up with the actor's facing from the time on.
void Anim_AimClipTravel(GAME_ACTOR* actor, float time, const ANIM_CLIP* clip);
void Anim_StartTimedFacing(GAME_ACTOR* actor, const float target[4], float value, float speed, float end_value);

// Candidate flag filters: flags & mask == value.
void Anim_BuildSideFilter(uint32_t* value, uint32_t* mask, int32_t category, int32_t direction, int32_t side1,
                          int32_t side2);
int32_t Anim_BuildRoleFilter(uint32_t* value, uint32_t* mask, int32_t side, int32_t kind);

// Placement.
struct ANIM_PLACEMENT_ROW {
  int32_t words[4];
  uint32_t mask;
  float x, z;
  int32_t angle;  // 16-bit
};
static_assert(sizeof(ANIM_PLACEMENT_ROW) == 32, "32-byte rows");
// The lowest-cost row whose mask holds every bit of required; only a cost
// below 8.0 counts. Out flag = mirrored when a row is returned.
const ANIM_PLACEMENT_ROW* Anim_FindNearestPlacement(const ANIM_PLACEMENT_ROW* rows, int32_t count, uint32_t required,
                                                    int32_t mirrored, const float position[4], int32_t angle,
                                                    int32_t* out_flag);
void Anim_ClampBehindPoint(float point[4], const float reference[4]);
void Anim_InitTargetRecord(ANIM_STATE* state, const float target[6], float a, float b, float c, float d, float e);

// Timing.
struct ANIM_ENVELOPE {
  float s1, h1, s2, h2, e1, o1, e2, o2, p;
};
// The envelope's value at time t with peak P.
float Anim_EvalEnvelope(const ANIM_ENVELOPE* envelope, float peak, float t);
// The largest root height from x in 1/15 s steps up to min(a, duration),
// stopping at the first sample that does not rise; its time goes to out.
float Anim_ScanRootHeightMax(const ANIM_CLIP* clip, float* out_time, float x, float a);
float Anim_RootRiseBeforeEvent33(const ANIM_CLIP* clip, float x);
// The speed that closes the physics record's distance by event 41 of the
// first layer's clip, from time x; layer A plays at rate 1.
void Anim_SetApproachSpeed(GAME_ACTOR* actor, float x);
// An ease over a running total of time towards its end, moving the actor
// by (kx, kz) along the ease curve of kind a; previous is the curve's last
// weight.
struct ANIM_EASE_RECORD {
  float kx, kz;
  float previous;
  float total;
  float end;
};
// The total grows by the frame time, then the actor moves by the ease.
void Anim_StepEaseIn(GAME_ACTOR* actor, ANIM_EASE_RECORD* ease, int32_t a);
// Past the total on a layer A that does not run backwards: eases from the
// total to the end and gives null; otherwise gives layer A.
ANIM_LAYER* Anim_StepEaseOut(GAME_ACTOR* actor, ANIM_EASE_RECORD* ease, int32_t a);

// Time-stamped records.
struct ANIM_STAMP_RECORD {
  float stamp;
  float stamp2;
  int32_t value;
};
int32_t Anim_IsStampAhead(const ANIM_STAMP_RECORD* record);
int32_t Anim_IsStampAhead2(const ANIM_STAMP_RECORD* record);
// The value; cleared (stamp +infinity) once more than 10 s have passed.
int32_t Anim_GetRecentValue(ANIM_STAMP_RECORD* record);
struct ANIM_REQUEST_OWNER {
  uint32_t words[2];
  int32_t cleared;
};
// Bits 19-21 of the request word count down: 21 -> 20 -> 19 -> done.
int32_t Anim_AdvanceRequestBits(uint32_t* request, ANIM_REQUEST_OWNER* owner);

// Per-actor records and slots.
struct ANIM_PENDING_PAIR {
  GAME_ACTOR* actor;
  int32_t value;
};
struct ANIM_PENDING_RECORD {
  ANIM_PENDING_PAIR slots[2];
};
ANIM_PENDING_RECORD* Anim_GetPendingRecord();
void Anim_RecordPendingActor(int32_t value, GAME_ACTOR* actor);
struct ANIM_PLAYER_SLOT {
  int32_t words[3];
  int32_t in_use;
};
static_assert(sizeof(ANIM_PLAYER_SLOT) == 16, "16-byte slots");
void Anim_ClearPlayerSlot(ANIM_PLAYER_SLOT table[10], const GAME_ACTOR* actor, int32_t value);
void Anim_ResetScriptWords(GAME_ACTOR* actor, int32_t keep);
void Anim_ResetScriptWordsForPlayers(const TEAM_GAME_RECORD* team);
void Anim_ResetScriptWordsForAll();
void Anim_MarkScriptReady(GAME_ACTOR* actor);

// Presentation's box-out event, handed down at start-up.
struct ANIM_CHOICE_ROUTINE_SERVICES {
  void (*Presentation_PostBoxoutActionEvent)(GAME_ACTOR* actor, GAME_ACTOR* other, int32_t side, int32_t result);
};
void Anim_SetChoiceRoutineServices(const ANIM_CHOICE_ROUTINE_SERVICES* services);
const ANIM_CHOICE_ROUTINE_SERVICES& Anim_GetChoiceRoutineServices();
void Anim_PostBoxoutAction(int32_t kind, GAME_ACTOR* actor, GAME_ACTOR* other, int32_t outcome);
