// The pass outcome model and the pass speed. Before the ball leaves the
// passer a pass class (0..17) is read from the pass geometry, the move
// decision's situation words and the pass animation's two flag words; the
// class tables give the chances of grades 0..3 for the pass distance and
// the passing rating, one draw scaled by the class and angle factors and
// shifted by the pass slider picks the grade, and a bad grade gets a
// variant (1..4) and the worst a miss distance. The pass speed is read
// from the speed tables by pass kind and distance. Draws use the game
// generator in the order of each routine. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct MOVE_DECISION;

constexpr int32_t TEAMAI_PASS_CLASSES = 18;
constexpr int32_t TEAMAI_PASS_CLASS_NONE = 0;
constexpr int32_t TEAMAI_PASS_CLASS_SPECIAL = 1;
constexpr int32_t TEAMAI_PASS_CLASS_LONG = 13;

// Pass-animation flag bits (first word) the class and speed read.
constexpr uint32_t TEAMAI_PASS_FLAG_FAST_KIND2 = 0x1;
constexpr uint32_t TEAMAI_PASS_FLAG_CLASS3 = 0x20 | 0x10000;
constexpr uint32_t TEAMAI_PASS_FLAG_LOB = 0x80;
constexpr uint32_t TEAMAI_PASS_FLAG_CLASS7 = 0x100;
constexpr uint32_t TEAMAI_PASS_FLAG_500 = 0x400;
constexpr uint32_t TEAMAI_PASS_FLAG_650 = 0x800;
constexpr uint32_t TEAMAI_PASS_FLAG_SHORT = 0x1000;
constexpr uint32_t TEAMAI_PASS_FLAG_CLASS2 = 0x8000;
constexpr uint32_t TEAMAI_PASS_FLAG_SLOW = 0x10000;

// 1 when the grade is 3, else 0. Outside the gate (option kind 4, play
// type 3 with an option other than 1, a drill replacing the game without a
// kind-0x13 drill) the stored grade stays and only the miss part runs.
int32_t TeamAI_RollPassOutcome(GAME_ACTOR* passer, GAME_ACTOR* receiver, MOVE_DECISION* decision,
                               const uint32_t pass_flags[2]);
// Writes grade and variant.
void TeamAI_GradePass(MOVE_DECISION* decision, GAME_ACTOR* passer, GAME_ACTOR* receiver,
                      const uint32_t pass_flags[2]);
// The grade a roll x gives against the chances of grades 0, 1, 2: each
// running sum raised to the next float above it is a threshold.
int32_t TeamAI_PickGrade(const float chances[3], float x);
int32_t TeamAI_GetPassClass(const MOVE_DECISION* decision, const GAME_ACTOR* passer, const GAME_ACTOR* receiver,
                            const uint32_t pass_flags[2]);
// Speed in cm/s of a pass of kind 0..4 over the distance (cm).
float TeamAI_GetPassSpeed(int32_t kind, float distance, uint32_t pass_flags, uint32_t kind_flags, int32_t reduced,
                          uint32_t cap_flags);
// The kind's own table, the fast replacement (kinds 0 and 2 with bit 0x800
// of the kind flags) and the option cap (kinds 0, 2, 3): the launch and the
// option flight take the speed this far and apply their own factors.
float TeamAI_GetKindPassSpeed(int32_t kind, float distance, uint32_t kind_flags);

// Bit 4 caps the pass speeds (and the move caps at 304.8 cm); 0 at the
// match start, set by the game options.
uint32_t TeamAI_GetGameplayOptionWord();
void TeamAI_SetGameplayOptionWord(uint32_t word);
