// The required control of a move-drill step. A step stores each stick's
// requirement as a direction word: what the direction is measured from
// (the attacked basket seen from where the player stood when the step
// began, the opponent, the physics heading, the facing captured once per
// attempt, the ball handler's opponent, or else the facing when the step
// began), by how much it is turned, and when the turn is mirrored. The
// step's actions are mapped through the user's bindings to action bits.
// Near the end of a step (past its lead time, within its hold) the stick
// part leads into the next step. The reference point, facing and the
// mirroring latches live in the tracker record and belong to the attempt.
// Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/players/drills/move_drill_tracker.h"

struct GAME_ACTOR;

// Direction-word bits: the base (first set of 0, 1, 2, 5, 6 decides), the
// offset (first set of 13..18 decides; none is 0) and the mirror tests.
constexpr uint32_t DRILL_DIR_BASKET = 1u << 0;
constexpr uint32_t DRILL_DIR_OPPONENT = 1u << 1;
constexpr uint32_t DRILL_DIR_HEADING = 1u << 2;
constexpr uint32_t DRILL_DIR_CAPTURED_FACING = 1u << 5;
constexpr uint32_t DRILL_DIR_HANDLER_OPPONENT = 1u << 6;
constexpr uint32_t DRILL_DIR_MIRROR = 1u << 8;
constexpr uint32_t DRILL_DIR_MIRROR_BALL = 1u << 9;
constexpr uint32_t DRILL_DIR_MIRROR_NO_BALL = 1u << 10;
constexpr uint32_t DRILL_DIR_MIRROR_COIN = 1u << 11;
constexpr uint32_t DRILL_DIR_MIRROR_NO_COIN = 1u << 12;
constexpr uint32_t DRILL_DIR_NO_OFFSET = 1u << 13;
constexpr uint32_t DRILL_DIR_OFFSET_23 = 1u << 14;
constexpr uint32_t DRILL_DIR_OFFSET_45 = 1u << 15;
constexpr uint32_t DRILL_DIR_OFFSET_90 = 1u << 16;
constexpr uint32_t DRILL_DIR_OFFSET_135 = 1u << 17;
constexpr uint32_t DRILL_DIR_OFFSET_180 = 1u << 18;
constexpr uint32_t DRILL_DIR_MIRROR_SIDE0 = 1u << 23;
constexpr uint32_t DRILL_DIR_MIRROR_SIDE1 = 1u << 24;

// 1 with the required control of the active step (mode 2 or 3; group -1
// in mode 3); 0 when no step is active.
int32_t Player_GetDrillStepPrompt(int32_t mode, MoveDrillStepWindow* window, float current_time, GAME_ACTOR* actor,
                                  const MoveDrillSequence* sequence, float base_time, int32_t group_index,
                                  ControlSnapshot* out);
// Empty for a computer-controlled actor.
void Player_BuildDrillStepSnapshot(GAME_ACTOR* actor, const MoveDrillStep* step, ControlSnapshot* out);
void Player_GetDrillStickDirection(uint32_t word, GAME_ACTOR* actor, float* weight, int32_t* angle);
int32_t Player_GetAngleFromDrillPointToBasket();
