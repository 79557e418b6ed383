// The shot meter, shot feedback, player indicator and name plate over a
// match's ten court players: the meter's thresholds (<= for its time, > for
// its segments), its loop and the contest table; feedback only for a
// grade-3 release; the indicator's flash by user slot, its height by play
// type and a substitution's reset; the name plate's 2.25 s rule and its
// text ids. Drawing runs in a headless frame under a view that sees the
// players; the scene operations are recorded.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/hash/name_hash.h"
#include "engine/math/matrix.h"
#include "engine/memory/window.h"
#include "presentation/hud/hud_component_services.h"
#include "presentation/hud/button_icons.h"
#include "presentation/hud/hud_components.h"
#include "presentation/hud/pass_target.h"
#include "presentation/hud/player_indicator.h"
#include "presentation/hud/shot_meter.h"
#include "render/frame/frame_cycle.h"
#include "render/frame/gpu_thread.h"
#include "render/view/view.h"
#include "league/roster/roster_text.h"
#include "gameplay/players/order/match_teams.h"
#include "render/playermodel/match_player.h"
#include "tests/support/match_fixture.h"
#include "tests/support/pipeline_fixture.h"
#include "engine/localize/localize.h"
#include "engine/text/format.h"
#include "tools/localize/default_texts.h"
#include "tools/localize/localize_writer.h"
#include "ui/text/game_text_draw.h"
#include "ui/text/tokens/player_tokens.h"

namespace hud_markers_test {

// One recorded Overlay_PoseSceneScaled call. The scene is kept as its name hash, so tests compare
// it with kMeter, kRing or kFlash. Of the position only the height is kept, and the float after
// the time is dropped.
struct POSE {
  uint32_t scene;
  float time, y;
  int32_t angle;
};

// What the stubbed services answer, and what the scene operations saw.
struct WORLD {
  // The defaults describe a moment when markers may show: state 5, no replay, a released shot in
  // progress. A test then changes just the answers it is about. The heading is nonzero so that a
  // pose angle ignoring the camera would be noticed.
  int32_t state = 5, replay = 0, play_type_4_or_5 = 0, lift = 0, heading = 1000, name_mode = 0, duplicate = 0;
  int32_t grade = 0, released = 1, shooting = 1, contest_active = 0, contest_grade = 0, sprinting = 0;
  GAME_ACTOR* holder = nullptr;
  GAME_ACTOR* shooter = nullptr;
  const TEAM_GAME_RECORD* offence = nullptr;
  float percent = 0.0f;  // the range rating
  // Given out for rating index 5 alone; the stub answers 0 for every other index, so a component
  // asking for the wrong rating gets a value of zero.
  int32_t rating5 = 0;
  // The three vectors hold one draw at a time, because DrawInFrame empties them before it draws.
  std::vector<std::pair<uint32_t, int32_t>> enabled;  // part, on
  std::vector<std::pair<uint32_t, uint32_t>> colours;
  std::vector<POSE> poses;
};
// The stub lambdas capture nothing and read the running test's world through this pointer. It must
// be set while the stubs are installed, and TearDown clears it once they are gone.
WORLD* w = nullptr;

// Four slots are shared by every name looked up in one test, and zero marks a free slot. SetUp
// zeroes them so that names from an earlier test take no room.
uint32_t g_scene_names[4] = {};
// Turns a name into a fake scene handle: the address of the slot that holds the name. The same
// name gets the same address again, and a new one takes the first free slot. The handle is only a
// token for NameOf, with no scene behind it.
GFX_SCENE_INSTANCE* SceneOf(uint32_t name) {
  for (uint32_t& n : g_scene_names)
    if (n == name || n == 0) {
      n = name;
      return reinterpret_cast<GFX_SCENE_INSTANCE*>(&n);
    }
  // A fifth different name in one test finds no slot and gets null, so a test that needs more
  // names must enlarge the array.
  return nullptr;
}
// Reverses SceneOf by reading the name from the slot. It is valid only for handles that SceneOf
// gave out.
uint32_t NameOf(GFX_SCENE_INSTANCE* scene) { return *reinterpret_cast<uint32_t*>(scene); }

class HudMarkers : public match_fixture::MATCH_TEST, public pipeline_fixture::PIPELINE {
 protected:
  // The match and the pipeline come up first, then the world pointer is set, then the current
  // services are saved, and only then are the stubs installed. Saving later would make TearDown
  // put the stubs back.
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    SetUpPipeline(0);
    w = &world_;
    for (uint32_t& n : g_scene_names) n = 0;
    saved_hud_ = Presentation_GetHudServices();
    saved_components_ = Presentation_GetHudComponentServices();
    // Starts from the default services, so the calls not replaced below keep their default
    // behaviour.
    HUD_SERVICES h = Presentation_DefaultHudServices();
    h.GameType_GetCurrentStateId = [] { return w->state; };
    h.Replay_IsInstantReplayActive = [] { return w->replay; };
    h.Rules_HoldsBall = [](GAME_ACTOR* a) { return a && a == w->holder ? 1 : 0; };
    h.Online_IsControllerSlotFree = [](int32_t) { return 1; };
    // Each slot gets its own colour, slot 3 for instance 0xff102033, so a marker that asks for the
    // wrong user's colour is caught.
    h.GameMode_GetTeamColorEntry = [](int32_t slot) { return 0xff102030u + static_cast<uint32_t>(slot); };
    Presentation_SetHudServices(h);
    HUD_COMPONENT_SERVICES s;
    s.Presentation_FindHudScene = &SceneOf;
    s.Overlay_SetScenePartEnabled = [](GFX_SCENE_INSTANCE*, uint32_t key, int32_t on) {
      w->enabled.emplace_back(key, on);
    };
    s.Overlay_SetScenePartColour = [](GFX_SCENE_INSTANCE*, uint32_t key, uint32_t argb, int32_t) {
      w->colours.emplace_back(key, argb);
    };
    s.Overlay_PoseSceneScaled = [](GFX_SCENE_INSTANCE* scene, float time, float, int32_t angle, const KZVECTOR4* at) {
      w->poses.push_back(POSE{NameOf(scene), time, at->y, angle});
    };
    s.Camera_GetCurrentHeading = [] { return w->heading; };
    s.Util_IsPlayType4Or5 = [] { return w->play_type_4_or_5; };
    s.MultiAnim_IsMarkerLiftOn = [] { return w->lift; };
    s.Rules_IsOffence = [](const TEAM_GAME_RECORD* t) { return t == w->offence ? 1 : 0; };
    s.Rules_GetContestShooter = [] { return w->shooter; };
    s.TeamAI_InterpolateRating = [](const GAME_ACTOR*, int32_t, float) { return w->percent; };
    s.Player_GetRating = [](GAME_ACTOR*, int32_t index) { return index == 5 ? w->rating5 : 0; };
    // Only category 22 counts as shooting, and only while the world says so. Any other category a
    // component asks about is answered with 0.
    s.MultiAnim_TestActorStateCategory = [](GAME_ACTOR*, int32_t c) { return w->shooting && c == 22 ? 1 : 0; };
    s.MultiAnim_IsInJumpShotState = [](GAME_ACTOR*) { return w->shooting; };
    s.Anim_IsShotReleased = [](GAME_ACTOR*) { return w->released; };
    s.TeamAI_GetShotTimingGrade = [](GAME_ACTOR*, float) { return w->grade; };
    s.Main_IsContestShotActive = [] { return w->contest_active; };
    s.Main_GradeContestTiming = [](float) { return w->contest_grade; };
    s.Anim_IsSprinting = [](GAME_ACTOR*, int32_t) { return w->sprinting; };
    s.GameMode_GetPlayerNameMode = [] { return w->name_mode; };
    s.Player_HasDuplicateName = [](GAME_ACTOR*) { return w->duplicate; };
    Presentation_SetHudComponentServices(s);
    // Every player starts without a user and stands at x 0, z -500, which is in front of the view
    // that DrawInFrame sets up. One user is assigned afterwards, so by default just one player can
    // earn a user's marker.
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
      a->controller->user_slot = -1;
      Stand(a, 0.0f, -500.0f);
    }
    // Court slot 1 of the home side is what the components keep in record 0, which is why most
    // tests read GetRecord(0). Home slot 2 is record 1, and away slot 1 is record 5.
    user_ = Slot(Home(), 1);
    user_->controller->user_slot = 0;
    world_.offence = Home();
    world_.holder = user_;
  }
  // The saved services go back before the world pointer is cleared, so no installed stub is left
  // that would read through null. The pipeline and the match then come down in the reverse order
  // of their setup.
  void TearDown() override {
    Presentation_SetHudServices(saved_hud_);
    Presentation_SetHudComponentServices(saved_components_);
    w = nullptr;
    TearDownPipeline();
    MATCH_TEST::TearDown();
  }
  // One draw of the component in a frame whose view, from the origin toward
  // -z, sees every player.
  void DrawInFrame(PlayerIconComponent& c) {
    // Clearing first means the vectors hold this draw alone, so a test may index poses[0] or count
    // entries without regard to earlier frames.
    world_.enabled.clear();
    world_.colours.clear();
    world_.poses.clear();
    Gfx_BeginFrame();
    GFX_VIEW view;
    Gfx_InitPerspectiveView(&view, nullptr);
    Gfx_SetView(&view);
    c.Draw();
    Gfx_EndFrame();
    // Waiting here finishes the frame's GPU work before the view on this stack frame goes out of
    // scope and before the next frame begins.
    Gfx_WaitGpuIdle();
  }
  WORLD world_;
  GAME_ACTOR* user_ = nullptr;
  HUD_SERVICES saved_hud_;
  HUD_COMPONENT_SERVICES saved_components_;
};

// The range rating whose hundredth is exactly the value.
float PercentFor(float value) {
  // Multiplying by 100 and then by 0.01 may miss the value by a rounding step. For a value that
  // sits exactly on a threshold, such as 0.35, one step too low would turn a count of 1 into 0.
  float p = value * 100.0f;
  // Walks p one representable float at a time, up or down, until its hundredth equals the value.
  // It gives up after 64 steps and returns the last p it tried.
  for (int32_t i = 0; i < 64 && p * 0.01f != value; ++i) p = std::nextafter(p, p * 0.01f < value ? 1e9f : 0.0f);
  return p;
}

// Hashed names of the scenes, comparable with POSE::scene because SceneOf is asked by the same
// hashes.
constexpr uint32_t kMeter = Util_HashNameConst("indicator_meter");
constexpr uint32_t kRing = Util_HashNameConst("indicator");
constexpr uint32_t kFlash = Util_HashNameConst("indicator_flash");

// Two comparisons over one table are told apart by values on a threshold. At 0.47 two thresholds
// are reached, so the count is 2, but only one lies strictly below, so one segment lights. At
// 0.4701 both do. With none reached, at 0.3499, the meter is not drawn although its record is
// shown.
TEST_F(HudMarkers, TheMeterCountsThresholdsWithLessOrEqualAndLightsSegmentsAboveThem) {
  struct CASE {
    float value;
    int32_t count, drawn, lit;
  } cases[] = {{0.3499f, 0, 0, 0}, {0.35f, 1, 1, 0}, {0.47f, 2, 1, 1}, {0.4701f, 2, 1, 2},
               {0.95f, 6, 1, 5},   {1.0f, 6, 1, 6}};
  ShotMeterComponent& meter = Presentation_GetShotMeterComponent();
  meter.Create();
  for (const CASE& c : cases) {
    world_.percent = PercentFor(c.value);
    // The count is checked on the raw value, while the update below reaches the same value through
    // the rating and its hundredth.
    EXPECT_EQ(Presentation_CountMeterThresholds(PRESENTATION_METER_THRESHOLDS, c.value), c.count) << c.value;
    meter.Update(1.0f / 60.0f);
    ASSERT_EQ(meter.GetRecord(0).shown, 1);
    DrawInFrame(meter);
    ASSERT_EQ(static_cast<int32_t>(world_.poses.size()), c.drawn) << c.value;
    int32_t lit = 0;
    // Segments switched off are recorded too, with 0, so the sum counts just those switched on.
    for (const auto& [part, on] : world_.enabled) lit += on;
    EXPECT_EQ(lit, c.lit) << c.value;
    if (c.drawn) {
      EXPECT_EQ(world_.poses[0].scene, kMeter);
      // The angle follows the camera: the stubbed heading of 1000 plus a fixed offset.
      EXPECT_EQ(world_.poses[0].angle, 1000 + 30037);
      // The height falls by 0.05 for each user slot: (10 - slot) x 0.05 + 2 gives 2.5 for slot 0,
      // and the ring's heights below follow the same pattern.
      EXPECT_FLOAT_EQ(world_.poses[0].y, 10.0f * 0.05f + 2.0f) << "user 0's height";
    }
  }
  meter.Release();
}

// The time depends on the new count: up to 2 gives 0.7833, 3 and 4 give 0.8, 5 gives 0.8167.
// Reaching 6 from a lower count restarts at 0.8333 whatever the old time was. Staying at 6 adds
// the step, so 1.0 becomes 1.1, while 1.45 + 0.1 passes 1.5 and goes back to 0.8333.
TEST_F(HudMarkers, TheMetersTimeFollowsItsCountAndLoopsOnlyWhileFull) {
  struct CASE {
    int32_t old_count, new_count;
    float time, want;
  } cases[] = {{0, 0, 0.0f, 0.78333336f}, {6, 2, 1.2f, 0.78333336f}, {0, 3, 0.0f, 0.8f},   {2, 4, 0.0f, 0.8f},
               {0, 5, 0.0f, 0.81666666f}, {5, 6, 1.2f, 0.8333333f},  {6, 6, 1.0f, 1.1f}, {6, 6, 1.45f, 0.8333333f}};
  for (const CASE& c : cases)
    EXPECT_FLOAT_EQ(Presentation_GetMeterTime(c.old_count, c.new_count, c.time, 0.1f), c.want)
        << c.old_count << " " << c.new_count << " " << c.time;
  // Over frames: a full meter restarts at 0.8333333, runs to 1.5 and loops.
  ShotMeterComponent& meter = Presentation_GetShotMeterComponent();
  meter.Create();
  // 0.96 is past the sixth threshold at 0.95, so the meter is full from its first update.
  world_.percent = 96.0f;
  float last = 0.0f, top = 0.0f;
  int32_t loops = 0;
  // From 0.8333, thirteen steps of 0.05 reach 1.4833 and the fourteenth would pass 1.5. The 120
  // frames therefore hold about eight loops, well above the three asked for.
  for (int32_t f = 0; f < 120; ++f) {
    meter.Update(0.05f);
    const float t = meter.GetRecord(0).time;
    if (f == 0) {
      EXPECT_FLOAT_EQ(t, 0.8333333f);
    }
    // A time that drops can only be a loop here, since the rating is constant. The first frame is
    // not counted because the last time starts at 0.
    if (t < last) {
      ++loops;
      EXPECT_FLOAT_EQ(t, 0.8333333f);
    }
    top = std::max(top, t);
    last = t;
  }
  EXPECT_GE(loops, 3);
  EXPECT_LE(top, 1.5f);
  meter.Release();
}

TEST_F(HudMarkers, InTheContestStateEveryMeterUsesTheContestTableButOnlyTheShooterHisRating) {
  ShotMeterComponent& meter = Presentation_GetShotMeterComponent();
  meter.Create();
  world_.percent = 60.0f;  // 3 normal thresholds, 1 contest threshold
  world_.rating5 = 88;
  meter.Update(0.1f);
  EXPECT_FLOAT_EQ(meter.GetRecord(0).time, 0.8f);
  world_.state = 14;
  GAME_ACTOR* other = Slot(Home(), 2);
  world_.shooter = other;
  // 88 divided by 100. The team-mate's range rating is also 60, so 0.88 can only come from rating
  // 5.
  EXPECT_FLOAT_EQ(meter.GetMeterValue(other), 0.88f);
  EXPECT_FLOAT_EQ(meter.GetMeterValue(user_), 0.6f);
  meter.Update(0.1f);
  EXPECT_FLOAT_EQ(meter.GetRecord(0).time, 0.78333336f) << "0.6 reaches one contest threshold";
  EXPECT_FLOAT_EQ(meter.GetRecord(1).time, 0.81666666f) << "the shooter's 0.88 reaches five";
  // Times go on being computed for records that are not shown, which is what lets the two checks
  // above read them.
  EXPECT_EQ(meter.GetRecord(0).shown, 0) << "no meter shows in the contest state";
  meter.Release();
}

// The first row meets every condition and each later row breaks exactly one: no user, defence, no
// ball, or game state 12. IsVisible needs no Create or Update, as it answers from the services and
// the controller.
TEST_F(HudMarkers, TheMeterShowsOnlyForTheUsersBallHandlerOnOffence) {
  struct CASE {
    // Despite its name, replay_state is written to the game state; the replay flag stays 0
    // throughout.
    int32_t user, offence, holds, replay_state, want;
  } cases[] = {{0, 1, 1, 5, 1}, {-1, 1, 1, 5, 0}, {0, 0, 1, 5, 0}, {0, 1, 0, 5, 0}, {0, 1, 1, 12, 0}};
  ShotMeterComponent& meter = Presentation_GetShotMeterComponent();
  for (const CASE& c : cases) {
    user_->controller->user_slot = c.user;
    world_.offence = c.offence ? Home() : Away();
    world_.holder = c.holds ? user_ : nullptr;
    world_.state = c.replay_state;
    EXPECT_EQ(meter.IsVisible(user_), c.want) << c.user << c.offence << c.holds << " state " << c.replay_state;
  }
}

// The shot is in progress and released by default, so the grade alone decides in the first loop.
// State 2 means shown and 0 hidden, and a grade of 4 right after the 3 hides the feedback in a
// single update.
TEST_F(HudMarkers, FeedbackShowsOnlyForAGradeThreeReleaseAndPlaysThroughTheWindow) {
  ShotFeedbackComponent& feedback = Presentation_GetShotFeedbackComponent();
  feedback.Create();
  for (int32_t grade = 1; grade <= 5; ++grade) {
    world_.grade = grade;
    feedback.Update(0.1f);
    const ShotFeedbackComponent::RECORD& r = feedback.GetRecord(0);
    EXPECT_EQ(r.state, grade == 3 ? 2 : 0) << "grade " << grade;
    if (grade == 3) {
      EXPECT_FLOAT_EQ(r.time, 1.6833333f);
      EXPECT_EQ(r.kind, 1);
      DrawInFrame(feedback);
      ASSERT_EQ(world_.poses.size(), 1u);
      EXPECT_FLOAT_EQ(world_.poses[0].y, 0.1f);
    }
  }
  world_.grade = 3;
  world_.released = 0;
  feedback.Update(0.1f);
  EXPECT_EQ(feedback.GetRecord(0).state, 0) << "not yet released";
  // The contest's shot: state 14, the current shooter, grade 3 of its timing.
  world_.state = 14;
  // With no jump shot in progress and no release, the ordinary route cannot show anything, so kind
  // 2 must come from the contest's own timing grade.
  world_.shooting = 0;
  world_.shooter = user_;
  world_.contest_active = 1;
  world_.contest_grade = 3;
  feedback.Update(0.1f);
  EXPECT_EQ(feedback.GetRecord(0).state, 2);
  EXPECT_EQ(feedback.GetRecord(0).kind, 2);
  feedback.Release();

  // A time inside the window from 1 to 2 is mapped onto 1.6833 to 2.0, and times outside are held
  // at the nearer end. Halfway, at 1.5, half of the 0.3167 span is added.
  struct TIME {
    float t, want;
  } times[] = {{1.0f, 1.6833333f}, {0.5f, 1.6833333f}, {2.0f, 2.0f}, {3.0f, 2.0f}, {1.5f, 1.6833333f + 0.15833336f}};
  for (const TIME& c : times) EXPECT_FLOAT_EQ(Presentation_GetFeedbackTime(c.t, 1.0f, 2.0f), c.want) << c.t;
}

TEST_F(HudMarkers, UserSlotZeroNeverFlashesAndUsersOneToNineFlashForTwoThirdsOfASecond) {
  PlayerIndicatorComponent& ring = Presentation_GetPlayerIndicatorComponent();
  for (int32_t user : {0, 1, 9}) {
    // Creating afresh for each user puts the flash clock back to zero, so one user's finished
    // flash does not carry over to the next.
    ring.Create();
    user_->controller->user_slot = user;
    ring.Update(0.1f);  // shows
    std::vector<int32_t> flashes;
    for (int32_t f = 0; f < 9; ++f) {
      ring.Update(0.1f);
      DrawInFrame(ring);
      int32_t flash = 0;
      for (const POSE& p : world_.poses) flash += p.scene == kFlash;
      flashes.push_back(flash);
      // The ring must be posed first in every frame, flashing or not. An empty list compares as 0
      // and fails instead of reading past the end.
      EXPECT_EQ(world_.poses.empty() ? 0u : world_.poses[0].scene, kRing);
    }
    const std::vector<int32_t> want =
        user == 0 ? std::vector<int32_t>(9, 0) : std::vector<int32_t>{1, 1, 1, 1, 1, 1, 0, 0, 0};
    EXPECT_EQ(flashes, want) << "user " << user;
    // After nine updates the clock stands at the flash time and not at 0.9, so it is held at its
    // end. For slot 0 it never starts.
    EXPECT_FLOAT_EQ(ring.GetRecord(0).flash, user ? PRESENTATION_INDICATOR_FLASH_TIME : 0.0f);
    ring.Release();
  }
}

TEST_F(HudMarkers, TheRingTakesTheUserColourAndSitsThreeHigherInPlayTypesFourAndFive) {
  struct CASE {
    int32_t type_4_or_5, lift, user;
    float want;
  } cases[] = {{0, 0, 0, 2.5f}, {1, 0, 0, 5.5f}, {0, 1, 0, 5.5f}, {0, 0, 3, 2.35f}, {1, 1, 3, 8.35f}};
  PlayerIndicatorComponent& ring = Presentation_GetPlayerIndicatorComponent();
  for (const CASE& c : cases) {
    world_.play_type_4_or_5 = c.type_4_or_5;
    world_.lift = c.lift;
    user_->controller->user_slot = c.user;
    ring.Create();
    ring.Update(0.1f);
    DrawInFrame(ring);
    ASSERT_FALSE(world_.poses.empty());
    EXPECT_NEAR(world_.poses[0].y, c.want, 1e-5f) << c.type_4_or_5 << c.lift << c.user;
    ASSERT_FALSE(world_.colours.empty());
    // The first colour set goes to the ring's own material, so these checks rely on the order in
    // which the component sets its colours.
    EXPECT_EQ(world_.colours[0].first, Util_HashNameConst("indicator_mat"));
    EXPECT_EQ(world_.colours[0].second, 0xff102030u + static_cast<uint32_t>(c.user));
    ring.Release();
  }
}

// A record belongs to a court slot, not to a player. When another actor turns up in the slot, the
// record must restart its clocks, or the entrant would inherit the 0.3 s already run.
TEST_F(HudMarkers, ASubstitutionIntoACourtSlotStartsItsMarkersAfresh) {
  PlayerIndicatorComponent& ring = Presentation_GetPlayerIndicatorComponent();
  PlayerNameComponent& name = Presentation_GetPlayerNameComponent();
  ring.Create();
  name.Create();
  user_->controller->user_slot = 2;
  // Four updates give 0.3 and not 0.4, because the first one only shows the markers at time 0.
  for (int32_t f = 0; f < 4; ++f) ring.Update(0.1f), name.Update(0.1f);
  EXPECT_NEAR(ring.GetRecord(0).flash, 0.3f, 1e-5f);
  EXPECT_NEAR(name.GetRecord(0).time, 0.3f, 1e-5f);
  // The slot-2 player takes court slot 1 (and the user) as the other leaves it.
  GAME_ACTOR* entrant = Slot(Home(), 2);
  // Both slots are changed before the next update, so no two players claim the same court slot
  // when the records are matched up.
  Actor_AsPlayer(user_)->court_slot = 2;
  Actor_AsPlayer(entrant)->court_slot = 1;
  entrant->controller->user_slot = 2;
  ring.Update(0.1f);
  name.Update(0.1f);
  EXPECT_EQ(ring.GetRecord(0).actor, entrant);
  EXPECT_EQ(ring.GetRecord(0).state, 2);
  EXPECT_FLOAT_EQ(ring.GetRecord(0).flash, 0.0f) << "the flash starts again";
  EXPECT_EQ(name.GetRecord(0).actor, entrant);
  EXPECT_FLOAT_EQ(name.GetRecord(0).time, 0.0f);
  ring.Release();
  name.Release();
}

// The user, the ball and a grade 3 release are all in place, so state or replay is the only thing
// that can hide the markers. The checks after the loop prove it by turning the same setup visible
// in state 5.
TEST_F(HudMarkers, NothingShowsInAReplayOrInTheClosedGameStates) {
  PlayerIndicatorComponent& ring = Presentation_GetPlayerIndicatorComponent();
  PlayerNameComponent& name = Presentation_GetPlayerNameComponent();
  ShotFeedbackComponent& feedback = Presentation_GetShotFeedbackComponent();
  world_.grade = 3;
  struct CASE {
    int32_t state, replay;
  } cases[] = {{0, 0}, {3, 0}, {11, 0}, {12, 0}, {13, 0}, {17, 0}, {5, 1}};
  for (const CASE& c : cases) {
    world_.state = c.state;
    world_.replay = c.replay;
    EXPECT_EQ(ring.IsVisible(user_), 0) << c.state << " " << c.replay;
    EXPECT_EQ(name.IsVisible(user_), 0) << c.state << " " << c.replay;
    EXPECT_EQ(feedback.IsVisible(user_), 0) << c.state << " " << c.replay;
  }
  world_.state = 5;
  world_.replay = 0;
  EXPECT_EQ(ring.IsVisible(user_), 1);
  EXPECT_EQ(name.IsVisible(user_), 1);
  EXPECT_EQ(feedback.IsVisible(user_), 1);
}

TEST_F(HudMarkers, ANameShowsOnceWhileHeKeepsTheBallAndAgainWhenHeRegainsItLater) {
  PlayerNameComponent& name = Presentation_GetPlayerNameComponent();
  name.Create();
  const auto frames = [&](int32_t n) {
    int32_t drawn = 0;
    for (int32_t f = 0; f < n; ++f) {
      name.Update(0.25f);
      const PlayerNameComponent::RECORD& r = name.GetRecord(0);
      // The record stays shown as a state for longer than the plate is on screen, so a frame
      // counts only while its time is within the limit. Quarter seconds are exact in binary, which
      // makes the frame at 2.25 count reliably.
      drawn += r.shown && r.time <= PRESENTATION_NAME_SHOWN_TIME;
    }
    return drawn;
  };
  // Shown from 0 to 2.25 by quarter seconds: ten frames, then none.
  EXPECT_EQ(frames(20), 10);
  world_.holder = nullptr;
  EXPECT_EQ(frames(2), 0) << "losing the ball shows nothing";
  world_.holder = user_;
  EXPECT_EQ(frames(20), 10) << "regained after 2.25 s: shown again";
  name.Release();
}

// Each side's twelve match records, copied from the rows as they stand.
MATCH_PLAYER g_match_players[2][PLAYER_TEAM_MATCH_PLAYERS];
// Holds the shortened record count for a stub that captures nothing and so cannot see the test's
// locals.
int32_t g_count = 0;
MATCH_PLAYER* MatchPlayers(int32_t side, int32_t* count) {
  // Refilled on every call, so a name changed in the rows is seen the next time the records are
  // asked for.
  for (int32_t i = 0; i < PLAYER_TEAM_MATCH_PLAYERS; ++i) g_match_players[side][i].row = match_fixture::Rows().rows[side][i];
  *count = PLAYER_TEAM_MATCH_PLAYERS;
  return g_match_players[side];
}

TEST_F(HudMarkers, TwoTeamMatesOfOneNameAreDuplicatesAndOthersAreNot) {
  // The default service is called directly here, because the installed one is a stub that merely
  // returns the world's duplicate flag.
  const HUD_COMPONENT_SERVICES d = Presentation_DefaultHudComponentServices();
  GAMEPLAY_MATCH_TEAMS teams = Player_GetMatchTeams();
  teams.match_players = &MatchPlayers;
  Player_SetMatchTeams(&teams);
  GAME_ACTOR* mate = Slot(Home(), 4);
  GAME_ACTOR* opponent = Slot(Away(), 1);
  // Names of our own, in the address window the rows point into.
  auto* text = static_cast<char16_t*>(Window_AllocPages(64, 1));
  ASSERT_NE(text, nullptr);
  // Three terminated names in one block: Ann at 0, Lee at 4 and Bo at 8. The copy takes the final
  // terminator along, so each pointer below is a complete string.
  const char16_t names[] = u"Ann\0Lee\0Bo";
  std::copy(std::begin(names), std::end(names), text);
  PLAYERDATA* a = Actor_GetPlayerRow(user_);
  PLAYERDATA* b = Actor_GetPlayerRow(mate);
  PLAYERDATA* c = Actor_GetPlayerRow(opponent);
  // Two records with different ids are needed, so that a match by name cannot be the player
  // matched with himself.
  ASSERT_NE(a->unique_id, b->unique_id);
  // With the text id at 0 the names come from the pointers set below, as the Ann Lee check
  // confirms.
  for (PLAYERDATA* p : {a, b, c}) p->first_name_text_id = 0;
  a->first_name = text;
  a->last_name = text + 4;
  b->first_name = text + 8;
  b->last_name = text + 4;
  char16_t buffer[ROSTERDATA_NAME_TEXT_CAPACITY];
  EXPECT_EQ(std::u16string(RosterData_GetPlayerNameText(a, buffer, ROSTERDATA_NAME_TEXT_CAPACITY)), u"Ann Lee");
  // Room for four characters includes the terminator, so three letters remain.
  EXPECT_EQ(std::u16string(RosterData_GetPlayerNameText(a, buffer, 4)), u"Ann") << "cut to the buffer";
  EXPECT_EQ(d.Player_HasDuplicateName(user_), 0) << "Ann Lee and Bo Lee";
  c->first_name = a->first_name;
  c->last_name = a->last_name;
  EXPECT_EQ(d.Player_HasDuplicateName(user_), 0) << "the other team's namesake does not count";
  b->first_name = a->first_name;
  b->last_name = a->last_name;
  EXPECT_EQ(d.Player_HasDuplicateName(user_), 1);
  EXPECT_EQ(d.Player_HasDuplicateName(mate), 1);
  // Only the records of this match count: the namesake's record is past
  // the side's count.
  g_count = static_cast<int32_t>(b - match_fixture::Rows().rows[0].data());
  // The user's own record must still be within the shortened count, otherwise the answer 0 would
  // prove nothing about the namesake.
  ASSERT_LT(a - match_fixture::Rows().rows[0].data(), g_count);
  teams.match_players = [](int32_t side, int32_t* count) {
    // Fills the records as before; the count it writes is then replaced by the shorter one.
    MatchPlayers(side, count);
    *count = g_count;
    return g_match_players[side];
  };
  Player_SetMatchTeams(&teams);
  EXPECT_EQ(d.Player_HasDuplicateName(user_), 0) << "a record left from an earlier match";
  // The rows and the copied records outlive this block of text, so their name pointers are cleared
  // before the pages are freed.
  for (PLAYERDATA* p : {a, b, c}) p->first_name = p->last_name = nullptr;
  for (auto& side : g_match_players)
    for (MATCH_PLAYER& m : side) m = MATCH_PLAYER{};
  Window_FreePages(text, 64);
}

// The shipped plate texts expand the player's tokens: his name by the mode,
// his number for a namesake, a mark for the other machine's user.
TEST_F(HudMarkers, TheShippedNamePlateTextsPrintThePlayersNameByMode) {
  // The default texts are built into a table, bound, and then used to format a real player
  // argument, so the text ids, the tokens and the name writer are exercised together.
  std::vector<uint8_t> table;
  ASSERT_EQ(LocalizeWriter_Build(LocalizeWriter_DefaultTexts(), &table), 1);
  // Rounds the table's size up to whole window granules: one byte more than a granule takes two.
  // The same rounded size must be given when the pages are freed, while binding uses the true
  // size.
  const uint32_t size = (static_cast<uint32_t>(table.size()) + KZWINDOW_GRANULE - 1) / KZWINDOW_GRANULE * KZWINDOW_GRANULE;
  auto* texts = static_cast<uint8_t*>(Window_AllocPages(size, 1));
  auto* name = static_cast<char16_t*>(Window_AllocPages(64, 1));
  ASSERT_TRUE(texts && name);
  std::memcpy(texts, table.data(), table.size());
  ASSERT_EQ(Util_GetLocalize().BindTable(texts, static_cast<uint32_t>(table.size())), 1);
  // The person-name writer takes the family name from the row's first text
  // (with its text id) and the given name from its second.
  const char16_t names[] = u"Lee\0Ann";
  std::copy(std::begin(names), std::end(names), name);
  // A local copy takes the new name and number, so the match's own row stays as it was.
  PLAYERDATA row = *Actor_GetPlayerRow(user_);
  row.first_name_text_id = 0;
  row.first_name = name;
  row.last_name = name + 4;
  // Puts 23 into the seven bits from bit 13 and leaves the rest of the word alone. This is the
  // number that the duplicate texts print as #23.
  row.word32 = (row.word32 & ~(0x7fu << 13)) | (23u << 13);
  const PLAYERDATA* player = &row;
  // The argument holds the address of the pointer, not of the row, so both the pointer and the row
  // must live until the last format call.
  FORMAT_ARGUMENT argument{&player, &GameText_WritePlayerArgument};
  FORMAT_ARGUMENT_LIST list{0, 1, &argument};
  struct CASE {
    int32_t mode, remote, duplicate;
    const char16_t* want;
  } cases[] = {{0, 0, 0, u"Ann Lee"}, {0, 0, 1, u"Ann Lee #23"}, {0, 1, 0, u"Ann Lee (online)"},
               {1, 0, 0, u"Lee"},     {1, 0, 1, u"Lee #23"},     {1, 1, 0, u"Lee (online)"},
               {2, 0, 1, u"#23 Lee"}};
  for (const CASE& c : cases) {
    char16_t out[64] = {};
    GameText_FormatToBuffer(out, 64, Presentation_GetNameTextId(c.mode, c.remote, c.duplicate), &list);
    EXPECT_EQ(std::u16string(out), std::u16string(c.want)) << c.mode << c.remote << c.duplicate;
  }
  // The table is unbound before its pages are freed, so the localizer does not keep pointing into
  // released memory.
  Util_GetLocalize().UnbindTable(texts);
  Window_FreePages(texts, size);
  Window_FreePages(name, 64);
}

// In mode 0 with both flags set the id is not the duplicate one, so the remote flag wins. Mode 2
// ignores both flags, and modes 3 and 4 give 0, which means no text.
TEST_F(HudMarkers, NamePlateTextIdsByModeRemoteAndDuplicate) {
  struct CASE {
    int32_t mode, remote, duplicate;
    uint32_t want;
  } cases[] = {{0, 1, 1, 0x30dcdeb8u}, {0, 0, 1, 0x84f95afbu}, {0, 0, 0, 0xe45efc49u}, {1, 1, 0, 0x3c52e429u},
               {1, 0, 1, 0x1ade7e54u}, {1, 0, 0, 0xc09197fbu}, {2, 1, 1, 0xfd30630au}, {2, 0, 0, 0xfd30630au},
               {3, 0, 0, 0u},          {4, 1, 1, 0u}};
  for (const CASE& c : cases)
    EXPECT_EQ(Presentation_GetNameTextId(c.mode, c.remote, c.duplicate), c.want) << c.mode << c.remote << c.duplicate;
  // Two players of one team sharing a name take the duplicate ids.
  PlayerNameComponent& name = Presentation_GetPlayerNameComponent();
  world_.duplicate = 1;
  name.Create();
  EXPECT_EQ(name.GetTextId(0), 0x84f95afbu);
  world_.name_mode = 1;
  // No update runs between the mode change and this check: the id is worked out from the services
  // on each call.
  EXPECT_EQ(name.GetTextId(0), 0x1ade7e54u);
  world_.name_mode = 3;
  EXPECT_EQ(name.IsVisible(user_), 0) << "names off";
  name.Release();
}

// The accessors and the table must lead to the same objects, or a test would drive one component
// while the HUD draws another.
TEST(HudBuiltEntries, TheBuiltKindsStandAtTheirFixedEntries) {
  Presentation_CreateHudComponents();
  EXPECT_EQ(Presentation_GetHudComponent(HUD_ENTRY_PLAYER_INDICATOR), &Presentation_GetPlayerIndicatorComponent());
  EXPECT_EQ(Presentation_GetHudComponent(HUD_ENTRY_SHOT_FEEDBACK), &Presentation_GetShotFeedbackComponent());
  EXPECT_EQ(Presentation_GetHudComponent(HUD_ENTRY_PLAYER_NAME), &Presentation_GetPlayerNameComponent());
  EXPECT_EQ(Presentation_GetHudComponent(HUD_ENTRY_SHOT_METER), &Presentation_GetShotMeterComponent());
  Presentation_ReleaseHudComponents();
}

}  // namespace hud_markers_test

namespace hud_markers_test {

// The arrow is placed where the line from the centre to the target meets the inset lines. Whether
// it is drawn depends on the viewport's edges and not on those lines, so (999, 499) gets none
// although it lies outside them. The size is 25 less 0.00375 per unit beyond the edge, down to 10
// at 4000 units.
TEST(HudArrows, AnArrowSitsOnTheInsetLineSizedByItsDistanceAndMirroredBehindTheEye) {
  // A 1000 x 500 viewport: centre (500, 250), inset lines at x 150 / 850, y 75 / 425.
  struct CASE {
    float x, y;
    int32_t in_front;
    int32_t drawn;
    float want_x, want_y, size;
    int32_t angle;
  } cases[] = {
      {1001.0f, 250.0f, 1, 1, 850.0f, 250.0f, 25.0f - 0.00375f, 0x4000},  // just past the right edge, pointing right
      {500.0f, 250.0f, 1, 0, 0.0f, 0.0f, 0.0f, 0},                        // inside: none
      {999.0f, 499.0f, 1, 0, 0.0f, 0.0f, 0.0f, 0},
      {-9000.0f, 250.0f, 1, 1, 150.0f, 250.0f, 10.0f, -0x4000},  // 4000 and more beyond: 10
      {500.0f, 2250.0f, 1, 1, 500.0f, 425.0f, 25.0f - 0.00375f * 1750.0f, 0},
      {600.0f, 300.0f, 0, 1, 150.0f, 75.0f, 10.0f, 0},  // behind: mirrored up-left
  };
  for (const CASE& c : cases) {
    const PRESENTATION_ARROW a = Presentation_PlaceOffscreenArrow(c.x, c.y, c.in_front, 0.0f, 0.0f, 1000.0f, 500.0f);
    ASSERT_EQ(a.drawn, c.drawn) << c.x << ", " << c.y;
    // Only the drawn flag is compared for a target in view; the other columns of such a row are
    // placeholders.
    if (!c.drawn) continue;
    if (c.in_front == 0) {
      // Offset (-100, -50): both inset lines are met at t 3.5, the corner.
      EXPECT_FLOAT_EQ(a.x, 150.0f);
      EXPECT_FLOAT_EQ(a.y, 75.0f);
      // Inside the edges' reach the distance is negative: 25 + 0.00375 x 200.
      EXPECT_FLOAT_EQ(a.size, 25.75f);
      continue;
    }
    EXPECT_FLOAT_EQ(a.x, c.want_x) << c.x << ", " << c.y;
    EXPECT_FLOAT_EQ(a.y, c.want_y) << c.x << ", " << c.y;
    EXPECT_NEAR(a.size, c.size, 1e-4f) << c.x << ", " << c.y;
    // A zero in the angle column means the angle is not compared. 0x4000 points right and its
    // negative points left.
    if (c.angle) {
      EXPECT_EQ(a.angle, c.angle) << c.x << ", " << c.y;
    }
  }
}

// Alpha falls in a line from 255 at 2.0 s to 0 at 2.25 s and stays there. Halfway, at 2.125 s,
// 127.5 is cut to 127. A record that is not fading keeps 255 whatever its time.
TEST(HudBadges, TheFadeRunsAQuarterSecondAfterTwoSeconds) {
  struct CASE {
    int32_t fade;
    float time;
    int32_t want;
  } cases[] = {{0, 3.0f, 255}, {1, 1.0f, 255}, {1, 2.0f, 255}, {1, 2.125f, 127}, {1, 2.25f, 0}, {1, 5.0f, 0}};
  for (const CASE& c : cases) {
    PLAYER_ABILITY_COMPONENT::RECORD r;
    r.fade = c.fade;
    r.shown_time = c.time;
    EXPECT_EQ(PLAYER_ABILITY_COMPONENT::GetAlpha(r), c.want) << c.fade << " " << c.time;
  }
}

struct BADGE_WORLD {
  // Streak 2 is neutral, neither hot (4) nor cold (0), and with all ratings at 0 the default world
  // gives no badge.
  int32_t streak = 2, play_type = 0, remote = 0, gated = 0, low_energy = 0;
  int32_t ratings[70] = {};
};
BADGE_WORLD* b = nullptr;

class HudBadgeKinds : public HudMarkers {
 protected:
  void SetUp() override {
    // The base goes first: it saves the original services and installs its stubs, and this fixture
    // then replaces a few of them. One restore in the base therefore undoes both layers.
    HudMarkers::SetUp();
    b = &badge_;
    HUD_SERVICES h = Presentation_GetHudServices();
    h.GameMode_GetPlayType = [] { return b->play_type; };
    h.Overlay_IsPresentationBlocked = [] { return b->gated; };
    h.Overlay_SideHasFreeInputSlot = [](int32_t home) { return home; };
    Presentation_SetHudServices(h);
    HUD_COMPONENT_SERVICES s = Presentation_GetHudComponentServices();
    s.Rules_GetPlayerStreakLevel = [](GAME_ACTOR*) { return b->streak; };
    // Replaces the base's stub, which knew only rating 5, with a full table. The index is used
    // unchecked, so the array must reach past the highest rating asked for.
    s.Player_GetRating = [](GAME_ACTOR*, int32_t i) { return b->ratings[i]; };
    s.Online_IsUserRemoteFlagged = [](int32_t) { return b->remote; };
    s.GameMode_GetLowEnergyIconOption = [] { return 1; };
    s.Player_IsLowEnergy = [](GAME_ACTOR*) { return b->low_energy; };
    Presentation_SetHudComponentServices(s);
  }
  void TearDown() override {
    b = nullptr;
    // The base puts the original services back as its first step, which retires the stubs that
    // read the pointer just cleared.
    HudMarkers::TearDown();
  }
  BADGE_WORLD badge_;
};

// The early rows set several conditions at once to fix the order: online beats low energy, which
// beats hot and cold, which beat the ratings. The later rows set one rating each, at its limit,
// and vary who has it: rating 7 needs the ball, while 66, 13 and 14 count on defence.
TEST_F(HudBadgeKinds, TheFirstMatchingRowGivesTheKind) {
  // user_ holds the ball on offence; his team-mate does not; the away
  // player is on defence.
  GAME_ACTOR* mate = Slot(Home(), 2);
  GAME_ACTOR* opponent = Slot(Away(), 1);
  struct CASE {
    const char* what;
    int32_t who;  // 0 user_, 1 mate, 2 opponent
    int32_t streak, play_type, remote, gated, low_energy, rating, value, want;
  } cases[] = {
      {"online", 0, 4, 0, 1, 1, 1, 67, 90, 8},
      {"online needs a gated game", 0, 2, 0, 1, 0, 0, 0, 0, 0},
      {"low energy", 0, 4, 0, 0, 0, 1, 67, 90, 1},
      {"hot", 0, 4, 0, 0, 0, 0, 67, 90, 10},
      {"cold", 0, 0, 0, 0, 0, 0, 67, 90, 9},
      {"hot in play type 3 falls to the ratings", 0, 4, 3, 0, 0, 0, 67, 90, 2},
      {"rating 67", 1, 2, 0, 0, 0, 0, 67, 85, 2},
      {"rating 67 below 85", 1, 2, 0, 0, 0, 0, 67, 84, 0},
      {"handler", 0, 2, 0, 0, 0, 0, 7, 80, 3},
      {"handler needs the ball", 1, 2, 0, 0, 0, 0, 7, 80, 0},
      {"stopper on defence", 2, 2, 0, 0, 0, 0, 66, 85, 4},
      {"no stopper on offence", 1, 2, 0, 0, 0, 0, 66, 85, 0},
      {"blocker", 2, 3, 0, 0, 0, 0, 13, 80, 6},
      {"thief", 2, 1, 0, 0, 0, 0, 14, 80, 7},
  };
  GAME_ACTOR* who[] = {user_, mate, opponent};
  for (const CASE& c : cases) {
    // Starting from a fresh world keeps the rating set by one row from giving the next row a
    // badge.
    badge_ = BADGE_WORLD{};
    badge_.streak = c.streak;
    badge_.play_type = c.play_type;
    badge_.remote = c.remote;
    badge_.gated = c.gated;
    badge_.low_energy = c.low_energy;
    badge_.ratings[c.rating] = c.value;
    EXPECT_EQ(Presentation_GetAbilityKind(who[c.who]), c.want) << c.what;
  }
}

// The second update would take the animation from 1.6833 to 2.1833, but it is held at 1.9. When
// the kind then changes, the record stays shown and its time jumps to 2.25, the point where
// GetAlpha reaches 0 for a fading badge.
TEST_F(HudBadgeKinds, LeavingTheOnlineBadgeKeepsShowingWithItsTimeAtTwoAndAQuarter) {
  PLAYER_ABILITY_COMPONENT& badges = Presentation_GetPlayerAbilityComponent();
  badges.Create();
  // The online badge needs both answers, the blocked presentation and the remote user.
  badge_.gated = 1;
  badge_.remote = 1;
  badges.Update(0.1f);
  ASSERT_EQ(badges.GetRecord(0).shown, 1);
  EXPECT_EQ(badges.GetRecord(0).kind, 8);
  EXPECT_FLOAT_EQ(badges.GetRecord(0).anim_time, 1.6833333f);
  EXPECT_EQ(badges.GetRecord(0).fade, 0);
  badges.Update(0.5f);
  EXPECT_FLOAT_EQ(badges.GetRecord(0).anim_time, 1.9f) << "the online badge's animation stops at 1.9";
  // He is no longer remote; his rating gives the next kind.
  badge_.remote = 0;
  badge_.ratings[67] = 90;
  badges.Update(0.1f);
  EXPECT_EQ(badges.GetRecord(0).shown, 1);
  EXPECT_EQ(badges.GetRecord(0).kind, 2);
  EXPECT_FLOAT_EQ(badges.GetRecord(0).shown_time, 2.25f);
  badges.Release();
}

TEST_F(HudMarkers, ThePassTargetShowsForAUsersPassToATeamMateTwoUnitsAboveTheFloor) {
  GAME_ACTOR* mate = Slot(Home(), 3);
  GAME_ACTOR* opponent = Slot(Away(), 3);
  // Static so that the stub below can read it without a capture, as with the recorded positions.
  static GAME_ACTOR* target = nullptr;
  HUD_COMPONENT_SERVICES s = Presentation_GetHudComponentServices();
  s.Ball_GetCurrentHolder = [] { return w->holder; };
  s.Player_GetPassTarget = [](GAME_ACTOR*) { return target; };
  static std::vector<KZVECTOR4> drawn;
  s.Arena_DrawSceneInstance = [](GFX_SCENE_INSTANCE*, float scale, const KZVECTOR4* at) {
    EXPECT_FLOAT_EQ(scale, 1.0f);
    drawn.push_back(*at);
  };
  Presentation_SetHudComponentServices(s);
  // The holder is the same player in every row. The marker needs a user on him and a target of his
  // own side, so the last three rows take away the user, the side and the target in turn.
  struct CASE {
    int32_t user;
    GAME_ACTOR* target;
    int32_t want;
  } cases[] = {{0, mate, 2}, {-1, mate, 0}, {0, opponent, 0}, {0, nullptr, 0}};
  PassTargetComponent& pass = Presentation_GetPassTargetComponent();
  for (const CASE& c : cases) {
    pass.Create();
    user_->controller->user_slot = c.user;
    target = c.target;
    pass.Update(0.1f);
    EXPECT_EQ(pass.GetState(), c.want) << c.user;
    pass.Release();
  }
  // A target in the air: the marker stays two units above the floor.
  user_->controller->user_slot = 0;
  target = mate;
  // The last argument lifts the team-mate 90 units, so a marker that followed his height would not
  // end up at 2.
  Stand(mate, 120.0f, -400.0f, 90.0f);
  pass.Create();
  pass.Update(0.1f);
  drawn.clear();
  DrawInFrame(pass);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_FLOAT_EQ(drawn[0].x, 120.0f);
  EXPECT_FLOAT_EQ(drawn[0].y, 2.0f);
  EXPECT_FLOAT_EQ(drawn[0].z, -400.0f);
  pass.Release();
  // The static outlives the test, so it must not go on pointing at an actor of a finished match.
  target = nullptr;
}

}  // namespace hud_markers_test

namespace hud_markers_test {

struct ICON_WORLD {
  int32_t option = 1, style = 0, button = 2;
  GAME_ACTOR* designated = nullptr;
  uint32_t play_flags = 1;
};
ICON_WORLD* iw = nullptr;

class HudButtonIcons : public HudMarkers {
 protected:
  void SetUp() override {
    HudMarkers::SetUp();
    iw = &icons_;
    HUD_SERVICES h = Presentation_GetHudServices();
    // Answers from the controller's slot, so assigning a user in a test is enough; a missing actor
    // or controller counts as no user.
    h.Player_GetControlUserIndex = [](GAME_ACTOR* a) { return a && a->controller ? a->controller->user_slot : -1; };
    Presentation_SetHudServices(h);
    HUD_COMPONENT_SERVICES s = Presentation_GetHudComponentServices();
    s.GameMode_GetUserIconOption = [](int32_t user) { return user >= 0 ? iw->option : 0; };
    s.GameMode_GetButtonIconStyle = [] { return iw->style; };
    // Textures get the same tokens as scenes, so NameOf can tell which sheet was chosen. They also
    // share the four name slots.
    s.Presentation_FindHudTexture = [](uint32_t name) { return reinterpret_cast<GFX_TEXTURE*>(SceneOf(name)); };
    s.Actor_GetDesignatedActor = [] { return iw->designated; };
    s.Controller_GetPassButton = [](int32_t, int32_t) { return iw->button; };
    s.Player_IsFlag0Set = [](const TEAM_GAME_RECORD*) { return static_cast<int32_t>(iw->play_flags & 1u); };
    s.Replay_IsReelPlaying = nullptr;
    s.Camera_IsDirectorActive = nullptr;
    Presentation_SetHudComponentServices(s);
    mate_ = Slot(Home(), 2);
    // The base's state 5 is too low for pass icons, which need 8 or more.
    world_.state = 9;
  }
  void TearDown() override {
    iw = nullptr;
    HudMarkers::TearDown();
  }
  ICON_WORLD icons_;
  GAME_ACTOR* mate_ = nullptr;
};

// Rows two to six each spoil one thing in the first: the option, the held button or the state.
// State 8 is tried with the user as the designated actor, and no other row has one.
TEST_F(HudButtonIcons, PassIconsNeedTheModifierTheIconOptionAndAGameStateOfEightOrMore) {
  struct CASE {
    const char* what;
    int32_t state, option, held;
    int32_t want;
  } cases[] = {{"held in live play", 9, 1, 1, 1},       {"no icon option", 9, 0, 1, 0},
               {"modifier not held", 9, 1, 0, 0},       {"state 7", 7, 1, 1, 0},
               {"state 5", 5, 1, 1, 0},                 {"state 2", 2, 1, 1, 0},
               {"state 8 with the designated", 8, 1, 1, 1}};
  PASS_ICON_COMPONENT& icons = Presentation_GetPassIconComponent();
  for (const CASE& c : cases) {
    world_.state = c.state;
    icons_.option = c.option;
    icons_.designated = c.state == 8 ? user_ : nullptr;
    // Bit 0x40 is the modifier that has to be held; the whole button word is overwritten, so
    // nothing else is pressed.
    user_->controller->buttons = c.held ? 0x40u : 0u;
    icons.Create();
    icons.Update(0.1f);
    EXPECT_EQ(icons.GetState(0).IsShownAt(2), c.want) << c.what;
    EXPECT_EQ(icons.IsVisible(mate_), c.want) << c.what;
    EXPECT_EQ(icons.IsVisible(user_), 0) << c.what << ": never over the source himself";
    EXPECT_EQ(icons.IsVisible(Slot(Away(), 2)), 0) << c.what << ": never over the other team";
    icons.Release();
  }
}

// The style is taken over during an update, so a change between updates leaves the old sheet in
// use. The second lookup goes through state 1 to show that one update moves the other state as
// well.
TEST_F(HudButtonIcons, TheSheetFollowsTheStyleFromTheNextUpdateAndCellsAreQuarters) {
  SWAP_ICON_COMPONENT& icons = Presentation_GetSwapIconComponent();
  icons.Create();
  icons.Update(0.1f);
  EXPECT_EQ(NameOf(reinterpret_cast<GFX_SCENE_INSTANCE*>(icons.GetState(0).GetSheet())),
            Util_HashNameConst("passicons"));
  icons_.style = 3;
  EXPECT_EQ(NameOf(reinterpret_cast<GFX_SCENE_INSTANCE*>(icons.GetState(0).GetSheet())),
            Util_HashNameConst("passicons")) << "until the next update";
  icons.Update(0.1f);
  EXPECT_EQ(icons.GetState(0).GetStyle(), 3);
  EXPECT_EQ(NameOf(reinterpret_cast<GFX_SCENE_INSTANCE*>(icons.GetState(1).GetSheet())),
            Util_HashNameConst("passicons_360"));
  icons.Release();
  // Cells run row by row over a 4 x 4 sheet: cell 13 is column 1 of row 3, hence (0.25, 0.75).
  struct CELL {
    int32_t cell;
    float u0, v0;
  } cells[] = {{0, 0.0f, 0.0f}, {3, 0.75f, 0.0f}, {5, 0.25f, 0.25f}, {13, 0.25f, 0.75f}};
  for (const CELL& c : cells) {
    float u0, v0, u1, v1;
    Presentation_GetButtonCell(c.cell, &u0, &v0, &u1, &v1);
    EXPECT_FLOAT_EQ(u0, c.u0) << c.cell;
    EXPECT_FLOAT_EQ(v0, c.v0) << c.cell;
    EXPECT_FLOAT_EQ(u1 - u0, 0.25f);
    EXPECT_FLOAT_EQ(v1 - v0, 0.25f);
  }
}

// After 1.75 the next step would land on 2.0, and the time is a third instead, so 2.0 itself is
// not seen. From there it climbs by quarters again, up to 1.5833 in the last frame.
TEST_F(HudButtonIcons, ThePlayCallTimeRunsToTwoThenLoopsFromAThird) {
  PlayCallComponent& calls = Presentation_GetPlayCallComponent();
  calls.Create();
  // Holding this button is what makes the user the caller, and it stays held to the end of the
  // test.
  user_->controller->buttons = 0x2000u;
  calls.Update(0.25f);
  ASSERT_EQ(calls.GetCaller(), user_);
  ASSERT_EQ(calls.GetRecord(1).shown, 1) << "the caller's team-mate";
  EXPECT_EQ(calls.GetRecord(5).shown, 0) << "not the other team";
  EXPECT_FLOAT_EQ(calls.GetRecord(1).time, 0.25f) << "time runs from the frame it shows";
  std::vector<float> times;
  for (int32_t f = 0; f < 12; ++f) {
    calls.Update(0.25f);
    times.push_back(calls.GetRecord(1).time);
  }
  const std::vector<float> want = {0.5f,  0.75f, 1.0f,        1.25f,        1.5f,         1.75f,
                                   0.33333334f, 0.58333334f, 0.83333334f, 1.08333334f, 1.33333334f, 1.58333334f};
  for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(times[i], want[i], 1e-5f) << i;
  // The button is still down, so the icons can only go away because of the cleared flag.
  icons_.play_flags = 0;
  calls.Update(0.25f);
  EXPECT_EQ(calls.GetRecord(1).shown, 0) << "the team's play-state flag 0 is gone";
  calls.Release();
}

}  // namespace hud_markers_test
