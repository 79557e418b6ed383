// The all-star contests as the program plays them: the shell's gameplay
// services, the default clips, the game start's order and the program's
// frame step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "camera/gameplay/gameplay_camera.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/ball/core/ball_game_order.h"
#include "gameplay/contests/dunk_contest_flow.h"
#include "gameplay/contests/dunk_prompts.h"
#include "engine/input/actor_controller.h"
#include "gameplay/contests/three_point_flow.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/courteval/contests/contest_queries.h"
#include "gameplay/courteval/contests/command_prompts.h"
#include "gameplay/courteval/contests/dunk_contest_update.h"
#include "gameplay/gametype/street/dunk_contest_step.h"
#include "gameplay/anim/courtside/contest_dunks.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/transitional_states.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/clips/anim_passes.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/stoppage/match_box_line.h"
#include "gameplay/players/stoppage/game_mode_predicates.h"
#include "gameplay/rules/stats/box_recorders.h"
#include "gameplay/rules/state/rules_catch.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/mode_local_values.h"
#include "league/game_mode/state/exit_request.h"
#include "presentation/overlay/overlay_elements.h"
#include "render/scene/scene_handlers.h"
#include "tests/shell/match/default_match.h"
#include "tests/support/clip_fixture.h"
#include "tools/model/model_writer.h"

namespace contest_match_test {

struct WORLD {
  std::vector<int32_t> states;
  int32_t skip = 0;  // the user presses the skip button this frame
  uint32_t (*pressed)(int32_t slot) = nullptr;
  uint32_t (*slot_pressed)(int32_t slot, int32_t frame) = nullptr;  // the players' poll reads it
  bool mode_wrapped = false;
  int32_t user = -1;  // the first contestant's user
};
WORLD& World() {
  static WORLD w;
  return w;
}

class CONTEST_MATCH : public match_fixture::GAME_START_TEST {
 protected:
  void TearDown() override {
    GameType_SetThreePointStateTrace(nullptr);
    GameType_SetPromptServices(nullptr);
    if (World().mode_wrapped) {
      PLAYER_MODE_SERVICES mode = *Player_GetModeServices();
      mode.input_pressed = World().slot_pressed;
      Player_SetModeServices(&mode);
    }
    GameType_SetDunkStateTrace(nullptr);
    CourtEval_SetContestDunkList(nullptr, 0);
    GameMode_ClearMatchExitRequest();
    GameMode_SetContestantCount(1);
    GameMode_SetPlayType(0);
    GameMode_SetPlayVariant(0);
    GameMode_SetAwayVacantPlaces(0);
    match_fixture::GAME_START_TEST::TearDown();
  }
  // After the shell's services: the fixture's team rows (the shell reads
  // the session's, which a test has none of), a contestant's points read
  // from his box line (the session's stats read the same count), and user
  // 0's skip button when the test presses it.
  static void Prepare(int32_t variant, int32_t contestants) {
    GAMEPLAY_MATCH_TEAMS teams = match_fixture::Teams();
    teams.home_team = [] { return &TeamRow(0); };
    teams.away_team = [] { return &TeamRow(1); };
    Player_SetMatchTeams(&teams);
    COURTEVAL_CONTEST_SERVICES court{};
    court.StatScope = [](const PLAYERDATA* p, int32_t, int32_t) {
      for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
        if (Actor_GetPlayerRow(a) == p) return Player_GetBoxPoints(Rules_GetPlayerGameRecord(a), 0);
      return 0;
    };
    court.GameType_GetContestBalls = &Ball_GetFirstBall;
    court.GameType_SetUpContest = &GameType_LoadRackScenes;
    CourtEval_SetContestServices(&court);
    CONTEST_FLOW_SERVICES s = GameType_GetContestFlowServices();
    World() = WORLD{};
    World().pressed = s.Online_GetInputPressed;
    s.Online_GetInputPressed = [](int32_t slot) {
      const uint32_t real = World().pressed ? World().pressed(slot) : 0u;
      return slot == 0 && World().skip ? real | 0x4u : real;
    };
    // The skip polls of the contests' flows go through the players' poll.
    PLAYER_MODE_SERVICES mode = *Player_GetModeServices();
    World().slot_pressed = mode.input_pressed;
    World().mode_wrapped = true;
    mode.input_pressed = [](int32_t slot, int32_t frame) {
      const uint32_t real = World().slot_pressed ? World().slot_pressed(slot, frame) : 0u;
      return slot == 0 && World().skip ? real | 0x4u : real;
    };
    Player_SetModeServices(&mode);
    // The first contestant's user when the test gives him one.
    s.FrontEndPage_GetContestUser = [](int32_t contestant) { return contestant == 0 ? World().user : -1; };
    GameType_SetContestFlowServices(&s);
    GameMode_SetPlayType(4);
    GameMode_SetPlayVariant(variant);
    GameMode_SetContestantCount(contestants);
  }
  // The game frame, then the marker pass of the frame's drawing, which
  // steps the dunk prompts.
  static void StepWithMarkers() {
    default_match::DEFAULT_MATCH::Step();
    CourtEval_DrawCommandSequences();
  }
  static void Press() {
    World().skip = 1;
    default_match::DEFAULT_MATCH::Step();
    World().skip = 0;
  }
  static int32_t Points(int32_t entry, const ContestEntry* entries = GameType_GetThreePointEntries()) {
    const PLAYERDATA* p = entries[entry].player;
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
      if (Actor_GetPlayerRow(a) == p) return Player_GetBoxPoints(Rules_GetPlayerGameRecord(a), 0);
    return -1;
  }
};

// Two computer shooters: the start waits for the skip button; each walks
// his racks for his minute, takes the racked balls and scores some; the
// round ends with one of them ahead, the winner waits for the button and
// the leave state asks for the match's end. The racks wear the colours of
// the contest's package, as the game loader loads it for this contest.
TEST_F(CONTEST_MATCH, AThreePointContestRunsFromItsStartToTheEndOfTheMatch) {
  default_match::DEFAULT_MATCH match;
  std::vector<uint8_t> racks;
  ASSERT_EQ(model_writer::ModelWriter_BuildContestRackPackage(&racks), 1);
  match.clips.files.Add("three_pt_shootout.iff", racks);
  Util_RegisterResourceHandler(Gfx_GetSceneResourceHandler());
  KZSTATICCONTEXT rack_context;
  std::vector<uint8_t> rack_work(64 * 1024);
  ASSERT_EQ(Util_LoadContext(&rack_context, "three_pt_shootout.iff"_kzhash, u"pkgmem:three_pt_shootout.iff", 0,
                             &match.clips.heap.list, nullptr, rack_work.data(), static_cast<uint32_t>(rack_work.size()),
                             0, package_test::kTag, __LINE__),
            1);
  Prepare(1, 2);
  GameType_SetThreePointStateTrace([](int32_t s) { World().states.push_back(s); });
  default_match::DEFAULT_MATCH::Start(5);
  for (int32_t f = 0; f < 90; ++f) default_match::DEFAULT_MATCH::Step();
  ASSERT_EQ(GameType_GetThreePointState(), THREE_POINT_STATE_CONTEST_START) << "waits for the button";
  Press();
  for (int32_t f = 0; f < 60 * 200 && GameType_GetThreePointState() != THREE_POINT_STATE_WINNER; ++f)
    default_match::DEFAULT_MATCH::Step();
  ASSERT_EQ(GameType_GetThreePointState(), THREE_POINT_STATE_WINNER);
  const std::vector<int32_t> turns = {1, 2, 3, 4, 5, 6, 7, 8, 3, 4, 5, 6, 7, 8, 9, 10};
  EXPECT_EQ(World().states, turns);
  const int32_t a = Points(0), b = Points(1);
  EXPECT_GT(a, 0);
  EXPECT_GT(b, 0);
  EXPECT_NE(a, b);
  // The contest's set-up readied the rack block; each release was marked.
  EXPECT_EQ(GameType_GetRackBlock()->set_up, 1);
  EXPECT_EQ(GameType_GetRackBlock()->timing.result, 0.8f);
  EXPECT_GT(GameType_GetRackBlock()->timing.release, 0.0f);
  EXPECT_LE(a, 30);
  EXPECT_LE(b, 30);
  float colour[4];
  GAME_BALL* ball5 = Ball_GetFirstBall();
  while (ball5 && ball5->index != 5) ball5 = ball5->next;
  GameType_GetBallRackColour(colour, ball5);
  EXPECT_EQ(colour[2], model_writer::CONTEST_RACK_COLOURS[1][2]) << "ball 5 is on the blue rack";
  EXPECT_EQ(GameMode_IsMatchExitRequested(), 0);
  for (int32_t f = 0; f < 120; ++f) default_match::DEFAULT_MATCH::Step();
  EXPECT_EQ(GameType_GetThreePointState(), THREE_POINT_STATE_WINNER) << "the winner waits";
  Press();
  EXPECT_EQ(World().states.back(), THREE_POINT_STATE_LEAVE);
  EXPECT_EQ(GameMode_IsMatchExitRequested(), 1);
  EXPECT_EQ(GameMode_GetMatchExitKind(), GAMEMODE_EXIT_END);
  GameType_ReleaseRackScenes();
  rack_context.Unload();
  Gfx_GetSceneResourceHandler()->Unlink();
}

// A three-point contest parks all but one away player; a default match
// started after it in the same process plays five a side again.
TEST_F(CONTEST_MATCH, AMatchAfterAThreePointContestParksNoOne) {
  {
    default_match::DEFAULT_MATCH match;
    std::vector<uint8_t> racks;
    ASSERT_EQ(model_writer::ModelWriter_BuildContestRackPackage(&racks), 1);
    match.clips.files.Add("three_pt_shootout.iff", racks);
    Util_RegisterResourceHandler(Gfx_GetSceneResourceHandler());
    KZSTATICCONTEXT rack_context;
    std::vector<uint8_t> rack_work(64 * 1024);
    ASSERT_EQ(Util_LoadContext(&rack_context, "three_pt_shootout.iff"_kzhash, u"pkgmem:three_pt_shootout.iff", 0,
                               &match.clips.heap.list, nullptr, rack_work.data(),
                               static_cast<uint32_t>(rack_work.size()), 0, package_test::kTag, __LINE__),
              1);
    Prepare(1, 2);
    default_match::DEFAULT_MATCH::Start(3);
    for (int32_t f = 0; f < 90; ++f) default_match::DEFAULT_MATCH::Step();
    Press();
    for (int32_t f = 0; f < 120; ++f) default_match::DEFAULT_MATCH::Step();
    EXPECT_GT(GameMode_GetAwayVacantPlaces(), 0) << "the contest parks the waiting contestants";
    GameType_ReleaseRackScenes();
    rack_context.Unload();
    Gfx_GetSceneResourceHandler()->Unlink();
  }
  GameMode_ClearMatchExitRequest();
  GameMode_SetContestantCount(1);
  GameMode_SetPlayType(0);
  GameMode_SetPlayVariant(0);
  default_match::DEFAULT_MATCH match;
  default_match::DEFAULT_MATCH::Start(7);
  for (int32_t f = 0; f < 60; ++f) default_match::DEFAULT_MATCH::Step();
  EXPECT_EQ(GameMode_GetAwayVacantPlaces(), 0);
  EXPECT_EQ(GameMode_GetHomeVacantPlaces(), 0);
  int32_t parked = 0, players = 0;
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
    ++players;
    if (a->flags & 1u) ++parked;
  }
  EXPECT_EQ(players, 10);
  EXPECT_EQ(parked, 0) << "no player is left parked by the contest";
}

// The dunk contest of two computer contestants with an empty dunk list:
// each fetches a ball and waits out the choice (no dunk is chosen, so none
// is tried; the shots a waiting contestant puts up are no contest dunks and
// score nothing); both end the round at 0, tie, and a tie-break round
// starts with both still in.
TEST_F(CONTEST_MATCH, ADunkContestRunsItsTurnsIntoATieBreak) {
  default_match::DEFAULT_MATCH match;
  Prepare(2, 2);
  static const ANIM_CONTEST_DUNK_ENTRY none{};
  CourtEval_SetContestDunkList(&none, 0);
  GameType_SetDunkStateTrace([](int32_t s) { World().states.push_back(s); });
  default_match::DEFAULT_MATCH::Start(3);
  int32_t rounds = 0, stopped = 0;
  for (int32_t f = 0; f < 60 * 200 && rounds < 2; ++f) {
    default_match::DEFAULT_MATCH::Step();
    stopped += GameType_GetCurrentStateId() != GAME_STATE_LIVE;
    rounds = 0;
    for (int32_t s : World().states) rounds += s == DUNK_STATE_ROUND_START;
  }
  ASSERT_EQ(rounds, 2);
  EXPECT_EQ(stopped, 0) << "no ball out of bounds stops the contest";
  // The tie-break's round start hands on to its first turn at once.
  // (Its first turn may run on within the same frame.)
  const std::vector<int32_t> expected = {1, 2, 3, 4, 5, 6, 7, 8, 3, 4, 5, 6, 7, 8, 13, 2, 3, 4};
  ASSERT_GE(World().states.size(), expected.size());
  EXPECT_EQ(std::vector<int32_t>(World().states.begin(), World().states.begin() + static_cast<long>(expected.size())),
            expected);
  for (int32_t i = 0; i < 2; ++i) {
    EXPECT_NE(GameType_GetDunkEntries()[i].player, nullptr);
    EXPECT_EQ(GameType_GetDunkEntries()[i].done, 0) << "a tie keeps both in";
    EXPECT_EQ(Points(i, GameType_GetDunkEntries()), 0);
  }
  EXPECT_EQ(GameMode_GetContestantCount(), 2);
  EXPECT_EQ(GameMode_IsMatchExitRequested(), 0);
}

// The same contest with the shipped dunk list: each computer contestant
// fetches a ball, chooses a dunk, walks to its take-off point, answers the
// line prompts, dunks (the stack prompts in the air), lands and walks to
// his seat (the clip's landing step stepped by its input step). A
// computer answers each prompt by chance, so some dunks are
// missed (and one that drops in off the rim scores nothing): the rounds
// run until one contestant alone has the best points, and the winner waits
// for the skip.
TEST_F(CONTEST_MATCH, ADunkContestOfChosenDunksIsDecidedByPlay) {
  default_match::DEFAULT_MATCH match;
  Prepare(2, 2);
  // Each line runs to the hit point over the chosen dunk's take-off point.
  static std::vector<float> off;
  static std::vector<int32_t> made;  // each dunk: its stack answered in time
  static std::vector<int32_t> landed;  // each turn's input prompt: 7 stepped to done
  off.clear();
  made.clear();
  landed.clear();
  GameType_SetDunkStateTrace([](int32_t s) {
    World().states.push_back(s);
    if (s == DUNK_STATE_RESET_DUNKERS) {
      const GAMETYPE_CONTEST_INPUT_PROMPT* p = GameType_GetContestInputPrompt();
      landed.push_back(p && p->step == DUNK_STATE_AFTER_DUNK && p->done);
    }
    if (s == DUNK_STATE_AFTER_DUNK) made.push_back(GameType_GetStackPenalty() < 1.0f);
    if (s != DUNK_STATE_DUNK) return;  // the line was set up on entering state 9
    const DunkContestFlow* f = GameType_GetDunkContestFlow();
    float takeoff[4];
    ASSERT_EQ(Anim_GetDunkTakeoffPoint(f->contestant, static_cast<const ANIM_CONTEST_DUNK_ENTRY*>(f->dunk), f->variant,
                                       takeoff),
              1);
    const float* hit = GameType_GetLineSequence()->hit_point;
    off.push_back(std::hypot(hit[0] - takeoff[0], hit[2] - takeoff[2]));
    EXPECT_NEAR(hit[1], 213.36f, 0.01f);
  });
  default_match::DEFAULT_MATCH::Start(1);
  // The stack prompts slow the game to a sixth while they are asked;
  // after his dunk each contestant turns to centre court and starts his
  // celebration (the flow's reset of the dunkers sends him to his seat).
  int32_t slowed = 0, followed = 0, turns = 0;
  std::vector<GAME_ACTOR*> celebrants;
  for (int32_t f = 0; f < 60 * 1200 && GameType_GetDunkState() != DUNK_STATE_WINNER; ++f) {
    StepWithMarkers();
    const GAME_SPEED_RAMP* ramp = Player_GetSpeedRamp();
    if (ramp->active && ramp->low == 1.0f / 6.0f) slowed += GameType_GetDunkState() == DUNK_STATE_STACK_PROMPTS;
    if (GAME_ACTOR* d = GameType_GetDunker()) {
      if (Behavior_IsTopRow(d, &GameType_DunkCelebrate) && std::find(celebrants.begin(), celebrants.end(), d) == celebrants.end())
        celebrants.push_back(d);
      // The gameplay camera follows the contestant whose turn it is; the
      // orbit camera looks at the rim he attacks.
      followed += Camera_GetFollowedPlayer() == d;
      if (turns++ % 120 == 0) {
        CAMERA_GAMEPLAY orbit;
        orbit.SetPreset(6);
        KZVECTOR4 p{}, v{};
        orbit.GetFocusTarget(&p, &v);
        EXPECT_FLOAT_EQ(p.z, 1324.445f * static_cast<float>(Player_GetAttackDirection(d)));
      }
    }
  }
  EXPECT_EQ(followed, turns);
  EXPECT_GT(turns, 0);
  ASSERT_EQ(GameType_GetDunkState(), DUNK_STATE_WINNER);
  EXPECT_GT(slowed, 0);
  EXPECT_EQ(celebrants.size(), 2u);
  // Every turn of every round played its dunk.
  const std::vector<int32_t> turn = {3, 4, 5, 6, 9, 10, 12, 7, 8};
  std::vector<int32_t> expected = {1, 2};
  const int32_t rounds = static_cast<int32_t>(std::count(World().states.begin(), World().states.end(), DUNK_STATE_ROUND_END));
  for (int32_t r = 0; r < rounds; ++r) {
    if (r > 0) expected.push_back(DUNK_STATE_ROUND_START);
    for (int32_t k = 0; k < 2; ++k) expected.insert(expected.end(), turn.begin(), turn.end());
    expected.push_back(DUNK_STATE_ROUND_END);
  }
  expected.push_back(DUNK_STATE_WINNER);
  EXPECT_EQ(World().states, expected);
  ASSERT_EQ(made.size(), static_cast<size_t>(2 * rounds));
  EXPECT_EQ(landed, std::vector<int32_t>(made.size(), 1)) << "the clip's landing step, then its input step";
  for (float d : off) EXPECT_LT(d, 1.0f);
  // Tied rounds came first; the last had one make and one miss, and a
  // made dunk is two points.
  for (int32_t r = 0; r + 1 < rounds; ++r) EXPECT_EQ(made[2 * r], made[2 * r + 1]) << "round " << r;
  EXPECT_NE(made[2 * rounds - 2], made[2 * rounds - 1]);
  const ContestEntry* e = GameType_GetDunkEntries();
  const int32_t winner = made[2 * rounds - 2] ? 0 : 1;
  EXPECT_EQ(Points(winner, e) - Points(1 - winner, e), 2) << "a missed dunk scores nothing";
  EXPECT_EQ(Player_GetSpeedRamp()->active, 0) << "the game is back to full speed";
  for (int32_t f = 0; f < 120; ++f) StepWithMarkers();
  EXPECT_EQ(GameType_GetDunkState(), DUNK_STATE_WINNER) << "the winner waits for the skip";
  Press();
  EXPECT_EQ(GameMode_IsMatchExitRequested(), 1);
}

// The shell's overlay and animation entries of the flows: the ready
// element shows in layer 1 (none while the registry has no record), hides
// by itself and is spared by the flows' hide-all, which hides the others;
// the shipped contest dunks carry no run-up event, a clip with event 1
// does, and the run-up start plays the chosen dunk; seated and off one's feet are the seat word's.
TEST_F(CONTEST_MATCH, TheShellsReadyElementHideAllRunUpAndSeatEntries) {
  default_match::DEFAULT_MATCH match;
  Prepare(2, 2);
  default_match::DEFAULT_MATCH::Start(3);
  const CONTEST_FLOW_SERVICES& s = GameType_GetContestFlowServices();
  OVERLAY_MANAGER* m = Overlay_GetManager();
  *m = OVERLAY_MANAGER{};
  EXPECT_EQ(s.Overlay_ShowReadyElement(DUNK_READY_ELEMENT), 0) << "no record to show";
  Overlay_Init(m, 0, 0);
  OVERLAY_ELEMENT* other = Overlay_Show(m, 5, 0);
  ASSERT_NE(other, nullptr);
  ASSERT_EQ(s.Overlay_ShowReadyElement(DUNK_READY_ELEMENT), 1);
  int32_t layer = -1;
  OVERLAY_ELEMENT* ready = Overlay_FindElement(m, DUNK_READY_ELEMENT, &layer);
  ASSERT_NE(ready, nullptr);
  EXPECT_EQ(layer, 1);
  EXPECT_EQ(ready->flags & (OVERLAY_FLAG_VISIBLE | OVERLAY_FLAG_AUTO_HIDE | OVERLAY_FLAG_HIDE_ALL),
            OVERLAY_FLAG_VISIBLE | OVERLAY_FLAG_AUTO_HIDE);
  EXPECT_EQ(s.Overlay_ShowReadyElement(DUNK_READY_ELEMENT), 1);
  EXPECT_EQ(Overlay_FindElement(m, DUNK_READY_ELEMENT, nullptr), ready) << "already shown";
  s.Overlay_HideAll();
  EXPECT_EQ(other->flags & OVERLAY_FLAG_VISIBLE, 0u);
  EXPECT_EQ(ready->flags & OVERLAY_FLAG_VISIBLE, OVERLAY_FLAG_VISIBLE);
  *m = OVERLAY_MANAGER{};
  int32_t count = 0;
  const ANIM_CONTEST_DUNK_ENTRY* list = CourtEval_GetContestDunkList(&count);
  ASSERT_GT(count, 0);
  for (int32_t i = 0; i < count; ++i) {
    ASSERT_NE(list[i].dunk.clip, nullptr);
    EXPECT_EQ(s.Anim_DunkHasRunUpEvent(&list[i], 0), 0) << i;
    EXPECT_EQ(s.Anim_DunkHasRunUpEvent(&list[i], 1), 0) << i;
  }
  EXPECT_EQ(s.Anim_DunkHasRunUpEvent(nullptr, 0), 0);
  CLIP_DESCRIPTION d = clip_fixture::Plain(31);
  d.events.push_back({1, 0.2f, {}});
  clip_fixture::WINDOW_CLIP run_up(d);
  ANIM_CONTEST_DUNK_ENTRY entry = list[0];
  entry.dunk.mirrored_clip = run_up.Clip();
  EXPECT_EQ(s.Anim_DunkHasRunUpEvent(&entry, 0), 0);
  EXPECT_EQ(s.Anim_DunkHasRunUpEvent(&entry, 1), 1) << "the variant's clip";
  // The run-up start plays the chosen dunk's clip: the dunker jumps at the rim.
  GAME_ACTOR* dunker = Player_GetTeamGameRecord(1)->first_player;
  ASSERT_NE(dunker, nullptr);
  DunkContestFlow* f = GameType_GetDunkContestFlow();
  f->dunk = &list[0];
  f->variant = 0;
  f->dunk_actors[1] = nullptr;
  s.Anim_StartRunUpDunk(dunker);
  EXPECT_EQ(dunker->anim_state->desc, &ANIM_STATE_APPROACH_JUMP);
  f->dunk = nullptr;
  // Seated and off one's feet by the seat word.
  GAME_ACTOR* a = Actor_GetFirstPlayer();
  ASSERT_NE(a, nullptr);
  const int32_t kept = a->anim_state->seat_state;
  struct SEAT {
    int32_t word, seated, off_feet;
  } seats[] = {{0, 0, 0}, {7, 0, 0}, {1, 1, 1}, {2, 1, 1}, {8, 1, 1}, {3, 0, 1}, {6, 0, 1}};
  for (const SEAT& c : seats) {
    a->anim_state->seat_state = c.word;
    EXPECT_EQ(s.Anim_IsSeated(a), c.seated) << c.word;
    EXPECT_EQ(s.Anim_IsOffFeet(a), c.off_feet) << c.word;
  }
  a->anim_state->seat_state = kept;
  EXPECT_EQ(s.Anim_IsSeated(nullptr), 0);
}

}  // namespace contest_match_test
