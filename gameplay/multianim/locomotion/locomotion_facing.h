// The locomotion state's facing functions of this subsystem (one per facing
// mode of the facing table) and the off-ball defender's help weight. Each
// facing function answers a 16-bit angle and first marks both turn sides
// (active flags 0x4 | 0x8) and forgets the remembered sides (0x20, 0x40).
// Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// The attacker's target; a defender on the ball handler's matchup faces
// him as the on-ball defender, the others face as help defenders.
int32_t MultiAnim_FaceDefault(GAME_ACTOR* actor);        // mode 0
int32_t MultiAnim_FaceAssignment(GAME_ACTOR* actor);     // mode 1
int32_t MultiAnim_FaceMatchup(GAME_ACTOR* actor);        // mode 2
int32_t MultiAnim_FaceStickOrMove(GAME_ACTOR* actor);    // modes 3 and 14
int32_t MultiAnim_FaceReferencePoint(GAME_ACTOR* actor); // mode 6
int32_t MultiAnim_FaceFocusActor(GAME_ACTOR* actor);     // mode 7
int32_t MultiAnim_FaceDesired(GAME_ACTOR* actor);        // mode 11
// The forced angle under forced mode 13, else the state's stored assisted
// facing, else the actor's facing.
int32_t MultiAnim_FaceHeldAngle(GAME_ACTOR* actor);      // mode 13
// A computer or assisted attacker: the angle his top behaviour row keeps
// (R2 word 30, R3 and R8 word 18), else toward his nearest team-mate.
int32_t MultiAnim_FaceLinkedTeammate(GAME_ACTOR* actor); // mode 15
int32_t MultiAnim_KeepFacing(GAME_ACTOR* actor);         // mode 16

// An attacker's target: his facing with the ball, else toward his
// assignment point (his facing without one). Marks both sides.
int32_t MultiAnim_FaceOffenceTarget(GAME_ACTOR* actor);
// The on-ball defender: toward his man (led 0.3 s when the man runs without
// a dribble move of 0x17) with a side offset near the basket, turned by a
// weight of the team AI's curves that drops to 0 at its threshold (0.4
// with no side recorded); a turn over 90 degrees keeps the recorded side
// (active 0x4 positive, 0x8 negative), else both sides are marked.
int32_t MultiAnim_FaceBallHandlerAsDefender(GAME_ACTOR* actor);
// The off-ball defender: between facing the ball reference (the player his
// assignment names, else the ball handler) and facing his man, by the help
// weight. Near a half turn each angle keeps the side it had (5 degrees of
// hysteresis, remembered in active flags 0x40 and 0x20); both turn sides
// cleared. Without a man or a reference: toward the assignment point.
int32_t MultiAnim_FaceAsHelpDefender(GAME_ACTOR* actor);

// The mode of the frame: a forced mode while the player is in the state
// (and not computer-stopped), else by ball, behaviour rows, set class,
// stick and team (the user attacker far from the handler's assignment
// point turns to the stick: 0.9 and 365.76 cm, 0.2 and 304.8 cm once in
// mode 3). Stores it as the last frame's mode and answers its facing.
int32_t MultiAnim_ChooseFacingMode(GAME_ACTOR* actor);
// A defender facing his man (mode 2): assignment mode none of 3, 4, 9,
// active flag 0x40000, not the ball handler's matchup; 0 for flags 1 and 4.
int32_t MultiAnim_ShouldFaceMatchup(GAME_ACTOR* actor, int32_t flag);
// Mode 12: not a defender, an active kind of 0, 1, 3, 4 or 6, and row R4,
// R5 or R6 held.
int32_t MultiAnim_WantsMode12(GAME_ACTOR* actor);

// 1 when an actor that is not an on-court player may face its assignment
// (mode 1): it carries no ball and, in game state 10, stands outside the
// court beyond 243.84 cm on the attacked half.
int32_t MultiAnim_FacesCourtFreely(const GAME_ACTOR* actor);

// How far the off-ball defender a turns from the ball toward his man m
// (0..0.5): by m's distance to the attacked basket, less while a stands
// behind m on the ball line or off the man-basket side.
float MultiAnim_GetHelpWeight(const GAME_ACTOR* a, const GAME_ACTOR* m, const GAME_ACTOR* ball);
