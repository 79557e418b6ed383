/*
 * Runs short scripts, written as text, on the fixture's player and checks what the operations
 * leave in the script record and in animation layer a. `Run` loads the text and starts it; most
 * bodies end in a timed play, which halts the script so that the effects of the operations before
 * it can be read. The tests of operand decoding, clip lookup and rate skip `Run`: they set record
 * fields by hand and call the function directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/support/clip_fixture.h"
#include "tests/support/script_fixture.h"

namespace script_operations_test {
namespace {

constexpr int32_t kShot = 12;  // "debug_a_shot"

class ScriptOperationsTest : public script_fixture::ScriptTest {
 protected:
  clip_fixture::WINDOW_CLIP clip{clip_fixture::Plain(31)};  // 1 s, not looping
  // Adds the header line, so a body holds operations only. `own` replaces the one-second clip for
  // this run.
  int32_t Run(const std::string& body, const ANIM_CLIP* own = nullptr) {
    script_fixture::LoadSource("script debug_a_shot\n" + body);
    record->clip_slot = SCRIPT_OWN_CLIP_SLOT;
    return Player_StartNamedScriptWithTarget(player, own ? own : clip.Clip(), 0, 0, 1, 0, kShot);
  }
};

TEST_F(ScriptOperationsTest, AnIdleReturnSkipsByteTwoWords) {
  // The clear would zero this 3, so a 3 afterwards proves the skip. The two skipped words are the
  // whole of `clear_velocity 0`; the launch after it must still run.
  record->velocity[0] = 3.0f;
  ASSERT_EQ(Run("  return 0 skip=2\n"
                "  clear_velocity 0\n"
                "  launch_up 0 f:5\n"
                "  play_to_time 0 f:0.5 f:0.5\n"),
            1);
  EXPECT_EQ(record->velocity[0], 3.0f);  // the clear was skipped
  EXPECT_EQ(record->velocity[1], 5.0f);
}

TEST_F(ScriptOperationsTest, ACallReturnsAfterItsOperandAndTheSlotIsIdleAgain) {
  // `sub` lies behind the timed play, so only the call reaches it. Its return must resume behind
  // the call's operand word, at the launch.
  ASSERT_EQ(Run("  call 0 @sub\n"
                "  launch_up 0 f:7\n"
                "  play_to_time 0 f:0.5 f:0.5\n"
                "sub:\n"
                "  return 0\n"),
            1);
  EXPECT_EQ(record->velocity[1], 7.0f);
  EXPECT_EQ(record->variables, Player_GetScriptBlobCountWord());
  EXPECT_EQ(record->wait, 1);
}

TEST_F(ScriptOperationsTest, CompareJumpsOnAFailedTestOnly) {
  // The relations are single bits of the argument: 0x20000 value >= register, 0x40000 register >=
  // value, 0x80000 not equal, 0x100000 equal. For 0x20001 with 3 the test 3 >= 4 fails, so the
  // script jumps over the launch.
  struct CASE {
    const char* argument;
    const char* value;
    int32_t jumps;
  };
  // Integer register 0 holds 4, float register 1 holds 2.5.
  const CASE cases[] = {
      {"0x1", "9", 0},            // no relation bits: never jumps
      {"0x200", "f:1.0", 0},      // float mode without relations
      {"0x100001", "4", 0},       // equal holds
      {"0x100001", "5", 1},       // equal fails
      {"0x20001", "3", 1},        // value >= register fails
      {"0x40001", "3", 0},        // register >= value holds
      {"0x80001", "4", 1},        // not equal fails
      {"0x60001", "4", 0},        // both >= hold at equality
      {"0x100200", "f:2.5", 0},   // float equal
      {"0x20200", "f:2.0", 1},    // float value >= register fails
  };
  for (const CASE& c : cases) {
    record->int_registers[0] = 4;
    record->float_registers[1] = 2.5f;
    // A row that falls through leaves 1 here. Without the clear, that leftover could hide a jump
    // in the next row.
    record->velocity[1] = 0.0f;
    ASSERT_EQ(Run(std::string("  compare ") + c.argument + " @far " + c.value + "\n" +
                  "  launch_up 0 f:1\n"
                  "far:\n"
                  "  play_to_time 0 f:0.5 f:0.5\n"),
              1)
        << c.argument;
    EXPECT_EQ(record->velocity[1] == 0.0f, c.jumps == 1) << c.argument << " " << c.value;
  }
}

TEST_F(ScriptOperationsTest, PlayerIsNamesCourtSlotsWithZeroForSlotFive) {
  PLAYER_ACTOR* p = Actor_AsPlayer(player);
  struct CASE {
    int32_t slot, a, holds;
  };
  // The row {1, 0, 0} shows that 0 is no wildcard: it matches slot 5 but not slot 1.
  const CASE cases[] = {{5, 0, 1}, {5, 5, 0}, {1, 1, 1}, {1, 0, 0}, {4, 4, 1}, {3, 4, 0}};
  for (const CASE& c : cases) {
    p->court_slot = c.slot;
    EXPECT_EQ(Player_ScriptCondPlayerIs(player, c.a, -1, 0), c.holds) << c.slot << " " << c.a;
  }
  // No player hash is in the shipped table.
  EXPECT_EQ(Player_ScriptCondPlayerIs(player, -1, -1, 0), 0);
  EXPECT_EQ(SCRIPT_CONDITION_TABLE[10], &Player_ScriptCondPlayerIs);
}

TEST_F(ScriptOperationsTest, JumpIfAndJumpIfNotTestTheCondition) {
  // Slot 5 with operand 0 makes condition 10 hold, so `jump_if` skips the launch and `jump_if_not`
  // falls through to it.
  Actor_AsPlayer(player)->court_slot = 5;
  for (int32_t negate = 0; negate < 2; ++negate) {
    record->velocity[1] = 0.0f;
    ASSERT_EQ(Run(std::string(negate ? "  jump_if_not" : "  jump_if") + " 0 10 0 0 0 @far\n"
                  "  launch_up 0 f:1\n"
                  "far:\n"
                  "  play_to_time 0 f:0.5 f:0.5\n"),
              1);
    EXPECT_EQ(record->velocity[1], negate ? 1.0f : 0.0f) << negate;
  }
  // A condition index beyond the table ends the script.
  ASSERT_EQ(Run("  jump_if 0 16 0 0 0 0\n"), 1);
  // A null `next` marks an ended script. The start still returned 1, so a bad index is not
  // reported as a failed start.
  EXPECT_EQ(record->next, nullptr);
}

TEST_F(ScriptOperationsTest, APlayPastANonLoopingClipsEndStartsASixthOfASecondBeforeIt) {
  // Argument 4 is the no-slot bit, so the two words are start 0 and time 5, past the one-second
  // clip. The layer must stand at 1 - 1/6 = 0.8333.
  ASSERT_EQ(Run("  play 4 f:0 f:5\n"
                "  play_to_time 0 f:0.5 f:0.5\n"),
            1);
  const float end = 1.0f - 1.0f / 6.0f;
  EXPECT_EQ(record->clip_slot, SCRIPT_OWN_CLIP_SLOT);
  EXPECT_NEAR(record->target_time, 0.5f, 1e-6f);  // the timed play's target
  EXPECT_EQ(player->anim_player->layer_a->clip, clip.Clip());
  EXPECT_NEAR(player->anim_player->layer_a->time, end, 1e-6f);

  clip_fixture::WINDOW_CLIP loop([] {
    CLIP_DESCRIPTION d = clip_fixture::Plain(31);
    d.flags = ANIM_CLIP_LOOPS;
    return d;
  }());
  ASSERT_EQ(Run("  play 4 f:0 f:5\n"
                "  play_to_time 0 f:0.5 f:0.5\n",
                loop.Clip()),
            1);
  EXPECT_NEAR(player->anim_player->layer_a->time, 1.0f, 1e-6f);
}

// The operands are read at the cursor in the order start, time, slot,
// other slot; presets and the no-slot bit skip their reads.
TEST_F(ScriptOperationsTest, PlayOperandsComeFromPresetsOrInlineWordsByTheArgumentBits) {
  // This script is never started. It only places known words in the command area, where the
  // decoder may read them; the marker word makes them easy to find.
  script_fixture::LoadSource("script debug_a_shot\n  end 0x5EED0001 f:0.25 f:0.5 3 5 -1 -2\n");
  const uint32_t* area = Player_GetScriptCommandArea();
  const uint32_t* marker = area;
  while (marker < Player_GetScriptCommandEnd() && *marker != 0x5EED0001u) ++marker;
  ASSERT_LT(marker, Player_GetScriptCommandEnd());
  const uint32_t* floats = marker + 1;  // f:0.25 f:0.5 3 5 -1 -2
  const uint32_t* words = marker + 3;   // 3 5 -1 -2
  // These values differ from all the inline words, so each decoded field shows where it came from.
  record->preset_a = 7.0f;
  record->preset_b = 8.0f;
  record->preset_time2 = 9.0f;
  record->extra_play_word = 44;
  const uint32_t kPresets = 1u | 2u;
  // Bits 0 and 1 take start and time from the presets, and bit 7 takes the time from
  // `preset_time2`. Bit 4 or 5 reads a second slot word; without either the other slot repeats the
  // first. So presets plus bit 4 at `words` give slot 3 and other slot 5, and the cursor moves by
  // 2.
  const struct {
    uint32_t f;
    const uint32_t* at;
    float start, time;
    int32_t slot, other, alternative, handed, part, extra, read;
  } kCases[] = {
      {4u, floats, 0.25f, 0.5f, -2, -2, 0, 0, 0, 0, 2},
      {4u | 1u | (1u << 7), floats, 7.0f, 9.0f, -2, -2, 0, 0, 0, 0, 0},
      {kPresets, words, 7.0f, 8.0f, 3, 3, 0, 0, 0, 0, 1},
      {kPresets | (1u << 4), words, 7.0f, 8.0f, 3, 5, 1, 0, 0, 0, 2},
      {kPresets | (1u << 5) | (1u << 10) | 8u, words, 7.0f, 8.0f, 3, 5, 0, 1, 2, 44, 2},
      {kPresets | (1u << 4) | (1u << 11), words + 2, 7.0f, 8.0f, 0, -2, 1, 0, 3, 0, 2},  // -1 becomes 0
  };
  for (const auto& c : kCases) {
    record->next = c.at;
    SCRIPT_PLAY_OPERANDS o{};
    ASSERT_EQ(Player_DecodePlayOperands(record, c.f, &o), 1) << c.f;
    EXPECT_EQ(o.start, c.start) << c.f;
    EXPECT_EQ(o.time, c.time) << c.f;
    EXPECT_EQ(o.slot, c.slot) << c.f;
    EXPECT_EQ(o.other_slot, c.other) << c.f;
    EXPECT_EQ(o.alternative, c.alternative) << c.f;
    EXPECT_EQ(o.handed, c.handed) << c.f;
    EXPECT_EQ(o.part, c.part) << c.f;
    EXPECT_EQ(o.extra, c.extra) << c.f;
    EXPECT_EQ(record->next, c.at + c.read) << c.f;
  }
  // A read past the command area ends the script and leaves the output.
  record->next = Player_GetScriptCommandEnd() - 1;
  SCRIPT_PLAY_OPERANDS o{};
  // One word is left while argument 0 needs three, so a later read crosses the end. The 9 shows
  // that a failed decode does not write the fields it had no words for.
  o.part = 9;
  EXPECT_EQ(Player_DecodePlayOperands(record, 0u, &o), 0);
  EXPECT_EQ(record->next, nullptr);
  EXPECT_EQ(o.part, 9);
}

TEST_F(ScriptOperationsTest, APlayTimeBelowZeroStartsAtZeroAndTakesTheRate) {
  record->rate = 1.0f;
  ASSERT_EQ(Run("  play 4 f:-0.2 f:-3\n"
                "  play_to_time 0 f:0.5 f:0.5\n"),
            1);
  EXPECT_EQ(player->anim_player->layer_a->time, 0.0f);
  EXPECT_EQ(record->pending_slot, -1);
}

TEST_F(ScriptOperationsTest, ClipSlotsGiveTheOwnClipTheSlotClipOrTheMultiActorPart) {
  clip_fixture::WINDOW_CLIP other_clip{clip_fixture::Plain(11)};
  SCRIPT_CLIP_SLOT* slots = Player_GetScriptClipSlots();
  // The last field tells a multi-actor clip (1, as in slot 2 below) from a single one (0).
  slots[20] = {1u, other_clip.Clip(), 0};
  record->own_clip = clip.Clip();
  record->clip_slot = SCRIPT_OWN_CLIP_SLOT;
  EXPECT_EQ(Player_GetScriptClip(record), clip.Clip());
  record->clip_slot = 40;  // clamped to 20
  EXPECT_EQ(Player_GetScriptClip(record), other_clip.Clip());
  record->clip_slot = 3;
  EXPECT_EQ(Player_GetScriptClip(record), nullptr);
  record->pending_slot = 20;
  EXPECT_EQ(Player_GetPendingScriptClip(record), other_clip.Clip());

  std::vector<uint8_t> bytes;
  ASSERT_EQ(ClipWriter_BuildMulti({clip_fixture::Plain(5), clip_fixture::Plain(7)}, &bytes), 1);
  void* pages = Window_AllocPages(bytes.size(), 1);
  std::memcpy(pages, bytes.data(), bytes.size());
  ASSERT_EQ(Anim_CheckMultiClip(pages, bytes.size()), 1);
  ASSERT_EQ(Anim_FixUpMultiRecord(static_cast<ANIM_MULTI_CLIP*>(pages)), 1);
  const ANIM_MULTI_CLIP* multi = static_cast<ANIM_MULTI_CLIP*>(pages);
  slots[2] = {1u, multi, 1};
  record->clip_slot = 2;
  // `sub_index` picks the actor's part: 1 is the second of two, and 2 is past the end and gives
  // null.
  record->sub_index = 1;
  EXPECT_EQ(Player_GetScriptClip(record), Anim_MultiClipEntries(multi)[1].clip.get());
  record->sub_index = 2;
  EXPECT_EQ(Player_GetScriptClip(record), nullptr);
  // The slots are emptied before the pages are freed and `other_clip` is destroyed, so none is
  // left pointing at released memory.
  slots[2] = {};
  slots[20] = {};
  Window_FreePages(pages, bytes.size());
}

TEST_F(ScriptOperationsTest, TheRateForSpeedIsKeptWithin07And125) {
  EXPECT_EQ(Player_GetScriptRateForSpeed(record, player), 1.0f);  // no clip
  CLIP_DESCRIPTION d = clip_fixture::Plain(31);
  for (uint32_t k = 0; k < 31; ++k) d.root_keys[k].z = 10.0f * static_cast<float>(k);  // 10 cm a frame
  clip_fixture::WINDOW_CLIP moving(d);
  record->own_clip = moving.Clip();
  record->clip_slot = SCRIPT_OWN_CLIP_SLOT;
  record->current_time = 0.2f;
  // The root moves 10 cm in each of 30 frames, 300 cm in the one-second clip, so the rate is speed
  // / 300 before the limits: 330 gives 1.1, 20 gives 0.067 and is raised to 0.7, 600 gives 2 and
  // is cut to 1.25.
  const float cases[][2] = {{20.0f, 0.7f}, {300.0f, 1.0f}, {330.0f, 1.1f}, {600.0f, 1.25f}};
  for (const auto& c : cases) {
    player->physics->velocity[0] = 0.0f;
    player->physics->velocity[2] = c[0];
    EXPECT_NEAR(Player_GetScriptRateForSpeed(record, player), c[1], 1e-3f) << c[0];
  }
}

}  // namespace
}  // namespace script_operations_test
