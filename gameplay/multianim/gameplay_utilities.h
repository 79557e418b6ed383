// Small operations the gameplay code of several modules shares: distances
// to the attacked basket, the court clamp, the per-frame snapshot of every
// actor's physics, the team play-book keys and the keep option of a
// running set play. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct PLAY_STATE;

constexpr float MULTIANIM_COURT_HALF_WIDTH = 762.0f;
constexpr float MULTIANIM_COURT_HALF_LENGTH = 1432.56f;
constexpr float MULTIANIM_BASKET_Z = 1274.445f;
constexpr int32_t MULTIANIM_PLAY_BOOK_SLOTS = 50;

// Squared planar distance from the point to the basket the offence attacks
// (team record 0's direction when no offence is set).
float MultiAnim_SquaredDistToBasketPoint(const float point[4]);
// The same for the actor's position: the offence's basket, or without an
// offence the one the actor's own team (team record 0 for actors without
// one) attacks.
float MultiAnim_SquaredDistToBasket(const GAME_ACTOR* actor);
float MultiAnim_SquaredDistToOwnBasket(const GAME_ACTOR* actor);
// The 16-bit angle from the actor to the basket of MultiAnim_SquaredDistToBasket.
int32_t MultiAnim_AngleToBasket(const GAME_ACTOR* actor);
// The point's x and z clamped to the court grown by the margin, in place.
void MultiAnim_ClampToCourt(float point[4], float margin);
// Once a frame: every actor's previous-frame physics words become its
// current ones.
void MultiAnim_SnapshotActorPhysics();
// The key of the slot in the play book of the team key; 0 for a slot
// outside 0..49 or a team without a play book.
int32_t MultiAnim_GetPlayBookKey(int32_t team_key, int32_t slot);
// In option phase 2 only: the passer and receiver act again, the option
// owner's branch becomes the current word, and the option ends.
void MultiAnim_ResolveKeepOption(PLAY_STATE* play);
void MultiAnim_SetBit0(int32_t* word);
