// The shot-quality label's thresholds and its element, the shot-timing
// element's placement, the reel gate, the zone state, the comparators and
// the per-player entry search.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/math/quaternion.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"
#include "league/records/player_data.h"
#include "tests/support/clip_fixture.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/overlay/scorebug/shot_feedback.h"

namespace shot_feedback_test {

TEST(ShotFeedback, ThresholdsRunFromNearToFarAndAnEqualChanceDoesNotPass) {
  // A row holds its near value up to 182.88 and its far value from 731.52, with a straight line
  // between. At 457.2, halfway, row 6 gives (0.50 + 0.29) / 2 = 0.395.
  const struct {
    float distance;
    float expected;  // row 6: 0.50 near, 0.29 far
  } cases[] = {{0.0f, 0.50f}, {182.88f, 0.50f}, {457.2f, 0.395f}, {731.52f, 0.29f}, {2000.0f, 0.29f}};
  for (const auto& c : cases) EXPECT_NEAR(Overlay_GetShotQualityThreshold(6, c.distance), c.expected, 1e-4f) << c.distance;
  // Up close row 6 needs above 0.50: exactly 0.50 stays at row 5's label.
  EXPECT_EQ(Overlay_GetShotQualityLabel(0.50f, 100.0f), Overlay_GetShotQualityRow(5).label);
  // The label is that of the highest row whose threshold the chance exceeds. At distance 100 a
  // chance of 0.51 passes row 6's 0.50 but not row 7.
  EXPECT_EQ(Overlay_GetShotQualityLabel(0.51f, 100.0f), Overlay_GetShotQualityRow(6).label);
  EXPECT_EQ(Overlay_GetShotQualityLabel(0.0f, 100.0f), Overlay_GetShotQualityRow(0).label);
  EXPECT_EQ(Overlay_GetShotQualityLabel(1.0f, 800.0f), Overlay_GetShotQualityRow(12).label);
  // Distance decides here: 0.30 at 800 beats row 6's far value of 0.29, while up close it would
  // fall short of the 0.50 needed.
  EXPECT_EQ(Overlay_GetShotQualityLabel(0.30f, 800.0f), Overlay_GetShotQualityRow(6).label) << "0.29 passed far out";
}

TEST(ShotFeedback, TheLabelShowsForThreeSecondsOnlyWhereTheSettingCoversTheShooter) {
  Overlay_Init(Overlay_GetManager(), 0, 0);
  // These are static because the service lambdas have no captures; each case changes them before
  // it shows the label.
  static int32_t setting = 0, user = 0;
  SHOT_FEEDBACK_SERVICES s;
  s.GameMode_GetShotFeedbackSetting = [] { return setting; };
  s.Overlay_IsUserShooter = [](const void*) { return user; };
  Overlay_SetShotFeedbackServices(&s);
  // Setting 0 shows no label, 1 shows it only when the shooter is the user's, and 2 shows it even
  // when he is not.
  const struct {
    int32_t setting, user, shown;
  } cases[] = {{0, 1, 0}, {1, 0, 0}, {1, 1, 1}, {2, 0, 1}};
  for (const auto& c : cases) {
    setting = c.setting;
    user = c.user;
    // The element is hidden and the manager updated by zero seconds before each case, so a label
    // left from the previous one can't pass for this one's.
    Overlay_Hide(Overlay_GetManager(), SHOT_QUALITY_ELEMENT);
    Overlay_Update(Overlay_GetManager(), nullptr, 0.0f, 0);
    Overlay_ShowShotQuality(nullptr, 0.51f, 100.0f);
    OVERLAY_ELEMENT* e = Overlay_FindElement(Overlay_GetManager(), SHOT_QUALITY_ELEMENT, nullptr);
    // Finding the element is not enough, since it may be present but not drawn: the visible flag
    // must be set and the hidden flag clear.
    const int32_t shown = e && (e->flags & OVERLAY_FLAG_VISIBLE) && !(e->flags & OVERLAY_FLAG_HIDDEN);
    EXPECT_EQ(shown, c.shown) << c.setting << " " << c.user;
    if (!shown) continue;
    // No time has passed since the label was shown, so the full duration can be compared exactly.
    EXPECT_EQ(e->display_time_left, 3.0f);
    const OVERLAY_PARAMETER* label = Overlay_FindParameter(e->parameters, SHOT_QUALITY_LABEL_VALUE);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->words[0], Overlay_GetShotQualityRow(6).label);
  }
  Overlay_SetShotFeedbackServices(nullptr);
  Overlay_Shutdown(Overlay_GetManager());
}

TEST(ShotFeedback, ComparatorsAndTheEntrySearch) {
  // The comparator takes untyped pointers, so the layout matters: the float it compares follows a
  // four-byte id.
  struct ENTRY {
    int32_t id;
    float value;
  };
  const ENTRY a{1, 2.0f}, b{2, 1.0f}, c{3, 2.0f};
  EXPECT_EQ(Overlay_CompareByValue(&a, &b), 1);
  EXPECT_EQ(Overlay_CompareByValue(&b, &a), -1);
  // a and c have different ids but equal values, so a result of 0 shows that the id does not break
  // ties.
  EXPECT_EQ(Overlay_CompareByValue(&a, &c), 0);

  // Without team register 1's team (or a ready table) no stat is ranked:
  // every pair is level.
  const int32_t points = 55, rebounds = 3;
  EXPECT_EQ(Overlay_CompareStatsByTeamRank(&points, &rebounds), 0);

  PLAYERDATA player{};
  player.unique_id = 77;
  // Word 1 of each five-word row holds a player id, and 0x7FFFFFFF there ends the search. Rows 2
  // and 3 both hold 77, so the test also shows that the first match wins.
  int32_t table[4][5] = {{0, 12}, {0, 0x7FFFFFFF}, {0, 77}, {0, 77}};
  EXPECT_EQ(Overlay_FindPlayerEntry(&player, 4, table), nullptr) << "the stop comes before the match";
  // With the stop replaced by an ordinary id the search gets past row 1 and returns row 2.
  table[1][1] = 5;
  EXPECT_EQ(Overlay_FindPlayerEntry(&player, 4, table), table[2]);
  // A count of 2 covers rows 0 and 1 only, so the match in row 2 is out of reach.
  EXPECT_EQ(Overlay_FindPlayerEntry(&player, 2, table), nullptr);
  EXPECT_EQ(Overlay_FindPlayerEntry(nullptr, 4, table), nullptr);
}

TEST(ShotFeedback, TheTimingElementStaysCentredWithoutItsRimPointsAndLeavesTheCoveredElementAlone) {
  OVERLAY_MANAGER* m = Overlay_GetManager();
  Overlay_Init(m, 0, 0);
  static int32_t goal_popups = 0;
  SHOT_FEEDBACK_SERVICES s;
  s.Overlay_IsGoalPopupSystemActive = [] { return goal_popups; };
  s.Camera_GetGameplayCameraKind = [] { return 5; };
  Overlay_SetShotFeedbackServices(&s);
  OVERLAY_ELEMENT* timing = Overlay_Show(m, SHOT_TIMING_ELEMENT, 1);
  OVERLAY_ELEMENT* covered = Overlay_Show(m, SHOT_TIMING_COVERED_ELEMENT, 1);
  ASSERT_TRUE(timing && covered);
  // The flag is set by hand so that the later checks would notice if placing the timing element
  // cleared it.
  covered->flags |= OVERLAY_FLAG_VISIBLE;

  // The offset of 0.3 and the pending mark of 0 are values a placement would overwrite, so finding
  // them unchanged proves that the call did nothing.
  timing->flags &= ~OVERLAY_FLAG_VISIBLE;
  timing->placement_pending = 0;
  timing->offset_x = 0.3f;
  Overlay_PlaceShotTimingElement();
  EXPECT_EQ(timing->placement_pending, 0) << "an element not shown is not placed";
  EXPECT_EQ(timing->offset_x, 0.3f);

  timing->flags |= OVERLAY_FLAG_VISIBLE;
  Overlay_PlaceShotTimingElement();  // no camera view: neither rim point is on screen
  // Without rim points the element falls back to the centre: the 0.3 set above is replaced by 0,
  // with a small offset in y.
  EXPECT_EQ(timing->offset_x, 0.0f);
  EXPECT_EQ(timing->offset_y, -0.01f);
  EXPECT_EQ(timing->placement_pending, 1);
  EXPECT_TRUE(covered->flags & OVERLAY_FLAG_VISIBLE);

  goal_popups = 1;
  // The anchor is cleared first so that the 1 expected below must come from this placement. With
  // the goal popups active the y offset changes too, from -0.01 to -0.04.
  timing->anchor = 0;
  Overlay_PlaceShotTimingElement();
  EXPECT_EQ(timing->anchor, 1);
  EXPECT_EQ(timing->offset_y, -0.04f);
  EXPECT_TRUE(covered->flags & OVERLAY_FLAG_VISIBLE);

  EXPECT_EQ(Overlay_IsReelPackageReady(), 0) << "no reel";
  Overlay_SetShotFeedbackServices(nullptr);
  Overlay_Shutdown(m);
}

TEST(ShotFeedback, AZoneStateOutsideThePracticeSetUpIsZeroWithBothFlagsCleared) {
  PLAYERDATA player{};
  // Both flags start at 1, so a call that returned 0 without writing them would be caught.
  int32_t hot_or_cold = 1, hot = 1;
  EXPECT_EQ(Overlay_GetPlayerZoneState(&player, &hot_or_cold, &hot), 0);
  EXPECT_EQ(hot_or_cold, 0);
  EXPECT_EQ(hot, 0);
  hot_or_cold = hot = 1;
  EXPECT_EQ(Overlay_GetPlayerZoneState(nullptr, &hot_or_cold, &hot), 0);
  EXPECT_EQ(hot_or_cold + hot, 0);
}

TEST(ShotFeedback, TheTimingItemsLightByTheGradeTheElementCarries) {
  OVERLAY_MANAGER* m = Overlay_GetManager();
  Overlay_Init(m, 0, 0);
  // 5 is neither of the two possible results, so the check below can't pass on an untouched value.
  int32_t value = 5;
  Overlay_LightShotTimingItem(1, &value);
  EXPECT_EQ(value, -1) << "no element: neither grade, the on-time item";
  OVERLAY_ELEMENT* e = Overlay_Show(m, SHOT_TIMING_ELEMENT, 1);
  ASSERT_NE(e, nullptr);
  const struct {
    uint32_t grade;  // 0: none
    // An item reads -1 when lit and 0 when not, one entry per mode. Exactly one item is lit in
    // each case, and with no grade it is the middle one.
    int32_t lit[3];
  } cases[] = {{0, {0, -1, 0}}, {0x54DA0CFBu, {-1, 0, 0}}, {0x59BFF221u, {0, 0, -1}}};
  for (const auto& c : cases) {
    // The element is kept from case to case, so its parameters are freed first; otherwise the
    // previous grade would still be there beside the new one.
    Overlay_FreeParameters(&e->parameters);
    if (c.grade) Overlay_SetElementValue(&e->parameters, c.grade, 1);
    for (int32_t mode = 0; mode < 3; ++mode) {
      Overlay_LightShotTimingItem(mode, &value);
      EXPECT_EQ(value, c.lit[mode]) << std::hex << c.grade << " mode " << mode;
    }
  }
  Overlay_Shutdown(m);
}

TEST(ShotFeedback, AnAnimationCarriesTheBallByItsBallChannelOrASideEventUntilItsEnd) {
  using namespace clip_fixture;
  CLIP_DESCRIPTION d = Plain(31);  // one second
  CLIP_WRITER_NAMED_CHANNEL other, ball;
  // This channel's name is not one the lookup accepts. Its keys sit at 5, 5, 5, so reading the
  // wrong channel would give a y of 5 instead of 120.
  other.name_hash = 0x12345678u;
  other.joint = 3;
  other.keys.assign(31, Joint({1, 0, 0, 0}, 5, 5, 5));
  ball.name_hash = 0x01A2D24Cu;  // the third name: the first two are absent
  ball.joint = 4;
  ball.keys.assign(31, Joint({1, 0, 0, 0}, 10, 120, 30));
  d.named = {other, ball};
  WINDOW_CLIP with_channel(d);
  EXPECT_EQ(Overlay_AnimationCarriesBall(with_channel.Clip(), 0.5f, 0), 1);
  // The end is exclusive: the clip lasts one second, and t = 1.0 no longer carries the ball. The
  // last argument set to 1 lifts that limit, so even 5.0 counts.
  EXPECT_EQ(Overlay_AnimationCarriesBall(with_channel.Clip(), 1.0f, 0), 0) << "t at the end";
  EXPECT_EQ(Overlay_AnimationCarriesBall(with_channel.Clip(), 5.0f, 1), 1) << "an open end";
  KZVECTOR4 position{};
  KZQUATERNION rotation{};
  Overlay_GetAnimationBallTransform(with_channel.Clip(), 0.5f, &position, &rotation);
  EXPECT_NEAR(position.y, 120.0f, 0.1f);
  EXPECT_EQ(position.w, 1.0f);

  CLIP_DESCRIPTION e = Plain(31);
  // The clip has no ball channel, only an event of type 25 at 0.4. That event alone makes the ball
  // carried at 0.5, and the clip's end still applies at 1.2.
  e.events = {CLIP_WRITER_EVENT{25, 0.4f, {}}};
  WINDOW_CLIP with_event(e);
  EXPECT_EQ(Overlay_AnimationCarriesBall(with_event.Clip(), 0.5f, 0), 1);
  EXPECT_EQ(Overlay_AnimationCarriesBall(with_event.Clip(), 1.2f, 0), 0) << "past the end";
  WINDOW_CLIP bare(Plain(31));
  EXPECT_EQ(Overlay_AnimationCarriesBall(bare.Clip(), 0.5f, 0), 0);
  EXPECT_EQ(Overlay_AnimationCarriesBall(nullptr, 0.5f, 1), 0);
  // The sevens make sure that the defaults are written, not left over: without a ball channel the
  // position becomes the origin with w = 1 and the rotation has w = 1.
  position = KZVECTOR4{7, 7, 7, 7};
  Overlay_GetAnimationBallTransform(bare.Clip(), 0.5f, &position, &rotation);
  EXPECT_EQ(position.x, 0.0f);
  EXPECT_EQ(position.w, 1.0f);
  EXPECT_EQ(rotation.w, 1.0f);
}

TEST(ShotFeedback, NoLabelInTheLeagueModesAndPlayTypesThatLeaveNoneAndADrillShowsItOnlyInTheCareer) {
  // These settings and the drill block are shared by the whole process, so their values are kept
  // here and put back after the loop.
  const int32_t kept[3] = {GameMode_GetLeagueMode(), GameMode_GetPlayType(), GameMode_GetPlayTypeOption()};
  const int32_t kept_override = GameMode_IsOverrideEnabled();
  DRILL_OPTION_BLOCK* drill = CourtEval_GetDrillBlock();
  const DRILL_OPTION_BLOCK kept_drill = *drill;
  // League mode 4 turns feedback off, as do options 4 and 6 of play type 3, but not option 5. Play
  // type 4 turns it off unless league mode is 3, the override is on, and either flag 0x100 is set
  // or the index is 2. So {3, 4, 0, 1, 0, 1} is off, because index 1 with no flag meets neither
  // condition.
  const struct {
    int32_t league, play, option, drill, flags, word;
    int32_t off;
  } cases[] = {
      {0, 0, 0, 0, 0, 0, 0}, {4, 0, 0, 0, 0, 0, 1}, {0, 3, 4, 0, 0, 0, 1}, {0, 3, 6, 0, 0, 0, 1},
      {0, 3, 5, 0, 0, 0, 0}, {0, 4, 0, 0, 0, 0, 1}, {3, 4, 0, 1, 0x100, 0, 0}, {3, 4, 0, 1, 0, 2, 0},
      {3, 4, 0, 1, 0, 1, 1}, {3, 4, 0, 0, 0x100, 2, 1}, {0, 4, 0, 1, 0x100, 0, 1},
  };
  for (const auto& c : cases) {
    GameMode_SetLeagueMode(c.league);
    GameMode_SetPlayType(c.play);
    GameMode_SetPlayTypeOption(c.option);
    GameMode_SetOverrideEnabled(c.drill);
    drill->flags = static_cast<uint32_t>(c.flags);
    // The table's word column goes into the drill's index, and its drill column into the override
    // switch above.
    drill->index = c.word;
    EXPECT_EQ(Overlay_IsShotFeedbackOff(), c.off) << c.league << " " << c.play << " " << c.option << " " << c.flags;
  }
  // The default services must point at this very function; a wrapper with the same results would
  // fail the comparison.
  EXPECT_EQ(Overlay_GetShotFeedbackServices().Overlay_IsShotFeedbackOff, &Overlay_IsShotFeedbackOff);
  *drill = kept_drill;
  GameMode_SetOverrideEnabled(kept_override);
  GameMode_SetLeagueMode(kept[0]);
  GameMode_SetPlayType(kept[1]);
  GameMode_SetPlayTypeOption(kept[2]);
}

}  // namespace shot_feedback_test
