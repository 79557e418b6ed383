// Small operations the gameplay code of several modules shares: distances
// to the attacked basket, the court clamp, the per-frame snapshot of every
// actor's physics, the team play-book keys and the keep option of a
// running set play. Main thread only.
#pragma once
#include <cstdint>

class KZTEXT;
struct PLAY_RECORD;
struct GAME_ACTOR;
struct PLAYERDATA;
struct SetPlayState;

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
// The angle the actor should face the basket with: toward the basket his
// own team attacks, or his own facing in the local variant 2, in a game
// type of kind 2 and at a throw-in of a game type with rule bit 10; the
// override kinds 37 and 38 (with their flag clear) turn him to the other
// basket.
int32_t MultiAnim_FacingTowardBasket(const GAME_ACTOR* actor);
// A slide over a window of time: the displacement to cover, the share
// covered so far, the time since the slide began and the window's length.
struct MULTIANIM_SLIDE_RECORD {
  float displacement[2];  // x, z (cm)
  float progress;         // 0..1
  float elapsed;          // s
  float window;           // s
};
// One frame of the slide: the elapsed time grows by the frame step and the
// actor moves by the smoothstep share of the displacement gained since the
// last step (none once the window is over).
void MultiAnim_StepSlide(GAME_ACTOR* actor, MULTIANIM_SLIDE_RECORD* slide);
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
void MultiAnim_ResolveKeepOption(SetPlayState* play);
void MultiAnim_SetBit0(int32_t* word);
// 1 once the ball's match start sequence has reached its last phase (2).
int32_t MultiAnim_IsStartSequenceDone();
// 0 in play types 3 to 7; in the others the presentation's free-play test.
int32_t MultiAnim_IsFreePlayType();

// 0 unless the actor's controller holds its action button (bit 0 under
// computer control or assist, bit 2 for a user without assist); then 2
// when his per-game state's first action modifier is above 0 or the
// second above 5, else 1.
int32_t MultiAnim_GetActionLevel(const GAME_ACTOR* actor);
// The game-flow word the script natives read: 0, and 2 or 3.
int32_t MultiAnim_IsFlowWordZero();
int32_t MultiAnim_IsFlowWord2Or3();

// The event tracker: five rows, each with an optional reset operation
// (run with 0), and each team's play-tracker words of its scouting block.
// ResetTracker: the rows reset and the actor's team's tracker words
// cleared and made active (nothing without an actor on a team); ClearTracker:
// the rows reset and both teams' words cleared, their active words kept;
// ResetTrackerAll: the same with the active words and the ball-watch
// actors cleared too.
constexpr int32_t MULTIANIM_TRACKER_ROWS = 5;
using MULTIANIM_TRACKER_RESET = void (*)(int32_t value);
void MultiAnim_SetTrackerReset(int32_t row, MULTIANIM_TRACKER_RESET reset);  // null: none
void MultiAnim_ResetTracker(GAME_ACTOR* actor);
void MultiAnim_ResetTrackerAll();
void MultiAnim_ClearTracker();

// 1 when the actor's animation flag word A carries the hand mark (0x20).
int32_t MultiAnim_HasHandMark(const GAME_ACTOR* actor);
// 1 when the play row's flag word has either inbound bit (0x600).
int32_t MultiAnim_PlayStepHasFlags600(const PLAY_RECORD* step);
// Play attributes 01 and 02 together; 03 and 04 each only from 40 up
// (else 0). A null player counts 0.
float MultiAnim_SumAttributes01And02(const PLAYERDATA* player);
int32_t MultiAnim_Attribute03IfSet(const PLAYERDATA* player);
int32_t MultiAnim_Attribute04IfSet(const PLAYERDATA* player);

// The front-end setting words 1..8 that the front-end screens set and the
// presentation reads: words 2..7 have a setter, words 1 and 8 are read
// only. A word outside 1..8 reads 0; a set outside 2..7 is ignored.
constexpr int32_t MULTIANIM_FRONT_END_WORDS = 8;
int32_t MultiAnim_GetFrontEndWord(int32_t word);
void MultiAnim_SetFrontEndWord(int32_t word, int32_t value);

// The localized play-book line with one argument that writes the name of
// the team's play book (nothing for a team without one).
constexpr uint32_t MULTIANIM_PLAY_BOOK_TEXT = 0x21a596c6u;
void MultiAnim_PrintPlayBookText(KZTEXT* text, int32_t team_key);
