#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/actor_controller.h"
#include "gameplay/anim/ball/shot_choice.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/choice/anim_queries.h"
#include "gameplay/behavior/options/handler_action.h"
#include "gameplay/players/events/post_up.h"
#include "gameplay/players/scripts/script_records.h"
#include "gameplay/teamai/shots/ball_contact.h"
#include "gameplay/multianim/ball/state_queries.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/multianim/ball/shot_start.h"
#include "gameplay/multianim/ball/shot_timing.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/rules/state/rules_state.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/default_clips_fixture.h"
#include "tests/support/match_fixture.h"

namespace shot_start_test {
namespace {

using match_fixture::MATCH_TEST;

int32_t g_picks = 0;
int32_t g_have_pick = 0;
int32_t g_stick_side = 0;
const ANIM_CLIP* g_clip = nullptr;
int32_t Pick(GAME_ACTOR*, int32_t, MULTIANIM_SIGNATURE_PICK* out) {
  ++g_picks;
  if (!g_have_pick) return 0;
  *out = MULTIANIM_SIGNATURE_PICK{};
  out->animation = g_clip;
  out->angles_deg[0] = 10.0f;
  return 1;
}

class ShotStart : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    g_picks = 0, g_have_pick = 0, g_stick_side = 0, g_clip = nullptr;
    MULTIANIM_SEAMS s{};
    s.Ball_PickSignatureAnimation = Pick;
    s.Player_GetStickSide = [](const GAME_ACTOR*) { return g_stick_side; };
    // The shot record's set-up fills the record the shot state's words hold.
    s.Ball_SetUpShotRecord = [](GAME_ACTOR* a, int32_t kind, int32_t record_kind) {
      MultiAnim_GetShotStateWords(a)->record.flags = 0x200u | static_cast<uint32_t>(kind << 4 | record_kind);
    };
    MultiAnim_SetSeams(&s);
    // The ball module's free-state table: live play lets a holder act. No
    // entry of it is given, so without this no holder ever shoots.
    saved_queries_ = Anim_GetActorQueryServices();
    ANIM_ACTOR_QUERY_SERVICES q = saved_queries_;
    q.Ball_IsFreeStateEntrySet = [](int32_t state) { return state == GAME_STATE_LIVE ? 1 : 0; };
    Anim_SetActorQueryServices(&q);
    // The played-frame tests are about this start: the shooting state's
    // general choice is named to be it.
    ANIM_SHOT_SERVICES sv = Anim_GetShotServices();
    sv.Anim_ChooseGeneralShot = [](GAME_ACTOR* a) {
      return a->controller ? MultiAnim_StartShot(a->controller->requested_move, a, a->controller->move_arg) : 0;
    };
    Anim_SetShotServices(&sv);
    shooter_ = Slot(Home(), 1);
    ASSERT_NE(shooter_, nullptr);
    Ball_SetHolder(Ball_GetCurrentBall(), shooter_);
    d_ = static_cast<float>(Actor_GetAttackDirection(shooter_->team));
    shooter_->controller->user_slot = -1;
  }
  void TearDown() override {
    Anim_SetActorQueryServices(&saved_queries_);
    Anim_SetShotServices(nullptr);
    MultiAnim_SetSeams(nullptr);
    MATCH_TEST::TearDown();
  }
  // x across the court, depth in front of the attacked basket.
  void At(float x, float depth) { Place(shooter_, x, d_ * (1274.445f - depth)); }
  // The stick turned by `turn` from the line to the basket.
  void StickOff(int32_t turn) {
    const float dx = -shooter_->physics->position[0], dz = d_ * 1274.445f - shooter_->physics->position[2];
    shooter_->controller->stick_angle = (static_cast<int32_t>(std::lround(std::atan2(dx, dz) * 32768.0 / M_PI)) + turn) & 0xffff;
  }
  GAME_ACTOR* shooter_ = nullptr;
  float d_ = 1.0f;
  ANIM_ACTOR_QUERY_SERVICES saved_queries_{};
};

TEST_F(ShotStart, Move18NeverShoots) {
  At(0.0f, 600.0f);
  g_have_pick = 1;
  const ANIM_STATE_DESC* before = shooter_->anim_state->desc;
  EXPECT_EQ(MultiAnim_StartShot(18, shooter_, 0), 0);
  EXPECT_EQ(shooter_->anim_state->desc, before);
  EXPECT_EQ(g_picks, 0);
}

// Move 44 far out is type 4; close in, the stick's side picks 2 or 3.
TEST_F(ShotStart, Move44TypesByDistanceAndStick) {
  const struct {
    float depth;
    int32_t stick_turn;
    int32_t type;
  } rows[] = {{200.0f, 1000, 4}, {200.0f, -1000, 4}, {150.0f, 1000, 2}, {150.0f, -1000, 3}, {150.0f, 0, 3}};
  for (const auto& r : rows) {
    At(0.0f, r.depth);
    StickOff(r.stick_turn);
    EXPECT_EQ(MultiAnim_GetShotType(shooter_, 44), r.type) << r.depth << " " << r.stick_turn;
  }
  EXPECT_EQ(MultiAnim_GetShotType(shooter_, 45), 5);
  EXPECT_EQ(MultiAnim_GetShotType(shooter_, 46), 6);
  EXPECT_EQ(MultiAnim_GetShotType(shooter_, 18), -1);
}

// In the post's face-up hold (contact slot 4 or 10 with the face-up flag) a
// close jump shot is taken as a far one; any other back-down slot, or the
// hold without its flag, stays close.
TEST_F(ShotStart, AFaceUpHoldInThePostIsNoCloseShot) {
  At(0.0f, 150.0f);
  ANIM_STATE* s = shooter_->anim_state;
  const ANIM_STATE_DESC* saved = s->desc;
  s->desc = &Player_PostState;
  const struct {
    int32_t slot;
    uint32_t flags;
    int32_t type;
  } rows[] = {{4, ANIM_CONTACT_FACE_UP, 0}, {10, ANIM_CONTACT_FACE_UP, 0}, {7, ANIM_CONTACT_FACE_UP, 2}, {4, 0, 2}};
  for (const auto& r : rows) {
    s->backdown.contact_slot = r.slot;
    s->backdown.contact_flags = r.flags;
    EXPECT_EQ(MultiAnim_GetShotType(shooter_, 42), r.type) << r.slot << " " << r.flags;
  }
  s->desc = saved;
  s->backdown = ANIM_BACKDOWN_CONTACT{};
  EXPECT_EQ(MultiAnim_GetShotType(shooter_, 42), 2);
}

// From a wide angle close in, one side of the basket turns each hand's
// close shot into a layup; the other side and a centred shot do not.
TEST_F(ShotStart, AWideCloseShotOnOneSideOnlyIsALayup) {
  for (int32_t type : {0, 1, 2, 3}) {
    At(180.0f, 100.0f);
    const int32_t right = MultiAnim_IsSideLayup(type, shooter_);
    At(-180.0f, 100.0f);
    const int32_t left = MultiAnim_IsSideLayup(type, shooter_);
    EXPECT_EQ(right + left, 1) << type;
    At(40.0f, 100.0f);
    EXPECT_EQ(MultiAnim_IsSideLayup(type, shooter_), 0) << type;
    At(300.0f, 100.0f);  // beyond 274.32
    EXPECT_EQ(MultiAnim_IsSideLayup(type, shooter_), 0) << type;
  }
  EXPECT_EQ(MultiAnim_IsSideLayup(4, shooter_), 0);
}

TEST_F(ShotStart, ALayupStartsNoShotStateAndTheStickSidePicksTheMove) {
  g_have_pick = 1;
  int32_t started = 0;
  for (int32_t side : {0, 1}) {
    g_stick_side = side;
    for (float x : {180.0f, -180.0f}) {
      At(x, 100.0f);
      if (!MultiAnim_IsSideLayup(MultiAnim_GetShotType(shooter_, 42), shooter_)) continue;
      ASSERT_EQ(MultiAnim_StartShot(42, shooter_, 0), 1);
      EXPECT_NE(shooter_->anim_state->desc, &MULTIANIM_STATE_SHOT);
      EXPECT_EQ(shooter_->controller->requested_move, side ? 22 : 23);
      EXPECT_EQ(g_picks, 0);
      ++started;
    }
  }
  EXPECT_EQ(started, 2);
}

TEST_F(ShotStart, WithoutASignatureEntryNoShotStartsAndWithOneTheShotStateRuns) {
  At(0.0f, 600.0f);
  EXPECT_EQ(MultiAnim_StartShot(42, shooter_, 0), 0);
  EXPECT_NE(shooter_->anim_state->desc, &MULTIANIM_STATE_SHOT);
  g_have_pick = 1;
  ASSERT_EQ(MultiAnim_StartShot(42, shooter_, 0), 1);
  EXPECT_EQ(shooter_->anim_state->desc, &MULTIANIM_STATE_SHOT);
  const MULTIANIM_SHOT_STATE_WORDS* w = MultiAnim_GetShotStateWords(shooter_);
  EXPECT_LE(w->shot_type, 1);
  EXPECT_EQ(w->jump_kind, 5);
  EXPECT_EQ(w->angles[0], 1820);
  EXPECT_NE(shooter_->anim_state->state_flags & ANIM_STATE_MOVE_LOCK, 0u);
  // Kind 1 and the record kind of the shot index; kept by the state words.
  EXPECT_EQ(w->record.flags, 0x200u | 0x10u | static_cast<uint32_t>(MULTIANIM_SHOT_RECORD_KINDS[w->shot_index]));
}

// A shot clip with event 57 raises the shooter's attention request, once
// and only while neither attention bit is set.
TEST_F(ShotStart, AShotClipWithEvent57RaisesTheAttentionRequest) {
  CLIP_DESCRIPTION d = clip_fixture::Plain(31);
  d.events = {{57, 0.2f, {}}};
  clip_fixture::WINDOW_CLIP with(d);
  clip_fixture::WINDOW_CLIP without(clip_fixture::Plain(31));
  At(0.0f, 600.0f);
  g_have_pick = 1;
  const struct {
    const ANIM_CLIP* clip;
    uint32_t before, after;
  } rows[] = {{with.Clip(), 0u, ANIM_ATTENTION_REQUESTED},
              {without.Clip(), 0u, 0u},
              {with.Clip(), ANIM_ATTENTION_ACKNOWLEDGED, ANIM_ATTENTION_ACKNOWLEDGED}};
  for (const auto& r : rows) {
    g_clip = r.clip;
    ANIM_STATE* s = shooter_->anim_state;
    s->state_flags &= ~ANIM_STATE_MOVE_LOCK;
    s->flag_word1 = (s->flag_word1 & ~(ANIM_ATTENTION_REQUESTED | ANIM_ATTENTION_ACKNOWLEDGED)) | r.before;
    ASSERT_EQ(MultiAnim_StartShot(42, shooter_, 0), 1);
    EXPECT_EQ(s->flag_word1 & (ANIM_ATTENTION_REQUESTED | ANIM_ATTENTION_ACKNOWLEDGED), r.after) << r.before;
  }
  shooter_->anim_state->flag_word1 &= ~(ANIM_ATTENTION_REQUESTED | ANIM_ATTENTION_ACKNOWLEDGED);
  Anim_ClearCommitMark();
}

// The handler's own shot action in played frames, with this start as the
// shooting state's general choice: a signature entry puts the shooter in the
// shot state, none leaves him out of it.
TEST_F(ShotStart, TheHandlersShotActionStartsTheShotInPlayedFrames) {
  default_clips_fixture::LOADED_CLIPS clips;
  g_clip = default_clips_fixture::LOADED_CLIPS::Clip(ANIM_CLIP_SHOT_JUMP);
  ASSERT_NE(g_clip, nullptr);
  GameType_SetState(GAME_STATE_LIVE);
  Rules_GetState()->offence = Home();
  Rules_GetState()->defence = Away();
  for (int32_t have : {0, 1}) {
    g_have_pick = have;
    g_picks = 0;
    At(0.0f, 150.0f);
    Behavior_StartHandlerAction(shooter_, BEHAVIOR_ACTION_NO_DRAW, 1);
    for (int32_t f = 0; f < 10 && !g_picks; ++f) Player_StepGameFrame(1.0f / 60.0f);
    EXPECT_GT(g_picks, 0) << have;
    EXPECT_EQ(shooter_->anim_state->desc == &MULTIANIM_STATE_SHOT, have == 1) << have;
    if (!have) continue;
    const MULTIANIM_SHOT_STATE_WORDS* w = MultiAnim_GetShotStateWords(shooter_);
    EXPECT_TRUE(w->shot_type == 2 || w->shot_type == 3) << w->shot_type;  // close in
    EXPECT_EQ(w->jump_kind, 4);
    EXPECT_EQ(w->event_variant, 29);
    EXPECT_EQ(Ball_GetCurrentBall()->holder, shooter_);
  }
}

// A layup's step enters the shooting state again from the same spot; with
// no shot table to take it, that second start gives way instead of
// starting the same layup without end.
TEST_F(ShotStart, ALayupFromAPlayedFrameStepsOnceAndNeverLoops) {
  g_have_pick = 1;
  GameType_SetState(GAME_STATE_LIVE);
  Rules_GetState()->offence = Home();
  Rules_GetState()->defence = Away();
  float x = 180.0f;
  At(x, 100.0f);
  if (!MultiAnim_IsSideLayup(MultiAnim_GetShotType(shooter_, MultiAnim_GetShotHandMove(shooter_)), shooter_)) x = -x;
  At(x, 100.0f);
  shooter_->controller->stick_magnitude = 0.0f;
  Behavior_StartHandlerAction(shooter_, BEHAVIOR_ACTION_NO_DRAW, 1);
  for (int32_t f = 0; f < 10 && !MultiAnim_IsShotCategory(Anim_GetStateCategory(shooter_)) &&
                      shooter_->controller->requested_move != 22 && shooter_->controller->requested_move != 23;
       ++f)
    Player_StepGameFrame(1.0f / 60.0f);
  EXPECT_NE(shooter_->anim_state->desc, &MULTIANIM_STATE_SHOT);
  const int32_t move = shooter_->controller->requested_move;
  EXPECT_TRUE(move == 22 || move == 23) << move;
  EXPECT_EQ(g_picks, 0);
  // The next start is a start again.
  At(0.0f, 700.0f);
  EXPECT_EQ(MultiAnim_StartShot(42, shooter_, 0), 1);
}

// The jump-shot script: an on-court shooter's two reach values become
// 33.528 cm at his scale, and he plays the shot state with the script's
// jump-shot flag.
TEST_F(ShotStart, TheJumpShotScriptSetsTheReachValuesAndTheShotState) {
  static TEAMAI_CONTACT_RECORD record;
  record = TEAMAI_CONTACT_RECORD{};
  TEAMAI_BALL_CONTACT_SEAMS seams{};
  seams.Actor_GetContactRecord = [](const GAME_ACTOR*) { return &record; };
  TeamAI_SetBallContactSeams(&seams);
  TEAMAI_CONTACT_RECORD* c = TeamAI_GetContactRecord(shooter_);
  ASSERT_EQ(c, &record);
  c->reach[0] = c->reach[1] = 5.0f;
  const float scale = shooter_->scale;
  MultiAnim_StartJumpShotScript(shooter_, 2, 0, 0, 1.0f);
  EXPECT_FLOAT_EQ(c->reach[0], 33.528f * scale);
  EXPECT_FLOAT_EQ(c->reach[1], 33.528f * scale);
  EXPECT_EQ(shooter_->anim_state->desc, &MULTIANIM_STATE_SHOT);
  ASSERT_NE(Player_GetScriptRecord(shooter_), nullptr);
  EXPECT_NE(Player_GetScriptRecord(shooter_)->flags & 8u, 0u);
  TeamAI_SetBallContactSeams(nullptr);
}

TEST(ShotTiming, TheWeightRampsOverTheLastFourTenthsOfTheWindow) {
  const struct {
    float end, t, weight;
  } rows[] = {{0.3f, 0.0f, 0.0f}, {0.3f, 0.15f, 0.5f}, {0.3f, 0.3f, 1.0f}, {1.0f, 0.6f, 0.0f},
              {1.0f, 0.8f, 0.5f}, {1.0f, 0.3f, 0.0f}, {0.0f, 0.0f, 1.0f}, {-0.2f, 0.1f, 1.0f}};
  for (const auto& r : rows) {
    MULTIANIM_SHOT_TIMING rec{};
    rec.window_end = r.end;
    rec.time = r.t;
    float w = -1.0f;
    MultiAnim_EvalShotRelease(&rec, 0, nullptr, &w);
    EXPECT_NEAR(w, r.weight, 1e-5f) << r.end << " " << r.t;
  }
}

TEST(ShotTiming, AHeldShotReleasesAtTheWindowEndAndAUserReleaseAfterIt) {
  MULTIANIM_SHOT_TIMING rec{};
  rec.release_state = SHOT_RELEASE_HELD;
  rec.window_end = 0.5f;
  rec.time = 0.2f;
  EXPECT_EQ(MultiAnim_EvalShotRelease(&rec, 1, nullptr, nullptr), SHOT_RELEASE_RELEASED);
  EXPECT_EQ(rec.release_state, SHOT_RELEASE_HELD);
  rec.time = 0.5f;
  MultiAnim_EvalShotRelease(&rec, 0, nullptr, nullptr);
  EXPECT_EQ(rec.release_state, SHOT_RELEASE_RELEASED);
  EXPECT_EQ(MultiAnim_EvalShotRelease(&rec, 1, nullptr, nullptr), 1);
  EXPECT_EQ(rec.release_state, SHOT_RELEASE_BY_USER);
}

TEST(ShotTiming, TheSignatureTurnIsMirroredForALeftHanderAndTheJumpShotKindsGate) {
  EXPECT_EQ(MultiAnim_GetSignatureHeading(10.0f, 0, 0, 0, 0x1000), 0x1000 + 1820);
  EXPECT_EQ(MultiAnim_GetSignatureHeading(10.0f, 0, 0, 1, 0x1000), 0x1000 - 1820);
  EXPECT_EQ(MultiAnim_GetSignatureHeading(10.0f, 100, 20, 1, 0), (-(1820 - 100 + 20)) & 0xffff);
  for (int32_t kind = 0; kind < 11; ++kind) {
    const int32_t takes = kind == 0 || kind == 1 || (kind >= 5 && kind <= 9);
    EXPECT_EQ(MultiAnim_GetJumpShotTurn(kind, 10.0f, 20), takes ? 1800 : 0) << kind;
  }
}

TEST(ShotTiming, TheReleaseEventIsTheFirstOfItsFourIds) {
  CLIP_DESCRIPTION d = clip_fixture::Plain(31);
  d.events = {{5, 0.1f, {}}, {0x1d, 0.4f, {}}, {0x13, 0.6f, {}}};
  clip_fixture::WINDOW_CLIP a(d);
  CLIP_DESCRIPTION none = clip_fixture::Plain(31);
  none.events = {{5, 0.1f, {}}};
  clip_fixture::WINDOW_CLIP b(none);
  ASSERT_NE(MultiAnim_FindReleaseEvent(a.Clip()), nullptr);
  EXPECT_EQ(MultiAnim_FindReleaseEvent(a.Clip())->id, 0x1d);
  EXPECT_FLOAT_EQ(MultiAnim_GetReleaseEventTime(a.Clip()), 0.4f);
  EXPECT_EQ(MultiAnim_FindReleaseEvent(b.Clip()), nullptr);
  EXPECT_EQ(MultiAnim_GetReleaseEventTime(b.Clip()), 0.0f);
  MULTIANIM_SHOT_TIMING rec{};
  MultiAnim_FillShotTiming(&rec, a.Clip(), b.Clip());
  EXPECT_EQ(rec.valid, 1);
  EXPECT_EQ(rec.event_kind, 0x1d);
  EXPECT_FLOAT_EQ(rec.release_time, 0.4f);  // the second has none: the first's
  EXPECT_FLOAT_EQ(rec.length, 1.0f);
}

}  // namespace
}  // namespace shot_start_test
