#include "gameplay/anim/courtside/runoff_states.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "engine/math/hypot.h"
#include "gameplay/actors/core/anim_state_exit.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/collision/limb_parts.h"
#include "gameplay/anim/action/action_step.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_multi_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/choice/anim_queries.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/courtside/court_side_zones.h"
#include "gameplay/anim/state/exit_handlers.h"
#include "gameplay/anim/state/module_tables.h"
#include "gameplay/anim/pairs/pair_starters.h"
#include "gameplay/anim/body/reach_channels.h"
#include "gameplay/anim/services/small_math.h"
#include "gameplay/anim/state/state_handlers.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/clips/clip_points.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/scripts/script_records.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/events/reaction_modes.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "league/game_mode/settings/game_settings.h"

namespace runoff_states_local {
CONTACT_EVENT_ROW Row(uint32_t a, uint32_t b, uint32_t flags, float angle = 0.0f) {
  return CONTACT_EVENT_ROW{{a, nullptr},
                           {b, nullptr},
                           flags,
                           angle,
                           0.0f,
                           0.0f,
                           0.0f,
                           {-1.0f, -1.0f, -1.0f, -1.0f},
                           {-1.0f, -1.0f, -1.0f, -1.0f},
                           -1.0f,
                           {0.0f, 0.0f, 0.0f}};
}
constexpr uint32_t kNone = ANIM_NO_ANIMATION_HASH;
}  // namespace runoff_states_local
namespace RSL = runoff_states_local;

CONTACT_EVENT_ROW SIDE_ZONE_STOP_ROWS_RUN[4] = {
    RSL::Row(0x3e07bf7du, 0xb5d8f9e8u, 0x0, 0.0f), RSL::Row(0xa0cbdfecu, 0x5ac4e28fu, 0x0, -45.0f),
    RSL::Row(0x1679f041u, 0xa6bfd0edu, 0x0, -45.0f), RSL::Row(0x617ec0d7u, 0xd1b8e07bu, 0x0, -70.0f)};
CONTACT_EVENT_ROW SIDE_ZONE_STOP_ROWS_CONTACT[5] = {
    RSL::Row(0x01528af2u, 0x5f70861au, 0x0, 0.0f), RSL::Row(0x985bdb48u, 0x5d363843u, 0x0, 0.0f),
    RSL::Row(0x71387e7du, 0x59bb44f1u, 0x0, 45.0f), RSL::Row(0x063f4eebu, 0x58792ec6u, 0x0, 45.0f),
    RSL::Row(0x788e3256u, 0x50a1bd95u, 0x0, 0.0f)};
CONTACT_EVENT_ROW RUN_OFF_ROWS_OPEN[4] = {
    RSL::Row(0xf97ada7cu, 0x911b9a03u, 0x0, 2.0f), RSL::Row(0x8e7deaeau, 0x90d9f034u, 0x0, 10.0f),
    RSL::Row(0x30fcdee5u, 0xa4e343b9u, 0x0, 60.0f), RSL::Row(0x47fbee73u, 0xd3e4732fu, 0xc00, 70.0f)};
CONTACT_EVENT_ROW RUN_OFF_ROWS_BOX[13] = {
    RSL::Row(0x1774bb50u, 0x929f4e6du, 0x0, -10.0f),    RSL::Row(0xdef2bfc9u, 0xadc11b1fu, 0x0, 0.0f),
    RSL::Row(0x7e06adedu, 0x372042bbu, 0x0, 0.0f),      RSL::Row(0xd83c59dcu, 0x223364bfu, 0x0, 45.0f),
    RSL::Row(0xa70d13c0u, 0x5d022ea3u, 0x0, 70.0f),     RSL::Row(0xbff718e4u, 0x5de97f00u, 0x18000, 0.0f),
    RSL::Row(0xc8f02872u, 0x5c2b1537u, 0x8000, 0.0f),   RSL::Row(0x584f35e3u, 0x5777520au, 0x8000, 20.0f),
    RSL::Row(0x82c1b511u, 0x9c45889bu, 0x18000, 0.0f),  RSL::Row(0x55d690dfu, 0x8238710bu, 0x8000, 0.0f),
    RSL::Row(0xccdfc165u, 0x807ecf52u, 0x18000, 0.0f),  RSL::Row(0xbbd8f1f3u, 0x81bca565u, 0x18000, 0.0f),
    RSL::Row(0xa6bedac4u, 0xa6bedac4u, 0x18000, 45.0f)};
CONTACT_EVENT_ROW COURTSIDE_COLLISION_ROWS[9] = {
    RSL::Row(0xe192ca6eu, 0xf458e25cu, 0x1005, 0.0f),    RSL::Row(0x0f9cab42u, 0xf7dc3632u, 0xd, -10.0f),
    RSL::Row(0x9695faf8u, 0xf59a886bu, 0x1005, -20.0f),  RSL::Row(0xc35d47bdu, 0xc1a03be6u, 0x1005, -35.0f),
    RSL::Row(0xb45a772bu, 0xb6a70b70u, 0xd, -50.0f),     RSL::Row(0x03f154cdu, 0x66c55156u, 0x2001, 0.0f),
    RSL::Row(0x89d94a31u, 0x73d67752u, 0x2001, 45.0f),   RSL::Row(0xbed2a2ffu, 0xdf6bef2du, 0x82001, 180.0f),
    RSL::Row(0x20b6375cu, 0xda24f9a8u, 0x82001, 180.0f)};
CONTACT_EVENT_ROW COURTSIDE_COLLISION_ROWS_K14[11] = {
    RSL::Row(0xdeb917c2u, 0x0e8880fbu, 0x2001, 0.0f),    RSL::Row(0xe1949b9cu, 0x1b9ba6ffu, 0x2001, 45.0f),
    RSL::Row(0xfbd3de8fu, 0x01dce3ecu, 0x46001, 0.0f),   RSL::Row(0x2bbdafb9u, 0xd1b292dau, 0x46001, 45.0f),
    RSL::Row(0x29fb11e0u, 0xd3f42c83u, 0x46001, 45.0f),  RSL::Row(0x6266f46du, 0x9869c90eu, 0x42001, -45.0f),
    RSL::Row(0x60204a34u, 0x9a2f7757u, 0x42001, -45.0f), RSL::Row(0x61e22003u, 0x9bed1d60u, 0x42001, -45.0f),
    RSL::Row(0xd990b195u, 0xc4c74a9cu, 0x2001, 0.0f),    RSL::Row(0x4099e02fu, 0xc681f4c5u, 0x42001, 0.0f),
    RSL::Row(0x379ed0b9u, 0xc7439ef2u, 0x42001, 0.0f)};
CONTACT_EVENT_ROW COURTSIDE_ROWS_K14_STANDING[2] = {RSL::Row(0xa9b23939u, 0x2516c249u, 0x2001, 0.0f),
                                                    RSL::Row(0xca0ad92eu, 0x3005e44du, 0x2001, 0.0f)};
CONTACT_EVENT_ROW COURTSIDE_PAIR_ROWS_K2[4] = {
    RSL::Row(0xe464a516u, 0xceb3689du, 0x3), RSL::Row(0x21af73fau, 0xdba04e99u, 0x3),
    RSL::Row(0x50dcc3d3u, RSL::kNone, 0x3), RSL::Row(0xc9d59269u, RSL::kNone, 0x3)};
CONTACT_EVENT_ROW COURTSIDE_PAIR_ROWS_K11[13] = {
    RSL::Row(0xd5d985bau, 0xf76f8a0du, 0x213), RSL::Row(0xfce29039u, 0x8a1c8c55u, 0x213),
    RSL::Row(0x3d6c4ff9u, 0x578a55d0u, 0x213), RSL::Row(0xa48e29f8u, 0xea40391eu, 0x213),
    RSL::Row(0x6500f638u, 0x37d6e09bu, 0x213), RSL::Row(0xf6f802feu, 0x10a635aeu, 0x213),
    RSL::Row(0xab597c91u, 0x515641f2u, 0x3),   RSL::Row(0x87a6c070u, 0x3760e0dcu, 0x3),
    RSL::Row(0x1eaf91cau, 0xae69b166u, 0x3),   RSL::Row(0xf3d85cdeu, 0x431e7c72u, 0x3),
    RSL::Row(0x6ad10d64u, 0xda172dc8u, 0x3),   RSL::Row(0xb075858cu, 0x4a7ab8efu, 0x3),
    RSL::Row(0xc1579e28u, 0x3b58a34bu, 0x3)};
CONTACT_EVENT_ROW COURTSIDE_PAIR_ROWS_K12[6] = {
    RSL::Row(0xfea5ba57u, RSL::kNone, 0x213), RSL::Row(0x6d5d4e91u, RSL::kNone, 0x213),
    RSL::Row(0xacd39151u, RSL::kNone, 0x213), RSL::Row(0x4c3be3bbu, RSL::kNone, 0x213),
    RSL::Row(0x8db53c7bu, RSL::kNone, 0x213), RSL::Row(0x14575a7au, RSL::kNone, 0x213)};
CONTACT_EVENT_ROW COURTSIDE_PAIR_ROWS_OTHER[7] = {
    RSL::Row(0xab597c91u, 0x515641f2u, 0x3), RSL::Row(0x87a6c070u, 0x3760e0dcu, 0x3),
    RSL::Row(0x1eaf91cau, 0xae69b166u, 0x3), RSL::Row(0xf3d85cdeu, 0x431e7c72u, 0x3),
    RSL::Row(0x6ad10d64u, 0xda172dc8u, 0x3), RSL::Row(0xb075858cu, 0x4a7ab8efu, 0x3),
    RSL::Row(0xc1579e28u, 0x3b58a34bu, 0x3)};

const ANIM_STATE_DESC ANIM_STATE_SIDE_ZONE_STOP = {0x43000000u, Anim_EnterPostCue14, Anim_UpdateTimedOffset,
                                                   Anim_DefaultFinish, Anim_ExitWithCapture14};
const ANIM_STATE_DESC ANIM_STATE_SIDELINE_RUN_OFF = {0x43000000u, Anim_EnterSidelineRunOff, Anim_UpdateSidelineRunOff,
                                                     Anim_DefaultFinish, Anim_ExitSidelineRunOff};
const ANIM_STATE_DESC ANIM_STATE_COURTSIDE_COLLISION = {0x43000000u, Anim_EnterCourtsideCollision,
                                                        Anim_UpdateTimedOffset, Anim_DefaultFinish,
                                                        Anim_ExitCourtsideCollision};
const ANIM_STATE_DESC ANIM_STATE_COURTSIDE_PAIR = {0x43000000u, nullptr, Anim_UpdateFollowPath, Anim_DefaultFinish,
                                                   Anim_ExitAttentionPath};

namespace runoff_states_local {
struct TABLE {
  CONTACT_EVENT_ROW* rows;
  int32_t count;
};
const TABLE kTables[ANIM_COURTSIDE_TABLES] = {
    {SIDE_ZONE_STOP_ROWS_RUN, 4},     {SIDE_ZONE_STOP_ROWS_CONTACT, 5},  {RUN_OFF_ROWS_OPEN, 4},
    {RUN_OFF_ROWS_BOX, 13},           {COURTSIDE_COLLISION_ROWS, 9},     {COURTSIDE_COLLISION_ROWS_K14, 11},
    {COURTSIDE_ROWS_K14_STANDING, 2}, {COURTSIDE_PAIR_ROWS_K2, 4},       {COURTSIDE_PAIR_ROWS_K11, 13},
    {COURTSIDE_PAIR_ROWS_K12, 6},     {COURTSIDE_PAIR_ROWS_OTHER, 7}};
// The resolver's order: 5, 4, 13, 4, 9, 11, 7, 6, 13, 4 and 2 rows.
constexpr ANIM_COURTSIDE_TABLE kResolveOrder[ANIM_COURTSIDE_TABLES] = {
    SIDE_ZONE_STOP_ROWS_CONTACT_TABLE, SIDE_ZONE_STOP_ROWS_RUN_TABLE,       RUN_OFF_ROWS_BOX_TABLE,
    RUN_OFF_ROWS_OPEN_TABLE,           COURTSIDE_COLLISION_ROWS_TABLE,      COURTSIDE_COLLISION_ROWS_K14_TABLE,
    COURTSIDE_PAIR_ROWS_OTHER_TABLE,   COURTSIDE_PAIR_ROWS_K12_TABLE,       COURTSIDE_PAIR_ROWS_K11_TABLE,
    COURTSIDE_PAIR_ROWS_K2_TABLE,      COURTSIDE_ROWS_K14_STANDING_TABLE};

ANIM_RUNOFF_SERVICES services = {};

constexpr float kCandidateReach = 91.44f;
constexpr float kMinRunSpeed = 175.0f;
constexpr float kStickThreshold = 0.625f;
constexpr float kActorRadius = 90.0f;
constexpr float kBenchRadius = 105.24f;
constexpr int32_t kCrowdSearchMax = 110;
constexpr int32_t kCrowdFacingWindow = 10923;
constexpr float kStopAngleWindow = 30.0f;
constexpr float kRunOffOuterX = 822.96f;
constexpr float kBoxHandLift = 10.5f;
constexpr float kBoxHandClearance = 2.54f;
constexpr float kFastRun = 500.0f;
constexpr float kSideOffset = 24.5f;
constexpr float kTrioSpacing = 49.0f;
constexpr float kTrioTolerance = 10.0f;
constexpr float kMinPairTime = 0.1f;
constexpr uint32_t kBodyBit2 = 1u << 2;
constexpr uint32_t kBodyBit7 = 1u << 7;
constexpr uint32_t kStateFlagBall = 1u << 5;
constexpr int32_t kHandA = 14;
constexpr int32_t kHandB = 20;
constexpr int32_t kCueRunOff = 16;
constexpr int32_t kCueCollision = 17;

int32_t Short(int32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(v))); }
float ToDegrees(int32_t a) { return static_cast<float>(a) * 360.0f / 65536.0f; }
int32_t Heading(float x, float z) { return static_cast<int32_t>(Util_Atan2Angle16(x, z)); }
uint32_t Draw() { return static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()); }
float Uniform() { return Util_RandomBitsToFloat(Draw()); }
int32_t Category(const GAME_ACTOR* a) { return Anim_GetStateCategory(a); }
// An enter runs once the new state is current: the state the run came
// from is the previous one.
int32_t EnteredFromCategory(const GAME_ACTOR* a) {
  const ANIM_STATE_DESC* d = a->anim_state->prev_desc;
  return d ? static_cast<int32_t>(d->id >> 24) : -1;
}
bool Locked(const GAME_ACTOR* a) { return (a->anim_state->state_flags & ANIM_STATE_MOVE_LOCK) != 0; }
void Lock(GAME_ACTOR* a) { a->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK; }
void Unlock(GAME_ACTOR* a) { a->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK; }
bool PlayState() {
  const int32_t s = GameType_GetCurrentStateId();
  return !(s == 1 || (s >= 3 && s <= 8) || s == 19);
}
bool SpecialVenue() { return services.Arena_IsSpecialVenue && services.Arena_IsSpecialVenue(); }
float PlanarSpeed(const GAME_ACTOR* a) { return Util_Hypot(a->physics->velocity[0], a->physics->velocity[2]); }
// x' = x cos a + z sin a, z' = z cos a - x sin a.
void Turn(float* x, float* z, int32_t a) {
  float s = 0.0f, c = 0.0f;
  Util_AngleSinCos(a, &s, &c);
  const float x0 = *x, z0 = *z;
  *x = x0 * c + z0 * s;
  *z = z0 * c - x0 * s;
}
const ANIM_LAYER* Layer(const GAME_ACTOR* a) { return a->anim_player ? a->anim_player->layer_a : nullptr; }
void ToMoveUnlessLocked(GAME_ACTOR* a) {
  if (!Locked(a)) Anim_ResetStateInline(a, &ANIM_STATE_MOVE);
}
void Play(GAME_ACTOR* a, const ANIM_CLIP* clip, float blend, int32_t turn) {
  Anim_PlayOnActorSimple(a, clip, 0.0f, blend, 1.0f, Short(turn), 1, 0, nullptr);
}
void StartClip(GAME_ACTOR* a, const ANIM_CLIP* clip, float blend, int32_t turn) {
  Player_StopNamedScript(a);
  Play(a, clip, blend, turn);
  Lock(a);
  Anim_ClearRootMotionAdjust(a);
}
// The slot placement {x, z, angle} of a multi-actor animation.
struct SLOT {
  float x, z;
  int32_t angle;
};
SLOT Slot(const ANIM_MULTI_CLIP* m, int32_t k) {
  SLOT s = {0.0f, 0.0f, 0};
  if (!m || k < 0 || static_cast<uint32_t>(k) >= m->actor_count) return s;
  const ANIM_MULTI_ACTOR_ENTRY& e = Anim_MultiClipEntries(m)[k];
  std::memcpy(&s.x, &e.words[0], 4);
  std::memcpy(&s.z, &e.words[1], 4);
  s.angle = static_cast<int32_t>(e.words[2]);
  return s;
}
// The entry fraction of the planar segment a..b into the circle; false
// when the segment has no length or misses.
bool SegmentEntry(const float c[4], const float a[4], const float b[4], float radius, float* entry) {
  const KZVECTOR4 centre = {c[0], a[1], c[2], 1.0f}, p = {a[0], a[1], a[2], 1.0f}, q = {b[0], a[1], b[2], 1.0f};
  float leave = 0.0f;
  return TeamAI_IntersectLineCircle(&centre, &p, radius, &q, entry, &leave) != 0;
}
// The zone's far edge: z0 or z1, whichever is larger in magnitude.
float FarEdge(const ANIM_COURT_ZONES* z, int32_t i) {
  const float a = z->side_zone_min[i]->z, b = z->side_zone_max[i]->z;
  return std::fabs(a) > std::fabs(b) ? a : b;
}
bool HasBox(const ANIM_COURT_ZONES* z) { return z->box_upper_z > z->box_lower_z; }
}  // namespace runoff_states_local

CONTACT_EVENT_ROW* Anim_GetCourtsideTable(int32_t table, int32_t* count) {
  const bool inside = table >= 0 && table < ANIM_COURTSIDE_TABLES;
  if (count) *count = inside ? RSL::kTables[table].count : 0;
  return inside ? RSL::kTables[table].rows : nullptr;
}

void Anim_InstallCourtsideEventTables(ANIM_CONTACT_EVENT_TABLE* slots, int32_t count) {
  for (int32_t i = 0; slots && i < count && i < ANIM_COURTSIDE_TABLES; ++i) {
    const RSL::TABLE& t = RSL::kTables[RSL::kResolveOrder[i]];
    slots[i] = {t.rows, t.count};
  }
}

void Anim_SetRunoffServices(const ANIM_RUNOFF_SERVICES* services) {
  RSL::services = services ? *services : ANIM_RUNOFF_SERVICES{};
}
const ANIM_RUNOFF_SERVICES& Anim_GetRunoffServices() { return RSL::services; }

// ------------------------------------------------------------ shared routines

int32_t Anim_UpdateTimedOffset(GAME_ACTOR* actor) {
  const ANIM_LAYER* layer = actor && actor->anim_state ? RSL::Layer(actor) : nullptr;
  if (!layer || !layer->clip) return 0;
  ANIM_TIMED_OFFSET_WORDS* w = Anim_StateParams<ANIM_TIMED_OFFSET_WORDS>(actor->anim_state);
  if (layer->time > w->start_time && layer->rate > 0.0f)
    Anim_AdvanceAlongPath(actor, 0, layer->time - w->start_time, w->end_time - w->start_time, w->dx, w->dz,
                          &w->progress);
  return 0;
}

void Anim_GetFartherHandOffset(float out[3], const GAME_ACTOR* actor, float time, const ANIM_CLIP* clip) {
  out[0] = out[1] = out[2] = 0.0f;
  if (!actor || !clip) return;
  const ANIM_ROOT_SAMPLE root = Anim_SampleRoot(clip, time);
  KZVECTOR4 hands[2] = {};
  Player_GetClipJointPoint(clip, RSL::kHandA, time, &hands[0]);
  Player_GetClipJointPoint(clip, RSL::kHandB, time, &hands[1]);
  const auto from_origin = [&](const KZVECTOR4& h) {
    const float x = root.x + h.x, y = root.y + h.y, z = root.z + h.z;
    return x * x + y * y + z * z;
  };
  const KZVECTOR4& h = from_origin(hands[1]) > from_origin(hands[0]) ? hands[1] : hands[0];
  out[0] = h.x * actor->scale;
  out[1] = h.y * actor->scale;
  out[2] = h.z * actor->scale;
}

void Anim_ReachHandToBox(GAME_ACTOR* actor, int32_t joint, int32_t channel) {
  const ANIM_LAYER* layer = actor && actor->physics ? RSL::Layer(actor) : nullptr;
  if (!layer || !layer->clip) return;
  KZVECTOR4 j = {};
  Player_GetClipJointPoint(layer->clip, joint, layer->time, &j);
  RSL::Turn(&j.x, &j.z, actor->physics->facing);
  const KZVECTOR4 target = {actor->physics->position[0] + j.x * actor->scale,
                            Anim_GetCourtZones()->box_height + RSL::kBoxHandClearance,
                            actor->physics->position[2] + j.z * actor->scale, 1.0f};
  Anim_SetReachTarget(actor, channel, &target, 1.0f, 1, 0);
}

void Anim_ApplyRowHeightProfile(GAME_ACTOR* actor) {
  const ANIM_LAYER* layer = actor && actor->physics && actor->anim_state ? RSL::Layer(actor) : nullptr;
  if (!layer) return;
  const ANIM_RUN_OFF_WORDS* w = Anim_StateParams<ANIM_RUN_OFF_WORDS>(actor->anim_state);
  const CONTACT_EVENT_ROW* r = w->row;
  if (!r) return;
  const float t = layer->time, h = w->box_height;
  const float* l = r->lift_times;
  const float* p = r->plant_times;
  // Fraction of t in [a, b); a missing time (-1) opens no span.
  const auto in = [t](float a, float b) { return a >= 0.0f && b > a && t >= a && t < b; };
  const auto u = [t](float a, float b) { return (t - a) / (b - a); };
  float y = 0.0f;
  if (in(l[0], p[0])) y = h * u(l[0], p[0]);
  else if (in(p[0], l[1])) y = h;
  else if (in(l[1], p[1])) y = h * (1.0f - u(l[1], p[1]));
  else if (r->peak_time >= 0.0f && in(l[2], r->peak_time)) y = h * u(l[2], r->peak_time);
  else if (r->peak_time >= 0.0f && in(r->peak_time, p[2])) y = h * (1.0f - u(r->peak_time, p[2]));
  else if (r->peak_time < 0.0f && in(l[2], p[2])) y = h * u(l[2], p[2]);
  else if (in(p[2], l[3])) y = h;
  else if (in(l[3], p[3])) y = h * (1.0f - u(l[3], p[3]));
  actor->physics->height_offset = y;
}

// ------------------------------------------------------------ side-zone stop

int32_t Anim_StartSideZoneStop(GAME_ACTOR* actor, CONTACT_EVENT_ROW* rows, int32_t count) {
  if (!actor || !actor->anim_state || !actor->physics || !rows || count <= 0) return 0;
  const ANIM_COURT_ZONES* z = Anim_GetCourtZones();
  if (z->side_zone_count <= 0) return 0;
  const float* p = actor->physics->position;
  int32_t zone = 0;
  float nearest = 0.0f;
  for (int32_t i = 0; i < z->side_zone_count && i < ANIM_SIDE_ZONES; ++i) {
    const float d = Util_Hypot(p[0], p[2] - RSL::FarEdge(z, i));
    if (i == 0 || d < nearest) zone = i, nearest = d;
  }
  const float edge = RSL::FarEdge(z, zone);
  const int32_t a1 = RSL::Short(RSL::Heading(z->side_zone_min[zone]->x + ANIM_SIDE_ZONE_CORNER_INSET - p[0], edge - p[2]));
  const int32_t a2 = RSL::Short(RSL::Heading(z->side_zone_max[zone]->x - ANIM_SIDE_ZONE_CORNER_INSET - p[0], edge - p[2]));
  const int32_t v = RSL::Short(RSL::Heading(actor->physics->velocity[0], actor->physics->velocity[2]));
  const int32_t h = std::clamp(v, std::min(a1, a2), std::max(a1, a2));
  const int32_t e = actor->physics->velocity[2] > 0.0f ? 0 : 0x8000;
  const float wanted = RSL::ToDegrees(RSL::Short(h - e));
  const int32_t facing = actor->physics->facing;
  const int32_t turn_wanted = RSL::Short(h - facing);

  const CONTACT_EVENT_ROW* kept = nullptr;
  const ANIM_CLIP* clip = nullptr;
  ANIM_ROOT_DELTA d = {};
  int32_t dir = 0;
  float best = 0.0f;
  for (int32_t i = 0; i < count; ++i) {
    for (int32_t mirrored = 0; mirrored < 2; ++mirrored) {
      const ANIM_CLIP* c = Anim_GetRowAnimation(&rows[i], mirrored);
      if (!c) continue;
      const float angle = mirrored ? rows[i].angle : -rows[i].angle;
      if (std::fabs(wanted - angle) > RSL::kStopAngleWindow) continue;
      ANIM_ROOT_DELTA delta = {};
      Anim_SampleRootDelta(c, 0.0f, rows[i].contact_time, &delta);
      delta.dx *= actor->scale;
      delta.dz *= actor->scale;
      const int32_t r0 = Anim_SampleRootAngle(c, 0.0f);
      const int32_t travel = RSL::Short(RSL::Heading(delta.dx, delta.dz) - r0);
      const float error = std::fabs(RSL::ToDegrees(RSL::Short(travel - turn_wanted)));
      if (!kept || error < best) kept = &rows[i], clip = c, d = delta, dir = travel, best = error;
    }
  }
  if (!kept) return 0;
  const int32_t turn = RSL::Short(turn_wanted - dir);
  const int32_t final_facing = facing + turn;
  float dx = d.dx, dz = d.dz;
  RSL::Turn(&dx, &dz, final_facing);
  const float contact_time = kept->contact_time;

  Anim_ResetStateInline(actor, &ANIM_STATE_SIDE_ZONE_STOP);
  RSL::StartClip(actor, clip, 0.2f, turn);
  float hand[3];
  Anim_GetFartherHandOffset(hand, actor, contact_time, clip);
  RSL::Turn(&hand[0], &hand[2], final_facing);
  const float zt = edge - hand[2];
  const float xt = dz != 0.0f ? p[0] + dx * (zt - p[2]) / dz : p[0] + dx;
  ANIM_TIMED_OFFSET_WORDS* w = Anim_StateParams<ANIM_TIMED_OFFSET_WORDS>(actor->anim_state);
  w->dx = xt - (p[0] + dx);
  w->dz = zt - (p[2] + dz);
  w->progress = 0.0f;
  w->start_time = 0.0f;
  w->end_time = contact_time;
  return 1;
}

// ------------------------------------------------------------ run-off

void Anim_EnterSidelineRunOff(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state || !actor->physics) return;
  ANIM_STATE* s = actor->anim_state;
  ANIM_RUN_OFF_WORDS* w = Anim_StateParams<ANIM_RUN_OFF_WORDS>(s);
  const ANIM_COURT_ZONES* zones = Anim_GetCourtZones();
  const float x = actor->physics->position[0], z = actor->physics->position[2];
  const bool box = RSL::HasBox(zones) && z >= zones->box_lower_z && z <= zones->box_upper_z &&
                   !(zones->box_inner_x * x < 0.0f);
  CONTACT_EVENT_ROW* rows = box ? RUN_OFF_ROWS_BOX : RUN_OFF_ROWS_OPEN;
  const int32_t count = box ? 13 : 4;
  w->box = box ? 1 : 0;

  const int32_t stick = actor->controller ? actor->controller->stick_angle : actor->physics->facing;
  int32_t base = 0, from_out = 0;
  if (std::abs(RSL::Short(stick - 0x4000)) <= 0x4000) {
    from_out = RSL::Short(stick - 0x4000);
  } else {
    base = 0x8000;
    from_out = RSL::Short(stick + 0x4000);
  }
  const bool toward_end = std::abs(RSL::Short(stick - (z > 0.0f ? 0 : 0x8000))) < 0x4000;

  uint32_t exclude = 0;
  if (actor->team && actor->team == Player_GetTeamGameRecord(0) && x > 0.0f) {
    if (std::fabs(z) < 304.8f || (std::fabs(z) < 609.6f && !toward_end)) exclude |= 0x400;
  } else {
    const float k = s->sideline_spot[2] > 0.0f ? 1.0f : -1.0f;
    if (k * z < 609.6f || (k * z < 914.4f && !toward_end)) exclude |= 0x400;
  }
  const RULES_STATE* rules = Rules_GetState();
  const GAME_BALL* ball = Ball_GetCurrentBall();
  const bool own_basket = rules && rules->made_basket && ball && ball->shooter && actor->team &&
                          ball->shooter->team == actor->team;
  if (!own_basket) exclude |= 0x800;
  uint32_t required = 0;
  if (!RSL::SpecialVenue() &&
      ((RSL::PlanarSpeed(actor) > RSL::kFastRun && RSL::Uniform() < 0.8f) || RSL::EnteredFromCategory(actor) == 0x13))
    required = 0x8000;

  CONTACT_EVENT_ROW* taken = nullptr;
  const ANIM_CLIP* clip = nullptr;
  int32_t wanted_facing = 0;
  int32_t best = 0x10000;
  for (int32_t i = 0; i < count; ++i) {
    if ((rows[i].flags & (exclude | 0x8000u)) != required) continue;
    const int32_t a = Util_DegreesToAngle16(rows[i].angle);
    for (int32_t mirrored = 0; mirrored < 2; ++mirrored) {
      const int32_t va = mirrored ? -a : a;
      const int32_t d = std::abs(RSL::Short(va - from_out));
      const int32_t jitter = Util_DegreesToAngle16(RSL::Uniform() * 20.0f - 10.0f);
      if (!(d < jitter + best)) continue;
      const ANIM_CLIP* c = Anim_GetRowAnimation(&rows[i], mirrored);
      if (!c) continue;  // a variant without its clip cannot be played
      best = d;
      wanted_facing = va + base + 0x4000;
      taken = &rows[i];
      clip = c;
    }
  }
  if (!taken) {
    RSL::ToMoveUnlessLocked(actor);
    return;
  }
  w->row = taken;
  const int32_t r0 = Anim_SampleRootAngle(clip, 0.0f);
  RSL::StartClip(actor, clip, 0.2f, wanted_facing - actor->physics->facing - r0);
  const float scale = actor->scale;
  if (box && (taken->flags & CONTACT_ROW_HAND_PLANTS)) {
    w->box_height = zones->box_height - (taken->hand_point[2] - RSL::kBoxHandLift) * scale;
    w->box = 0;
    float reach = std::max(std::fabs(zones->box_inner_x) + 5.0f - std::fabs(x), 0.0f);
    if (zones->box_inner_x < 0.0f) reach = -reach;
    float sn = 0.0f, cs = 0.0f;
    Util_AngleSinCos(wanted_facing, &sn, &cs);
    w->dx = reach - (taken->hand_point[0] * cs + taken->hand_point[1] * sn) * scale;
    w->end_time = taken->plant_times[0] - 0.1f;
    if (actor->body) actor->body->flags &= ~(RSL::kBodyBit2 | RSL::kBodyBit7);
  } else {
    ANIM_ROOT_DELTA d = {};
    Anim_SampleRootDelta(clip, 0.0f, taken->contact_time, &d);
    float dx = d.dx * scale, dz = d.dz * scale;
    RSL::Turn(&dx, &dz, wanted_facing - r0);
    const float sx = x + dx;
    w->box_height = 0.0f;
    w->dx = (sx > 0.0f ? RSL::kRunOffOuterX : -RSL::kRunOffOuterX) - sx;
    w->end_time = 0.7f * taken->contact_time;
  }
  w->dz = w->progress = w->start_time = 0.0f;
  Anim_PostActorCueOfKind(actor, RSL::kCueRunOff);
}

int32_t Anim_UpdateSidelineRunOff(GAME_ACTOR* actor) {
  const ANIM_LAYER* layer = actor && actor->anim_state && actor->physics ? RSL::Layer(actor) : nullptr;
  if (!layer || !layer->clip) return 0;
  ANIM_RUN_OFF_WORDS* w = Anim_StateParams<ANIM_RUN_OFF_WORDS>(actor->anim_state);
  if (layer->time > w->start_time && layer->rate > 0.0f)
    Anim_AdvanceAlongPath(actor, 0, layer->time - w->start_time, w->end_time - w->start_time, w->dx, w->dz,
                          &w->progress);
  if (w->box) {
    Anim_ReachHandToBox(actor, RSL::kHandA, 0);
    Anim_ReachHandToBox(actor, RSL::kHandB, 1);
  } else if (w->row && (w->row->flags & CONTACT_ROW_HAND_PLANTS)) {
    Anim_ApplyRowHeightProfile(actor);
  }
  return 0;
}

void Anim_ExitSidelineRunOff(GAME_ACTOR* actor) {
  Anim_CloseCaptureRecord(actor, RSL::kCueRunOff);
  if (actor && actor->body) actor->body->flags |= RSL::kBodyBit2 | RSL::kBodyBit7;
  Actor_ExitAnimState(actor);
  if (actor && actor->physics) actor->physics->height_offset = 0.0f;
}

// ------------------------------------------------------------ collision

void Anim_EnterCourtsideCollision(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state || !actor->physics) return;
  ANIM_COURTSIDE_ENTRY_BLOCK block;
  std::memcpy(&block, actor->anim_state->params, sizeof block);
  const int32_t n = block.count;
  GAME_ACTOR* c = n >= 1 ? block.candidates[0].actor : nullptr;
  if (!c || !c->physics || !c->anim_state) return;
  const int32_t f = block.candidates[0].flag;
  GAME_ACTOR* c2 = n >= 2 ? block.candidates[1].actor : nullptr;
  const int32_t g = c->physics->facing;
  float tx = 0.0f, tz = 0.0f;
  Util_AngleSinCos(g + 0x4000, &tx, &tz);
  tx *= RSL::kSideOffset;
  tz *= RSL::kSideOffset;
  const float speed = RSL::PlanarSpeed(actor);

  CONTACT_EVENT_ROW* rows = COURTSIDE_COLLISION_ROWS;
  int32_t count = 9;
  uint32_t required = 0, mask = 0;
  float blend = 0.3f;
  bool fast = false;
  switch (c->kind) {
    case ACTOR_KIND_BENCH: required = mask = 0x2000; break;
    case ACTOR_KIND_CHEERLEADER: required = mask = 8; break;
    case ACTOR_KIND_CAMERA_OPERATOR: required = mask = 4; break;
    case ACTOR_KIND_SPECTATOR:
      required = mask = 0x2000;
      rows = f ? COURTSIDE_ROWS_K14_STANDING : COURTSIDE_COLLISION_ROWS_K14;
      count = f ? 2 : 11;
      blend = 0.0f;
      fast = (speed > RSL::kFastRun && Util_RandomChance(0.5f)) || RSL::EnteredFromCategory(actor) == 0x13;
      break;
    default: return;
  }
  if (GameType_GetCurrentStateId() == 10) mask |= 0x1000;
  mask |= 0x4000;
  if (fast) required |= 0x4000;

  const float* p = actor->physics->position;
  const float* cp = c->physics->position;
  const int32_t facing = actor->physics->facing;
  const ANIM_MULTI_CLIP* kept = nullptr;
  int32_t kept_slot = 1;
  float contact_time = 0.0f;
  int32_t best = 0x10000;
  for (int32_t i = 0; i < count; ++i) {
    CONTACT_EVENT_ROW& row = rows[i];
    if ((row.flags & mask) != required) continue;
    const ANIM_MULTI_CLIP* first = Anim_GetRowMultiAnimation(&row, 0);
    const int32_t k = first ? static_cast<int32_t>(first->actor_count) : 0;
    if (!first || n + 1 < k) continue;
    for (int32_t i_var = 0; i_var < 2; ++i_var) {
      const float sigma = i_var ? -1.0f : 1.0f;
      const ANIM_MULTI_CLIP* a = Anim_GetRowMultiAnimation(&row, i_var);
      if (!a || a->actor_count < 2) continue;
      float px = cp[0], pz = cp[2];
      int32_t slot = 1;
      if (a->actor_count == 3) {
        if (!c2 || !c2->physics) continue;
        float dx = c2->physics->position[0] - cp[0], dz = c2->physics->position[2] - cp[2];
        RSL::Turn(&dx, &dz, -c2->physics->facing);
        if (std::fabs(std::fabs(dx) - RSL::kTrioSpacing) > RSL::kTrioTolerance || std::fabs(dz) > RSL::kTrioTolerance)
          continue;
        const RSL::SLOT s1 = RSL::Slot(a, 1), s2 = RSL::Slot(a, 2);
        float sn = 0.0f, cs = 0.0f;
        Util_AngleSinCos(-s1.angle, &sn, &cs);
        if (((s2.z - s1.z) * sn + (s2.x - s1.x) * cs) * dx < 0.0f) {
          slot = 2;
          px = c2->physics->position[0];
          pz = c2->physics->position[2];
        }
      }
      if (row.flags & CONTACT_ROW_SIDE_PLUS) px += sigma * tx, pz += sigma * tz;
      if (row.flags & CONTACT_ROW_SIDE_MINUS) px -= sigma * tx, pz -= sigma * tz;
      const int32_t to_point = RSL::Heading(px - p[0], pz - p[2]);
      const int32_t need = (row.flags & CONTACT_ROW_OWN_FACING) ? facing - to_point : g - to_point + 0x8000;
      const int32_t angle = Util_DegreesToAngle16(-sigma * row.angle);
      const int32_t jitter = Util_DegreesToAngle16(RSL::Uniform() * 10.0f);
      const int32_t d = std::abs(RSL::Short(angle - need));
      if (d < jitter + best) kept = a, kept_slot = slot, contact_time = row.contact_time, best = d;
    }
  }
  if (!kept) {
    RSL::ToMoveUnlessLocked(actor);
    return;
  }
  const RSL::SLOT s0 = RSL::Slot(kept, 0), sp = RSL::Slot(kept, kept_slot);
  const ANIM_CLIP* own = Anim_GetMultiClipActorClip(kept, 0);
  if (own) RSL::StartClip(actor, own, blend, g + s0.angle - sp.angle - facing);
  ANIM_TIMED_OFFSET_WORDS* w = Anim_StateParams<ANIM_TIMED_OFFSET_WORDS>(actor->anim_state);
  float dx = sp.x - s0.x, dz = sp.z - s0.z;
  RSL::Turn(&dx, &dz, g - sp.angle);
  w->dx = cp[0] - actor->scale * dx - p[0];
  w->dz = cp[2] - actor->scale * dz - p[2];
  w->progress = w->start_time = 0.0f;
  w->end_time = contact_time;

  const bool hard = c->kind == ACTOR_KIND_BENCH || c->kind == ACTOR_KIND_SPECTATOR;
  if (actor->body) actor->body->flags &= ~(RSL::kBodyBit2 | (hard ? RSL::kBodyBit7 : 0u));
  if (actor->body) actor->body->linked_actor = c;
  if (c->body) c->body->linked_actor = actor;
  const STAFF_ACTOR* staff = Actor_AsStaff(c);
  const bool marked = c->kind == ACTOR_KIND_CAMERA_OPERATOR && staff && staff->kind_word != 0;
  if (hard || (marked && c->anim_state->seat_state == 3)) {
    if (const ANIM_CLIP* theirs = Anim_GetMultiClipActorClip(kept, kept_slot)) RSL::Play(c, theirs, blend, 0);
    RSL::Lock(c);
    if (kept->actor_count == 3 && c2 && c2->anim_state) {
      if (const ANIM_CLIP* rest = Anim_GetMultiClipActorClip(kept, 3 - kept_slot)) RSL::Play(c2, rest, blend, 0);
      RSL::Lock(c2);
    }
  }
  Anim_PostActorCueOfKind(actor, RSL::kCueCollision);
}

void Anim_ExitCourtsideCollision(GAME_ACTOR* actor) {
  if (actor && actor->body) {
    GAME_ACTOR* partner = actor->body->linked_actor;
    if (partner && partner->kind != ACTOR_KIND_SPECTATOR && partner->anim_state) RSL::Unlock(partner);
    actor->body->flags |= RSL::kBodyBit2 | RSL::kBodyBit7;
    Actor_UnlinkBody(actor->body);
  }
  Anim_CloseCaptureRecord(actor, RSL::kCueCollision);
  Actor_ExitAnimState(actor);
}

// ------------------------------------------------------------ candidates

int32_t Anim_FindCourtsideCandidates(GAME_ACTOR* player, GAME_ACTOR** actors, int32_t* flags) {
  if (!player || !player->anim_state || !player->physics || !player->controller || !actors || !flags) return 0;
  const ACTOR_CONTROLLER* ctl = player->controller;
  if (ctl->user_slot == -1 || ctl->assist_flags != 0) return 0;
  const bool held_input =
      RSL::Category(player) == 0x2C && Anim_StateParams<int32_t>(player->anim_state)[1] == 0;
  if (!(ctl->stick_magnitude > RSL::kStickThreshold) && !held_input) return 0;
  if (!RSL::PlayState()) return 0;
  const float* p = player->physics->position;
  if (Player_IsInsideCourt(p, 0.0f)) return 0;
  float sx = 0.0f, sz = 0.0f;
  Util_AngleSinCos(ctl->stick_angle, &sx, &sz);
  const float look[4] = {p[0] + RSL::kCandidateReach * sx, p[1], p[2] + RSL::kCandidateReach * sz, 1.0f};
  if (RSL::Category(player) != 0x13 &&
      player->physics->velocity[0] * sx + player->physics->velocity[2] * sz < RSL::kMinRunSpeed)
    return 0;

  const bool local = GameMode_IsLocalVariant2() != 0;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
    if ((a->flags & ACTOR_FLAG_SKIP) || !a->physics || !a->anim_state || a == player) continue;
    const int32_t seat = a->anim_state->seat_state;
    float radius = RSL::kActorRadius;
    switch (a->kind) {
      case ACTOR_KIND_BENCH: radius = RSL::kBenchRadius; break;
      case ACTOR_KIND_REFEREE:
      case ACTOR_KIND_COACH:
      case ACTOR_KIND_SECOND_COACH:
      case ACTOR_KIND_GAME_TYPE_A:
      case ACTOR_KIND_GAME_TYPE_B:
        if (seat != 0) continue;
        break;
      case ACTOR_KIND_CAMERA_OPERATOR:
        if (seat == 0 || seat == 7 || std::fabs(look[2]) < std::fabs(p[2])) continue;
        break;
      default: continue;
    }
    if (local && !Player_IsInsideCourt(a->physics->position, 0.0f)) continue;
    float entry = 0.0f;
    if (!RSL::SegmentEntry(a->physics->position, p, look, radius, &entry) || entry < 0.0f || entry > 1.0f) continue;
    actors[0] = a;
    flags[0] = seat == 0 || seat == 7 ? 1 : 0;
    return 1;
  }

  const ANIM_RUNOFF_SERVICES& sv = RSL::services;
  if (!sv.Crowd_IsPresent || !sv.Crowd_IsPresent() || RSL::SpecialVenue() || !sv.Crowd_FindMembersOnPath) return 0;
  if (std::abs(RSL::Short(ctl->stick_angle - player->physics->facing)) > RSL::kCrowdFacingWindow) return 0;
  void* members[RSL::kCrowdSearchMax] = {};
  const int32_t found =
      std::min(sv.Crowd_FindMembersOnPath(members, 2, p, look, RSL::kBenchRadius, RSL::kCrowdSearchMax),
               RSL::kCrowdSearchMax);
  int32_t n = 0;
  for (int32_t i = 0; i < found && n < 2; ++i) {
    if (!members[i] || (sv.Crowd_IsMemberBusy && sv.Crowd_IsMemberBusy(members[i]))) continue;
    GAME_ACTOR* reaction = sv.Crowd_GetMemberReaction ? sv.Crowd_GetMemberReaction(members[i], ANIM_CROWD_REACTION_HASH)
                                                      : nullptr;
    if (!reaction) continue;
    actors[n] = reaction;
    flags[n] = sv.Crowd_IsMemberStanding && sv.Crowd_IsMemberStanding(members[i]) ? 1 : 0;
    ++n;
  }
  return n;
}

// ------------------------------------------------------------ pair

CONTACT_EVENT_ROW* Anim_PickCourtsidePairRow(GAME_ACTOR* c, GAME_ACTOR* player, int32_t* mirrored) {
  if (mirrored) *mirrored = 0;
  if (!c || !c->physics || !player || !player->physics || !player->anim_state) return nullptr;
  CONTACT_EVENT_ROW* rows = COURTSIDE_PAIR_ROWS_OTHER;
  int32_t count = 7;
  switch (c->kind) {
    case ACTOR_KIND_BENCH: rows = COURTSIDE_PAIR_ROWS_K2, count = 4; break;
    case ACTOR_KIND_GAME_TYPE_A: rows = COURTSIDE_PAIR_ROWS_K11, count = 13; break;
    case ACTOR_KIND_GAME_TYPE_B: rows = COURTSIDE_PAIR_ROWS_K12, count = 6; break;
    case ACTOR_KIND_SPECTATOR: rows = COURTSIDE_ROWS_K14_STANDING, count = 2; break;
    default: break;
  }
  const uint32_t sf = player->anim_state->flag_word1;
  const bool with_ball = Anim_ActorHoldsBall(player) && (sf & RSL::kStateFlagBall);
  const bool holds = Anim_ActorHoldsBall(player) != 0;
  CONTACT_EVENT_ROW* kept = nullptr;
  int32_t kept_mirror = 0;
  float best = 0.0f;
  for (int32_t i = 0; i < count; ++i) {
    const uint32_t rf = rows[i].flags;
    const bool right = rf & CONTACT_ROW_BALL_RIGHT, left = rf & CONTACT_ROW_BALL_LEFT;
    for (int32_t m = 1; m >= 0; --m) {
      if (!Anim_GetRowAnimation(&rows[i], m)) continue;
      if (!right && !left) {
        if (holds) continue;
      } else {
        if (!with_ball) continue;
        const bool refused = m ? (left && (sf & 1u)) || (right && (sf & 2u)) : (right && (sf & 1u)) || (left && (sf & 2u));
        if (refused) continue;
      }
      const int32_t a = Util_DegreesToAngle16(m ? -rows[i].angle : rows[i].angle);
      float sn = 0.0f, cs = 0.0f;
      Util_AngleSinCos(c->physics->facing + a, &sn, &cs);
      const float spot_x = c->physics->position[0] + rows[i].distance * sn;
      const float spot_z = c->physics->position[2] + rows[i].distance * cs;
      const float d = Util_Hypot(spot_x - player->physics->position[0], spot_z - player->physics->position[2]);
      if (!kept || d < best) kept = &rows[i], kept_mirror = m, best = d;
    }
  }
  if (!kept || !(best < ANIM_COURTSIDE_PAIR_REACH)) return nullptr;
  if (mirrored) *mirrored = kept_mirror;
  return kept;
}

int32_t Anim_StartCourtsidePair(GAME_ACTOR* player, GAME_ACTOR* c) {
  int32_t mirror = 0;
  CONTACT_EVENT_ROW* row = Anim_PickCourtsidePairRow(c, player, &mirror);
  if (!row || !c->anim_state) return 0;
  const ANIM_MULTI_CLIP* multi = Anim_GetRowMultiAnimation(row, mirror);
  // A pair that cannot play would hold both actors in a clip that never ends.
  if (!multi || multi->actor_count < 2 || !RSL::services.MultiAnim_StartPlayback) return 0;
  for (GAME_ACTOR* a : {player, c}) {
    RSL::Unlock(a);
    Anim_ResetStateInline(a, &ANIM_STATE_COURTSIDE_PAIR);
    RSL::Lock(a);
  }
  MULTIANIM_PLAYBACK_START start = {};
  start.animation = multi;
  start.actors[0] = player;
  start.actors[1] = c;
  start.count = 2;
  start.blend_in = start.blend_out = 0.2f;
  start.weight = 1.0f;
  start.scale = 1.0f;
  start.facing = c->physics->facing - RSL::Slot(multi, 1).angle;
  if (!RSL::services.MultiAnim_StartPlayback(&start)) {
    for (GAME_ACTOR* a : {player, c}) {
      RSL::Unlock(a);
      Anim_ResetStateInline(a, &ANIM_STATE_MOVE);
    }
    return 0;
  }
  for (GAME_ACTOR* a : {player, c}) {
    Anim_ClearRootMotionAdjust(a);
    Anim_MarkPairHold(a, ANIM_HOLD_PRIORITY_PAIR);
  }
  ANIM_PATH_WORDS* pw = Anim_StateParams<ANIM_PATH_WORDS>(player->anim_state);
  pw->path_duration = std::max(row->contact_time, RSL::kMinPairTime);
  pw->path_progress = pw->path_elapsed = 0.0f;
  pw->path_dx = -start.offsets[0][0];
  pw->path_dz = -start.offsets[0][1];
  ANIM_PATH_WORDS* cw = Anim_StateParams<ANIM_PATH_WORDS>(c->anim_state);
  cw->path_dx = cw->path_dz = cw->path_progress = cw->path_elapsed = cw->path_duration = 0.0f;
  TeamAI_SetReactionMode(player, &REACTION_MODE_COURTSIDE_RUNNER);
  TeamAI_SetReactionMode(c, &REACTION_MODE_COURTSIDE_STRUCK);
  return 1;
}
