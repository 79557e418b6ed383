// The dribble-move rows and what the locomotion of a ball carrier answers
// about them: a constant row names its clips (the base and three
// variants) and keeps eight words, the third and fourth its flag words
// (bits 8-9 of the fourth the variant), the high half of the sixth its
// angle (tenths of a degree), the seventh its start frame (low half) and
// second frame (high half). A carrier's moves are six-word records in his
// animation state (ANIM_DRIBBLE_MOVE). The locomotion step that fills the
// new record, the blend, the animation choice, the turns, the play and the
// step's end are named entries nobody fills yet: empty, no blend is
// computed (0), no animation is chosen, every turn is 0, nothing plays, no
// row is a crossover, no user turn is allowed and no team has a first
// assignment. Main thread only.
#pragma once
#include <cstdint>

struct ANIM_CLIP;
struct ANIM_DRIBBLE_MOVE;
struct ANIM_STATE_DESC;
struct GAME_ACTOR;
struct TEAM_GAME_RECORD;

struct MULTIANIM_DRIBBLE_ROW {
  const ANIM_CLIP* animations[4];  // the base, variants 1..3
  uint32_t words[8];
};
constexpr float MULTIANIM_DRIBBLE_FRAME = 1.0f / 60.0f;
inline uint32_t MultiAnim_RowFlags(const MULTIANIM_DRIBBLE_ROW* r) { return r ? r->words[2] : 0u; }
inline uint32_t MultiAnim_RowFlags2(const MULTIANIM_DRIBBLE_ROW* r) { return r ? r->words[3] : 0u; }
inline int32_t MultiAnim_RowStartFrame(const MULTIANIM_DRIBBLE_ROW* r) {
  return r ? static_cast<int32_t>(r->words[6] & 0xffffu) : 0;
}
inline int32_t MultiAnim_RowSecondFrame(const MULTIANIM_DRIBBLE_ROW* r) {
  return r ? static_cast<int32_t>(r->words[6] >> 16) : 0;
}
// The row's clip by the variant bits 8-9 of its fourth word.
const ANIM_CLIP* MultiAnim_GetRowAnimation(const MULTIANIM_DRIBBLE_ROW* row);
// The row's angle field (the high half of its sixth word, tenths of a
// degree) in 16-bit angle units.
int32_t MultiAnim_GetRowAngle(const MULTIANIM_DRIBBLE_ROW* row);
// Non-zero when the row's third word masked with 0x330000 is 0x10000,
// 0x20000 or 0x100000 and its fourth word has bit 30 set.
int32_t MultiAnim_RowWantsFollowUp(const MULTIANIM_DRIBBLE_ROW* row);

// A move's blend: its time, turn and two direction vectors.
struct MULTIANIM_DRIBBLE_BLEND {
  float time;
  int32_t turn;
  float vectors[2][4];
};

struct MULTIANIM_DRIBBLE_SEAMS {
  void (*MultiAnim_ComputeDribbleBlend)(GAME_ACTOR* actor, const ANIM_DRIBBLE_MOVE* move, MULTIANIM_DRIBBLE_BLEND* out);
  int32_t (*MultiAnim_ChooseDribbleAnim)(GAME_ACTOR* actor, const MULTIANIM_DRIBBLE_ROW* row, uint32_t flags,
                                         int32_t zero);
  const void* (*MultiAnim_GetDribbleEntry)(const MULTIANIM_DRIBBLE_ROW* row, GAME_ACTOR* actor, int32_t one);
  // Turns are in 16-bit angle units.
  float (*MultiAnim_DribbleTurn)(GAME_ACTOR* actor, const ANIM_DRIBBLE_MOVE* move, float weight, int32_t one);
  int32_t (*MultiAnim_GetRowTurn)(const MULTIANIM_DRIBBLE_ROW* row);
  void (*MultiAnim_PlayDribble)(GAME_ACTOR* actor, const ANIM_CLIP* animation, float start, float blend, float turn,
                                const void* entry, int32_t one, int32_t loop);
  void (*MultiAnim_EndDribbleStep)(const void* entry, GAME_ACTOR* actor);
  int32_t (*MultiAnim_IsCrossover)(const MULTIANIM_DRIBBLE_ROW* row);
  int32_t (*MultiAnim_IsUserTurnAllowed)(const GAME_ACTOR* actor);
  GAME_ACTOR* (*MultiAnim_GetFirstAssignment)(const TEAM_GAME_RECORD* team, int32_t flag);
  // The crossover state a crossover move's follow-up points at.
  const ANIM_STATE_DESC* crossover_state;
  // The animation layer's row length (s), the step-back test and the
  // shield and spot touches of a defender's body (second callbacks).
  float (*Anim_GetRowLength)(const MULTIANIM_DRIBBLE_ROW* row);
  int32_t (*Anim_IsStepBack)(GAME_ACTOR* actor, int32_t flag, const ANIM_DRIBBLE_MOVE* move);
  int32_t (*Anim_OnShieldTouch)(GAME_ACTOR* actor, GAME_ACTOR* other);
  int32_t (*Anim_OnSpotTouch)(GAME_ACTOR* actor, GAME_ACTOR* other);
  // The user's control record's stick lock cleared; one of the AI record's
  // two turn weights set.
  void (*Control_ClearStickLock)(int32_t user_slot);
  void (*TeamAI_SetTurnWeight)(GAME_ACTOR* actor, int32_t index, float value);
};
void MultiAnim_SetDribbleSeams(const MULTIANIM_DRIBBLE_SEAMS* seams);  // copied; null: all empty
const MULTIANIM_DRIBBLE_SEAMS* MultiAnim_GetDribbleSeams();
