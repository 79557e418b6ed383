#include "gameplay/ball/shot_choice/drive_choice.h"

#include <cstdlib>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/choice/actor_stride.h"
#include "gameplay/anim/state/anim_state.h"

namespace drive_choice_local {
constexpr float kBasketZ = 1274.445f;
constexpr float kNear2 = 92903.04f;      // 304.8 cm
constexpr float kMedium2 = 1138062.3f;   // 1066.8 cm
constexpr float kFar2 = 3344509.3f;      // 1828.8 cm
constexpr int32_t kStickAway = 23666;    // 130 degrees
constexpr int32_t kFacingAway = 21846;   // 120 degrees
constexpr float kStickPushed = 0.9f;
constexpr uint32_t kHoldFlag = 0x20u, kReleasedFlag = 0x40u;
constexpr uint32_t kAlwaysMasked = 0x63u;  // bits 0, 1, 5, 6
BALL_DRIVE_SEAMS seams = {};

int32_t Off(int32_t a, int32_t b) { return std::abs(static_cast<int16_t>(static_cast<uint16_t>(a - b))); }

int32_t StrideChoice(int32_t move) {
  switch (move) {
    case 36:
    case 38: return 31;
    case 40: return 32;
    case 41: return 33;
    default: return 0;  // 37 and 39 among them
  }
}
}  // namespace drive_choice_local

namespace DCL = drive_choice_local;

void Ball_SetDriveSeams(const BALL_DRIVE_SEAMS* seams) { DCL::seams = seams ? *seams : BALL_DRIVE_SEAMS{}; }
const BALL_DRIVE_SEAMS& Ball_GetDriveSeams() { return DCL::seams; }

int32_t Ball_ChooseDriveMove(GAME_ACTOR* actor, uint32_t* out_flags, uint32_t* out_flags2) {
  if (out_flags) *out_flags = DCL::kAlwaysMasked | BALL_DRIVE_NOT_IN_STRIDE;
  if (out_flags2) *out_flags2 = 0;
  if (!actor || !actor->physics || !actor->controller) return 0;
  const ACTOR_CONTROLLER* pad = actor->controller;
  const int32_t stride = Anim_IsActorInStride(actor);
  const int32_t move = pad->requested_move;
  const float* p = actor->physics->position;
  const float dir = static_cast<float>(actor->team ? Actor_GetAttackDirection(actor->team) : 1);
  const float dx = -p[0], dz = dir * DCL::kBasketZ - p[2];
  const float d2 = dx * dx + dz * dz;
  const int32_t basket = static_cast<int32_t>(Util_Atan2Angle16(dx, dz));
  const int32_t facing_off = DCL::Off(Anim_GetActorFacing(actor), basket);

  int32_t turn = move == 21 || (pad->user_slot >= 0 && pad->stick_magnitude >= DCL::kStickPushed &&
                                DCL::Off(pad->stick_angle, basket) >= DCL::kStickAway);
  if (d2 < DCL::kNear2 || facing_off > DCL::kFacingAway || move == 19) turn = 0;
  const bool far = d2 >= DCL::kFar2;
  const bool medium = !far && d2 >= DCL::kMedium2;

  // Far or medium cancel the choice before it is tried, as they cancel the
  // turn; move 19 cancels the in-stride choice.
  int32_t choice = 0;
  if (!far && !medium) {
    if (stride) {
      if (move != 19 && DCL::seams.Anim_TestStrideMove && DCL::seams.Anim_TestStrideMove(actor, move))
        choice = DCL::StrideChoice(move);
    } else if (move == 35 && d2 >= DCL::kNear2) {
      const uint32_t w = actor->anim_state ? actor->anim_state->flag_word1 : 0u;
      if ((w & DCL::kHoldFlag) || !(w & DCL::kReleasedFlag)) choice = facing_off > DCL::kFacingAway ? 18 : 30;
    }
    if (choice && !(DCL::seams.Anim_PlayDriveChoice && DCL::seams.Anim_PlayDriveChoice(actor, choice))) choice = 0;
  }
  if (choice || far || medium) turn = 0;

  if (out_flags) *out_flags = DCL::kAlwaysMasked | (stride ? BALL_DRIVE_IN_STRIDE : BALL_DRIVE_NOT_IN_STRIDE);
  if (out_flags2)
    *out_flags2 = (turn ? BALL_DRIVE_TURN : 0u) | (choice ? BALL_DRIVE_CHOSEN : 0u) |
                  (far ? BALL_DRIVE_FAR : medium ? BALL_DRIVE_MEDIUM : 0u);
  return choice;
}
