// The root-motion records of the game-start tables (the ball gather's, the
// save's and the dive's): two animation references with the compiled flag
// word and the fields the resolver derives from the first animation at
// game start: the key time (event 21) and the root position there, the
// window between events 40 and 41 with the root's direction across it, and
// the root travel after the key. Also the module's row table, cleared at
// gameplay start. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/anim/clip/anim_ref.h"

constexpr uint32_t ROOT_RECORD_MULTI_ACTOR = 1u << 0;  // the references name multi-actor resources
constexpr uint32_t ROOT_RECORD_STEP_SAMPLES = 1u << 1;
constexpr float ROOT_RECORD_NO_TIME = -3.4028235e38f;
constexpr int32_t ROOT_RECORD_STEP_SAMPLE_COUNT = 20;

struct MULTIANIM_ROOT_RECORD {
  ANIM_REF refs[2];  // plain, mirrored
  uint32_t flags;
  uint32_t word_a;   // compiled, not read here
  float key_time;    // s: event 21 of the first animation
  uint32_t word_b;   // compiled, not read here
  float key_position[4];  // the root at the key time relative to the start (x, y, z, 0)
  float window_start;     // s: event 40, else ROOT_RECORD_NO_TIME
  float window_end;       // s: event 41, else ROOT_RECORD_NO_TIME
  float travel_after_key; // cm: planar root travel from the key time to the end
  int32_t window_angle;   // 16-bit angle of the root travel across the window (with event 40 only)
  float first_steps[ROOT_RECORD_STEP_SAMPLE_COUNT];   // step-cycle samples at 0, 0.05 .. 0.95 s
  float second_steps[ROOT_RECORD_STEP_SAMPLE_COUNT];
};
static_assert(sizeof(MULTIANIM_ROOT_RECORD) == 224, "the root-motion record is 224 bytes");

// Fills the first count records in place.
void MultiAnim_ResolveRootTables(MULTIANIM_ROOT_RECORD* table, int32_t count);

constexpr int32_t MULTIANIM_MODULE_ROWS = 64;
constexpr int32_t MULTIANIM_MODULE_ROW_WORDS = 44;
void MultiAnim_ResetModuleTable();
int32_t (*MultiAnim_GetModuleTable())[MULTIANIM_MODULE_ROW_WORDS];
