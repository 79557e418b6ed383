// The game type's routines the shell hands to lower tables, seen in a
// match: the multi-actor shot release's answer is the game type's, a street
// game's defenders tighten on shooters by range, and the rules' block,
// expired shot clock and last seconds of a period sound the game type's
// cues.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <new>
#include <vector>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/ball/core/ball_credit.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/coach/sound_cues.h"
#include "gameplay/courteval/defence/help_coordinator.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/street/horse_game.h"
#include "gameplay/gametype/street/horse_shot.h"
#include "gameplay/gametype/street/horse_shot_state.h"
#include "gameplay/gametype/normal/rule_presets.h"
#include "gameplay/gametype/street/street_games.h"
#include "gameplay/multianim/ball/shot_start.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/fouls/whistles.h"
#include "league/game_mode/season/sim_records.h"
#include "shell/main/league/sim_services.h"
#include "tests/shell/match/default_match.h"

namespace gametype_gaps_match_test {
namespace {

using default_match::DEFAULT_MATCH;

// Records the cues the game type plays for a test's scope.
struct SOUND_RECORDER {
  static inline std::vector<uint32_t> played;
  static inline const GAME_ACTOR* at = nullptr;
  GAMETYPE_SOUND_SERVICES saved = GameType_GetSoundServices();
  SOUND_RECORDER() {
    played.clear();
    at = nullptr;
    GameType_GetSoundServices().play = [](uint32_t hash, const GAME_ACTOR* actor, const GAME_BALL*, float,
                                          GAMETYPE_SOUND_END, void*) {
      played.push_back(hash);
      at = actor;
      return 0;
    };
  }
  ~SOUND_RECORDER() { GameType_GetSoundServices() = saved; }
  SOUND_RECORDER(const SOUND_RECORDER&) = delete;
  SOUND_RECORDER& operator=(const SOUND_RECORDER&) = delete;
};

class GAMETYPE_GAPS : public match_fixture::GAME_START_TEST {
 protected:
  // A test may make a game type of its own current; it goes on leaving.
  void TearDown() override {
    GameType_DestroyCurrent();
    match_fixture::GAME_START_TEST::TearDown();
  }
};
class GAMETYPE_GAPS_HORSE : public default_match::HORSE_MATCH_TEST {};

// A block recorded by the rules plays the cue its blocker's animation
// names in event 144, at the blocker.
TEST_F(GAMETYPE_GAPS, ARecordedBlockPlaysTheCueOfTheBlockersAnimation) {
  DEFAULT_MATCH match;
  DEFAULT_MATCH::Start(1);
  GAME_ACTOR* blocker = Actor_GetFirstPlayer();
  ASSERT_NE(blocker, nullptr);
  SOUND_RECORDER sounds;
  static int32_t character = 0;
  GAMETYPE_SOUND_SERVICES& s = GameType_GetSoundServices();
  s.anim_category = [](const GAME_ACTOR*) { return 0x0d; };
  s.anim_event_char = [](const GAME_ACTOR*, int32_t event) { return event == 144 ? character : 0; };
  s.contact_profile = nullptr;
  const float point[4] = {0.0f, 300.0f, 0.0f, 1.0f};
  struct CASE {
    int32_t character;
    std::vector<uint32_t> sounds;
  } cases[] = {{';', {0x59fcd713u}}, {'<', {0x1d77ac2cu, 0xb931fbb0u}}, {'x', {}}};
  for (const CASE& c : cases) {
    character = c.character;
    SOUND_RECORDER::played.clear();
    SOUND_RECORDER::at = nullptr;
    Rules_RecordBlockTouch(Ball_GetCurrentBall(), blocker, point, 0);
    EXPECT_EQ(SOUND_RECORDER::played, c.sounds) << static_cast<char>(c.character);
    if (!c.sounds.empty()) EXPECT_EQ(SOUND_RECORDER::at, blocker);
  }
}

// The shot clock running out in live play sounds the buzzer once (before
// the violation's whistle), when a rules node is due; with none due no
// buzzer sounds.
TEST_F(GAMETYPE_GAPS, TheShotClockRunningOutSoundsTheBuzzerOnce) {
  for (const int32_t due : {1, 0}) {
    DEFAULT_MATCH match;
    ASSERT_NE(DEFAULT_MATCH::ToLiveHolder(3), nullptr);
    ASSERT_EQ(Rules_IsShotClockActive(), 1);
    SOUND_RECORDER sounds;
    static int32_t buzzer_due = 0;
    buzzer_due = due;
    GameType_GetSoundServices().buzzer_due = [] { return buzzer_due; };
    Rules_GetShotClockTimer()->value = 0.0f;
    Rules_CheckShotClock(1.0f / 60.0f);
    Rules_CheckShotClock(1.0f / 60.0f);
    const std::vector<uint32_t>& played = SOUND_RECORDER::played;
    EXPECT_EQ(std::count(played.begin(), played.end(), 0x8368deabu), due) << "due " << due;
    if (due) EXPECT_EQ(played.front(), 0x8368deabu);
  }
}

// The last four whole seconds of the game clock each sound the countdown
// tick once, while the game clock shows less than the shot clock.
TEST_F(GAMETYPE_GAPS, TheLastFourSecondsOfAPeriodTickOnceEach) {
  DEFAULT_MATCH match;
  ASSERT_NE(DEFAULT_MATCH::ToLiveHolder(3), nullptr);
  SOUND_RECORDER sounds;
  Rules_GetGameClockTimer()->value = 6.5f;
  Rules_GetShotClockTimer()->value = 20.0f;
  for (int32_t f = 0; f < 8 * 60 && Rules_GetGameClockTimer()->value > 0.0f; ++f) DEFAULT_MATCH::Step();
  ASSERT_LE(Rules_GetGameClockTimer()->value, 0.0f) << "the game clock did not run down";
  const std::vector<uint32_t>& played = SOUND_RECORDER::played;
  EXPECT_EQ(std::count(played.begin(), played.end(), 0x3bd31aabu), 4);
}

// A street game adds the shooter's range to how tightly a defender guards
// him; the normal game does not. Hot scorers get their own term either
// way, so only the others can show it.
TEST_F(GAMETYPE_GAPS, AStreetGamesDefendersGuardTighterByTheShootersRange) {
  DEFAULT_MATCH match;
  ASSERT_NE(DEFAULT_MATCH::ToLiveHolder(3), nullptr);
  struct PAIR {
    GAME_ACTOR* defender;
    GAME_ACTOR* opponent;
    float normal;
  };
  std::vector<PAIR> pairs;
  for (GAME_ACTOR* d = Actor_GetFirstPlayer(); d; d = d->next_actor)
    for (GAME_ACTOR* o = Actor_GetFirstPlayer(); o; o = o->next_actor)
      if (d->team != o->team && Actor_GetCourtSlot(d) > 0 && Actor_GetCourtSlot(o) > 0)
        pairs.push_back({d, o, CourtEval_GetAutoTightness(d, o)});
  ASSERT_FALSE(pairs.empty());
  ASSERT_EQ(GameType_GetCurrent() ? GameType_GetCurrent()->IsStreetGame() : 0, 0);
  GameTypeRules rules;
  GameType_InitRules(&rules);
  GameType_SetCurrent(new (GameType_GetObjectStorage(sizeof(GAMETYPE_HALFCOURT))) GAMETYPE_HALFCOURT(rules, 21, 0));
  int32_t tighter = 0;
  for (const PAIR& p : pairs) {
    const float street = CourtEval_GetAutoTightness(p.defender, p.opponent);
    EXPECT_GE(street, p.normal);
    tighter += street > p.normal;
  }
  EXPECT_GT(tighter, 0);
}

// The multi-actor shot release answers what the game type answers: the
// normal game leaves the shot to its caller, HORSE takes it over and counts
// it only for its armed shooter in the HORSE shot state.
TEST_F(GAMETYPE_GAPS, TheNormalGameLeavesAMultiActorReleaseToItsCaller) {
  DEFAULT_MATCH match;
  GAME_ACTOR* holder = DEFAULT_MATCH::ToLiveHolder(5);
  ASSERT_NE(holder, nullptr);
  MULTIANIM_SHOT_RECORD shot{};
  shot.ball = Ball_GetCurrentBall();
  EXPECT_EQ(MultiAnim_OnShotReleased(&shot, holder), 0);
}

TEST_F(GAMETYPE_GAPS_HORSE, HorseTakesOverAMultiActorReleaseAndCountsOnlyTheArmedShot) {
  DEFAULT_MATCH match;
  auto* horse = StartHorse(2, 7);
  for (int32_t f = 0; f < 30 * 60 * 60 && !HorseShot_IsInShotState(horse->GetCurrentShooter()); ++f)
    DEFAULT_MATCH::Step();
  GAME_ACTOR* shooter = horse->GetCurrentShooter();
  ASSERT_TRUE(HorseShot_IsInShotState(shooter));
  const float spot[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  horse->ArmShot(0, spot, 1.0f);
  MULTIANIM_SHOT_RECORD shot{};
  shot.ball = Ball_GetCurrentBall();
  ASSERT_NE(shot.ball, nullptr);
  shot.ball->flags &= ~HORSE_BALL_COUNTING;
  EXPECT_EQ(MultiAnim_OnShotReleased(&shot, shooter), 1);
  EXPECT_NE(shot.ball->flags & HORSE_BALL_COUNTING, 0u);
  for (GAME_ACTOR* other : {horse->GetShooter(0), horse->GetShooter(1)}) {
    if (other == shooter) continue;
    EXPECT_EQ(MultiAnim_OnShotReleased(&shot, other), 1);
    EXPECT_EQ(shot.ball->flags & HORSE_BALL_COUNTING, 0u);
  }
}

// The live simulation's starting list puts the match players on the court
// first: a player is on it while an on-court actor plays him; the bench
// and no player are not.
TEST_F(GAMETYPE_GAPS, TheSimulationsOnCourtTestFollowsTheOnCourtActors) {
  DEFAULT_MATCH match;
  DEFAULT_MATCH::Start(2);
  Main_InstallSimServices();
  const auto on_court = GameMode_GetSimServices().is_on_court;
  ASSERT_NE(on_court, nullptr);
  int32_t court = 0, bench = 0;
  for (int32_t side = 0; side < 2; ++side) {
    const TEAM_GAME_RECORD* team = Player_GetTeamGameRecord(side);
    ASSERT_NE(team, nullptr);
    for (GAME_ACTOR* a = team->first_player; a; a = Actor_GetNextTeammate(a), ++court)
      EXPECT_EQ(on_court(Actor_GetPlayerRow(a)), 1) << "side " << side << " slot " << Actor_GetCourtSlot(a);
    for (GAME_ACTOR* a = team->first_bench; a; a = Actor_GetNextTeammate(a), ++bench)
      EXPECT_EQ(on_court(Actor_GetPlayerRow(a)), 0) << "side " << side;
  }
  EXPECT_EQ(court, 10);
  EXPECT_GT(bench, 0);
  EXPECT_EQ(on_court(nullptr), 0);
}

}  // namespace
}  // namespace gametype_gaps_match_test
