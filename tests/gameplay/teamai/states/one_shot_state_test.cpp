#include "gameplay/teamai/states/one_shot_state.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/input/actor_controller.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/anim/state/state_handlers.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/teamai/shots/ball_contact.h"
#include "gameplay/multianim/core/path_clearance.h"
#include "gameplay/teamai/events/clock_end.h"
#include "gameplay/teamai/states/paired_state.h"
#include "gameplay/teamai/gaze/gaze_controller.h"
#include "league/game_mode/settings/game_settings.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "gameplay/teamai/core/team_ai_save.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/default_clips_fixture.h"
#include "tests/support/match_fixture.h"

namespace one_shot_state_test {

using clip_fixture::WINDOW_CLIP;
using match_fixture::MATCH_TEST;

class ONE_SHOT_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
  }
  void TearDown() override {
    TeamAI_SetOneShotSeams(nullptr);
    MATCH_TEST::TearDown();
  }
};

TEST_F(ONE_SHOT_TEST, StartPlaysTheClipLockedAndTheExitUnlocksIt) {
  WINDOW_CLIP clip(clip_fixture::Plain(31));
  GAME_ACTOR* a = Slot(Home(), 2);
  a->anim_state->event_mark = 1;
  ASSERT_EQ(TeamAI_StartOneShot(a, clip.Clip(), 0.8f, 5, 0.25f), 1);
  ANIM_STATE* s = a->anim_state;
  EXPECT_EQ(TeamAI_IsScriptedOneShot(a), 1);
  const ONE_SHOT_SCRATCH* w = Anim_StateParams<ONE_SHOT_SCRATCH>(s);
  EXPECT_EQ(w->rate, 0.8f);
  EXPECT_EQ(w->start, 0.25f);
  EXPECT_EQ(w->animation, clip.Clip());
  EXPECT_EQ(w->extra, 5);
  int32_t fill;
  std::memset(&fill, ANIM_STATE_PARAMS_FILL, sizeof(fill));
  EXPECT_EQ(w->word, fill) << "the second word keeps the request's fill";
  EXPECT_EQ(a->anim_player->layer_a->clip, clip.Clip());
  EXPECT_EQ(a->anim_player->layer_a->rate, 0.8f);
  EXPECT_TRUE(s->state_flags & ANIM_STATE_MOVE_LOCK);
  EXPECT_TRUE(s->flag_word & ONE_SHOT_FLAG);
  EXPECT_EQ(s->event_mark, 0);
  EXPECT_EQ(TeamAI_StartOneShot(a, nullptr, 1.0f, 0, 0.0f), 0) << "no clip, no start";

  TeamAI_ExitOneShot(a);
  EXPECT_FALSE(s->flag_word & ONE_SHOT_FLAG);
}

// The state ends with its clip: a looping clip would keep the actor locked
// in it for good, so it is refused and the actor keeps his state.
TEST_F(ONE_SHOT_TEST, LoopingClipIsRefused) {
  CLIP_DESCRIPTION d = clip_fixture::Plain(31);
  d.flags = ANIM_CLIP_LOOPS;
  WINDOW_CLIP looping(d);
  GAME_ACTOR* a = Slot(Home(), 2);
  const ANIM_STATE_DESC* before = a->anim_state->desc;
  EXPECT_EQ(TeamAI_StartOneShot(a, looping.Clip(), 1.0f, 0, 0.0f), 0);
  EXPECT_EQ(TeamAI_IsScriptedOneShot(a), 0);
  EXPECT_EQ(a->anim_state->desc, before);
}

TEST_F(ONE_SHOT_TEST, MascotExitDropsTheMascotFlagOnlyWhenSet) {
  static int32_t flag = 0, sets = 0;
  const ONE_SHOT_SEAMS seams = {[] { return flag; }, [](int32_t v) { flag = v, ++sets; }};
  TeamAI_SetOneShotSeams(&seams);
  GAME_ACTOR* mascot = Slot(Away(), 3);  // dressed as the mascot for the test
  const int32_t kind = mascot->kind;
  mascot->kind = ACTOR_KIND_MASCOT;
  flag = 0, sets = 0;
  TeamAI_ExitOneShot(mascot);
  EXPECT_EQ(sets, 0);
  flag = 1;
  TeamAI_ExitOneShot(Slot(Home(), 1));
  EXPECT_EQ(sets, 0) << "only the mascot";
  TeamAI_ExitOneShot(mascot);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(sets, 1);
  mascot->kind = kind;
}

TEST(TEAMAI_SMALL_SERVICES, VectorAtHeading) {
  float v[4];
  TeamAI_VectorAtHeading(0, v, 3.0f);
  EXPECT_NEAR(v[0], 0.0f, 1e-5f);
  EXPECT_NEAR(v[2], 3.0f, 1e-5f);
  TeamAI_VectorAtHeading(16384, v, 3.0f);
  EXPECT_NEAR(v[0], 3.0f, 1e-5f);
  EXPECT_NEAR(v[2], 0.0f, 1e-5f);
  EXPECT_EQ(v[1], 0.0f);
  EXPECT_EQ(v[3], 0.0f);
}

TEST(TEAMAI_SMALL_SERVICES, SerializeBytesStopsAtTheStreamEnd) {
  uint8_t buffer[10] = {};
  const uint32_t record[4] = {1, 2, 0xA1B2C3D4u, 0x01020304u};
  TEAMAI_STREAM w{buffer, buffer + sizeof(buffer), TEAMAI_STREAM_WRITE};
  EXPECT_EQ(TeamAI_SerializeWordPair(&w, const_cast<uint32_t*>(record)), 1);
  EXPECT_EQ(w.cursor, buffer + 8);
  uint8_t tail[3] = {7, 8, 9};
  EXPECT_EQ(TeamAI_SerializeBytes(&w, tail, 3), 0) << "one byte past the end";
  EXPECT_EQ(w.cursor, buffer + 8) << "nothing copied, the cursor stays";
  EXPECT_EQ(buffer[8], 0);
  EXPECT_EQ(TeamAI_SerializeBytes(&w, tail, 2), 1);

  uint32_t back[4] = {};
  TEAMAI_STREAM r{buffer, buffer + sizeof(buffer), TEAMAI_STREAM_READ};
  EXPECT_EQ(TeamAI_SerializeWordPair(&r, back), 1);
  EXPECT_EQ(back[0], 0u);
  EXPECT_EQ(back[2], record[2]);
  EXPECT_EQ(back[3], record[3]);

  // Another mode advances without copying.
  uint8_t keep[2] = {5, 5};
  TEAMAI_STREAM skip{buffer, buffer + sizeof(buffer), 2};
  EXPECT_EQ(TeamAI_SerializeBytes(&skip, keep, 2), 1);
  EXPECT_EQ(skip.cursor, buffer + 2);
  EXPECT_EQ(keep[0], 5);
  EXPECT_EQ(TeamAI_SerializeBytes(&skip, keep, 9), 0);
  EXPECT_EQ(TeamAI_SerializeBytes(nullptr, keep, 1), 0);
}

TEST(TEAMAI_SMALL_SERVICES, HandOffOperations) {
  HANDOFF_MULTI_ANIM_UTIL util;
  EXPECT_FLOAT_EQ(util.GetClearRadius(), 60.96f) << "the path test uses the wider radius";
  EXPECT_FLOAT_EQ(MultiAnim_GetBaseUtil()->GetClearRadius(), 30.48f);
  HANDOFF_CANDIDATE c{};
  c.participants[0] = {0x1234, 250.0f};
  c.participants[1] = {-0x2000, 80.0f};
  struct {
    uint32_t flags0, flags1;
    int32_t index, moving;
  } cases[] = {{0x10u, 0, 0, 1}, {0x4u, 0, 0, 1}, {0x2u, 0, 0, 0}, {0, 0x8u, 1, 1}, {0, 0x10u, 1, 0},
               {0x1cu, 0xcu, 2, 0}};
  for (const auto& k : cases) {
    c.handoff_flags[0] = k.flags0;
    c.handoff_flags[1] = k.flags1;
    EXPECT_EQ(HANDOFF_MULTI_ANIM_UTIL::IsMovingParticipant(&c, k.index), k.moving) << k.flags0 << " " << k.index;
  }
  EXPECT_EQ(HANDOFF_MULTI_ANIM_UTIL::GetParticipantSpeed(&c, 1), 80.0f);
  EXPECT_EQ(HANDOFF_MULTI_ANIM_UTIL::GetParticipantHeading(&c, 0, 0), 0x1234);
  EXPECT_EQ(HANDOFF_MULTI_ANIM_UTIL::GetParticipantHeading(&c, 0, 1), -0x1234);
}

// Calls in order: +1/+2 first/second reactions of home, -1/-2 of away, 3 the
// list callbacks, 4 the stop.
std::vector<int32_t> clock_calls;
int32_t SideCode(TEAM_GAME_RECORD* t) { return t == Player_GetTeamGameRecord(0) ? 1 : -1; }

TEST_F(ONE_SHOT_TEST, ClockEndReactionsRunTheSideBehindSecond) {
  const CLOCK_END_SEAMS seams = {nullptr, [](TEAM_GAME_RECORD* t) { clock_calls.push_back(SideCode(t)); },
                                 [](TEAM_GAME_RECORD* t) { clock_calls.push_back(2 * SideCode(t)); },
                                 [] { clock_calls.push_back(3); }, [](int32_t) { clock_calls.push_back(4); }};
  TeamAI_SetClockEndSeams(&seams);
  const int32_t play_type = GameMode_GetPlayType();
  struct {
    int32_t margin, play_type;
    std::vector<int32_t> calls;
  } cases[] = {
      {0, 0, {-1, 2, 4}},       // a tie: the away side reacts first
      {-3, 0, {-1, 2, 4}},      // home behind
      {5, 0, {1, -2, 3, 4}},    // home ahead: then the list callbacks
      {5, 4, {4}},              // play types 4 and 5 only stop play
  };
  for (const auto& c : cases) {
    match_fixture::SetMargin(c.margin);
    GameMode_SetPlayType(c.play_type);
    clock_calls.clear();
    TeamAI_StartClockEndReactions();
    EXPECT_EQ(clock_calls, c.calls) << c.margin << " " << c.play_type;
  }
  GameMode_SetPlayType(play_type);
  match_fixture::ClearTeamBoxes();
  TeamAI_SetClockEndSeams(nullptr);
}

TEST_F(ONE_SHOT_TEST, PairedEnterReadsItsOwnLayout) {
  WINDOW_CLIP clip(clip_fixture::Plain(31));
  GAME_ACTOR* a = Slot(Home(), 3);
  PAIRED_STATE_SCRATCH* s = Anim_StateParams<PAIRED_STATE_SCRATCH>(a->anim_state);
  *s = PAIRED_STATE_SCRATCH{};
  s->rate = 0.5f, s->animation = clip.Clip(), s->duration = 2.0f, s->start = 0.4f;
  TeamAI_EnterPairedState(a);
  EXPECT_EQ(a->anim_player->layer_a->clip, clip.Clip());
  EXPECT_FLOAT_EQ(a->anim_player->layer_a->rate, 0.5f);
  EXPECT_FLOAT_EQ(a->anim_player->layer_a->time, 0.4f) << "the fourth word, not the third";
  EXPECT_TRUE(a->anim_state->state_flags & ANIM_STATE_MOVE_LOCK);
  EXPECT_TRUE(a->anim_state->flag_word & ONE_SHOT_FLAG);
  a->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  a->anim_state->flag_word &= ~ONE_SHOT_FLAG;
}

// The paired state's start fills its request (the duration at least 0.01 s,
// the actor's place and facing, the target) and plays the clip held; at the
// clip's end the finish takes the requested move's state, which becomes the
// current move, and the exit drops the mascot's flag.
TEST_F(ONE_SHOT_TEST, PairedStateStartsHeldAndFinishesToTheRequestedMove) {
  WINDOW_CLIP clip(clip_fixture::Plain(31));
  GAME_ACTOR* a = Slot(Home(), 3);
  Place(a, 120.0f, -80.0f);
  a->physics->facing = 0x2000;
  const float target[4] = {300.0f, 0.0f, 40.0f, 1.0f};
  EXPECT_EQ(TeamAI_StartPairedState(a, nullptr, 1.0f, 1.0f, 0.0f, target, 0), 0) << "no clip, no start";
  ASSERT_EQ(TeamAI_StartPairedState(a, clip.Clip(), 0.9f, 0.005f, 0.2f, target, 6), 1);
  const PAIRED_STATE_SCRATCH* s = Anim_StateParams<PAIRED_STATE_SCRATCH>(a->anim_state);
  EXPECT_EQ(a->anim_state->desc, &PAIRED_MULTI_ANIM_STATE);
  EXPECT_FLOAT_EQ(s->duration, PAIRED_STATE_MIN_DURATION);
  EXPECT_FLOAT_EQ(s->start_point[0], 120.0f);
  EXPECT_FLOAT_EQ(s->start_point[2], -80.0f);
  EXPECT_EQ(s->start_facing, 0x2000);
  EXPECT_FLOAT_EQ(s->target[0], 300.0f);
  EXPECT_EQ(s->word, 6);
  EXPECT_EQ(a->anim_player->layer_a->clip, clip.Clip());
  EXPECT_FLOAT_EQ(a->anim_player->layer_a->time, 0.2f);
  EXPECT_EQ(TeamAI_IsInPairedHold(a), 1);
  EXPECT_EQ(TeamAI_StartPairedState(Slot(Home(), 3), clip.Clip(), 1.0f, 1.0f, 0.0f, target, 0), 1)
      << "the starter clears the lock first";

  static int32_t flag = 1;
  const ONE_SHOT_SEAMS seams = {[] { return flag; }, [](int32_t v) { flag = v; }};
  TeamAI_SetOneShotSeams(&seams);
  const int32_t kind = a->kind;
  a->kind = ACTOR_KIND_MASCOT;  // dressed as the mascot for the exit
  a->controller->requested_move = 134;
  a->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  a->anim_state->desc->finish(a, clip.Clip());
  a->kind = kind;
  EXPECT_EQ(a->anim_state->desc, Anim_GetMoveState(134));
  EXPECT_EQ(a->anim_state->move_index, 134);
  EXPECT_EQ(flag, 0) << "the exit dropped the mascot's flag";
  EXPECT_EQ(TeamAI_IsInPairedHold(a), 0);
  a->controller->requested_move = 0;
}

TEST(TEAMAI_SMALL_SERVICES, OverlayStepsNeedTheirElements) {
  EXPECT_EQ(TeamAI_RefreshGameTypeOverlay(), 0) << "no overlay system";
  EXPECT_EQ(TeamAI_ShowAimOverlay(), nullptr);
  static TEAMAI_OVERLAY_ELEMENT element;
  static std::vector<int32_t> commands;
  element = TEAMAI_OVERLAY_ELEMENT{0x3u, {0, 0}, 0.0f};
  commands.clear();
  TEAMAI_OVERLAY_SEAMS seams{};
  seams.Overlay_FindElement = [](uint32_t hash) { return hash == 0xafbd7f49u ? &element : nullptr; };
  seams.Overlay_SendCommand = [](TEAMAI_OVERLAY_ELEMENT*, int32_t command, int32_t argument) {
    commands.push_back(command);
    if (command == 3) EXPECT_EQ(argument, 78341141);
    return command * 10;
  };
  seams.Overlay_Show = [](uint32_t hash, int32_t) { return hash == 0xfc4b22d5u ? &element : nullptr; };
  TeamAI_SetOverlaySeams(&seams);
  EXPECT_EQ(TeamAI_RefreshGameTypeOverlay(), 50) << "the second command's answer";
  EXPECT_EQ(commands, (std::vector<int32_t>{3, 5}));
  EXPECT_EQ(TeamAI_ShowAimOverlay(), &element);
  EXPECT_EQ(element.flags, 0x1u);
  EXPECT_EQ(element.settings[0], 9);
  EXPECT_EQ(element.settings[1], 1);
  EXPECT_EQ(element.setting, 3.0f);
  TeamAI_SetOverlaySeams(nullptr);
}

// The idle row by idle kind: kinds 1, 2 and 8 play their clip of the
// default set, once from its start turned to the kind stand facing (0xc000
// for a player, who has none), or with the randomised-idle switch from a
// random point at a random rate; other kinds reset and stand. The contact
// record loses its flag byte either way.
class IDLE_ROW_TEST : public match_fixture::GAME_START_TEST {
 protected:
  void TearDown() override {
    TeamAI_SetBallContactSeams(nullptr);
    Player_SetRandomIdle(0);
    TeamAI_ForgetIdleClips();
    GAME_START_TEST::TearDown();
  }
  static TEAMAI_CONTACT_RECORD contact;
};
TEAMAI_CONTACT_RECORD IDLE_ROW_TEST::contact = {};

TEST_F(IDLE_ROW_TEST, IdleKindsPlayTheirClipOthersStand) {
  default_clips_fixture::LOADED_CLIPS clips;
  StartLiveGame(11);
  TEAMAI_BALL_CONTACT_SEAMS seams{};
  seams.Actor_GetContactRecord = [](const GAME_ACTOR*) { return &contact; };
  TeamAI_SetBallContactSeams(&seams);
  GAME_ACTOR* a = Slot(Home(), 3);
  struct {
    int32_t kind;
    uint32_t clip;  // 0: stands
  } cases[] = {{1, ANIM_CLIP_IDLE_LOOK}, {2, ANIM_CLIP_IDLE_STRETCH}, {8, ANIM_CLIP_IDLE_SHIFT}, {0, 0}, {3, 0}};
  for (const auto& c : cases) {
    contact.flags = 0x1ffu;
    a->anim_state->idle_kind = c.kind;
    a->controller->stick_magnitude = 0.7f;
    Anim_SwitchState(a, &TEAMAI_IDLE_ROW);
    EXPECT_EQ(contact.flags, 0x100u) << "the flag byte and bit 0 cleared";
    if (c.clip) {
      EXPECT_EQ(a->anim_state->desc, &TEAMAI_IDLE_ROW);
      EXPECT_EQ(a->anim_player->layer_a->clip, clips.Clip(c.clip)) << c.kind;
      EXPECT_FLOAT_EQ(a->anim_player->layer_a->time, 0.0f);
      EXPECT_EQ(a->anim_player->layer_a->rate, 1.0f);
      EXPECT_EQ(a->anim_player->heading & 0xffff, 0xc000) << "turned to the stand facing";
    } else {
      EXPECT_NE(a->anim_state->desc, &TEAMAI_IDLE_ROW) << "kind " << c.kind << " stands";
      EXPECT_EQ(a->controller->stick_magnitude, 0.0f) << "the state scratch reset";
    }
  }

  Player_SetRandomIdle(1);
  a->anim_state->idle_kind = 2;
  const float length = clips.Clip(ANIM_CLIP_IDLE_STRETCH)->duration;
  Util_GetGameRandomGenerator().Seed(5);
  float lowest = 2.0f, highest = -1.0f;
  for (int32_t i = 0; i < 200; ++i) {
    // Another clip between entries: the row starts afresh rather than resume.
    Anim_PlayOnActorSimple(a, clips.Clip(ANIM_CLIP_IDLE_LOOK), 0.0f, 0.0f, 1.0f, 0, 1, 1, nullptr);
    Anim_SwitchState(a, &TEAMAI_IDLE_ROW);
    const ANIM_LAYER* l = a->anim_player->layer_a;
    const float at = l->time / length;
    EXPECT_GE(at, 0.1f - 1e-5f);
    EXPECT_LE(at, 0.9f + 1e-5f);
    EXPECT_GE(l->rate, 0.9f - 1e-6f);
    EXPECT_LE(l->rate, 1.1f + 1e-6f);
    lowest = std::fmin(lowest, at), highest = std::fmax(highest, at);
  }
  EXPECT_LT(lowest, 0.2f) << "the start points spread over 0.1..0.9 of the clip";
  EXPECT_GT(highest, 0.8f);
}

// Entered while its clip still plays, the row carries the clip on at its
// time and rate, with no turn and no draw; a different clip on the layer,
// or a stopped one, starts afresh.
TEST_F(IDLE_ROW_TEST, IdleRowResumesTheClipStillPlaying) {
  default_clips_fixture::LOADED_CLIPS clips;
  StartLiveGame(13);
  GAME_ACTOR* a = Slot(Home(), 2);
  a->anim_state->idle_kind = 2;
  const ANIM_CLIP* stretch = clips.Clip(ANIM_CLIP_IDLE_STRETCH);
  struct {
    uint32_t before;  // the clip on layer A at entry
    int32_t random_idle;
    bool resumes;
  } cases[] = {{ANIM_CLIP_IDLE_STRETCH, 0, true},
               {ANIM_CLIP_IDLE_STRETCH, 1, true},
               {ANIM_CLIP_IDLE_LOOK, 0, false},
               {ANIM_CLIP_IDLE_LOOK, 1, false}};
  for (const auto& c : cases) {
    Player_SetRandomIdle(c.random_idle);
    Anim_PlayOnActorSimple(a, clips.Clip(c.before), 0.0f, 0.0f, 1.0f, 0, 1, 1, nullptr);
    a->anim_player->layer_a->time = 0.4f * stretch->duration;
    a->anim_player->layer_a->rate = 0.7f;
    const int32_t heading = a->anim_player->heading;
    Util_GetGameRandomGenerator().Seed(9);
    const uint64_t draws_before = Util_GetGameRandomGenerator().Next();
    Util_GetGameRandomGenerator().Seed(9);
    Anim_SwitchState(a, &TEAMAI_IDLE_ROW);
    const ANIM_LAYER* l = a->anim_player->layer_a;
    ASSERT_EQ(l->clip, stretch);
    if (c.resumes) {
      EXPECT_FLOAT_EQ(l->time, 0.4f * stretch->duration) << c.random_idle;
      EXPECT_EQ(l->rate, 0.7f);
      EXPECT_EQ(a->anim_player->heading, heading) << "no turn";
      EXPECT_EQ(Util_GetGameRandomGenerator().Next(), draws_before) << "no draw";
    } else {
      EXPECT_NE(l->rate, 0.7f) << c.random_idle;
    }
  }
  Player_SetRandomIdle(0);

  // In the frame: the row entered, two frames on, entered again, goes on
  // from where the clip had got to.
  Anim_PlayOnActorSimple(a, clips.Clip(ANIM_CLIP_IDLE_LOOK), 0.0f, 0.0f, 1.0f, 0, 1, 1, nullptr);
  Anim_SwitchState(a, &TEAMAI_IDLE_ROW);
  a->anim_state->move_index = a->controller->requested_move;
  Player_StepGameFrame(1.0f / 60.0f);
  Player_StepGameFrame(1.0f / 60.0f);
  ASSERT_EQ(a->anim_player->layer_a->clip, stretch);
  const float reached = a->anim_player->layer_a->time;
  EXPECT_GT(reached, 0.0f);
  Anim_SwitchState(a, &TEAMAI_IDLE_ROW);
  EXPECT_FLOAT_EQ(a->anim_player->layer_a->time, reached);
}

// In a live frame of a started game the idle row, switched in for the move
// the player stands on, plays its clip through the frame step and at the
// clip's end hands him back to free movement.
TEST_F(IDLE_ROW_TEST, IdleRowPlaysThroughTheFrameStep) {
  default_clips_fixture::LOADED_CLIPS clips;
  StartLiveGame(12);
  GAME_ACTOR* a = Slot(Home(), 4);
  a->anim_state->idle_kind = 8;
  Anim_SwitchState(a, &TEAMAI_IDLE_ROW);
  a->anim_state->move_index = a->controller->requested_move;
  const ANIM_CLIP* shift = clips.Clip(ANIM_CLIP_IDLE_SHIFT);
  Player_StepGameFrame(1.0f / 60.0f);
  ASSERT_EQ(a->anim_state->desc, &TEAMAI_IDLE_ROW);
  EXPECT_EQ(a->anim_player->layer_a->clip, shift);
  const int32_t frames = static_cast<int32_t>(shift->duration * 60.0f) + 10;
  for (int32_t f = 0; f < frames && a->anim_state->desc == &TEAMAI_IDLE_ROW; ++f) Player_StepGameFrame(1.0f / 60.0f);
  EXPECT_NE(a->anim_state->desc, &TEAMAI_IDLE_ROW) << "the clip's end hands him back";
}

}  // namespace one_shot_state_test
