#include "gameplay/multianim/post_up/post_contact.h"

#include <cmath>
#include <cstdlib>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/core/contact_tables.h"
#include "gameplay/multianim/locomotion/locomotion_matchup.h"
#include "gameplay/multianim/core/multi_anim_candidate.h"
#include "gameplay/multianim/core/multi_anim_play.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/players/events/post_up.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "gameplay/teamai/events/reaction_modes.h"
#include "league/game_mode/settings/game_settings.h"

const uint8_t MULTIANIM_CONTACT_SLOT_MODES[MULTIANIM_CONTACT_SLOTS] = {
    0,  0,  0,  0,  0,  0,  0,                                                         // 0..6
    16, 16, 16, 16, 16,                                                                // 7..11
    17,                                                                                // 12
    MULTIANIM_SLOT_FEEDBACK | 16, MULTIANIM_SLOT_FEEDBACK | 16, MULTIANIM_SLOT_FEEDBACK | 16,
    MULTIANIM_SLOT_FEEDBACK | 16,                                                      // 13..16
    0,  0,  16, 0,  0,  16, 0,                                                         // 17..23
};
const REACTION_MODE MULTIANIM_CONTACT_MODE_16 = {nullptr, TeamAI_UpdateReactionMode, nullptr};
const REACTION_MODE MULTIANIM_CONTACT_MODE_17 = {nullptr, TeamAI_UpdateReactionMode, nullptr};

namespace post_contact_local {
MULTIANIM_LAST_CONTACT last{};
constexpr float kBasketZ = 1274.445f;
constexpr uint32_t kHandFlag22 = 0x400000u, kHandFlag23 = 0x800000u;

ANIM_BACKDOWN_CONTACT* C(GAME_ACTOR* a) { return a && a->anim_state ? &a->anim_state->backdown : nullptr; }
const ANIM_BACKDOWN_CONTACT* C(const GAME_ACTOR* a) {
  return a && a->anim_state ? &a->anim_state->backdown : nullptr;
}

void Basket(const GAME_ACTOR* team_of, float* x, float* z) {
  *x = 0.0f;
  *z = static_cast<float>(Actor_GetAttackDirection(team_of ? team_of->team : nullptr)) * kBasketZ;
}

void SwitchAiMode(GAME_ACTOR* actor, int32_t mode) {
  ActorReactionRecord* r = Actor_GetReactionRecord(actor);
  if (!r) return;
  if (r->state_code == mode) {
    r->state_record = actor->anim_state ? actor->anim_state->desc : nullptr;
    return;
  }
  r->state_code = mode;
  if (r->blocked_until > GameTimer_GetRootSeconds()) return;
  if (const auto* old = static_cast<const REACTION_MODE*>(r->mode_record); old && old->exit) old->exit(actor);
  const REACTION_MODE* row = mode == 17 ? &MULTIANIM_CONTACT_MODE_17 : &MULTIANIM_CONTACT_MODE_16;
  r->mode_record = row;
  r->mode_time = 0.0f;
  if (row->enter) row->enter(actor);
}

void NotifyDrill(GAME_ACTOR* actor, GAME_ACTOR* partner, int32_t slot) {
  const MULTIANIM_BACKDOWN_SEAMS& s = MultiAnim_GetBackDownSeams();
  if (s.GameType_IsTutorialDrillActive && s.GameType_IsTutorialDrillActive() && GameType_IsDrillRunning() &&
      s.GameType_NotifyDrillContact)
    s.GameType_NotifyDrillContact(actor, partner, slot);
}
}  // namespace post_contact_local

namespace BDCL = post_contact_local;

MULTIANIM_LAST_CONTACT* MultiAnim_GetLastContact() { return &BDCL::last; }

int32_t MultiAnim_Signed16(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a & 0xFFFF)); }
float MultiAnim_RandomFloat() {
  return Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()));
}
float MultiAnim_BackDownRating(const GAME_ACTOR* actor, int32_t index) {
  PLAYER_GAME_STATE* gs = actor ? Player_GetActorGameState(actor) : nullptr;
  return gs ? static_cast<float>(Player_GetRating(gs, index)) : 0.0f;
}
int32_t MultiAnim_IsHumanWithoutAssist(const GAME_ACTOR* actor) {
  const ACTOR_CONTROLLER* c = actor ? actor->controller : nullptr;
  return c && c->user_slot >= 0 && c->assist_flags == 0 ? 1 : 0;
}
int32_t MultiAnim_IsComputerControlled(const GAME_ACTOR* actor) {
  return actor && (!actor->controller || actor->controller->user_slot < 0) ? 1 : 0;
}
void MultiAnim_FreeFromBackDown(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return;
  actor->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  Anim_SwitchState(actor, &ANIM_STATE_MOVE);
}
int32_t MultiAnim_GetForcedContactOutcome() {
  const int32_t kind = GameType_GetDrillKind();
  if (!GameType_IsDrillRunning() || (kind != 3 && kind != 4) || !(GameType_GetDrillFlagWord() & 0x3c00u)) return -1;
  const MULTIANIM_BACKDOWN_SEAMS& s = MultiAnim_GetBackDownSeams();
  return s.Rules_GetDrillContactOutcome ? s.Rules_GetDrillContactOutcome() : -1;
}

float MultiAnim_GetBackDownBasketDistance(const GAME_ACTOR* actor) {
  if (!actor || !actor->physics) return 0.0f;
  float x, z;
  BDCL::Basket(actor, &x, &z);
  const float dx = x - actor->physics->position[0], dz = z - actor->physics->position[2];
  return std::sqrt(dx * dx + dz * dz);
}
int32_t MultiAnim_GetBackDownBasketAngle(const GAME_ACTOR* from, const GAME_ACTOR* team_of) {
  if (!from || !from->physics) return 0;
  float x, z;
  BDCL::Basket(team_of ? team_of : from, &x, &z);
  return static_cast<int32_t>(Util_Atan2Angle16(x - from->physics->position[0], z - from->physics->position[2]));
}
int32_t MultiAnim_InBackDownState(const GAME_ACTOR* actor) {
  return actor && actor->anim_state && actor->anim_state->desc == &Player_PostState ? 1 : 0;
}

void MultiAnim_ResetBackDown() {
  BDCL::last = MULTIANIM_LAST_CONTACT{};
  MULTIANIM_CONTACT_TABLES* t = MultiAnim_GetContactTables();
  for (int32_t i = 0; i < 272; ++i) t->scratch[i] = 0;
  t->counters[0] = t->counters[1] = 0;
}

void MultiAnim_BindContact(GAME_ACTOR* actor, GAME_ACTOR* partner, int32_t slot, int32_t notice_first) {
  ANIM_BACKDOWN_CONTACT* c = BDCL::C(actor);
  if (!c) return;
  if (notice_first) MultiAnim_DeliverContactNotice(actor);
  c->contact_flags &= ~ANIM_CONTACT_STICK_HOLD;
  c->contact_slot = slot;
  c->contact_partner = partner;
  if (ANIM_BACKDOWN_CONTACT* p = BDCL::C(partner)) {
    p->contact_slot = slot;
    p->contact_partner = actor;
  }
  // A slot outside the table (written by another module) reads no row.
  const uint8_t row = slot >= 0 && slot < MULTIANIM_CONTACT_SLOTS ? MULTIANIM_CONTACT_SLOT_MODES[slot] : 0;
  if (row & MULTIANIM_SLOT_FEEDBACK) {
    if (GameType_GetCurrentStateId() == GAME_STATE_LIVE) {
      c->contact_feedback = {0.65f, GameTimer_GetRootSeconds() + 0.8f, 5};
      const MULTIANIM_BACKDOWN_SEAMS& s = MultiAnim_GetBackDownSeams();
      const void* record = s.CourtEval_PrepareAttention ? s.CourtEval_PrepareAttention(actor, 5) : nullptr;
      if (record && s.Ball_PostToSlot12) s.Ball_PostToSlot12(actor, record, 5);
    }
  }
  if (const int32_t mode = row & 0x7f) BDCL::SwitchAiMode(actor, mode);
  BDCL::NotifyDrill(actor, partner, slot);
}

void MultiAnim_DeliverContactNotice(GAME_ACTOR* actor) {
  ANIM_BACKDOWN_CONTACT* c = BDCL::C(actor);
  if (!c || !(c->contact_flags & ANIM_CONTACT_NOTICE_PENDING)) return;
  c->contact_flags &= ~ANIM_CONTACT_NOTICE_PENDING;
  if (BDCL::last.reaction_kind == 6 || !GameMode_IsOverrideEnabled()) return;
  const DRILL_HOOKS* h = CourtEval_GetDrillHooks();
  if (h && h->contact) h->contact(actor, BDCL::last.partner, BDCL::last.level);
}

void MultiAnim_RebindAfterContactAnimation(GAME_ACTOR* post) {
  ANIM_BACKDOWN_CONTACT* c = BDCL::C(post);
  if (!c) return;
  int32_t slot = -1;
  if (c->contact_slot == 0 || c->contact_slot == 22) slot = 1;
  else if (c->contact_slot == 3) slot = 4;
  if (slot < 0) return;
  MultiAnim_DeliverContactNotice(post);
  MultiAnim_BindContact(post, c->contact_opponent, slot, 0);
}

void MultiAnim_PlayPairRecord(GAME_ACTOR* post, GAME_ACTOR* partner, int32_t side, int32_t extra_heading,
                              float start_time, const MULTIANIM_PAIR_RECORD* record) {
  ANIM_BACKDOWN_CONTACT* c = BDCL::C(post);
  if (!c || !record) return;
  side = side ? 1 : 0;
  c->current_pair_record = record;
  auto* r = const_cast<MULTIANIM_PAIR_RECORD*>(record);
  const int32_t heading = Util_DegreesToAngle16(static_cast<float>(record->angles[side])) +
                          MultiAnim_GetBackDownBasketAngle(post, post) + extra_heading;
  const ANIM_CLIP* clip = MultiAnim_GetRefAnimation(&r->head, side);  // resolves the reference
  if (partner && (record->head.multi_word & 1u)) {
    const auto* multi = reinterpret_cast<const ANIM_MULTI_CLIP*>(record->head.refs[side].animation.get());
    MULTI_ANIM_PLAY_REQUEST q{};
    q.resource = multi;
    q.actors[0] = post, q.actors[1] = partner;
    q.count = 2;
    q.start_time = start_time;
    q.blend_times[0] = q.blend_times[1] = record->times[0];
    q.speed = 1.0f;
    q.model_scale = (post->scale + partner->scale) * 0.5f;
    q.heading = heading & 0xFFFF;
    if (multi) MultiAnim_PlayOnParticipants(&q);
    if (ANIM_STATE* ps = partner->anim_state) {
      float* d = ps->displacement;
      if (record->times[1] > 0.0f)
        d[0] = q.corrections_x[1], d[1] = q.corrections_z[1], d[2] = d[3] = 0.0f, d[4] = record->times[1];
      else
        d[0] = d[1] = d[2] = d[3] = d[4] = 0.0f;
    }
    return;
  }
  if (clip)
    Anim_PlayOnActorSimple(post, clip, start_time, record->times[0], 1.0f,
                           MultiAnim_Signed16(heading - Anim_GetActorFacing(post)), 1, 0, nullptr);
}

void MultiAnim_ApplyHandFlagMode(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return;
  const uint32_t f = actor->anim_state->flag_word1;
  const int32_t mode = (f & BDCL::kHandFlag22) ? 2 : (f & BDCL::kHandFlag23) ? 3 : 0;
  const MULTIANIM_BACKDOWN_SEAMS& s = MultiAnim_GetBackDownSeams();
  if (mode && s.Anim_ResetActorPlayback) s.Anim_ResetActorPlayback(actor, mode);
}

int32_t MultiAnim_ShouldEndBackDown(GAME_ACTOR* post) {
  if (!post || !post->physics || GameType_IsDrillRunning()) return 0;
  const float d = MultiAnim_GetBackDownBasketDistance(post);
  if (d >= MULTIANIM_BACKDOWN_END_DISTANCE) return 1;
  if (d < MULTIANIM_BACKDOWN_KEEP_DISTANCE) return 0;
  GAME_ACTOR* e = Player_FindMatchedOpponent(post);
  if (!e || !e->physics) return 0;
  if (e->body && (e->body->flags & 1u)) return 0;
  const float gap = CourtEval_GetGuardGap(e, post, 0.0f, 0.0f);
  const float dx = e->physics->position[0] - post->physics->position[0];
  const float dz = e->physics->position[2] - post->physics->position[2];
  float bx, bz;
  BDCL::Basket(post, &bx, &bz);
  const float ex = bx - e->physics->position[0], ez = bz - e->physics->position[2];
  return gap >= 152.4f || std::sqrt(dx * dx + dz * dz) >= 304.8f || !(d > std::sqrt(ex * ex + ez * ez)) ? 1 : 0;
}

int32_t MultiAnim_IsStickOffBasketLine(GAME_ACTOR* actor, int32_t* hold_flag, int32_t limit) {
  const ACTOR_CONTROLLER* k = actor ? actor->controller : nullptr;
  const ANIM_BACKDOWN_CONTACT* c = BDCL::C(actor);
  if (!k || !c) return 0;
  const int32_t pushed =
      k->stick_magnitude >= 0.7f || (hold_flag && *hold_flag && (c->contact_flags & ANIM_CONTACT_STICK_HOLD)) ? 1 : 0;
  if (hold_flag) *hold_flag = pushed;
  if (!pushed) return 0;
  return std::abs(MultiAnim_Signed16(k->stick_angle - MultiAnim_GetBackDownBasketAngle(actor, actor))) > limit ? 1 : 0;
}

int32_t MultiAnim_IsBackDownBroken(GAME_ACTOR* actor) {
  const ANIM_BACKDOWN_CONTACT* c = BDCL::C(actor);
  if (!c) return 0;
  const int32_t in = MultiAnim_InBackDownState(actor);
  const int32_t limit = in && (c->contact_flags & ANIM_CONTACT_FACE_UP) ? 0x4000 : 0x7000;
  int32_t hold = in && (c->contact_flags & ANIM_CONTACT_STICK_HOLD) ? 1 : 0;
  return MultiAnim_IsStickOffBasketLine(actor, &hold, limit) ? 1 : MultiAnim_ShouldEndBackDown(actor);
}

int32_t MultiAnim_UpdateFaceUpFlag(GAME_ACTOR* actor, float now) {
  ANIM_BACKDOWN_CONTACT* c = BDCL::C(actor);
  if (!c) return 0;
  const int32_t set = (c->contact_flags & ANIM_CONTACT_FACE_UP) ? 1 : 0;
  int32_t hold = (c->contact_flags & ANIM_CONTACT_STICK_HOLD) ? 1 : 0;
  if (MultiAnim_IsStickOffBasketLine(actor, &hold, set ? 0x4000 : 0x7000)) {
    c->contact_flags |= ANIM_CONTACT_FACE_UP;
    c->face_up_since = now;
    return 1;
  }
  if (now - c->face_up_since <= 0.3f) return set;
  const int32_t wanted = c->contact_opponent ? 0 : MultiAnim_ShouldEndBackDown(actor);
  if (wanted != set) {
    c->contact_flags = wanted ? c->contact_flags | ANIM_CONTACT_FACE_UP : c->contact_flags & ~ANIM_CONTACT_FACE_UP;
    c->face_up_since = now;
  }
  return wanted;
}

int32_t MultiAnim_CanSwitchSides(const GAME_ACTOR* actor) {
  const ANIM_BACKDOWN_CONTACT* c = BDCL::C(actor);
  return c && MultiAnim_GetBackDownBasketDistance(actor) > MULTIANIM_SWITCH_SIDES_DISTANCE && c->follow_up_move == 0
             ? 1
             : 0;
}
int32_t MultiAnim_IsSectorOpen(const GAME_ACTOR* actor, int32_t sector) {
  static constexpr uint8_t kOpen[7] = {1, 1, 0, 0, 0, 1, 1};
  if (sector >= 0 && sector < 7 && kOpen[sector]) return 1;
  return MultiAnim_GetBackDownBasketDistance(actor) >= MULTIANIM_SECTOR_OPEN_DISTANCE ? 1 : 0;
}
int32_t MultiAnim_GetLaneSide(const GAME_ACTOR* actor, const GAME_ACTOR* reference) {
  if (!actor || !actor->physics) return 0;
  float x = actor->physics->position[0];
  if (reference && reference->physics) x -= reference->physics->position[0];
  const float dir = actor->team ? static_cast<float>(Actor_GetAttackDirection(actor->team)) : 1.0f;
  return x * dir > 0.0f ? 1 : 0;
}

int32_t MultiAnim_CanStartPostMove(const ANIM_STATE* state) {
  if (!state) return 0;
  const int32_t slot = state->backdown.contact_slot;
  if ((state->backdown.contact_flags & ANIM_CONTACT_FACE_UP) || slot == 3 || slot == 6 || slot == 7 || slot == 8)
    return 0;
  return 1;
}
namespace post_contact_local {
bool PostMoveSet(int32_t m) { return m == 0x2a || m == 0x2b || m == 0x2d || m == 0x2e || (m >= 0x36 && m <= 0x48); }
}  // namespace post_contact_local
int32_t MultiAnim_IsMoveAllowedInBackDown(const GAME_ACTOR* actor, int32_t move) {
  const ANIM_STATE* s = actor ? actor->anim_state : nullptr;
  if (!s) return 0;
  if (move >= 0x42 && move <= 0x46) return MultiAnim_CanStartPostMove(s);
  if (s->flag_word1 & 0x20u) return 1;
  if (BDCL::PostMoveSet(move)) return MultiAnim_InBackDownState(actor) && !s->backdown.lane_reference ? 1 : 0;
  return 1;
}
int32_t MultiAnim_IsMoveAllowedInPost(const ANIM_STATE* state, int32_t move) {
  if (!state) return 0;
  if (move >= 0x01 && move <= 0x29) return 1;
  const int32_t locked = state->desc == &Player_PostState && state->backdown.lane_reference ? 1 : 0;
  const int32_t f = state->backdown.follow_up_move;
  if ((move >= 0x2a && move <= 0x2e) || (move >= 0x35 && move <= 0x3c) || move == 0x47 || move == 0x48) return !locked;
  if (move == 0x3d || move == 0x3e || move == 0x40 || move == 0x41) return !locked && !(f >= 1 && f <= 16);
  if (move == 0x3f) return !locked && !(f >= 1 && f <= 16) && state->backdown.contact_slot != 9;
  if (move >= 0x42 && move <= 0x46) return MultiAnim_CanStartPostMove(state);
  return 0;
}
int32_t MultiAnim_GetStepFootEvent(const ANIM_CLIP* clip) {
  if (!clip) return 0;
  const int32_t mirrored = (clip->word_b & ANIM_CLIP_MIRRORED) ? 1 : 0;
  int32_t found = 0;
  for (const ANIM_EVENT* e = Anim_GetEventList(clip); e; e = Anim_NextEvent(e)) {
    if (e->id == 0x0f) found = mirrored ? 0x10 : 0x0f;
    else if (e->id == 0x10) found = mirrored ? 0x0f : 0x10;
  }
  return found;
}
int32_t MultiAnim_GetStepMoveArgument(const GAME_ACTOR* actor, int32_t move, int32_t fallback) {
  const ANIM_STATE* s = actor ? actor->anim_state : nullptr;
  if (!s || !(move == 0x11 || (move >= 0x14 && move <= 0x29)) || s->backdown.contact_slot != 15) return fallback;
  const ANIM_PLAYER* p = actor->anim_player;
  const int32_t e = MultiAnim_GetStepFootEvent(p && p->layer_a ? p->layer_a->clip : nullptr);
  return e == 0x10 ? 2 : e == 0x0f ? 1 : fallback;
}
int32_t MultiAnim_IsMoveBlockedByDrill(int32_t move) {
  if (move != 0x36) return 0;
  return GameMode_IsOverrideEnabled() && GameMode_IsOverrideEnabled() && CourtEval_IsDrillFlagSet(0x20000u) ? 0 : 1;
}
int32_t MultiAnim_IsHeldBallState(const GAME_ACTOR* actor) {
  return actor && MultiAnim_IsInCategory35Move(actor->anim_state) ? 1 : 0;
}
int32_t MultiAnim_IsInHeldBallState(const GAME_ACTOR* actor) {
  return Anim_GetStateCategory(actor) == 2 ? 1 : MultiAnim_IsHeldBallState(actor);
}
