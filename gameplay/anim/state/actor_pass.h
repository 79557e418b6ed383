// The per-frame animation pass over every actor that the on-court pass
// does not step (bench players, referees, court-side and arena actors, and
// on-court-kind actors without a team), and the foot flags and boundary
// stick timer that both passes share.
//
// The foot flags of the second flag word come from four sample points, a
// toe and a heel on each foot joint, moved by the joint's world matrix:
// a foot is airborne when both of its points are above 5.08 cm; only a
// foot on the floor has its out-of-bounds and backcourt bits recomputed, so
// a foot in the air keeps those of its last floor contact. Each foot's
// contact flag has hysteresis: it begins at 12 cm or less and ends at 15 cm
// or more. The stick timers run in game time (the gameplay timer root's
// last step), so they stand still while the game is frozen.
// Main thread only, deterministic.
#pragma once
#include <cstdint>

struct ANIM_STATE;
struct GAME_ACTOR;

// One sample point: a skeleton joint and an offset in its frame at model
// scale 1 (centimetres).
struct ANIM_FOOT_SAMPLE {
  int32_t joint;
  float offset[3];
};
constexpr int32_t ANIM_FOOT_SAMPLES = 4;
// Foot A toe and heel (joint 8), foot B toe and heel (joint 4).
extern const ANIM_FOOT_SAMPLE ANIM_FOOT_SAMPLE_TABLE[ANIM_FOOT_SAMPLES];
constexpr int32_t ANIM_FOOT_A_JOINT = 8;
constexpr int32_t ANIM_FOOT_B_JOINT = 4;
constexpr float ANIM_FOOT_GROUNDED_HEIGHT = 5.08f;  // a point at or below it is on the floor
constexpr float ANIM_CONTACT_ENTER_HEIGHT = 12.0f;
constexpr float ANIM_CONTACT_LEAVE_HEIGHT = 15.0f;
constexpr float ANIM_STICK_PROBE_LENGTH = 121.92f;  // at full deflection

// The passes' trace (null: none): each step that runs, by name, with the
// actor it runs for (null for a step of the whole pass).
typedef void (*ANIM_PASS_TRACE)(const char* step, const GAME_ACTOR* actor);
void Anim_SetPassTrace(ANIM_PASS_TRACE trace);
ANIM_PASS_TRACE Anim_GetPassTrace();

// Every actor of the all-actor list in list order except an on-court
// player with a team record: button latches cleared, the pre-update hook,
// the foot flags and contacts, the per-actor step, the stick timers and the
// one-frame flag cleared.
void Anim_StepAllActors();
// Bits 0x100-0x4000 of the second flag word from the actor's joint
// matrices; nothing without joint matrices.
void Anim_UpdateFootFlags(ANIM_STATE* state, GAME_ACTOR* actor);
// Both foot contact flags from the heights of joints 8 and 4.
void Anim_UpdateFootContacts(ANIM_STATE* state, const GAME_ACTOR* actor);
// The stick probe ahead of the actor; the out-of-bounds stick time grows
// while it lies off the court and is 0 otherwise.
void Anim_UpdateOutOfBoundsStickTimer(GAME_ACTOR* actor);
