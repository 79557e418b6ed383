#include "gameplay/multianim/core/multi_anim_play.h"

#include <algorithm>
#include <cmath>

#include "engine/math/angle.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/collision/limb_parts.h"
#include "gameplay/anim/action/action_step.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/anim_step.h"
#include "gameplay/multianim/core/contact_tables.h"
#include "gameplay/multianim/core/multi_anim_candidate.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/players/scripts/script_records.h"
#include "league/records/small_accessors.h"

namespace multi_anim_play_local {
int32_t Signed16(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a & 0xFFFF)); }

void SinCos(int32_t a, float* s, float* c) { Util_AngleSinCos(a, s, c); }

float HeightOffset(const GAME_ACTOR* a) {
  if (!a->physics || a->scale <= 0.0f) return 0.0f;
  return (a->base_scale / a->scale - 1.0f) * a->physics->position[1];
}

int32_t Rating(GAME_ACTOR* a, int32_t index) {
  PLAYER_GAME_STATE* gs = Player_GetActorGameState(a);
  return gs ? Player_GetRating(gs, index) : 0;
}
}  // namespace multi_anim_play_local

namespace MPL = multi_anim_play_local;

void MultiAnim_PlayOnParticipants(MULTI_ANIM_PLAY_REQUEST* r) {
  if (!r || !r->resource || r->count < 1) return;
  const int32_t n = std::min({r->count, 4, static_cast<int32_t>(r->resource->actor_count)});
  MULTI_ANIM_PART part[4];
  for (int32_t i = 0; i < n; ++i) {
    MultiAnim_GetPart(r->resource, i, &part[i]);
    GAME_ACTOR* a = r->actors[i];
    if (!a) return;
    if (a->body) Actor_UnlinkBody(a->body);
    if (a->physics && a->physics->blend_channel.idle) {
      a->physics->blend_channel = ACTOR_BLEND_CHANNEL{{1.0f, 1.0f}, {INFINITY, -INFINITY}, 1};
    }
    Player_StopNamedScript(a);
    if (r->model_scale > 0.0f) a->scale = r->model_scale;
  }
  GAME_ACTOR* lead = r->actors[0];
  if (lead->kind == ACTOR_KIND_PLAYER && n >= 2) Actor_LinkActors(r->actors, n);
  if (r->start_time > 0.0f && part[0].animation) {
    ANIM_ROOT_DELTA d0{};
    Anim_SampleRootDelta(part[0].animation, 0.0f, r->start_time, &d0);
    for (int32_t i = 1; i < n; ++i) {
      if (!part[i].animation) continue;
      ANIM_ROOT_DELTA di{};
      Anim_SampleRootDelta(part[i].animation, 0.0f, r->start_time, &di);
      float s = 0.0f, c = 1.0f;
      MPL::SinCos(part[i].heading, &s, &c);
      part[i].x += c * di.dx + s * di.dz - d0.dx;
      part[i].z += c * di.dz - s * di.dx - d0.dz;
    }
  }
  if (lead->physics) lead->physics->height_offset = MPL::HeightOffset(lead);
  Anim_PlayOnActorSimple(lead, part[0].animation, r->start_time, r->blend_times[0], r->speed,
                         MPL::Signed16(r->heading - Anim_GetActorFacing(lead)), 1, 0, nullptr);
  const float* L = lead->physics ? lead->physics->position : nullptr;
  float sH = 0.0f, cH = 1.0f;
  MPL::SinCos(r->heading, &sH, &cH);
  for (int32_t i = 1; i < n; ++i) {
    GAME_ACTOR* a = r->actors[i];
    const float s = a->scale;
    const float* p = a->physics ? a->physics->position : nullptr;
    if (L && p) {
      r->corrections_x[i] = (sH * part[i].z + cH * part[i].x) * s + L[0] - p[0];
      r->corrections_z[i] = (cH * part[i].z - sH * part[i].x) * s + L[2] - p[2];
    }
    const int32_t heading = part[i].heading + r->heading;
    if (a->physics) a->physics->height_offset = MPL::HeightOffset(a);
    Anim_PlayOnActorSimple(a, part[i].animation, r->start_time, r->blend_times[i], r->speed,
                           MPL::Signed16(heading - Anim_GetActorFacing(a)), 1, 0, nullptr);
    Anim_ClearPlaybackBits(a);
  }
}

int32_t MultiAnim_StartPlayback(MULTIANIM_PLAYBACK_START* start) {
  if (!start || !start->animation || start->count < 1) return 0;
  const int32_t n = std::min({start->count, 4, static_cast<int32_t>(start->animation->actor_count)});
  if (n < 1) return 0;
  MULTI_ANIM_PLAY_REQUEST r{};
  r.resource = start->animation;
  r.count = n;
  for (int32_t i = 0; i < n; ++i) {
    if (!start->actors[i]) return 0;
    r.actors[i] = start->actors[i];
    r.blend_times[i] = start->blend_in;
  }
  r.start_time = start->start_time;
  r.speed = 1.0f;
  r.heading = start->facing;
  MultiAnim_PlayOnParticipants(&r);
  for (int32_t i = 0; i < 4; ++i) {
    start->offsets[i][0] = i < n ? r.corrections_x[i] : 0.0f;
    start->offsets[i][1] = i < n ? r.corrections_z[i] : 0.0f;
  }
  start->taken = n;
  return 1;
}

float MultiAnim_GetReactionSpeed(GAME_ACTOR* actor, int32_t kind) {
  if (kind == 5) return 1.0f;
  const float r27 = static_cast<float>(MPL::Rating(actor, 27));
  float v = r27;
  if (kind != 6) {
    const int32_t second = kind <= 2 ? 15 : kind == 3 ? 17 : kind == 4 ? 16 : kind == 7 ? 18 : -1;
    if (second >= 0) v = 0.2f * r27 + 0.8f * static_cast<float>(MPL::Rating(actor, second));
  }
  return std::clamp((v - 40.0f) * 0.2f / 45.0f + 0.9f, 0.9f, 1.1f);
}

void MultiAnim_PlayReactionRow(MULTIANIM_REACTION_ROW* row, GAME_ACTOR* actor, GAME_ACTOR* partner,
                               int32_t turn_side, int32_t kind) {
  if (!row || !actor) return;
  const uint32_t f = row->behaviour_flags;
  GAME_ACTOR* subject = (f & 4u) && partner ? partner : actor;
  int32_t side = 0;
  if (row->side_rule == 1) {
    const PLAYERDATA* p = Actor_GetPlayerRow(subject);
    side = p && RosterRecord_GetHandedness(p) ? 1 : 0;
  } else if (subject->anim_state) {
    side = subject->anim_state->side_value[row->side_rule == 2 ? 1 : 0] ? 1 : 0;
  }
  const ANIM_CLIP* clip = MultiAnim_GetRefAnimation(&row->head, side);
  if ((f & 8u) && subject->anim_player && subject->anim_player->layer_a) subject->anim_player->layer_a->time = row->layer_time;
  const float* pos = subject->physics ? subject->physics->position : nullptr;
  const float dir = static_cast<float>(Actor_GetAttackDirection(subject->team));
  const int32_t to_basket = pos ? static_cast<int32_t>(Util_Atan2Angle16(-pos[0], dir * 1274.445f - pos[2])) : 0;
  int32_t turn = Util_DegreesToAngle16(static_cast<float>(row->angles[side])) + to_basket;
  const int32_t facing = Anim_GetActorFacing(subject);
  if (f & 0x100u) {
    const int32_t rel = MPL::Signed16(turn - facing);
    turn = facing + (turn_side ? std::min(rel, 7282) : std::max(rel, -7282));
  }
  const float speed = (f & 0x400u) ? MultiAnim_GetReactionSpeed(actor, kind) : 1.0f;
  const ANIM_MULTI_CLIP* multi =
      (row->head.multi_word & 1u) ? reinterpret_cast<const ANIM_MULTI_CLIP*>(row->head.refs[side].animation.get()) : nullptr;
  if (!multi || !partner || (f & 6u)) {
    if (!clip) return;
    Anim_PlayOnActorSimple(subject, clip, row->start_time, row->blend_time, speed, MPL::Signed16(turn - facing), 1, 0,
                           nullptr);
    if (subject->anim_player && subject->anim_player->layer_a) {
      subject->anim_player->layer_a->rate = row->layer_rate;
      if (!row->looping) subject->anim_player->layer_a->end_time = clip->duration;
    }
  } else {
    MULTI_ANIM_PLAY_REQUEST r{};
    r.resource = multi;
    r.actors[0] = actor, r.actors[1] = partner;
    r.count = 2;
    r.start_time = row->start_time;
    r.blend_times[0] = row->blend_time, r.blend_times[1] = row->partner_blend;
    r.speed = speed;
    r.model_scale = (actor->scale + partner->scale) * 0.5f;
    r.heading = turn & 0xFFFF;
    MultiAnim_PlayOnParticipants(&r);
    if (actor->anim_player && actor->anim_player->layer_a) actor->anim_player->layer_a->rate = row->layer_rate;
    if (ANIM_STATE* ps = partner->anim_state) {
      float* d = ps->displacement;
      if (row->gap_time > 0.0f) {
        d[0] = r.corrections_x[1], d[1] = r.corrections_z[1], d[2] = d[3] = 0.0f, d[4] = row->gap_time;
      } else {
        d[0] = d[1] = d[2] = d[3] = d[4] = 0.0f;
        const float* a = actor->physics ? actor->physics->position : nullptr;
        const float* b = partner->physics ? partner->physics->position : nullptr;
        if ((f & 0x200u) && a && b) {
          const float dx = b[0] - a[0], dz = b[2] - a[2], len = std::sqrt(dx * dx + dz * dz);
          const float reach = actor->scale * 60.96f;
          if (len > 0.0f && len < reach) {
            const float k = (reach - len) / len;
            d[0] = k * dx, d[1] = k * dz, d[4] = 0.25f;
          }
        }
      }
    }
  }
  if (f & 0x40u) MultiAnim_NotifyReaction(actor);
}
