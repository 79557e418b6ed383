#include "gameplay/multianim/ball/shot_start.h"

#include <cmath>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/anim_state_exit.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/choice/anim_queries.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/anim_step.h"
#include "gameplay/anim/state/state_handlers.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/locomotion/locomotion_search.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/multianim/post_up/post_contact.h"
#include "gameplay/multianim/ball/state_queries.h"
#include "gameplay/players/scripts/script_records.h"
#include "gameplay/ball/actions/action_states.h"
#include "gameplay/rules/court/rules_court.h"
#include "league/records/small_accessors.h"
#include "league/records/player_data.h"

const int32_t SHOT_SIGNATURE_CATEGORIES[MULTIANIM_SHOT_TYPES] = {16, 16, 17, 17, 18, 19, 20, 17};
const int32_t MULTIANIM_SHOT_SUB_KINDS[5] = {0, 2, 1, 3, 6};
const int32_t MULTIANIM_SHOT_RECORD_KINDS[7] = {0, 2, 1, 3, 3, 2, 4};

const ANIM_STATE_DESC MULTIANIM_STATE_SHOT = {0x27000000u, nullptr, MultiAnim_UpdateShotState, Anim_DefaultFinish,
                                              Ball_ExitShotState};

namespace shot_start_local {
constexpr float kBasketZ = 1274.445f;
constexpr float kCloseRange = 548.64f;
constexpr float kFarRange = 182.88f;
constexpr float kLayupRange = 274.32f;
constexpr int32_t kWideAngle = 9102;  // about 50 degrees
constexpr int32_t kShotButtonEntry = 5;
constexpr float kButtonHeld = 0.9f;
constexpr uint32_t kOneHand = 1u << 23, kOtherHand = 1u << 22;
constexpr float kCourtMargin = 60.96f;

// Set while a layup's step runs: the step enters the shooting state, whose
// general choice is this start again; the same spot would give the same
// layup without end.
int32_t stepping_layup = 0;

int32_t Direction(const GAME_ACTOR* a) { return a->team ? Actor_GetAttackDirection(a->team) : 1; }
void Basket(const GAME_ACTOR* a, float out[2]) {
  out[0] = 0.0f;
  out[1] = static_cast<float>(Direction(a)) * kBasketZ;
}
float BasketDistance(const GAME_ACTOR* a) {
  float b[2];
  Basket(a, b);
  const float dx = b[0] - a->physics->position[0], dz = b[1] - a->physics->position[2];
  return std::sqrt(dx * dx + dz * dz);
}
int32_t AngleToBasket(const GAME_ACTOR* a) {
  float b[2];
  Basket(a, b);
  return static_cast<int32_t>(Util_Atan2Angle16(b[0] - a->physics->position[0], b[1] - a->physics->position[2]));
}
// The stick angle relative to the direction to the basket, signed 16-bit.
int32_t StickToBasket(const GAME_ACTOR* a) { return MultiAnim_Signed16(a->controller->stick_angle - AngleToBasket(a)); }
int32_t ShotButtonHeld(const GAME_ACTOR* a) {
  return MultiAnim_GetUserEntry(a->controller->user_slot, kShotButtonEntry) >= kButtonHeld ? 1 : 0;
}
int32_t IsComputer(const GAME_ACTOR* a) { return Actor_IsComputerOrAssisted(a->controller); }
int32_t Usable(const GAME_ACTOR* a) { return a && a->physics && a->controller && a->anim_state; }
int32_t HandednessZero(const GAME_ACTOR* a) {
  const PLAYERDATA* p = Actor_GetPlayerRow(a);
  return p && RosterRecord_GetHandedness(p) == 0;
}
}  // namespace shot_start_local
namespace SSL = shot_start_local;

MULTIANIM_SHOT_STATE_WORDS* MultiAnim_GetShotStateWords(GAME_ACTOR* actor) {
  return actor ? Anim_StateParams<MULTIANIM_SHOT_STATE_WORDS>(actor->anim_state) : nullptr;
}

int32_t MultiAnim_GetShotHandMove(GAME_ACTOR* actor) {
  if (!SSL::Usable(actor)) return 42;
  const ANIM_STATE* s = actor->anim_state;
  if (s->flag_word1 & SSL::kOneHand) return 42;
  if (s->flag_word1 & SSL::kOtherHand) return 43;
  if (actor->controller->stick_magnitude > 0.5f) return SSL::StickToBasket(actor) > 0 ? 42 : 43;
  return s->shot_side_code != 0 ? 43 : 42;
}

int32_t MultiAnim_GetShotType(GAME_ACTOR* actor, int32_t m) {
  if (!SSL::Usable(actor)) return -1;
  const float d = SSL::BasketDistance(actor);
  // A face-up hold in the post is no close shot.
  const int32_t close = d < SSL::kCloseRange && !MultiAnim_IsInFaceUpHold(actor);
  const int32_t far = d > SSL::kFarRange || !close;
  int32_t e = close && d < SSL::kLayupRange;
  if (close && far) {
    if (SSL::IsComputer(actor)) {
      float r[2];
      MultiAnim_GetShotTendencies(actor, r);
      e = r[0] + r[1] > 0.0f ? Util_RandomChance(r[0] / (r[0] + r[1])) : 0;
    } else if (SSL::ShotButtonHeld(actor)) {
      e = std::abs(SSL::StickToBasket(actor)) < SSL::kWideAngle;
    }
  }
  switch (m) {
    case 42: return e ? 2 : 0;
    case 43: return e ? 3 : 1;
    case 44: return far ? 4 : (SSL::StickToBasket(actor) > 0 ? 2 : 3);
    case 45: return 5;
    case 46: return 6;
    default: return -1;
  }
}

int32_t MultiAnim_IsSideLayup(int32_t type, GAME_ACTOR* actor) {
  if (type < 0 || type > 3 || !SSL::Usable(actor)) return 0;
  float b[2];
  SSL::Basket(actor, b);
  const int32_t from_basket =
      static_cast<int32_t>(Util_Atan2Angle16(actor->physics->position[0] - b[0], actor->physics->position[2] - b[1]));
  const int32_t a = MultiAnim_Signed16(from_basket - (SSL::Direction(actor) > 0 ? 0x8000 : 0));
  const int32_t odd = type & 1;  // types 1 and 3 on the a > 0 side, 0 and 2 on the other
  if ((a > 0) != (odd == 1)) return 0;
  return std::abs(a) > SSL::kWideAngle && SSL::BasketDistance(actor) < SSL::kLayupRange ? 1 : 0;
}

int32_t MultiAnim_StartShot(int32_t move, GAME_ACTOR* actor, int32_t extra) {
  if (!SSL::Usable(actor) || SSL::stepping_layup) return 0;
  if (move == 19 || move == 17 || (move >= 20 && move <= 41)) move = MultiAnim_GetShotHandMove(actor);
  const int32_t t = MultiAnim_GetShotType(actor, move);
  if (t < 0 || t == MULTIANIM_NO_SHOT) return 0;
  ACTOR_CONTROLLER* c = actor->controller;
  c->stick_angle = actor->anim_state->change_stick_angle;
  c->stick_magnitude = 1.0f;
  if (!MultiAnim_IsSideLayup(t, actor)) return MultiAnim_StartSignatureShot(actor, extra, t);
  const int32_t layup = MultiAnim_GetStickSide(actor) < 1 ? 23 : 22;
  if (c->on_move_changed) c->on_move_changed(c, layup);
  c->requested_move = layup;
  c->move_arg = 0;
  actor->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  actor->anim_state->move_index = -1;
  SSL::stepping_layup = 1;
  Anim_StepActor(actor);
  SSL::stepping_layup = 0;
  return 1;
}

int32_t MultiAnim_StartSignatureShot(GAME_ACTOR* actor, int32_t extra, int32_t t) {
  (void)extra;
  if (!SSL::Usable(actor) || t < 0 || t >= MULTIANIM_NO_SHOT) return 0;
  MULTIANIM_SIGNATURE_PICK pick{};
  int32_t picked = 0;
  if (t >= 4) {
    picked = MultiAnim_PickSignature(actor, SHOT_SIGNATURE_CATEGORIES[t], &pick);
    if (!picked) t = MultiAnim_GetShotType(actor, MultiAnim_GetStickSide(actor) < 1 ? 43 : 42);
    if (t < 0 || t >= MULTIANIM_NO_SHOT) return 0;
  }
  ACTOR_CONTROLLER* c = actor->controller;
  if (SSL::IsComputer(actor) || !SSL::ShotButtonHeld(actor)) {
    c->stick_angle = (Anim_GetActorFacing(actor) + (t != 0 && t != 2 ? 0xC000 : 0x4000)) & 0xffff;
    c->stick_magnitude = 0.5f;
  }
  if (!picked) {
    if (SSL::HandednessZero(actor) && t <= 1) t ^= 1;
    if (!MultiAnim_PickSignature(actor, SHOT_SIGNATURE_CATEGORIES[t], &pick)) return 0;
  }
  const ANIM_CLIP* animation = pick.mirrored && pick.mirrored_animation ? pick.mirrored_animation : pick.animation;
  const int32_t sub = pick.sub_kind_index >= 0 && pick.sub_kind_index < 5 ? MULTIANIM_SHOT_SUB_KINDS[pick.sub_kind_index]
                                                                           : 0;
  int32_t turn = 0;
  if (t != 2 && t != 3) {
    MULTIANIM_SIGNATURE_PICK heading = pick;
    if (!(pick.flags & (1u << 5))) MultiAnim_PickSignature(actor, 16, &heading);
    turn = MultiAnim_GetShotHeadingOffset(actor, &heading);
  }
  if (!MultiAnim_BeginShotState(actor, animation, t, sub, turn, 0.0f, &pick)) return 0;
  MULTIANIM_SHOT_STATE_WORDS* w = MultiAnim_GetShotStateWords(actor);
  w->angles[0] = MultiAnim_DegreesToAngle(pick.mirrored ? -pick.angles_deg[0] : pick.angles_deg[0]);
  w->angles[1] = MultiAnim_DegreesToAngle(pick.angles_deg[1]);
  w->speed = pick.speed;
  return 1;
}

int32_t MultiAnim_BeginShotState(GAME_ACTOR* actor, const ANIM_CLIP* animation, int32_t t, int32_t sub_kind,
                                 int32_t turn, float start_time, const MULTIANIM_SIGNATURE_PICK* entry) {
  if (!SSL::Usable(actor) || !Actor_IsHoldingBall(actor)) return 0;
  ANIM_STATE* s = actor->anim_state;
  const int32_t follow = s->desc && (s->desc->id >> 24) == 0x24 && (s->flag_word1 & (1u << 8)) ? 19 : 0;
  Anim_SwitchState(actor, &MULTIANIM_STATE_SHOT);
  s->state_flags |= ANIM_STATE_MOVE_LOCK;
  const int32_t index = t >= 0 && t < 7 ? t : 0;
  // Cleared before the shot record's set-up, which may fill the record
  // these words hold.
  MULTIANIM_SHOT_STATE_WORDS* w = MultiAnim_GetShotStateWords(actor);
  *w = MULTIANIM_SHOT_STATE_WORDS{};
  MultiAnim_SetUpShotRecord(actor, 1, MULTIANIM_SHOT_RECORD_KINDS[index]);
  w->jump_kind = t == 7 ? 0 : (t == 2 || t == 3 ? 4 : 5);
  w->companion = w->jump_kind != 4;
  w->shot_type = t;
  w->shot_index = index;
  w->follow_up = follow;
  w->sub_kind = sub_kind;
  w->turn = turn;
  w->start_time = start_time;
  if (NAMED_SCRIPT_RECORD* r = Player_GetScriptRecord(actor)) {
    r->shot.release_window[0] = start_time;
    r->shot.release_window[1] = start_time + 0.07f;
  }
  MultiAnim_SetShotSignature(actor, entry);
  w->event_variant = animation && Anim_FindEvent(animation, 49) && Anim_FindEvent(animation, 19)
                         ? 27
                         : (w->jump_kind == 5 ? 28 : 29);
  // Event 57's script: the attention request, as the close-range start
  // raises it.
  if (!(s->flag_word1 & (ANIM_ATTENTION_REQUESTED | ANIM_ATTENTION_ACKNOWLEDGED)) && animation &&
      Anim_FindEvent(animation, 57))
    Anim_RaiseAttention(actor);
  MultiAnim_FinishShotStateStart(actor);
  return 1;
}

int32_t MultiAnim_OnShotReleased(MULTIANIM_SHOT_RECORD* shot, GAME_ACTOR* shooter) {
  if (!shot || !shooter) return 0;
  MultiAnim_BindShot(shot, shooter);
  MultiAnim_PostShotEvent(shooter);
  MultiAnim_RecordShotContext(shot, shooter);
  if (shot->flags & (1u << 9)) {
    if (shot->flags & (1u << 10))
      MultiAnim_PushReboundJob(22, 17, shot->spot);
    else if (shooter->physics && Rules_IsPointInBounds(shooter->physics->position, SSL::kCourtMargin) &&
             GameType_TestRuleBit(0, 22))
      MultiAnim_PushReboundJob(23, 18, shot->spot);
  }
  return MultiAnim_CallShotReleasedHook(shot, shooter);
}
