#include "gameplay/multianim/ball/state_queries.h"

#include <cmath>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/anim_queries.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/pairs/lane_pairs.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "engine/input/user_input.h"
#include "engine/math/angle.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/choice/anim_choice.h"
#include "gameplay/anim/state/anim_step.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/multianim/tendencies/gameplay_utilities.h"
#include "gameplay/multianim/locomotion/locomotion_matchup.h"
#include "gameplay/multianim/core/multi_anim_candidate.h"
#include "gameplay/multianim/core/multi_anim_strategy.h"
#include "gameplay/multianim/core/multi_anim_switch.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/multianim/post_up/post_contact.h"
#include "gameplay/multianim/ball/shot_start.h"
#include "gameplay/players/scripts/script_records.h"
#include "gameplay/rules/court/rules_court.h"
#include "league/records/player_data.h"

namespace state_queries_local {
constexpr float kBusyStale = 10.0f;
constexpr int32_t kBackDown = 0x24;
constexpr int32_t kRingLimit = 12;
constexpr int32_t kStickCone = 0x18e4;
constexpr float kBigHeight = 205.64f, kBigWeight = 231.0f, kTallHeight = 195.48f;
int32_t counters[MULTIANIM_USER_COUNTERS] = {};
float ClipTime(const GAME_ACTOR* a) {
  return a->anim_player && a->anim_player->layer_a ? a->anim_player->layer_a->time : 0.0f;
}
int32_t AngleTo(const float from[4], const float to[4]) {
  return static_cast<int32_t>(Util_Atan2Angle16(to[0] - from[0], to[2] - from[2]));
}
}  // namespace state_queries_local
namespace SQL = state_queries_local;

int32_t MultiAnim_IsShotCategory(int32_t c) { return c == 10 || c == 0x16 || c == 0x17 || c == 0x26 || c == 0x27; }

int32_t MultiAnim_IsInHoldingState(const GAME_ACTOR* actor) {
  return actor && actor->anim_state && actor->anim_state->desc == &ANIM_STATE_STANDING_WITH_BALL;
}

int32_t MultiAnim_IsHoldingPast(const GAME_ACTOR* actor, float time) {
  return MultiAnim_IsInHoldingState(actor) && SQL::ClipTime(actor) > time;
}

void MultiAnim_ForceMove13(GAME_ACTOR* actor) {
  ACTOR_CONTROLLER* c = actor ? actor->controller : nullptr;
  if (!c) return;
  if (c->on_move_changed) c->on_move_changed(c, 0x13);
  c->requested_move = 0x13;
  c->move_arg = 0x14;
}

int32_t MultiAnim_GetStickZone(int32_t angle, float magnitude) {
  if (magnitude < 0.9f) return 0;
  const int32_t a = MultiAnim_Signed16(angle);
  if (std::abs(a) < 0x1c73) return 1;
  if (std::abs(a) > 0x6aaa) return 2;
  return a > 0 ? 3 : 4;
}

int32_t MultiAnim_GetMoveClass(int32_t m) {
  if (m == 0x13 || m == 0x14 || (m >= 0x23 && m <= 0x29)) return 2;
  if (m == 0x16 || m == 0x17 || (m >= 0x19 && m <= 0x22)) return 1;
  return 0;
}

int32_t MultiAnim_GetShotKind(GAME_ACTOR* actor) {
  if (!MultiAnim_IsShotCategory(Anim_GetStateCategory(actor))) return 0;
  const MULTIANIM_SHOT_STATE_WORDS* w = MultiAnim_GetShotStateWords(actor);
  return w ? w->shot_type : 0;
}
int32_t MultiAnim_IsShotKind45(GAME_ACTOR* actor) {
  const int32_t k = MultiAnim_GetShotKind(actor);
  return k == 4 || k == 5;
}
int32_t MultiAnim_IsCatchStateDescriptor(const ANIM_STATE_DESC* d) { return d == &MULTIANIM_STATE_SHOT; }
int32_t MultiAnim_IsCatchKind789(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state || !MultiAnim_IsCatchStateDescriptor(actor->anim_state->desc)) return 0;
  const int32_t k = MultiAnim_GetShotKind(actor);
  return k >= 7 && k <= 9;
}

int32_t MultiAnim_GetSizeClass(const GAME_ACTOR* actor) {
  const PLAYERDATA* p = actor ? Actor_GetPlayerRow(actor) : nullptr;
  if (!p) return 0;
  if (p->height_cm >= SQL::kBigHeight && p->weight_lb >= SQL::kBigWeight) return 2;
  return p->height_cm >= SQL::kTallHeight ? 1 : 0;
}

int32_t MultiAnim_IsAvailableForContact(GAME_ACTOR* actor) {
  ANIM_STATE* s = actor ? actor->anim_state : nullptr;
  if (!s) return 0;
  if (s->busy_mark && GameTimer_GetRootSeconds() - s->busy_since > SQL::kBusyStale) s->busy_mark = 0;
  if (s->busy_mark) return 0;
  const int32_t c = Anim_GetStateCategory(actor);
  return !(s->state_flags & ANIM_STATE_MOVE_LOCK) || c == 1 || c == 2 || c == 3 || c == 7 || c == 0x25 ||
         MultiAnim_IsLockOverridable(s);
}

int32_t MultiAnim_IsShootingOrScripted(const GAME_ACTOR* actor) {
  if (!actor) return 0;
  if (MultiAnim_IsShotCategory(Anim_GetStateCategory(actor)) || MultiAnim_IsInHoldingState(actor)) return 1;
  if (Actor_GetCourtSlot(actor) == 0) return 0;
  const NAMED_SCRIPT_RECORD* r = Player_GetScriptRecord(actor);
  return r && r->next && (r->flags & 0xfu) ? 1 : 0;
}

int32_t MultiAnim_IsScriptFlag3Set(const GAME_ACTOR* actor) {
  if (!actor || Actor_GetCourtSlot(actor) == 0) return 0;
  const NAMED_SCRIPT_RECORD* r = Player_GetScriptRecord(actor);
  return r && r->next && (r->flags & 8u) ? 1 : 0;
}

int32_t MultiAnim_HasPendingFollowUpMove(const GAME_ACTOR* actor) {
  return Anim_GetStateCategory(actor) == SQL::kBackDown && actor->anim_state->backdown.follow_up_move != 0;
}

int32_t MultiAnim_IsInFaceUpHold(const GAME_ACTOR* actor) {
  if (Anim_GetStateCategory(actor) != SQL::kBackDown) return 0;
  const ANIM_BACKDOWN_CONTACT& c = actor->anim_state->backdown;
  return (c.contact_slot == 4 || c.contact_slot == 10) && (c.contact_flags & ANIM_CONTACT_FACE_UP) ? 1 : 0;
}

void MultiAnim_ResetPostSides() {
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
    const int32_t c = Anim_GetStateCategory(p);
    if ((c == 0x34 || c == 0x2f) && Actor_GetCourtSlot(p) != 0) p->anim_state->backdown.contact_side = 1;
  }
}

GAME_ACTOR* MultiAnim_FindParticipantWithEvent(const MULTI_ANIM_UTIL* util, GAME_ACTOR* start, int32_t event) {
  if (!util || !start) return nullptr;
  GAME_ACTOR* found = nullptr;
  GAME_ACTOR* a = start;
  for (int32_t i = 0; i < SQL::kRingLimit && a; ++i) {
    const MULTI_ANIM_PARTICIPANT* p = util->GetParticipant(a);
    if (!p) break;
    if (p->animation && Anim_FindEvent(p->animation, event)) found = a;
    a = p->next;
    if (a == start) break;
  }
  return found;
}

void MultiAnim_CountUserAction(const GAME_ACTOR* actor) {
  const ACTOR_CONTROLLER* c = actor ? actor->controller : nullptr;
  if (!c || Actor_IsComputerOrAssisted(c) || c->user_slot < 0 || c->user_slot >= MULTIANIM_USER_COUNTERS) return;
  ++SQL::counters[c->user_slot];
}
int32_t MultiAnim_GetUserActionCount(int32_t slot) {
  return slot >= 0 && slot < MULTIANIM_USER_COUNTERS ? SQL::counters[slot] : 0;
}
void MultiAnim_ResolveBallCounters() {
  for (int32_t& c : SQL::counters) c = 0;
}

int32_t MultiAnim_GetBackDownTarget(GAME_ACTOR* actor, float out[4]) {
  if (!actor || !actor->anim_state || Anim_GetStateCategory(actor) != SQL::kBackDown) return 0;
  const auto* q = static_cast<const MULTI_ANIM_PARTICIPANT*>(MultiAnim_GetParticipantBlock(actor->anim_state));
  if (!(q->target[3] > 0.0f)) return 0;
  for (int32_t i = 0; i < 4; ++i) out[i] = q->target[i];
  return 1;
}

int32_t MultiAnim_ScoreAssignedTarget(const GAME_ACTOR* actor, const GAME_ACTOR* other) {
  return actor && other && actor->assignment == other ? 1 : -1;
}

int32_t MultiAnim_GetSlotStick(const GAME_ACTOR* reference, const GAME_ACTOR* actor, int32_t* out_angle,
                               float* out_magnitude) {
  *out_angle = 0, *out_magnitude = 0.0f;
  const ACTOR_CONTROLLER* c = actor ? actor->controller : nullptr;
  if (!c || c->user_slot < 0) return 0;
  int32_t angle = c->stick_angle;
  if (Controller_GetUserControlMode(c->user_slot) == 0) {
    if (!reference || !reference->physics || !actor->physics) return 0;
    angle += Presentation_GetSlotBaseWord(c->user_slot) - Rules_GetAngleToPoint(actor, reference->physics->position);
  }
  *out_angle = angle & 0xffff, *out_magnitude = c->stick_magnitude;
  return 1;
}

int32_t MultiAnim_IsStickInDirection(const GAME_ACTOR* actor, int32_t mode) {
  const ACTOR_CONTROLLER* c = actor ? actor->controller : nullptr;
  if (!c || !actor->physics || c->user_slot >= 0 || !Actor_IsHoldingBall(actor)) return 0;
  const GAME_ACTOR* opponent = MultiAnim_GetMatchup(actor, 1);
  if (!opponent || !opponent->physics) return 0;
  const int32_t d = MultiAnim_Signed16(SQL::AngleTo(actor->physics->position, opponent->physics->position) -
                                       MultiAnim_AngleToBasket(actor));
  if (mode == 1) return d > SQL::kStickCone;
  if (mode == 2) return d >= -SQL::kStickCone && d <= SQL::kStickCone;
  return d < -SQL::kStickCone || d > SQL::kStickCone;
}

void MultiAnim_UpdateMoveFacing(GAME_ACTOR* actor) {
  ANIM_STATE* s = actor ? actor->anim_state : nullptr;
  ACTOR_CONTROLLER* c = actor ? actor->controller : nullptr;
  if (!s || !actor->physics) return;
  const MULTIANIM_SEAMS* seams = MultiAnim_GetSeams();
  float target[4];
  if (seams->Behavior_GetMoveTargetPoint && seams->Behavior_GetMoveTargetPoint(actor, target))
    s->own_facing = s->facing_target = SQL::AngleTo(actor->physics->position, target);
  if (c && c->stick_magnitude >= 0.1f && !(c->buttons & ANIM_BUTTON_STOP)) {
    float root[4];
    Anim_GetPredictedRootOffset(actor, root);
    if (root[0] != 0.0f || root[2] != 0.0f) {
      const int32_t along = static_cast<int32_t>(Util_Atan2Angle16(root[0], root[2]));
      const int32_t off = MultiAnim_Signed16(c->stick_angle - along);
      if (off > 0x5555 || off < -0x5555) {
        c->stick_magnitude = 0.0f;
        s->own_facing = s->facing_target = along;
      }
    }
  }
  Anim_SetSpeedKeepAngle(s, c ? c->stick_magnitude : 0.0f);
  if (Anim_GetStateCategory(actor) == 1 && s->choice_table) Anim_ReselectBySpeedAndAngle(actor);
}

int32_t MultiAnim_GetRootTurnTo(const GAME_ACTOR* actor, const ANIM_CLIP* animation, int32_t mirror,
                                const float point[4]) {
  if (!actor || !actor->physics || !animation) return 0;
  ANIM_ROOT_DELTA d{};
  Anim_SampleRootDelta(animation, 0.0f, animation->duration, &d);
  const float dx = mirror ? -d.dx : d.dx;
  const float a = static_cast<float>(actor->physics->facing) * (6.2831853f / 65536.0f);
  const float c = std::cos(a), s = std::sin(a);
  const float* p = actor->physics->position;
  const float end[4] = {p[0] + dx * c + d.dz * s, p[1], p[2] - dx * s + d.dz * c, 1.0f};
  return MultiAnim_Signed16(actor->physics->facing - SQL::AngleTo(end, point));
}
