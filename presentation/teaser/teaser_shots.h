// The dunk and jumper moments' set-ups on the featured player: the dunk
// drawn from the dunk rows of the player's dunk package for his hand and
// started from its approach point, the jump shot played from a fixed spot
// against a defender placed between the shooter and the basket. Random
// draws come from the presentation's generator (the teaser never moves the
// game's sequence). Main thread only.
#pragma once
#include <cstdint>

struct BALL_SIGNATURE_ROW;
struct GAME_ACTOR;
struct PLAYERDATA;
class DUNK_ANIMATION;

// The dunk rows are the signature rows of this kind, keyed by package.
constexpr int32_t TEASER_DUNK_KIND = 18;
constexpr int32_t TEASER_DUNK_DRAWS = 10;
constexpr int32_t TEASER_JUMPER_KIND = 16;
constexpr float TEASER_BASKET_Z = 1274.445f;
// The dunk state the featured player is put into, by requested move 26.
constexpr int32_t TEASER_DUNK_MOVE = 26;
constexpr int32_t TEASER_DUNK_TAKE_OFF_EVENT = 40;
// How far in front of the shooter, toward the basket, the defender stands
// (cm), and how far off the line to the basket (16-bit angle either side).
constexpr float TEASER_DEFENDER_NEAR = 91.44f;
constexpr float TEASER_DEFENDER_FAR = 152.4f;
constexpr int32_t TEASER_DEFENDER_SPREAD = 0x0E00;

// Bits 0-5 of the row's word at byte 296; 0 and 36 read as package 1.
int32_t Presentation_GetTeaserDunkPackage(const PLAYERDATA* player);
// 1 when the row serves the hand (side bit 0 the right hand, bit 1 the left).
int32_t Presentation_DoesDunkFitHand(const BALL_SIGNATURE_ROW* row, int32_t handedness);
// Up to ten uniform draws from the package's rows until one fits the hand;
// the last draw when none fits; null for an empty list or no player.
const BALL_SIGNATURE_ROW* Presentation_ChooseTeaserDunk(const PLAYERDATA* player);
// The row's approach point and heading for the offence direction d: the
// mean approach distance (feet) and angle (degrees) as a polar offset from
// the basket at (0, 0, d x 1274.445), facing the basket.
void Presentation_GetTeaserDunkStart(const BALL_SIGNATURE_ROW* row, int32_t d, float out[4], int32_t* heading);
// d: the offence direction, negated for a player whose side bits are not 0.
int32_t Presentation_GetTeaserShotDirection(GAME_ACTOR* actor);

// The dunk chosen, the player put on its approach point with the ball and
// started into the dunk state. 1 when a dunk was chosen.
int32_t Presentation_SetupTeaserDunk(DUNK_ANIMATION* moment, GAME_ACTOR* actor);
// The chosen dunk row while the teaser plays a dunk moment, else null.
const BALL_SIGNATURE_ROW* Presentation_GetTeaserDunk();

// The shooter's signature jump shot for his hand played at (-580, 0, 1000
// d) facing the basket, with the ball, in the teaser's single state. 1
// when a clip played.
int32_t Presentation_SetupTeaserJumper(GAME_ACTOR* shooter);
// The defender at a point between the shooter and the basket, turned to
// him and started in the single teaser state; r1, r2 in [0, 1) the draws.
void Presentation_GetTeaserDefenderPoint(GAME_ACTOR* shooter, const float basket[4], float r1, float r2, float out[4],
                                         int32_t* heading);
int32_t Presentation_SetupTeaserDefender(GAME_ACTOR* defender, GAME_ACTOR* shooter, const float basket[4]);
