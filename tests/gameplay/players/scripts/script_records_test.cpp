/*
 * Checks the script record over its life: its defaults, the timed play, launches and slides,
 * stopping, the copy made for the proxy actor, and the conditions that read the stick and the
 * ball. Scripts started through `Run` put the record into a running state; many tests then set its
 * fields by hand and step it with the timed play update or the motion update. Heights and
 * positions are in centimetres while velocities are in feet per second, so expected values often
 * carry a factor of 30.48.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "gameplay/ball/core/game_ball.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/script_fixture.h"

namespace script_records_test {
namespace {

constexpr int32_t kShot = 12;  // "debug_a_shot"

class ScriptRecordsTest : public script_fixture::ScriptTest {
 protected:
  clip_fixture::WINDOW_CLIP clip{clip_fixture::Plain(31)};  // 1 s, not looping
  // Each call starts on the same `record`, so a test with several runs must read its results
  // before the next one.
  int32_t Run(const std::string& body, const ANIM_CLIP* own = nullptr) {
    script_fixture::LoadSource("script debug_a_shot\n" + body);
    record->clip_slot = SCRIPT_OWN_CLIP_SLOT;
    return Player_StartNamedScriptWithTarget(player, own ? own : clip.Clip(), 0, 0, 1, 0, kShot);
  }
};

TEST_F(ScriptRecordsTest, InitGivesEveryRecordItsDefaults) {
  for (int32_t i = 0; i < 2; ++i) {
    const NAMED_SCRIPT_RECORD* r = Player_GetScriptRecord(i ? other : player);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->next, nullptr);
    EXPECT_EQ(r->variables, Player_GetScriptBlobCountWord());
    EXPECT_EQ(r->rate, 1.0f);
    EXPECT_EQ(r->rate_scale, 1.0f);
    EXPECT_EQ(r->pending_slot, -1);
    EXPECT_EQ(r->root_flags, 0x7fffffu);
    EXPECT_EQ(r->start_with_frame_time, 1);
    EXPECT_EQ(r->gravity, SCRIPT_DEFAULT_GRAVITY);
  }
  // Other tests rely on empty slots: the clip lookup of an unfilled slot must give null.
  for (int32_t s = 0; s < SCRIPT_CLIP_SLOT_COUNT; ++s) EXPECT_EQ(Player_GetScriptClipSlots()[s].resource, nullptr);
}

TEST_F(ScriptRecordsTest, APlayToTimeOfAtMostAMillisecondOnlySetsWait) {
  // Equal current and target times of 0.25 are values the operation would change if it took the
  // normal path, where 0.5 would become the target. The duration is exactly at the limit, so the
  // limit itself still counts as no play.
  record->current_time = 0.25f;
  record->target_time = 0.25f;
  ASSERT_EQ(Run("  play_to_time 0 f:0.5 f:0.001\n"
                "  launch_up 0 f:3\n"),
            1);
  EXPECT_EQ(record->wait, 1);
  EXPECT_EQ(record->flags & SCRIPT_FLAG_TIMED_PLAY, 0u);
  EXPECT_EQ(record->current_time, 0.25f);
  EXPECT_EQ(record->target_time, 0.25f);
  EXPECT_EQ(record->play_duration, 0.0f);
  // The launch behind the operation has not run: even without a timed play the script stops here.
  EXPECT_EQ(record->velocity[1], 0.0f);
}

TEST_F(ScriptRecordsTest, ATargetAtTheEndSnapsAfterTheLastEventThatBlocksIt) {
  // A target past the end of this one-second clip is held to 1 - 1/6 = 0.8333. The blocking event
  // at 0.85 lies beyond that limit, so the target moves to 0.9, behind it but still before the
  // skippable event at 0.95. The event at 0.3 comes before the limit and has no effect.
  CLIP_DESCRIPTION d = clip_fixture::Plain(31);
  // 11 blocks the end; 22 may be skipped.
  d.events = {{11, 0.3f, {}}, {11, 0.85f, {}}, {22, 0.95f, {}}};
  clip_fixture::WINDOW_CLIP events(d);
  ASSERT_EQ(Run("  play_to_time 0 f:5 f:0.5\n", events.Clip()), 1);
  EXPECT_NEAR(record->target_time, 0.9f, 1e-6f);
  // Without a blocking event after the limit the limit stands.
  d.events = {{11, 0.3f, {}}, {22, 0.95f, {}}};
  clip_fixture::WINDOW_CLIP tail(d);
  ASSERT_EQ(Run("  play_to_time 0 f:5 f:0.5\n", tail.Clip()), 1);
  EXPECT_NEAR(record->target_time, 1.0f - 1.0f / 6.0f, 1e-6f);
  // Below the limit the operand is the target.
  ASSERT_EQ(Run("  play_to_time 0 f:0.4 f:0.5\n", events.Clip()), 1);
  EXPECT_NEAR(record->target_time, 0.4f, 1e-6f);
}

TEST_F(ScriptRecordsTest, ATargetByAMissingEventSkipsItsOperands) {
  // Argument 1 names the target by event, here 77, which the clip does not have. The launch can
  // only run if the cursor lands exactly on it; one word off and an operand would be read as an
  // operation.
  ASSERT_EQ(Run("  play_to_time 1 77 f:0.5 skip=1\n"
                "  launch_up 0 f:3\n"
                "  play_to_time 0 f:0.5 f:0.5\n"),
            1);
  EXPECT_EQ(record->velocity[1], 3.0f);
}

TEST_F(ScriptRecordsTest, TheTimedPlayMovesTheClipTimeByTheBudget) {
  // 0.8 s of clip in 0.4 s of play gives rate 2, so a budget of 0.1 s moves the clip by 0.2.
  ASSERT_EQ(Run("  play_to_time 0 f:0.8 f:0.4\n"), 1);
  EXPECT_NEAR(player->anim_player->layer_a->rate, 2.0f, 1e-6f);
  record->budget = 0.1f;
  Player_UpdateTimedPlay(player, record);
  EXPECT_NEAR(record->current_time, 0.2f, 1e-6f);
  EXPECT_EQ(record->budget, 0.0f);
  // From 0.2 to 0.8 at rate 2 takes 0.3 s, so 0.2 of the 0.5 is left over for whatever follows the
  // play.
  record->budget = 0.5f;  // more than the play needs: the rest stays
  Player_UpdateTimedPlay(player, record);
  EXPECT_NEAR(record->current_time, 0.8f, 1e-6f);
  EXPECT_NEAR(record->budget, 0.2f, 1e-6f);
  EXPECT_EQ(record->flags & SCRIPT_FLAG_TIMED_PLAY, 0u);
  EXPECT_EQ(record->wait, 1);
}

TEST_F(ScriptRecordsTest, AZeroVerticalLaunchChangesNothing) {
  // The second body has horizontal speeds of 4 and only the vertical value is 0, yet `velocity[0]`
  // must stay 0 too: without a vertical speed there is no flight, and the launch is dropped as a
  // whole.
  const char* bodies[] = {"  launch_up 0 f:0\n", "  launch 0 f:4 f:0 f:4\n", "  launch 2\n"};
  for (const char* body : bodies) {
    ASSERT_EQ(Run(std::string(body) + "  play_to_time 0 f:0.5 f:0.5\n"), 1) << body;
    EXPECT_EQ(record->velocity[0], 0.0f) << body;
    EXPECT_EQ(record->velocity[1], 0.0f) << body;
    EXPECT_EQ(record->flight_duration, 0.0f) << body;
    EXPECT_EQ(record->modes & SCRIPT_MODE_BALLISTIC, 0u) << body;
  }
}

TEST_F(ScriptRecordsTest, ALaunchSetsTheFlightFromTheHeightUnderGravity) {
  ASSERT_EQ(Run("  launch_up 0 f:10\n"
                "  play_to_time 0 f:0.5 f:0.5\n"),
            1);
  // 10 ft/s up from the floor under -30.295277 ft/s²: back at 0 after 2 v / g.
  EXPECT_NEAR(record->flight_duration, 20.0f / 30.295277f, 1e-4f);
  EXPECT_EQ(record->flight_time, 0.0f);
  // Distances become speeds with bit 2; bit 0 reads centimetres a frame.
  ASSERT_EQ(Run("  launch 5 f:10 f:5 f:0\n"
                "  play_to_time 0 f:0.5 f:0.5\n"),
            1);
  // At 60 frames a second and 30.48 cm a foot, 5 becomes 9.8425 ft/s and the flight lasts 0.650 s.
  // The horizontal 10 converts to 19.685 and is then divided by the flight time, giving about 30.3
  // ft/s; the vertical value is not divided.
  const float vy = 5.0f * 60.0f / 30.48f;
  const float t = 2.0f * vy / 30.295277f;
  EXPECT_NEAR(record->velocity[1], vy, 1e-4f);
  EXPECT_NEAR(record->velocity[0], 10.0f * 60.0f / 30.48f / t, 1e-3f);
  EXPECT_NE(record->modes & SCRIPT_MODE_BALLISTIC, 0u);
}

TEST_F(ScriptRecordsTest, AFlightEndsBelowHeightZeroWithVerticalSpeedZero) {
  ASSERT_EQ(Run("  play_to_time 0 f:0.5 f:0.5\n"), 1);
  record->modes |= SCRIPT_MODE_BALLISTIC;
  record->height = 1.0f;
  record->velocity[1] = -5.0f;
  // At -5 ft/s, 0.1 s is a drop of at least 15.24 cm from a height of 1 cm, so this step passes
  // the floor. Height and vertical speed must be set to exactly 0 and not left at the overshoot.
  Player_ApplyScriptMotion(player, record, nullptr, 0.1f);
  EXPECT_EQ(record->height, 0.0f);
  EXPECT_EQ(record->velocity[1], 0.0f);
  EXPECT_EQ(record->modes & SCRIPT_MODE_BALLISTIC, 0u);
  EXPECT_EQ(player->physics->position[1], 0.0f);
  // Still rising below 0: the flight goes on.
  record->modes |= SCRIPT_MODE_BALLISTIC;
  // The step lifts the player by about 6 cm, to roughly -4 cm. Landing needs a falling player as
  // well as a height below 0; otherwise a launch from below the floor would end at once.
  record->height = -10.0f;
  record->velocity[1] = 20.0f;
  Player_ApplyScriptMotion(player, record, nullptr, 0.01f);
  EXPECT_LT(record->height, 0.0f);
  EXPECT_GT(record->velocity[1], 0.0f);
  EXPECT_NE(record->modes & SCRIPT_MODE_BALLISTIC, 0u);
}

TEST_F(ScriptRecordsTest, ModeBit21StopsGravity) {
  ASSERT_EQ(Run("  play_to_time 0 f:0.5 f:0.5\n"), 1);
  record->height = 100.0f;
  record->velocity[0] = 1.0f;
  record->modes |= SCRIPT_MODE_ALIGN_HEIGHT;
  const float x = player->physics->position[0];
  Player_ApplyScriptMotion(player, record, nullptr, 0.1f);
  EXPECT_EQ(record->height, 100.0f);
  EXPECT_EQ(record->velocity[1], 0.0f);
  EXPECT_NEAR(player->physics->position[0] - x, 3.048f, 1e-4f);
  // The height is written to the physics as an absolute value, while x above is moved by speed
  // times step.
  EXPECT_EQ(player->physics->position[1], 100.0f);
  EXPECT_EQ(record->step_time, 0.0f);
  // With the bit cleared gravity acts again: in 0.1 s from rest the fall is 0.1515 ft or 4.6 cm,
  // and the vertical speed becomes about -3.03 ft/s.
  record->modes &= ~SCRIPT_MODE_ALIGN_HEIGHT;
  Player_ApplyScriptMotion(player, record, nullptr, 0.1f);
  EXPECT_NEAR(record->height, 100.0f + 0.01f * SCRIPT_DEFAULT_GRAVITY / 2.0f * 30.48f, 1e-4f);
  EXPECT_NEAR(record->velocity[1], SCRIPT_DEFAULT_GRAVITY * 0.1f, 1e-5f);
}

TEST_F(ScriptRecordsTest, ASlideEasesInAndOut) {
  ASSERT_EQ(Run("  play_to_time 0 f:0.5 f:0.5\n"), 1);
  record->slide_x = 100.0f;
  record->slide_duration = 1.0f;
  const float x = player->physics->position[0];
  // The steps reach half the duration, its end, and half a second beyond. The last one must add
  // nothing, so a finished slide cannot carry the player past 100 cm.
  const float steps[] = {0.5f, 0.5f, 0.5f};
  const float expect[] = {50.0f, 100.0f, 100.0f};
  for (int32_t i = 0; i < 3; ++i) {
    Player_ApplyScriptMotion(player, record, nullptr, steps[i]);
    EXPECT_NEAR(player->physics->position[0] - x, expect[i], 1e-3f) << i;
  }
}

TEST_F(ScriptRecordsTest, StoppingOrClearingANonPlayersOrAnIdleScriptDoesNothing) {
  int32_t id = Actor_AllocateReferees(1, 10);
  ASSERT_GT(id, 10);
  GAME_ACTOR* referee = Actor_GetKindHead(ACTOR_KIND_REFEREE);
  ASSERT_NE(referee, nullptr);
  EXPECT_EQ(Player_GetScriptRecord(referee), nullptr);
  Player_StopNamedScript(referee);
  Player_ClearScriptRecord(referee);
  Player_StopNamedScript(nullptr);
  // Neither value is a default, so a stop or clear that ignored the missing script would show by
  // overwriting them.
  record->gravity = -1.0f;
  record->flags = SCRIPT_FLAG_RAMP;
  Player_StopNamedScript(player);  // no script runs
  Player_ClearScriptRecord(player);
  EXPECT_EQ(record->gravity, -1.0f);
  EXPECT_EQ(record->flags, SCRIPT_FLAG_RAMP);
  Actor_ReleaseReferees();

  ASSERT_EQ(Run("  launch_up 0 f:10\n"
                "  play_to_time 0 f:0.5 f:0.5\n"),
            1);
  // With a script running, the stop replaces the flags as a whole: the ramp bit goes and only the
  // finished bit remains.
  record->flags |= SCRIPT_FLAG_RAMP;
  Player_StopNamedScript(player);
  EXPECT_EQ(record->next, nullptr);
  EXPECT_EQ(record->flags, SCRIPT_FLAG_FINISHED);
  EXPECT_EQ(record->velocity[1], 0.0f);
  EXPECT_EQ(record->modes, 0u);
  EXPECT_EQ(record->gravity, SCRIPT_DEFAULT_GRAVITY);
}

TEST_F(ScriptRecordsTest, TheProxyCopiesARecordAndMarksIt) {
  ASSERT_EQ(Run("  launch_up 0 f:10\n"
                "  play_to_time 0 f:0.5 f:0.5\n"),
            1);
  record->flags |= SCRIPT_FLAG_PROXY_START;
  player->physics->position[0] = 123.0f;
  Player_CopyActorToProxy(player);
  GAME_ACTOR* proxy = Player_GetProxyActor();
  NAMED_SCRIPT_RECORD* copy = Player_GetScriptRecord(proxy);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, record);
  EXPECT_EQ(copy->velocity[1], 10.0f);
  // The start bit set on the source must not travel with the copy; the copy bit takes its place.
  EXPECT_EQ(copy->flags & (SCRIPT_FLAG_PROXY_START | SCRIPT_FLAG_PROXY_COPY), SCRIPT_FLAG_PROXY_COPY);
  EXPECT_EQ(proxy->physics->position[0], 123.0f);
  // The proxy has physics of its own holding copied values, so moving the proxy does not move the
  // player.
  EXPECT_NE(proxy->physics, player->physics);
  EXPECT_EQ(proxy->kind, ACTOR_KIND_PLAYER);
  // A start on the proxy clears its bit 3 even when the row is unresolved.
  copy->flags |= SCRIPT_FLAG_PROXY_START;
  EXPECT_EQ(Player_StartNamedScript(proxy, 0), 0);
  EXPECT_EQ(copy->flags & SCRIPT_FLAG_PROXY_START, 0u);
}

TEST_F(ScriptRecordsTest, TheEndOpFinishesUnlessTheStateIsStillTheStartStateBeforeAnyAdvance) {
  ASSERT_EQ(Run("  end 0\n"
                "  launch_up 0 f:3\n"
                "  play_to_time 0 f:0.5 f:0.5\n"),
            1);
  // The state is the one the script started in and no frame has passed:
  // the end waits for the state to finish.
  EXPECT_NE(record->next, nullptr);
  // Of the three bits set here only bit 23 is left after the next run, whose `end 1` finishes at
  // once where `end 0` waited.
  record->modes |= SCRIPT_MODE_CLIP_EVENTS | (1u << 18) | (1u << 23);
  ASSERT_EQ(Run("  end 1\n"), 1);
  EXPECT_EQ(record->next, nullptr);
  EXPECT_EQ(record->modes, 1u << 23);
}

TEST_F(ScriptRecordsTest, TheStickConditionMasksTheDirectionFromTheFacing) {
  ACTOR_CONTROLLER* c = player->controller;
  ASSERT_NE(c, nullptr);
  // Mask bit n accepts sector n, and the stick must be pushed to at least 0.4. Slot 0 asks for
  // eight sectors and slot 5 for four: angle 0xC000 is sector 6 in the first and sector 3 in the
  // second.
  struct CASE {
    float magnitude;
    int32_t angle, mask, slot, holds;
  };
  // Facing 0: straight ahead is eight-way sector 4 and four-way sector 2.
  const CASE cases[] = {{0.39f, 0, 0xff, 0, 0},     {0.4f, 0, 1 << 4, 0, 1},  {0.4f, 0, 1 << 3, 0, 0},
                        {1.0f, 0x8000, 1 << 0, 0, 1}, {1.0f, 0, 1 << 2, 5, 1},  {1.0f, 0xC000, 1 << 3, 5, 1},
                        {1.0f, 0xC000, 1 << 6, 0, 1}};
  for (const CASE& k : cases) {
    c->stick_magnitude = k.magnitude;
    c->stick_angle = k.angle;
    EXPECT_EQ(SCRIPT_CONDITION_TABLE[7](player, k.mask, 2, k.slot), k.holds) << k.angle << " " << k.mask;
  }
  // The input layer's stick test is the same condition asked with a mask
  // alone (against the facing, eight-way): its directions 2 and 8 are the
  // sectors behind and ahead of the side, 0x5000 and 0x2000 off the facing.
  EXPECT_EQ(SCRIPT_CONDITION_TABLE[7], &Player_StickTest);
  const struct {
    int32_t angle, direction, holds;
  } input[] = {{0x5000, 2, 1}, {0x5000, 8, 0}, {0x2000, 8, 1}, {0x2000, 2, 0}};
  c->stick_magnitude = 1.0f;
  for (const auto& k : input) {
    c->stick_angle = k.angle;
    EXPECT_EQ(Player_StickTest(player, k.direction), k.holds) << k.angle << " " << k.direction;
  }
}

TEST_F(ScriptRecordsTest, TheBallConditionNeedsTheDirectionAndTheDistance) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  ASSERT_NE(ball, nullptr);
  // The ball is shared with other tests, so its position is put back at the end.
  const float saved[4] = {ball->position[0], ball->position[1], ball->position[2], ball->position[3]};
  player->physics->position[0] = player->physics->position[2] = 0.0f;
  ball->position[0] = 0.0f;
  ball->position[2] = 200.0f;  // straight ahead, 6.56 ft away
  // The first operand is the reach in feet and the second the sector mask. 200 cm is 6.56 ft,
  // inside 7 but outside 6.
  EXPECT_EQ(SCRIPT_CONDITION_TABLE[2](player, 7, 1 << 4, 0), 1);
  EXPECT_EQ(SCRIPT_CONDITION_TABLE[2](player, 6, 1 << 4, 0), 0);
  EXPECT_EQ(SCRIPT_CONDITION_TABLE[2](player, 7, 1 << 0, 0), 0);
  ball->position[2] = -200.0f;  // behind
  EXPECT_EQ(SCRIPT_CONDITION_TABLE[2](player, 7, 1 << 0, 0), 1);
  std::memcpy(ball->position, saved, sizeof(saved));
}

TEST_F(ScriptRecordsTest, TheDirectionMapsSplitTheTurnIntoSectors) {
  struct CASE {
    int32_t d, eight, four;
  };
  // Sectors are centred on their directions and count down as the turn grows. With eight, sector 4
  // covers -4096 to 4095, so 4096 is already sector 3; with four, each is 16384 wide and 8192 is
  // the first value of sector 1. Only the low 16 bits count: -1 and 0x1ffff both act as 0xffff.
  const CASE cases[] = {{0, 4, 2}, {4095, 4, 2}, {4096, 3, 2}, {8192, 3, 1}, {0x7000, 0, 0},
                        {0x8000, 0, 0}, {0xC000, 6, 3}, {0xF000, 4, 2}, {-1, 4, 2}, {0x1ffff, 4, 2}};
  for (const CASE& c : cases) {
    EXPECT_EQ(Player_ScriptDirection8(c.d), c.eight) << c.d;
    EXPECT_EQ(Player_ScriptDirection4(c.d), c.four) << c.d;
  }
}

}  // namespace
}  // namespace script_records_test
