#include "gameplay/anim/ball/shooting_state.h"

#include "gameplay/anim/ball/block_choice.h"

#include <algorithm>
#include <cmath>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "gameplay/actors/core/anim_state_exit.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/collision/limb_parts.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/anim_step.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/ball/shot_queries.h"
#include "gameplay/anim/state/state_handlers.h"
#include "gameplay/anim/state/transitional_states.h"
#include "gameplay/ball/core/ball_scripts.h"
#include "gameplay/ball/shots/shot_tables.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/scripts/named_scripts.h"
#include "gameplay/players/scripts/script_operations.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/players/scripts/script_records.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/teamai/core/actor_ai_record.h"

namespace shooting_state_local {
// The player's running script is the scripted shot's step, and the ball
// layer takes the shooter on once it has let go; tests replace them.
const ANIM_CLIP* ScriptStepClip(const GAME_ACTOR* actor, float* script_time) {
  const NAMED_SCRIPT_RECORD* r = Player_GetScriptRecord(actor);
  if (!r || !r->next) return nullptr;
  if (script_time) *script_time = r->current_time;
  return Player_GetScriptClip(r);
}
ANIM_SHOOTING_SERVICES DefaultServices() {
  ANIM_SHOOTING_SERVICES s{};
  s.Player_GetScriptStepClip = ScriptStepClip;
  s.Ball_OnShooterWithoutBall = Ball_OnShooterWithoutBall;
  return s;
}
ANIM_SHOOTING_SERVICES services = DefaultServices();
ANIM_SCRIPTED_DEFENCE_GROUP group = {};

ANIM_SHOT_REACH_ROW reach_rows[ANIM_SHOT_REACH_ROWS] = {
    {0x5700f30fu, nullptr, 0.7f, 1.2f, 1, 0, 0},     {0xad0fce6cu, nullptr, 0.7f, 1.2f, 0, 1, 0},
    {0xe0863e9bu, nullptr, 0.58f, 0.973f, 1, 0, 0},  {0x1a8903f8u, nullptr, 0.58f, 0.973f, 0, 1, 0},
    {0xe7f9ac18u, nullptr, 0.61f, 1.1f, 1, 0, 0},    {0xf1412262u, nullptr, 0.61f, 1.1f, 0, 1, 0},
};

constexpr float kInfinity = 3.4028235e38f;
constexpr float kBasketZ = 1274.445f;
constexpr int32_t kChangeRatingFloor = 60;
constexpr float kHoldThreshold = 0.8f;
constexpr int32_t kStickTurn = 0x2000;  // 45 degrees
constexpr float kMinHeight = 18.288f;
constexpr int32_t kFacingLimit = 0x4000 - 0x071c;  // a quarter turn less 10 degrees
constexpr uint32_t kReleaseBits = (0x1fu << 5) | (1u << 31);
constexpr int32_t kReachMode = 5;
constexpr float kDefenderReach = 121.92f;
constexpr uint32_t kAiScriptBit = 1u << 3;

int32_t Rating(const GAME_ACTOR* a, int32_t index) {
  PLAYER_GAME_STATE* s = Player_GetActorGameState(a);
  return s ? Player_GetRating(s, index) : 0;
}
bool HoldsBall(const GAME_ACTOR* a) {
  const GAME_BALL* b = Ball_GetCurrentBall();
  return b && b->holder == a;
}
float TimeToRelease(const GAME_ACTOR* a) {
  return services.Anim_GetTimeToRelease ? services.Anim_GetTimeToRelease(a) : 0.0f;
}
float TimeToEvent40(const GAME_ACTOR* a) {
  if (services.Anim_GetTimeToEvent40) return services.Anim_GetTimeToEvent40(a);
  const ANIM_LAYER* l = a->anim_player ? a->anim_player->layer_a : nullptr;
  const ANIM_EVENT* e = l && l->clip ? Anim_FindEvent(l->clip, 40) : nullptr;
  return e ? e->time - l->time : 0.0f;
}
int32_t Short(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a & 0xffff)); }
int32_t AngleToBasket(const GAME_ACTOR* a, const float* from) {
  const float bz = static_cast<float>(Player_GetAttackDirection(a)) * kBasketZ;
  return static_cast<int32_t>(Util_Atan2Angle16(-from[0], bz - from[2]));
}
bool IsPassMove(int32_t m) { return (m >= 1 && m <= 6) || (m >= 8 && m <= 16) || m == 7; }

void ClearContactFlag(ANIM_STATE* s) {
  s->contact_flag = 0;
  s->contact_flag_stamp = kInfinity;
}

// Queues a pass requested during the shot; releases it when its window and
// the time left allow. 1 when the pass left (the update ends).
int32_t PassDuringShot(GAME_ACTOR* a) {
  ANIM_STATE* s = a->anim_state;
  ACTOR_CONTROLLER* c = a->controller;
  const int32_t m = c->requested_move;
  if (m == 7 || (IsPassMove(m) && s->shot_pass_move == 0)) {
    s->shot_pass_move = m;
    s->shot_pass_argument = c->move_arg;
  }
  if (s->shot_pass_move == 0) return 0;
  const ANIM_LAYER* l = a->anim_player ? a->anim_player->layer_a : nullptr;
  const ANIM_CLIP* clip = l ? l->clip : nullptr;
  const ANIM_EVENT* open = clip ? Anim_FindEvent(clip, 51) : nullptr;
  const ANIM_EVENT* close = clip ? Anim_FindEvent(clip, 52) : nullptr;
  const float t = l ? l->time : 0.0f;
  const bool outside = (!open && !close) || (open && t < open->time) || (close && t > close->time);
  if (!outside && (s->shot_choice_flags & 0x300u)) return 0;
  const float ttr = TimeToRelease(a);
  if (s->shot_pass_move == 9 && !(ttr > 0.0f)) return 0;
  if (!(ttr > 0.0f) && !(TimeToEvent40(a) > 0.15f)) return 0;
  const int32_t pass = s->shot_pass_move;
  s->shot_pass_move = 0;
  c->requested_move = pass;
  if (c->on_move_changed) c->on_move_changed(c, pass);
  c->move_arg = s->shot_pass_argument;
  s->flag_word1 = (s->flag_word1 & ~kReleaseBits) | (1u << 5);
  s->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  s->move_index = -1;
  Anim_StepActor(a);
  return 1;
}

bool ContactFlagSet(const ANIM_STATE* s) {
  return s->contact_flag && GameTimer_GetRootSeconds() - s->contact_flag_stamp < 10.0f;
}

// Defenders near the scripted step's targets react to the shot, at most two.
void StartTargetDefenders(GAME_ACTOR* a, const ANIM_CLIP* step, float script_time) {
  ANIM_STATE* s = a->anim_state;
  const NAMED_SCRIPT_RECORD* r = Player_GetScriptRecord(a);
  const int32_t count = services.Player_GetScriptStepTargetCount ? services.Player_GetScriptStepTargetCount(a) : 0;
  if (!r || !r->next || !step || count <= 0 || !HoldsBall(a) || !services.MultiAnim_PredictTargetPoint) return;
  const TEAM_GAME_RECORD* defence = a->team ? a->team->opponent : nullptr;
  if (!defence) return;
  const ANIM_EVENT* e40 = Anim_FindEvent(step, 40);
  for (int32_t i = 1; i < count && s->shot_target_count < 2; ++i) {
    if (s->shot_targets_used & (1u << i)) continue;
    const float t = std::min(std::max(script_time, 0.0f), step->duration);
    if (e40 && t > e40->time) return;
    float point[4] = {};
    if (!services.MultiAnim_PredictTargetPoint(a, i, t, point)) continue;
    GAME_ACTOR* d = Player_FindNearestOnTeam(defence, nullptr, point);
    if (!d || !d->anim_state || !d->physics) return;
    const ANIM_STATE* ds = d->anim_state;
    const int32_t category = Anim_GetStateCategory(d);
    if (ContactFlagSet(ds) || Anim_IsInBlockState(d) ||
        ((ds->state_flags & ANIM_STATE_MOVE_LOCK) && category != 0x2a))
      return;
    const float dx = d->physics->position[0] - point[0], dz = d->physics->position[2] - point[2];
    if (dx * dx + dz * dz > kDefenderReach * kDefenderReach) continue;
    Anim_StartScriptedDefence(d, a, step, i, t, 0, 0.0f, 0.0f, 0, s->shot_target_count == 0 ? 1 : 0);
    s->shot_targets_used |= 1u << i;
    ++s->shot_target_count;
  }
}

// The shot's placement path, else the steer to the landing anchor.
void FollowPath(GAME_ACTOR* a) {
  ANIM_STATE* s = a->anim_state;
  const ANIM_LAYER* l = a->anim_player ? a->anim_player->layer_a : nullptr;
  if (s->shot_path_end > 0.0f && l && l->time > s->shot_path_start && l->rate >= 0.0f) {
    Anim_AdvanceAlongPath(a, 0, l->time - s->shot_path_start, s->shot_path_end - s->shot_path_start,
                          s->shot_path_delta[0], s->shot_path_delta[1], &s->shot_path_progress);
  } else if (s->landing_anchor_flag) {
    const bool steering = TimeToRelease(a) > 0.0f && services.Ball_SteerToLandingAnchor &&
                          services.Ball_SteerToLandingAnchor(a);
    if (!steering) s->landing_anchor_flag = 0;
  }
}

bool ComputerMayChange(GAME_ACTOR* a) {
  const float* p = a->physics->position;
  const int32_t to_basket = AngleToBasket(a, p);
  int32_t n = 0;
  for (const GAME_ACTOR* o = Actor_GetFirstPlayer(); o; o = Actor_GetNextOfKind(o)) {
    if (o->team == a->team || !o->physics || !o->anim_player) continue;
    const float dx = o->physics->position[0] - p[0], dz = o->physics->position[2] - p[2];
    const int32_t d = Short(static_cast<int32_t>(Util_Atan2Angle16(dx, dz)) - to_basket);
    if (std::abs(d) <= 0x2000 && (o->anim_player->clip_word & (1u << 19))) ++n;
  }
  return n >= 3;
}

// The decision and the change itself.
void ChangeOfShot(GAME_ACTOR* a, bool rated) {
  ANIM_STATE* s = a->anim_state;
  const int32_t dir = Player_GetAttackDirection(a);
  const int32_t facing_base = dir < 0 ? 0x8000 : 0;
  const bool facing_ok =
      std::abs(Short(AngleToBasket(a, a->physics->position) - facing_base)) <= kFacingLimit;
  bool requested = false;
  if (a->controller->user_slot < 0) {
    if (!ComputerMayChange(a)) return;
    if (!facing_ok || Rating(a, 8) < 90) s->shot_progress[0] = 0.0f;
    s->change_allowed = 1;
    requested = true;
  } else {
    if (!(a->controller->buttons & (1u << 5))) return;
    int32_t second = 0;
    const float h = services.Input_GetShotHold ? services.Input_GetShotHold(a, &second) : 0.0f;
    const int32_t stick = a->controller->stick_angle;
    if (!s->change_allowed) {
      if (s->change_state_word == 2) {
        if (!second) s->change_allowed = 1;
      } else {
        if (!s->change_stick_stored) {
          s->change_stick_stored = 1;
          s->change_stick_angle = stick;
        }
        if (h < kHoldThreshold || std::abs(Short(stick - s->change_stick_angle)) >= kStickTurn) s->change_allowed = 1;
      }
    } else if (s->change_state_word != 2 && h >= kHoldThreshold) {
      requested = true;
    }
  }
  const float height = s->shot_leaves_floor ? a->physics->position[1] - s->takeoff_height : s->script_height;
  const float progress = s->shot_progress[1] != 0.0f ? s->shot_progress[0] / s->shot_progress[1] : 0.0f;
  if (!s->change_allowed || s->change_refused || GameType_GetCurrentStateId() != GAME_STATE_LIVE || !rated ||
      height < kMinHeight || progress < 0.1f || progress > 0.4f || !requested || s->change_done)
    return;
  float v[4];
  if (s->shot_leaves_floor) {
    for (int32_t i = 0; i < 3; ++i) v[i] = a->physics->velocity[i] * 0.02788714f;
  } else {
    for (int32_t i = 0; i < 3; ++i) v[i] = s->script_travel[i];
  }
  v[3] = 0.0f;
  if (services.Anim_PickCatchPlacement && services.Anim_PickCatchPlacement(a, v, height * 0.0328084f)) {
    const float release = services.Anim_GetNewShotReleaseHeight ? services.Anim_GetNewShotReleaseHeight(a) : 0.0f;
    s->script_height = a->physics->position[1] - release;
    if (NAMED_SCRIPT_RECORD* r = Player_GetScriptRecord(a))
      r->shot.ball_angle = -static_cast<float>(static_cast<int16_t>(a->physics->facing)) * 0.0054931640625f;
    Player_StartNamedScript(a, 30);
    const float r6 = static_cast<float>(Rating(a, 6));
    s->shot_factor *= std::clamp((r6 / 99.0f - 0.4f) * 0.6f + 0.6f, 0.6f, 0.9f);
    s->time_in_state = 0.0f;
    s->change_done = 1;
    if (services.Presentation_PostChangeShotEvent) services.Presentation_PostChangeShotEvent(a);
    if (services.Ball_OnShotChanged) services.Ball_OnShotChanged(a);
  }
  s->change_refused = 1;
}
}  // namespace shooting_state_local

namespace SSL = shooting_state_local;

void Anim_SetShootingServices(const ANIM_SHOOTING_SERVICES* services) {
  SSL::services = services ? *services : SSL::DefaultServices();
}
const ANIM_SHOOTING_SERVICES* Anim_GetShootingServices() { return &SSL::services; }

ANIM_SHOT_REACH_ROW* Anim_GetShotReachRow(int32_t n) {
  return n >= 0 && n < ANIM_SHOT_REACH_ROWS ? &SSL::reach_rows[n] : nullptr;
}

const ANIM_SCRIPTED_DEFENCE_GROUP* Anim_GetScriptedDefenceGroup() { return &SSL::group; }

void Anim_CheckShotContactCall(GAME_ACTOR* actor) {
  ANIM_STATE* s = actor ? actor->anim_state : nullptr;
  if (!s || s->contact_marks[0] || s->contact_marks[1]) return;
  GAME_ACTOR* partner = s->partner;
  if (!partner || !Anim_IsInBlockState(partner)) return;
  if (GameType_GetCurrentStateId() != GAME_STATE_LIVE || !s->contact_flag) return;
  s->contact_marks[0] = 1;
  if (SSL::services.Rules_RollCall && SSL::services.Rules_RollCall(partner, 4, s->contact_probability) &&
      SSL::services.Ball_ResolveShotContact)
    SSL::services.Ball_ResolveShotContact(partner, actor, 0);
}

int32_t Anim_UpdateShotState(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state || !actor->controller || !actor->physics) return 0;
  ANIM_STATE* s = actor->anim_state;
  const float now = GameTimer_GetRootSeconds();
  float script_time = 0.0f;
  const ANIM_CLIP* step =
      SSL::services.Player_GetScriptStepClip ? SSL::services.Player_GetScriptStepClip(actor, &script_time) : nullptr;

  SSL::StartTargetDefenders(actor, step, script_time);
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (Ball_IsActorScriptActive(actor) && ball && ball->state != 1 && ball->state != 3 && ball->state != 9 &&
      actor->body)
    actor->body->flags |= SSL::kAiScriptBit;

  if (s->release_stamp > now) s->release_stamp = 0.0f;
  else if (s->flag_word1 & (1u << 18)) s->flag_word1 &= ~(1u << 18);
  SSL::FollowPath(actor);

  if (SSL::PassDuringShot(actor)) return 0;

  bool end_check = false;
  if (!SSL::HoldsBall(actor)) {
    if (SSL::services.Ball_OnShooterWithoutBall && SSL::services.Ball_OnShooterWithoutBall(actor)) return 0;
    end_check = true;
  }
  if (!end_check) {
    const bool rated = SSL::Rating(actor, 6) > SSL::kChangeRatingFloor;
    if (!step) {
      s->state_flags &= ~ANIM_STATE_MOVE_LOCK;
      return Anim_SwitchState(actor, &ANIM_STATE_MOVE);
    }
    for (ANIM_SHOT_REACH_ROW& r : SSL::reach_rows) {
      if (r.clip != step || r.disabled || script_time < r.start || script_time >= r.end) continue;
      const int32_t hand = r.first_hand ? 0 : 1;
      if (s->hand_modes[hand] != SSL::kReachMode || !SSL::services.Anim_StartHandReach || !actor->pose) continue;
      const int32_t joint = hand == 0 ? 20 : 14;
      const float dir = static_cast<float>(Player_GetAttackDirection(actor));
      const float target[4] = {actor->pose[joint].m[3][0] * dir, actor->pose[joint].m[3][1],
                               actor->pose[joint].m[3][2] * dir, 1.0f};
      SSL::services.Anim_StartHandReach(actor, hand, target);
    }
    if (s->contact_flag && now - s->contact_flag_stamp >= 10.0f) SSL::ClearContactFlag(s);
    if (s->contact_flag && now - s->contact_flag_stamp < 0.2f && s->shot_pass_move && SSL::services.MultiAnim_StartPass) {
      const int32_t c = Anim_GetStateCategory(actor);
      const int32_t partner = c == 10 || c == 22 || c == 23 || c == 38 || c == 39 ? 1 : 0;
      if (SSL::services.MultiAnim_StartPass(actor, partner)) return 0;
    }
    if (s->contact_probability > 0.0f) Anim_CheckShotContactCall(actor);
    SSL::ChangeOfShot(actor, rated);
  }

  if (actor->kind == ACTOR_KIND_PLAYER && step && SSL::services.Ball_UpdateScriptedShot &&
      SSL::services.Ball_UpdateScriptedShot(actor))
    return 0;

  const uint32_t pf = actor->anim_player ? actor->anim_player->clip_word : 0u;
  const bool stale = !SSL::HoldsBall(actor) && (pf & (1u << 4)) && !(pf & ((0xfu << 12) | (1u << 29))) &&
                     s->time_in_state > 3.0f;
  const int32_t m = actor->controller->requested_move;
  if ((s->state_flags & ANIM_STATE_MOVE_LOCK) && !stale) {
    if (m == 18 || m == 19) {
      s->follow_up_move = 19;
      return 0;
    }
    if (s->follow_up_move == 19 && (m == 17 || (m >= 20 && m <= 41))) s->follow_up_move = m;
    return 0;
  }
  s->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  if (actor->kind == ACTOR_KIND_PLAYER) s->hand_modes[0] = s->hand_modes[1] = 0;
  Anim_SwitchToRequestedMove(actor);
  s->move_index = 0;
  return Anim_SwitchState(actor, &ANIM_STATE_MOVE);
}

void Anim_FinishShotState(GAME_ACTOR* actor, const ANIM_CLIP*) {
  if (!actor || !actor->anim_state) return;
  ANIM_STATE* s = actor->anim_state;
  if (actor->behavior_stack) actor->behavior_stack->flags |= 1u;
  if (actor->physics && !actor->physics->blend_channel.idle) Anim_ResetBlendChannel(&actor->physics->blend_channel);
  if (s->contact_flag) SSL::ClearContactFlag(s);
  if (SSL::HoldsBall(actor) && Anim_ShotWords(s)->word_53 == 0) Anim_AcknowledgeAttention(actor);
  if (actor->kind == ACTOR_KIND_PLAYER) s->launch_stamps[0] = s->launch_stamps[1] = 0.0f;
  Anim_SwitchToRequestedMove(actor);
}

void Anim_ExitShotState(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return;
  ANIM_STATE* s = actor->anim_state;
  if (actor->body) Actor_UnlinkBody(actor->body);
  if (actor->behavior_stack) actor->behavior_stack->flags |= 1u;
  if (COLLISION_BODY* b = actor->body) {
    b->flags = (b->flags & ~ANIM_HOLD_BODY_FLAG) | ANIM_HOLD_RELEASED_BODY_FLAG;
    b->priority = 0;
  }
  if (ActorAiRecord* ai = Actor_GetAiRecord(actor)) ai->reach_time = 0.0f;
  s->flag_word1 &= ~0x80000u;
  if (s->contact_flag) SSL::ClearContactFlag(s);
  s->flag_word1 &= ~0x100000u;
  Actor_ExitAnimState(actor);
  if (SSL::services.Presentation_PostDunkAnmFinishedEvent) SSL::services.Presentation_PostDunkAnmFinishedEvent(actor);
  // The radii follow the scale, so they are refreshed on both sides of its reset.
  Actor_RefreshCollisionRadius(actor);
  actor->scale = actor->base_scale;
  Actor_RefreshCollisionRadius(actor);
}

void Anim_StartScriptedDefence(GAME_ACTOR* defender, GAME_ACTOR* shooter, const void* animation, int32_t slot,
                               float start_time, int32_t turn, float offset_x, float offset_z, int32_t value,
                               int32_t first) {
  if (!defender || !defender->anim_state || !shooter) return;
  ANIM_SCRIPTED_DEFENCE_GROUP& g = SSL::group;
  if (first) {
    g = {};
    g.participants[0] = shooter;
    g.count = 1;
  }
  if (g.count < 1 || g.count >= 3) return;
  defender->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  g.participants[g.count] = defender;
  g.slots[g.count] = slot;
  ++g.count;
  Anim_SwitchState(defender, &ANIM_STATE_HOLD);
  defender->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
  ANIM_HOLD_WORDS* w = Anim_StateParams<ANIM_HOLD_WORDS>(defender->anim_state);
  *w = {};
  w->pair_actor = shooter;
  w->frozen = value;

  auto hold = [](GAME_ACTOR* a) {
    if (COLLISION_BODY* b = a->body) {
      b->flags |= ANIM_HOLD_BODY_FLAG;
      b->priority = 2000;
    }
  };
  auto link = [](GAME_ACTOR* a, GAME_ACTOR* b) {
    if (a->body) a->body->linked_actor = b;
  };
  if (g.count == 2) {
    if (shooter->body) Actor_UnlinkBody(shooter->body);
    if (defender->body) Actor_UnlinkBody(defender->body);
    link(shooter, defender);
    link(defender, shooter);
  } else {
    GAME_ACTOR* second = g.participants[1];
    if (second->anim_state && second->anim_state->desc == &ANIM_STATE_HOLD) {
      link(shooter, second);
      link(second, defender);
      link(defender, shooter);
    } else {
      link(shooter, defender);
      link(defender, shooter);
    }
  }
  for (int32_t i = 0; i < g.count; ++i) hold(g.participants[i]);

  g.animation = animation;
  const NAMED_SCRIPT_RECORD* script = Player_GetScriptRecord(shooter);
  const float rate = script ? script->rate : 1.0f;
  const int32_t facing = defender->physics ? defender->physics->facing : 0;
  if (SSL::services.MultiAnim_PlayGroupSlot)
    SSL::services.MultiAnim_PlayGroupSlot(defender, animation, slot, start_time, rate, turn - facing);
  w->dx += offset_x;
  w->dz += offset_z;
}
