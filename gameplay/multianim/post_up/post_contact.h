// Back-down pairing: a post player (the back-down state, Player_PostState)
// and his defender (the back-down defence state) bound into one contact.
// The contact fields live in both actors' ANIM_STATE (backdown); binding a
// contact writes the slot (0..23) and the partners into both, switches the
// actor's AI mode by the slot's row and tells a running tutorial drill.
// Every move, step, turn, shove or release plays one pair record of the
// contact-animation tables through MultiAnim_PlayPairRecord. The tests
// and move filters here are plain functions of the actors' state. A slot
// outside 0..23 (another module's entry may write one) reads no row. Main
// thread only.
#pragma once
#include <cstdint>

struct ANIM_CLIP;
struct ANIM_STATE;
struct GAME_ACTOR;
struct MULTIANIM_PAIR_RECORD;
struct REACTION_MODE;

constexpr int32_t MULTIANIM_CONTACT_SLOTS = 24;
constexpr uint8_t MULTIANIM_SLOT_FEEDBACK = 0x80;  // with the mode in the low bits
// The per-slot AI mode byte: 0 none, 16 or 17, or the feedback bit with 16.
extern const uint8_t MULTIANIM_CONTACT_SLOT_MODES[MULTIANIM_CONTACT_SLOTS];
// The contact mode rows of AI modes 16 and 17 (the team AI's rows; they
// only count their time).
extern const REACTION_MODE MULTIANIM_CONTACT_MODE_16;
extern const REACTION_MODE MULTIANIM_CONTACT_MODE_17;
constexpr float MULTIANIM_BACKDOWN_END_DISTANCE = 762.0f;   // 25 ft
constexpr float MULTIANIM_BACKDOWN_KEEP_DISTANCE = 213.36f; // 7 ft
constexpr float MULTIANIM_SWITCH_SIDES_DISTANCE = 152.4f;
constexpr float MULTIANIM_SECTOR_OPEN_DISTANCE = 121.92f;

// The most recent contact reaction.
struct MULTIANIM_LAST_CONTACT {
  int32_t level;
  int32_t reaction_kind;
  int32_t side_code;
  int32_t event_code;
  int32_t direction_code;
  GAME_ACTOR* partner;
};
MULTIANIM_LAST_CONTACT* MultiAnim_GetLastContact();
// The module-wide back-down records as at a game start: the last contact,
// the last turn level and the reaction queue.
void MultiAnim_ResetBackDown();

// The attacked basket of the actor's team (x 0, z direction x 1274.445)
// and the actor's planar distance and 16-bit angle to it.
float MultiAnim_GetBackDownBasketDistance(const GAME_ACTOR* actor);
int32_t MultiAnim_GetBackDownBasketAngle(const GAME_ACTOR* from, const GAME_ACTOR* team_of);
int32_t MultiAnim_InBackDownState(const GAME_ACTOR* actor);

void MultiAnim_BindContact(GAME_ACTOR* actor, GAME_ACTOR* partner, int32_t slot, int32_t notice_first);
void MultiAnim_DeliverContactNotice(GAME_ACTOR* actor);
void MultiAnim_RebindAfterContactAnimation(GAME_ACTOR* post);
void MultiAnim_PlayPairRecord(GAME_ACTOR* post, GAME_ACTOR* partner, int32_t side, int32_t extra_heading,
                              float start_time, const MULTIANIM_PAIR_RECORD* record);
// Hand flags (bits 22 and 23 of flag word A) into a playback hand mode.
void MultiAnim_ApplyHandFlagMode(GAME_ACTOR* actor);

int32_t MultiAnim_ShouldEndBackDown(GAME_ACTOR* post);
int32_t MultiAnim_IsBackDownBroken(GAME_ACTOR* actor);
int32_t MultiAnim_UpdateFaceUpFlag(GAME_ACTOR* actor, float now);
int32_t MultiAnim_IsStickOffBasketLine(GAME_ACTOR* actor, int32_t* hold_flag, int32_t limit);
int32_t MultiAnim_CanSwitchSides(const GAME_ACTOR* actor);
int32_t MultiAnim_IsSectorOpen(const GAME_ACTOR* actor, int32_t sector);
int32_t MultiAnim_GetLaneSide(const GAME_ACTOR* actor, const GAME_ACTOR* reference);
int32_t MultiAnim_CanStartPostMove(const ANIM_STATE* state);
int32_t MultiAnim_IsMoveAllowedInBackDown(const GAME_ACTOR* actor, int32_t move);
int32_t MultiAnim_IsMoveAllowedInPost(const ANIM_STATE* state, int32_t move);
int32_t MultiAnim_GetStepMoveArgument(const GAME_ACTOR* actor, int32_t move, int32_t fallback);
int32_t MultiAnim_GetStepFootEvent(const ANIM_CLIP* clip);
int32_t MultiAnim_IsInHeldBallState(const GAME_ACTOR* actor);
int32_t MultiAnim_IsHeldBallState(const GAME_ACTOR* actor);
int32_t MultiAnim_IsMoveBlockedByDrill(int32_t move);

// Shared small helpers of the back-down modules.
int32_t MultiAnim_Signed16(int32_t angle);
float MultiAnim_RandomFloat();
// The actor's rating (0 without a per-game state).
float MultiAnim_BackDownRating(const GAME_ACTOR* actor, int32_t index);
// A human controller without assist flags.
int32_t MultiAnim_IsHumanWithoutAssist(const GAME_ACTOR* actor);
int32_t MultiAnim_IsComputerControlled(const GAME_ACTOR* actor);
// Unlocks the actor's state and switches it to free movement.
void MultiAnim_FreeFromBackDown(GAME_ACTOR* actor);
// A running drill of kind 3 or 4 with drill flags 0x3c00: its forced
// contact outcome, else -1.
int32_t MultiAnim_GetForcedContactOutcome();
