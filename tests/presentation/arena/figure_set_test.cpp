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
#include "engine/memory/window.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "presentation/arena/models/arena_model.h"
#include "presentation/arena/venue/part_visibility.h"
#include "presentation/flow/global_lighting.h"
#include "render/view/view.h"
#include "tests/render/command/replay_device_fixture.h"
#include "tools/anim/clip_writer.h"

namespace {

// Rows resolved by hand: a scene and a skeleton part without a model
// (no joints), so the set's own logic runs without package data.
struct FigureRows {
  // The rows below point at these members, so a FigureRows has to stay where it was built and is
  // passed by reference.
  GFX_SCENE_INSTANCE scene{};
  GFX_SCENE_PART part{};
  // One state for each level, with shorter lengths higher up. Without a curve record a player's
  // value is simply its time within the state, which lets tests predict it by adding steps.
  CURVE_PLAYER_STATE states[3] = {{nullptr, 0, 1.0f}, {nullptr, 0, 0.5f}, {nullptr, 0, 0.25f}};
  // Three rows are filled and the fourth stays zeroed. The table is handed over without a count,
  // so the empty row marks its end.
  ARENA_FIGURE_DEFINITION rows[4]{};

  FigureRows() {
    // Deliberately not in ascending order, so a test can tell that the set lists its groups in row
    // order and not by id.
    const int32_t groups[3] = {2, 3, 1};
    for (int i = 0; i < 3; ++i) {
      ARENA_FIGURE_DEFINITION& r = rows[i];
      r.id = 0x100u + static_cast<uint32_t>(i);
      r.group = groups[i];
      r.states = states;
      r.state_count = 3;
      r.pose_distance = ARENA_FIGURE_ALWAYS;
      // The number is the distance at which a level of detail ends. Both levels share one part,
      // since only the choice between them is tested.
      r.lods[0] = {1u, 1000.0f, &part};
      r.lods[1] = {2u, 5000.0f, &part};
      r.resolved_scene = &scene;
      r.skeleton = &part;
    }
  }
};

// Builds a set with per_row[r] figures for row r. The caller owns the result and ends it with
// Arena_DestroyFigureSet.
ARENA_FIGURE_SET* BuildSet(FigureRows& rows, const std::vector<int32_t>& per_row, uint32_t seed) {
  std::vector<ARENA_FIGURE_PLACEMENT> placements;
  // Interleaved, so the set's sort by row has work to do.
  for (int32_t n = 0;; ++n) {
    bool any = false;
    // With per_row {2, 1, 0} the placements come out as row 0, row 1, row 0. x grows by 100 with
    // each round, which makes the original order within a row visible after sorting.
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

// Checks three things that can drift apart: the group's stored counters against the targets for e,
// a fresh count of the figures against those counters, and the sum against the group's size. A
// figure moved without updating its counters fails the second.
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
    // The three targets add up to m in each row, so what rounding loses in one level turns up in
    // another: 7 figures at 0.6 give 3 + 3 + 1, and 10 at 0.875 give 0 + 3 + 7. Excitement below 0
    // or above 1 acts like the end of the range, and an empty group gets zeros.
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
  // 10 + 7 + 13; the extra placement that names no row is left out without failing the build.
  ASSERT_EQ(set->figure_count, 30);
  EXPECT_EQ(set->groups[0].id, 2);
  EXPECT_EQ(set->groups[0].count, 10);
  EXPECT_EQ(set->groups[1].count, 7);
  EXPECT_EQ(set->groups[2].count, 13);
  // Comparing row pointers is meaningful because all rows lie in one array.
  for (int32_t i = 1; i < set->figure_count; ++i) EXPECT_LE(set->figures[i - 1].row, set->figures[i].row);
  // Within a row the placement order stays (insertion sort is stable).
  EXPECT_LT(set->figures[0].transform.m[3][0], set->figures[1].transform.m[3][0]);
  for (int32_t i = 0; i < set->figure_count; ++i) {
    const ARENA_FIGURE& f = set->figures[i];
    EXPECT_EQ(Arena_GetFigureLevel(f), 0);
    EXPECT_FLOAT_EQ(f.transform.m[3][1], 50.0f - ARENA_FIGURE_DROP);
    // With no angles given, the diagonal of the matrix is the figure's random scale, from 0.92 up
    // to but not including 1.
    EXPECT_GE(f.transform.m[0][0], 0.92f);
    EXPECT_LT(f.transform.m[0][0], 1.0f);
    EXPECT_FLOAT_EQ(f.transform.m[0][0], f.transform.m[2][2]);
  }
  // The scale is drawn for each figure, not once for the set. The fixed seed keeps this inequality
  // from failing by chance.
  EXPECT_NE(set->figures[0].transform.m[0][0], set->figures[1].transform.m[0][0]);
  Arena_DestroyFigureSet(set);
  // When no placement matches a row, the builder returns null and not an empty set, so callers
  // have to test for it.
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
    // A rotation keeps lengths, so the length of any row is the scale. It has to be recovered
    // because it is drawn at random, and the expected rows are then multiplied by it.
    const float s = std::sqrt(m.m[1][0] * m.m[1][0] + m.m[1][1] * m.m[1][1] + m.m[1][2] * m.m[1][2]);
    EXPECT_GE(s, 0.92f);
    EXPECT_LT(s, 1.0f);
    const float* want[3] = {c.row0, c.row1, c.row2};
    for (int r = 0; r < 3; ++r)
      for (int k = 0; k < 3; ++k) EXPECT_NEAR(m.m[r][k], want[r][k] * s, 1e-5f) << r << " " << k;
    // The translation stands in the last row and is neither turned nor scaled.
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
  // Zero time passes in these updates, so level changes come from the excitement alone. 0.25 is
  // the last value that still keeps everybody at level 0.
  Arena_UpdateFigureSet(set, 0.0f, 0.25f);
  for (int32_t i = 0; i < set->figure_count; ++i) EXPECT_EQ(Arena_GetFigureLevel(set->figures[i]), 0);
  Arena_UpdateFigureSet(set, 0.0f, 0.6f);
  ExpectGroupsMatch(set, 0.6f);
  EXPECT_EQ(set->groups[0].levels[2], 2);
  EXPECT_EQ(set->groups[0].levels[1], 5);
  EXPECT_EQ(set->groups[0].levels[0], 3);
  std::vector<int32_t> before(set->figure_count);
  for (int32_t i = 0; i < set->figure_count; ++i) before[i] = Arena_GetFigureLevel(set->figures[i]);
  // Only surplus figures may move. The same excitement again leaves the counts right either way,
  // so the levels are compared figure by figure to catch two that merely swapped.
  Arena_UpdateFigureSet(set, 0.0f, 0.6f);  // no level has any excess
  for (int32_t i = 0; i < set->figure_count; ++i) EXPECT_EQ(Arena_GetFigureLevel(set->figures[i]), before[i]);
  // Both extremes are reached in one update from the mixed 3, 5, 2 split, without passing through
  // the levels between.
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
    // A draw from 0 to 1 becomes -0.2 to 1.2, so the run also goes past both ends of the
    // excitement range and jumps freely between bands.
    const float e = Util_RandomBitsToFloat(static_cast<uint32_t>(r.Next())) * 1.4f - 0.2f;
    Arena_UpdateFigureSet(a, 1.0f / 60.0f, e);
    Arena_UpdateFigureSet(b, 1.0f / 60.0f, e);
    ExpectGroupsMatch(a, e);
    // Stops at the first bad step, as each later one would repeat the failure for every group and
    // level.
    if (HasFailure()) break;
  }
  for (int32_t i = 0; i < a->figure_count; ++i) {
    EXPECT_EQ(Arena_GetFigureLevel(a->figures[i]), Arena_GetFigureLevel(b->figures[i]));
    // Exact equality is right here: the same seed and the same steps must lead to the same float
    // operations.
    EXPECT_EQ(a->figures[i].time, b->figures[i].time);
  }
  // The two sets share one table and destroying a set releases its rows, so both are compared
  // before either goes.
  Arena_DestroyFigureSet(a);
  Arena_DestroyFigureSet(b);
}

TEST(FigureSet, TheCurvePlayerTakesTheRequestedStateOnlyAtTheEndOfItsCurve) {
  const CURVE_PLAYER_STATE states[2] = {{nullptr, 0, 1.0f}, {nullptr, 0, 0.5f}};
  CURVE_PLAYER p;
  Audio_StartCurvePlayer(&p, states, 2, 0);
  p.requested = 1;
  // The request alone changes nothing: 0.75 s is still inside state 0, which lasts 1 s.
  Audio_StepCurvePlayer(&p, 0.75f);
  EXPECT_EQ(p.current, 0);
  EXPECT_FLOAT_EQ(p.value, 0.75f);
  Audio_StepCurvePlayer(&p, 0.5f);  // the end passes: state 1, 0.25 s into it
  EXPECT_EQ(p.current, 1);
  EXPECT_NEAR(p.value, 0.25f, 1e-6f);
  p.requested = 9;  // names no state: the current one goes on
  // 0.25 + 0.5 = 0.75 passes the end at 0.5, so state 1 starts over with the 0.25 left. An unknown
  // request must neither stop the player nor index outside the states.
  Audio_StepCurvePlayer(&p, 0.5f);
  EXPECT_EQ(p.current, 1);
  EXPECT_NEAR(p.time, 0.25f, 1e-6f);
  CURVE_PLAYER clock;
  // Without states the player is a plain clock: the start index 3 falls back to 0, time has no end
  // to wrap at, and a negative step does not turn it back.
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
  // An end distance is exclusive: at exactly 1000 the first level is already over and the second
  // takes over. Beyond the last end, 5000, the answer is -1, so callers must check it before using
  // it as an index.
  EXPECT_EQ(Arena_PickFigureLod(&row, 1000.0f), 1);
  EXPECT_EQ(Arena_PickFigureLod(&row, 6000.0f), -1);
  ARENA_FIGURE_DEFINITION unresolved = row;
  // A level whose part was not resolved is passed over even when the distance fits, so the next
  // one stands in for it.
  unresolved.lods[0].resolved = nullptr;
  EXPECT_EQ(Arena_PickFigureLod(&unresolved, 10.0f), 1);
}

TEST(FigureSet, TheCaptureIsEachFiguresTimeInSixtiethsAndShortReplayTimesAreNotRead) {
  FigureRows rows;
  ARENA_FIGURE_SET* set = BuildSet(rows, {2, 1, 0}, 3);
  ASSERT_NE(set, nullptr);
  // Excitement 0 keeps everyone at level 0, whose state lasts 1 s, so half a second of steps adds
  // up without wrapping.
  for (int i = 0; i < 30; ++i) Arena_UpdateFigureSet(set, 1.0f / 60.0f, 0.0f);
  // Three figures with a 16-bit time each.
  ASSERT_EQ(Arena_GetFigureCaptureSize(set), 6);
  uint8_t bytes[6];
  Arena_WriteFigureCapture(set, bytes);
  for (int i = 0; i < 3; ++i) {
    uint16_t v;
    // Copied out bytewise because the byte buffer need not be aligned for a 16-bit read.
    std::memcpy(&v, bytes + 2 * i, 2);
    EXPECT_EQ(v, static_cast<uint16_t>(set->figures[i].time * 60.0f));
    // Thirty float steps of 1/60 may add up to just under 0.5, and the conversion cuts off the
    // fraction, so 29 is as valid as 30.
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
  // The handlers have to be registered before the packages load, since they take in the scenes and
  // curves found there.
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
    // Each curve is flat, at 200, 400 and 600, so a figure's time tells which curve is playing no
    // matter how far along it is.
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
    // The second row stays zeroed and ends the table.
    ARENA_FIGURE_DEFINITION rows[2]{};
    rows[0].id = 0x300u;
    rows[0].scene = Util_HashWideString(ARENA_COURTSIDE_FIGURE_SCENE, 64);
    rows[0].skinned_part = near_part;
    rows[0].curve_animation = kCurve;
    rows[0].group = 2;
    rows[0].pose_distance = ARENA_FIGURE_ALWAYS;
    // Only the part's hash is given; Arena_ResolveFigureDefinitions has to find the scene, the
    // part and the curve states.
    rows[0].lods[0] = {near_part, 1e6f, nullptr};
    Arena_ResolveFigureDefinitions(rows);
    ASSERT_NE(rows[0].resolved_scene, nullptr);
    // The states live inside the row itself, so a resolved row must not be moved or copied while
    // players use it.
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
    // Six steps of 0.1 s in all, safely past the half-second curve even with rounding, so the
    // requested level's curve has taken over.
    for (int i = 0; i < 5; ++i) Arena_UpdateFigureSet(set, 0.1f, 2.0f);
    EXPECT_FLOAT_EQ(f.time, values[2]);
    Arena_DestroyFigureSet(set);
    EXPECT_EQ(rows[0].states, nullptr);
    EXPECT_EQ(rows[0].state_count, 0);
  }
  // Unloaded only after the set is gone and its row has let go of the states, as those refer to
  // the loaded curves.
  curve_context.Unload();
  scene_context.Unload();
  test_support::ResetResourceRegistry();
}

// The shipped fan posed by a clip whose root walks and whose hips turn,
// six figures at two interleaved times: the set draws each figure with the
// joints and the draws a figure posed and drawn alone has.
class FigureSetDraw : public replay_device_fixture::REPLAY_DEVICE_TEST {};

TEST_F(FigureSetDraw, EachFigureIsPosedAndDrawnAsAFigureDrawnAlone) {
  test_support::ResetResourceRegistry();
  Util_RegisterResourceHandler(Gfx_GetSceneResourceHandler());
  package_test::PACKAGE_FILES files;
  package_test::TEST_HEAP heap;
  std::vector<uint8_t> work(1024 * 1024), scenes;
  ASSERT_EQ(PlayerContentWriter_BuildPackage(BoardContentWriter_FigureScenes(), &scenes), 1);
  files.Add("figures.iff", scenes);
  KZSTATICCONTEXT context;
  ASSERT_EQ(package_test::LoadPackage(&context, 0xF1C0A004u, "figures.iff", &heap, &work), 1);
  CLIP_DESCRIPTION d;
  d.duration = 1.0f;
  d.joint_count = BOARD_FIGURE_JOINTS;
  // One bit for each joint: 3 joints would give 0x7. The shift needs fewer than 32 joints.
  d.rotation_mask = d.translation_mask = (1u << BOARD_FIGURE_JOINTS) - 1u;
  // 31 keys, k from 0 to 30, leave 30 gaps between neighbours.
  d.gaps.assign(30, 0);
  for (int32_t k = 0; k <= 30; ++k) {
    std::vector<ANIM_JOINT> key(BOARD_FIGURE_JOINTS, ANIM_JOINT{{1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 10.0f, 0.0f, 1.0f}});
    // A quaternion holds half the angle, so key k turns joint 1 by 0.04 * k radians about y,
    // reaching 1.2 at the last key. At k = 0 it is the identity.
    key[1].rotation.y = std::sin(0.02f * static_cast<float>(k));
    key[1].rotation.w = std::cos(0.02f * static_cast<float>(k));
    d.keys.push_back(key);
    CLIP_WRITER_ROOT_KEY r;
    r.x = 4.0f * static_cast<float>(k);
    d.root_keys.push_back(r);
  }
  std::vector<uint8_t> bytes;
  ASSERT_EQ(ClipWriter_Build(d, &bytes), 1);
  void* pages = Window_AllocPages(bytes.size(), 1);
  std::memcpy(pages, bytes.data(), bytes.size());
  // The bytes are checked as written and only then fixed up. The row uses the clip where it lies,
  // so these pages have to outlast the set.
  ASSERT_EQ(Anim_CheckClip(pages, bytes.size()), 1);
  auto* clip = static_cast<ANIM_CLIP*>(pages);
  Anim_FixUpRecord(clip);
  {
    GFX_SCENE_INSTANCE* scene = Arena_FindScene(Util_HashWideString(ARENA_COURTSIDE_FIGURE_SCENE, 64));
    ASSERT_NE(scene, nullptr);
    GFX_SCENE_PART* part = Arena_FindScenePart(scene, Util_HashWideString(ARENA_COURTSIDE_FIGURE_PARTS[0], 64));
    ASSERT_NE(part, nullptr);
    ARENA_FIGURE_DEFINITION rows[2]{};
    rows[0].id = 0x400u;
    rows[0].pose_distance = ARENA_FIGURE_ALWAYS;
    rows[0].lods[0] = {1u, 1e6f, part};
    rows[0].resolved_scene = scene;
    rows[0].skeleton = part;
    rows[0].resolved_animation = clip;
    ARENA_FIGURE_PLACEMENT p[6]{};
    for (int32_t i = 0; i < 6; ++i) {
      p[i].name_hash = 0x400u;
      // 0x1800 is 3/32 of a turn, 33.75 degrees, so the six figures face different ways and a
      // transform taken from the wrong figure changes the draws.
      p[i].angles[1] = 0x1800 * i;
      p[i].position[0] = -250.0f + 100.0f * static_cast<float>(i);
      p[i].position[2] = -800.0f;
    }
    RANDOM_GENERATOR random;
    random.Seed(5);
    ARENA_FIGURE_SET* set = Arena_BuildFigureSet(rows, p, 6, random);
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(set->figures[0].joint_count, BOARD_FIGURE_JOINTS);
    // Set by hand, without an update, so that neighbours differ while every second figure shares a
    // time.
    for (int32_t i = 0; i < 6; ++i) set->figures[i].time = i % 2 ? 0.7f : 0.3f;
    GFX_VIEW view;
    Gfx_InitPerspectiveView(&view, nullptr);
    const KZVECTOR4 eye{0.0f, 100.0f, 0.0f, 1.0f}, at{0.0f, 100.0f, -800.0f, 1.0f};
    view.LookAt(&eye, &at);
    view.Update();
    struct FRAME {
      std::vector<std::vector<uint32_t>> draws;  // draws and vertex constant uploads, in order
      std::vector<KZMATRIX> joints;
    };
    // Draws the same six figures either through the set or one by one, and returns what reached
    // the device together with the joints. Both ways go through the same view and frame steps, so
    // a difference can only come from how the set poses and draws.
    const auto record = [&](bool as_set) {
      NewFrame();
      Gfx_SetView(&view);
      // NaN equals nothing, itself included, so no pose left from the run before can pass as
      // current and each figure is posed anew.
      for (int32_t i = 0; i < set->figure_count; ++i) set->figures[i].posed_time = std::nanf("");
      if (as_set) {
        EXPECT_EQ(Arena_DrawFigureSetLive(set, 1), 6);
      } else {
        for (int32_t i = 0; i < set->figure_count; ++i) {
          ARENA_FIGURE& f = set->figures[i];
          Arena_PoseFigure(&f, f.time);
          // All six figures share this one part, so its local matrix and joint matrices have to be
          // written again before each draw.
          part->local = f.transform;
          for (int32_t j = 0; j < f.joint_count; ++j)
            Util_MultiplyMatrices(&part->world_matrices.get()[j], &f.joints[j], &f.transform);
          Presentation_SetupPropMaterial(&f.transform.m[0][0], 0.0f);
          EXPECT_EQ(Gfx_DrawScenePart(part), 1);
        }
      }
      // The calls are read from the device only after the replay, which is what issues them.
      Replay();
      FRAME out;
      for (uint32_t i = 0; i < GpuHeadless_GetCallCount(device); ++i) {
        const GPU_HEADLESS_CALL* c = GpuHeadless_GetCall(device, i);
        if (c->method == 27 || c->method == 32) out.draws.emplace_back(c->args, c->args + 8);
      }
      for (int32_t i = 0; i < set->figure_count; ++i)
        out.joints.insert(out.joints.end(), set->figures[i].joints, set->figures[i].joints + BOARD_FIGURE_JOINTS);
      return out;
    };
    record(false);  // the device makes its vertex declaration at the first replay
    // The two declarations are evaluated left to right, so the separate draws are finished before
    // the set's run begins.
    const FRAME alone = record(false), together = record(true);
    EXPECT_EQ(together.draws, alone.draws);
    ASSERT_EQ(together.joints.size(), alone.joints.size());
    // Compared byte for byte, since the set has to take the same computation and not merely come
    // close.
    EXPECT_EQ(std::memcmp(together.joints.data(), alone.joints.data(), sizeof(KZMATRIX) * alone.joints.size()), 0);
    // The two times pose differently: a shared pose taken across them would show.
    EXPECT_NE(std::memcmp(set->figures[0].joints, set->figures[1].joints, sizeof(KZMATRIX) * BOARD_FIGURE_JOINTS), 0);
    // The view is a local, so it is taken out of use before its scope ends.
    Gfx_SetView(nullptr);
    Arena_DestroyFigureSet(set);
  }
  Window_FreePages(pages, bytes.size());
  HandBackFrame();
  context.Unload();
  test_support::ResetResourceRegistry();
}
