#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/math/random.h"
#include "engine/memory/window.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/stoppage/match_box_line.h"
#include "gameplay/rules/stats/box_recorders.h"
#include "gameplay/rules/stats/stat_hooks.h"
#include "league/records/player_data.h"
#include "stats/trackers/stat_trackers.h"
#include "tests/support/match_fixture.h"

namespace stat_trackers_test {

constexpr float kFrame = 1.0f / 60.0f;

// Home's slot-1 player holds the ball in live play and passes to slot 2.
class StatTrackers : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    StageHomePass();
    passer_ = Slot(Home(), 1);
    receiver_ = Slot(Home(), 2);
    ball_ = Ball_GetCurrentBall();
    Stats_BeginTrackers();
    Rules_StatOnShotStart(nullptr);  // outside state 14
  }
  void TearDown() override {
    Stats_EndTrackers();
    GameTimer_SetRootSeconds(0.0f);
    MATCH_TEST::TearDown();
  }
  void PassAndCatch() {
    Stats_OnAssistPass(passer_, receiver_);
    Stats_OnCatchPass(passer_, receiver_);
    Ball_AttachToActor(ball_, receiver_);
    Stats_OnAssistCatch(receiver_);
    Stats_OnCatchHolder(receiver_);
  }
  // Frames of holding, the receiver moving at speed (cm/s) toward (+) or
  // away from (-) the basket his team attacks.
  void Hold(float seconds, float speed = 0.0f) {
    const float d = static_cast<float>(Actor_GetAttackDirection(receiver_->team));
    for (int32_t i = 0; i < static_cast<int32_t>(seconds * 60.0f + 0.5f); ++i) {
      receiver_->physics->position[2] += d * speed * kFrame;
      GameTimer_SetRootSeconds(GameTimer_GetRootSeconds() + kFrame);
      Stats_UpdateTrackers(kFrame);
    }
  }
  static int32_t Assists(const GAME_ACTOR* a) { return Rules_GetPlayerGameRecord(a)->period_groups[0][4]; }

  GAME_ACTOR* passer_ = nullptr;
  GAME_ACTOR* receiver_ = nullptr;
  GAME_BALL* ball_ = nullptr;
};

TEST_F(StatTrackers, HoldCreditDecidesTheAssistChance) {
  struct CASE {
    float seconds, speed, probability;
  };
  // Credit 0 -> 1; standing 2 s: 3.0 -> 0.8; 2.7 s: 4.05 -> 0; moving away
  // 4 per second (a frame past 1 s, as sixty frame credits sum to just under
  // 4.0) -> 0; 1 s at 268 cm/s toward the basket: 1.0 -> 1.
  Util_GetGameRandomGenerator().Seed(7);
  for (const CASE& c : {CASE{0, 0, 1.0f}, CASE{2.0f, 0, 0.8f}, CASE{2.7f, 0, 0.0f}, CASE{61.0f / 60.0f, -100.0f, 0.0f},
                        CASE{1.0f, 268.224f, 1.0f}}) {
    PassAndCatch();
    Hold(c.seconds, c.speed);
    Stats_DecideAssist(receiver_, ball_);
    float credit = 0.0f, probability = -1.0f;
    Stats_GetLastAssistRecord(&credit, nullptr, &probability);
    EXPECT_NEAR(probability, c.probability, 1e-3f) << c.seconds << " s at " << c.speed << ", credit " << credit;
    if (c.probability == 1.0f) EXPECT_EQ(Stats_GetLastAssister(), Actor_GetPlayerRow(passer_));
    if (c.probability == 0.0f) EXPECT_EQ(Stats_WasLastShotAssisted(), 0) << c.seconds << " p " << probability;
  }
}

// The pending pass lives from the pass to its receiver's catch: any other
// new holder (a team-mate's gather, the passer himself, an opponent, none)
// or a missed shot in between clears it, and the next basket is no assist.
TEST_F(StatTrackers, ThePendingPassSurvivesOnlyItsReceiversCatch) {
  struct CASE {
    const char* what;
    GAME_ACTOR* holder;
    bool miss;
    bool assisted;
  };
  const CASE cases[] = {
      {"the receiver catches it", receiver_, false, true},
      {"a team-mate gathers it", Slot(Home(), 3), false, false},
      {"the passer gets it back", passer_, false, false},
      {"an opponent catches it", Slot(Away(), 1), false, false},
      {"no new holder", nullptr, false, false},
      {"a miss after the catch", receiver_, true, false},
  };
  for (const CASE& c : cases) {
    Stats_OnAssistPass(passer_, receiver_);
    Stats_OnAssistCatch(c.holder);
    if (c.holder != receiver_) Stats_OnAssistCatch(receiver_);  // the ball reaches him afterwards
    if (c.miss) Stats_CancelAssistOnMiss();
    Hold(0.5f);
    Stats_DecideAssist(receiver_, ball_);
    EXPECT_EQ(Stats_WasLastShotAssisted(), c.assisted ? 1 : 0) << c.what;
    EXPECT_EQ(Stats_GetLastAssister(), c.assisted ? Actor_GetPlayerRow(passer_) : nullptr) << c.what;
  }
}

TEST_F(StatTrackers, AnAssistCreditsBothLinesAndReadsQuick) {
  const int32_t before = Assists(passer_);
  PassAndCatch();
  Hold(0.5f);
  Stats_DecideAssist(receiver_, ball_);
  ASSERT_EQ(Stats_WasLastShotAssisted(), 1);
  EXPECT_EQ(Stats_WasLastAssistQuick(), 1);
  EXPECT_EQ(Assists(passer_), before + 1);
  EXPECT_EQ(Rules_GetPlayerGameRecord(receiver_)->period_groups[0][3], 2);  // assisted points
  // The tracker switched off answers nothing.
  Stats_EndAssistTracker();
  EXPECT_EQ(Stats_WasLastShotAssisted(), 0);
  EXPECT_EQ(Stats_GetLastAssister(), nullptr);
}

TEST_F(StatTrackers, PassesThatRecordNothing) {
  struct CASE {
    const char* what;
    int32_t state;
    bool cross_team, other_shooter, free_throw;
  };
  for (const CASE& c : {CASE{"cross-team pass", 10, true, false, false}, CASE{"state 12", 12, false, false, false},
                        CASE{"another shooter", 10, false, true, false},
                        CASE{"shot started in state 14", 10, false, false, true}}) {
    GameType_SetState(c.state);
    GAME_ACTOR* receiver = c.cross_team ? Slot(Away(), 1) : receiver_;
    Stats_OnAssistPass(passer_, receiver);
    Stats_OnCatchPass(passer_, receiver);
    Ball_AttachToActor(ball_, receiver);
    Stats_OnAssistCatch(receiver);
    Stats_OnCatchHolder(receiver);
    GameType_SetState(c.free_throw ? 14 : 10);
    GAME_ACTOR* shooter = c.other_shooter ? Slot(Home(), 3) : receiver;
    Rules_StatOnShotStart(shooter);
    const int32_t attempts = Rules_GetPlayerGameRecord(shooter)->period_rows[0][26];
    Stats_DecideAssist(shooter, ball_);
    Stats_OnCatchShotMade(ball_);
    EXPECT_EQ(Stats_WasLastShotAssisted(), 0) << c.what;
    EXPECT_EQ(Stats_GetLastAssister(), nullptr) << c.what;
    EXPECT_EQ(Rules_GetPlayerGameRecord(shooter)->period_rows[0][26], attempts) << c.what;
    GameType_SetState(10);
    Rules_StatOnShotStart(nullptr);
  }
}

TEST_F(StatTrackers, CatchAndShootWithinTheWindow) {
  BoxScoreBlock* line = Rules_GetPlayerGameRecord(receiver_);
  PassAndCatch();
  Rules_StatOnShotStart(receiver_);
  Hold(0.5f);
  Stats_OnCatchShotMade(ball_);
  EXPECT_EQ(line->period_rows[0][26], 1);
  EXPECT_EQ(line->period_rows[0][27], 1);
  EXPECT_EQ(line->period_rows[0][28], 2);
  PassAndCatch();
  Hold(1.2f);
  Stats_OnCatchShotMissed();
  EXPECT_EQ(line->period_rows[0][26], 1) << "held past the window";
}

TEST_F(StatTrackers, PairAndMoveWindows) {
  Stats_StartPairTracking(receiver_);  // the passer holds the ball
  const float t0 = GameTimer_GetRootSeconds();
  GameTimer_SetRootSeconds(t0 + 3.5f);
  EXPECT_EQ(Stats_IsPairShot(passer_), 1);
  EXPECT_EQ(Stats_IsPairShot(Slot(Home(), 3)), 0);
  GameTimer_SetRootSeconds(t0 + 3.6f);
  EXPECT_EQ(Stats_IsPairShot(receiver_), 0);
  Stats_StartPairTracking(Slot(Away(), 1));  // no pair across teams
  EXPECT_EQ(Stats_IsPairShot(passer_), 0);

  // A holder in category 36 opens the 1.5 s move window.
  static const ANIM_STATE_DESC kMove36{0x24000000u};
  const ANIM_STATE_DESC* saved = passer_->anim_state->desc;
  passer_->anim_state->desc = &kMove36;
  Stats_UpdateMoveTracker(kFrame);
  passer_->anim_state->desc = saved;
  GameTimer_SetRootSeconds(GameTimer_GetRootSeconds() + 1.5f);
  EXPECT_EQ(Stats_IsMoveShot(passer_), 1);
  Stats_BeginMoveTracker();
  Stats_UpdateMoveTracker(kFrame);
  GameTimer_SetRootSeconds(GameTimer_GetRootSeconds() + 1.6f);
  EXPECT_EQ(Stats_IsMoveShot(passer_), 0);
}

TEST_F(StatTrackers, DebugTextWithoutFieldGoals) {
  for (int32_t side = 0; side < 2; ++side) {
    *match_fixture::TeamBox(side) = BoxScoreBlock{};
    match_fixture::TeamBox(side)->period_groups[0][4] = static_cast<uint16_t>(3 + side);
  }
  Stats_UpdateAssistTracker(kFrame);
  EXPECT_EQ(std::u16string(Stats_GetAssistDebugText()),
            u": N/A (58.40%) AST: 4 FGM: 0 \n: N/A (58.40%) AST: 3 FGM: 0 \n");
  match_fixture::TeamBox(0)->period_rows[0][4] = 6;  // counter 3
  Stats_UpdateAssistTracker(kFrame);
  EXPECT_EQ(std::u16string(Stats_GetAssistDebugText()),
            u": N/A (58.40%) AST: 4 FGM: 0 \n: 50.00% (58.40%) AST: 3 FGM: 6 \n");
}

// The text is kept while nothing it shows changes and follows every change:
// the box lines, the last assister's name in its own buffer (short or too
// long to keep a copy of) and a cleared tracker.
TEST_F(StatTrackers, DebugTextFollowsEveryChangeOfWhatItShows) {
  const auto text = [] {
    Stats_UpdateAssistTracker(kFrame);
    return std::u16string(Stats_GetAssistDebugText());
  };
  PassAndCatch();
  Hold(0.5f);
  Stats_DecideAssist(receiver_, ball_);
  PLAYERDATA* row = Stats_GetLastAssister();
  ASSERT_NE(row, nullptr);
  auto* names = static_cast<char16_t*>(Window_AllocPages(KZWINDOW_GRANULE, 1));
  ASSERT_NE(names, nullptr);
  const std::u16string long_name(100, u'L');
  std::memcpy(names, u"Jordan", 7 * sizeof(char16_t));
  std::memcpy(names + 128, long_name.c_str(), (long_name.size() + 1) * sizeof(char16_t));
  const PLAYERDATA saved = *row;
  for (char16_t* name : {names, names + 128}) {
    row->first_name = name;
    const std::u16string before = text();
    const std::u16string shown = u"Last Possible Assist: " + std::u16string(name) + u" #";
    EXPECT_NE(before.find(shown), std::u16string::npos) << (name == names ? "short" : "long");
    EXPECT_EQ(text(), before);
    name[1] = u'Q';
    EXPECT_NE(text().find(u"Last Possible Assist: " + std::u16string(name) + u" #"), std::u16string::npos) << (name == names ? "short" : "long");
    name[1] = shown[23];
    EXPECT_EQ(text(), before);
    const uint16_t ast = match_fixture::TeamBox(0)->period_groups[0][4];
    match_fixture::TeamBox(0)->period_groups[0][4] = static_cast<uint16_t>(ast + 5);
    EXPECT_NE(text(), before);
    match_fixture::TeamBox(0)->period_groups[0][4] = ast;
    EXPECT_EQ(text(), before);
  }
  const std::u16string kept = text();
  Stats_BeginAssistTracker();  // no last assist any more
  EXPECT_EQ(std::u16string(Stats_GetAssistDebugText()), u"");
  EXPECT_EQ(text(), kept.substr(0, kept.find(u"Last Possible")));
  *row = saved;
  Window_FreePages(names, KZWINDOW_GRANULE);
}

TEST_F(StatTrackers, LineCreditsClampThePeriod) {
  BoxScoreBlock line{};
  Stats_AddAssist(&line, 7);
  Stats_AddCatchShotPoints(&line, 3, 2);
  Stats_AddAssist(&line, 0);
  Stats_AddAssist(nullptr, 1);
  EXPECT_EQ(line.period_groups[5][4], 1);
  EXPECT_EQ(line.period_groups[0][4], 2);
  EXPECT_EQ(line.period_rows[2][28], 3);
  EXPECT_EQ(line.period_rows[0][28], 3);
}

}  // namespace stat_trackers_test
