// The pass-family animation states: the passer's throw (category 0x1d),
// the pass states of categories 0x1f, 0x0c and 0x1e, their shared update
// (a turn at a fixed rate inside a window of the animation, a push that
// keeps a ball carrier inside the court, a steering weight that grows with
// the pass distance over the passer's pass range) and their exits. The
// states are started by the pass code, which fills the parameter block
// these operations read: the throw block at the start of a throw's, the
// pass block (pass_plan.h) in the other states. Main thread only.
#pragma once
#include <cstdint>

struct ANIM_STATE_DESC;
struct GAME_ACTOR;

// The throw's parameter block: the direct pass's short plan (the throw
// reads its turn window and flag word).
struct PASS_THROW_BLOCK {
  float release_spot[4];  // world
  float target[4];        // the decision's target
  GAME_ACTOR* receiver;
  int32_t list_kind;
  float turn_rate;     // 16-bit angle units per second, within +-32768
  float window_start;  // the record's release time
  float window_end;    // animation seconds, both inclusive
  uint32_t flags;      // the decision's first situation word; PASS_THROW_QUEUE_BIT
};
// Lets the throw queue moves 42, 43 and 54..72; also what holds up play.
constexpr uint32_t PASS_THROW_QUEUE_BIT = 1u << 5;

constexpr float PASS_RANGE_MIN = 365.76f;
constexpr float PASS_RANGE_MAX = 548.64f;
constexpr float PASS_COURT_MARGIN = 15.24f;
constexpr float PASS_COURT_PUSH_LIMIT = 200.0f;
// Bit 17 of the first flag word: the actor is in a pass.
constexpr uint32_t PASS_STATE_FLAG = 1u << 17;

extern const ANIM_STATE_DESC PASS_THROW_STATE;            // 0x1d000000
extern const ANIM_STATE_DESC PASS_FAMILY_STATES[5];       // 0x1f000000, updating
extern const ANIM_STATE_DESC PASS_FAMILY_IDLE_STATE;      // 0x1f000000, no update
extern const ANIM_STATE_DESC PASS_FAMILY_STATE_0C;        // 0x0c000000
extern const ANIM_STATE_DESC PASS_FAMILY_STATE_1E;        // 0x1e000000, the quick pass
// The inbound pass's state (one of the five) and the resized one.
const ANIM_STATE_DESC* MultiAnim_GetInboundPassState();
const ANIM_STATE_DESC* MultiAnim_GetResizedPassState();

// The throw block of the actor's state (its parameter block's start).
PASS_THROW_BLOCK* MultiAnim_GetPassThrowBlock(const GAME_ACTOR* actor);

int32_t MultiAnim_UpdatePassThrow(GAME_ACTOR* actor);
void MultiAnim_ExitPassThrow(GAME_ACTOR* actor);
int32_t MultiAnim_UpdatePassState(GAME_ACTOR* actor);
void MultiAnim_ExitPassState(GAME_ACTOR* actor);
// The size restored first, then the pass-state exit.
void MultiAnim_ExitResizedPassState(GAME_ACTOR* actor);
// value x the pass range: 365.76 + (rating 26 - 25) x 182.88 / 75, within
// [365.76, 548.64] (rating 25 for one who is not an on-court player).
float MultiAnim_ScaleByPassRange(const GAME_ACTOR* actor, float value);
void MultiAnim_ResetCatchMarks(GAME_ACTOR* actor);

// The turn override the movement code reads (weight, rate in angle units
// per second) and the aim the pass code leaves for the steering: per
// actor of the state pool, 0 for others.
struct PASS_TURN_RECORD {
  float weight;
  float rate;
  float aim_distance;  // cm
  int32_t aim_angle;   // 16-bit
};
PASS_TURN_RECORD* MultiAnim_GetPassTurnRecord(const GAME_ACTOR* actor);
void MultiAnim_ResetPassTurnRecords();
