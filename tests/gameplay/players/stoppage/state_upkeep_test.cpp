/*
 * Checks the upkeep of the per-player game states between plays: energy, injury examinations,
 * readiness, playing time, the saved stream and the parking of actors. The fixture starts a match,
 * and the tests then write fields of the state array directly, call one upkeep function and read
 * the fields back. Doctor reports arrive through an injury service that the fixture installs after
 * Start and removes first in TearDown. Some tests also change the players' rows, which they put
 * back themselves.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "gameplay/players/order/game_state.h"
#include "gameplay/players/stoppage/injuries.h"
#include "gameplay/players/order/match_teams.h"
#include "gameplay/players/stoppage/state_upkeep.h"
#include "gameplay/rules/flow/rules_elapsed.h"
#include "gameplay/rules/state/rules_player_stream.h"
#include "gameplay/teamai/core/team_ai_save.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/teams/injury_types.h"
#include "tests/support/match_fixture.h"

namespace state_upkeep_test {

// At namespace scope because the service callback is a plain function pointer and cannot capture.
// SetUp empties it, so reports do not carry over between tests.
std::vector<PLAYERDATA*> reported;

// Gives the tests a started match with the home side attacking +z and a recorder for doctor
// reports.
class StateUpkeep : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    // The away rows carry the away side bit, as the match session's copies do.
    for (PLAYERDATA& p : match_fixture::Rows().rows[1]) {
      // The whole word is kept, not just the bit, so TearDown restores rows that already had the
      // bit set.
      saved_words_.push_back(p.word116);
      p.word116 |= 1u << 10;
    }
    Start();
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    Player_SetGameFlags(0, 1);
    reported.clear();
    // Value-initialised, so the callbacks not assigned here stay null.
    PLAYER_INJURY_SERVICES services{};
    services.post_doctor_report_event = [](PLAYERDATA* p) { reported.push_back(p); };
    Player_SetInjuryServices(&services);
  }
  void TearDown() override {
    Player_SetInjuryServices(nullptr);
    // The vacant places are a game mode setting and not part of the match, so a value left by a
    // test would park actors in the next one.
    GameMode_SetHomeVacantPlaces(0);
    GameMode_SetAwayVacantPlaces(0);
    Rules_ResetState();
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    MATCH_TEST::TearDown();
    // The saved words are in the order of the away rows, one for each, so the index matches.
    for (size_t i = 0; i < saved_words_.size(); ++i) match_fixture::Rows().rows[1][i].word116 = saved_words_[i];
  }
  std::vector<uint32_t> saved_words_;
  static PLAYER_GAME_STATE* States() { return Player_GetGameStates(); }
  static int32_t Used() { return Player_GetUsedStateCount(); }
  // Copies the whole array, unused states included, so a write past the used ones is noticed too.
  static std::vector<unsigned char> Snapshot() {
    std::vector<unsigned char> bytes(sizeof(PLAYER_GAME_STATE) * PLAYER_GAME_STATES);
    std::memcpy(bytes.data(), static_cast<const void*>(States()), bytes.size());
    return bytes;
  }
  // A bytewise comparison: it also covers fields that no test names.
  static bool SameAs(const std::vector<unsigned char>& bytes) {
    return std::memcmp(bytes.data(), static_cast<const void*>(States()), bytes.size()) == 0;
  }
};

// The constant part b alone reaches a full player (a negative b shows it
// below the clamp); the rest gets (1 - energy) x a + b; sprint energy
// follows energy.
TEST_F(StateUpkeep, RecoveryGivesAFullPlayerOnlyTheConstantPart) {
  // A full player has nothing missing, so only b counts: 1 - 0.05 = 0.95. The second one gets 0.2
  // x 0.5 = 0.1 less 0.05, ending at 0.85.
  States()[0].energy = 1.0f;
  States()[1].energy = 0.8f;
  States()[1].sprint_energy = 0.1f;
  Player_RecoverAllEnergy(0.5f, -0.05f, 0.0f);
  EXPECT_NEAR(States()[0].energy, 0.95f, 1e-6f);
  EXPECT_NEAR(States()[1].energy, 0.8f + 0.1f - 0.05f, 1e-6f);
  // Sprint energy is overwritten rather than recovered by itself; the 0.1 set above ends at 0.85
  // with the energy.
  for (int32_t i = 0; i < Used(); ++i) EXPECT_EQ(States()[i].sprint_energy, States()[i].energy) << i;
  // The floor raises, the clamp holds.
  States()[2].energy = 0.1f;
  // With a and b zero only the floor acts, lifting 0.1 to 0.3.
  Player_RecoverAllEnergy(0.0f, 0.0f, 0.3f);
  EXPECT_EQ(States()[2].energy, 0.3f);
  Player_RecoverAtTimeout();
  // The timeout uses a = 0.1 and b = 0.02: 0.3 + 0.07 + 0.02 = 0.39.
  EXPECT_NEAR(States()[2].energy, 0.3f + 0.7f * 0.1f + 0.02f, 1e-6f);
}

TEST_F(StateUpkeep, ActionEnergyScalesByRatingAndHalvesBelowSevenTenths) {
  GAME_ACTOR* a = Slot(Home(), 1);
  PLAYER_GAME_STATE* s = Player_GetActorGameState(a);
  ASSERT_NE(s, nullptr);
  struct CASE {
    int32_t rating;
    float energy;
    float loss;
  };
  // A request of -0.1 costs 1.4 times as much at rating 25 and 0.52 times at 99. At energy 0.6
  // both losses halve, to 0.07 and 0.026. Rating 10 loses the same as 25, so the scale does not
  // grow below 25.
  const CASE cases[] = {{25, 0.9f, 0.14f}, {99, 0.9f, 0.052f}, {25, 0.6f, 0.07f}, {99, 0.6f, 0.026f}, {10, 0.9f, 0.14f}};
  for (const CASE& c : cases) {
    // The rating is put straight into the cache entry that the function reads, leaving the
    // player's row alone.
    s->rating_cache[28] = c.rating;
    s->energy = s->sprint_energy = c.energy;
    Player_AddActorEnergyByRating(a, -0.1f);
    EXPECT_NEAR(c.energy - s->energy, c.loss, 1e-6f) << c.rating << " " << c.energy;
    EXPECT_EQ(s->sprint_energy, s->energy);
  }
}

TEST_F(StateUpkeep, AnExaminationEndsWhenItsTimeHasCome) {
  match_fixture::SetClock(2, 700.0f);
  const float now = Rules_GetElapsedGameTime();
  // 720 s of the first period plus the 20 s gone from the second, whose clock shows 700.
  EXPECT_EQ(now, 740.0f);
  // The first playable and the first unplayable type are searched for, so the test does not depend
  // on where they stand in the table.
  int32_t playable = 0, out = 0;
  for (int32_t t = 1; t < INJURY_TYPE_COUNT; ++t) {
    if (!playable && INJURY_TYPE_TABLE[t].playable) playable = t;
    if (!out && !INJURY_TYPE_TABLE[t].playable) out = t;
  }
  struct CASE {
    int32_t type;
    float check;
    int32_t state;
  };
  // A check time equal to now is already due. A playable type ends in state 3, an unplayable one
  // in state 4, and a check 0.01 s ahead stays in state 2.
  const CASE cases[] = {{playable, now, 3}, {out, now, 4}, {playable, now - 5.0f, 3}, {out, now + 0.01f, 2}};
  for (int32_t i = 0; i < 4; ++i) {
    States()[i].injury_type = cases[i].type;
    States()[i].injury_state = 2;
    States()[i].injury_check_time = cases[i].check;
  }
  // The time is long past, but only state 2 is under examination, so state 1 must not move.
  States()[4].injury_state = 1;
  States()[4].injury_check_time = 0.0f;
  Player_EndInjuryExaminations();
  for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(States()[i].injury_state, cases[i].state) << i;
  EXPECT_EQ(States()[4].injury_state, 1);
  // One report for each examination that ended, in the order of the states; the fourth player is
  // still being examined.
  EXPECT_EQ(reported, (std::vector<PLAYERDATA*>{States()[0].player, States()[1].player, States()[2].player}));
}

TEST_F(StateUpkeep, TiredAtSixtyFiveHundredths) {
  GAME_ACTOR* a = Slot(Away(), 3);
  // The limit itself counts as tired, and a little above it does not.
  Player_GetActorGameState(a)->energy = 0.65f;
  EXPECT_EQ(Player_IsActorTired(a), 1);
  Player_GetActorGameState(a)->energy = 0.6501f;
  EXPECT_EQ(Player_IsActorTired(a), 0);
  EXPECT_EQ(Player_IsActorTired(nullptr), 0);
  EXPECT_EQ(Player_GetTiredEnergyLevel(), 0.65f);
  EXPECT_EQ(Player_GetExhaustedEnergyLevel(), 0.55f);
}

TEST_F(StateUpkeep, PeriodEndsRestoreReadinessAndPlayingTime) {
  Rules_GetState()->period_length = 720.0f;
  PLAYER_GAME_STATE* s = &States()[0];
  const uint32_t word = s->player->word52;
  // The minutes per game are the seven bits from bit 17; the other bits of the word are kept.
  s->player->word52 = (word & ~(0x7Fu << 17)) | (12u << 17);
  const float m = 12.0f / 48.0f;
  s->readiness = 0.1f;
  s->minutes_rank = 9;
  Player_OnPeriodEnd(3, 0);  // no readiness outside periods 2 and 4 on
  EXPECT_EQ(s->readiness, 0.1f);
  Player_OnPeriodEnd(4, 0);
  // m is 12 / 48 = 0.25, so readiness rises by 0.125 to 0.225.
  EXPECT_NEAR(s->readiness, 0.1f + m / 2.0f, 1e-6f);
  // 12 minutes against a 12-minute period of 720 s come to 720 s.
  EXPECT_NEAR(s->play_time_left, 12.0f * 720.0f / 12.0f, 1e-3f);
  s->readiness = 0.1f;
  s->minutes_rank = 0;
  Player_RecoverAtPeriodBreak(2);
  // m / 2 + 0.5 is 0.625, which the clamp lifts to 0.75; that is above the 0.225 reached by
  // adding.
  EXPECT_EQ(s->readiness, 0.75f);  // 0.1 + m / 2 raised to clamp(m / 2 + 0.5, 0.75, 1)
  s->player->word52 = word;
}

// Each state takes the player's game slot, the rules counters and the
// 84-byte block, in every mode.
TEST_F(StateUpkeep, StreamsMoveEightyFourBytesPerStateAndRestoreBitForBit) {
  // The 4 bytes are the game slot, which stands first in each state's part of the stream.
  const uint32_t per_state = 4 + Rules_GetPlayerRecordStreamSize() + PLAYER_STATE_STREAM_BLOCK;
  ASSERT_EQ(Player_GetGameStateStreamSize(), per_state * PLAYER_GAME_STATES);
  for (int32_t i = 0; i < Used(); ++i) {
    States()[i].energy = 0.25f + 0.01f * static_cast<float>(i);
    // i % 5 keeps both fields within the ranges a read accepts; anything outside would have the
    // stream refused.
    States()[i].injury_type = i % 5;
    States()[i].injury_state = i % 5;
    reinterpret_cast<uint8_t*>(&States()[i].rules_record)[1] = static_cast<uint8_t>(i * 7);
  }
  const std::vector<unsigned char> before = Snapshot();
  // The 16 spare bytes separate the end of the data from the end of the buffer, so the cursor
  // checks tell the two apart.
  std::vector<uint8_t> buffer(Player_GetGameStateStreamSize() + 16, 0xAB);
  // A mode that is neither read nor write still moves the cursor by the full size, but changes
  // neither the buffer nor the states.
  for (int32_t mode : {2, 5, -1}) {
    TEAMAI_STREAM other{buffer.data(), buffer.data() + buffer.size(), mode};
    EXPECT_EQ(Player_SerializeGameStates(&other), 1) << mode;
    EXPECT_EQ(other.cursor - buffer.data(), static_cast<std::ptrdiff_t>(Player_GetGameStateStreamSize())) << mode;
    EXPECT_EQ(buffer[0], 0xAB);
    EXPECT_TRUE(SameAs(before)) << mode;
  }
  TEAMAI_STREAM write{buffer.data(), buffer.data() + buffer.size(), TEAMAI_STREAM_WRITE};
  ASSERT_EQ(Player_SerializeGameStates(&write), 1);
  EXPECT_EQ(write.cursor - buffer.data(), static_cast<std::ptrdiff_t>(Player_GetGameStateStreamSize()));
  // Spoils fields in the state block and a byte of the rules record, so the read has to restore
  // both parts.
  for (int32_t i = 0; i < Used(); ++i) {
    States()[i].energy = 1.0f;
    States()[i].injury_type = 0;
    States()[i].form_level = 4;
    reinterpret_cast<uint8_t*>(&States()[i].rules_record)[1] = 0xFF;
  }
  TEAMAI_STREAM read{buffer.data(), buffer.data() + buffer.size(), TEAMAI_STREAM_READ};
  ASSERT_EQ(Player_SerializeGameStates(&read), 1);
  EXPECT_EQ(read.cursor, write.cursor);
  EXPECT_TRUE(SameAs(before));
}

// A damaged read changes no state: an injury type outside the table, an
// injury state outside 0..4, a game slot of nobody, a short stream.
TEST_F(StateUpkeep, ADamagedReadLeavesTheStates) {
  std::vector<uint8_t> good(Player_GetGameStateStreamSize());
  TEAMAI_STREAM write{good.data(), good.data() + good.size(), TEAMAI_STREAM_WRITE};
  ASSERT_EQ(Player_SerializeGameStates(&write), 1);
  const uint32_t per_state = 4 + Rules_GetPlayerRecordStreamSize() + PLAYER_STATE_STREAM_BLOCK;
  const size_t block = 4 + Rules_GetPlayerRecordStreamSize();
  // The block starts at the sync offset within the state, so a field's place in the stream is its
  // offset less that.
  const size_t type_at = block + offsetof(PLAYER_GAME_STATE, injury_type) - PLAYER_GAME_STATE_SYNC_OFFSET;
  const size_t state_at = block + offsetof(PLAYER_GAME_STATE, injury_state) - PLAYER_GAME_STATE_SYNC_OFFSET;
  struct CASE {
    int32_t state;
    size_t at;
    int32_t value;
  };
  // The damage in state 39 comes after many good states, so a reader that applied them one by one
  // would already have changed those. The cases at offset 0 hit the game slot.
  const CASE cases[] = {{39, type_at, INJURY_TYPE_COUNT}, {3, type_at, -1}, {20, state_at, 5},
                        {0, state_at, -1},                 {7, 0, 24},         {7, 0, -2}};
  // The energies change after the stream was written, so a partial restore can be told from
  // untouched states.
  for (int32_t i = 0; i < Used(); ++i) States()[i].energy = 0.5f;
  const std::vector<unsigned char> before = Snapshot();
  for (const CASE& c : cases) {
    std::vector<uint8_t> bad = good;
    std::memcpy(&bad[per_state * static_cast<uint32_t>(c.state) + c.at], &c.value, 4);
    TEAMAI_STREAM read{bad.data(), bad.data() + bad.size(), TEAMAI_STREAM_READ};
    EXPECT_EQ(Player_SerializeGameStates(&read), 0) << c.state << " " << c.at;
    // A refused read also leaves the cursor at the start.
    EXPECT_EQ(read.cursor, bad.data());
    EXPECT_TRUE(SameAs(before)) << c.state << " " << c.at;
  }
  // One byte less than the full size is enough to be refused.
  TEAMAI_STREAM shortened{good.data(), good.data() + good.size() - 1, TEAMAI_STREAM_READ};
  EXPECT_EQ(Player_SerializeGameStates(&shortened), 0);
  EXPECT_TRUE(SameAs(before));
  EXPECT_EQ(Player_SerializeGameStates(nullptr), 0);
}

TEST_F(StateUpkeep, PlayingTimeFromTheSharesOfTheGame) {
  Rules_GetState()->period_length = 720.0f;
  auto minutes = [](const PLAYERDATA* p) { return static_cast<int32_t>((p->word52 >> 17) & 0x7Fu); };
  PLAYER_GAME_STATE* playing = &States()[0];
  PLAYER_GAME_STATE* idle = &States()[1];
  const uint32_t words[2] = {playing->player->word52, idle->player->word52};
  playing->player->word52 = (words[0] & ~(0x7Fu << 17)) | (24u << 17);  // 24 minutes: half the game
  idle->player->word52 = words[1] & ~(0x7Fu << 17);
  ASSERT_EQ(minutes(playing->player), 24);
  const float d = static_cast<float>(minutes(playing->player)) / 48.0f;
  Player_InitPlayingTime(playing->player, 1, 0.0f, 1.0f);
  // 24 of 48 minutes is a half: 0.5 x 720 x 4 = 1440 s.
  EXPECT_NEAR(playing->play_time_left, d * 720.0f * 4.0f, 1e-2f);
  EXPECT_GE(playing->readiness, 0.9f);
  // Half the game played of an expected half: the curve's 1.0 at x = 0;
  // the slot bonus (slots 0..5) and the draw (0.1 either way) on top.
  const int32_t slot = Player_GetGamePlayerSlot(playing->player);
  const float bonus = slot < 6 ? 0.07f : 0.0f;
  Player_InitPlayingTime(playing->player, 0, d * 0.5f, 0.5f);
  // 0.25 x 2880 = 720 s are left.
  EXPECT_NEAR(playing->play_time_left, d * 0.5f * 720.0f * 4.0f, 1e-2f);
  // Readiness may pass 1 here: with the bonus the range is 0.97 to 1.17.
  EXPECT_GE(playing->readiness, 1.0f + bonus - 0.1f - 1e-6f);
  EXPECT_LE(playing->readiness, 1.0f + bonus + 0.1f + 1e-6f);
  // Lies above the highest value allowed below, 0.77, so a call that left readiness alone would
  // fail.
  idle->readiness = 0.95f;
  Player_InitPlayingTime(idle->player, 0, 0.0f, 1.0f);
  const float idle_bonus = Player_GetGamePlayerSlot(idle->player) < 6 ? 0.07f : 0.0f;
  EXPECT_LE(idle->readiness, 0.6f + idle_bonus + 0.1f + 1e-6f);
  EXPECT_GE(idle->readiness, 0.6f + idle_bonus - 0.1f - 1e-6f);
  // The words belong to the players' rows, not to the states, so they are put back by hand.
  playing->player->word52 = words[0];
  idle->player->word52 = words[1];
}

// With nothing parked and no vacant places nothing moves; a parked actor
// beyond the setting is let back in.
TEST_F(StateUpkeep, ParkedActorsFollowTheVacantPlaces) {
  GAME_ACTOR* a = Slot(Home(), 2);
  const float x = a->physics->position[0], z = a->physics->position[2];
  Player_SyncParkedActors();
  EXPECT_EQ(a->physics->position[0], x);
  EXPECT_EQ(a->physics->position[2], z);
  // Bit 0 of the flags marks a parked actor. With no vacant places the next sync has to clear it.
  a->flags |= 1u;
  Player_SyncParkedActors();
  EXPECT_EQ(a->flags & 1u, 0u);
  GameMode_SetHomeVacantPlaces(1);
  Player_SyncParkedActors();
  int32_t parked = 0;
  for (GAME_ACTOR* b = Home()->first_player; b; b = Actor_GetNextTeammate(b))
    if (b->flags & 1u) {
      ++parked;
      // A parked actor is moved to this spot, far outside the court.
      EXPECT_EQ(b->physics->position[0], 13000.0f);
      EXPECT_EQ(b->physics->position[2], -13000.0f);
    }
  // Uses the setting as read back, so the count stays right if the one place asked for was not
  // granted.
  EXPECT_EQ(parked, GameMode_GetHomeVacantPlaces() ? 1 : 0);
}

}  // namespace state_upkeep_test
