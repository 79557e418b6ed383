#include "gameplay/multianim/scenes/scene_choice.h"

#include <algorithm>
#include <cmath>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_ref.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/ball/held_ball_followup.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/multianim/scenes/scene_participants.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/team_game_record.h"
#include "league/game_mode/teams/league_queries.h"
#include "league/records/player_data.h"
#include "league/records/small_accessors.h"

namespace scene_choice_local {

constexpr float kExactWeight = 1.0f / 8388608.0f;  // 2^-23
constexpr float kPerKindTotal[3] = {0.0f, 0.0f, 1.0f};
// Every play variant (bit 8 goes with variant 1's bit 0).
constexpr uint32_t kAllVariants = 0x107u;
constexpr uint32_t kEndA = 0x08u, kEndB = 0x10u;
// Excluded for both sides: a row kept for content, never chosen.
constexpr uint32_t kNeverChosen = 0x60u;

// ------------------------------------------------------------ compiled set
//
// The default clip set stands its players: the team scenes line both rows
// up by the bench end on the idle and bench-stand clips, the short anthem
// scenes put twelve in a line facing the floor on the idle clips, and the
// standing entries offer the idle row and the bench stand to any player.
// No clip of the set is written for a particular player or a group, so the
// long anthem table and the personal entries ship as rows never chosen.

SCENE_ANIM_BLOCK Clip(uint32_t hash) { return {{hash, {}}, 0, 0}; }
SCENE_ANIM_BLOCK None() { return {{ANIM_NO_ANIMATION_HASH, {}}, 1, 0}; }

SCENE_RECORD Empty(uint32_t flags) {
  SCENE_RECORD s = {};
  s.anchor[3] = 1.0f;
  s.head = None();
  s.flags = flags;
  s.weight = 1.0f;
  for (SCENE_ROLE& r : s.roles) {
    r.kind = SCENE_ROLE_EMPTY;
    r.name_hash = SCENE_ANY_PLAYER;
    r.anim = None();
  }
  return s;
}

// Twelve standing spots in rows of per_row, spacing cm apart, about an
// anchor at the bench end (z sign) facing the floor.
SCENE_RECORD Standing(uint32_t end, int32_t per_row, float spacing, const uint32_t* clips, int32_t clip_count) {
  SCENE_RECORD s = Empty(kAllVariants | end);
  const float z = end == kEndA ? -457.2f : 457.2f;
  s.anchor[0] = -640.0f;
  s.anchor[2] = z;
  s.anchor_heading = 0x4000;
  for (int32_t i = 0; i < SCENE_ROLES; ++i) {
    SCENE_ROLE& r = s.roles[i];
    r.kind = SCENE_ROLE_STANDING;
    r.offset[0] = 91.44f * static_cast<float>(i / per_row);
    r.offset[2] = spacing * (static_cast<float>(i % per_row) - 0.5f * static_cast<float>(per_row - 1));
    r.offset[3] = 1.0f;
    r.anim = Clip(clips[i % clip_count]);
  }
  return s;
}

struct COMPILED {
  SCENE_RECORD team[SCENE_TEAM_SCENES];
  SCENE_RECORD anthem_short[SCENE_ANTHEM_SHORT];
  SCENE_RECORD anthem_long[SCENE_ANTHEM_LONG];
  SCENE_SPOT_ENTRY standing[SCENE_STANDING_ENTRIES];
  SCENE_SPOT_ENTRY personal[SCENE_PERSONAL_ENTRIES];
  SCENE_EXCLUSION main_list[SCENE_EXCLUSIONS_MAIN];
  SCENE_EXCLUSION spot_list[SCENE_EXCLUSIONS_SPOTS];
};

COMPILED& Compiled() {
  static COMPILED c = [] {
    COMPILED t = {};
    const uint32_t team_clips[2] = {ANIM_CLIP_IDLE, ANIM_CLIP_BENCH_STAND};
    t.team[0] = Standing(kEndA, 6, 76.2f, team_clips, 2);
    t.team[1] = Standing(kEndB, 6, 76.2f, team_clips, 2);
    const uint32_t anthem_clips[3][2] = {{ANIM_CLIP_IDLE, ANIM_CLIP_IDLE},
                                         {ANIM_CLIP_IDLE, ANIM_CLIP_IDLE_SHIFT},
                                         {ANIM_CLIP_IDLE_LOOK, ANIM_CLIP_IDLE}};
    for (int32_t i = 0; i < 3; ++i) {
      t.anthem_short[i] = Standing(kEndA, 12, 60.96f + 7.62f * i, anthem_clips[i], 2);
      t.anthem_short[3 + i] = Standing(kEndB, 12, 60.96f + 7.62f * i, anthem_clips[i], 2);
    }
    for (SCENE_RECORD& s : t.anthem_long) s = Empty(kNeverChosen);
    const uint32_t stands[5] = {ANIM_CLIP_IDLE, ANIM_CLIP_IDLE_LOOK, ANIM_CLIP_IDLE_STRETCH, ANIM_CLIP_IDLE_SHIFT,
                                ANIM_CLIP_BENCH_STAND};
    for (int32_t i = 0; i < SCENE_STANDING_ENTRIES; ++i) {
      SCENE_SPOT_ENTRY& e = t.standing[i];
      e.flags = i < 5 ? kAllVariants : kNeverChosen;
      e.name_hash = SCENE_ANY_PLAYER;
      e.weight = 1.0f;
      e.anim = i < 5 ? Clip(stands[i]) : None();
    }
    for (SCENE_SPOT_ENTRY& e : t.personal) {
      e.flags = kNeverChosen;
      e.weight = 1.0f;
      e.anim = None();
    }
    return t;
  }();
  return c;
}

SCENE_TABLE_SET CompiledSet() {
  COMPILED& c = Compiled();
  return {c.team,
          SCENE_TEAM_SCENES,
          c.anthem_short,
          SCENE_ANTHEM_SHORT,
          c.anthem_long,
          SCENE_ANTHEM_LONG,
          c.standing,
          SCENE_STANDING_ENTRIES,
          c.personal,
          SCENE_PERSONAL_ENTRIES,
          {{c.main_list, 0, SCENE_EXCLUSIONS_MAIN}, {c.spot_list, 0, SCENE_EXCLUSIONS_SPOTS}}};
}

SCENE_TABLE_SET installed = {};
int32_t initial_exclusions[2] = {};  // the installed lists' compiled counts
bool have_installed = false;
SCENE_TABLE_SET compiled_set = {};
bool have_compiled = false;

SCENE_TABLE_SET& Tables() {
  if (have_installed) return installed;
  if (!have_compiled) {
    compiled_set = CompiledSet();
    have_compiled = true;
  }
  return compiled_set;
}

SCENE_SIDE_CHOICE choices[2] = {{nullptr, 1, nullptr, 0}, {nullptr, 1, nullptr, 0}};

bool Exact100(float total) { return std::fabs(total - 100.0f) < kExactWeight; }

// The last pick starts from the larger of the kind's value and the running
// total, at most 1, and from 0 while some user's value is 3 or less.
float LastPickTotal(int32_t kind, float running) {
  const float base = kPerKindTotal[kind >= 0 && kind <= 2 ? kind : 1];
  if (MultiAnim_GetLowestUserValue() <= 3) return 0.0f;
  return std::min(std::max(base, running), 1.0f);
}

TEAMDATA* SideTeam(int32_t side) { return Player_GetGameTeamData(Player_GetTeamGameRecord(side)); }

bool PlayerUnavailable(const PLAYERDATA* p) {
  const int32_t* row = MultiAnim_GetPositionRow(GameMode_GetInjuryType(p));
  return row && row[6] == 0;
}

int32_t SideOf(const GAME_ACTOR* actor) {
  if (!actor || !actor->team) return -1;
  return actor->team->side_index;
}

const ANIM_CLIP* BlockClip(const SCENE_ANIM_BLOCK& block) {
  if (block.kind == 0) return block.ref.animation.get();
  if (block.kind == 1) return Anim_FindSingleActorAnim(block.ref.name_hash, SCENE_PRESENTATION_GROUP, 1);
  return nullptr;
}

bool SingleClipMissing(const SCENE_ANIM_BLOCK& block) {
  return block.kind == 1 && Anim_IsNamedHash(block.ref.name_hash) &&
         !Anim_HasClip(SCENE_PRESENTATION_GROUP, block.ref.name_hash);
}

void Resolve(SCENE_ANIM_BLOCK& block) {
  ANIM_CLIP* clip = nullptr;
  if (Anim_IsNamedHash(block.ref.name_hash)) {
    if (block.kind == 0)
      clip = Anim_FindSingleActorAnim(block.ref.name_hash, ANIM_PACKAGE_GROUP_HASH, 1);
    else if (block.kind == 2)
      clip = reinterpret_cast<ANIM_CLIP*>(Anim_FindMultiActorAnim(block.ref.name_hash, ANIM_PACKAGE_GROUP_HASH, 1));
  }
  block.ref.animation = clip;
}

void ResolveScenes(SCENE_RECORD* scenes, int32_t count) {
  for (int32_t i = 0; scenes && i < count; ++i) {
    Resolve(scenes[i].head);
    for (SCENE_ROLE& r : scenes[i].roles) Resolve(r.anim);
  }
}

}  // namespace scene_choice_local
namespace SCL = scene_choice_local;

const SCENE_TABLE_SET* MultiAnim_GetSceneTables() { return &SCL::Tables(); }

void MultiAnim_SetSceneTables(const SCENE_TABLE_SET* tables) {
  SCL::have_installed = tables != nullptr;
  SCL::installed = tables ? *tables : SCENE_TABLE_SET{};
  const SCENE_TABLE_SET& t = SCL::Tables();
  for (int32_t i = 0; i < 2; ++i) SCL::initial_exclusions[i] = t.exclusions[i].count;
}

const SCENE_SIDE_CHOICE* MultiAnim_GetSceneChoice(int32_t side) {
  return side == 0 || side == 1 ? &SCL::choices[side] : nullptr;
}

void MultiAnim_ResetSceneChoice() {
  for (SCENE_SIDE_CHOICE& c : SCL::choices) c = {nullptr, 1, nullptr, 0};
  // What the standing picks appended goes with the choices.
  SCENE_TABLE_SET& t = SCL::Tables();
  for (int32_t i = 0; i < 2; ++i) t.exclusions[i].count = SCL::initial_exclusions[i];
}

int32_t MultiAnim_GetSceneVariant() {
  const int32_t state = GameType_GetCurrentStateId();
  return state == 2 ? 0 : (state == 3 ? 2 : 1);
}

void MultiAnim_SetEntryAnimation(SCENE_PARTICIPANT* entry, const SCENE_ANIM_BLOCK* block, int32_t variant,
                                 int32_t side) {
  if (!entry || !block) return;
  entry->animation = nullptr;
  entry->parameter = block->parameter;
  if (block->kind != 4) {
    entry->animation = SCL::BlockClip(*block);
    return;
  }
  SCENE_TABLE_SET& t = SCL::Tables();
  SCENE_EXCLUSION_LIST& spots = t.exclusions[1];
  uint32_t mask = 0, value = 0;
  MultiAnim_GetSceneMask(variant, side, &mask, &value);
  float total = 0.0f;
  const SCENE_SPOT_ENTRY* stand = MultiAnim_PickSceneEntry(t.standing, t.standing_count, SCENE_ANY_PLAYER, mask,
                                                           value, &total, spots.entries, spots.count);
  if (!stand) return;
  entry->animation = SCL::BlockClip(stand->anim);
  const SCENE_EXCLUSION taken = {0, stand->anim.ref.name_hash, stand->anim.kind, stand->anim.parameter};
  MultiAnim_AddSceneExclusion(spots.entries, &spots.count, spots.capacity, taken);
}

void MultiAnim_FillEntryFromSpot(SCENE_PARTICIPANT* entry, GAME_ACTOR* actor, const SCENE_SPOT_ENTRY* spot) {
  if (!entry) return;
  *entry = SCENE_PARTICIPANT{};
  entry->actor = actor;
  entry->scale = 1.0f;
  entry->words[0] = entry->words[1] = 1;
  entry->position[3] = 1.0f;
  if (!spot) return;
  entry->anim_block = &spot->anim;
  entry->role_kind = SCENE_ROLE_STANDING;
  entry->animation = SCL::BlockClip(spot->anim);
  entry->parameter = spot->anim.parameter;
}

int32_t MultiAnim_StartTeamGroupScene(SCENE_OUTPUT* output, int32_t side, int32_t extras, int32_t override_a,
                                      int32_t override_b) {
  SCENE_SIDE_CHOICE* choice = side == 0 || side == 1 ? &SCL::choices[side] : nullptr;
  if (!output || !choice) return 0;
  output->count = 0;
  const SCENE_RECORD* scene = choice->scene;
  int32_t variant = choice->variant;
  if (!scene) {
    if (override_a != 0 || override_b != 0) return 0;
    variant = MultiAnim_GetSceneVariant();
    uint32_t mask = 0, value = 0;
    MultiAnim_GetSceneMask(variant, side, &mask, &value);
    const SCENE_TABLE_SET& t = SCL::Tables();
    scene = MultiAnim_PickGroupScene(t.team_scenes, t.team_count, nullptr, 0, MultiAnim_CountAvailableSideActors(side),
                                     mask, value, 0, nullptr, nullptr, 0);
    if (!scene) return 0;
  }
  MultiAnim_AssignSceneRoles(output, side, variant, scene, extras, nullptr);
  return 1;
}

void MultiAnim_ChooseAnthemScenes(int32_t kind, int32_t side, int32_t no_first_pick, int32_t no_personal,
                                  int32_t no_exclusion) {
  if (side != 0 && side != 1) return;
  uint32_t mask = 0, value = 0;
  MultiAnim_GetSceneMask(kind, side, &mask, &value);
  TEAMDATA* team = SCL::SideTeam(side);
  uint32_t names[SCENE_SIDE_ACTORS];
  int32_t name_count = 0;
  for (PLAYERDATA* p = team ? RosterRecord_GetFirstPlayer(team) : nullptr; p && name_count < SCENE_SIDE_ACTORS;
       p = RosterRecord_GetNextPlayer(team, p))
    if (!SCL::PlayerUnavailable(p)) names[name_count++] = Player_GetNameHash(p);
  SCENE_EXCLUSION exclusions[SCENE_EXCLUSIONS_MAIN];
  int32_t exclusion_count = 0;
  if (!no_exclusion) exclusion_count = MultiAnim_CollectSceneExclusions(side, exclusions, SCENE_EXCLUSIONS_MAIN);
  const SCENE_TABLE_SET& t = SCL::Tables();
  float total = SCL::kPerKindTotal[kind >= 0 && kind <= 2 ? kind : 1];
  const SCENE_RECORD* scene = nullptr;
  if (!no_first_pick)
    scene = MultiAnim_PickGroupScene(t.anthem_short, t.anthem_short_count, nullptr, 0, 0, mask, value, 0, &total,
                                     exclusions, exclusion_count);
  total = SCL::LastPickTotal(kind, total);
  // The roster only names who may be asked for; no player count limits this pick.
  if (const SCENE_RECORD* named = MultiAnim_PickGroupScene(t.anthem_long, t.anthem_long_count, names, name_count, 0,
                                                           mask, value, 0, &total, exclusions, exclusion_count))
    scene = named;
  SCENE_SIDE_CHOICE& choice = SCL::choices[side];
  choice.scene = scene;
  choice.variant = kind;
  if (no_personal) return;
  const SCENE_SPOT_ENTRY* personal = nullptr;
  uint16_t id = 0;
  for (PLAYERDATA* p = team ? RosterRecord_GetFirstPlayer(team) : nullptr; p && !SCL::Exact100(total);
       p = RosterRecord_GetNextPlayer(team, p)) {
    if (SCL::PlayerUnavailable(p)) continue;
    if (const SCENE_SPOT_ENTRY* e = MultiAnim_PickSceneEntry(t.personal, t.personal_count, Player_GetNameHash(p), mask,
                                                             value, &total, exclusions, exclusion_count)) {
      personal = e;
      id = p->unique_id;
    }
  }
  if (!personal) return;
  choice.personal = personal;
  choice.personal_id = id;
  choice.scene = nullptr;
  choice.variant = 1;
}

void MultiAnim_ChooseAnthemScenesBothSides(int32_t kind, int32_t extra) {
  for (int32_t side = 0; side < 2; ++side) MultiAnim_ChooseAnthemScenes(kind, side, extra, 0, 0);
}

int32_t MultiAnim_SetupActorGroupRole(SCENE_PARTICIPANT* entry, GAME_ACTOR* actor, int32_t no_standing,
                                      int32_t no_plain) {
  if (!entry || !actor) return 0;
  const int32_t side = SCL::SideOf(actor);
  const PLAYERDATA* row = Actor_GetPlayerRow(actor);
  if (side >= 0 && row && SCL::choices[side].personal && SCL::choices[side].personal_id == row->unique_id) {
    MultiAnim_FillEntryFromSpot(entry, actor, SCL::choices[side].personal);
    return 1;
  }
  if (!MultiAnim_IsSceneActorUnavailable(actor)) {
    const int32_t variant = MultiAnim_GetSceneVariant();
    uint32_t mask = 0, value = 0;
    MultiAnim_GetSceneMask(variant, side < 0 ? 0 : side, &mask, &value);
    const SCENE_TABLE_SET& t = SCL::Tables();
    float total = SCL::kPerKindTotal[variant];
    const SCENE_SPOT_ENTRY* stand = nullptr;
    if (!no_standing)
      stand = MultiAnim_PickSceneEntry(t.standing, t.standing_count, SCENE_ANY_PLAYER, mask, value, &total, nullptr, 0);
    total = SCL::LastPickTotal(variant, total);
    const bool player = actor->kind == ACTOR_KIND_PLAYER || actor->kind == ACTOR_KIND_BENCH;
    const uint32_t hash = player && row ? Player_GetNameHash(row) : SCENE_ANY_PLAYER;
    const SCENE_SPOT_ENTRY* personal =
        MultiAnim_PickSceneEntry(t.personal, t.personal_count, hash, mask, value, &total, nullptr, 0);
    MultiAnim_FillEntryFromSpot(entry, actor, personal ? personal : stand);
    return 1;
  }
  if (no_plain) return 0;
  MultiAnim_FillEntryFromSpot(entry, actor, nullptr);
  entry->extra = 1;
  return 1;
}

int32_t MultiAnim_AreSceneResourcesReady() {
  for (const SCENE_SIDE_CHOICE& c : SCL::choices)
    if (c.scene && c.scene->head.kind == 3 && !Anim_HasMultiActorAnim(0, c.scene->head.ref.name_hash)) return 0;
  return 1;
}

int32_t MultiAnim_IsSideSceneReady(int32_t side) {
  const SCENE_SIDE_CHOICE* c = MultiAnim_GetSceneChoice(side);
  if (!c) return 1;
  if (c->scene)
    for (const SCENE_ROLE& r : c->scene->roles)
      if (r.kind == SCENE_ROLE_STANDING && SCL::SingleClipMissing(r.anim)) return 0;
  if (c->personal && SCL::SingleClipMissing(c->personal->anim)) return 0;
  return 1;
}

int32_t MultiAnim_AreSidesReady(int32_t with_resources) {
  if (!MultiAnim_IsSideSceneReady(0) || !MultiAnim_IsSideSceneReady(1)) return 0;
  return with_resources ? MultiAnim_AreSceneResourcesReady() : 1;
}

void MultiAnim_ResolveSceneTables() {
  SCENE_TABLE_SET& t = SCL::Tables();
  SCL::ResolveScenes(t.team_scenes, t.team_count);
  SCL::ResolveScenes(t.anthem_short, t.anthem_short_count);
  SCL::ResolveScenes(t.anthem_long, t.anthem_long_count);
  for (int32_t i = 0; t.standing && i < t.standing_count; ++i) SCL::Resolve(t.standing[i].anim);
  for (int32_t i = 0; t.personal && i < t.personal_count; ++i) SCL::Resolve(t.personal[i].anim);
  for (SCENE_EXCLUSION_LIST& l : t.exclusions)
    for (int32_t i = 0; l.entries && i < l.count; ++i) {
      SCENE_EXCLUSION& e = l.entries[i];
      SCENE_ANIM_BLOCK b = {{e.name_hash, {}}, e.kind, e.parameter};
      SCL::Resolve(b);
      e.resource = b.ref.animation.offset;
    }
}

void MultiAnim_ResolveSceneRows() {
  for (MULTIANIM_FOLLOW_UP_ROW& row : MULTIANIM_FOLLOW_UP_TABLE)
    for (ANIM_REF& ref : row.refs) Anim_ResolveNameHash(&ref);  // found or null: no clip of an unloaded package stays
  *MultiAnim_GetFollowUpRequest() = MULTIANIM_FOLLOW_UP_REQUEST{};
}
