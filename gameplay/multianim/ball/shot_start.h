// The requested shot: a requested move becomes one of the shot moves 42 to
// 46, the shot move a shot type 0..6 by the distance to the attacked
// basket and a close-shot choice; a close shot from the side of the basket
// becomes a layup move instead, any other shot plays the player's
// signature entry of the type's category in the shot state (category
// 0x27). The release hook hands the rebound jobs to the nearest players
// and answers the game type's shot hook. The signature pick, the shot
// record and the shot state's own update are the ball's named entries of
// multianim_seams.h. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/gametype/core/signature_pick_types.h"

struct ANIM_CLIP;
struct ANIM_STATE_DESC;
struct GAME_ACTOR;
struct GAME_BALL;

constexpr int32_t MULTIANIM_SHOT_TYPES = 8;
constexpr int32_t MULTIANIM_NO_SHOT = 7;
// Signature category by shot type 0..7.
extern const int32_t SHOT_SIGNATURE_CATEGORIES[MULTIANIM_SHOT_TYPES];
// The shot sub-kind by a signature entry's sub-kind index 0..4, and the
// shot record's kind by the shot index 0..6.
extern const int32_t MULTIANIM_SHOT_SUB_KINDS[5];
extern const int32_t MULTIANIM_SHOT_RECORD_KINDS[7];

// The fields of a shot record the shot code reads here.
struct MULTIANIM_SHOT_RECORD {
  GAME_BALL* ball;
  uint32_t flags;  // bit 9 the shot counts, bit 10 a three-point attempt
  float spot[4];
  float accuracy[6];  // by timing class
  int32_t shot_word;
  int32_t extra;
};

// The shot state's words of its parameter block (word 0 on).
struct MULTIANIM_SHOT_STATE_WORDS {
  int32_t jump_kind;  // 4 close jump shots, 5 others, 0 the kind-7 call
  int32_t companion;
  int32_t shot_type;
  int32_t shot_index;
  int32_t cleared;
  int32_t follow_up;  // 19 after a category-0x24 state with its flag bit 8
  int32_t sub_kind;
  int32_t turn;
  float start_time;
  int32_t angles[2];
  float speed;
  int32_t event_variant;  // 27, 28 or 29
  // The scripted starts' words: the remembered heading inputs, the shot
  // kind and choice, the shot word and the shot's record.
  int32_t inputs[2];
  int32_t kind, choice;
  int32_t shot_word;
  MULTIANIM_SHOT_RECORD record;
};
MULTIANIM_SHOT_STATE_WORDS* MultiAnim_GetShotStateWords(GAME_ACTOR* actor);

extern const ANIM_STATE_DESC MULTIANIM_STATE_SHOT;

int32_t MultiAnim_GetShotHandMove(GAME_ACTOR* actor);
// The shot type or -1.
int32_t MultiAnim_GetShotType(GAME_ACTOR* actor, int32_t shot_move);
int32_t MultiAnim_IsSideLayup(int32_t shot_type, GAME_ACTOR* actor);
// 1 when a shot or layup started; the shooting state's general choice. A
// start asked for while a layup's own step runs gives 0 (that step's
// shooting state falls back to the default state).
int32_t MultiAnim_StartShot(int32_t move, GAME_ACTOR* actor, int32_t extra);
int32_t MultiAnim_StartSignatureShot(GAME_ACTOR* actor, int32_t extra, int32_t shot_type);
// 0 without a ball attachment (nothing switched).
int32_t MultiAnim_BeginShotState(GAME_ACTOR* actor, const ANIM_CLIP* animation, int32_t shot_type, int32_t sub_kind,
                                 int32_t turn, float start_time, const MULTIANIM_SIGNATURE_PICK* entry);
int32_t MultiAnim_OnShotReleased(MULTIANIM_SHOT_RECORD* shot, GAME_ACTOR* shooter);
