/*
 * Combines a table of court rectangles with helpers that presentation rules call around plays.
 * ScriptBind_InitCourtZones has to fill the rectangles before any point is classified; after that,
 * classification walks the table in order and the first hit wins. The transition, the texture
 * customisers and the animation classifiers share no state with the zones; they pass their work to
 * the game services or the renderer.
 */
#include "script/bind/court_zones.h"

#include <cmath>

#include "league/game_mode/settings/game_settings.h"
#include "render/scene/materials/texture_slot.h"
#include "script/bind/script_value.h"

namespace rule_court_zones_local {

constexpr int32_t kPlayerWarp = 108;
constexpr uint32_t kCoveringElement = 0x27e25715u;
constexpr uint32_t kLegendsTransition = 0x8931bd9fu;
constexpr uint32_t kTransition = 0x418c4480u;
constexpr uint32_t kOpaqueBlack = 0xFF000000u;
constexpr float kFallback = 0.5f;

// All bounds are 0 until the initialisers run, so before that only a point with x and z both 0
// lies in a zone.
COURT_ZONE zones[SCRIPTBIND_COURT_ZONES] = {};

// One initialiser per zone, in the zone table's order.
template <int32_t K>
void Init();
// The primary template has no body, so each index used in kZoneTable needs its own line below.
#define COURT_ZONE_INIT(K, X0, X1, Z0, Z1, R, G, B) \
  template <>                                    \
  void Init<K>() {                               \
    zones[K] = {X0, X1, Z0, Z1, R, G, B};        \
  }
// The zones overlap and their order decides: x 200, z 1300 lies in zones 1 and 2 as well as in
// larger ones, and is classified as 1. Moving a small zone behind a larger one that contains it
// would hide it.
COURT_ZONE_INIT(0, 0.0f, 152.4f, 1371.6f, 1432.56f, 255, 0, 0)
COURT_ZONE_INIT(1, 152.4f, 274.32f, 1127.76f, 1371.6f, 0, 255, 0)
COURT_ZONE_INIT(2, 152.4f, 579.12f, 1219.2f, 1432.56f, 255, 255, 0)
COURT_ZONE_INIT(3, 579.12f, 762.0f, 1219.2f, 1432.56f, 255, 0, 255)
COURT_ZONE_INIT(4, 0.0f, 182.88f, 792.48f, 883.92f, 0, 255, 255)
COURT_ZONE_INIT(5, 182.88f, 304.8f, 792.48f, 914.4f, 0, 128, 0)
COURT_ZONE_INIT(6, 0.0f, 182.88f, 609.6f, 701.04f, 128, 128, 0)
COURT_ZONE_INIT(7, 0.0f, 182.88f, 701.04f, 792.48f, 128, 0, 0)
COURT_ZONE_INIT(8, 0.0f, 243.84f, 853.44f, 1432.56f, 0, 0, 255)
COURT_ZONE_INIT(9, 457.2f, 762.0f, 853.44f, 1432.56f, 0, 0, 128)
COURT_ZONE_INIT(10, 0.0f, 762.0f, 853.44f, 1432.56f, 0, 128, 128)
COURT_ZONE_INIT(11, 0.0f, 762.0f, -1432.56f, 0.0f, 255, 255, 255)
COURT_ZONE_INIT(12, 0.0f, 762.0f, 426.72f, 1432.56f, 128, 0, 128)
COURT_ZONE_INIT(13, 0.0f, 762.0f, 0.0f, 1432.56f, 0, 0, 0)
#undef COURT_ZONE_INIT

template <int32_t K>
int32_t Test(const float point[4]) {
  return ScriptBind_IsPointInZone(K, point);
}

struct ZONE_ROW {
  void (*init)();
  int32_t (*test)(const float point[4]);
};
// Row k must hold the functions for zone k, because ScriptBind_ClassifyCourtPoint returns the row
// index as the zone number.
constexpr ZONE_ROW kZoneTable[SCRIPTBIND_COURT_ZONES] = {
    {&Init<0>, &Test<0>},   {&Init<1>, &Test<1>},   {&Init<2>, &Test<2>},   {&Init<3>, &Test<3>},
    {&Init<4>, &Test<4>},   {&Init<5>, &Test<5>},   {&Init<6>, &Test<6>},   {&Init<7>, &Test<7>},
    {&Init<8>, &Test<8>},   {&Init<9>, &Test<9>},   {&Init<10>, &Test<10>}, {&Init<11>, &Test<11>},
    {&Init<12>, &Test<12>}, {&Init<13>, &Test<13>},
};

const SCRIPT_GAME_SERVICES& S() { return Script_GetGameServices(); }

}  // namespace rule_court_zones_local

namespace CZL = rule_court_zones_local;

void ScriptBind_InitCourtZones() {
  for (const CZL::ZONE_ROW& row : CZL::kZoneTable) row.init();
}

const COURT_ZONE* ScriptBind_GetCourtZone(int32_t zone) {
  return zone >= 0 && zone < SCRIPTBIND_COURT_ZONES ? &CZL::zones[zone] : nullptr;
}

int32_t ScriptBind_IsPointInZone(int32_t zone, const float point[4]) {
  const COURT_ZONE* z = ScriptBind_GetCourtZone(zone);
  if (!z || !point) return 0;
  // A NaN coordinate fails the comparisons, so such a point lies in no zone.
  return z->x_min <= point[0] && point[0] <= z->x_max && z->z_min <= point[2] && point[2] <= z->z_max ? 1 : 0;
}

int32_t ScriptBind_ClassifyCourtPoint(const float point[4]) {
  if (!point) return SCRIPTBIND_COURT_ZONES - 1;
  // Mirroring lets zones with x from 0 upward serve both sides: x -200 is tested as 200. z keeps
  // its sign, and negative z is covered by zone 11 alone.
  const float p[4] = {std::fabs(point[0]), 0.0f, point[2], point[3]};
  for (int32_t k = 0; k < SCRIPTBIND_COURT_ZONES; ++k)
    if (CZL::kZoneTable[k].test(p)) return k;
  // 13 is also the answer when nothing matched, so it doesn't prove that the point is inside zone
  // 13: x 800 is past every zone and still gives 13.
  return SCRIPTBIND_COURT_ZONES - 1;
}

int32_t ScriptBind_IsPointInPaint(const float point[4]) {
  // x is not mirrored here. Zone 8 starts at x 0, so a caller must pass |x|, or a point at x -100
  // gives 0.
  return point && point[2] >= 0.0f ? CZL::kZoneTable[8].test(point) : 0;
}

// A null point counts as outside, and so does a negative x, since the test takes x as given.
int32_t ScriptBind_IsPointOutsideFrontCourt(const float point[4]) { return CZL::kZoneTable[13].test(point) ? 0 : 1; }

void ScriptBind_StartPlayTransition() {
  const SCRIPT_GAME_SERVICES& s = CZL::S();
  if (s.Presentation_PostDirectorEvent) s.Presentation_PostDirectorEvent(CZL::kPlayerWarp, nullptr, nullptr);
  if (s.Overlay_ReportWarp) s.Overlay_ReportWarp();
  const bool legends = GameMode_GetPlayType() == 6;
  // Requested before the check for a covering element, so legends play gets its cut even when no
  // new overlay is shown.
  if (legends && s.Camera_RequestCut) s.Camera_RequestCut();
  if (s.Overlay_IsElementShown && s.Overlay_IsElementShown(CZL::kCoveringElement)) return;
  const uint32_t element = legends ? CZL::kLegendsTransition : CZL::kTransition;
  // A nonzero answer means the overlay took over; zero, or no such service, falls through to the
  // fade or screen transition.
  if (s.Overlay_ShowTransition && s.Overlay_ShowTransition(element)) return;
  // The branch depends on the camera alone: with gameplay active and no fade service, nothing is
  // shown and the screen transition is not tried instead.
  if (s.Camera_IsGameplayActive && s.Camera_IsGameplayActive()) {
    if (s.Main_FadeInFromColour) s.Main_FadeInFromColour(CZL::kOpaqueBlack, CZL::kFallback);
  } else if (s.Gfx_StartScreenTransition) {
    s.Gfx_StartScreenTransition(CZL::kFallback);
  }
}

void ScriptBind_ApplyMaterialCustomisers(SCRIPT_CUSTOMISER* const* list, void* scene_node, uint32_t argument) {
  // The list is tested in the loop condition, so a null list and one that starts with null both do
  // nothing. The end marker is required, as no length is passed.
  for (; list && *list; ++list)
    Gfx_SetSceneTexture(static_cast<GFX_SCENE_NODE*>(scene_node), (*list)->name_hash,
                        static_cast<GFX_TEXTURE*>((*list)->GetTexture(argument)));
}

void ScriptBind_ApplyModelCustomisers(const SCRIPT_MATERIAL_SETUP* setup, void* scene_node, uint32_t argument) {
  if (setup && setup->customisers) ScriptBind_ApplyMaterialCustomisers(setup->customisers, scene_node, argument);
}

namespace rule_court_zones_local {

uint32_t AnimationHash(const GAME_ACTOR* actor) {
  // 0 stands for no actor, no service or no animation; both classifiers treat it as no match.
  return actor && S().Anim_GetCurrentNameHash ? S().Anim_GetCurrentNameHash(actor) : 0u;
}

}  // namespace rule_court_zones_local

int32_t ScriptBind_ClassifyShotAnimation(const GAME_ACTOR* actor) {
  static constexpr uint32_t kShots[8] = {0xadead921u, 0x57e5e442u, 0xd4bc7210u, 0x2eb34f73u,
                                          0x0f561b8fu, 0xf55926ecu, 0x990f9dd1u, 0x6300a0b2u};
  const uint32_t h = CZL::AnimationHash(actor);
  // The result is the table position plus 1, so a match on the third hash gives 3. Reordering the
  // hashes changes the numbers that callers see.
  for (int32_t i = 0; h && i < 8; ++i)
    if (kShots[i] == h) return i + 1;
  return 0;
}

int32_t ScriptBind_ClassifyActorAnimation(const GAME_ACTOR* actor) {
  static constexpr uint32_t kActs[3] = {0xff125bbeu, 0xf2689a11u, 0x52779b48u};
  const uint32_t h = CZL::AnimationHash(actor);
  // Numbered like the shots but from its own table, so a 1 here and a 1 there mean different
  // animations.
  for (int32_t i = 0; h && i < 3; ++i)
    if (kActs[i] == h) return i + 1;
  return 0;
}
