/*
 * Checks how references to actors, teams and players are turned into four-byte words and back, and
 * how a whole match state is saved and resumed. The reference tests pass streams of different
 * modes over one small buffer. The saved-state tests serialize a live match and load the bytes
 * into the held snapshot, then either restore from it or carry it through the save section. A
 * restore attempt zeroes the held snapshot whatever the option says, so it has to be loaded again
 * before each one.
 */
#include "gameplay/teamai/core/team_ai_save.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "gameplay/courteval/game_state/gameplay_snapshot.h"
#include "league/game_mode/settings/general_options.h"
#include "tests/support/match_fixture.h"

namespace team_ai_save_test {

using match_fixture::MATCH_TEST;

class TEAM_AI_SAVE_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
  }
  // Each stream starts at the front of buffer_, so a reading stream sees what the last writer left
  // there. A smaller size moves only the end, which is how the short streams are made. The default
  // argument may name buffer_ before its declaration because the class counts as complete there.
  TEAMAI_STREAM Stream(int32_t mode, size_t size = sizeof buffer_) {
    return {buffer_, buffer_ + size, mode};
  }
  uint8_t buffer_[64] = {};
};

// Copies the bytes instead of casting the pointer, which could break alignment and aliasing rules;
// the value is read in the machine's own byte order.
int32_t Word(const uint8_t* b) {
  int32_t v;
  std::memcpy(&v, b, 4);
  return v;
}

// Each reference kind written, read back and written again gives the same
// bytes; a null reference travels as -1 and reads back as null.
TEST_F(TEAM_AI_SAVE_TEST, EveryReferenceRoundTripsByteForByte) {
  // Covers both teams, a null and a referee, who is found by kind and not by team slot.
  GAME_ACTOR* actors[] = {Slot(Home(), 3), nullptr, Slot(Away(), 5), Actor_GetKindHead(ACTOR_KIND_REFEREE)};
  TEAM_GAME_RECORD* teams[] = {Home(), nullptr, Away()};
  PLAYERDATA* players[] = {Player_GetHomeNextPlayer(Player_GetHomeFirstPlayer()), nullptr};

  TEAMAI_STREAM w = Stream(TEAMAI_STREAM_WRITE);
  for (GAME_ACTOR*& a : actors) ASSERT_EQ(TeamAI_SerializeActorRef(&w, &a), 1);
  for (TEAM_GAME_RECORD*& t : teams) ASSERT_EQ(TeamAI_SerializeTeamRef(&w, &t), 1);
  for (PLAYERDATA*& p : players) ASSERT_EQ(TeamAI_SerializePlayerRef(&w, &p), 1);
  const size_t n = static_cast<size_t>(w.cursor - buffer_);
  // Four actors, three teams and two players at four bytes each, 36 in all. The actors fill bytes
  // 0 to 15, the teams 16 to 27 and the players 28 to 35, so the words checked below are the null
  // actor, then home, null and away.
  EXPECT_EQ(n, 4u * 9u);
  EXPECT_EQ(Word(buffer_ + 4), -1);
  EXPECT_EQ(Word(buffer_ + 16), 0);
  EXPECT_EQ(Word(buffer_ + 20), -1);
  EXPECT_EQ(Word(buffer_ + 24), 1);
  uint8_t first[64];
  std::memcpy(first, buffer_, sizeof first);

  // Every starting value here and in the next two arrays differs from the one expected, so a read
  // that left its reference untouched would be caught.
  GAME_ACTOR* read_actors[4] = {Slot(Home(), 1), Slot(Home(), 1), Slot(Home(), 1), Slot(Home(), 1)};
  TEAM_GAME_RECORD* read_teams[3] = {Away(), Away(), Home()};
  PLAYERDATA* read_players[2] = {nullptr, players[0]};
  TEAMAI_STREAM r = Stream(TEAMAI_STREAM_READ);
  for (GAME_ACTOR*& a : read_actors) ASSERT_EQ(TeamAI_SerializeActorRef(&r, &a), 1);
  for (TEAM_GAME_RECORD*& t : read_teams) ASSERT_EQ(TeamAI_SerializeTeamRef(&r, &t), 1);
  for (PLAYERDATA*& p : read_players) ASSERT_EQ(TeamAI_SerializePlayerRef(&r, &p), 1);
  // Reading must use up exactly as many bytes as writing produced, or later fields of a save would
  // shift.
  EXPECT_EQ(r.cursor, w.cursor);
  for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(read_actors[i], actors[i]) << i;
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(read_teams[i], teams[i]) << i;
  for (int32_t i = 0; i < 2; ++i) EXPECT_EQ(read_players[i], players[i]) << i;

  // Overwrites the first pass, so the comparison can't succeed on bytes left over from it. Only
  // the first n bytes are compared, since the rest now hold this filler.
  std::memset(buffer_, 0xAB, sizeof buffer_);
  TEAMAI_STREAM again = Stream(TEAMAI_STREAM_WRITE);
  for (GAME_ACTOR*& a : read_actors) TeamAI_SerializeActorRef(&again, &a);
  for (TEAM_GAME_RECORD*& t : read_teams) TeamAI_SerializeTeamRef(&again, &t);
  for (PLAYERDATA*& p : read_players) TeamAI_SerializePlayerRef(&again, &p);
  EXPECT_EQ(std::memcmp(buffer_, first, n), 0);
}

TEST_F(TEAM_AI_SAVE_TEST, AStoredTeamOtherThanMinusOneAndZeroIsTheSecondTeam) {
  struct CASE {
    int32_t stored;
    TEAM_GAME_RECORD* expected;
  };
  // Only -1 and 0 are special; 7 and -5 are accepted as the away team and not refused, unlike an
  // unknown actor id.
  for (const CASE& c : {CASE{-1, nullptr}, CASE{0, Home()}, CASE{1, Away()}, CASE{7, Away()}, CASE{-5, Away()}}) {
    std::memcpy(buffer_, &c.stored, 4);
    TEAMAI_STREAM r = Stream(TEAMAI_STREAM_READ);
    TEAM_GAME_RECORD* t = Home();
    EXPECT_EQ(TeamAI_SerializeTeamRef(&r, &t), 1);
    EXPECT_EQ(t, c.expected) << c.stored;
    EXPECT_EQ(r.cursor, buffer_ + 4);
  }
}

TEST_F(TEAM_AI_SAVE_TEST, BadActorIdsAndShortStreamsFail) {
  const int32_t unknown = 100000;
  std::memcpy(buffer_, &unknown, 4);
  TEAMAI_STREAM r = Stream(TEAMAI_STREAM_READ);
  GAME_ACTOR* a = Slot(Home(), 1);
  EXPECT_EQ(TeamAI_SerializeActorRef(&r, &a), 0);
  // A failed read still writes null over the reference, so a caller can't count on its old value
  // afterwards.
  EXPECT_EQ(a, nullptr);
  // A checking read refuses the same id and changes nothing.
  TEAMAI_STREAM c = Stream(TEAMAI_STREAM_CHECK);
  GAME_ACTOR* kept = Slot(Home(), 1);
  EXPECT_EQ(TeamAI_SerializeActorRef(&c, &kept), 0);
  EXPECT_EQ(kept, Slot(Home(), 1));
  // The refused id has been consumed all the same: the check fails on the value, not on the space,
  // so the cursor has moved on.
  EXPECT_EQ(c.cursor, buffer_ + 4);
  // Three bytes left: nothing moves, in every mode.
  for (int32_t mode : {TEAMAI_STREAM_WRITE, TEAMAI_STREAM_READ, TEAMAI_STREAM_MEASURE}) {
    // One byte short of a reference. Both calls below run on the same stream, so the first must
    // leave the cursor in place for the second to fail the same way.
    TEAMAI_STREAM s = Stream(mode, 3);
    TEAM_GAME_RECORD* t = Home();
    GAME_ACTOR* b = Slot(Home(), 1);
    EXPECT_EQ(TeamAI_SerializeTeamRef(&s, &t), 0) << mode;
    EXPECT_EQ(TeamAI_SerializeActorRef(&s, &b), 0) << mode;
    EXPECT_EQ(s.cursor, buffer_) << mode;
    EXPECT_EQ(t, Home());
  }
  // The measuring mode advances and leaves the reference alone.
  TEAMAI_STREAM m = Stream(TEAMAI_STREAM_MEASURE);
  TEAM_GAME_RECORD* t = Away();
  EXPECT_EQ(TeamAI_SerializeTeamRef(&m, &t), 1);
  EXPECT_EQ(m.cursor, buffer_ + 4);
  EXPECT_EQ(t, Away());
}

int32_t g_follow_ups = 0;

class SAVED_STATE_TEST : public match_fixture::GAME_START_TEST {
 protected:
  // These are set through global calls and not held by the fixture, so they are put back here to
  // keep them out of the next test.
  void TearDown() override {
    TeamAI_SetResumeFollowUp(nullptr);
    GameMode_SetLocalOptionB(0);
    CourtEval_ClearSnapshot();
    GAME_START_TEST::TearDown();
  }
};

// A live match's state saved into the resume buffer comes back at the next
// start when the resume option is set, and the buffer is spent.
TEST_F(SAVED_STATE_TEST, TheResumeBufferIsReadAtTheStartOnlyWithTheOptionAndThenCleared) {
  TEAM_GAME_RECORD* offence = StartLivePossession(4);
  EXPECT_EQ(TeamAI_GetSavedStateSize(), CourtEval_GetSnapshotSize());
  ASSERT_GT(TeamAI_GetSavedStateSize(), 4u);
  // This field is the probe: saved as the offence, then set to the opponent before each restore,
  // so its value afterwards tells whether the snapshot was applied.
  Rules_GetState()->inbound_team = offence;
  std::vector<uint8_t> saved(GAMEPLAY_SNAPSHOT_CAPACITY);
  GAMEPLAY_SNAPSHOT w{saved.data(), saved.data(), GAMEPLAY_SNAPSHOT_WRITE, GAMEPLAY_SNAPSHOT_CAPACITY};
  ASSERT_EQ(CourtEval_SerializeGameplay(&w), 1);
  g_follow_ups = 0;
  TeamAI_SetResumeFollowUp([] { ++g_follow_ups; });

  // The order matters: the follow-up counter isn't reset between passes, so it reads 0 after the
  // pass without the option and 1 after the pass with it.
  for (int32_t option : {0, 1}) {
    ASSERT_EQ(CourtEval_LoadSnapshotFrom(saved.data(), static_cast<uint32_t>(saved.size())), 1);
    Rules_GetState()->inbound_team = offence->opponent;
    GameMode_SetLocalOptionB(option);
    EXPECT_EQ(TeamAI_RestoreSavedStateAtStart(), option) << option;
    EXPECT_EQ(Rules_GetState()->inbound_team, option ? offence : offence->opponent) << option;
    EXPECT_EQ(g_follow_ups, option);
    // The option is used up even when it was already 0 or nothing was restored, so one request
    // can't resume two starts.
    EXPECT_EQ(GameMode_GetLocalOptionB(), 0);
    EXPECT_EQ(CourtEval_GetHeldSnapshot()[0], 0) << "the buffer is zeroed";
  }
  // A spent (zeroed) buffer has no tag: nothing is read, no follow-up.
  GameMode_SetLocalOptionB(1);
  EXPECT_EQ(TeamAI_RestoreSavedStateAtStart(), 0);
  // Still 1 from the second pass above, so the failed attempt added nothing.
  EXPECT_EQ(g_follow_ups, 1);
}


// The save file's team-AI section carries the resume buffer: written, the
// buffer cleared and read back, it holds the same bytes; damaged bytes
// leave no stale buffer to resume from.
TEST_F(SAVED_STATE_TEST, TheSaveSectionCarriesTheResumeBufferAndRefusesDamagedBytes) {
  StartLivePossession(4);
  std::vector<uint8_t> live(GAMEPLAY_SNAPSHOT_CAPACITY);
  GAMEPLAY_SNAPSHOT w{live.data(), live.data(), GAMEPLAY_SNAPSHOT_WRITE, GAMEPLAY_SNAPSHOT_CAPACITY};
  ASSERT_EQ(CourtEval_SerializeGameplay(&w), 1);
  // The section is written from the held snapshot, not from the running match, so the live state
  // has to be loaded there first.
  ASSERT_EQ(CourtEval_LoadSnapshotFrom(live.data(), static_cast<uint32_t>(live.size())), 1);

  const uint32_t size = TeamAI_GetSaveDataSize();
  ASSERT_EQ(size, CourtEval_GetSnapshotSize());
  ASSERT_GT(size, 4u);
  // The filler makes any byte the writer skipped show up in the comparison with the held snapshot.
  std::vector<uint8_t> section(size, 0xEE);
  TeamAI_WriteSaveData(section.data());
  EXPECT_EQ(std::memcmp(section.data(), CourtEval_GetHeldSnapshot(), size), 0);

  // Emptied first, so the match after reading can only come from the section.
  CourtEval_ClearSnapshot();
  TeamAI_ReadSaveData(section.data());
  EXPECT_EQ(std::memcmp(section.data(), CourtEval_GetHeldSnapshot(), size), 0);

  std::vector<uint8_t> damaged = section;
  // Flips every bit of the first byte, so it differs from the original whatever it held.
  damaged[0] ^= 0xFF;
  // The good snapshot from the read above is still held here. The zeros expected below show that a
  // refused read also drops what was there before, so a resume can't pick up the older state.
  TeamAI_ReadSaveData(damaged.data());
  const std::vector<uint8_t> zero(size, 0);
  EXPECT_EQ(std::memcmp(zero.data(), CourtEval_GetHeldSnapshot(), size), 0);
}

}  // namespace team_ai_save_test
