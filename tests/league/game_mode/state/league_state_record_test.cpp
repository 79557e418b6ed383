#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "league/game_mode/state/bit_stream.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/state/league_state.h"
#include "league/roster/roster_data.h"
#include "tests/league/small_roster_fixture.h"

namespace league_state_record_test {

class LeagueStateRecord : public small_roster_fixture::SMALL_ROSTER {
 protected:
  void SetUp() override {
    SMALL_ROSTER::SetUp();
    GameMode_ClearLeagueState();
  }
  void TearDown() override {
    GameMode_SetLeagueHeaderServices(nullptr);
    GameMode_SetLeagueMode(0);
    GameMode_ClearLeagueState();
    SMALL_ROSTER::TearDown();
  }
  static std::vector<uint8_t> SavedState() {
    std::vector<uint8_t> out(static_cast<size_t>(GameMode_GetLeagueStateSize()));
    GameMode_SaveLeagueState(out.data());
    return out;
  }
};

TEST(LeagueStateBits, SignedAndUnsignedFieldsCutToTheirWidth) {
  RosterData_ClearWriteLocks();
  using S3 = GAMEMODE_BITS<21, 3, true>;
  using U6 = GAMEMODE_BITS<18, 6>;
  using S6 = GAMEMODE_BITS<18, 6, true>;
  uint32_t w = 0xFFFFFFFFu;
  S3::Set(&w, 7);
  EXPECT_EQ(S3::Get(w), -1);
  S3::Set(&w, 3);
  EXPECT_EQ(S3::Get(w), 3);
  EXPECT_EQ(w, 0xFF7FFFFFu);  // only the field's bits changed
  w = 0;
  U6::Set(&w, 64);
  EXPECT_EQ(U6::Get(w), 0);
  S6::Set(&w, -2);
  EXPECT_EQ(S6::Get(w), -2);
  EXPECT_EQ(U6::Get(w), 62);
  EXPECT_EQ(w, 62u << 18);
  GAMEMODE_BITS<0, 32>::Set(&w, 0x123456789LL);
  EXPECT_EQ(w, 0x23456789u);

  RosterData_PushWriteLock(1);
  w = 0xA5A5A5A5u;
  GAMEMODE_BITS<4, 8>::Set(&w, 0);
  uint16_t plain = 7;
  GameMode_SetStateValue(&plain, 9);
  uint32_t flags = 0;
  GameMode_SetLeagueFlag(&flags, 3, 1);
  RosterData_PopWriteLock();
  EXPECT_EQ(w, 0xA5A5A5A5u);
  EXPECT_EQ(plain, 7);
  EXPECT_EQ(flags, 0u);

  GameMode_SetLeagueFlag(&flags, 19, 1);
  GameMode_SetLeagueFlag(&flags, 20, 1);  // part of the pair: not a flag
  GameMode_SetLeagueFlagPair(&flags, 6);
  EXPECT_EQ(flags, (1u << 19) | (2u << 20));
  EXPECT_EQ(GameMode_GetLeagueFlag(&flags, 19), 1);
  EXPECT_EQ(GameMode_GetLeagueFlagPair(&flags), 2);
}

TEST_F(LeagueStateRecord, ResetsGiveTheirNoneValues) {
  CONTRACT_OFFER* o = GameMode_GetContractOffer(999);
  std::memset(o, 0xFF, sizeof *o);
  o->player = 3;
  o->slot = 4;
  GameMode_ResetContractOffer(o);
  EXPECT_EQ(o->player, 0xFFFF);
  EXPECT_EQ(o->slot, 255);
  EXPECT_EQ(o->years, 0);
  EXPECT_EQ(o->word4, 0xF8000000u);  // bits 27-31 hold no field
  EXPECT_EQ(o->amount, 0);

  TRADE_PROPOSAL* p = GameMode_GetTradeProposal(299);
  p->word0 = 0xFFFFFFFFu;
  GameMode_ResetTradeProposal(p);
  EXPECT_EQ(p->word0, 0xFF00FFFFu);  // bytes 0 and 1 and the unused bits are kept
  EXPECT_EQ(p->items[11].slot_a, 255);
  EXPECT_EQ(p->items[11].player, 0xFFFF);

  // A cleared league: every listed reset value in place.
  const LEAGUE_STATE* s = GameMode_GetLeagueState();
  EXPECT_EQ(s->team_counters[29][0], 255);
  EXPECT_EQ(s->team_counters[29][1], 0);
  EXPECT_EQ(GAMEMODE_FLAG_ENTRY_INDEX::Get(s->flag_entries[59][29].word0), 0xFFFF);
  EXPECT_EQ(s->weekly_awards[1][25][1].player, 0xFFFF);
  EXPECT_EQ(s->monthly_awards[1][5][1].slot, 255);
  EXPECT_EQ(GAMEMODE_ENTRY24_FLAG::Get(s->entries24[99][29].word20), 1);
  EXPECT_EQ(s->entries24[99][29].items[1].index6, 0xFFFF);
  EXPECT_EQ(GAMEMODE_WORD_ENTRY_B::Get(s->word_entries[11][3]), 0xFFFF);
  EXPECT_EQ(s->link_entries[1][1][29], 0xFFFFu);
  EXPECT_EQ(GAMEMODE_CYCLE_ENTRY_INDEX::Get(s->franchise_cycle.entries[79].word0), 0xFFFF);
  EXPECT_EQ(s->team_entries216[29].items[6].indices[1][4], 0xFFFF);
  EXPECT_EQ(GAMEMODE_SERIES_SLOT_C::Get(GameMode_GetBracketSeries(1, 14)->word0), 255);
  EXPECT_EQ(GameMode_GetBracket(1)->rows[1][7], 255);

  uint8_t record[2] = {0xFF, 0xFF};
  RosterData_PushWriteLock(1);
  RosterData_ClearRecordFlags(record);
  RosterData_PopWriteLock();
  EXPECT_EQ(record[0], 0xFF);
  RosterData_ClearRecordFlags(record);
  EXPECT_EQ(record[0], 0);
  EXPECT_EQ(record[1], 0xFF);
}

TEST_F(LeagueStateRecord, ReferencesMapNoneBothWays) {
  EXPECT_EQ(RosterData_GetPlayerOrNull(0xFFFF), nullptr);
  EXPECT_EQ(RosterData_GetTeamBySlotOrNull(0xFF), nullptr);
  EXPECT_EQ(RosterData_GetStaffOrNull(0xFFFF), nullptr);
  EXPECT_EQ(RosterData_GetPlayerSlot(nullptr), 0xFFFF);
  EXPECT_EQ(RosterData_GetTeamSlot(nullptr), 0xFF);
  EXPECT_EQ(RosterData_GetStaffSlot(nullptr), 0xFFFF);
  PLAYERDATA* player = RosterData_GetPlayer(2);
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(RosterData_GetPlayerOrNull(2), player);
  EXPECT_EQ(RosterData_GetPlayerSlot(player), player->player_slot);
  TEAMDATA* team = RosterData_GetTeam(1);
  EXPECT_EQ(RosterData_GetTeamSlot(team), 1);
  const uint8_t record[4] = {2, 0, 1, 0};
  EXPECT_EQ(RosterData_GetRecordPlayer(record), player);
  EXPECT_EQ(RosterData_GetRecordTeam(record), team);
}

TEST_F(LeagueStateRecord, ProposalAndOfferRoundTripThroughTheStream) {
  std::mt19937 rng(7);
  TRADE_PROPOSAL p{};
  p.word0 = rng() & 0x00FFFFFFu;
  p.index = 123;
  p.value6 = -5;
  for (TRADE_ITEM& item : p.items) {
    item.slot_a = static_cast<uint8_t>(rng());
    item.slot_b = static_cast<uint8_t>(rng());
    item.player = static_cast<uint16_t>(rng());
    item.word4 = rng() & 0xFFu;
  }
  CONTRACT_OFFER o{};
  o.player = 0xBEEF;
  o.slot = 17;
  o.years = 4;
  o.word4 = 0x07FFFF12u;
  o.amount = -123456789;

  uint8_t buf[128] = {};
  BIT_STREAM w = GameMode_MakeWriteStream(buf, sizeof buf, nullptr, nullptr);
  GameMode_WriteContractOffer(&w, &o);
  EXPECT_EQ(w.write_count * 8 + w.write_bit_count, 91);
  GameMode_WriteTradeProposal(&w, &p);
  EXPECT_EQ(w.write_count * 8 + w.write_bit_count, 91 + 536);
  const int32_t length = w.Finish();
  EXPECT_EQ(buf[0], 0xBE);  // the player index leads, high byte first
  EXPECT_EQ(buf[1], 0xEF);
  EXPECT_EQ(buf[2], 17);

  // The lock is lifted for the read and back in force afterwards.
  RosterData_PushWriteLock(1);
  TRADE_PROPOSAL q;
  CONTRACT_OFFER r;
  std::memset(&q, 0xCC, sizeof q);
  std::memset(&r, 0xCC, sizeof r);
  BIT_STREAM rs = GameMode_MakeReadStream(buf, length, nullptr, nullptr);
  GameMode_ReadContractOffer(&rs, &r);
  GameMode_ReadTradeProposal(&rs, &q);
  EXPECT_EQ(RosterData_IsWriteLocked(), 1);
  RosterData_PopWriteLock();
  // Bits the stream does not carry keep what they held.
  EXPECT_EQ(q.word0, p.word0 | 0xCC000000u);
  EXPECT_EQ(q.index, p.index);
  EXPECT_EQ(q.value6, p.value6);
  for (int32_t i = 0; i < GAMEMODE_TRADE_ITEMS; ++i) {
    EXPECT_EQ(q.items[i].slot_a, p.items[i].slot_a);
    EXPECT_EQ(q.items[i].slot_b, p.items[i].slot_b);
    EXPECT_EQ(q.items[i].player, p.items[i].player);
    EXPECT_EQ(q.items[i].word4, p.items[i].word4 | 0xCCCCCC00u);
  }
  EXPECT_EQ(r.player, o.player);
  EXPECT_EQ(r.slot, o.slot);
  EXPECT_EQ(r.years, o.years);
  EXPECT_EQ(r.word4, o.word4 | 0xC8000000u);
  EXPECT_EQ(r.amount, o.amount);
  EXPECT_EQ(CONTRACT_OFFER_OPTION_VALUE::Get(r.word4), -1);
}

TEST_F(LeagueStateRecord, SavedBlocksLoadBackByteForByteAtAnyAddress) {
  LEAGUE_STATE* s = GameMode_GetLeagueState();
  GameMode_SetFreePlayerStatCount(3);
  GameMode_SetFreePlayerStatEntry(2, 77);
  GameMode_SetStateValue(&s->league_event_count, 5);
  GameMode_SetStateValue(&s->draft_time, -1234567890123LL);
  GameMode_SetStateValue(&s->news_feeds[30][11].score, 2.5f);
  GameMode_SetStateValue(&GameMode_GetBracket(1)->value4064, 8);
  const std::vector<uint8_t> state = SavedState();
  std::vector<uint8_t> brackets(static_cast<size_t>(GameMode_GetBracketsSize()));
  GameMode_SaveBrackets(brackets.data());

  // An odd address: the block lies where the buffer starts.
  std::vector<uint8_t> image(state.size() + brackets.size() + 1);
  GameMode_SaveLeagueState(image.data() + 1);
  GameMode_SaveBrackets(image.data() + 1 + state.size());
  EXPECT_EQ(0, std::memcmp(image.data() + 1, state.data(), state.size()));
  uint32_t count;
  std::memcpy(&count, image.data() + 1 + 1636, 4);
  EXPECT_EQ(count, 3u);

  GameMode_ClearLeagueState();
  ASSERT_EQ(GameMode_LoadLeagueState(image.data() + 1), 1);
  ASSERT_EQ(GameMode_LoadBrackets(image.data() + 1 + state.size()), 1);
  EXPECT_EQ(SavedState(), state);
  std::vector<uint8_t> again(brackets.size());
  GameMode_SaveBrackets(again.data());
  EXPECT_EQ(again, brackets);
  EXPECT_EQ(GameMode_GetFreePlayerStatEntry(2), 77);
}

TEST_F(LeagueStateRecord, BadCountsAreRefusedKeepingTheLeague) {
  GameMode_SetStateValue(&GameMode_GetLeagueState()->league_event_count, 9);
  const std::vector<uint8_t> good = SavedState();
  struct CASE {
    const char* what;
    size_t offset;
    int32_t value;
  };
  const CASE cases[] = {
      {"free list A count", 1636, 12001},    {"free list A lowest", 1640, 12001}, {"free list B count", 1644, 251},
      {"free list C count", 1652, 401},      {"free list C negative", 1652, -1},  {"event count", 1632, 1025},
      {"negative event count", 1632, -1},    {"draft round", 1556, 14},           {"draft pick", 1560, 361},
      {"draft round count", 1564, 14},       {"round start", 1504 + 12 * 4, 361}, {"feed count", 26968 + 30 * 4, 13},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> bad = good;
    std::memcpy(bad.data() + c.offset, &c.value, 4);
    EXPECT_EQ(GameMode_LoadLeagueState(bad.data()), 0);
    EXPECT_EQ(SavedState(), good);
  }
  // The edges themselves are fine.
  std::vector<uint8_t> edge = good;
  const int32_t full[] = {12000, 1024, 13, 360};
  std::memcpy(edge.data() + 1636, &full[0], 4);
  std::memcpy(edge.data() + 1632, &full[1], 4);
  std::memcpy(edge.data() + 1564, &full[2], 4);
  std::memcpy(edge.data() + 1560, &full[3], 4);
  EXPECT_EQ(GameMode_LoadLeagueState(edge.data()), 1);

  std::vector<uint8_t> brackets(static_cast<size_t>(GameMode_GetBracketsSize()));
  GameMode_SaveBrackets(brackets.data());
  const CASE bracket_cases[] = {{"team count", 4064, 17}, {"second bracket's series length", 4068 + 3520 + 36 * 3 + 4, 9}};
  for (const CASE& c : bracket_cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> bad = brackets;
    std::memcpy(bad.data() + c.offset, &c.value, 4);
    EXPECT_EQ(GameMode_LoadBrackets(bad.data()), 0);
    std::vector<uint8_t> now(brackets.size());
    GameMode_SaveBrackets(now.data());
    EXPECT_EQ(now, brackets);
  }
}

TEAMDATA* g_franchise_team = nullptr;
int32_t g_franchise_calls = 0;

TEST_F(LeagueStateRecord, LoadSetsTheFranchiseUserTeam) {
  LEAGUE_HEADER_SERVICES services = {};
  services.set_franchise_user_team = [](TEAMDATA* t) {
    g_franchise_team = t;
    ++g_franchise_calls;
  };
  GameMode_SetLeagueHeaderServices(&services);
  const std::vector<uint8_t> saved = SavedState();
  g_franchise_calls = 0;
  g_franchise_team = RosterData_GetTeam(0);
  ASSERT_EQ(GameMode_LoadLeagueState(saved.data()), 1);
  EXPECT_EQ(g_franchise_calls, 1);
  EXPECT_EQ(g_franchise_team, GameMode_GetUserTeam());

  // Career: the team of slot 0, whatever its roster index.
  GameMode_SetLeagueMode(3);
  GameMode_SetTeamSlot(0, RosterData_GetTeam(1));
  ASSERT_EQ(GameMode_GetTeamBySlot(0), RosterData_GetTeam(1));
  ASSERT_EQ(GameMode_LoadLeagueState(saved.data()), 1);
  EXPECT_EQ(g_franchise_team, RosterData_GetTeam(1));
  EXPECT_EQ(g_franchise_calls, 2);
  // A refused block sets nothing.
  std::vector<uint8_t> bad = saved;
  const int32_t over = 1025;
  std::memcpy(bad.data() + 1632, &over, 4);
  EXPECT_EQ(GameMode_LoadLeagueState(bad.data()), 0);
  EXPECT_EQ(g_franchise_calls, 2);
}

}  // namespace league_state_record_test
