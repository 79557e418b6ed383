// The pass risk roll toward a receiver at or cutting to the basket, and
// the test of whether an actor's state holds up play. Draws come from the
// game generator in the order the roll lists. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// The point tables of the roll: (x, y) pairs.
extern const float PASS_RISK_LANE_RATING[8];   // skill
extern const float PASS_RISK_LANE_HEIGHT[8];   // opponent minus receiver height, cm
extern const float PASS_RISK_OPEN_LANE[4];     // skill
extern const float PASS_RISK_LONG_PASS[6];     // skill

constexpr float PASS_RISK_AIRBORNE = 30.48f;      // cm of root height
constexpr float PASS_RISK_LANE_HALF = 36.576f;    // cm each side at the receiver
constexpr float PASS_RISK_LANE_SPREAD = 0.08f;    // of the length, added at the basket
constexpr float PASS_RISK_LONG_DISTANCE = 1066.8f;

// min(0.333 (receiver ratings 40 + 24 + 39), passer rating 10).
float MultiAnim_GetPassRiskSkill(const GAME_ACTOR* passer, const GAME_ACTOR* receiver);
// 1 when (x, z) of the point lies in the lane from the receiver's floor
// position to the basket he attacks.
int32_t MultiAnim_IsInPassRiskLane(const GAME_ACTOR* receiver, const float point[4]);
// 1 when the pass is at risk; second (may be null) is set only then, by the
// last draw.
int32_t MultiAnim_RollPassRisk(GAME_ACTOR* passer, GAME_ACTOR* receiver, int32_t backward, int32_t* second);
int32_t MultiAnim_IsPlayHeld(const GAME_ACTOR* actor);
