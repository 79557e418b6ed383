/*
 * Answers both weights without reading the actor, so null is accepted.
 */
#include "gameplay/players/attribute_weights.h"

float Player_GetAttribute115WeightI(const GAME_ACTOR*) { return 0.0f; }
float Player_GetAttribute115WeightJ(const GAME_ACTOR*) { return 0.0f; }
