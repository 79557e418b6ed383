#include "gameplay/multianim/core/multi_anim_strategy.h"

#include <cmath>
#include <cstring>

#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "engine/resource/resource_registry.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/choice/anim_queries.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/anim_step.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "gameplay/multianim/core/multi_anim_group.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/players/clips/pose_chains.h"
#include "gameplay/multianim/core/path_clearance.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/scripts/script_records.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/teams/league_queries.h"
#include "league/records/small_accessors.h"

namespace multi_anim_strategy_local {

MULTI_ANIM_SEARCH_SETTINGS settings = {};
void (*stadium_alignment)(MULTI_ANIM_MATCH*) = nullptr;

constexpr float kUnitToDegrees = 0.0054931640625f;
constexpr float kEpsilon = 1.1920929e-7f;

int32_t Signed16(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a & 0xFFFF)); }
int32_t Angle16(float x, float z) { return static_cast<int32_t>(Util_Atan2Angle16(x, z)); }

void Turn(float x, float z, int32_t angle, float* ox, float* oz) { MultiAnim_TurnPlanar(x, z, angle, ox, oz); }

const ACTOR_PHYSICS* Physics(const GAME_ACTOR* a) { return a ? a->physics : nullptr; }

int32_t Category(const GAME_ACTOR* a) { return Anim_GetStateCategory(a); }

int32_t HumanControlled(const GAME_ACTOR* a) { return a && a->controller && a->controller->user_slot != -1 ? 1 : 0; }

// The defence: the team that does not hold the ball (no holder: nobody).
int32_t IsDefence(const GAME_ACTOR* a) {
  const GAME_ACTOR* holder = MultiAnim_BallHolder();
  return a && holder && a->team && holder->team && a->team != holder->team ? 1 : 0;
}


float Height(const GAME_ACTOR* a) {
  if (!a) return 0.0f;
  if (a->kind == ACTOR_KIND_PLAYER || a->kind == ACTOR_KIND_BENCH) return Player_GetHeight(a);
  return 172.72f * a->scale;
}

GAME_ACTOR* Team(int32_t side) {
  TEAM_GAME_RECORD* t = Player_GetTeamGameRecord(side);
  return t ? t->first_player : nullptr;
}
GAME_ACTOR* Bench(const TEAM_GAME_RECORD* t) { return t ? t->first_bench : nullptr; }
const TEAM_GAME_RECORD* Opponent(const GAME_ACTOR* a) { return a && a->team ? a->team->opponent : nullptr; }

// The team-mate list the actor is on (its first member); null for other kinds.
GAME_ACTOR* ListHead(const GAME_ACTOR* a) {
  if (!a || !a->team) return nullptr;
  if (a->kind == ACTOR_KIND_PLAYER) return a->team->first_player;
  if (a->kind == ACTOR_KIND_BENCH) return a->team->first_bench;
  return nullptr;
}

GAME_ACTOR* KindHeadOfSide(int32_t side) { return Actor_GetSideHead(ACTOR_KIND_COACH, side); }

// The next actor of a kind list through the team-mate link where the kind
// has one, else through its kind link.
GAME_ACTOR* NextLink(const GAME_ACTOR* a) {
  if (!a) return nullptr;
  if (a->kind == ACTOR_KIND_PLAYER || a->kind == ACTOR_KIND_BENCH) return Actor_GetNextTeammate(a);
  return Actor_GetNextOfKind(a);
}

int32_t IsFixedRole(int32_t role) {
  return (role >= 1 && role <= 12) || role == 17 || role == 18 || role == 21 || role == 22 || role == 24;
}

}  // namespace multi_anim_strategy_local

namespace MAS = multi_anim_strategy_local;

MULTI_ANIM_SEARCH_SETTINGS* MultiAnim_GetSearchSettings() { return &MAS::settings; }
int32_t MultiAnim_CountsAsHuman(const GAME_ACTOR* a) {
  return MAS::HumanControlled(a) || (MAS::IsDefence(a) && (MAS::settings.gameplay_flags & 4u)) ? 1 : 0;
}
void MultiAnim_ResetSearchSettings() {
  MAS::settings = MULTI_ANIM_SEARCH_SETTINGS{};
  MAS::stadium_alignment = nullptr;
}
void MultiAnim_MarkBound(GAME_ACTOR* actor, int32_t bound) {
  COLLISION_BODY* b = actor ? actor->body : nullptr;
  if (!b) return;
  // The court push keeps a body inside the lines: a player who had none
  // before the group (every player of a full-court game) gets none after it,
  // or he could never step out of bounds to throw in.
  constexpr uint32_t kPushBeforeBound = 1u << 12;
  if (bound) {
    if (!(b->flags & 0x20u))
      b->flags = (b->flags & ~kPushBeforeBound) | ((b->flags & COLLISION_BODY_COURT_PUSH) ? kPushBeforeBound : 0u);
    b->flags = (b->flags | 0x20u) & ~COLLISION_BODY_COURT_PUSH;
    b->next_check_time = 2000.0f;
  } else {
    const uint32_t push = (b->flags & kPushBeforeBound) ? COLLISION_BODY_COURT_PUSH : 0u;
    b->flags = (b->flags & ~(0x20u | kPushBeforeBound)) | push;
    b->next_check_time = 0.0f;
  }
}

void MultiAnim_SetStadiumIntroAlignment(void (*align)(MULTI_ANIM_MATCH*)) { MAS::stadium_alignment = align; }

namespace multi_anim_strategy_local {
// A turn whose sine and cosine are taken once for several points.
struct PLANAR_TURN {
  float s = 0.0f, c = 1.0f;
  explicit PLANAR_TURN(int32_t angle) { Util_AngleSinCos(angle, &s, &c); }
  void Apply(float x, float z, float* ox, float* oz) const {
    *ox = x * c + z * s;
    *oz = z * c - x * s;
  }
};
}  // namespace multi_anim_strategy_local

void MultiAnim_TurnPlanar(float x, float z, int32_t angle, float* ox, float* oz) {
  multi_anim_strategy_local::PLANAR_TURN(angle).Apply(x, z, ox, oz);
}

void MultiAnim_SamplePartJoint(const ANIM_CLIP* clip, int32_t joint, float t, float out[3]) {
  KZMATRIX m{};
  out[0] = out[1] = out[2] = 0.0f;
  if (!clip) return;
  Player_SampleJointMatrix(clip, joint, t, &m);
  out[0] = m.m[3][0], out[1] = m.m[3][1], out[2] = m.m[3][2];
}

void MultiAnim_GetJointWorld(const GAME_ACTOR* a, int32_t joint, float out[4]) {
  out[0] = out[1] = out[2] = 0.0f, out[3] = 1.0f;
  if (a && a->pose) {
    const ACTOR_MATRIX& m = a->pose[joint];
    out[0] = m.m[3][0], out[1] = m.m[3][1], out[2] = m.m[3][2];
  }
}

int32_t MultiAnim_GetPart(const ANIM_MULTI_CLIP* resource, int32_t slot, MULTI_ANIM_PART* out) {
  if (out) *out = MULTI_ANIM_PART{};
  if (!resource || slot < 0 || static_cast<uint32_t>(slot) >= resource->actor_count) return 0;
  const ANIM_MULTI_ACTOR_ENTRY& e = Anim_MultiClipEntries(resource)[slot];
  if (out) {
    out->animation = e.clip.get();
    std::memcpy(&out->x, &e.words[0], 4);
    std::memcpy(&out->z, &e.words[1], 4);
    out->heading = static_cast<int32_t>(e.words[2]);
  }
  return 1;
}

// ------------------------------------------------------------ base slots

uint32_t MULTI_ANIM_UTIL::MirrorFlags(uint32_t a) const {
  return (a & ~0xFC0u) | ((a & 0x540u) << 1) | ((a >> 1) & 0x540u);
}

uint32_t MULTI_ANIM_UTIL::MirrorSideFlags(uint32_t a) const {
  return (a & ~6u) | ((a & 2u) << 1) | ((a >> 1) & 2u);
}


void MULTI_ANIM_UTIL::ResolveAnims(MULTI_ANIM_CANDIDATE* const* candidates, int32_t count) const {
  if (!candidates) return;
  for (int32_t i = 0; i < count; ++i)
    if (MULTI_ANIM_CANDIDATE* c = candidates[i])
      for (ANIM_REF& r : c->animations) Anim_ResolveNameHash(&r);
}

int32_t MULTI_ANIM_UTIL::FlagsMatch(const MULTI_ANIM_CANDIDATE* c, const MULTI_ANIM_REQUEST* r, int32_t mirrored) const {
  if (!c || !r) return 0;
  const uint32_t f = mirrored ? MirrorFlags(c->flags_a) : c->flags_a;
  return (r->mask & f) == r->value ? 1 : 0;
}

void MULTI_ANIM_UTIL::RotateAlignment(const MULTI_ANIM_PARTICIPANT_LIST* list, int32_t angle,
                                      MULTI_ANIM_ALIGNMENT* al) const {
  MultiAnim_RotateAlignmentBody(list, angle, al);
}

void MultiAnim_RotateAlignmentBody(const MULTI_ANIM_PARTICIPANT_LIST* list, int32_t angle, MULTI_ANIM_ALIGNMENT* al) {
  if (!list || !al) return;
  const int32_t n = list->count < 0 ? 0 : (list->count > MULTI_ANIM_PARTICIPANTS ? MULTI_ANIM_PARTICIPANTS : list->count);
  if (n == 0) return;
  // Each participant's start offset in the resource, carried by the root
  // travel up to the start time relative to participant 0's.
  float q[MULTI_ANIM_PARTICIPANTS][2];
  MULTI_ANIM_PART lead{};
  MultiAnim_GetPart(list->resource, 0, &lead);
  ANIM_ROOT_DELTA d0{};
  if (list->start_time > 0.0f && lead.animation) Anim_SampleRootDelta(lead.animation, 0.0f, list->start_time, &d0);
  for (int32_t i = 0; i < n; ++i) {
    MULTI_ANIM_PART part{};
    MultiAnim_GetPart(list->resource, i, &part);
    q[i][0] = part.x, q[i][1] = part.z;
    if (list->start_time > 0.0f && i > 0 && part.animation) {
      ANIM_ROOT_DELTA di{};
      Anim_SampleRootDelta(part.animation, 0.0f, list->start_time, &di);
      float x = 0.0f, z = 0.0f;
      MAS::Turn(di.dx, di.dz, part.heading, &x, &z);
      q[i][0] += x - d0.dx, q[i][1] += z - d0.dz;
    }
  }
  // Participant 0 turns about the anchor; the others are placed from it.
  float px = 0.0f, pz = 0.0f;
  MAS::Turn(al->targets[0].position[0] - al->anchor[0], al->targets[0].position[2] - al->anchor[2], angle, &px, &pz);
  px += al->anchor[0], pz += al->anchor[2];
  const MAS::PLANAR_TURN b(angle + al->targets[0].heading);
  for (int32_t i = 0; i < n; ++i) {
    MULTI_ANIM_TARGET& t = al->targets[i];
    float x = 0.0f, z = 0.0f;
    b.Apply(q[i][0], q[i][1], &x, &z);
    t.position[0] = px + al->scale * x;
    t.position[2] = pz + al->scale * z;
    t.heading = (t.heading + angle) & 0xFFFF;
  }
}

float MULTI_ANIM_UTIL::CheckCandidate(const MULTI_ANIM_MATCH* m, float a, float b) const {
  return m ? MultiAnim_ScoreAlignment(&m->list, &m->alignment, a, b) : MULTI_ANIM_NO_SCORE;
}

GAME_ACTOR* MULTI_ANIM_UTIL::GetActorByRole(int32_t role, const MULTI_ANIM_REQUEST* r) const {
  GAME_ACTOR* req = r ? r->actors[0] : nullptr;
  if (role >= 1 && role <= 12) return r ? r->actors[role - 1] : nullptr;
  switch (role) {
    case 13: return MAS::Team(0);
    case 14: return MAS::Team(1);
    case 15: return req && req->team ? req->team->first_player : nullptr;
    case 16: return req ? MAS::Bench(req->team) : nullptr;
    case 17: return MAS::ListHead(req) ? Actor_GetNextTeammate(req) : nullptr;
    case 18: {
      GAME_ACTOR* prev = nullptr;
      for (GAME_ACTOR* a = MAS::ListHead(req); a && a != req; a = Actor_GetNextTeammate(a)) prev = a;
      return prev;
    }
    case 19: {
      const TEAM_GAME_RECORD* o = MAS::Opponent(req);
      return o ? o->first_player : nullptr;
    }
    case 20: return MAS::Bench(MAS::Opponent(req));
    case 21: return MAS::KindHeadOfSide(0);
    case 22: return MAS::KindHeadOfSide(1);
    case 23: return Actor_GetKindHead(ACTOR_KIND_COACH);
    case 24: return MAS::KindHeadOfSide(req && req->team && req->team->side_index == 0 ? 0 : 1);
    case 25: return req && req->team ? Actor_GetSideHead(ACTOR_KIND_SECOND_COACH, req->team->side_index) : nullptr;
    case 26: return Actor_GetKindHead(ACTOR_KIND_REFEREE);
    case 27: return Actor_GetKindHead(ACTOR_KIND_CHEERLEADER);
    case 28: return Actor_GetKindHead(ACTOR_KIND_CAMERA_OPERATOR);
    case 29:
      for (GAME_ACTOR* a = Actor_GetKindHead(ACTOR_KIND_CAMERA_OPERATOR); a; a = Actor_GetNextOfKind(a))
        if (Actor_GetPlayerRow(a)) return a;
      return nullptr;
    case 30: return Actor_GetKindHead(ACTOR_KIND_MOP_BOY);
    case 31: return Actor_GetKindHead(ACTOR_KIND_BALL_BOY);
    case 32: return Actor_GetKindHead(ACTOR_KIND_GAME_TYPE_A);
    case 33: return Actor_GetKindHead(ACTOR_KIND_GAME_TYPE_B);
    default: return nullptr;
  }
}

GAME_ACTOR* MULTI_ANIM_UTIL::GetNextActorByRole(int32_t role, GAME_ACTOR* current) const {
  if (!current || role <= 0 || role > 33 || MAS::IsFixedRole(role)) return nullptr;
  if (role == 29) {
    for (GAME_ACTOR* a = Actor_GetNextOfKind(current); a; a = Actor_GetNextOfKind(a))
      if (Actor_GetPlayerRow(a)) return a;
    return nullptr;
  }
  return MAS::NextLink(current);
}

int32_t MULTI_ANIM_UTIL::CheckParticipant(const MULTI_ANIM_MATCH* m, const MULTI_ANIM_REQUEST* r,
                                          const MULTI_ANIM_PARTICIPANT_LIST* list, int32_t i) const {
  if (!m || !m->candidate || !list || i < 0 || i >= list->count) return 0;
  GAME_ACTOR* a = list->actors[i];
  if (!a) return 0;
  const MULTI_ANIM_SLOT& slot = m->candidate->participants[i];
  const uint32_t f = m->mirrored ? MirrorSideFlags(slot.flags) : slot.flags;
  MULTI_ANIM_PART part;
  MultiAnim_GetPart(list->resource, i, &part);
  const int32_t cat = MAS::Category(a);
  const GAME_ACTOR* lead = list->actors[m->lead];
  if ((f & MULTI_ANIM_PART_SAME_HEIGHT) && std::fabs(MAS::Height(a) - MAS::Height(lead)) > 7.62f) return 0;
  if (slot.role > 4 && cat == 0x2c) return 0;
  if (a->kind == ACTOR_KIND_BENCH) {
    const int32_t* row = MultiAnim_GetPositionRow(GameMode_GetInjuryType(Actor_GetPlayerRow(a)));
    if (row && row[6] == 0) return 0;
  }
  if (cat == 0x2e || cat == 0x50) return 0;
  if (cat == 0x4e && !Filter(m)) return 0;
  if (!(m->candidate->flags_a & MULTI_ANIM_SKIP_INTERRUPT) && a->anim_player && a->anim_player->layer_a) {
    const ANIM_LAYER* l = a->anim_player->layer_a;
    if (const ANIM_EVENT* e = l->clip ? Anim_FindEvent(l->clip, 4) : nullptr; e && e->time > l->time) return 0;
  }
  if (f & (MULTI_ANIM_PART_HAND_CLEAR | MULTI_ANIM_PART_HAND_SET)) {
    const PLAYERDATA* p = Actor_GetPlayerRow(a);
    const int32_t hand = p ? RosterRecord_GetHandedness(p) : 0;
    if ((f & MULTI_ANIM_PART_HAND_CLEAR) && hand) return 0;
    if ((f & MULTI_ANIM_PART_HAND_SET) && !hand) return 0;
  }
  if ((f & MULTI_ANIM_PART_CPU_ONLY) && MultiAnim_CountsAsHuman(a)) return 0;
  if (f & MULTI_ANIM_PART_OPPONENT_BITS) {
    if (a->kind != ACTOR_KIND_PLAYER) return 0;
    if (!((f & MULTI_ANIM_PART_CPU_RELEASE) && MultiAnim_CountsAsHuman(a))) {
      const int32_t word = (f & (1u << 8)) ? 4 : (f & (1u << 7)) ? 3 : (f & (1u << 6)) ? 2 : 1;
      if (!r || Actor_GetOpponent(a) != r->actors[word]) return 0;
    }
  }
  if (Anim_ActorHoldsBall(a) && a != MAS::settings.grip_exempt) {
    const ANIM_CLIP* c = part.animation;
    if (!c) return 0;
    int32_t grip = 0;
    for (int32_t id = 23; id <= 26; ++id) grip |= Anim_FindEvent(c, id) ? 1 : 0;
    if (!grip) return 0;
    const uint32_t w = a->anim_state ? a->anim_state->flag_word1 : 0u;
    const uint32_t h16 = m->mirrored ? 0x400000u : 0x800000u, h15 = m->mirrored ? 0x800000u : 0x400000u;
    if (Anim_FindEvent(c, 16) && (w & h16)) return 0;
    if (Anim_FindEvent(c, 15) && (w & h15)) return 0;
  }
  return 1;
}

int32_t MULTI_ANIM_UTIL::Filter(const MULTI_ANIM_MATCH*) const { return 0; }

void MULTI_ANIM_UTIL::FillBlendParams(const MULTI_ANIM_CANDIDATE* c, const MULTI_ANIM_REQUEST*,
                                      MULTI_ANIM_PARTICIPANT_LIST* list) const {
  if (!list) return;
  list->start_time = c && c->start_time > 0.0f ? c->start_time : 0.0f;
  list->blend_time = 0.3f;
  list->correction_window = 0.5f;
  list->rate = 1.0f;
  list->ball_hand = 1;
  list->turn_by_root = 0;
}

int32_t MULTI_ANIM_UTIL::ApplyDirectionConstraints(const MULTI_ANIM_REQUEST* r, MULTI_ANIM_MATCH* m) const {
  if (!r) return 1;
  if (!m || !m->candidate) return 0;
  static constexpr int32_t kDirection[16] = {0, 1, 1, 3, 3, 5, 5, 7, 7, 6, 6, 4, 4, 2, 2, 0};
  static constexpr int32_t kClockwise[8] = {2, 0, 4, 1, 6, 3, 7, 5};
  static constexpr float kClockwiseEdge[8] = {22.5f, 67.5f, -22.5f, 112.5f, -67.5f, 157.5f, -112.5f, -157.5f};
  static constexpr int32_t kCounter[8] = {1, 3, 0, 5, 2, 7, 4, 6};
  static constexpr float kCounterEdge[8] = {-22.5f, 22.5f, -67.5f, 67.5f, -112.5f, 112.5f, -157.5f, 157.5f};
  const uint32_t f = m->mirrored ? MirrorFlags(m->candidate->flags_a) : m->candidate->flags_a;
  const int32_t o = Util_DegreesToAngle16(m->mirrored ? m->candidate->facing_offset : -m->candidate->facing_offset);
  int32_t turned = 0;
  for (int32_t k = 0; k < 2; ++k) {
    const MULTI_ANIM_CONSTRAINT& c = r->constraints[k];
    const MULTI_ANIM_TARGET& t0 = m->alignment.targets[0];
    const int32_t n = MAS::Angle16(c.point[0] - t0.position[0], c.point[2] - t0.position[2]) + o - t0.heading;
    if (c.kind == 1 && (f & MULTI_ANIM_FACE_EXACTLY)) {
      if (turned) return 0;
      RotateAlignment(&m->list, n, &m->alignment);
      turned = 1;
    } else if (c.kind == 2 && (f & MULTI_ANIM_DIRECTION_BITS)) {
      const int32_t d = kDirection[(static_cast<uint32_t>(n) & 0xFFFFu) / 4096u];
      if (f & (1u << (5 + d))) continue;
      if (turned) return 0;
      float edge = 0.0f;
      if (f & (1u << (5 + kClockwise[d]))) edge = kClockwiseEdge[kClockwise[d]];
      else if (f & (1u << (5 + kCounter[d]))) edge = kCounterEdge[kCounter[d]];
      else return 0;
      RotateAlignment(&m->list, n - Util_DegreesToAngle16(edge), &m->alignment);
      turned = 1;
      k = 0;  // the scan goes on with constraint 1, again when it caused the turn
    }
  }
  return 1;
}

int32_t MULTI_ANIM_UTIL::ValidateAgainstActors(const MULTI_ANIM_REQUEST*, MULTI_ANIM_MATCH* m) const {
  if (!m || !m->candidate) return 0;
  MULTI_ANIM_PATH_CANDIDATE c{};
  c.animation_flags = m->candidate->flags_a;
  c.participant_count = m->list.count;
  for (int32_t i = 0; i < m->list.count && i < MULTI_ANIM_PARTICIPANTS; ++i) {
    c.participants[i] = m->list.actors[i];
    c.start_points[i][0] = m->alignment.targets[i].position[0];
    c.start_points[i][1] = m->alignment.targets[i].position[2];
  }
  return ValidateAgainstActors(&c);
}

int32_t MULTI_ANIM_UTIL::Accept(const MULTI_ANIM_REQUEST*, MULTI_ANIM_MATCH*) const { return 1; }
void MULTI_ANIM_UTIL::OnStart(MULTI_ANIM_MATCH*) const {}
int32_t MULTI_ANIM_UTIL::IsEnabled() const { return 1; }
float MULTI_ANIM_UTIL::GetClearRadius() const { return 30.48f; }

void MULTI_ANIM_UTIL::PlayParticipantAnim(GAME_ACTOR* actor, const MULTI_ANIM_MATCH* m) const {
  MULTI_ANIM_PARTICIPANT* p = GetParticipant(actor);
  if (!actor || !m || !p || !p->animation) return;
  const MULTI_ANIM_PARTICIPANT_LIST& l = m->list;
  int32_t turn = MAS::Signed16(p->target_heading - Anim_GetActorFacing(actor));
  if (l.turn_by_root) turn = MAS::Signed16(turn - Anim_SampleRootAngle(p->animation, l.start_time));
  const float ratio = actor->scale > 0.0f ? m->alignment.scale / actor->scale : 1.0f;
  Player_StopNamedScript(actor);
  if (std::fabs(l.blend_time) < MAS::kEpsilon) {
    Anim_SetClip(actor, p->animation, l.start_time, l.rate);
    Anim_TurnActorTo(actor, p->target_heading);
  } else {
    Anim_PlayOnActorSimple(actor, p->animation, l.start_time, l.blend_time, l.rate, turn, 1, 0, nullptr);
  }
  if (ACTOR_PHYSICS* ph = actor->physics) {
    ROOT_MODIFIER& rm = ph->root_modifier;
    rm.x_scale = rm.z_scale = ratio;
    rm.x_velocity = rm.z_velocity = 0.0f;
    rm.height_scale = 1.0f;
    rm.size_start_time = GameTimer_GetRootSeconds();
    rm.size_words[0] = 1;
    rm.size_words[1] = 0;
    rm.partner_factor = 1.0f;
  }
  MultiAnim_MarkBound(actor, 1);
  Anim_ClearPlaybackBits(actor);
}

int32_t MULTI_ANIM_UTIL::ValidateAgainstActors(const MULTI_ANIM_PATH_CANDIDATE* c) const {
  return MultiAnim_ArePathsClear(c, GetClearRadius());
}

// ------------------------------------------------------------ alignment

namespace multi_anim_strategy_local {
void JointWorld(const GAME_ACTOR* a, int32_t joint, float out[4]) { MultiAnim_GetJointWorld(a, joint, out); }
void PosedJoint(const ANIM_CLIP* clip, int32_t joint, float t, float out[3]) {
  MultiAnim_SamplePartJoint(clip, joint, t, out);
}
// The planar heading of the line from the midpoint of joints 4 and 8 to
// joint 15.
int32_t BodyLine(const float j4[3], const float j8[3], const float j15[3]) {
  return Angle16(j15[0] - (j4[0] + j8[0]) * 0.5f, j15[2] - (j4[2] + j8[2]) * 0.5f);
}
int32_t ToAngle(float degrees) { return Util_DegreesToAngle16(degrees); }
}  // namespace multi_anim_strategy_local

void MULTI_ANIM_UTIL::AlignParticipants(MULTI_ANIM_MATCH* m) const {
  if (!m) return;
  MULTI_ANIM_PARTICIPANT_LIST& l = m->list;
  MULTI_ANIM_ALIGNMENT& al = m->alignment;
  al = MULTI_ANIM_ALIGNMENT{};
  const int32_t n = l.count < 0 ? 0 : (l.count > MULTI_ANIM_PARTICIPANTS ? MULTI_ANIM_PARTICIPANTS : l.count);
  if (n == 0) return;
  float P[MULTI_ANIM_PARTICIPANTS][2], A[MULTI_ANIM_PARTICIPANTS][2], H[MULTI_ANIM_PARTICIPANTS][2];
  MULTI_ANIM_PART part[MULTI_ANIM_PARTICIPANTS];
  float scale_sum = 0.0f, W = 0.0f, sp[2] = {0, 0}, sa[2] = {0, 0};
  int32_t ball_anchor = 0;
  MULTI_ANIM_PART lead_part;
  MultiAnim_GetPart(l.resource, 0, &lead_part);
  ANIM_ROOT_DELTA d0{};
  if (l.start_time > 0.0f && lead_part.animation) Anim_SampleRootDelta(lead_part.animation, 0.0f, l.start_time, &d0);
  for (int32_t i = 0; i < n; ++i) {
    const GAME_ACTOR* a = l.actors[i];
    const ACTOR_PHYSICS* ph = MAS::Physics(a);
    MultiAnim_GetPart(l.resource, i, &part[i]);
    P[i][0] = ph ? ph->position[0] : 0.0f, P[i][1] = ph ? ph->position[2] : 0.0f;
    A[i][0] = part[i].x, A[i][1] = part[i].z;
    H[i][0] = H[i][1] = 0.0f;
    scale_sum += a ? a->scale : 1.0f;
    if (l.start_time > 0.0f && i != 0 && part[i].animation) {
      ANIM_ROOT_DELTA di{};
      Anim_SampleRootDelta(part[i].animation, 0.0f, l.start_time, &di);
      float x = 0.0f, z = 0.0f;
      MAS::Turn(di.dx, di.dz, part[i].heading, &x, &z);
      A[i][0] += x - d0.dx, A[i][1] += z - d0.dz;
    }
    if (const int32_t h = MultiAnim_GetBallHand(&l, i)) {
      const int32_t joint = h == 1 ? 8 : 4;
      float w[4], posed[3];
      MAS::JointWorld(a, joint, w);
      P[i][0] = w[0], P[i][1] = w[2];
      MAS::PosedJoint(part[i].animation, joint, l.start_time, posed);
      const int32_t turn = Anim_SampleRootAngle(part[i].animation, l.start_time) + part[i].heading;
      MAS::Turn(posed[0], posed[2], turn, &H[i][0], &H[i][1]);
      H[i][0] *= a->scale, H[i][1] *= a->scale;
      A[i][0] += H[i][0], A[i][1] += H[i][1];
      al.anchor[0] = P[i][0], al.anchor[1] = 0.0f, al.anchor[2] = P[i][1], al.anchor[3] = 1.0f;
      ball_anchor = 1;
    }
    const float wp = l.weights[i].position;
    W += wp;
    sp[0] += wp * P[i][0], sp[1] += wp * P[i][1];
    sa[0] += wp * A[i][0], sa[1] += wp * A[i][1];
  }
  al.scale = scale_sum / static_cast<float>(n);
  // Without a position weight there is no centre to fit: the callers' rows
  // always give one, and the search refuses the match (MultiAnim_ScoreAlignment).
  if (W == 0.0f) return;
  const float Pm[2] = {sp[0] / W, sp[1] / W}, Am[2] = {sa[0] / W, sa[1] / W};
  if (!ball_anchor) al.anchor[0] = Pm[0], al.anchor[1] = 0.0f, al.anchor[2] = Pm[1], al.anchor[3] = 1.0f;
  int32_t order[MULTI_ANIM_PARTICIPANTS];
  for (int32_t i = 0; i < n; ++i) order[i] = i;
  for (int32_t k = 0; k < n; ++k)
    for (int32_t j = k + 1; j < n; ++j)
      if (l.weights[order[j]].angle > l.weights[order[k]].angle) {
        const int32_t t = order[k];
        order[k] = order[j], order[j] = t;
      }
  float theta = 0.0f, Ws = 0.0f;
  for (int32_t k = 0; k < n; ++k) {
    const int32_t i = order[k];
    const float wa = l.weights[i].angle;
    if (wa == 0.0f) continue;
    const GAME_ACTOR* a = l.actors[i];
    int32_t w = 0, an = 0;
    if (A[i][0] != Am[0] || A[i][1] != Am[1]) {
      w = MAS::Angle16(P[i][0] - Pm[0], P[i][1] - Pm[1]);
      an = MAS::Angle16(A[i][0] - Am[0], A[i][1] - Am[1]);
    } else {
      const int32_t root = Anim_SampleRootAngle(part[i].animation, l.start_time) + part[i].heading;
      const ACTOR_PHYSICS* ph = MAS::Physics(a);
      if (ph && ph->position[1] < 60.96f) {
        float j4[4], j8[4], j15[4], p4[3], p8[3], p15[3];
        MAS::JointWorld(a, 4, j4), MAS::JointWorld(a, 8, j8), MAS::JointWorld(a, 15, j15);
        MAS::PosedJoint(part[i].animation, 4, l.start_time, p4);
        MAS::PosedJoint(part[i].animation, 8, l.start_time, p8);
        MAS::PosedJoint(part[i].animation, 15, l.start_time, p15);
        w = MAS::BodyLine(j4, j8, j15);
        an = MAS::BodyLine(p4, p8, p15) + root;
      } else {
        w = Anim_GetActorFacing(a);
        an = root;
      }
    }
    const int32_t t = MAS::ToAngle(theta);
    const int32_t d = MAS::Signed16(w - t - an);
    Ws += wa;
    theta += static_cast<float>(d) * MAS::kUnitToDegrees * wa / Ws;
  }
  const int32_t T = MAS::ToAngle(theta);
  const MAS::PLANAR_TURN turn(T);
  for (int32_t i = 0; i < n; ++i) {
    float x = 0.0f, z = 0.0f;
    turn.Apply(A[i][0] - H[i][0] - Am[0], A[i][1] - H[i][1] - Am[1], &x, &z);
    MULTI_ANIM_TARGET& t = al.targets[i];
    t.position[0] = Pm[0] + x * al.scale, t.position[1] = 0.0f, t.position[2] = Pm[1] + z * al.scale;
    t.position[3] = 1.0f;
    t.heading = (T + part[i].heading) & 0xFFFF;
    t.zero[0] = t.zero[1] = 0;
  }
}

float MultiAnim_ScoreAlignment(const MULTI_ANIM_PARTICIPANT_LIST* l, const MULTI_ANIM_ALIGNMENT* al, float a, float b) {
  if (!l || !al || a + b == 0.0f) return MULTI_ANIM_NO_SCORE;
  float wp = 0.0f;
  for (int32_t i = 0; i < l->count && i < MULTI_ANIM_PARTICIPANTS; ++i) wp += l->weights[i].position;
  if (wp == 0.0f) return MULTI_ANIM_NO_SCORE;  // nothing was fitted
  float dsum = 0.0f, esum = 0.0f, esq = 0.0f;
  int32_t dn = 0;
  for (int32_t i = 0; i < l->count && i < MULTI_ANIM_PARTICIPANTS; ++i) {
    const GAME_ACTOR* actor = l->actors[i];
    const ACTOR_PHYSICS* ph = MAS::Physics(actor);
    if (!ph) return MULTI_ANIM_NO_SCORE;
    const MULTI_ANIM_TARGET& t = al->targets[i];
    const float dx = ph->position[0] - t.position[0], dz = ph->position[2] - t.position[2];
    const float d = std::sqrt(dx * dx + dz * dz);
    if (d > 24.384f) dsum += d, ++dn;
    MULTI_ANIM_PART part;
    MultiAnim_GetPart(l->resource, i, &part);
    const int32_t root = part.animation ? Anim_SampleRootAngle(part.animation, l->start_time) : 0;
    const float e =
        std::fabs(static_cast<float>(MAS::Signed16(Anim_GetActorFacing(actor) - (root + t.heading)))) * MAS::kUnitToDegrees;
    esum += e, esq += e * e;
  }
  const float D = dn ? dsum / static_cast<float>(dn) : 0.0f;
  const float E = esum > 0.0f ? esq / esum : 0.0f;
  return ((D * a * 0.0328084f) + (E * b * 0.011111111f)) / (a + b) * 12.0f * 2.54f;
}

// ------------------------------------------------------------ derived slots

uint32_t INJURY_MULTI_ANIM_UTIL::MirrorFlags(uint32_t a) const {
  return (a & ~0x6FC0u) | ((a & 0x2540u) << 1) | ((a >> 1) & 0x2540u);
}
int32_t INJURY_MULTI_ANIM_UTIL::Filter(const MULTI_ANIM_MATCH* m) const {
  return m && m->candidate && (m->candidate->flags_a & MULTI_ANIM_OFFBALL_BITS) ? 1 : 0;
}

void OFFBALL_MULTI_ANIM_UTIL::FillBlendParams(const MULTI_ANIM_CANDIDATE* c, const MULTI_ANIM_REQUEST* r,
                                              MULTI_ANIM_PARTICIPANT_LIST* list) const {
  MULTI_ANIM_UTIL::FillBlendParams(c, r, list);
  if (list && c && (c->flags_a & MAS::settings.offball_start_mask)) list->start_time = 0.0f;
}

namespace multi_anim_strategy_local {
// Where the lead's part takes it from the match's start time to time b.
void LeadPointAt(const MULTI_ANIM_MATCH* m, const ANIM_CLIP* clip, float b, float out[4]) {
  const MULTI_ANIM_TARGET& t = m->alignment.targets[m->lead];
  ANIM_ROOT_DELTA d{};
  if (clip) Anim_SampleRootDelta(clip, m->list.start_time, b, &d);
  float x = 0.0f, z = 0.0f;
  Turn(d.dx, d.dz, t.heading, &x, &z);
  out[0] = t.position[0] + x * m->alignment.scale, out[1] = 0.0f;
  out[2] = t.position[2] + z * m->alignment.scale, out[3] = 1.0f;
}
}  // namespace multi_anim_strategy_local

int32_t OFFBALL_MULTI_ANIM_UTIL::Accept(const MULTI_ANIM_REQUEST*, MULTI_ANIM_MATCH* m) const {
  if (!m || !m->candidate) return 0;
  uint32_t f = m->candidate->flags_a;
  if (GameType_GetDrillKind() == 9) f &= ~0xA000u;
  if (!(f & MULTI_ANIM_OFFBALL_BITS)) return 1;
  MULTI_ANIM_PART part;
  MultiAnim_GetPart(m->list.resource, m->lead, &part);
  const float length = part.animation ? part.animation->duration : 0.0f;
  float P[4];
  MAS::LeadPointAt(m, part.animation, length, P);
  if (std::fabs(P[0]) > 609.6f || std::fabs(P[2]) > 1280.16f) return 0;
  GAME_ACTOR* lead = m->list.actors[m->lead];
  if (f & (1u << 13)) {
    const GAME_ACTOR* holder = MultiAnim_BallHolder();
    const TEAM_GAME_RECORD* offence = holder ? holder->team : nullptr;
    const float dir = static_cast<float>(Actor_GetAttackDirection(offence));
    const float basket[4] = {0.0f, 0.0f, dir * 1274.445f, 1.0f};
    const float dx = P[0] - basket[0], dz = P[2] - basket[2];
    if (dx * dx + dz * dz > 853.44f * 853.44f || MultiAnim_IsPointInLane(P, 0.0f)) return 0;
  }
  if (f & (1u << 14)) {
    const GAME_ACTOR* holder = MultiAnim_BallHolder();
    if (GameMode_IsLocalVariant2() || !holder || holder->kind != ACTOR_KIND_PLAYER) return 0;
    if (Player_GetDistanceToPoint(holder, P) < 487.68f) return 0;
  }
  if (f & (1u << 15)) {
    int32_t same_side = 0;
    for (GAME_ACTOR* o = lead && lead->team ? lead->team->first_player : nullptr; o; o = Actor_GetNextTeammate(o)) {
      if (o == lead) continue;
      if (Player_GetDistanceToPoint(o, P) < 304.8f) return 0;
      if (o->physics && ((o->physics->position[0] < 0.0f) == (P[0] < 0.0f))) ++same_side;
    }
    if (same_side > 2) return 0;
  }
  if ((f & (1u << 16)) && m->candidate->start_time != 0.0f) {
    float Q[4];
    MAS::LeadPointAt(m, part.animation, m->candidate->start_time, Q);
    if (!Player_IsInsideCourt(Q, 0.0f)) return 0;
  }
  return 1;
}

void STADIUM_INTRO_MULTI_ANIM_UTIL::AlignParticipants(MULTI_ANIM_MATCH* m) const {
  if (MAS::stadium_alignment) MAS::stadium_alignment(m);
  else MULTI_ANIM_UTIL::AlignParticipants(m);
}
void STADIUM_INTRO_MULTI_ANIM_UTIL::FillBlendParams(const MULTI_ANIM_CANDIDATE* c, const MULTI_ANIM_REQUEST*,
                                                    MULTI_ANIM_PARTICIPANT_LIST* list) const {
  if (!list) return;
  list->start_time = c && c->start_time > 0.0f ? c->start_time : 0.0f;
  list->blend_time = 0.0f, list->correction_window = 0.0f, list->rate = 1.0f;
  list->ball_hand = 0, list->turn_by_root = 0;
}
void STADIUM_INTRO_MULTI_ANIM_UTIL::PlayParticipantAnim(GAME_ACTOR* actor, const MULTI_ANIM_MATCH* m) const {
  MULTI_ANIM_UTIL::PlayParticipantAnim(actor, m);
  MULTI_ANIM_PARTICIPANT* p = GetParticipant(actor);
  const ANIM_EVENT* e = p && p->animation ? Anim_FindEvent(p->animation, 21) : nullptr;
  if (!e || !actor->physics) return;
  ANIM_ROOT_DELTA d{};
  Anim_SampleRootDelta(p->animation, m->list.start_time, e->time, &d);
  float x = 0.0f, z = 0.0f;
  MAS::Turn(d.dx * m->alignment.scale, d.dz * m->alignment.scale, Anim_GetActorFacing(actor), &x, &z);
  p->arrival[0] = actor->physics->position[0] + x, p->arrival[1] = 0.0f;
  p->arrival[2] = actor->physics->position[2] + z, p->arrival[3] = 1.0f;
  p->arrival_time = GameTimer_GetRootSeconds() + e->time;
}

void PASS_MULTI_ANIM_UTIL_BASE::FillBlendParams(const MULTI_ANIM_CANDIDATE* c, const MULTI_ANIM_REQUEST* r,
                                                MULTI_ANIM_PARTICIPANT_LIST* list) const {
  MULTI_ANIM_UTIL::FillBlendParams(c, r, list);
  if (list) list->ball_hand = 0;
}
int32_t PASS_MULTI_ANIM_UTIL_BASE::GetMovingFlag(const MULTI_ANIM_CANDIDATE*, int32_t) const { return 0; }
float PASS_MULTI_ANIM_UTIL_BASE::GetStartSpeed(const MULTI_ANIM_CANDIDATE*, int32_t) const { return 0.0f; }
int32_t PASS_MULTI_ANIM_UTIL_BASE::GetStartDirection(const MULTI_ANIM_CANDIDATE*, int32_t, int32_t) const { return 0; }

// ------------------------------------------------------------ objects

const MULTI_ANIM_UTIL* MultiAnim_GetBaseUtil() {
  static const MULTI_ANIM_UTIL base{};
  return &base;
}
const STADIUM_INTRO_MULTI_ANIM_UTIL* Ball_GetStadiumIntroUtil() {
  static const STADIUM_INTRO_MULTI_ANIM_UTIL intro{};
  return &intro;
}
const INJURY_MULTI_ANIM_UTIL* MultiAnim_GetInjuryUtil() {
  static const INJURY_MULTI_ANIM_UTIL injury{};
  return &injury;
}
const OFFBALL_MULTI_ANIM_UTIL* MultiAnim_GetOffBallUtil() {
  static const OFFBALL_MULTI_ANIM_UTIL offball{MultiAnim_GetOffBallParticipant};
  return &offball;
}

// ------------------------------------------------------------ search

namespace multi_anim_strategy_local {
const MULTI_ANIM_UTIL* Util(const MULTI_ANIM_UTIL* u) { return u ? u : MultiAnim_GetBaseUtil(); }

const ANIM_MULTI_CLIP* SideResource(const MULTI_ANIM_CANDIDATE* c, int32_t side) {
  const ANIM_REF& r = c->animations[side];
  if (c->flags_a & MULTI_ANIM_BY_NAME) return Anim_IsNamedHash(r.name_hash) ? Anim_FindMultiClip(0, r.name_hash) : nullptr;
  return reinterpret_cast<const ANIM_MULTI_CLIP*>(r.animation.get());
}

// A resource of fewer parts than the candidate's participants, more than
// the slots, or a participant's part without a clip, is not played.
int32_t Playable(const ANIM_MULTI_CLIP* res, int32_t n) {
  if (!res || res->actor_count < static_cast<uint32_t>(n) || res->actor_count > MULTI_ANIM_PARTICIPANTS) return 0;
  for (int32_t i = 0; i < n; ++i)
    if (!Anim_MultiClipEntries(res)[i].clip.get()) return 0;
  return 1;
}

// The clips the players play, gathered once for a whole search: nothing
// the search runs starts a clip. Past its capacity it walks the players.
struct PLAYING_CLIPS {
  static constexpr int32_t kCapacity = 64;
  const ANIM_CLIP* clips[kCapacity];
  int32_t count = -1;  // -1 not gathered yet, kCapacity + 1 too many
};

const ANIM_CLIP* PlayingClip(const GAME_ACTOR* p) {
  return p->anim_player && p->anim_player->layer_a ? p->anim_player->layer_a->clip : nullptr;
}

int32_t InUse(const ANIM_MULTI_CLIP* res, PLAYING_CLIPS* playing) {
  const auto uses = [res](const ANIM_CLIP* cur) {
    for (uint32_t i = 0; i < res->actor_count; ++i)
      if (Anim_MultiClipEntries(res)[i].clip.get() == cur) return 1;
    return 0;
  };
  if (playing->count < 0) {
    playing->count = 0;
    for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
      const ANIM_CLIP* cur = PlayingClip(p);
      if (!cur) continue;
      if (playing->count == PLAYING_CLIPS::kCapacity) {
        playing->count = PLAYING_CLIPS::kCapacity + 1;
        break;
      }
      playing->clips[playing->count++] = cur;
    }
  }
  if (playing->count > PLAYING_CLIPS::kCapacity) {
    for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p))
      if (const ANIM_CLIP* cur = PlayingClip(p); cur && uses(cur)) return 1;
    return 0;
  }
  for (int32_t k = 0; k < playing->count; ++k)
    if (uses(playing->clips[k])) return 1;
  return 0;
}

int32_t PassesEitherSide(const MULTI_ANIM_UTIL* u, const MULTI_ANIM_CANDIDATE* c, const MULTI_ANIM_REQUEST* r) {
  return c && (u->FlagsMatch(c, r, 0) || u->FlagsMatch(c, r, 1)) ? 1 : 0;
}
}  // namespace multi_anim_strategy_local

namespace multi_anim_strategy_local {
// out is left as it was when no assignment scores; the public form clears it.
float MatchCandidate(const MULTI_ANIM_UTIL* u, const MULTI_ANIM_CANDIDATE* c, const MULTI_ANIM_REQUEST* r,
                     MULTI_ANIM_MATCH* out, int32_t stop_at_first, PLAYING_CLIPS* playing) {
  float best = MULTI_ANIM_NO_SCORE;
  MULTI_ANIM_MATCH m{};
  m.candidate = c;
  int32_t n = 0;
  for (; n < MULTI_ANIM_PARTICIPANTS && c->participants[n].role != 0; ++n) {
    GAME_ACTOR* a = u->GetActorByRole(c->participants[n].role, r);
    if (!a) return MULTI_ANIM_NO_SCORE;
    m.list.actors[n] = a;
    m.list.weights[n] = {c->participants[n].position_weight, c->participants[n].angle_weight};
  }
  if (n == 0) return MULTI_ANIM_NO_SCORE;
  m.list.count = n;
  // A side's resource and its playable and in-use tests do not depend on
  // who takes the slots: found at the first assignment that passes the
  // side's flag test, kept for the others.
  const ANIM_MULTI_CLIP* sides[2] = {nullptr, nullptr};
  int32_t looked[2] = {0, 0};
  for (;;) {
    for (int32_t side = 0; side < 2; ++side) {
      m.mirrored = side;
      if (!u->FlagsMatch(c, r, side)) continue;
      if (!looked[side]) {
        looked[side] = 1;
        const ANIM_MULTI_CLIP* res = SideResource(c, side);
        if (Playable(res, n) && !InUse(res, playing)) sides[side] = res;
      }
      const ANIM_MULTI_CLIP* res = sides[side];
      if (!res) continue;
      m.list.resource = res;
      int32_t lead = -1;
      for (int32_t d = 0; d < n && lead < 0; ++d) {
        if (m.list.actors[d] != r->actors[0]) continue;
        int32_t ok = 1;
        for (int32_t i = 0; i < n && ok; ++i) {
          for (int32_t j = i + 1; j < n && ok; ++j) ok = m.list.actors[i] != m.list.actors[j];
          if (ok) {
            m.lead = d;
            ok = u->CheckParticipant(&m, r, &m.list, i);
          }
        }
        if (ok) lead = d;
      }
      if (lead < 0) continue;
      m.lead = lead;
      u->FillBlendParams(c, r, &m.list);
      u->AlignParticipants(&m);
      u->OnStart(&m);
      if (!u->ApplyDirectionConstraints(r, &m) || !u->ValidateAgainstActors(r, &m) || !u->Accept(r, &m)) continue;
      const float score = u->CheckCandidate(&m, c->distance_weight, c->angle_weight);
      if (score < best) {
        best = score;
        *out = m;
      }
    }
    if (best != MULTI_ANIM_NO_SCORE && stop_at_first) return best;
    // The odometer: the last slot turns fastest; fixed roles wrap at once.
    int32_t k = n - 1;
    for (; k >= 0; --k) {
      const int32_t role = c->participants[k].role;
      if (GAME_ACTOR* next = u->GetNextActorByRole(role, m.list.actors[k])) {
        m.list.actors[k] = next;
        break;
      }
      m.list.actors[k] = u->GetActorByRole(role, r);
    }
    if (k < 0) return best;
  }
}
}  // namespace multi_anim_strategy_local

float MultiAnim_MatchCandidate(const MULTI_ANIM_UTIL* util, const MULTI_ANIM_CANDIDATE* c,
                               const MULTI_ANIM_REQUEST* r, MULTI_ANIM_MATCH* out, int32_t stop_at_first) {
  if (!c || !r || !out) return MULTI_ANIM_NO_SCORE;
  const MULTI_ANIM_UTIL* u = MAS::Util(util);
  MAS::PLAYING_CLIPS playing;
  *out = MULTI_ANIM_MATCH{};
  return MAS::MatchCandidate(u, c, r, out, stop_at_first, &playing);
}

float MultiAnim_FindFirstMatch(const MULTI_ANIM_UTIL* util, const MULTI_ANIM_CANDIDATE* const* cs, int32_t count,
                               const MULTI_ANIM_REQUEST* r, MULTI_ANIM_MATCH* out) {
  if (!cs || !r || !out || count <= 0) return MULTI_ANIM_NO_SCORE;
  const MULTI_ANIM_UTIL* u = MAS::Util(util);
  for (int32_t i = 0; i < count; ++i)
    if (MAS::PassesEitherSide(u, cs[i], r)) return MultiAnim_MatchCandidate(u, cs[i], r, out, 1);
  return MULTI_ANIM_NO_SCORE;
}

float MultiAnim_FindBestMatch(const MULTI_ANIM_UTIL* util, const MULTI_ANIM_CANDIDATE* const* cs, int32_t count,
                              const MULTI_ANIM_REQUEST* r, MULTI_ANIM_MATCH* out) {
  if (!cs || !r || !out || count <= 0) return MULTI_ANIM_NO_SCORE;
  const MULTI_ANIM_UTIL* u = MAS::Util(util);
  float best = MULTI_ANIM_NO_SCORE;
  // Two matches in turn: the kept one and the one being tried, which is
  // read only after a score, when MatchCandidate has copied it in whole
  // (so neither starts cleared).
  MULTI_ANIM_MATCH found[2];
  int32_t trying = 0, kept = -1;
  MAS::PLAYING_CLIPS playing;
  for (int32_t i = 0; i < count; ++i) {
    if (!MAS::PassesEitherSide(u, cs[i], r)) continue;
    const float s = MAS::MatchCandidate(u, cs[i], r, &found[trying], 0, &playing);
    if (s == MULTI_ANIM_NO_SCORE) continue;
    if (best == MULTI_ANIM_NO_SCORE || s < best + 10.0f * cs[i]->weight) {
      best = s;
      kept = trying;
      trying ^= 1;
    }
  }
  if (kept >= 0) *out = found[kept];
  else *out = MULTI_ANIM_MATCH{};
  return best;
}

float MultiAnim_FindRandomMatch(const MULTI_ANIM_UTIL* util, const MULTI_ANIM_CANDIDATE* const* cs, int32_t count,
                                const MULTI_ANIM_REQUEST* r, MULTI_ANIM_MATCH* out) {
  if (!cs || !r || !out || count <= 0) return MULTI_ANIM_NO_SCORE;
  const MULTI_ANIM_UTIL* u = MAS::Util(util);
  float sum = 0.0f;
  const MULTI_ANIM_CANDIDATE* chosen = nullptr;
  for (int32_t i = 0; i < count; ++i) {
    if (!MAS::PassesEitherSide(u, cs[i], r)) continue;
    const float w = cs[i]->weight;
    sum += w;
    const float draw = Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()));
    if (sum > 0.0f && draw < w / sum) chosen = cs[i];
  }
  if (!chosen) return MULTI_ANIM_NO_SCORE;
  return MultiAnim_MatchCandidate(u, chosen, r, out, 0);
}
