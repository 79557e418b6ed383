#include "gameplay/teamai/states/dribble_state.h"
#include "gameplay/teamai/states/dribble_transitions.h"
#include "gameplay/rules/court/rules_court.h"

#include <gtest/gtest.h>

#include "gameplay/anim/clip/anim_root.h"

#include <cstring>

#include "engine/input/actor_controller.h"
#include "gameplay/anim/choice/decision_reads.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/anim/state/anim_step.h"
#include "gameplay/anim/state/move_entry.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/modules/module_tests.h"
#include "gameplay/behavior/launchers/offence_launchers.h"
#include "gameplay/courteval/defence/guard_spots.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/ratings/player_rating.h"
#include "league/game_mode/settings/game_speed.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/default_clips_fixture.h"
#include "tests/support/match_fixture.h"

namespace teamai_dribble_state_test {

using clip_fixture::WINDOW_CLIP;
using match_fixture::MATCH_TEST;

CLIP_DESCRIPTION Cyclic(uint32_t keys, uint32_t cycles) {
  CLIP_DESCRIPTION d = clip_fixture::Plain(keys);
  d.cycles = cycles;
  return d;
}

// One entry on the clip (its mirror the same clip).
DRIBBLE_ENTRY Entry(const WINDOW_CLIP& clip, int32_t kind, uint32_t gait = 0,
                    const DRIBBLE_BLEND_TABLE* table = nullptr) {
  DRIBBLE_ENTRY e{};
  e.animations[0] = ANIM_REF{0x1000u + static_cast<uint32_t>(kind), clip.Clip()};
  e.animations[1] = ANIM_REF{0x2000u + static_cast<uint32_t>(kind), clip.Clip()};
  e.kind = kind;
  e.gait_bits = gait;
  e.blend_table = table;
  return e;
}

class DRIBBLE_GAIT_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    StartStepped();
    handler = Slot(Home(), 1);
    handler->scale = 1.0f;
    handler->base_scale = 1.0f;
  }
  void TearDown() override {
    Anim_SetDribbleEntries(nullptr, 0);
    Anim_ClearDribbleStarted();
    GameType_SetDrillKind(0);
    SetGameSpeed(0.5f);
    Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
    GameTimer_DetachRoot();
    MATCH_TEST::TearDown();
  }
  void SetSpeedRating(int32_t value) { Player_GetActorGameState(handler)->rating_cache[26] = value; }
  // The setting moves in menu steps of 0.05.
  static void SetGameSpeed(float speed) {
    while (GameMode_GetGameSpeed() < speed - 0.01f && GameMode_StepUpGameSpeed()) {
    }
    while (GameMode_GetGameSpeed() > speed + 0.01f && GameMode_StepDownGameSpeed()) {
    }
  }
  GAME_ACTOR* handler = nullptr;
};

TEST_F(DRIBBLE_GAIT_TEST, GaitFollowsTheSpeedRatingAndSizeBitsTheBody) {
  struct {
    int32_t rating;
    int32_t gait;
    float factor;
    uint32_t gait_bits;
  } cases[] = {
      {25, 0, 450.48456f / 519.59f, 12u},
      {99, 2, 620.87604f / 645.0f, 6u},
  };
  for (const auto& c : cases) {
    SetSpeedRating(c.rating);
    float factor = 0.0f;
    EXPECT_EQ(TeamAI_GetDribbleGait(handler, &factor), c.gait) << c.rating;
    EXPECT_NEAR(factor, c.factor, 1e-5f) << c.rating;
    DRIBBLE_SCRATCH s{};
    int32_t g = -1;
    EXPECT_EQ(TeamAI_SetDribbleGaitBits(handler, &s, &g) & 0xFu, c.gait_bits) << c.rating;
    EXPECT_EQ(g, c.gait);
    EXPECT_NEAR(s.gait_factor, c.factor, 1e-5f);
  }
  // The game speed scales the speed before the gait is picked (0.8333 at
  // 0, 1.2 at 1); the rows above are those of 0.5, set here last.
  struct {
    float setting;
    int32_t rating, gait;
    float factor;
  } speeds[] = {
      {0.0f, 25, 0, 450.48456f * 0.8333f / 519.59f}, {0.0f, 99, 0, 620.87604f * 0.8333f / 519.59f},
      {1.0f, 25, 0, 450.48456f * 1.2f / 519.59f},    {1.0f, 99, 2, 620.87604f * 1.2f / 645.0f},
      {0.5f, 25, 0, 450.48456f / 519.59f},           {0.5f, 99, 2, 620.87604f / 645.0f},
  };
  for (const auto& c : speeds) {
    SetGameSpeed(c.setting);
    ASSERT_NEAR(GameMode_GetGameSpeed(), c.setting, 1e-6f);
    SetSpeedRating(c.rating);
    float factor = 0.0f;
    EXPECT_EQ(TeamAI_GetDribbleGait(handler, &factor), c.gait) << c.setting << " " << c.rating;
    EXPECT_NEAR(factor, c.factor, 1e-4f) << c.setting << " " << c.rating;
  }
  // The size bit by height and weight.
  PLAYERDATA* row = Player_GetMatchPlayerOf(handler);
  const PLAYERDATA saved = *row;
  struct {
    float height, weight;
    uint32_t bit;
  } sizes[] = {{206.0f, 231.9f, 0x40u}, {206.0f, 230.9f, 0x20u}, {195.48f, 300.0f, 0x20u}, {195.0f, 300.0f, 0x10u}};
  for (const auto& c : sizes) {
    row->height_cm = c.height;
    row->weight_lb = c.weight;
    EXPECT_EQ(TeamAI_SetDribbleGaitBits(handler, nullptr, nullptr) & 0x70u, c.bit) << c.height << " " << c.weight;
  }
  *row = saved;

  // Any other kind walks at gait 1, factor 1, without a size bit.
  GAME_ACTOR* referee = Actor_GetKindHead(ACTOR_KIND_REFEREE);
  ASSERT_NE(referee, nullptr);
  float factor = 0.0f;
  EXPECT_EQ(TeamAI_GetDribbleGait(referee, &factor), 1);
  EXPECT_EQ(factor, 1.0f);
  EXPECT_EQ(TeamAI_SetDribbleGaitBits(referee, nullptr, nullptr), 10u);
}

TEST_F(DRIBBLE_GAIT_TEST, RateStaysInItsBandAndTheCapBitHoldsItAtOne) {
  WINDOW_CLIP clip(Cyclic(31, 1));
  DRIBBLE_ENTRY free_entry = Entry(clip, 5);
  DRIBBLE_ENTRY capped = Entry(clip, 5, DRIBBLE_GAIT_RATE_CAP);
  for (int32_t rating = 0; rating <= 99; rating += 11)
    for (float scale : {0.8f, 0.9f, 1.0f, 1.1f, 1.3f}) {
      SetSpeedRating(rating);
      handler->base_scale = scale;
      const float r = TeamAI_GetDribbleRate(&free_entry, handler);
      EXPECT_GE(r, 0.875f) << rating << " " << scale;
      EXPECT_LE(r, 1.12f) << rating << " " << scale;
      EXPECT_LE(TeamAI_GetDribbleRate(&capped, handler), 1.0f) << rating << " " << scale;
    }
  // The extremes reach both limits.
  SetSpeedRating(90);
  handler->base_scale = 0.9f;
  EXPECT_FLOAT_EQ(TeamAI_GetDribbleRate(&free_entry, handler), 1.12f);
  EXPECT_FLOAT_EQ(TeamAI_GetDribbleRate(&capped, handler), 1.0f);
  SetSpeedRating(25);
  handler->base_scale = 1.17f;
  EXPECT_FLOAT_EQ(TeamAI_GetDribbleRate(&free_entry, handler), 0.875f);
  EXPECT_EQ(TeamAI_GetDribbleRate(&free_entry, Actor_GetKindHead(ACTOR_KIND_REFEREE)), 1.0f);
}

// Three magnitude items over two clips of different cycle lengths (1.0 s and 1.5 s).
struct MAGNITUDE_TABLE {
  WINDOW_CLIP short_clip{Cyclic(31, 1)};
  WINDOW_CLIP long_clip{Cyclic(46, 1)};
  DRIBBLE_ENTRY e[3];
  DRIBBLE_BLEND_ITEM items[3];
  DRIBBLE_BLEND_TABLE table{2, 3, items};
  explicit MAGNITUDE_TABLE(bool cyclic = false) {
    for (int32_t i = 0; i < 3; ++i) {
      e[i] = DRIBBLE_ENTRY{};
      const WINDOW_CLIP& c = i == 1 ? long_clip : short_clip;
      e[i].animations[0] = e[i].animations[1] = ANIM_REF{0x3000u + static_cast<uint32_t>(i), c.Clip()};
      e[i].kind = 1;
      e[i].blend_table = &table;
    }
    items[0] = {&e[0], 0.0f, 0.2f};
    items[1] = {&e[1], 0.25f, 0.5f};
    items[2] = {cyclic ? &e[0] : &e[2], 0.5f, 0.9f};
  }
};

TEST_F(DRIBBLE_GAIT_TEST, BlendPairStartsContinueThePhase) {
  MAGNITUDE_TABLE m;
  DRIBBLE_ENTRY outside = m.e[0];
  struct {
    const DRIBBLE_ENTRY* entry;
    float value, start;
    int32_t lower, upper;
    float time_lower, time_upper;
  } cases[] = {
      {&m.e[0], 0.3f, 0.4f, 0, 1, 0.4f, 0.6f},              // first item: (0, 1), the upper 1.5 x as far
      {&m.e[2], 0.3f, 0.4f, 1, 2, 0.225f, 0.4f},            // last item: (1, 2), the lower back by its phase
      {&m.e[1], 0.3f, 0.4f, 0, 1, 0.4f / 1.5f, 0.4f},       // middle, lower neighbour nearer
      {&m.e[1], 0.8f, 0.4f, 1, 2, 0.4f, 0.4f / 1.5f + 0.25f},  // middle, upper neighbour nearer
      {&m.e[1], 0.8f, 1.4f, 1, 2, 1.4f, 1.4f / 1.5f + 0.25f - 1.0f},  // wrapped into the short clip
      {&outside, 0.3f, 0.4f, 0, 0, 0.4f, 0.4f},            // not in the table
  };
  outside.blend_table = &m.table;
  for (const auto& c : cases) {
    const DRIBBLE_PAIR_START p = TeamAI_GetDribblePairStart(c.entry, c.value, c.start, 0);
    EXPECT_EQ(p.lower, c.lower) << c.value << " " << c.start;
    EXPECT_EQ(p.upper, c.upper);
    EXPECT_NEAR(p.time_lower, c.time_lower, 1e-4f) << c.value << " " << c.start;
    EXPECT_NEAR(p.time_upper, c.time_upper, 1e-4f) << c.value << " " << c.start;
  }
}

TEST_F(DRIBBLE_GAIT_TEST, BlendWeightByMagnitudeAndMirroredHeading) {
  MAGNITUDE_TABLE m;
  EXPECT_FLOAT_EQ(TeamAI_GetBlendWeight(0.0f, &m.items[1], &m.items[0], 0.35f, 0, &m.table), 0.5f);
  EXPECT_EQ(TeamAI_GetBlendWeight(0.0f, &m.items[1], &m.items[0], 0.0f, 0, &m.table), 0.0f);
  EXPECT_EQ(TeamAI_GetBlendWeight(0.0f, &m.items[1], &m.items[0], 1.0f, 0, &m.table), 1.0f);
  // Heading keys in the low half; a mirrored stick reads negated, across the wrap.
  DRIBBLE_BLEND_ITEM lo = m.items[0], up = m.items[1];
  const uint32_t lo_key = 0xF000u, up_key = 0x1000u;  // -4096 .. +4096
  std::memcpy(&lo.key, &lo_key, 4);
  std::memcpy(&up.key, &up_key, 4);
  DRIBBLE_BLEND_TABLE headings{0, 2, nullptr};
  EXPECT_FLOAT_EQ(TeamAI_GetBlendWeight(0.0f, &up, &lo, 0.0f, 0, &headings), 0.5f);
  EXPECT_FLOAT_EQ(TeamAI_GetBlendWeight(2048.0f, &up, &lo, 0.0f, 0, &headings), 0.75f);
  EXPECT_FLOAT_EQ(TeamAI_GetBlendWeight(2048.0f, &up, &lo, 0.0f, 1, &headings), 0.25f);
}

TEST_F(DRIBBLE_GAIT_TEST, ShiftWrapsOnlyInACyclicTable) {
  for (bool cyclic : {false, true}) {
    MAGNITUDE_TABLE m(cyclic);
    DRIBBLE_SCRATCH s{};
    s.stick_magnitude = 0.2f;
    TeamAI_PlayDribbleBlend(handler, &m.e[0], 0, 0.0f, 0.0f, 0, &s, 0);
    ASSERT_EQ(s.blend_index, 0);
    EXPECT_EQ(TeamAI_ShiftDribbleBlendPair(handler, &s, 0), cyclic ? 1 : 0) << cyclic;
    EXPECT_EQ(s.blend_index, cyclic ? 1 : 0) << "below 0 lands on n - 2 = 1";
    if (cyclic) {
      EXPECT_EQ(handler->anim_player->layer_b->weight, 1.0f) << "a shift down starts at the upper clip";
      EXPECT_EQ(TeamAI_ShiftDribbleBlendPair(handler, &s, 1), 1);
      EXPECT_EQ(s.blend_index, 0) << "above n - 2 wraps to 0";
      EXPECT_EQ(handler->anim_player->layer_b->weight, 0.0f);
    } else {
      s.blend_index = 1;
      EXPECT_EQ(TeamAI_ShiftDribbleBlendPair(handler, &s, 1), 0);
      EXPECT_EQ(s.blend_index, 1);
    }
  }
}

TEST_F(DRIBBLE_GAIT_TEST, BlendWeightMovesAtMostFourTimesTheStep) {
  MAGNITUDE_TABLE m;
  DRIBBLE_SCRATCH s{};
  s.stick_magnitude = 0.2f;
  TeamAI_PlayDribbleBlend(handler, &m.e[0], 0, 0.0f, 0.0f, 0, &s, 0);
  ASSERT_EQ(handler->anim_player->layer_b->weight, 0.0f);
  s.stick_magnitude = 0.5f;  // the upper key: target weight 1
  const float dt = 1.0f / 60.0f;
  float last = 0.0f;
  for (int32_t frame = 1; frame <= 20; ++frame) {
    TeamAI_StepDribbleBlend(&s, handler, dt, 0);
    const float w = handler->anim_player->layer_b->weight;
    EXPECT_LE(w - last, 4.0f * dt + 1e-5f) << frame;
    last = w;
  }
  EXPECT_NEAR(last, 1.0f, 1e-4f) << "a full swing takes 0.25 s (15 frames)";
  EXPECT_EQ(s.entry, &m.e[1]) << "past 0.5 the entry is the upper item's";
}

TEST_F(DRIBBLE_GAIT_TEST, KindClassBitsAnswerOnlyInTheState) {
  WINDOW_CLIP clip(Cyclic(31, 1));
  DRIBBLE_ENTRY e = Entry(clip, 16);
  Anim_SwitchState(handler, &ANIM_STATE_MOVE);
  TeamAI_DribbleScratch(handler->anim_state)->entry = &e;
  EXPECT_EQ(TeamAI_IsDribbleKindIn(handler, 0x80u), 0) << "not in the dribble state";
  handler->anim_state->desc = &DRIBBLE_STATE;
  EXPECT_EQ(TeamAI_IsDribbleKindIn(handler, 0x80u), 1);
  EXPECT_EQ(TeamAI_IsDribbleKindIn(handler, 0x1u), 1);
  EXPECT_EQ(TeamAI_IsDribbleKindIn(handler, 0x2u), 0);
  e.kind = 29;
  EXPECT_EQ(TeamAI_IsDribbleKindIn(handler, ~0u), 0) << "a kind outside 0..28";
}

// The behaviours' reads of the dribble kind: its class bits through the
// stance-kind reads and the kind test; the celebration holds off in kinds
// 11..22 only.
TEST_F(DRIBBLE_GAIT_TEST, DribbleKindReadsFollowTheEntry) {
  WINDOW_CLIP clip(Cyclic(31, 1));
  DRIBBLE_ENTRY e = Entry(clip, 0);
  Anim_SwitchState(handler, &ANIM_STATE_MOVE);
  TeamAI_DribbleScratch(handler->anim_state)->entry = &e;
  EXPECT_EQ(Anim_GetStanceKind(handler), -1) << "outside the dribble state";
  handler->anim_state->desc = &DRIBBLE_STATE;
  const struct {
    int32_t kind;
    uint32_t flags;
    bool holds_celebration;
  } cases[] = {{3, 0u, false},     {8, 0x4u, false},   {10, 0x2u, false},  {11, 0x1u, true},   {13, 0x11u, true},
               {16, 0x81u, true},  {17, 0x101u, true}, {18, 0x9u, true},   {20, 0x60u, true},  {22, 0x40u, true},
               {23, 0u, false},    {28, 0u, false}};
  for (const auto& c : cases) {
    e.kind = c.kind;
    EXPECT_EQ(Anim_GetStanceKind(handler), c.kind);
    EXPECT_EQ(Anim_GetStanceKindFlags(handler), c.flags) << "kind " << c.kind;
    int32_t words[16] = {};
    words[15] = 82;
    handler->controller->requested_move = 0;
    Behavior_PickCelebrationMove(handler, words);
    EXPECT_EQ(handler->controller->requested_move, c.holds_celebration ? 0 : 82) << "kind " << c.kind;
  }
  e.kind = 29;
  EXPECT_EQ(Anim_GetStanceKindFlags(handler), 0u) << "a kind outside 0..28";
}

TEST_F(DRIBBLE_GAIT_TEST, TransitionStartsAtItsFrameWithItsBlend) {
  WINDOW_CLIP clip(Cyclic(31, 1));  // 1.0 s
  DRIBBLE_ENTRY target = Entry(clip, 12);
  DRIBBLE_SCRATCH s{};
  const DRIBBLE_TRANSITION_ROW row = {12u << 17, DRIBBLE_ROW_MIRROR_TOGGLE, &target, {}, 0};
  TeamAI_PlayDribbleTransition(handler, 0, &row, {30, 0}, &s);
  EXPECT_EQ(s.entry, &target);
  EXPECT_EQ(s.mirrored, 1) << "the row's mirror toggle";
  EXPECT_NEAR(handler->anim_state->started_time, 0.5f, 1e-6f) << "frame 30 at 60 per second";
  TeamAI_PlayDribbleTransition(handler, 0, &row, {250, 0}, &s);
  EXPECT_NEAR(handler->anim_state->started_time, 1.0f, 1e-6f) << "never past the clip's end";
  EXPECT_EQ(s.mirrored, 0);
}

// The handler's live frame: with entries installed and the ball in his
// hands he enters the dribble state on the gait entry, the dribble starts,
// his stick walks the blend in the frames that follow and, pushed away
// from the basket, picks the reversal transition.
TEST_F(DRIBBLE_GAIT_TEST, HandlerEntersTheDribbleInAMatchFrame) {
  WINDOW_CLIP idle(Cyclic(31, 1)), run(Cyclic(46, 1));
  idle.Clip()->word_c |= DRIBBLE_CLIP_STARTS_DRIBBLE;
  run.Clip()->word_c |= DRIBBLE_CLIP_STARTS_DRIBBLE;
  DRIBBLE_ENTRY entries[2];
  DRIBBLE_BLEND_ITEM items[2];
  const DRIBBLE_BLEND_TABLE table{2, 2, items};
  entries[0] = Entry(idle, 3, 0, &table);
  entries[1] = Entry(run, 1, 12u, &table);
  items[0] = {&entries[0], 0.0f, 0.0f};
  items[1] = {&entries[1], 0.0f, 1.0f};
  // Both answer a reversal with a spin back toward the basket.
  WINDOW_CLIP spin(Cyclic(31, 1));
  const DRIBBLE_ENTRY reverse = Entry(spin, 12);
  const DRIBBLE_TRANSITION_ROW rows[] = {{6u << 17, DRIBBLE_ROW_FACE_BASKET, &reverse, {6, 0}, DRIBBLE_REQ_REVERSAL}};
  for (DRIBBLE_ENTRY& e : entries) e.transitions = rows, e.transition_count = 1;
  Anim_SetDribbleEntries(entries, 2);
  SetSpeedRating(25);  // gait 0: bits 12
  Ball_SetHolder(Ball_GetCurrentBall(), handler);
  handler->controller->stick_magnitude = 0.6f;

  Anim_SwitchState(handler, &DRIBBLE_STATE);
  const DRIBBLE_SCRATCH* s = TeamAI_DribbleScratch(handler->anim_state);
  EXPECT_EQ(s->entry, &entries[1]) << "the pushed stick's gait entry";
  EXPECT_EQ(s->gait_bits & 0xEu, 12u);
  EXPECT_TRUE(handler->anim_state->flag_word1 & (1u << 5)) << "the dribble started";
  EXPECT_EQ(Anim_IsDribbleStarted(), 1);
  EXPECT_EQ(handler->anim_player->layer_a->clip, idle.Clip());
  EXPECT_EQ(handler->anim_player->layer_b->clip, run.Clip());

  handler->controller->stick_magnitude = 0.0f;
  for (int32_t f = 0; f < 30; ++f) Anim_UpdateDribbleMoveState(handler);
  EXPECT_EQ(s->released, 1);
  EXPECT_LT(handler->anim_player->layer_b->weight, 0.01f) << "the released stick blends back to the idle clip";
  EXPECT_EQ(s->entry, &entries[0]);
  EXPECT_EQ(handler->anim_state->desc, &DRIBBLE_STATE);

  // He pushes the stick away from the basket: the reversal row plays.
  handler->controller->stick_magnitude = 0.9f;
  handler->controller->stick_angle = (Rules_GetAngleToBasket(handler) + 0x8000) & 0xffff;
  Anim_UpdateDribbleMoveState(handler);
  EXPECT_EQ(s->entry, &reverse);
  EXPECT_EQ(handler->anim_player->layer_a->clip, spin.Clip());
  EXPECT_NEAR(handler->anim_state->started_time, 0.1f, 1e-6f) << "its start frame 6";
  EXPECT_EQ(s->released, 1);

  Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
  Anim_UpdateDribbleMoveState(handler);
  EXPECT_NE(handler->anim_state->desc, &DRIBBLE_STATE) << "without the ball he leaves the state";
}

// The shipped list: with the default clip set loaded a handler who holds
// the ball and pushes the stick enters on the run, blended with the walk by
// the stick, and his dribble starts; a released stick picks the idle.
TEST_F(DRIBBLE_GAIT_TEST, DefaultListPlaysTheDefaultDribbleClips) {
  default_clips_fixture::LOADED_CLIPS clips;
  Anim_SetDribbleEntries(nullptr, 0);
  Ball_SetHolder(Ball_GetCurrentBall(), handler);
  handler->controller->stick_magnitude = 0.75f;
  Anim_SwitchState(handler, &DRIBBLE_STATE);
  const DRIBBLE_SCRATCH* s = TeamAI_DribbleScratch(handler->anim_state);
  ASSERT_NE(s->entry, nullptr);
  EXPECT_EQ(s->entry->kind, 25) << "the moving kind that takes dribble moves";
  EXPECT_EQ(handler->anim_player->layer_a->clip, clips.Clip(ANIM_CLIP_DRIBBLE_WALK));
  EXPECT_EQ(handler->anim_player->layer_b->clip, clips.Clip(ANIM_CLIP_DRIBBLE_RUN));
  EXPECT_NEAR(handler->anim_player->layer_b->weight, 0.5f, 1e-5f);
  EXPECT_TRUE(handler->anim_state->flag_word1 & (1u << 5));
  handler->controller->stick_magnitude = 0.0f;
  Anim_SwitchState(handler, &ANIM_STATE_MOVE);
  Anim_SwitchState(handler, &DRIBBLE_STATE);
  EXPECT_EQ(s->entry->kind, 24) << "the standing idle that takes dribble moves";
  EXPECT_EQ(handler->anim_player->layer_a->clip, clips.Clip(ANIM_CLIP_DRIBBLE_IDLE));
}

// A default match from the game start in live play: a handler whose move
// mode is 1 (as a drill sets it) dribbles the shipped idle in the dribble
// state through the frame step alone, and his gait bits loosen the guard
// context of the defender who builds one on him.
class DRIBBLE_MATCH_TEST : public match_fixture::GAME_START_TEST {
 protected:
  void TearDown() override {
    CourtEval_SetSpotServices(nullptr);
    GAME_START_TEST::TearDown();
  }
};

TEST_F(DRIBBLE_MATCH_TEST, HandlerDribblesInTheFrameStepAndLoosensHisGuard) {
  default_clips_fixture::LOADED_CLIPS clips;
  TEAM_GAME_RECORD* o = StartLivePossession(7);
  GAME_ACTOR* h = Slot(o, 1);
  GAME_ACTOR* d = Slot(Rules_GetState()->defence, 1);
  Behavior_PushWaitParamTime(h, 10.0f);  // a still stick: he waits with the ball
  Anim_SetMoveMode(h->anim_state, 1);
  Player_StepGameFrame(1.0f / 60.0f);
  ASSERT_EQ(h->anim_state->desc, &DRIBBLE_STATE) << "the dispatcher hands him to the dribble";
  for (int32_t f = 0; f < 30; ++f) Player_StepGameFrame(1.0f / 60.0f);
  EXPECT_EQ(h->anim_state->desc, &DRIBBLE_STATE) << "he keeps dribbling";
  const DRIBBLE_SCRATCH* s = TeamAI_DribbleScratch(h->anim_state);
  ASSERT_NE(s->entry, nullptr);
  EXPECT_EQ(Anim_GetStanceKind(h), 24) << "the shipped idle";
  EXPECT_EQ(h->anim_player->layer_a->clip, clips.Clip(ANIM_CLIP_DRIBBLE_IDLE));
  EXPECT_TRUE(h->anim_state->flag_word1 & (1u << 5)) << "the dribble started";
  EXPECT_NE(s->gait_bits & 0x4du, 0u);

  COURTEVAL_SPOT_SERVICES sv{};
  sv.CourtEval_GetGuardTightness = [](GAME_ACTOR*, GAME_ACTOR*) { return 1.0f; };
  CourtEval_SetSpotServices(&sv);
  COURTEVAL_GUARD_CONTEXT ctx{};
  CourtEval_BuildGuardContext(&ctx, d, h, 3);
  EXPECT_NEAR(ctx.tightness, 0.7f, 1e-6f) << "a dribbler's gait loosens the guard by 0.3";
  CourtEval_BuildGuardContext(&ctx, h, d, 3);
  EXPECT_NEAR(ctx.tightness, 1.0f, 1e-6f) << "a man outside the dribble state does not";
  sv.CourtEval_GetGuardTightness = [](GAME_ACTOR*, GAME_ACTOR*) { return 0.2f; };
  CourtEval_SetSpotServices(&sv);
  CourtEval_BuildGuardContext(&ctx, d, h, 3);
  EXPECT_EQ(ctx.tightness, 0.0f) << "never below 0";
}

// A behaviour that requests a dribble move once and then holds the stick
// still.
int32_t requested_dribble_move = 0;
int32_t RequestDribbleMoveOnce(GAME_ACTOR* a, void*) {
  a->controller->stick_magnitude = 0.0f;
  if (requested_dribble_move) Behavior_WriteRequestedMove(a->controller, requested_dribble_move);
  requested_dribble_move = 0;
  return 0;
}
const BEHAVIOR_DESC REQUEST_DRIBBLE_MOVE = {RequestDribbleMoveOnce, nullptr, 0u, &REQUEST_DRIBBLE_MOVE};

// The shipped list in a live match: each dribble move that the handler's
// move rows request starts its clip in the frame step, the request taken,
// and once the clip has played the handler dribbles on in the shipped blend.
TEST_F(DRIBBLE_MATCH_TEST, TheShippedListPlaysEachRequestedDribbleMoveOnce) {
  default_clips_fixture::LOADED_CLIPS clips;
  struct CASE {
    int32_t move;
    uint32_t clip;
    int32_t kind;
  };
  for (const CASE& c : {CASE{73, ANIM_CLIP_DRIBBLE_CROSSOVER, 11}, CASE{74, ANIM_CLIP_DRIBBLE_CROSSOVER, 11},
                        CASE{79, ANIM_CLIP_DRIBBLE_CROSSOVER, 11}, CASE{75, ANIM_CLIP_DRIBBLE_SPIN, 13},
                        CASE{80, ANIM_CLIP_DRIBBLE_SPIN, 13}, CASE{77, ANIM_CLIP_DRIBBLE_HESITATION, 15},
                        CASE{78, ANIM_CLIP_DRIBBLE_BEHIND_BACK, 12}, CASE{81, ANIM_CLIP_DRIBBLE_STEP_BACK, 17}}) {
    SCOPED_TRACE(c.move);
    ASSERT_NE(clips.Clip(c.clip), nullptr);
    // A fresh possession each: the defence does not close in on him first.
    TEAM_GAME_RECORD* o = StartLivePossession(7);
    GAME_ACTOR* h = Slot(o, 1);
    Anim_SetMoveMode(h->anim_state, 1);
    Behavior_Push(h, &REQUEST_DRIBBLE_MOVE);
    Player_StepGameFrame(1.0f / 60.0f);
    ASSERT_EQ(h->anim_state->desc, &DRIBBLE_STATE);
    const DRIBBLE_SCRATCH* s = TeamAI_DribbleScratch(h->anim_state);
    // Move 81 steps back only while he faces the basket.
    h->physics->facing = Rules_GetAngleToBasket(h);
    requested_dribble_move = c.move;
    for (int32_t f = 0; f < 3 && h->anim_player->layer_a->clip != clips.Clip(c.clip); ++f)
      Player_StepGameFrame(1.0f / 60.0f);
    EXPECT_EQ(h->anim_player->layer_a->clip, clips.Clip(c.clip));
    ASSERT_NE(s->entry, nullptr);
    EXPECT_EQ(s->entry->kind, c.kind);
    EXPECT_EQ(h->controller->requested_move, 0) << "the request is taken";
    EXPECT_TRUE(h->anim_state->flag_word1 & (1u << 5)) << "still dribbling";
    for (int32_t f = 0; f < 90 && !(s->entry && s->entry->blend_table); ++f) Player_StepGameFrame(1.0f / 60.0f);
    EXPECT_EQ(h->anim_state->desc, &DRIBBLE_STATE);
    ASSERT_NE(s->entry, nullptr);
    EXPECT_NE(s->entry->blend_table, nullptr) << "back on the shipped blend once the move has played";
    EXPECT_NE(h->anim_player->layer_a->clip, clips.Clip(c.clip));
  }
}

// In free play (move mode 0) the handler dribbles in free movement: a
// dribble move his behaviour requests takes him on to the dribble state for
// the move's clip, and back to free movement once it has played; a move no
// row takes (the step back while he faces away) is dropped there.
TEST_F(DRIBBLE_MATCH_TEST, AFreePlayHandlersRequestedMoveIsPlayedInTheDribbleState) {
  default_clips_fixture::LOADED_CLIPS clips;
  TEAM_GAME_RECORD* o = StartLivePossession(7);
  GAME_ACTOR* h = Slot(o, 1);
  Behavior_Push(h, &REQUEST_DRIBBLE_MOVE);
  Player_StepGameFrame(1.0f / 60.0f);
  ASSERT_EQ(h->anim_state->move_mode, 0);
  ASSERT_NE(h->anim_state->desc, &DRIBBLE_STATE) << "free movement";
  requested_dribble_move = 75;
  for (int32_t f = 0; f < 3 && h->anim_state->desc != &DRIBBLE_STATE; ++f) Player_StepGameFrame(1.0f / 60.0f);
  ASSERT_EQ(h->anim_state->desc, &DRIBBLE_STATE);
  EXPECT_EQ(h->anim_player->layer_a->clip, clips.Clip(ANIM_CLIP_DRIBBLE_SPIN));
  EXPECT_EQ(h->controller->requested_move, 0) << "the request is taken";
  for (int32_t f = 0; f < 90 && h->anim_state->desc == &DRIBBLE_STATE; ++f) Player_StepGameFrame(1.0f / 60.0f);
  EXPECT_NE(h->anim_state->desc, &DRIBBLE_STATE) << "back to free movement once the spin has played";
  EXPECT_NE(h->anim_player->layer_a->clip, clips.Clip(ANIM_CLIP_DRIBBLE_SPIN));

  // Turned away as a clip turns him: his choice rows keep the turn.
  Anim_TurnActorTo(h, (Rules_GetAngleToBasket(h) + 0x8000) & 0xffff);
  requested_dribble_move = 81;
  Player_StepGameFrame(1.0f / 60.0f);
  Player_StepGameFrame(1.0f / 60.0f);
  EXPECT_NE(h->anim_state->desc, &DRIBBLE_STATE);
  EXPECT_NE(h->anim_player->layer_a->clip, clips.Clip(ANIM_CLIP_DRIBBLE_STEP_BACK));
  EXPECT_EQ(h->controller->requested_move, 0) << "dropped";
}

// A behaviour that holds the stick away from the basket.
int32_t StickAway(GAME_ACTOR* a, void*) {
  a->controller->stick_magnitude = 0.9f;
  a->controller->stick_angle = (Rules_GetAngleToBasket(a) + 0x8000) & 0xffff;
  return 0;
}
const BEHAVIOR_DESC STICK_AWAY = {StickAway, nullptr, 0u, &STICK_AWAY};

// The same start with test-installed entries: the frame step alone hands
// the handler to the dribble state on the entry his stick's gait picks, and
// a stick pushed away from the basket in a later frame plays the reversal.
TEST_F(DRIBBLE_MATCH_TEST, InstalledEntriesPlayInTheFrameStep) {
  WINDOW_CLIP idle(Cyclic(31, 1)), run(Cyclic(46, 1)), spin(Cyclic(31, 1));
  idle.Clip()->word_c |= DRIBBLE_CLIP_STARTS_DRIBBLE;
  run.Clip()->word_c |= DRIBBLE_CLIP_STARTS_DRIBBLE;
  DRIBBLE_ENTRY entries[2];
  DRIBBLE_BLEND_ITEM items[2];
  const DRIBBLE_BLEND_TABLE table{2, 2, items};
  entries[0] = Entry(idle, 3, 0, &table);
  entries[1] = Entry(run, 1, 12u, &table);
  items[0] = {&entries[0], 0.0f, 0.0f};
  items[1] = {&entries[1], 0.0f, 1.0f};
  const DRIBBLE_ENTRY reverse = Entry(spin, 12);
  const DRIBBLE_TRANSITION_ROW rows[] = {{6u << 17, DRIBBLE_ROW_FACE_BASKET, &reverse, {6, 0}, DRIBBLE_REQ_REVERSAL}};
  for (DRIBBLE_ENTRY& e : entries) e.transitions = rows, e.transition_count = 1;
  Anim_SetDribbleEntries(entries, 2);

  TEAM_GAME_RECORD* o = StartLivePossession(7);
  GAME_ACTOR* h = Slot(o, 1);
  Behavior_PushWaitParamTime(h, 10.0f);  // a still stick: he waits with the ball
  Anim_SetMoveMode(h->anim_state, 1);
  Player_StepGameFrame(1.0f / 60.0f);
  ASSERT_EQ(h->anim_state->desc, &DRIBBLE_STATE);
  const DRIBBLE_SCRATCH* s = TeamAI_DribbleScratch(h->anim_state);
  ASSERT_NE(s->entry, nullptr);
  EXPECT_EQ(s->entry, &entries[0]) << "the idle entry of a computer handler's still stick";
  EXPECT_EQ(h->anim_player->layer_a->clip, idle.Clip());
  EXPECT_TRUE(h->anim_state->flag_word1 & (1u << 5)) << "the dribble started";
  for (int32_t f = 0; f < 10; ++f) Player_StepGameFrame(1.0f / 60.0f);
  ASSERT_EQ(h->anim_state->desc, &DRIBBLE_STATE);

  // His behaviour pushes the stick away from the basket in each frame.
  Behavior_Push(h, &STICK_AWAY);
  for (int32_t f = 0; f < 30 && s->entry != &reverse; ++f) Player_StepGameFrame(1.0f / 60.0f);
  EXPECT_EQ(s->entry, &reverse) << "the stick away from the basket picks the reversal";
  EXPECT_EQ(h->anim_player->layer_a->clip, spin.Clip());
  EXPECT_EQ(h->anim_state->desc, &DRIBBLE_STATE);
  Anim_SetDribbleEntries(nullptr, 0);
}

// The dribble's stick-gesture step in the match frame: a user's stick
// circling 45 degrees a frame at 0.9 starts the circling gesture with its
// turn (90 degrees a frame does not); a gesture the choice used stays used
// until the stick's gesture ends; a computer handler never gestures.
TEST_F(DRIBBLE_MATCH_TEST, TheUsersCirclingStickIsTheDribblesGesture) {
  default_clips_fixture::LOADED_CLIPS clips;
  TEAM_GAME_RECORD* o = StartLivePossession(7);
  GAME_ACTOR* h = Slot(o, 1);
  Anim_SetMoveMode(h->anim_state, 1);
  Player_StepGameFrame(1.0f / 60.0f);
  ASSERT_EQ(h->anim_state->desc, &DRIBBLE_STATE);
  DRIBBLE_SCRATCH* s = TeamAI_DribbleScratch(h->anim_state);
  ASSERT_NE(s->entry, nullptr);
  auto frame = [h](float magnitude, int32_t angle) {
    h->controller->stick_magnitude = magnitude;
    h->controller->stick_angle = angle;
    Anim_UpdateDribbleMoveState(h);
    GameTimer_StepRoot(1.0f / 60.0f);
  };
  struct CASE {
    int32_t user, turn, word;
  };
  for (const CASE& c : {CASE{0, 0x2000, 3}, CASE{0, 0x4000, 0}, CASE{-1, 0x2000, 0}}) {
    h->controller->user_slot = c.user;
    h->controller->assist_flags = 0;
    frame(0.0f, 0);
    frame(0.9f, 0);
    frame(0.9f, c.turn);
    EXPECT_EQ(s->gesture_word, c.word) << c.user << " " << c.turn;
    EXPECT_EQ(s->gesture_turn, c.word == 3 ? c.turn : 0) << c.user << " " << c.turn;
  }
  h->controller->user_slot = 0;
  frame(0.0f, 0);
  frame(0.9f, 0);
  frame(0.9f, 0x2000);
  ASSERT_EQ(s->gesture_word, 3);
  s->gesture_word = 4;
  frame(0.9f, 0x2000 + 4096);
  EXPECT_EQ(s->gesture_word, 4) << "used while the circle goes on";
  frame(0.0f, 0);
  EXPECT_EQ(s->gesture_word, 4) << "the release's flick ends the same gesture";
  for (int32_t f = 0; f < 8; ++f) frame(0.0f, 0);
  EXPECT_EQ(s->gesture_word, 0);
  EXPECT_EQ(h->anim_state->desc, &DRIBBLE_STATE);
}

}  // namespace teamai_dribble_state_test
