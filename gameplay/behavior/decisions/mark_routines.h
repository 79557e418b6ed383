// The small routines of the defensive marking: the pull of a mark point
// toward the basket ahead of a driving opponent, the scale on the distance
// to the mark point, the far mark distance, the rule that makes a defender
// stand his ground against a holder who backs into him, the partner of a
// helping defender, and whether a defender stands set in front of a ball
// handler.
//
// B is the attacked basket (0, 0, d x 1274.445) with d the offence's attack
// direction; distances are planar; a holder counts only when an on-court
// player holds the current ball (none in the local variant 2). A defender's
// assignment is the actor he is assigned to: its position is his target
// point and its velocity the target's second vector. None keeps state;
// only the pull and the stand-ground rule write, and only the point passed.
// Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// Moves the mark point along its line to the basket to where the actor's
// matched opponent will be 0.3 x k s ahead (k his speed toward the basket
// / 152.4, at most 1.0, 1.5 with the loose flag), kept 91.44 inside the
// court; nothing when that is not nearer the basket than the point.
void Behavior_PullMarkTowardBasket(const GAME_ACTOR* actor, float point[4], const GAME_ACTOR* marked, int32_t loose);
// The smaller of the angle table (target off the line to the basket) and
// the depth table (the assignment's look-ahead point near the basket).
float Behavior_GetMarkDistanceScale(const GAME_ACTOR* actor, const float target[4], int32_t hurry);
// D[5], or 0.4 D[5] + 0.6 D[4] while the matched opponent holds the ball.
float Behavior_GetFarMarkDistance(const GAME_ACTOR* actor, const float distances[6]);
// The target becomes the defender's own position (height 0) when the
// marked holder backs into him and he was within 60.96 of his target on
// the previous run.
void Behavior_StandGroundAgainstHolder(const GAME_ACTOR* marked, float target[4], const GAME_ACTOR* actor,
                                       float last_distance);
// The handler's own defender, else the doubling defender, else the first
// helping team-mate; never the actor. The help block's word 6 is the
// handler.
GAME_ACTOR* Behavior_FindHelpPartner(const void* help_block, const GAME_ACTOR* actor);
int32_t Behavior_IsDefenderSetAgainst(const GAME_ACTOR* defender, const GAME_ACTOR* handler);
