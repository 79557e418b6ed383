#include "gameplay/anim/pairs/group_starters.h"

#include <cmath>
#include <cstring>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "engine/math/hypot.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/action/action_step.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_multi_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/anim_step.h"
#include "gameplay/anim/services/behavior_services.h"
#include "gameplay/anim/choice/candidate_pickers.h"
#include "gameplay/anim/body/dunk_flight.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/module_tables.h"
#include "gameplay/anim/pairs/pair_searches.h"
#include "gameplay/anim/pairs/pair_starters.h"
#include "gameplay/anim/courtside/runoff_states.h"
#include "gameplay/anim/choice/situation_tests.h"
#include "gameplay/anim/state/state_handlers.h"
#include "gameplay/anim/state/transitional_states.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/courteval/presentation/actor_capture.h"
#include "gameplay/courteval/contests/dunk_approach.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/gametype/hooks/reaction_codes.h"
#include "gameplay/multianim/contacts/group_locomotion.h"
#include "gameplay/multianim/core/multi_anim_switch.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/players/scripts/script_records.h"
#include "gameplay/rules/state/rules_catch.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/career/career_state.h"
#include "league/roster/history/arena_records.h"
#include "gameplay/rules/state/rules_state.h"

const ANIM_STATE_DESC ANIM_STATE_GROUP_POSE = {0x01000004u, nullptr, MultiAnim_UpdateGroupLocomotion,
                                                Anim_FinishGroupPose, MultiAnim_ExitGroupLocomotion};

namespace group_starters_local {

// The court-side entries are this layer's own; the rest answer as a world
// without their owners until the shell or a test fills them.
ANIM_GROUP_STARTER_SERVICES DefaultServices() {
  ANIM_GROUP_STARTER_SERVICES s{};
  s.Anim_StartSideZoneStopRun = [](GAME_ACTOR* player, int32_t count) {
    return Anim_StartSideZoneStop(player, SIDE_ZONE_STOP_ROWS_RUN, count);
  };
  s.Anim_FindCourtsideCandidates = Anim_FindCourtsideCandidates;
  s.Anim_StartCourtsidePair = Anim_StartCourtsidePair;
  s.courtside_collision_state = &ANIM_STATE_COURTSIDE_COLLISION;
  s.sideline_run_off_state = &ANIM_STATE_SIDELINE_RUN_OFF;
  return s;
}
ANIM_GROUP_STARTER_SERVICES services = DefaultServices();
ANIM_GROUP_REQUEST request = {};
ANIM_CURRENT_DUNK current_dunk = {};
struct HELD_INPUT {
  uint32_t value;
  float time;
} held = {};

constexpr uint32_t kVenueSideBit = 1u << 29;
constexpr float kInfinity = 3.4028235e38f;
constexpr float kBasketZ = 1274.445f;
constexpr float kRimPoint[4] = {0.0f, 288.95673f, 1274.445f, 1.0f};
constexpr int32_t kRatingLeader = 67;
constexpr uint32_t kLockedScanCategory = 0x2C;
constexpr float kSideZoneSpeed = 152.4f;
constexpr uint32_t kOpenContactMask = 0x7fffffffu;  // every bit below bit 31

uint32_t Draw() { return static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()); }
float DrawFloat() { return Util_RandomBitsToFloat(Draw()); }
int32_t Short(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a & 0xffff)); }
bool Ready(const GAME_ACTOR* a) { return a && a->anim_state && a->physics; }
bool Locked(const GAME_ACTOR* a) { return (a->anim_state->state_flags & ANIM_STATE_MOVE_LOCK) != 0; }
void Lock(GAME_ACTOR* a) { a->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK; }
void Unlock(GAME_ACTOR* a) { a->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK; }
bool OnSecondTeam(const GAME_ACTOR* a) { return a && a->team && a->team == Player_GetTeamRecord(1); }
ANIM_GROUP_POSE_WORDS* PoseWords(GAME_ACTOR* a) { return Anim_StateParams<ANIM_GROUP_POSE_WORDS>(a->anim_state); }
const ANIM_GROUP_POSE_WORDS* PoseWords(const GAME_ACTOR* a) {
  return Anim_StateParams<ANIM_GROUP_POSE_WORDS>(a->anim_state);
}
bool InGroupPose(const GAME_ACTOR* a) { return Ready(a) && a->anim_state->desc == &ANIM_STATE_GROUP_POSE; }

// (x, z) turned by the angle: x' = cos x + sin z, z' = cos z - sin x.
void Turn(int32_t angle, float x, float z, float* ox, float* oz) {
  float s = 0.0f, c = 1.0f;
  Util_AngleSinCos(angle, &s, &c);
  *ox = c * x + s * z;
  *oz = c * z - s * x;
}

void MoveOnto(GAME_ACTOR* a, float x, float z) {
  Actor_MoveBy(a, x - a->physics->position[0], z - a->physics->position[2]);
}

int32_t Play(MULTIANIM_PLAYBACK_START* block) {
  return services.MultiAnim_StartPlayback ? services.MultiAnim_StartPlayback(block) : 0;
}

MULTIANIM_PLAYBACK_START Block(const ANIM_MULTI_CLIP* animation, GAME_ACTOR* const* actors, int32_t count,
                               float blend, float weight, float scale, int32_t facing) {
  MULTIANIM_PLAYBACK_START b{};
  b.animation = animation;
  for (int32_t i = 0; i < count && i < 4; ++i) b.actors[i] = actors[i];
  b.count = count;
  b.start_time = 0.0f;
  b.blend_in = b.blend_out = blend;
  b.weight = weight;
  b.scale = scale;
  b.facing = facing;
  return b;
}

ANIM_CLIP* Resolve(uint32_t hash) {
  if (!Anim_IsNamedHash(hash)) return nullptr;
  ANIM_REF ref{hash, {}};
  return Anim_GetRefAnimation(&ref);
}

ANIM_REF staged_trio[2] = {{0xD2578993u, {}}, {0x2858B4F0u, {}}};  // side 0, side 1

const ANIM_GROUP_POSE_TABLE& PoseTable() { return Anim_GetModuleTables()->group_poses; }

// A participant slot's offset (x, z) from the lead: the first two words of
// its actor entry; 0 outside the animation.
void SlotOffset(const ANIM_MULTI_CLIP* m, int32_t j, float* x, float* z) {
  *x = *z = 0.0f;
  if (!m || j < 0 || static_cast<uint32_t>(j) >= m->actor_count) return;
  const ANIM_MULTI_ACTOR_ENTRY& e = Anim_MultiClipEntries(m)[j];
  std::memcpy(x, &e.words[0], sizeof(float));
  std::memcpy(z, &e.words[1], sizeof(float));
}

// A pose entry's slot is cleared and its in-use mark let go.
void ReleaseSlot(int32_t index) {
  if (index < 0) return;
  if (index < ANIM_GROUP_POSE_REQUESTS) Anim_GetGroupPoseState()->requests[index] = ANIM_GROUP_POSE_REQUEST{};
  Anim_SetNamedReactionInUse(index, 0);
}

int32_t Seated(const GAME_ACTOR* a) {
  const int32_t s = a->anim_state->seat_state;
  return s == 1 || s == 2 || s == 8;
}

}  // namespace group_starters_local
namespace GRS = group_starters_local;

void Anim_SetGroupStarterServices(const ANIM_GROUP_STARTER_SERVICES* services) {
  GRS::services = services ? *services : GRS::DefaultServices();
}
const ANIM_GROUP_STARTER_SERVICES& Anim_GetGroupStarterServices() { return GRS::services; }

void Anim_ResetGroupStarters() {
  GRS::request = ANIM_GROUP_REQUEST{};
  GRS::current_dunk = ANIM_CURRENT_DUNK{};
  GRS::held = GRS::HELD_INPUT{};
}

ANIM_GROUP_REQUEST* Anim_GetGroupRequest() { return &GRS::request; }
ANIM_REF* Anim_GetStagedTrioRefs() { return GRS::staged_trio; }
const ANIM_CURRENT_DUNK* Anim_GetCurrentDunk() { return &GRS::current_dunk; }

int32_t Anim_GetVenueSideFlag() {
  const STADIUMDATA* venue = GameMode_GetVenue();
  return venue && (venue->word48 & GRS::kVenueSideBit) ? 1 : 0;
}

// ------------------------------------------------------------ staged trio

void Anim_StartStagedTrio(float out_point[4], GAME_ACTOR* a, GAME_ACTOR* b, GAME_ACTOR* c) {
  GAME_ACTOR* actors[3] = {a, b, c};
  for (GAME_ACTOR* p : actors)
    if (!GRS::Ready(p)) return;
  const int32_t side = Anim_GetVenueSideFlag() ^ (GRS::OnSecondTeam(a) ? 1 : 0);
  const float sign = side ? -1.0f : 1.0f;
  ANIM_MULTI_CLIP* animation = Anim_GetRefMultiAnimation(&GRS::staged_trio[side]);
  if (!animation) return;
  MULTIANIM_PLAYBACK_START block = GRS::Block(animation, actors, 3, 0.0f, 1.0f, 1.0f, ANIM_STAGED_TRIO_FACING);
  for (int32_t j = 0; j < 3; ++j) {
    GAME_ACTOR* p = actors[j];
    Anim_SwitchState(p, &ANIM_STATE_PRESENT_TIMER);
    GRS::Lock(p);
    float ox = 0.0f, oz = 0.0f;
    GRS::SlotOffset(animation, j, &ox, &oz);
    float x = 0.0f, z = 0.0f;
    GRS::Turn(ANIM_STAGED_TRIO_FACING, ox, oz, &x, &z);
    if (out_point && p == b) {
      const ANIM_CLIP* clip = Anim_GetMultiClipActorClip(animation, j);
      out_point[0] = x;
      out_point[1] = clip ? Anim_SampleRoot(clip, 0.0f).y : 0.0f;
      out_point[2] = z;
      out_point[3] = 1.0f;
    }
    GRS::MoveOnto(p, ANIM_STAGED_TRIO_ORIGIN[0] + x, sign * ANIM_STAGED_TRIO_ORIGIN[1] + z);
    Anim_SetPlacementMarks(p);
    Anim_ResetMoveSpring(p);
    Anim_MarkPairHold(p, ANIM_HOLD_PRIORITY_PAIR);
  }
  GRS::Play(&block);
  if (GRS::services.Presentation_SetPropSlotTime)
    GRS::services.Presentation_SetPropSlotTime(
        1, GRS::services.Presentation_GetPropSlotValue ? GRS::services.Presentation_GetPropSlotValue(1) : 0.0f);
  if (GRS::services.ScriptBind_RaiseGameEventEx) GRS::services.ScriptBind_RaiseGameEventEx(287);
}

// ------------------------------------------------------------ group poses

int32_t Anim_GetGroupKey(const GAME_ACTOR* player) {
  if (!player || player->kind != ACTOR_KIND_PLAYER) return 0;
  const int32_t slot = Actor_GetCourtSlot(player);
  if (slot < 1 || slot > 5) return 0;
  return GRS::OnSecondTeam(player) ? ANIM_GROUP_KEY_MIRROR[slot] : slot;
}

GAME_ACTOR* Anim_PickGroupLeader() {
  if (GameMode_GetLeagueMode() == 3 && GameMode_GetCareerStage() == 1) {
    const PLAYERDATA* career = GameMode_GetCareerPlayerInGame();
    return career ? Player_GetOnCourtActorOf(career) : nullptr;
  }
  TEAM_GAME_RECORD* team = Player_GetTeamRecord(GRS::DrawFloat() < 0.8f ? 0 : 1);
  GAME_ACTOR* best = nullptr;
  GAME_ACTOR* second = nullptr;
  int32_t best_rating = -1, second_rating = -1;
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
    if (p->team != team) continue;
    PLAYER_GAME_STATE* s = Player_GetActorGameState(p);
    const int32_t r = s ? Player_GetRating(s, GRS::kRatingLeader) : 0;
    if (r > best_rating) {
      second = best;
      second_rating = best_rating;
      best = p;
      best_rating = r;
    } else if (r > second_rating) {
      second = p;
      second_rating = r;
    }
  }
  if (second && best_rating - second_rating < 10 && GRS::DrawFloat() < 0.25f) return second;
  return best;
}

ANIM_MULTI_CLIP* Anim_PickGroupRow() {
  ANIM_GROUP_REQUEST& q = GRS::request;
  q = ANIM_GROUP_REQUEST{};
  const int32_t key = Anim_GetGroupKey(Anim_PickGroupLeader());
  const ANIM_GROUP_POSE_TABLE& t = GRS::PoseTable();
  if (key == 0 || !t.rows) return nullptr;
  uint32_t fits = 0;
  for (int32_t r = 1; r < t.count; ++r) {
    const int32_t first = t.rows[r].slot_keys[0];
    const bool plain = first == key;
    const bool mirrored = first <= 10 && ANIM_GROUP_KEY_MIRROR[first] == key;
    if (!plain && !mirrored) continue;
    ++fits;
    if (GRS::Draw() % fits == 0) {
      q.row = r;
      q.mirrored_match = plain ? 0 : 1;
    }
  }
  if (q.row == 0) return nullptr;
  q.mirror = Anim_GetVenueSideFlag() ^ q.mirrored_match;
  ANIM_GROUP_POSE_ROW& row = t.rows[q.row];
  for (int32_t k = 0; k < 4; ++k) {
    int32_t want = row.slot_keys[k];
    if (want > 10) want = 0;
    if (q.mirrored_match) want = ANIM_GROUP_KEY_MIRROR[want];
    if (want == 0) continue;
    for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p))
      if (Anim_GetGroupKey(p) == want) {
        q.actors[k] = p;
        break;
      }
  }
  return Anim_GetRefMultiAnimation(q.mirror ? &row.b : &row.a);
}

int32_t Anim_StartGroupPose() {
  ANIM_GROUP_REQUEST& q = GRS::request;
  ANIM_GROUP_POSE_STATE* state = Anim_GetGroupPoseState();
  if (!state->active || q.started || q.row == 0) return 0;
  q.started = 1;
  GAME_ACTOR* actors[4] = {};
  int32_t count = 0;
  while (count < 4 && q.actors[count] && GRS::Ready(q.actors[count])) {
    actors[count] = q.actors[count];
    ++count;
  }
  ANIM_GROUP_POSE_ROW& row = GRS::PoseTable().rows[q.row];
  ANIM_MULTI_CLIP* animation = Anim_GetRefMultiAnimation(q.mirror ? &row.b : &row.a);
  const ANIM_CLIP* lead = Anim_GetMultiClipActorClip(animation, 0);
  if (!lead || count == 0) return 0;
  const ANIM_ROOT_SAMPLE origin = Anim_SampleRoot(lead, 0.0f);
  MULTIANIM_PLAYBACK_START block =
      GRS::Block(animation, actors, count, 0.001f, 1.0f, 1.0f, q.mirror ? 0x8000 : 0);
  for (int32_t j = 0; j < count; ++j) {
    GAME_ACTOR* p = actors[j];
    Anim_SwitchState(p, &ANIM_STATE_GROUP_POSE);
    float x = 0.0f, z = 0.0f;
    GRS::SlotOffset(animation, j, &x, &z);
    x += origin.x;
    z += origin.z;
    if (q.mirror) x = -x, z = -z;
    GRS::MoveOnto(p, x, z);
    Anim_ResetMoveSpring(p);
    Anim_SetPlacementMarks(p);
    Anim_MarkPairHold(p, ANIM_HOLD_PRIORITY_PAIR);
    ANIM_GROUP_POSE_WORDS* w = GRS::PoseWords(p);
    w->flags = 0;
    w->entry_index = 0;
    w->group_start = 1;
    w->loop = 0;
  }
  return GRS::Play(&block);
}

void Anim_StartPoseFromEntry(GAME_ACTOR* actor, const ANIM_NAMED_REACTION_PICK* entry, int32_t keep_loop) {
  if (!GRS::Ready(actor) || !entry || !entry->row) return;
  ANIM_NAMED_REACTION_ROW* row = entry->row;
  const ANIM_CLIP* clip = Anim_GetRefAnimation(&row->ref);
  if (!clip) return;
  const bool loop = !keep_loop && !(row->flags & (1u << 4));
  if (actor->anim_state->desc != &ANIM_STATE_GROUP_POSE) {
    Anim_SwitchState(actor, &ANIM_STATE_GROUP_POSE);
  } else if (GRS::PoseWords(actor)->entry_index >= 0) {
    GRS::ReleaseSlot(GRS::PoseWords(actor)->entry_index);
  }
  Anim_PlayOnActorSimple(actor, clip, 0.0f, 0.0f, 1.0f, 0, 0, 0, nullptr);
  ANIM_GROUP_POSE_WORDS* w = GRS::PoseWords(actor);
  w->group_start = 0;
  w->entry_index = entry->index;
  w->flags = row->flags;
  w->loop = loop ? 1 : 0;
}

void Anim_ReleaseGroupPoseSlot(int32_t index) { GRS::ReleaseSlot(index); }

void Anim_FinishGroupPose(GAME_ACTOR* actor, const ANIM_CLIP* ended) {
  if (!GRS::Ready(actor)) return;
  ANIM_GROUP_POSE_WORDS* w = GRS::PoseWords(actor);
  const int32_t old_start = w->group_start;
  // A looping pose comes round at its end and stays the actor's pose.
  if (!old_start && w->loop && ended) {
    Anim_PlayOnActorSimple(actor, ended, 0.0f, 0.0f, 1.0f, 0, 0, 0, nullptr);
    return;
  }
  if (old_start) {
    Anim_GetGroupPoseState()->active = 0;
    GRS::request.started = 0;
    if (GRS::services.Presentation_IsFocusPlayer && GRS::services.Presentation_IsFocusPlayer(actor))
      w->flags |= 0x80u;
  } else if (w->entry_index >= 0) {
    GRS::ReleaseSlot(w->entry_index);
  }
  w->entry_index = -1;
  w->group_start = 0;
  w->loop = 0;
  ANIM_NAMED_REACTION_PICK pick{};
  if (Anim_FindNamedReaction(actor, &pick, old_start)) {
    Anim_StartPoseFromEntry(actor, &pick, old_start);
    return;
  }
  Anim_DefaultFinish(actor, ended);
}

GAME_ACTOR* Anim_GetGroupPoseActor(int32_t index) {
  if (!Anim_GetGroupPoseState()->active || !GRS::request.started || index < 0 || index > 3) return nullptr;
  return GRS::request.actors[index];
}

int32_t Anim_GetGroupPoseRowIndex(const GAME_ACTOR* actor) {
  return GRS::InGroupPose(actor) ? GRS::PoseWords(actor)->group_start : 0;
}

int32_t Anim_GetGroupPoseRowOrZero(const GAME_ACTOR* actor) {
  return Anim_GetGroupPoseRowIndex(actor) ? GRS::request.row : 0;
}

const ANIM_GROUP_POSE_WORDS* Anim_GetGroupPoseWord(const GAME_ACTOR* actor) {
  return Anim_GetGroupPoseRowIndex(actor) ? GRS::PoseWords(actor) : nullptr;
}

int32_t Anim_IsGroupPoseMarked(const GAME_ACTOR* actor) {
  return GRS::InGroupPose(actor) && (GRS::PoseWords(actor)->flags & 0x80u) ? 1 : 0;
}

// ------------------------------------------------------------ table clips

namespace group_starters_local {

constexpr ANIM_TABLE_CLIP_ROW k0s[] = {{0xbde868d7, 0xbde868d7, 3}, {0xde357c46, 0x243a4125, 3},
                                       {0xdc73c21f, 0x267cff7c, 3}, {0xddb1a828, 0x27be954b, 3},
                                       {0xd8febead, 0x22f183ce, 3}};
constexpr ANIM_TABLE_CLIP_ROW k0z[] = {{0xf07c1d9b, 0xf07c1d9b, 3}, {0x0a7320f8, 0x0a7320f8, 3},
                                       {0xaeb49091, 0x54bbadf2, 3}, {0xedd5f29b, 0x17dacff8, 3}};
constexpr ANIM_TABLE_CLIP_ROW k1s[] = {{0x7cccc7b7, 0x86c3fad4, 3}, {0xaa461b79, 0x5049261a, 3},
                                       {0x9084997a, 0x6a8ba419, 3}, {0x92c22723, 0x68cd1a40, 3},
                                       {0x10968e9b, 0xea99b3f8, 3}, {0x12d030c2, 0xe8df0da1, 3},
                                       {0x179f2647, 0xed901b24, 2}};
constexpr ANIM_TABLE_CLIP_ROW k2s[] = {
    {0xbde868d7, 0xbde868d7, 3}, {0x0fdffd04, 0x0fdffd04, 3}, {0xf5d0c067, 0xf5d0c067, 3},
    {0x241b794f, 0x241b794f, 3}, {0xb3c9da47, 0xb3c9da47, 3}, {0x1bf3bc4e, 0xe1fc812d, 3},
    {0x19b50217, 0xe3ba3f74, 3}, {0x18776820, 0xe2785543, 3}, {0x1d387ea5, 0xe73743c6, 3},
    {0x1cfa1492, 0xe6f529f1, 3}, {0x1ebcaacb, 0xe4b397a8, 3}, {0x1f7ec0fc, 0xe571fd9f, 3},
    {0x142287c1, 0xee2dbaa2, 3}};
constexpr ANIM_TABLE_CLIP_ROW k2z[] = {
    {0x355abf11, 0xcf558272, 3}, {0x1fe7eb9d, 0xe5e8d6fe, 3}, {0x1e2581aa, 0xe42abcc9, 3},
    {0x1c633ff3, 0xe66c0290, 3}, {0x1da155c4, 0xe7ae68a7, 3}, {0x18ee4341, 0xe2e17e22, 3},
    {0xc92b9d4a, 0x3324a029, 3}, {0xcb6d2313, 0x31621e70, 3}, {0xcaaf4924, 0x30a07447, 3},
    {0xcfe05fa1, 0x35ef62c2, 3}};
constexpr ANIM_TABLE_CLIP_ROW k3s[] = {{0x3bdcc373, 0xc1d3fe10, 3}, {0x399a7d2a, 0xc3954049, 3},
                                       {0x3858171d, 0xc2572a7e, 3}};
constexpr ANIM_TABLE_CLIP_ROW k3z[] = {{0xac0d841c, 0x5602b97f, 3}, {0xae4b3a45, 0x54440726, 3},
                                       {0x09415626, 0xf34e6b45, 3}};
constexpr ANIM_TABLE_CLIP_ROW k4s[] = {{0xcbab1798, 0xcbab1798, 3}, {0xb03dbe48, 0xb03dbe48, 3},
                                       {0xf499dae2, 0xf499dae2, 3}, {0xbde868d7, 0xbde868d7, 3},
                                       {0xf5d0c067, 0xf5d0c067, 3}, {0x32b8ed63, 0x32b8ed63, 3}};
constexpr ANIM_TABLE_CLIP_ROW k4z[] = {{0x800fe774, 0x7a00da17, 3}, {0x80286991, 0x7a2754f2, 3}};
constexpr ANIM_TABLE_CLIP_ROW k5s[] = {{0x241b794f, 0x241b794f, 3}, {0xb3c9da47, 0xb3c9da47, 3},
                                       {0x323fc28b, 0xc830ffe8, 3}};
constexpr ANIM_TABLE_CLIP_ROW k5z[] = {{0x79e4eabf, 0x83ebd7dc, 3}, {0x78268088, 0x8229bdeb, 3}};
constexpr ANIM_TABLE_CLIP_ROW k6s[] = {{0xc38407d7, 0xc38407d7, 3}, {0xda0d13e7, 0x20022e84, 3},
                                       {0x354923e9, 0xcf461e8a, 3}, {0x370f9db0, 0xcd00a0d3, 8}};
constexpr ANIM_TABLE_CLIP_ROW k6z[] = {{0x1d4c246b, 0xe7431908, 3}, {0x1f0a9a32, 0xe505a751, 3},
                                       {0x1ec8f005, 0xe4c7cd66, 8}};
// The doubled entry is the list as it stands: it is drawn twice as often.
constexpr ANIM_TABLE_CLIP_ROW k7s[] = {{0x959ba06e, 0x6f949d0d, 3}, {0xc7703f55, 0xc7703f55, 3},
                                       {0x5468f01e, 0x5468f01e, 3}, {0x46616cc1, 0x5ec17c7c, 3},
                                       {0x46616cc1, 0x5ec17c7c, 3}, {0xd57d26ce, 0x2f721bad, 3},
                                       {0xa83e70bc, 0x52314ddf, 3}, {0xaa78cee5, 0x5077f386, 3}};
constexpr ANIM_TABLE_CLIP_ROW k7z[] = {{0xa7df47c2, 0x5dd07aa1, 3}, {0xeb841219, 0x118b2f7a, 3},
                                       {0x31c465a0, 0xcbcb58c3, 3}, {0xaba097b7, 0x51afaad4, 3},
                                       {0xa9e629ee, 0x53e9148d, 3}, {0xa82443d9, 0x522b7eba, 3}};
constexpr ANIM_TABLE_CLIP_ROW k8s[] = {{0xd70fc10d, 0x2d00fc6e, 3}, {0xb7f4229a, 0x4dfb1ff9, 3}};
constexpr ANIM_TABLE_CLIP_ROW k8z[] = {{0x4e65f8f2, 0xb46ac591, 3}};
constexpr ANIM_TABLE_CLIP_ROW k9s[] = {{0xe6b929a5, 0x1cb614c6, 3}, {0xe4ff97fc, 0x1ef0aa9f, 3},
                                       {0xe53dfdcb, 0x1f32c0a8, 8}};
constexpr ANIM_TABLE_CLIP_ROW k9z[] = {{0x3ff9bff3, 0xc5f68290, 3}, {0xcebc2e27, 0x34b31344, 3},
                                       {0xccfa907e, 0x36f5ad1d, 8}};

template <size_t N>
constexpr ANIM_TABLE_CLIP_LIST L(const ANIM_TABLE_CLIP_ROW (&r)[N]) {
  return {r, static_cast<int32_t>(N)};
}

constexpr float kKind5Reach = 457.2f;

}  // namespace group_starters_local

const ANIM_TABLE_CLIP_LIST ANIM_TABLE_CLIP_LISTS[ANIM_TABLE_CLIP_KINDS][2] = {
    {GRS::L(GRS::k0s), GRS::L(GRS::k0z)}, {GRS::L(GRS::k1s), {nullptr, 0}},   {GRS::L(GRS::k2s), GRS::L(GRS::k2z)},
    {GRS::L(GRS::k3s), GRS::L(GRS::k3z)}, {GRS::L(GRS::k4s), GRS::L(GRS::k4z)}, {GRS::L(GRS::k5s), GRS::L(GRS::k5z)},
    {GRS::L(GRS::k6s), GRS::L(GRS::k6z)}, {GRS::L(GRS::k7s), GRS::L(GRS::k7z)}, {GRS::L(GRS::k8s), GRS::L(GRS::k8z)},
    {GRS::L(GRS::k9s), GRS::L(GRS::k9z)},
};

const ANIM_TABLE_CLIP_ROW* Anim_PickTableClipRow(GAME_ACTOR* actor, int32_t kind, int32_t* out_mirror) {
  if (!GRS::Ready(actor) || kind < 0 || kind >= ANIM_TABLE_CLIP_KINDS) return nullptr;
  const float* p = actor->physics->position;
  int32_t mirror = 0;
  if (const GAME_ACTOR* target = actor->assignment; target && target->physics) {
    const float* t = target->physics->position;
    const int32_t h = static_cast<int32_t>(Util_Atan2Angle16(t[0] - p[0], t[2] - p[2])) & 0xffff;
    mirror = h >= 16385 && h <= 49151 ? 1 : 0;
  }
  const ANIM_TABLE_CLIP_LIST& list = ANIM_TABLE_CLIP_LISTS[kind][GRS::Seated(actor) ? 1 : 0];
  if (kind == 1) {
    const ACTOR_CONTROLLER* c = actor->controller;
    if (c && c->stick_magnitude > 0.1f)
      mirror = std::abs(GRS::Short(c->stick_angle)) >= 16385 ? 1 : 0;
    else
      mirror = (p[2] >= 0.0f) == (Player_GetAttackDirection(actor) >= 0) ? 1 : 0;
  } else if (kind == 5) {
    const float basket_z = static_cast<float>(Player_GetAttackDirection(actor)) * GRS::kBasketZ;
    if ((p[2] >= 0.0f) != (basket_z >= 0.0f)) return nullptr;
    TEAM_GAME_RECORD* first = Player_GetTeamRecord(0);
    const GAME_ACTOR* nearest = nullptr;
    float best = GRS::kKind5Reach;
    for (GAME_ACTOR* q = Actor_GetFirstPlayer(); q; q = Actor_GetNextOfKind(q)) {
      if (q->team != first || !q->physics) continue;
      const float d = Util_Hypot(q->physics->position[0] - p[0], q->physics->position[2] - p[2]);
      if (d < best) {
        best = d;
        nearest = q;
      }
    }
    if (!nearest) return nullptr;
    mirror = p[2] < 0.0f ? 1 : 0;
  } else if (kind == 9) {
    mirror = p[2] > 0.0f ? 1 : 0;
  }
  if (list.count == 0) return nullptr;
  const ANIM_TABLE_CLIP_ROW* row = &list.rows[GRS::Draw() % static_cast<uint32_t>(list.count)];
  if (!GRS::Resolve(mirror ? row->hash1 : row->hash2)) return nullptr;
  if (out_mirror) *out_mirror = mirror;
  return row;
}

int32_t Anim_StartTableClip(GAME_ACTOR* actor, int32_t kind) {
  int32_t mirror = 0;
  const ANIM_TABLE_CLIP_ROW* row = Anim_PickTableClipRow(actor, kind, &mirror);
  if (!row) return 0;
  const ANIM_CLIP* clip = GRS::Resolve(mirror ? row->hash1 : row->hash2);
  if (!clip) return 0;
  Anim_SwitchState(actor, &ANIM_STATE_CLIP_UNTIL_STICK);
  GRS::Lock(actor);
  ANIM_CLIP_UNTIL_STICK_WORDS* w = Anim_StateParams<ANIM_CLIP_UNTIL_STICK_WORDS>(actor->anim_state);
  w->keep_team = kind;
  const float inf = GRS::kInfinity;
  std::memcpy(&w->word1, &inf, sizeof(float));  // word 1 holds +infinity
  w->team = Rules_GetState()->offence;
  const float* p = actor->physics->position;
  const int32_t toward_axis = static_cast<int32_t>(Util_Atan2Angle16(-p[0], 0.0f));
  const int32_t root = kind == 1 ? 0 : Anim_SampleRootAngle(clip, 0.0f);
  const int32_t turn = GRS::Short(toward_axis - root - Anim_GetActorFacing(actor));
  Anim_PlayOnActorSimple(actor, clip, 0.0f, 1.0f / 3.0f, 0.9f + 0.25f * GRS::DrawFloat(), turn, 1, 0, nullptr);
  GameType_SetReactionStateByCode(actor, row->follow_up);
  if (actor->body) actor->body->flags |= 1u;
  Replay_StartActorCapture(10, actor, 0);
  return 1;
}

// ------------------------------------------------------------ court-side scan

namespace group_starters_local {

bool ScanRuns() {
  const int32_t type = GameMode_GetPlayType();
  if (type == 4) return GameMode_IsLocalVariant2() != 0;
  if (type == 5) return false;
  if (GameType_TestRuleBit(0, 12)) return false;
  if (type == 3) {
    const int32_t option = GameMode_GetPlayTypeOption();
    return option == 1 || option == 2 || option == 4;
  }
  return true;
}

// The collision state's entry block heads the parameter words; the rest of
// the block keeps the fill.
static_assert(sizeof(ANIM_COURTSIDE_ENTRY_BLOCK) <= ANIM_STATE_PARAMS_BYTES, "the block fits the parameter words");

bool HoldsBall(const GAME_ACTOR* p) {
  const GAME_BALL* ball = Ball_GetCurrentBall();
  return ball && ball->holder == p;
}

void ScanPlayer(GAME_ACTOR* p) {
  ANIM_STATE* s = p->anim_state;
  if (Locked(p)) {
    const int32_t* words = Anim_StateParams<int32_t>(s);
    if (!s->desc || (s->desc->id >> 24) != kLockedScanCategory || words[1] != 0) return;
  }
  if (p->body && p->body->linked_actor) return;
  if (HoldsBall(p) && !GameMode_IsLocalVariant2()) return;

  const ACTOR_CONTROLLER* c = p->controller;
  if (c && c->user_slot != -1 && c->assist_flags == 0 && c->stick_magnitude > 0.625f) {
    float v[4] = {p->physics->velocity[0], 0.0f, p->physics->velocity[2], 0.0f};
    const float len = Util_Hypot(v[0], v[2]);
    if (len > kSideZoneSpeed) {
      v[0] *= kSideZoneSpeed / len;
      v[2] *= kSideZoneSpeed / len;
    }
    if (Anim_IsRunIntoSideZone(p->physics->facing, p->physics->position, v, 0.5f) &&
        services.Anim_StartSideZoneStopRun && services.Anim_StartSideZoneStopRun(p, 4))
      return;
  }

  GAME_ACTOR* found[2] = {};
  int32_t flags[2] = {};
  const int32_t n = services.Anim_FindCourtsideCandidates ? services.Anim_FindCourtsideCandidates(p, found, flags) : 0;
  if (n >= 1 && found[0]) {
    if (flags[0] == 0 || found[0]->kind == 14) {
      if (services.courtside_collision_state) {
        alignas(16) uint8_t block[ANIM_STATE_PARAMS_BYTES];
        std::memset(block, 0x4E, sizeof(block));
        const int32_t count = n > 2 ? 2 : n;
        ANIM_COURTSIDE_ENTRY_BLOCK head{};
        std::memcpy(&head, block, sizeof(head));
        head.count = count;
        for (int32_t i = 0; i < count; ++i) head.candidates[i] = {found[i], flags[i]};
        std::memcpy(block, &head, sizeof(head));
        Unlock(p);
        MultiAnim_SwitchAnimState(p, services.courtside_collision_state, block);
        return;
      }
    } else if (services.Anim_StartCourtsidePair && services.Anim_StartCourtsidePair(p, found[0])) {
      return;
    }
  }

  if (Anim_RunReachesSidelineZone(p) && !Locked(p) && services.sideline_run_off_state)
    Anim_ResetStateInline(p, services.sideline_run_off_state);
}

}  // namespace group_starters_local

void Anim_ScanTeamForLooseStarts() {
  if (!GRS::ScanRuns()) return;
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p))
    if (GRS::Ready(p)) GRS::ScanPlayer(p);
}

// ------------------------------------------------------------ catch clip

namespace group_starters_local {
constexpr TUNING_CURVE3 kCatchCurveA = {0.9f, 1.0f, 1.4f, 0.0f, 0.5f, 1.0f};
constexpr TUNING_CURVE3 kCatchCurveB = {0.9f, 1.0f, 1.4f, 1.0f, 1.0f, 0.0f};
constexpr int32_t kHandJoints[2] = {14, 20};
}  // namespace group_starters_local

void Anim_StartCatchClip(ANIM_CATCH_PLAN* out, GAME_ACTOR* actor, ANIM_CATCH_REQUEST* request,
                         const ANIM_CATCH_TUNING* tuning) {
  if (!out || !GRS::Ready(actor) || !request || !request->row || !tuning) return;
  *out = ANIM_CATCH_PLAN{};
  const ANIM_CATCH_ROW* row = request->row;
  out->row = row;
  out->mirror = request->mirror;
  out->second_flag = request->second_flag;
  out->catch_time = row->catch_time;

  ANIM_REF* ref = const_cast<ANIM_REF*>(request->mirror ? &row->b : &row->a);
  const bool multi = (row->flags & (ANIM_CATCH_ROW_SLOT0 | ANIM_CATCH_ROW_SLOT1)) != 0;
  ANIM_MULTI_CLIP* animation = multi ? Anim_GetRefMultiAnimation(ref) : nullptr;
  const ANIM_CLIP* clip = multi ? Anim_GetMultiClipActorClip(animation, (row->flags & ANIM_CATCH_ROW_SLOT0) ? 0 : 1)
                                : Anim_GetRefAnimation(ref);
  if (!clip) return;

  const int32_t facing = Anim_GetActorFacing(actor);
  if (request->partner && multi && GRS::Ready(request->partner)) {
    GAME_ACTOR* both[2] = {actor, request->partner};
    MULTIANIM_PLAYBACK_START block =
        GRS::Block(animation, both, 2, 0.2f, request->speed_factor, actor->scale, request->facing);
    GRS::Play(&block);
    request->placement[0] = block.offsets[1][0];
    request->placement[1] = block.offsets[1][1];
  } else {
    request->partner = nullptr;
    Player_StopNamedScript(actor);
    float speed = request->speed_factor;
    if (!request->second_flag && !(row->flags & ANIM_CATCH_ROW_KEEP_SPEED) && speed < ANIM_CATCH_MIN_SPEED)
      speed = ANIM_CATCH_MIN_SPEED;
    Anim_PlayOnActorSimple(actor, clip, 0.0f, 0.2f, speed, GRS::Short(request->facing - facing), 1, 0, nullptr);
  }

  float* hands[2] = {out->hand_a, out->hand_b};
  for (int32_t k = 0; k < 2; ++k) {
    float* h = hands[k];
    if (tuning->fixed_row) {
      h[0] = 0.0f, h[1] = request->height, h[2] = 0.0f, h[3] = 0.0f;
      continue;
    }
    // The joint's model-space point: no scale, no turn, from the origin.
    const float origin[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    float joint[4] = {};
    Anim_GetJointPointInClip(GRS::kHandJoints[k], clip, 1.0f, 0, row->catch_time, origin, joint);
    const float rx = request->mirror ? -row->root_offset[0] : row->root_offset[0];
    const float x = (joint[0] - rx) * actor->scale;
    const float y = (joint[1] - row->root_offset[1]) * actor->scale;
    const float z = (joint[2] - row->root_offset[2]) * actor->scale;
    float tx = 0.0f, tz = 0.0f;
    GRS::Turn(request->facing, x, z, &tx, &tz);
    h[0] = request->base[0] + tx;
    h[1] = request->base[1] + y;
    h[2] = request->base[2] + tz;
    h[3] = request->base[3];
  }

  ACTOR_PHYSICS* ph = actor->physics;
  if (row->speed_scale_switch) {
    if (request->range < ANIM_CATCH_VELOCITY_RANGE) {
      float vx = request->speed_x * row->speed_scale, vz = request->speed_z * row->speed_scale;
      const float len = Util_Hypot(vx, vz);
      if (len > tuning->max_planar_speed && len > 0.0f) {
        vx *= tuning->max_planar_speed / len;
        vz *= tuning->max_planar_speed / len;
      }
      out->velocity[0] = vx;
      out->velocity[1] = vz;
      const float s = request->speed_factor;
      const float lift = std::fmax(row->height * request->height, TeamAI_EvalCurve3(&GRS::kCatchCurveA, s) * tuning->value1);
      // The landing stride is dropped; the flight takes the row's three
      // landing terms and starts at the take-off height.
      ph->stride_offset = 0.0f;
      ph->stride_factor = 0.0f;
      ph->vertical_speed = row->landing[0];
      ph->vertical_accel[0] = row->landing[1];
      ph->vertical_accel[1] = row->landing[2];
      ph->height_offset =
          request->base_height + std::fmin(TeamAI_EvalCurve3(&GRS::kCatchCurveB, s) * tuning->value2, lift);
    }
  } else {
    if (!ph->blend_channel.idle) Anim_ResetBlendChannel(&ph->blend_channel);
    float vx = request->speed_x, vz = request->speed_z;
    const float cap = tuning->speed_factor * row->catch_time;
    const float len = Util_Hypot(vx, vz);
    if (len > cap && len > 0.0f) {
      vx *= cap / len;
      vz *= cap / len;
    }
    out->velocity[0] = vx;
    out->velocity[1] = vz;
  }
  GRS::Lock(actor);
  Anim_ClearRootMotionAdjust(actor);
}

// ------------------------------------------------------------ contest dunk

int32_t Anim_ShouldStartHeldInputClip(GAME_ACTOR* actor) {
  if (!GRS::Ready(actor)) return 0;
  const ACTOR_CONTROLLER* c = actor->controller;
  uint32_t value = 0;
  if (c && c->user_slot != -1 && GRS::services.Online_GetInputWord7) value = GRS::services.Online_GetInputWord7(c->user_slot);
  if (GRS::Locked(actor)) return 0;
  const float now = GameTimer_GetRootSeconds();
  if (value == 0) {
    GRS::held = GRS::HELD_INPUT{};
    return 0;
  }
  if (value != GRS::held.value) {
    GRS::held = {value, now};
    return 0;
  }
  if (now - GRS::held.time > 0.5f) return Anim_StartReactionFromTable(actor) ? 1 : 0;
  return 0;
}

const ANIM_SELECTABLE_DUNK* Anim_PlaceSelectableClip(GAME_ACTOR* actor, int32_t mode, int32_t* out_mirror,
                                                     ANIM_DUNK_OWNER* owner) {
  if (!GRS::Ready(actor) || !actor->controller || actor->controller->assist_flags != 0) return nullptr;
  if (!GRS::HoldsBall(actor)) return nullptr;
  if (Anim_ShouldStartHeldInputClip(actor)) return nullptr;
  const int32_t index = Anim_StepSelectableClip(actor);
  const ANIM_SELECTABLE_DUNK* row =
      GRS::services.Anim_GetSelectableDunk && index >= 0 ? GRS::services.Anim_GetSelectableDunk(index) : nullptr;
  if (!row || !row->dunk) return nullptr;

  ANIM_FLIGHT_PLAN plans[2] = {};
  ANIM_DUNK_PLAN_RESULT results[2] = {};
  const float* p = actor->physics->position;
  float dist[2];
  for (int32_t m = 0; m < 2; ++m) {
    Anim_BuildDunkFlightPlanEx(&plans[m], actor->scale, row->dunk, 0, m, GRS::kRimPoint, &results[m]);
    dist[m] = Util_Hypot(results[m].take_off[0] - p[0], results[m].take_off[2] - p[2]);
  }
  const int32_t mirror = dist[1] < dist[0] ? 1 : 0;
  const ANIM_DUNK_PLAN_RESULT& r = results[mirror];
  ANIM_CURRENT_DUNK& cur = GRS::current_dunk;
  std::memcpy(cur.take_off, r.take_off, sizeof(cur.take_off));
  cur.radius = row->radius;
  cur.row = row;

  const ACTOR_CONTROLLER* c = actor->controller;
  const uint32_t word7 =
      c->user_slot != -1 && GRS::services.Online_GetInputWord7 ? GRS::services.Online_GetInputWord7(c->user_slot) : 0;
  if (word7 & ANIM_INPUT_DUNK_HELD) {
    if (mode == 1 && !(dist[mirror] < row->radius)) return nullptr;
  } else if (mode == 1) {
    return nullptr;
  }

  if (owner) *owner = ANIM_DUNK_OWNER{actor, nullptr, 0};
  if (out_mirror) *out_mirror = mirror;
  const int32_t flag = (row->flags & ANIM_DUNK_ROW_NO_APPROACH_FLAG) ? 0 : 1;
  GAME_ACTOR* partner = row->participants >= 2 ? Anim_FindNearestPartnerByHeight(row->participants, actor) : nullptr;
  // A group row without a team-mate of fitting height is placed as a
  // single-actor row: there is nobody to put on the partner's spot.
  if (!partner || !GRS::Ready(partner)) {
    CourtEval_StartDunkApproach(actor, flag, r.take_off, r.apex, r.apex, row, mirror, r.has_hang, nullptr);
    return row;
  }
  if (owner) owner->partner = partner;
  float spot[4] = {r.take_off[0], r.take_off[1], r.take_off[2], 1.0f};
  float ox = 0.0f, oz = 0.0f;
  GRS::SlotOffset(row->animation[mirror], 1, &ox, &oz);
  float x = 0.0f, z = 0.0f;
  GRS::Turn(r.start_facing, ox * actor->scale, oz * actor->scale, &x, &z);
  spot[0] += x;
  spot[2] += z;
  if (ActorAiRecord* ai = Actor_GetAiRecord(partner)) ai->contact_mask = GRS::kOpenContactMask;
  GRS::MoveOnto(partner, spot[0], spot[2]);
  Anim_ResetMoveSpring(partner);
  Anim_SetPlacementMarks(partner);
  CourtEval_StartDunkApproach(actor, flag, r.take_off, r.apex, spot, row, mirror, r.has_hang, partner);
  if (row->flags & ANIM_DUNK_ROW_PARTNER_BALL)
    if (GAME_BALL* ball = Anim_FindNearestBall(partner, 0)) Rules_GiveBallToActor(ball, partner);
  return row;
}
