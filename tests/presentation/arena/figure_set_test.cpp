// Court-side figure sets: the level targets, the redistribution over the
// three groups under random excitement, the curve player's state changes,
// the level-of-detail choice and the capture.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "audio/curve/curve_player.h"
#include "engine/hash/name_hash.h"
#include "engine/resource/resource_registry.h"
#include "engine/resource/static_context.h"
#include "gameplay/anim/clip/curve_anim.h"
#include "presentation/arena/figures/media_figures.h"
#include "render/scene/scene_handlers.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "tools/anim/curve_writer.h"
#include "tools/arena/board_content_writer.h"
#include "tools/players/player_content_writer.h"
#include "engine/math/random.h"
#include "presentation/arena/figures/figure_set.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_part.h"

namespace {

// Rows resolved by hand: a scene and a skeleton part without a model
// (no joints), so the set's own logic runs without package data.
struct FigureRows {
  GFX_SCENE_INSTANCE scene{};
  GFX_SCENE_PART part{};
  CURVE_PLAYER_STATE states[3] = {{nullptr, 0, 1.0f}, {nullptr, 0, 0.5f}, {nullptr, 0, 0.25f}};
  ARENA_FIGURE_DEFINITION rows[4]{};

  FigureRows() {
    const int32_t groups[3] = {2, 3, 1};
    for (int i = 0; i < 3; ++i) {
      ARENA_FIGURE_DEFINITION& r = rows[i];
      r.id = 0x100u + static_cast<uint32_t>(i);
      r.group = groups[i];
      r.states = states;
      r.state_count = 3;
      r.pose_distance = ARENA_FIGURE_ALWAYS;
      r.lods[0] = {1u, 1000.0f, &part};
      r.lods[1] = {2u, 5000.0f, &part};
      r.resolved_scene = &scene;
      r.skeleton = &part;
    }
  }
};

ARENA_FIGURE_SET* BuildSet(FigureRows& rows, const std::vector<int32_t>& per_row, uint32_t seed) {
  std::vector<ARENA_FIGURE_PLACEMENT> placements;
  // Interleaved, so the set's sort by row has work to do.
  for (int32_t n = 0;; ++n) {
    bool any = false;
    for (size_t r = 0; r < per_row.size(); ++r)
      if (n < per_row[r]) {
        ARENA_FIGURE_PLACEMENT p{};
        p.name_hash = rows.rows[r].id;
        p.position[0] = 100.0f * static_cast<float>(n);
        p.position[1] = 50.0f;
        placements.push_back(p);
        any = true;
      }
    if (!any) break;
  }
  placements.push_back(ARENA_FIGURE_PLACEMENT{0xDEADu, {}, {}});  // names no row: no figure
  RANDOM_GENERATOR random;
  random.Seed(seed);
  return Arena_BuildFigureSet(rows.rows, placements.data(), static_cast<int32_t>(placements.size()), random);
}

void ExpectGroupsMatch(const ARENA_FIGURE_SET* set, float e) {
  for (const ARENA_FIGURE_GROUP& g : set->groups) {
    int32_t t[3], seen[3] = {0, 0, 0};
    Arena_FigureLevelTargets(g.count, e, t);
    for (int32_t i = 0; i < set->figure_count; ++i)
      if (set->figures[i].row->group == g.id) ++seen[Arena_GetFigureLevel(set->figures[i])];
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(g.levels[k], t[k]) << "group " << g.id << " level " << k << " at " << e;
      EXPECT_EQ(seen[k], g.levels[k]) << "group " << g.id << " level " << k << " at " << e;
    }
    EXPECT_EQ(g.levels[0] + g.levels[1] + g.levels[2], g.count);
  }
}

}  // namespace

TEST(FigureSet, LevelTargetsFollowTheExcitementBands) {
  struct Case {
    int32_t m;
    float e;
    int32_t t0, t1, t2;
  } cases[] = {
      {10, -1.0f, 10, 0, 0}, {10, 0.25f, 10, 0, 0}, {10, 0.4f, 7, 3, 0}, {10, 0.6f, 3, 5, 2},
      {10, 0.75f, 0, 5, 5},  {10, 0.875f, 0, 3, 7},   {10, 1.0f, 0, 0, 10}, {10, 1.5f, 0, 0, 10},
      {7, 0.6f, 3, 3, 1},    {0, 0.6f, 0, 0, 0},
  };
  for (const Case& c : cases) {
    int32_t t[3];
    Arena_FigureLevelTargets(c.m, c.e, t);
    EXPECT_EQ(t[0], c.t0) << c.m << " at " << c.e;
    EXPECT_EQ(t[1], c.t1) << c.m << " at " << c.e;
    EXPECT_EQ(t[2], c.t2) << c.m << " at " << c.e;
  }
}

TEST(FigureSet, LoadsSortedByRowCountsGroupsAtLevelZeroAndDropsThePlacementHeight) {
  FigureRows rows;
  ARENA_FIGURE_SET* set = BuildSet(rows, {10, 7, 13}, 5);
  ASSERT_NE(set, nullptr);
  ASSERT_EQ(set->figure_count, 30);
  EXPECT_EQ(set->groups[0].id, 2);
  EXPECT_EQ(set->groups[0].count, 10);
  EXPECT_EQ(set->groups[1].count, 7);
  EXPECT_EQ(set->groups[2].count, 13);
  for (int32_t i = 1; i < set->figure_count; ++i) EXPECT_LE(set->figures[i - 1].row, set->figures[i].row);
  // Within a row the placement order stays (insertion sort is stable).
  EXPECT_LT(set->figures[0].transform.m[3][0], set->figures[1].transform.m[3][0]);
  for (int32_t i = 0; i < set->figure_count; ++i) {
    const ARENA_FIGURE& f = set->figures[i];
    EXPECT_EQ(Arena_GetFigureLevel(f), 0);
    EXPECT_FLOAT_EQ(f.transform.m[3][1], 50.0f - ARENA_FIGURE_DROP);
    EXPECT_GE(f.transform.m[0][0], 0.92f);
    EXPECT_LT(f.transform.m[0][0], 1.0f);
    EXPECT_FLOAT_EQ(f.transform.m[0][0], f.transform.m[2][2]);
  }
  EXPECT_NE(set->figures[0].transform.m[0][0], set->figures[1].transform.m[0][0]);
  Arena_DestroyFigureSet(set);
  std::vector<ARENA_FIGURE_PLACEMENT> none(1, ARENA_FIGURE_PLACEMENT{0x77u, {}, {}});
  EXPECT_EQ(Arena_BuildFigureSet(rows.rows, none.data(), 1, RANDOM_GENERATOR{}), nullptr);
}

// A placement's three angles turn the scaled figure about x, y and z in
// that order: a proper rotation (a half turn about the vertical is not a
// mirror), its position the placement's lowered.
TEST(FigureSet, APlacementsAnglesTurnTheScaledFigure) {
  struct CASE {
    int32_t angles[3];
    float row0[3], row1[3], row2[3];
  } cases[] = {
      {{0, 0x8000, 0}, {-1, 0, 0}, {0, 1, 0}, {0, 0, -1}},
      {{0, 0x4000, 0}, {0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
      {{0x4000, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}},
      {{0x4000, 0x4000, 0}, {0, 0, -1}, {1, 0, 0}, {0, -1, 0}},
  };
  for (const CASE& c : cases) {
    FigureRows rows;  // a set's destruction releases its rows
    ARENA_FIGURE_PLACEMENT p{rows.rows[0].id, {c.angles[0], c.angles[1], c.angles[2]}, {10.0f, 60.0f, -20.0f}};
    RANDOM_GENERATOR random;
    random.Seed(9);
    ARENA_FIGURE_SET* set = Arena_BuildFigureSet(rows.rows, &p, 1, random);
    ASSERT_NE(set, nullptr);
    const KZMATRIX& m = set->figures[0].transform;
    const float s = std::sqrt(m.m[1][0] * m.m[1][0] + m.m[1][1] * m.m[1][1] + m.m[1][2] * m.m[1][2]);
    EXPECT_GE(s, 0.92f);
    EXPECT_LT(s, 1.0f);
    const float* want[3] = {c.row0, c.row1, c.row2};
    for (int r = 0; r < 3; ++r)
      for (int k = 0; k < 3; ++k) EXPECT_NEAR(m.m[r][k], want[r][k] * s, 1e-5f) << r << " " << k;
    EXPECT_EQ(m.m[3][0], 10.0f);
    EXPECT_FLOAT_EQ(m.m[3][1], 60.0f - ARENA_FIGURE_DROP);
    EXPECT_EQ(m.m[3][2], -20.0f);
    Arena_DestroyFigureSet(set);
  }
}

TEST(FigureSet, ExcitementMovesFiguresBetweenLevelsAndAFigureWithoutExcessKeepsItsLevel) {
  FigureRows rows;
  ARENA_FIGURE_SET* set = BuildSet(rows, {10, 10, 10}, 9);
  ASSERT_NE(set, nullptr);
  Arena_UpdateFigureSet(set, 0.0f, 0.25f);
  for (int32_t i = 0; i < set->figure_count; ++i) EXPECT_EQ(Arena_GetFigureLevel(set->figures[i]), 0);
  Arena_UpdateFigureSet(set, 0.0f, 0.6f);
  ExpectGroupsMatch(set, 0.6f);
  EXPECT_EQ(set->groups[0].levels[2], 2);
  EXPECT_EQ(set->groups[0].levels[1], 5);
  EXPECT_EQ(set->groups[0].levels[0], 3);
  std::vector<int32_t> before(set->figure_count);
  for (int32_t i = 0; i < set->figure_count; ++i) before[i] = Arena_GetFigureLevel(set->figures[i]);
  Arena_UpdateFigureSet(set, 0.0f, 0.6f);  // no level has any excess
  for (int32_t i = 0; i < set->figure_count; ++i) EXPECT_EQ(Arena_GetFigureLevel(set->figures[i]), before[i]);
  Arena_UpdateFigureSet(set, 0.0f, 1.2f);
  for (int32_t i = 0; i < set->figure_count; ++i) EXPECT_EQ(Arena_GetFigureLevel(set->figures[i]), 2);
  Arena_UpdateFigureSet(set, 0.0f, 0.0f);
  for (int32_t i = 0; i < set->figure_count; ++i) EXPECT_EQ(Arena_GetFigureLevel(set->figures[i]), 0);
  Arena_DestroyFigureSet(set);
}

TEST(FigureSet, RandomExcitementKeepsEveryGroupOnItsTargetsAndTheSameSeedRepeats) {
  FigureRows rows;
  ARENA_FIGURE_SET* a = BuildSet(rows, {7, 10, 13}, 1234);
  ARENA_FIGURE_SET* b = BuildSet(rows, {7, 10, 13}, 1234);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  RANDOM_GENERATOR r;
  r.Seed(77);
  for (int step = 0; step < 400; ++step) {
    const float e = Util_RandomBitsToFloat(static_cast<uint32_t>(r.Next())) * 1.4f - 0.2f;
    Arena_UpdateFigureSet(a, 1.0f / 60.0f, e);
    Arena_UpdateFigureSet(b, 1.0f / 60.0f, e);
    ExpectGroupsMatch(a, e);
    if (HasFailure()) break;
  }
  for (int32_t i = 0; i < a->figure_count; ++i) {
    EXPECT_EQ(Arena_GetFigureLevel(a->figures[i]), Arena_GetFigureLevel(b->figures[i]));
    EXPECT_EQ(a->figures[i].time, b->figures[i].time);
  }
  Arena_DestroyFigureSet(a);
  Arena_DestroyFigureSet(b);
}

TEST(FigureSet, TheCurvePlayerTakesTheRequestedStateOnlyAtTheEndOfItsCurve) {
  const CURVE_PLAYER_STATE states[2] = {{nullptr, 0, 1.0f}, {nullptr, 0, 0.5f}};
  CURVE_PLAYER p;
  Audio_StartCurvePlayer(&p, states, 2, 0);
  p.requested = 1;
  Audio_StepCurvePlayer(&p, 0.75f);
  EXPECT_EQ(p.current, 0);
  EXPECT_FLOAT_EQ(p.value, 0.75f);
  Audio_StepCurvePlayer(&p, 0.5f);  // the end passes: state 1, 0.25 s into it
  EXPECT_EQ(p.current, 1);
  EXPECT_NEAR(p.value, 0.25f, 1e-6f);
  p.requested = 9;  // names no state: the current one goes on
  Audio_StepCurvePlayer(&p, 0.5f);
  EXPECT_EQ(p.current, 1);
  EXPECT_NEAR(p.time, 0.25f, 1e-6f);
  CURVE_PLAYER clock;
  Audio_StartCurvePlayer(&clock, nullptr, 0, 3);
  Audio_StepCurvePlayer(&clock, 2.0f);
  Audio_StepCurvePlayer(&clock, -1.0f);
  EXPECT_EQ(clock.current, 0);
  EXPECT_FLOAT_EQ(clock.value, 2.0f);
}

TEST(FigureSet, LevelOfDetailPicksTheFirstFarEnoughPartAndNoneWhenAllEndNearer) {
  FigureRows rows;
  const ARENA_FIGURE_DEFINITION& row = rows.rows[0];
  EXPECT_EQ(Arena_PickFigureLod(&row, 10.0f), 0);
  EXPECT_EQ(Arena_PickFigureLod(&row, 1000.0f), 1);
  EXPECT_EQ(Arena_PickFigureLod(&row, 6000.0f), -1);
  ARENA_FIGURE_DEFINITION unresolved = row;
  unresolved.lods[0].resolved = nullptr;
  EXPECT_EQ(Arena_PickFigureLod(&unresolved, 10.0f), 1);
}

TEST(FigureSet, TheCaptureIsEachFiguresTimeInSixtiethsAndShortReplayTimesAreNotRead) {
  FigureRows rows;
  ARENA_FIGURE_SET* set = BuildSet(rows, {2, 1, 0}, 3);
  ASSERT_NE(set, nullptr);
  for (int i = 0; i < 30; ++i) Arena_UpdateFigureSet(set, 1.0f / 60.0f, 0.0f);
  ASSERT_EQ(Arena_GetFigureCaptureSize(set), 6);
  uint8_t bytes[6];
  Arena_WriteFigureCapture(set, bytes);
  for (int i = 0; i < 3; ++i) {
    uint16_t v;
    std::memcpy(&v, bytes + 2 * i, 2);
    EXPECT_EQ(v, static_cast<uint16_t>(set->figures[i].time * 60.0f));
    EXPECT_NEAR(v, 30, 1);
  }
  // No current view: nothing draws, from either form.
  const uint16_t times[1] = {5};
  EXPECT_EQ(Arena_DrawFigureSetFromReplay(set, times, 1, 1), 0);
  Arena_DestroyFigureSet(set);
}

// A row's curve animation: resolved over the shipped court-side fan, the
// row's curve players get one state a level, level k playing the
// animation's curve k; a figure's time is its current curve's value and
// turns to the requested level's curve once the playing curve ends. The
// release gives the states back.
TEST(FigureSet, ARowsCurveAnimationGivesItsPlayersAStateALevel) {
  test_support::ResetResourceRegistry();
  Util_RegisterResourceHandler(Gfx_GetSceneResourceHandler());
  Util_RegisterResourceHandler(&Anim_GetCurveHandler());
  package_test::PACKAGE_FILES files;
  package_test::TEST_HEAP heap;
  std::vector<uint8_t> work(1024 * 1024);
  constexpr uint32_t kCurve = 0xF1C0A001u;
  std::vector<uint8_t> scenes, curves;
  ASSERT_EQ(PlayerContentWriter_BuildPackage(BoardContentWriter_FigureScenes(), &scenes), 1);
  CURVE_WRITER_ITEM item;
  item.name_hash = kCurve;
  item.curves.end_time = 30;  // half a second a curve
  for (int32_t k = 0; k < 3; ++k) {
    CURVE_WRITER_CHANNEL c;
    c.kind = 3;
    const int32_t v = 200 * (k + 1);
    c.curves = {{{0, v}, {30, v}}};
    item.curves.channels.push_back(c);
  }
  ASSERT_EQ(CurveWriter_BuildPackage({item}, &curves), 1);
  files.Add("figures.iff", scenes);
  files.Add("curves.iff", curves);
  KZSTATICCONTEXT scene_context, curve_context;
  ASSERT_EQ(package_test::LoadPackage(&scene_context, 0xF1C0A002u, "figures.iff", &heap, &work), 1);
  ASSERT_EQ(package_test::LoadPackage(&curve_context, 0xF1C0A003u, "curves.iff", &heap, &work), 1);
  {
    const uint32_t near_part = Util_HashWideString(ARENA_COURTSIDE_FIGURE_PARTS[0], 64);
    ARENA_FIGURE_DEFINITION rows[2]{};
    rows[0].id = 0x300u;
    rows[0].scene = Util_HashWideString(ARENA_COURTSIDE_FIGURE_SCENE, 64);
    rows[0].skinned_part = near_part;
    rows[0].curve_animation = kCurve;
    rows[0].group = 2;
    rows[0].pose_distance = ARENA_FIGURE_ALWAYS;
    rows[0].lods[0] = {near_part, 1e6f, nullptr};
    Arena_ResolveFigureDefinitions(rows);
    ASSERT_NE(rows[0].resolved_scene, nullptr);
    ASSERT_EQ(rows[0].states, rows[0].curve_states);
    ASSERT_EQ(rows[0].state_count, 3);
    const float values[3] = {Anim_SampleCurve(rows[0].curve_states[0].record, 0, 0.0f),
                             Anim_SampleCurve(rows[0].curve_states[0].record, 1, 0.0f),
                             Anim_SampleCurve(rows[0].curve_states[0].record, 2, 0.0f)};
    EXPECT_LT(values[0], values[1]);
    EXPECT_LT(values[1], values[2]);
    ARENA_FIGURE_PLACEMENT p{0x300u, {}, {}};
    RANDOM_GENERATOR random;
    random.Seed(4);
    ARENA_FIGURE_SET* set = Arena_BuildFigureSet(rows, &p, 1, random);
    ASSERT_NE(set, nullptr);
    ARENA_FIGURE& f = set->figures[0];
    EXPECT_FLOAT_EQ(f.time, values[0]);
    Arena_UpdateFigureSet(set, 0.1f, 2.0f);  // all to level 2: requested, still playing level 0's curve
    EXPECT_EQ(Arena_GetFigureLevel(f), 2);
    EXPECT_FLOAT_EQ(f.time, values[0]);
    for (int i = 0; i < 5; ++i) Arena_UpdateFigureSet(set, 0.1f, 2.0f);
    EXPECT_FLOAT_EQ(f.time, values[2]);
    Arena_DestroyFigureSet(set);
    EXPECT_EQ(rows[0].states, nullptr);
    EXPECT_EQ(rows[0].state_count, 0);
  }
  curve_context.Unload();
  scene_context.Unload();
  test_support::ResetResourceRegistry();
}
