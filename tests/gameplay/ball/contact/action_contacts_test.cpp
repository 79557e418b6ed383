#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/contact/action_contacts.h"
#include "gameplay/ball/actions/action_tuning.h"
#include "gameplay/ball/contact/contact_seams.h"
#include "gameplay/ball/physics/ball_frame.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/fouls/referee_calls.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/fouls/whistles.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/game_sliders.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/match_fixture.h"

namespace action_contacts_test {

using match_fixture::GAME_START_TEST;
using match_fixture::MATCH_TEST;

// Every whistle and draw, in call order.
struct CALL {
  const char* what;
  GAME_ACTOR* a;
  GAME_ACTOR* b;
};
struct WORLD {
  std::vector<CALL> calls;
  std::vector<int32_t> draw_kinds;
  std::vector<float> draw_p;
  int32_t fire = 1;  // what the draw answers
  GAME_ACTOR* restricted = nullptr;
  int32_t bumps_entered = 0;
  BALL_BUMP_PARAMS bump{};
};
WORLD w;

void Bumped(GAME_ACTOR* actor) {
  ++w.bumps_entered;
  w.bump = *Anim_StateParams<BALL_BUMP_PARAMS>(actor->anim_state);
}
const ANIM_STATE_DESC kBumpState = {0x2c000000u, &Bumped, nullptr, nullptr, nullptr};

void Install() {
  BALL_FRAME_SEAMS f{};
  f.Rules_DrawRefereeCall = [](GAME_ACTOR*, int32_t kind, float p) {
    w.draw_kinds.push_back(kind);
    w.draw_p.push_back(p);
    return p > 0.0f ? w.fire : 0;
  };
  f.Rules_CallShootingFoul = [](GAME_ACTOR* a, GAME_ACTOR* b, int32_t) { w.calls.push_back({"shooting", a, b}); };
  Ball_SetFrameSeams(&f);
  BALL_CONTACT_SEAMS s{};
  s.Rules_CallChargeOnBallHandler = [](GAME_ACTOR* a, GAME_ACTOR* b) { w.calls.push_back({"charge", a, b}); };
  s.Rules_CallCollisionFoul = [](GAME_ACTOR* a, GAME_ACTOR* b) { w.calls.push_back({"collision", a, b}); };
  s.Rules_CallContactFoul = [](GAME_ACTOR* a, GAME_ACTOR* b, int32_t) { w.calls.push_back({"contact", a, b}); };
  s.Rules_CallBallHandlerFoul = [](GAME_ACTOR* a, GAME_ACTOR* b) { w.calls.push_back({"handler", a, b}); };
  s.Rules_IsActorInRestrictedArea = [](const GAME_ACTOR* a) { return a == w.restricted ? 1 : 0; };
  s.Ball_GetStripChance = [](GAME_ACTOR*, GAME_ACTOR*) { return 0.5f; };
  s.bump_state = &kBumpState;
  Ball_SetContactSeams(&s);
}

void SetRating(GAME_ACTOR* a, int32_t index, int32_t value) {
  Player_GetActorGameState(a)->rating_cache[index] = value;
}

// A 1 s clip with event 105 at 0.3 s: a shooter at 0.2 s in it is within
// 0.175 s of the event, so the with-ball bump's shooting curve applies.
CLIP_DESCRIPTION ShotClip() {
  CLIP_DESCRIPTION d = clip_fixture::Plain(31);
  d.events = {{105, 0.3f, {}}};
  return d;
}
struct SHOT_CLIP {
  clip_fixture::WINDOW_CLIP window{ShotClip()};
};

class ACTION_CONTACTS_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    w = WORLD{};
    Install();
    StartStepped();
    TeamAI_AttachAiRecords();  // the game start's AI records
    GameType_SetState(GAME_STATE_LIVE);
    GameTimer_SetRootSeconds(100.0f);
    Rules_GetState()->offence = Home();
    Rules_GetState()->defence = Away();
    holder = Slot(Home(), 1);
    defender = Slot(Away(), 1);
    for (GAME_ACTOR* a : {holder, defender})
      for (int32_t i : {9, 12, 13, 15, 19, 41}) SetRating(a, i, 60);
    for (int32_t bit : {11, 12, 13, 14, 15}) GameType_SetRuleWord(0, GameType_GetRuleWord(0) | (1u << bit));
  }
  void TearDown() override {
    Ball_ResetContactMarks();
    Ball_SetContactSeams(nullptr);
    Ball_SetFrameSeams(nullptr);
    GameTimer_DetachRoot();
    MATCH_TEST::TearDown();
  }
  // The holder shoots with event 105 0.1 s ahead.
  void Shooting(SHOT_CLIP* c) {
    holder->anim_player->layer_a->clip = c->window.Clip();
    holder->anim_player->layer_a->time = 0.2f;
  }
  GAME_ACTOR* holder = nullptr;
  GAME_ACTOR* defender = nullptr;
};

// Through the rules' own draw a contact's call fires only in live play and
// never in play types 4 and 5, nor in play type 3 outside its options 1, 2
// and 4: the defender's handler contact (the strip chance 1) whistles the
// handler foul only where the draw may fire.
TEST_F(ACTION_CONTACTS_TEST, NoDrawOutsideLivePlayOrInPlayType3Option3) {
  BALL_FRAME_SEAMS f = *Ball_GetFrameSeams();
  f.Rules_DrawRefereeCall = &Rules_DrawRefereeCall;
  Ball_SetFrameSeams(&f);
  BALL_CONTACT_SEAMS cs = Ball_GetContactSeams();
  cs.Ball_GetStripChance = [](GAME_ACTOR*, GAME_ACTOR*) { return 1.0f; };
  Ball_SetContactSeams(&cs);
  Ball_AttachToActor(Ball_GetCurrentBall(), holder);
  const int32_t type = GameMode_GetPlayType(), option = GameMode_GetPlayTypeOption();
  const struct {
    int32_t state, type, option, called;
  } cases[] = {{GAME_STATE_LIVE, 0, 0, 1}, {8, 0, 0, 0}, {GAME_STATE_LIVE, 3, 3, 0},
               {GAME_STATE_LIVE, 3, 1, 1}, {GAME_STATE_LIVE, 4, 0, 0}, {GAME_STATE_LIVE, 5, 0, 0}};
  for (const auto& c : cases) {
    w.calls.clear();
    Ball_ResetContactMarks();
    GameType_SetState(c.state);
    GameMode_SetPlayType(c.type);
    GameMode_SetPlayTypeOption(c.option);
    EXPECT_EQ(Ball_CheckBallHandlerContact(defender), c.called) << c.state << " " << c.type << " " << c.option;
    EXPECT_EQ(w.calls.size(), static_cast<size_t>(c.called));
  }
  GameMode_SetPlayType(type);
  GameMode_SetPlayTypeOption(option);
  GameType_SetState(GAME_STATE_LIVE);
  Player_StepGameFrame(1.0f / 60.0f);
}

// The ball-handler contact check draws its call at the strip chance and
// nothing else: through the rules' own draw the calls come at that chance
// (the charge-and-strip slider sets it), and the ball-handler rule's
// slider only gates the draw, whatever its level above the gate.
TEST_F(ACTION_CONTACTS_TEST, AStripAtItsChancePassesTheRefereesDrawAtThatChance) {
  BALL_FRAME_SEAMS f = *Ball_GetFrameSeams();
  f.Rules_DrawRefereeCall = &Rules_DrawRefereeCall;
  Ball_SetFrameSeams(&f);
  BALL_CONTACT_SEAMS cs = Ball_GetContactSeams();
  cs.Ball_GetStripChance = &Ball_GetStripChance;
  Ball_SetContactSeams(&cs);
  Ball_AttachToActor(Ball_GetCurrentBall(), holder);
  holder->anim_state->speed = 0.5f;  // the holder's speed leaves the chance as it is
  GAME_SLIDERS* sliders = GameMode_GetSliderBlock();
  const GAME_SLIDERS found = *sliders;
  // The draws need a seeded generator; the one found is put back.
  RANDOM_GENERATOR& random = Util_GetGameRandomGenerator();
  const RANDOM_GENERATOR generator = random;
  random.Seed(31);
  const struct {
    const char* what;
    float strip_slider, handler_slider;  // sliders 33 and 35, both sides
    int32_t at_chance;                   // 1: at the strip chance; 0: never; 2: always
  } cases[] = {{"the default sliders", 0.0f, 0.0f, 1},
               {"a higher ball-handler slider", 0.0f, 0.8f, 1},
               {"the ball-handler call off", 0.0f, -1.0f, 0},
               {"the strip slider up", 1.0f, 0.0f, 2}};
  constexpr int32_t kTrials = 2000;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (int32_t side = 0; side < 2; ++side) {
      sliders->values[33][side] = c.strip_slider;
      sliders->values[35][side] = c.handler_slider;
    }
    const float p = Ball_GetStripChance(defender, holder);
    if (c.at_chance == 1) ASSERT_TRUE(p > 0.02f && p < 0.5f) << p;
    int32_t called = 0;
    w.calls.clear();
    for (int32_t i = 0; i < kTrials; ++i) {
      Ball_ResetContactMarks();
      called += Ball_CheckBallHandlerContact(defender);
    }
    EXPECT_EQ(w.calls.size(), static_cast<size_t>(called)) << "each call whistles";
    if (c.at_chance == 0) {
      EXPECT_EQ(called, 0);
    } else if (c.at_chance == 2) {
      EXPECT_EQ(called, kTrials);
    } else {
      const float sigma = std::sqrt(kTrials * p * (1.0f - p));
      EXPECT_NEAR(static_cast<float>(called), kTrials * p, 4.0f * sigma) << "chance " << p;
    }
  }
  *sliders = found;
  random = generator;
}

// The hold-clearing contact clears the actor's hold mark (its time at
// infinity) and hands the touch to the general player contact.
TEST_F(ACTION_CONTACTS_TEST, TheHoldClearingContact) {
  static int32_t contacts = 0;
  contacts = 0;
  holder->anim_state->hold_mark_flag = 1;
  holder->anim_state->hold_mark_time = 5.0f;
  EXPECT_EQ(Ball_OnContactClearHold(holder, defender), 0) << "no general contact";
  EXPECT_EQ(holder->anim_state->hold_mark_flag, 0u);
  EXPECT_EQ(holder->anim_state->hold_mark_time, ANIM_NO_END_TIME);
  BALL_CONTACT_SEAMS cs = Ball_GetContactSeams();
  cs.MultiAnim_OnPlayerContact = [](GAME_ACTOR*, GAME_ACTOR* other) {
    ++contacts;
    return other ? 1 : 0;
  };
  Ball_SetContactSeams(&cs);
  EXPECT_EQ(Ball_OnContactClearHold(holder, defender), 1);
  EXPECT_EQ(contacts, 1);
  Player_StepGameFrame(1.0f / 60.0f);
}

// A bump into a defender guarding the ball (assignment kinds 1 and 5)
// tests a charge only; any other defender a collision foul. With rule bit
// 24 a bumper in the restricted area draws but is not called.
TEST_F(ACTION_CONTACTS_TEST, AGuardingDefenderOnlyTestsTheCharge) {
  SHOT_CLIP c;
  Shooting(&c);
  struct CASE {
    int32_t kind;
    bool restricted;
    const char* call;  // null: nothing called
    int32_t draw_kind;
  } cases[] = {
      {1, false, "charge", 1}, {5, false, "charge", 1}, {2, false, "collision", 5},
      {1, true, nullptr, 1},   {0, false, "collision", 5},
  };
  for (const CASE& k : cases) {
    w.calls.clear();
    w.draw_kinds.clear();
    Actor_SetAssignment(holder, defender, nullptr, nullptr, k.kind, 0);
    GameType_SetRuleWord(0, GameType_GetRuleWord(0) | (1u << 24));
    w.restricted = k.restricted ? defender : nullptr;
    ASSERT_EQ(Ball_StartBump(defender, holder, 0, 1, 0), 1) << k.kind;
    ASSERT_EQ(w.draw_kinds.size(), 1u) << k.kind;
    EXPECT_EQ(w.draw_kinds[0], k.draw_kind) << k.kind;
    if (!k.call) {
      EXPECT_TRUE(w.calls.empty()) << "the restricted area spares the bumper";
      continue;
    }
    ASSERT_EQ(w.calls.size(), 1u) << k.kind;
    EXPECT_STREQ(w.calls[0].what, k.call) << k.kind;
    EXPECT_EQ(w.calls[0].a, std::string(k.call) == "charge" ? defender : holder) << k.kind;
  }
}

// A draw that does not fire refuses the bump when asked to; a fired charge
// gives the bump its full strength.
TEST_F(ACTION_CONTACTS_TEST, TheBumpStartsWithItsParametersOrIsRefused) {
  SHOT_CLIP c;
  Shooting(&c);
  Actor_SetAssignment(holder, defender, nullptr, nullptr, 1, 0);
  w.fire = 0;
  EXPECT_EQ(Ball_StartBump(defender, holder, 0x1234, 1, 1), 0);
  EXPECT_EQ(w.bumps_entered, 0);
  EXPECT_EQ(Ball_StartBump(defender, holder, 0x1234, 1, 0), 1) << "without the refuse flag it goes on";
  EXPECT_EQ(w.bumps_entered, 1);
  EXPECT_EQ(w.bump.heading, 0x1234);
  EXPECT_EQ(w.bump.with_ball, 1);
  EXPECT_FLOAT_EQ(w.bump.strength, Ball_GetBumpFalloff(60.0f));
  w.fire = 1;
  EXPECT_EQ(Ball_StartBump(defender, holder, 0, 1, 1), 1);
  EXPECT_FLOAT_EQ(w.bump.strength, 1.0f);
  // Without the ball and with no locomotion speed nothing is drawn.
  w.draw_kinds.clear();
  EXPECT_EQ(Ball_StartBump(defender, holder, 0, 0, 1), 0);
  EXPECT_TRUE(w.draw_kinds.empty());
}

// The other player's next-bump time: 4 s x clamp(1 - (r41 - 40) / 90, 0.5, 1).
TEST_F(ACTION_CONTACTS_TEST, TheNextBumpTimeFollowsRating41) {
  const struct {
    int32_t rating;
    float ahead;
  } cases[] = {{40, 4.0f}, {85, 2.0f}, {99, 2.0f}, {30, 4.0f}, {67, 2.8f}};
  for (const auto& k : cases) {
    SetRating(holder, 41, k.rating);
    ASSERT_EQ(Ball_StartBump(defender, holder, 0, 1, 0), 1);
    EXPECT_NEAR(Ball_GetNextBumpTime(holder) - 100.0f, k.ahead, 1e-3f) << k.rating;
  }
}

TEST_F(ACTION_CONTACTS_TEST, TheBumpCurves) {
  EXPECT_FLOAT_EQ(Ball_GetBumpAngleFactor(30.0f), 1.0f);
  EXPECT_FLOAT_EQ(Ball_GetBumpAngleFactor(52.5f), 0.25f);
  EXPECT_FLOAT_EQ(Ball_GetBumpSpeedFactor(0.1f), 0.15f);
  EXPECT_FLOAT_EQ(Ball_GetShootingBumpFactor(10.0f), 0.5f);
  EXPECT_FLOAT_EQ(Ball_GetBumpFalloff(20.0f), 0.75f);
  EXPECT_FLOAT_EQ(Ball_GetBumpFalloff(77.5f), 0.175f);
  EXPECT_FLOAT_EQ(Ball_GetBumpFalloff(90.0f), 0.0f);
}

// The shooting-contact chance runs between the two tables from 182.88 cm
// to 670.56 cm and stays between them; rule word 2 bit 18 raises both.
TEST_F(ACTION_CONTACTS_TEST, TheShootingContactChance) {
  EXPECT_FLOAT_EQ(Ball_GetShootingContactChance(70, 182.88f, 0), 0.02f);
  EXPECT_NEAR(Ball_GetShootingContactChance(70, 670.56f, 0), 0.01f, 1e-6f);
  EXPECT_NEAR(Ball_GetShootingContactChance(70, 426.72f, 1), 0.035f, 1e-6f);
  EXPECT_FLOAT_EQ(Ball_GetShootingContactChance(70, 0.0f, 1), 0.05f) << "kept within the tables";
  EXPECT_FLOAT_EQ(Ball_GetShootingContactChance(99, 5000.0f, 1), 0.05f);
  GameType_SetRuleWord(2, 1u << 18);
  EXPECT_FLOAT_EQ(Ball_GetShootingContactChance(99, 100.0f, 0), 0.75f);
}

// Event 105 by the actor's category: a reach calls a ball-handler foul on
// the defender, a holder contact once per contact; the bump state nothing.
TEST_F(ACTION_CONTACTS_TEST, Event105DispatchesByCategory) {
  ANIM_STATE* ds = defender->anim_state;
  const ANIM_STATE_DESC reach = {0x25000000u, nullptr, nullptr, nullptr, nullptr};
  const ANIM_STATE_DESC contact = {0x37000000u, nullptr, nullptr, nullptr, nullptr};
  const ANIM_STATE_DESC bump = {0x2c000000u, nullptr, nullptr, nullptr, nullptr};
  Ball_AttachToActor(Ball_GetCurrentBall(), holder);
  Anim_FillStateParams(ds);
  Anim_StateParams<ANIM_POST_WORDS>(ds)->post_opponent = nullptr;
  ds->desc = &reach;
  Ball_OnAnimEvent105(nullptr, nullptr, defender);
  ASSERT_EQ(w.calls.size(), 1u);
  EXPECT_STREQ(w.calls[0].what, "handler");
  EXPECT_EQ(w.calls[0].a, holder);
  EXPECT_EQ(w.calls[0].b, defender);

  w.calls.clear();
  ds->desc = &contact;
  ds->time_in_state = 0.5f;
  ds->done_word = 1;  // another state's mark does not stop the judgement
  Actor_GetAiRecord(defender)->contact_partner = holder;
  Ball_OnAnimEvent105(nullptr, nullptr, defender);
  Ball_OnAnimEvent105(nullptr, nullptr, defender);
  ASSERT_EQ(w.calls.size(), 1u) << "once per entry of the state";
  EXPECT_STREQ(w.calls[0].what, "handler");
  ds->time_in_state = 0.1f;  // entered again
  Ball_OnAnimEvent105(nullptr, nullptr, defender);
  EXPECT_EQ(w.calls.size(), 2u);

  w.calls.clear();
  ds->desc = &bump;
  Ball_OnAnimEvent105(nullptr, nullptr, defender);
  GameType_SetState(8);
  ds->desc = &reach;
  Ball_OnAnimEvent105(nullptr, nullptr, defender);
  EXPECT_TRUE(w.calls.empty()) << "the bump state, and a reach outside live play";
  Actor_GetAiRecord(defender)->contact_partner = nullptr;
}

// A ball handler banging into a defender: from behind the charge test on
// the handler's rating 9, from the front the defender's contact foul.
TEST_F(ACTION_CONTACTS_TEST, BangedIntoADefender) {
  Ball_AttachToActor(Ball_GetCurrentBall(), holder);
  Rules_SetGameClock(300.0f);
  EXPECT_EQ(Ball_OnBangedIntoDefender(holder, defender, 3, 1.0f, 0), 2);
  EXPECT_EQ(Ball_OnBangedIntoDefender(holder, defender, 2, 1.0f, 0), 1);
  EXPECT_EQ(Ball_OnBangedIntoDefender(holder, defender, 4, 1.0f, 0), 5);
  ASSERT_EQ(w.calls.size(), 3u);
  EXPECT_STREQ(w.calls[0].what, "contact");
  EXPECT_STREQ(w.calls[1].what, "charge");
  EXPECT_STREQ(w.calls[2].what, "shooting");
  EXPECT_EQ(Ball_OnBangedIntoDefender(holder, Slot(Home(), 2), 3, 1.0f, 0), 0) << "a team-mate";
  EXPECT_EQ(Ball_OnBangedIntoDefender(defender, holder, 3, 1.0f, 0), 0) << "without the ball";
  Rules_SetGameClock(0.0f);
  EXPECT_EQ(Ball_OnBangedIntoDefender(holder, defender, 3, 1.0f, 0), 0) << "the clock has run out";
}

// The collision pass's two-player contact: a holder closing on an opponent
// is judged as banging into him (here the contact foul of mode 3, the
// strength by how hard he closes); no touch, a holder moving off, a
// shooter or a team-mate draw nothing, and a defender judged once waits
// out his bump spacing.
TEST_F(ACTION_CONTACTS_TEST, AHolderRunningIntoAnOpponentIsJudgedAsBangingIntoHim) {
  Ball_AttachToActor(Ball_GetCurrentBall(), holder);
  Rules_SetGameClock(300.0f);
  Place(holder, 0.0f, 0.0f);
  Place(defender, 0.0f, 60.0f);
  static const ANIM_STATE_DESC kShot = {0x0a000000u, nullptr, nullptr, nullptr, nullptr};
  const ANIM_STATE_DESC* own = holder->anim_state->desc;
  const struct CASE {
    const char* what;
    GAME_ACTOR* other;
    int32_t capped;
    float speed;  // toward +z
    const ANIM_STATE_DESC* state;
    int32_t called;
    float strength;
  } cases[] = {
      {"no touch", defender, 0, 400.0f, nullptr, 0, 0.0f},
      {"moving off", defender, 1, -400.0f, nullptr, 0, 0.0f},
      {"too slow", defender, 1, 140.0f, nullptr, 0, 0.0f},
      {"a shooter", defender, 1, 400.0f, &kShot, 0, 0.0f},
      {"a team-mate", Slot(Home(), 2), 1, 400.0f, nullptr, 0, 0.0f},
      {"closing hard", defender, 1, 400.0f, nullptr, 1, 1.0f},
      {"closing", defender, 1, 320.0f, nullptr, 1, 2.0f / 3.0f},
      {"closing gently", defender, 1, 200.0f, nullptr, 1, 1.0f / 3.0f},
  };
  Place(Slot(Home(), 2), 0.0f, 60.0f);
  float base = 0.0f;
  for (const CASE& c : cases) {
    w.calls.clear();
    w.draw_p.clear();
    Actor_GetAiRecord(defender)->next_bump_time = 0.0f;
    holder->physics->velocity[2] = c.speed;
    holder->anim_state->desc = c.state ? c.state : own;
    EXPECT_EQ(Ball_OnHolderCollision(holder, c.other, c.capped), c.called) << c.what;
    EXPECT_EQ(Ball_OnHolderCollision(c.other, holder, c.capped), 0) << c.what << ": judged once a spacing";
    ASSERT_EQ(w.calls.size(), static_cast<size_t>(c.called)) << c.what;
    if (!c.called) continue;
    EXPECT_STREQ(w.calls[0].what, "contact");
    EXPECT_EQ(w.calls[0].a, defender);
    EXPECT_EQ(w.calls[0].b, holder);
    ASSERT_EQ(w.draw_p.size(), 1u);
    if (base == 0.0f) base = w.draw_p[0];
    EXPECT_NEAR(w.draw_p[0], base * c.strength, 1e-5f) << c.what;
  }
  holder->anim_state->desc = own;
  Actor_GetAiRecord(defender)->next_bump_time = GameTimer_GetRootSeconds() - 1.0f;
  EXPECT_EQ(Ball_OnHolderCollision(holder, defender, 1), 1) << "his spacing is over";
  holder->physics->velocity[2] = 0.0f;
}

// A shooter driving at an opponent on his line to the basket: the shot's
// first such touch is judged as banging into him (from behind, with the
// fouler test, the charge test); slow, off the line or a team-mate: none.
TEST_F(ACTION_CONTACTS_TEST, AShooterDrivingIntoAnOpponentIsJudgedOncePerShot) {
  static GAME_ACTOR* behind = nullptr;
  behind = nullptr;
  BALL_CONTACT_SEAMS cs = Ball_GetContactSeams();
  cs.Rules_IsFoulFromBehind = [](GAME_ACTOR* a, GAME_ACTOR*) { return a == behind ? 1 : 0; };
  Ball_SetContactSeams(&cs);
  Ball_AttachToActor(Ball_GetCurrentBall(), holder);
  Rules_SetGameClock(300.0f);
  static const ANIM_STATE_DESC kShot = {0x0a000000u, nullptr, nullptr, nullptr, nullptr};
  const ANIM_STATE_DESC* own = holder->anim_state->desc;
  holder->anim_state->desc = &kShot;
  const float d = static_cast<float>(Home()->court_side->attack_direction);
  Place(holder, 0.0f, d * 800.0f);
  const struct CASE {
    const char* what;
    GAME_ACTOR* other;
    float other_x;
    float speed;
    int32_t from_behind;
    const char* call;
  } cases[] = {
      {"too slow", defender, 0.0f, 220.0f, 0, nullptr},
      {"off the line", defender, 80.0f, 400.0f, 0, nullptr},
      {"a team-mate", Slot(Home(), 2), 0.0f, 400.0f, 0, nullptr},
      {"into him", defender, 0.0f, 400.0f, 0, "contact"},
      {"into him from behind", defender, 0.0f, 400.0f, 1, "charge"},
  };
  for (const CASE& c : cases) {
    w.calls.clear();
    holder->anim_state->drive_contact_mark = 0;
    Place(c.other, c.other_x, d * 860.0f);
    holder->physics->velocity[2] = d * c.speed;
    behind = c.from_behind ? holder : nullptr;
    EXPECT_EQ(Ball_TryDriveContact(holder, c.other), c.call ? 1 : 0) << c.what;
    ASSERT_EQ(w.calls.size(), c.call ? 1u : 0u) << c.what;
    if (c.call) {
      EXPECT_STREQ(w.calls[0].what, c.call) << c.what;
      EXPECT_EQ(w.calls[0].a, defender) << c.what;
      EXPECT_EQ(Ball_TryDriveContact(holder, c.other), 0) << c.what << ": once per shot";
    }
  }
  holder->anim_state->desc = own;
  holder->anim_state->drive_contact_mark = 0;
  EXPECT_EQ(Ball_TryDriveContact(holder, defender), 0) << "outside a shot";
  holder->physics->velocity[2] = 0.0f;
}

// Event 95: a shot's contact calls the shooting foul of a blocking
// contest defender once per shot; the contact-shot state's word 1 calls
// the foul on the shot, word 2 the shooting-situation foul.
TEST_F(ACTION_CONTACTS_TEST, Event95OnAShotAndOnAContactShot) {
  static GAME_ACTOR* blocker = nullptr;
  static int32_t situation = 0, no_shot = 0, kind = 6;
  blocker = defender;
  situation = no_shot = 0;
  kind = 6;
  BALL_CONTACT_SEAMS s = Ball_GetContactSeams();
  s.MultiAnim_IsInBlockState = [](const GAME_ACTOR* a) { return a == blocker ? 1 : 0; };
  s.Rules_CallShootingSituationFoul = [](GAME_ACTOR*, GAME_ACTOR*, int32_t) { ++situation; };
  s.Presentation_PostShootingFoulNoShotEvent = [](GAME_ACTOR*, GAME_ACTOR*) { ++no_shot; };
  s.Anim_GetContactMoveKind = [](const GAME_ACTOR*) { return kind; };
  Ball_SetContactSeams(&s);
  ANIM_STATE* hs = holder->anim_state;
  const ANIM_STATE_DESC shot = {0x17000000u, nullptr, nullptr, nullptr, nullptr};
  const ANIM_STATE_DESC contact_shot = {0x52000000u, nullptr, nullptr, nullptr, nullptr};
  const ANIM_STATE_DESC* old = hs->desc;
  hs->desc = &shot;
  hs->partner = defender;
  hs->contact_probability = 0.4f;
  hs->contact_marks[0] = hs->contact_marks[1] = 0;
  Ball_OnAnimEvent95(nullptr, nullptr, holder);
  Ball_OnAnimEvent95(nullptr, nullptr, holder);
  ASSERT_EQ(w.calls.size(), 1u) << "once per shot";
  EXPECT_STREQ(w.calls[0].what, "shooting");
  EXPECT_EQ(w.calls[0].a, defender);
  hs->contact_marks[0] = hs->contact_marks[1] = 0;
  blocker = nullptr;
  Ball_OnAnimEvent95(nullptr, nullptr, holder);
  EXPECT_EQ(w.calls.size(), 1u) << "the defender does not block";

  w.calls.clear();
  hs->desc = &contact_shot;
  hs->pair_partner = defender;
  hs->contact_word = BALL_CONTACT_ON_SHOT;
  Ball_OnAnimEvent95(nullptr, nullptr, holder);
  ASSERT_EQ(w.calls.size(), 1u);
  EXPECT_STREQ(w.calls[0].what, "shooting");
  EXPECT_EQ(no_shot, 1);
  hs->contact_word = BALL_CONTACT_IN_SITUATION;
  Ball_OnAnimEvent95(nullptr, nullptr, holder);
  EXPECT_EQ(situation, 1);
  kind = 5;
  Ball_OnAnimEvent95(nullptr, nullptr, holder);
  EXPECT_EQ(situation, 1) << "only pair kinds 6 and 7";
  hs->desc = old;
  hs->partner = hs->pair_partner = nullptr;
  hs->contact_word = 0;
}

// Event 105 in the post-up state: with rule bit 11 the holder's contact
// partner draws a charge (a contact foul at random with bit 12); a partner
// in the restricted area under rule bit 24 leaves only the contact foul.
TEST_F(ACTION_CONTACTS_TEST, Event105InThePostUp) {
  Ball_AttachToActor(Ball_GetCurrentBall(), holder);
  ANIM_STATE* hs = holder->anim_state;
  const ANIM_STATE_DESC post = {0x24000000u, nullptr, nullptr, nullptr, nullptr};
  const ANIM_STATE_DESC* old = hs->desc;
  hs->desc = &post;
  Anim_FillStateParams(hs);
  Anim_StateParams<ANIM_POST_WORDS>(hs)->post_opponent = nullptr;
  Actor_GetAiRecord(holder)->contact_partner = defender;
  GameType_SetRuleWord(0, (1u << 11));
  Ball_OnAnimEvent105(nullptr, nullptr, holder);
  ASSERT_EQ(w.calls.size(), 1u);
  EXPECT_STREQ(w.calls[0].what, "charge");
  EXPECT_EQ(w.calls[0].a, defender);
  w.calls.clear();
  GameType_SetRuleWord(0, (1u << 11) | (1u << 12) | (1u << 24));
  w.restricted = defender;
  Ball_OnAnimEvent105(nullptr, nullptr, holder);
  ASSERT_EQ(w.calls.size(), 1u);
  EXPECT_STREQ(w.calls[0].what, "contact");
  w.calls.clear();
  Rules_GetState()->offence = Away();
  Ball_OnAnimEvent105(nullptr, nullptr, holder);
  EXPECT_TRUE(w.calls.empty()) << "only the offence's holder";
  Actor_GetAiRecord(holder)->contact_partner = nullptr;
  hs->desc = old;
}

class ACTION_CONTACTS_MATCH : public GAME_START_TEST {};

// In a live match the ball holder bumps the defender who guards him (the
// game gives a defender's record his man, a ball-guarding kind): the charge
// on the holder is called once, the holder enters the bump state, the
// defender's next bump lies 2..4 s ahead, and the frames after it run on.
TEST_F(ACTION_CONTACTS_MATCH, ABumpInAMatchFrame) {
  w = WORLD{};
  Install();
  StartLiveGame(7);
  GAME_ACTOR* holder = Slot(Home(), 1);
  Ball_AttachToActor(Ball_GetCurrentBall(), holder);
  GameType_SetRuleWord(0, 1u << 11);  // charges are called
  Player_StepGameFrame(1.0f / 60.0f);
  GAME_ACTOR* defender = nullptr;
  for (GAME_ACTOR* d = Away()->first_player; d; d = Actor_GetNextTeammate(d))
    if (d->assignment == holder) defender = d;
  ASSERT_NE(defender, nullptr) << "somebody guards the holder";
  EXPECT_EQ(Actor_GetAssignmentMode(defender), ACTOR_ASSIGNMENT_GUARD);
  EXPECT_EQ(Actor_HasAssignment(holder), 0) << "an attacker guards nobody";
  SetRating(holder, 19, 70);
  SetRating(defender, 15, 60);
  SHOT_CLIP c;
  defender->anim_player->layer_a->clip = c.window.Clip();
  defender->anim_player->layer_a->time = 0.2f;
  const float now = GameTimer_GetRootSeconds();
  EXPECT_EQ(Ball_StartBump(holder, defender, 0, 1, 1), 1);
  ASSERT_EQ(w.calls.size(), 1u);
  EXPECT_STREQ(w.calls[0].what, "charge");
  EXPECT_EQ(w.calls[0].a, holder);
  EXPECT_EQ(w.bumps_entered, 1);
  EXPECT_EQ(holder->anim_state->desc, &kBumpState);
  EXPECT_GE(Ball_GetNextBumpTime(defender) - now, 2.0f);
  EXPECT_LE(Ball_GetNextBumpTime(defender) - now, 4.0f);
  defender->anim_player->layer_a->clip = nullptr;
  for (int32_t f = 0; f < 30; ++f) Player_StepGameFrame(1.0f / 60.0f);
  EXPECT_EQ(w.calls.size(), 1u) << "no further call";
  Ball_SetContactSeams(nullptr);
  Ball_SetFrameSeams(nullptr);
}

// In a live match a defender's contact with the ball handler he touches
// (event 105 of his holder-contact state) is judged by the strip chance
// through the rules' own draw and whistle: at the strongest strip value
// it is always the ball-handler foul and play stops; with the strip rule
// off never.
std::vector<std::string> whistles;
TEST_F(ACTION_CONTACTS_MATCH, AHandlerContactIsCalledAtTheStripChance) {
  for (const bool strip_rule : {true, false}) {
    SCOPED_TRACE(strip_rule);
    whistles.clear();
    StartLiveGame(7);
    BALL_CONTACT_SEAMS cs{};
    cs.Rules_CallBallHandlerFoul = [](GAME_ACTOR* h, GAME_ACTOR* f) { Rules_CallBallHandlerFoul(h, f); };
    cs.Ball_GetStripChance = &Ball_GetStripChance;
    Ball_SetContactSeams(&cs);
    BALL_FRAME_SEAMS fs = *Ball_GetFrameSeams();
    fs.Rules_DrawRefereeCall = &Rules_DrawRefereeCall;
    Ball_SetFrameSeams(&fs);
    Rules_SetWhistleTrace([](const char* whistle, const char* step) {
      if (std::string(step) == "foul event") whistles.push_back(whistle);
    });
    GAME_ACTOR* holder = Slot(Home(), 1);
    GAME_ACTOR* defender = Slot(Away(), 1);
    Rules_GetState()->offence = Home();
    Rules_GetState()->defence = Away();
    Ball_AttachToActor(Ball_GetCurrentBall(), holder);
    GameType_SetRuleWord(0, GameType_GetRuleWord(0) | (1u << 13) | (strip_rule ? 1u << 11 : 0u));
    if (!strip_rule) GameType_SetRuleWord(0, GameType_GetRuleWord(0) & ~(1u << 11));
    GameMode_GetSliderBlock()->values[33][0] = GameMode_GetSliderBlock()->values[33][1] = 1.0f;
    Player_StepGameFrame(1.0f / 60.0f);
    ASSERT_EQ(GameType_GetCurrentStateId(), GAME_STATE_LIVE);
    static const ANIM_STATE_DESC kContact{0x37000000u};
    ANIM_STATE* ds = defender->anim_state;
    const ANIM_STATE_DESC* was = ds->desc;
    ds->desc = &kContact;
    ds->time_in_state = 0.1f;
    Actor_GetAiRecord(defender)->contact_partner = holder;
    Ball_OnAnimEvent105(nullptr, nullptr, defender);
    ds->desc = was;
    Actor_GetAiRecord(defender)->contact_partner = nullptr;
    for (int32_t f = 0; f < 30; ++f) Player_StepGameFrame(1.0f / 60.0f);
    if (strip_rule) {
      ASSERT_EQ(whistles.size(), 1u);
      EXPECT_EQ(whistles[0], "Rules_CallBallHandlerFoul");
      EXPECT_NE(GameType_GetCurrentStateId(), GAME_STATE_LIVE) << "the foul stops play";
    } else {
      EXPECT_TRUE(whistles.empty());
    }
    Rules_SetWhistleTrace(nullptr);
    GameMode_GetSliderBlock()->values[33][0] = GameMode_GetSliderBlock()->values[33][1] = 0.0f;
    Ball_SetContactSeams(nullptr);
    Ball_SetFrameSeams(nullptr);
  }
}

}  // namespace action_contacts_test
