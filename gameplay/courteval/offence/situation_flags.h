// The situation flags of a move decision: before a player P's next move is
// chosen, his situation relative to a reference player V (the ball handler
// or passer) is classified into a situation kind and the two flag words of
// his MOVE_DECISION, the move target is chosen, and the request flags and
// a few measures are stored. The pass-target score is the same build with
// the current option's openness. "Depth" is z times the offence's attack
// direction. Main thread only; draws use the game generator.
#pragma once
#include <cstdint>

#include "gameplay/courteval/offence/move_decision.h"

struct GAME_ACTOR;

// Fills the record (cleared by the caller) for P relative to V; returns the
// facing offset.
int32_t CourtEval_BuildSituationFlags(MOVE_DECISION* record, GAME_ACTOR* reference, GAME_ACTOR* player,
                                      uint32_t request_flags);
// Clears a record, builds it with the request flags | 0x20100, copies it to
// out when given; the current option's openness, 0 without an option.
float CourtEval_ScorePassTarget(MOVE_DECISION* out, GAME_ACTOR* reference, GAME_ACTOR* player,
                                uint32_t request_flags);
// 0..4.
int32_t CourtEval_GetSituationKind(GAME_ACTOR* reference, GAME_ACTOR* player);

// The tests of the flags.
int32_t CourtEval_IsBackingOut(const GAME_ACTOR* player, const GAME_ACTOR* reference);
int32_t CourtEval_IsCutOpen(const GAME_ACTOR* player, const GAME_ACTOR* reference);
int32_t CourtEval_IsAggressiveOption(const MOVE_DECISION* record, const GAME_ACTOR* player,
                                     const GAME_ACTOR* reference);
int32_t CourtEval_IsTeammateInCone(const MOVE_DECISION* record, const GAME_ACTOR* player);
int32_t CourtEval_IsPullUpChance(const MOVE_DECISION* record, const GAME_ACTOR* player);
// Three-point range of the attacked basket: in the corners (depth above
// 1005.84 cm) beyond |x| 640.08, or more than 693.42 cm out.
int32_t CourtEval_IsAtThreeRange(const float point[4]);
// No defender (the opponents of the offence), each at its position plus 0.3 s
// of its velocity, inside the strip from the point toward the attacked basket.
int32_t CourtEval_IsLaneFree(const float point[4], float along, float half_width);
int32_t CourtEval_IsPointBehindPlayer(const GAME_ACTOR* player, const float point[4]);
// The finish approach (P ahead 0.2 s within 609.6 cm, a target set within 35°
// of his way to it, the point-behind test), then the lane-free test.
int32_t CourtEval_IsFinishApproachOpen(const MOVE_DECISION* record, const GAME_ACTOR* player);
int32_t CourtEval_IsFinishLaneOpen(const MOVE_DECISION* record, const GAME_ACTOR* player);
int32_t CourtEval_IsSituationStill(const GAME_ACTOR* reference, const GAME_ACTOR* player);
void CourtEval_PrepareDecisionPoint(uint32_t request_flags, const GAME_ACTOR* reference, MOVE_DECISION* record);
