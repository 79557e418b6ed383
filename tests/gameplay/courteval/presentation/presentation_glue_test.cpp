#include "gameplay/courteval/presentation/presentation_glue.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/input/actor_controller.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"
#include "tests/support/match_fixture.h"

namespace presentation_glue_test {

using match_fixture::MATCH_TEST;

std::string g_trace;
void Note(const std::string& s) { g_trace += s + ";"; }

class PRESENTATION_GLUE_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    g_trace.clear();
    COURTEVAL_PRESENTATION_SERVICES s{};
    s.capture_replay = [](int32_t e, GAME_ACTOR*, int32_t k, int32_t) {
      Note("capture " + std::to_string(e) + " " + std::to_string(k));
    };
    s.set_up_indicator_text = [](int32_t i) { Note("setup " + std::to_string(i)); };
    s.localized_text_id = [](int32_t i) { return 100 + i; };
    s.post_indicator = [](int32_t, int32_t id, float, int32_t, int32_t, int32_t) { Note("post " + std::to_string(id)); };
    s.post_team_banner = [](int32_t side, int32_t id, int32_t o1, int32_t o2, int32_t o3, int32_t o4) {
      Note("banner " + std::to_string(side) + " " + std::to_string(id) + " " + std::to_string(o1) +
           std::to_string(o2) + std::to_string(o3) + std::to_string(o4));
    };
    s.game_event = [](int32_t id, int32_t v) { Note("event " + std::to_string(id) + " " + std::to_string(v)); };
    s.hide_overlays = [] { Note("hide"); };
    s.presentation_request = [](int32_t a) { Note("request " + std::to_string(a)); };
    s.presentation_step = [](int32_t v) { Note("step " + std::to_string(v)); };
    s.set_element_text = [](uint32_t e, int32_t t) {
      Note((e == COURTEVAL_TEXT_ELEMENT ? "text " : "other ") + std::to_string(t));
    };
    s.user_word = [](int32_t user, int32_t word, int32_t* out) { return *out = user * 100 + word, 1; };
    s.set_schedule_period = [](int32_t side, int32_t entry, int32_t v) {
      Note("period " + std::to_string(side) + " " + std::to_string(entry) + " " + std::to_string(v));
    };
    s.side_period_value = [](int32_t side) { return 20 + side; };
    s.set_commentary_slot = [](TEAM_GAME_RECORD*, int32_t slot, int32_t v) {
      Note("slot " + std::to_string(slot) + " " + std::to_string(v));
    };
    s.commentary_step = [] { Note("commentary"); };
    CourtEval_SetPresentationServices(&s);
  }
  void TearDown() override {
    CourtEval_SetPresentationServices(nullptr);
    CourtEval_ResetPresentationGlue();
    GameMode_SetPlayType(0);
    GameMode_SetPlayTypeOption(0);
    GameMode_SetLeagueMode(0);
    MATCH_TEST::TearDown();
  }
};

TEST_F(PRESENTATION_GLUE_TEST, TheReplayCaptureKindFollowsTheEventOrTheControlMode) {
  struct CASE {
    int32_t event, mode, kind;
  };
  GAME_ACTOR* a = Slot(Home(), 1);
  const int32_t mode = a->controller->mode;
  for (const CASE& c : {CASE{9, 3, 1}, CASE{10, 0, 1}, CASE{5, 1, 1}, CASE{5, 2, 2}, CASE{5, 4, 3}, CASE{5, 6, 5},
                        CASE{5, 7, 4}, CASE{5, 3, 0}, CASE{5, 5, 0}, CASE{5, 0, 0}}) {
    a->controller->mode = c.mode;
    g_trace.clear();
    CourtEval_CaptureReplay(c.event, a, 0);
    EXPECT_EQ(g_trace, c.kind ? "capture " + std::to_string(c.event) + " " + std::to_string(c.kind) + ";" : "")
        << c.event << " mode " << c.mode;
  }
  a->controller->mode = mode;
  EXPECT_EQ(CourtEval_GetReplayCaptureKind(5, nullptr), 0);
}

TEST_F(PRESENTATION_GLUE_TEST, TheTextRoutinesPickTheirIds) {
  struct TEXT {
    int32_t a, b, flag, text;
  };
  for (const TEXT& c : {TEXT{1, 1, 1, 1052}, TEXT{1, 0, 0, 1052}, TEXT{0, 2, 0, 1054}, TEXT{0, 0, 1, 1053},
                        TEXT{0, 0, 0, 1052}}) {
    g_trace.clear();
    EXPECT_EQ(CourtEval_ChooseOverlayText(c.a, c.b, c.flag), c.text) << c.a << c.b << c.flag;
    EXPECT_EQ(g_trace, "text " + std::to_string(c.text) + ";");
  }
  // An index below 6 posts its localized id, any other 7.
  struct INDICATOR {
    int32_t index;
    const char* trace;
  };
  for (const INDICATOR& c : {INDICATOR{0, "setup 0;post 100;"}, INDICATOR{5, "setup 5;post 105;"},
                             INDICATOR{6, "setup 6;post 7;"}, INDICATOR{-1, "setup -1;post 7;"}}) {
    g_trace.clear();
    CourtEval_PostIndicatorText(0, c.index, 0.0f, 0, 0, 0);
    EXPECT_EQ(g_trace, c.trace) << c.index;
  }
  g_trace.clear();
  CourtEval_SetOverlayText1050(nullptr, 0);
  CourtEval_SetOverlayText1050(Slot(Home(), 1), 0);
  EXPECT_EQ(g_trace, "text 1050;") << "only with an actor";
}

TEST_F(PRESENTATION_GLUE_TEST, PostsRunInTheirOrderAndTheRequestIsHeldBackInPlayTypes4And5Option1) {
  CourtEval_PostTeamBanner(Home(), 33, 2);
  CourtEval_PostTeamBanner(Away(), 34, 0);
  CourtEval_PostEvent220();
  CourtEval_PostGameEvent44(3);
  CourtEval_PostCommentaryCue(12, 4, Home());
  EXPECT_EQ(g_trace, "banner 0 33 1020;banner 1 34 1000;event 220 0;hide;event 44 3;step 3;slot 8 4;commentary;");
  EXPECT_EQ(CourtEval_GetCommentaryWord(), 12);
  EXPECT_EQ(CourtEval_IsCommentaryPending(), 1);
  struct CASE {
    int32_t type, option;
    bool asked;
  };
  for (const CASE& c : {CASE{0, 0, true}, CASE{4, 1, false}, CASE{5, 1, false}, CASE{4, 0, true}, CASE{3, 1, true}}) {
    GameMode_SetPlayType(c.type);
    GameMode_SetPlayTypeOption(c.option);
    g_trace.clear();
    CourtEval_RequestPresentation();
    EXPECT_EQ(g_trace, c.asked ? "request 1;step 0;" : "") << c.type << " " << c.option;
  }
}

TEST_F(PRESENTATION_GLUE_TEST, UserWordsAndTheSchedulePeriodAnswerOnlyWhereTheyApply) {
  GAME_ACTOR* a = Slot(Home(), 1);
  GAME_ACTOR* b = Slot(Home(), 2);
  const int32_t slot_a = a->controller->user_slot, slot_b = b->controller->user_slot;
  a->controller->user_slot = 3;
  b->controller->user_slot = -1;
  EXPECT_EQ(CourtEval_GetUserWord31(a, -5), 331);
  EXPECT_EQ(CourtEval_GetUserWord32(a, -5), 332);
  EXPECT_EQ(CourtEval_GetUserWord31(b, -5), -5) << "a computer player keeps the default";
  a->controller->user_slot = slot_a;
  b->controller->user_slot = slot_b;
  struct CASE {
    int32_t mode, stage, periods;
    const char* trace;
  };
  const int32_t stage = GameMode_GetCareerStage();
  for (const CASE& c : {CASE{1, 0, 2, "period 0 1 20;period 1 1 21;"}, CASE{9, 0, 7, "period 0 4 20;period 1 4 21;"},
                        CASE{3, 4, 1, "period 0 0 20;period 1 0 21;"}, CASE{3, 0, 1, ""}, CASE{2, 4, 1, ""},
                        CASE{1, 0, 0, ""}}) {
    GameMode_SetLeagueMode(c.mode);
    GameMode_SetCareerStage(c.stage);
    g_trace.clear();
    CourtEval_RecordSchedulePeriod(c.periods);
    EXPECT_EQ(g_trace, c.trace) << c.mode << " " << c.stage << " " << c.periods;
  }
  GameMode_SetCareerStage(stage);
}

// In a match frame: the flag clear takes the presentation bits off the ball
// and every on-court player and leaves their other bits.
TEST_F(PRESENTATION_GLUE_TEST, TheFlagClearSweepsTheBallAndEveryPlayer) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  const uint32_t ball_flags = ball->flags;
  ball->flags = 0x400001u;
  uint32_t saved[2][6] = {};
  for (int32_t t = 0; t < 2; ++t)
    for (int32_t s = 1; s <= 5; ++s) {
      uint32_t& w = Slot(Player_GetTeamGameRecord(t), s)->anim_state->flag_word1;
      saved[t][s] = w;
      w |= 0x21u;
    }
  CourtEval_ClearPresentationFlags(ball);
  EXPECT_EQ(ball->flags, 0x1u);
  for (int32_t t = 0; t < 2; ++t)
    for (int32_t s = 1; s <= 5; ++s) {
      uint32_t& w = Slot(Player_GetTeamGameRecord(t), s)->anim_state->flag_word1;
      EXPECT_EQ(w & 0x21u, 0x1u) << t << " " << s;
      w = saved[t][s];
    }
  ball->flags = ball_flags;
}

}  // namespace presentation_glue_test
