// The career hint channels: their conditions over the career player, his
// entries and ratings; the start, update, request and reset rules; the due
// channel and the native that marks it; the hints type's rows; and the
// block through the career save, written, read and written again.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "league/game_mode/career/career_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"
#include "league/records/player_data.h"
#include "league/roster/roster_lookup.h"
#include "league/schedule/schedule.h"
#include "script/bind/career_hints.h"
#include "script/bind/layer_natives.h"
#include "script/natives/native_call.h"
#include "script/runtime/script_dispatch.h"
#include "tests/league/roster_fixture.h"

namespace career_hints_test {

// Exercises the hint channels against real career state in a roster fixture, with no doubles.
// SetUp starts a career league and puts every condition at rest, so a test can raise one at a time
// and see which channel answers. Channels change through start, update, request, reset and mark
// calls, or by loading a prepared block, and are checked through the live state or its saved
// bytes. Career state, channels, native rows and the away team are global, so TearDown puts them
// back for the next test.
class CAREER_HINTS : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    StartCareerLeague();
    GameMode_ResetCareerState();
    // Every condition quiet: no entry, ratings A and B above their marks, C
    // above 20, no career player for the snapshot channels.
    GameMode_SetCareerRatingOf(CAREER_RATING_A, 60);
    GameMode_SetCareerRatingOf(CAREER_RATING_B, 60);
    GameMode_SetCareerRatingOf(CAREER_RATING_C, 60);
    ScriptBind_ClearHintChannels();
  }
  void TearDown() override {
    ScriptBind_ClearHintChannels();
    GameMode_ResetCareerState();
    GameMode_SetAwayTeam(nullptr);
    GameMode_ClearLeagueHeader();
    GameMode_ClearLeagueState();
    Script_ResetNativeRows();
    RosterData_ClearSchedule(nullptr);
    RosterData_Init();
  }
  static const SCRIPT_HINT_CHANNEL& Channel(int32_t c) { return ScriptBind_GetHintState().channels[c]; }
  // Comparing the saved bytes covers the whole block, including fields that a test does not name.
  static std::vector<uint8_t> Bytes() {
    std::vector<uint8_t> b(static_cast<size_t>(ScriptBind_GetHintStateSize()));
    ScriptBind_SaveHintState(b.data());
    return b;
  }
};

TEST_F(CAREER_HINTS, ConditionsReadTheCareerEntriesRatingsAndSnapshots) {
  for (int32_t c = 0; c < SCRIPT_HINT_CHANNELS; ++c) EXPECT_EQ(ScriptBind_IsHintChannelDue(c), 0) << c;
  GameMode_SetCareerEntry(2, 7);
  EXPECT_EQ(ScriptBind_IsHintChannelDue(1), 1) << "an entry set";
  EXPECT_EQ(ScriptBind_IsHintChannelDue(2), 0) << "an entry and A 60";
  // Channel 2 has two marks for A: below 50 with an entry set, below 20 without one. So 49 is due
  // here, stops being due once the entry goes back to 0, and 19 is due again without it.
  GameMode_SetCareerRatingOf(CAREER_RATING_A, 49);
  EXPECT_EQ(ScriptBind_IsHintChannelDue(2), 1) << "an entry and A below 50";
  GameMode_SetCareerEntry(2, 0);
  EXPECT_EQ(ScriptBind_IsHintChannelDue(2), 0) << "A 49 without an entry";
  GameMode_SetCareerRatingOf(CAREER_RATING_A, 19);
  EXPECT_EQ(ScriptBind_IsHintChannelDue(2), 1) << "A below 20";
  GameMode_SetCareerRatingOf(CAREER_RATING_C, 19);
  EXPECT_EQ(ScriptBind_IsHintChannelDue(3), 1);
  GameMode_SetCareerRatingOf(CAREER_RATING_B, 34);
  EXPECT_EQ(ScriptBind_IsHintChannelDue(8), 1);
  // No entry is set by now, so A must be below 20 for channel 2. Outside stage 4 its 19 reads as
  // 30 and the channel goes quiet, while C keeps its own value.
  GameMode_SetCareerStage(2);
  EXPECT_EQ(GameMode_GetCareerRatingOf(CAREER_RATING_A), 30) << "A and B read 30 outside stage 4";
  EXPECT_EQ(ScriptBind_IsHintChannelDue(2), 0);
  EXPECT_EQ(ScriptBind_IsHintChannelDue(8), 1) << "B 30 is below 35";
  EXPECT_EQ(GameMode_GetCareerRatingOf(CAREER_RATING_C), 19);
  GameMode_SetCareerStage(4);

  // The snapshot channels compare what their start took with the player now.
  GameMode_SetCareerPlayerIndex(0);
  PLAYERDATA* p = GameMode_GetCareerPlayer();
  ASSERT_NE(p, nullptr);
  // One halfword holds two fields: 100 in the low nine bits and 5 above them, together 2660. The
  // player must be filled in before the channels start, because starting copies these fields into
  // the snapshots.
  p->half280 = static_cast<uint16_t>((5u << 9) | 100u);
  // The mask clears the top three bits and keeps the rest of the word, so the field becomes
  // exactly 2.
  p->word296 = (p->word296 & 0x1FFFFFFFu) | (2u << 29);
  for (int32_t c : {9, 10, 11}) {
    ScriptBind_StartHintChannel(c);
    EXPECT_EQ(ScriptBind_IsHintChannelDue(c), 0) << c << ": the field as it was";
  }
  EXPECT_EQ(ScriptBind_GetHintState().snapshots[0], 5);
  EXPECT_EQ(ScriptBind_GetHintState().snapshots[1], 2);
  EXPECT_EQ(ScriptBind_GetHintState().snapshots[2], 100);
  p->half280 = static_cast<uint16_t>((6u << 9) | 101u);
  // No clearing is needed this time, since 2 | 3 is 3.
  p->word296 |= 3u << 29;
  for (int32_t c : {9, 10, 11}) EXPECT_EQ(ScriptBind_IsHintChannelDue(c), 1) << c << ": the field grew";
}

TEST_F(CAREER_HINTS, UpdatesStartCountDownAndConsumeTheSkipFlag) {
  ScriptBind_UpdateHintChannels();
  for (int32_t c = 0; c < SCRIPT_HINT_CHANNELS; ++c) EXPECT_EQ(Channel(c).active, 0) << c;

  // A channel an update starts keeps its whole countdown through it.
  GameMode_SetCareerRatingOf(CAREER_RATING_C, 10);
  const int32_t start = GameMode_GetHintChannelStartValue(3);
  // The start value must exceed 1, because a channel that counts down from 1 turns inactive and
  // the check for start - 1 would not see a running one.
  ASSERT_GT(start, 1);
  ScriptBind_UpdateHintChannels();
  EXPECT_EQ(Channel(3).active, 1);
  EXPECT_EQ(Channel(3).countdown, start);
  EXPECT_EQ(Channel(3).skip_next_tick, 0);
  ScriptBind_UpdateHintChannels();
  EXPECT_EQ(Channel(3).countdown, start - 1);

  // Started with 1 (the skip flag set): still active after the next update,
  // inactive after the one after.
  SCRIPT_HINT_STATE s = ScriptBind_GetHintState();
  // All three fields are 1. The first update uses up the flag and leaves the countdown at 1; the
  // second takes that last step and ends the channel.
  s.channels[6] = {1, 1, 1};
  ScriptBind_LoadHintState(&s);
  ScriptBind_UpdateHintChannels();
  EXPECT_EQ(Channel(6).active, 1);
  EXPECT_EQ(Channel(6).countdown, 1);
  ScriptBind_UpdateHintChannels();
  EXPECT_EQ(Channel(6).active, 0);

  // Requested between updates: the next update eats the skip flag, the one
  // after counts down.
  ScriptBind_RequestHintChannel(5);
  EXPECT_EQ(Channel(5).skip_next_tick, 1);
  ScriptBind_UpdateHintChannels();
  EXPECT_EQ(Channel(5).countdown, GameMode_GetHintChannelStartValue(5));
  ScriptBind_UpdateHintChannels();
  EXPECT_EQ(Channel(5).countdown, GameMode_GetHintChannelStartValue(5) - 1);

  // Only 4..7 start on request.
  const std::vector<uint8_t> before = Bytes();
  // 3 and 8 are the neighbours of the accepted range, and -1 shows that a negative number is
  // refused too. Equal bytes mean no other part of the block was touched.
  for (int32_t c : {-1, 0, 3, 8, 12}) ScriptBind_RequestHintChannel(c);
  EXPECT_EQ(Bytes(), before) << "requesting 8 (or any channel outside 4..7) does nothing";
  ScriptBind_RequestHintChannel(4);
  EXPECT_EQ(Channel(4).active, 1);

  // A reset keeps channel 4 only.
  ScriptBind_ResetHintChannels();
  // C is still 10, so channel 3's condition holds, yet the reset leaves it inactive; starting it
  // again is left to an update.
  for (int32_t c = 0; c < SCRIPT_HINT_CHANNELS; ++c) EXPECT_EQ(Channel(c).active, c == 4 ? 1 : 0) << c;
}

TEST_F(CAREER_HINTS, TheDueChannelAndItsMarkNeverTakeChannelZero) {
  ScriptBind_InstallRuleNatives();
  uint32_t rows = 0;
  const SCRIPT_NATIVE_ROW* a = Script_GetNativesTable(1, &rows);
  const SCRIPT_NATIVE_ROW* b = Script_GetNativesTable(0, &rows);
  // The same native sits at row 1447 of one table and row 1448 of the other, so a row number is
  // valid only with its own table.
  ASSERT_EQ(a[1447].native, b[1448].native);
  const auto mark = reinterpret_cast<void (*)()>(a[1447].native);

  EXPECT_EQ(ScriptBind_GetDueHintChannel(), 0) << "none due";
  SCRIPT_HINT_STATE s{};
  s.channels[0] = {1, 0, 50};
  // Channel 3 is due as well but waits behind channel 0. The lookup returns channel 0's number,
  // which is also the answer for none, so the mark writes nothing.
  s.channels[3] = {1, 0, 50};
  ScriptBind_LoadHintState(&s);
  EXPECT_EQ(ScriptBind_GetDueHintChannel(), 0) << "channel 0 due reads as none";
  mark();
  EXPECT_EQ(ScriptBind_GetHintState().shown[0], 0) << "channel 0 is never marked";
  EXPECT_EQ(ScriptBind_GetHintState().shown[3], 0) << "nor the one behind it";
  // Loading replaces the whole block, so with channel 0 emptied in the local copy channel 3 is the
  // first one due.
  s.channels[0] = {};
  ScriptBind_LoadHintState(&s);
  EXPECT_EQ(ScriptBind_GetDueHintChannel(), 3);
  mark();
  EXPECT_EQ(ScriptBind_GetHintState().shown[3], 1);
  EXPECT_EQ(ScriptBind_GetDueHintChannel(), 0) << "a shown channel is no longer due";
}

TEST_F(CAREER_HINTS, TheHintRowsReadTheCareerPlayerInTheGame) {
  auto read = [](uint32_t field, bool b = false) {
    SCRIPT_VALUE self{}, out{};
    self.type = b ? 755 : SCRIPT_TYPE_CAREER_HINTS;
    const int32_t ok = b ? Script_CallMemberFieldB(nullptr, field, &self, 0, &out)
                         : Script_CallMemberField(nullptr, field, &self, 0, &out);
    // A failed read becomes -1, which keeps it apart from a row that succeeds with 0.
    return ok ? Script_GetValueNumber(&out) : -1.0f;
  };
  EXPECT_EQ(read(0), -1.0f) << "no career player";
  // Row 2 reports the due channel and needs no career player, unlike row 0.
  EXPECT_EQ(read(2), 0.0f);
  GameMode_SetCareerPlayerIndex(0);
  GameMode_SetCareerRatingOf(CAREER_RATING_A, 10);
  EXPECT_EQ(read(0), 1.0f) << "A below 20";
  EXPECT_EQ(read(0, true), 1.0f) << "registry B's 755";
  GameMode_SetCareerRatingOf(CAREER_RATING_A, 95);
  GameMode_SetCareerRatingOf(CAREER_RATING_D, 80);
  EXPECT_EQ(read(0), 0.0f);
  EXPECT_EQ(read(1), 1.0f) << "A above 90 and D 80";
  // D's mark includes 80 itself: 80 passes and 79 does not, with A still at 95.
  GameMode_SetCareerRatingOf(CAREER_RATING_D, 79);
  EXPECT_EQ(read(1), 0.0f);
  GameMode_SetCareerRatingOf(CAREER_RATING_A, 10);
  // A is back at 10, which read 1 earlier, so the 0 below comes from the side he plays for and not
  // from his rating.
  GameMode_SetAwayTeam(GameMode_GetCareerPlayerTeam());
  EXPECT_EQ(read(0), 0.0f) << "he plays for the away side";
  // A requested channel is due at once, without an update in between.
  ScriptBind_RequestHintChannel(7);
  EXPECT_EQ(read(2), 7.0f);
  GameMode_SetLeagueMode(1);
  for (uint32_t f = 0; f < 3; ++f) EXPECT_EQ(read(f), -1.0f) << f << ": outside career mode";
}

TEST_F(CAREER_HINTS, TheBlockTravelsInTheCareerSaveByteForByte) {
  // Static storage keeps the section valid while its pointer is registered; the last line of the
  // test takes the registration away again.
  static const GAMEMODE_CAREER_SECTION section = {ScriptBind_GetHintStateSize, ScriptBind_SaveHintState, nullptr,
                                                  ScriptBind_LoadHintState};
  GameMode_SetCareerSaveSection(CAREER_SECTION_SCRIPT, &section);
  GameMode_SetCareerRatingOf(CAREER_RATING_C, 10);
  ScriptBind_UpdateHintChannels();
  ScriptBind_RequestHintChannel(6);
  ScriptBind_UpdateHintChannels();
  // Channels 3 and 6 are both running, and the mark goes to 3, the lower one. The block now holds
  // active channels, countdowns and a shown mark, so the round trip has varied data to carry.
  ScriptBind_MarkDueHintChannel();
  const std::vector<uint8_t> hints = Bytes();
  std::vector<uint8_t> block(static_cast<size_t>(GameMode_GetCareerSaveSize()));
  GameMode_WriteCareerSave(block.data());
  EXPECT_EQ(std::memcmp(block.data() + CAREER_SECTION_OFFSETS[CAREER_SECTION_SCRIPT], hints.data(), hints.size()), 0);
  // Clearing first means that the matching bytes afterwards can only come from the read.
  ScriptBind_ClearHintChannels();
  ASSERT_EQ(GameMode_ReadCareerSave(block.data()), 1);
  EXPECT_EQ(Bytes(), hints);
  EXPECT_EQ(ScriptBind_GetHintState().shown[3], 1);
  std::vector<uint8_t> again(block.size());
  GameMode_WriteCareerSave(again.data());
  // Comparing the whole save shows that reading it back also preserved the sections around this
  // one.
  EXPECT_EQ(again, block);
  GameMode_SetCareerSaveSection(CAREER_SECTION_SCRIPT, nullptr);
}

}  // namespace career_hints_test
