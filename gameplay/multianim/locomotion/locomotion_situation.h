// The situation mask of the locomotion set choice and the bits it joins:
// the role bits, the option bits with the approach test, the side and role
// bits of an explicit group (a set row, its mask low word the group's flag
// word), the hold mode and the user-action tests. The set choice scans
// the set table with the mask (locomotion_state.h). Tests of layers whose
// rows and rules are not identified here go through the seams
// (multianim_seams.h). Main thread only.
#pragma once
#include <cstdint>

struct ANIM_REF;
struct ANIM_CLIP;
struct GAME_ACTOR;
struct LOCOMOTION_SET;

// 0x212 while the angle from the actor to his assignment point less the
// angle to the target (or the facing) stays on the group's current side:
// within 100 degrees of a quarter turn for a held side, 90 degrees from
// side 0; else 0x222. A group on side 2 keeps 0x222 within 100 degrees
// of the negative quarter turn.
uint32_t MultiAnim_GetGroupSideBits(const LOCOMOTION_SET* group, const GAME_ACTOR* actor, const GAME_ACTOR* target);
// The same over the group's bits 4-5 and the angle from the assignment's
// target (or point) to the actor against his facing: 16 or 32.
uint64_t MultiAnim_GetGroupRoleBits(const LOCOMOTION_SET* group, const GAME_ACTOR* actor);
uint64_t MultiAnim_GetRoleBits(const GAME_ACTOR* actor, const GAME_ACTOR* target, const GAME_ACTOR* reference,
                               int32_t ball_side, const LOCOMOTION_SET* group);

// 0, 1 or 2 (2 when the hold bit is set and the player's readiness is
// positive or his rating-modifier value exceeds 5). An AI player at under
// 0.9 of full speed holds nothing; a human's zero mode reads 1 for 1/6 s
// after a computer-driven frame that held.
int32_t MultiAnim_GetHoldMode(GAME_ACTOR* actor);
int32_t MultiAnim_IsUserDefenderHoldingActions(const GAME_ACTOR* actor);
int32_t MultiAnim_IsUserActionHeld(const GAME_ACTOR* actor);
// Move 115 or the active flag 0x80000: sets 0x80000, clears 0x1000000, 1.
int32_t MultiAnim_TestUserAction22(GAME_ACTOR* actor);
int32_t MultiAnim_IsClosingOnAssignment(GAME_ACTOR* actor);
// The player the actor's assignment names: its first target when that is
// an on-court player, else its second; null none.
GAME_ACTOR* Anim_GetAssignmentBallPlayer(const GAME_ACTOR* actor);

// The option bits from the starting words (low word in bits 0-31); pair:
// the caller's second pair of words for the entry-mask test.
uint64_t MultiAnim_GetOptionBits(GAME_ACTOR* actor, uint64_t words, const GAME_ACTOR* target,
                                 const GAME_ACTOR* second, const LOCOMOTION_SET* group, int32_t skip_approach,
                                 uint64_t pair);
// 1 when the player may still approach: assignment kinds 0, 2 and 7 at
// once; else by game state, flags, facing mode and a radius about the
// attacked basket (1371.6 cm, 914.4 running; defenders' shaped by their
// man and the ball) that the player must lie beyond.
int32_t MultiAnim_AllowsApproachOption(const GAME_ACTOR* assignment, GAME_ACTOR* actor, const GAME_ACTOR* other,
                                       const LOCOMOTION_SET* group, int32_t run);

uint64_t MultiAnim_BuildSituationMask(int32_t first_time, GAME_ACTOR* actor, const LOCOMOTION_SET* given,
                                      int32_t facing_flag);

// ---- Group entries: the heading a two-actor group entry starts with and
// the turn its second actor needs. A group entry names its animations
// (multi-actor resources, resolved on first use), a heading mode and the
// actor that plays part 0.
struct MULTIANIM_GROUP_ENTRY {
  ANIM_REF* refs;
  int32_t count;
  int32_t heading_mode;  // 0..5
  int32_t lead;          // 1: the second actor plays part 0
};

// Heading modes 0, 1, 5: the actor's facing; 2 toward the basket his side
// attacks; 3 toward the other actor; 4 halfway between toward the ball
// (its handler, else the current ball) and toward that basket.
int32_t MultiAnim_GetEntryFacing(const GAME_ACTOR* actor, const GAME_ACTOR* other, int32_t mode);
// The heading that brings the clip's whole root travel, started from the
// actor at his facing, to end facing the target: the angle from that end
// point to the target less the clip's end turn.
int32_t MultiAnim_CorrectHeadingForAnim(const GAME_ACTOR* actor, const ANIM_CLIP* clip, const float target[4]);
// As the entry facing, with the clip's correction for mode 1 (toward the
// ball handler, else the ball) and mode 5 (toward the other actor).
int32_t MultiAnim_GetGroupEntryHeading(const GAME_ACTOR* actor, const GAME_ACTOR* other, int32_t mode,
                                       const ANIM_CLIP* clip);
// The turn (signed 16-bit, from his motion heading at the end) that makes
// the second actor face the lead's end point when the entry's animation
// index plays at the scale; 1 when written. Nothing when the second actor
// faces 70 degrees or more off the way to his placed start.
int32_t MultiAnim_PredictGroupEntryTurn(GAME_ACTOR* a, GAME_ACTOR* b, float scale, MULTIANIM_GROUP_ENTRY* entry,
                                        int32_t index, int32_t* out_turn);

// The seven group tables of the game start; no rows ship, so each is
// empty.
struct MULTIANIM_GROUP_TABLE {
  int32_t count;
  MULTIANIM_GROUP_ENTRY* entries;
};
constexpr int32_t MULTIANIM_GROUP_TABLES = 7;
extern MULTIANIM_GROUP_TABLE MULTIANIM_GROUP_TABLE_SET[MULTIANIM_GROUP_TABLES];
// Every entry's named references looked up in the animation group, then
// in any group; a missing name stores none.
void MultiAnim_ResolveGroupTable(MULTIANIM_GROUP_TABLE* table);
void MultiAnim_ResolveGroupTables();
