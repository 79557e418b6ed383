#include "gameplay/behavior/modules/module_start.h"

#include <initializer_list>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/behavior/courtside/hook_sets.h"
#include "gameplay/behavior/modules/match_helpers.h"
#include "gameplay/behavior/modules/module_services.h"
#include "gameplay/behavior/modules/module_tests.h"
#include "gameplay/teamai/core/team_ai_records.h"

const uint32_t BEHAVIOR_MODULE1_HASHES[BEHAVIOR_MODULE1_ROWS] = {0x123B03D2u, 0xE8343EB1u, 0xF2F87CE9u, 0x08F7418Au};
const uint32_t BEHAVIOR_MODULE2_HASHES[BEHAVIOR_MODULE2_ROWS] = {
    0x853EF1E0u, 0xE053DA11u, 0x1C37A05Au, 0xE2156448u, 0x7FC79DF4u, 0x8AF9DACEu, 0xE6CECC4Eu,
    0x88BF6497u, 0x91C9FCD8u, 0x897D0EA0u, 0x0FAD697Bu, 0x8C321825u, 0x78AA59EDu, 0x8DF07212u};

namespace module_start_local {

ANIM_REF module1[BEHAVIOR_MODULE1_ROWS] = {};
ANIM_REF module2[BEHAVIOR_MODULE2_ROWS] = {};
int32_t module1_block[BEHAVIOR_MODULE1_WORDS] = {};
int32_t module3_block[BEHAVIOR_MODULE3_WORDS] = {};
float reference_point[4] = {0.0f, 0.0f, 0.0f, 1.0f};
const ANIM_CLIP* prefetched[2] = {};
BEHAVIOR_VARIANT_ARRAY empty_arrays[BEHAVIOR_CREW_TABLE_ARRAYS] = {};
BEHAVIOR_VARIANT_ARRAY* crew_arrays = empty_arrays;
int32_t variants_resolved = 0;
float performer_decision_time = 0.0f;
constexpr float kPerformerDecisionGap = 60.0f;

void Load(ANIM_REF* rows, const uint32_t* hashes, int32_t count) {
  for (int32_t i = 0; i < count; ++i) rows[i] = ANIM_REF{hashes[i], nullptr};
  Behavior_ResolveRows(rows, count);
}

const ANIM_CLIP* Typed(uint32_t hash, uint32_t group, int32_t no_fallback) {
  return Anim_IsNamedHash(hash) ? Anim_FindSingleActorAnim(hash, group, no_fallback) : nullptr;
}

// The first crew actor's variant: its two setting bits; -1 without one.
int32_t CrewVariant() {
  const STAFF_ACTOR* crew = Actor_AsStaff(Actor_GetKindHead(ACTOR_KIND_MASCOT));
  return crew ? crew->mascot_variant & 3 : -1;
}

}  // namespace module_start_local

namespace mstl = module_start_local;

const ANIM_REF* Behavior_GetModule1Rows() { return mstl::module1; }
const ANIM_REF* Behavior_GetModule2Rows() { return mstl::module2; }

void Behavior_ResolveRows(ANIM_REF* rows, int32_t count, uint32_t type) {
  for (int32_t i = 0; rows && i < count; ++i) {
    if (type == ANM_SINGLE_ACTOR_RESOURCE_TYPE) {
      rows[i].animation = const_cast<ANIM_CLIP*>(mstl::Typed(rows[i].name_hash, ANIM_PACKAGE_GROUP_HASH, 1));
    } else {
      rows[i].animation = static_cast<ANIM_CLIP*>(nullptr);
      Anim_ResolveNameHash(&rows[i]);
    }
  }
}

void Behavior_ResolveVariantRows(BEHAVIOR_VARIANT_TABLE* table) {
  for (int32_t i = 0; table && table->rows && i < table->count; ++i) {
    BEHAVIOR_VARIANT_ROW& r = table->rows[i];
    if (r.kind == 0) {
      if (r.hash) r.resource = mstl::Typed(BEHAVIOR_CREW_FIXED_CLIP, ANIM_PACKAGE_GROUP_HASH, 0);
      continue;
    }
    r.kind = 1;
    r.resource = nullptr;
    if (r.hash) {
      r.resource = mstl::Typed(r.hash, BEHAVIOR_CREW_CLIP_GROUP, 1);
      r.kind = 2;
    }
  }
}

void Behavior_ResetVariantRowGroup(BEHAVIOR_VARIANT_ARRAY* array) {
  for (int32_t v = 0; array && v < BEHAVIOR_CREW_VARIANTS; ++v) {
    BEHAVIOR_VARIANT_TABLE& t = array->variants[v];
    for (int32_t i = 0; t.rows && i < t.count; ++i)
      if (t.rows[i].kind == 2) {
        t.rows[i].kind = 1;
        t.rows[i].resource = nullptr;
      }
  }
}

void Behavior_SetCrewVariantArrays(BEHAVIOR_VARIANT_ARRAY* arrays) {
  mstl::crew_arrays = arrays ? arrays : mstl::empty_arrays;
}
int32_t Behavior_AreVariantTablesResolved() { return mstl::variants_resolved; }

void Behavior_StartModule1() {
  for (int32_t& w : mstl::module1_block) w = 0;
  mstl::Load(mstl::module1, BEHAVIOR_MODULE1_HASHES, BEHAVIOR_MODULE1_ROWS);
}

void Behavior_StartModule2() { mstl::Load(mstl::module2, BEHAVIOR_MODULE2_HASHES, BEHAVIOR_MODULE2_ROWS); }

void Behavior_StartModule3() {
  for (int32_t& w : mstl::module3_block) w = 0;
  Behavior_ResetMatchHelpers();
  Behavior_ResetTeamSpots();
  Behavior_ResolveModule3Extra();
  Behavior_ResolveModule3Tables();
}

void Behavior_ResolveModule3Tables() {
  const BEHAVIOR_MODULE_SERVICES& s = Behavior_GetModuleServices();
  if (s.Presentation_CreateGenericProp) s.Presentation_CreateGenericProp(BEHAVIOR_GENERIC_PROP_SLOT);
  // The module-3 row tables hold no rows: nothing to resolve.
  const int32_t variant = mstl::CrewVariant();
  if (variant < 0) {
    mstl::variants_resolved = 0;
    return;
  }
  // Variant 0 has no table and a variant of 3 none either.
  if (variant >= 1 && variant < BEHAVIOR_CREW_VARIANTS)
    for (int32_t a = 0; a < BEHAVIOR_CREW_TABLE_ARRAYS; ++a)
      Behavior_ResolveVariantRows(&mstl::crew_arrays[a].variants[variant]);
  mstl::variants_resolved = 1;
}

// The module-3 record tables (two hashes a 44-word record, the 24-word
// records and the 8-row table) hold no records.
void Behavior_ResolveModule3Extra() {}

void Behavior_RestartSidelineActors() {
  for (int32_t side = 0; side < 2; ++side)
    if (int32_t* w = TeamAI_GetSideRecord(side))
      for (int32_t i = 0; i < TEAMAI_SIDE_RECORD_WORDS; ++i) w[i] = 0;
  for (int32_t side : {1, 0})
    if (GAME_ACTOR* a = Actor_GetSideHead(ACTOR_KIND_COACH, side)) Behavior_CallSidelineHook(a, 1);
}

void Behavior_RunStartHookAll() {
  Behavior_RunHookSlotForKind(&BEHAVIOR_SPECTATOR_HOOKS, 1);
  mstl::reference_point[0] = mstl::reference_point[1] = mstl::reference_point[2] = 0.0f;
  mstl::reference_point[3] = 1.0f;
}

void Behavior_RunHookByIndex(int32_t slot) { Behavior_RunHookSlotForKind(&BEHAVIOR_PERFORMER_HOOKS, slot); }
void Behavior_StartPerformers() {
  Behavior_RunHookByIndex(1);
  mstl::performer_decision_time = GameTimer_GetRootSeconds() + mstl::kPerformerDecisionGap;
}
float Behavior_GetPerformerDecisionTime() { return mstl::performer_decision_time; }
void Behavior_RunSideHookByIndex(int32_t slot) { Behavior_RunHookSlotForKind(&BEHAVIOR_CREW_HOOKS, slot); }

void Behavior_RunCrowdStart() {
  Behavior_RunHookSlotForKind(&BEHAVIOR_CROWD_HOOKS, 1);
  for (GAME_ACTOR* a = Actor_GetKindHead(BEHAVIOR_CROWD_HOOKS.kind); a; a = Actor_GetNextOfKind(a))
    Behavior_LinkCrowdNode(a);
}

void Behavior_PrefetchTwoAnims() {
  Behavior_ClearReactionCode();
  for (int32_t i = 0; i < 2; ++i) mstl::prefetched[i] = mstl::Typed(BEHAVIOR_PREFETCH_CLIPS[i], ANIM_PACKAGE_GROUP_HASH, 1);
}
const ANIM_CLIP* Behavior_GetPrefetchedClip(int32_t index) {
  return index == 0 || index == 1 ? mstl::prefetched[index] : nullptr;
}

void Behavior_ResetVariantClipTables() {
  // A crew variant of 3 resolved no table; resetting every array reaches
  // only rows that were resolved.
  for (int32_t a = 0; a < BEHAVIOR_CREW_TABLE_ARRAYS; ++a) Behavior_ResetVariantRowGroup(&mstl::crew_arrays[a]);
  mstl::variants_resolved = 0;
  const BEHAVIOR_MODULE_SERVICES& s = Behavior_GetModuleServices();
  if (s.Presentation_DestroyGenericProp) s.Presentation_DestroyGenericProp(BEHAVIOR_GENERIC_PROP_SLOT);
}

const float* Behavior_GetModuleReferencePoint() { return mstl::reference_point; }
const int32_t* Behavior_GetModule1Block() { return mstl::module1_block; }
const int32_t* Behavior_GetModule3Block() { return mstl::module3_block; }
