// The geometry of a back-down contact: the post player's stick sector
// relative to his basket line, the turn offset of a sector, the contact
// geometry of the defender's push (strength and direction class), the
// side code and hold level of the defender, the weighted draw of a contact
// level from rating differences, and the turn step that plays one pair
// record of the two turn arrays and binds slot 7 (same side) or 8 (side
// switch). Also the stick push test, the face-up turn toward the stick,
// and two helpers of the locomotion state: a defender's wanted turn and
// the requested-move mask toward an assignment. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// One row of a contact-level table: a rating-difference threshold, then
// three columns of seven level weights.
struct MULTIANIM_LEVEL_ROW {
  float threshold;
  float weights[3][7];
};
static_assert(sizeof(MULTIANIM_LEVEL_ROW) == 22 * 4, "a threshold and three columns of seven");
extern const MULTIANIM_LEVEL_ROW MULTIANIM_HOLD_LEVEL_TABLE[3];
// The direction class of the eight 0x2000 sectors of (stick - basket line + 0x8000).
extern const int32_t MULTIANIM_DIRECTION_CLASSES[8];

int32_t MultiAnim_GetStickSector(GAME_ACTOR* actor, int32_t* out_relative, int32_t use_hold);
int32_t MultiAnim_GetTurnOffset(const GAME_ACTOR* actor, const GAME_ACTOR* partner, int32_t sector);
void MultiAnim_GetContactGeometry(const GAME_ACTOR* post, const GAME_ACTOR* defender, float* out_strength,
                                  int32_t* out_class);
int32_t MultiAnim_GetPairSideCode(const GAME_ACTOR* post, const GAME_ACTOR* defender, int32_t kind,
                                  int32_t wanted_class);
int32_t MultiAnim_GetHoldLevel(GAME_ACTOR* post, GAME_ACTOR* defender);
int32_t MultiAnim_DrawContactLevel(int32_t kind, const GAME_ACTOR* post, int32_t column, const GAME_ACTOR* defender,
                                   const MULTIANIM_LEVEL_ROW* table, int32_t rows);
// The seven weights at x between the rows of a level table: row r's
// threshold at rows[r x stride], its weights from offset on; the first
// row from 1 whose threshold is above x (the last when none) and the one
// before it, clamped at the ends.
void MultiAnim_InterpolateLevelRows(const float* rows, int32_t stride, int32_t count, int32_t offset, float x,
                                    float out[7]);
// level -1: the hold level.
void MultiAnim_PlayTurnStep(GAME_ACTOR* post, GAME_ACTOR* defender, int32_t sector, int32_t level);
int32_t MultiAnim_GetLastTurnLevel();
void MultiAnim_SetLastTurnLevel(int32_t level);
int32_t MultiAnim_IsStickPushed(const GAME_ACTOR* actor, int32_t use_hold);
void MultiAnim_TurnFaceUpTowardStick(GAME_ACTOR* actor);
// Low word in bits 0..31, high word in bits 32..63.
uint64_t MultiAnim_GetRequestedMoveMask(GAME_ACTOR* actor);
int32_t MultiAnim_GetWantedTurn(GAME_ACTOR* actor, int32_t turn, int32_t assisted, uint64_t mask);
