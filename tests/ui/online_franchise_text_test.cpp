// The online franchise handler: nothing without an online franchise; its
// name and number, the owner's status, the user-team count, the notice of
// the moment and the countdowns to the marked date and the phase's end.
#include <gtest/gtest.h>

#include <string>

#include "league/game_mode/settings/franchise_options.h"
#include "league/game_mode/state/league_header.h"
#include "league/records/teams/team_data.h"
#include "league/roster/league_date.h"
#include "tests/ui/text_token_fixture.h"
#include "ui/text/franchise_notice_text.h"
#include "ui/text/franchise_time_text.h"
#include "ui/text/online_franchise_text.h"

namespace online_franchise_text_test {
namespace {

using namespace text_token_fixture;

// What the service callbacks report. They are captureless and read these statics when called, so a
// test changes the franchise by assigning here, without installing the services again.
struct WORLD {
  static int32_t status, phase_ten;
  static uint32_t marked;
  static FRANCHISE_NOTICE notice;
};
int32_t WORLD::status = 0, WORLD::phase_ten = 0;
uint32_t WORLD::marked = 0;
FRANCHISE_NOTICE WORLD::notice{};

class OnlineFranchiseText : public ::testing::Test {
 protected:
  void SetUp() override {
    texts_.Bind({{0xA15AB643u, 1}, {0xC8AB1016u, 0}, {0x90F4D12Fu, 0}, {0x8CE06E90u, 1}, {0x700668D0u, 1},
                 {0xED52203Au, 0}, {0xC704B61Au, 0}, {0x03677FB2u, 0}});
    // Built once and kept static, since the handler uses the table after SetUp has returned. The
    // empty initializer leaves any callback not assigned below null.
    static const GAMETEXT_ONLINE_FRANCHISE_SERVICES kFranchise = [] {
      GAMETEXT_ONLINE_FRANCHISE_SERVICES s{};
      s.Online_GetFranchiseName = [] { return u"Night League"; };
      s.franchise_id = [] { return int32_t{77}; };
      // The status takes three steps: this team, its owner's id, then that member's status. The
      // team's contents stay zero; the callbacks here need just a non-null address.
      s.Online_GetFranchiseTeam = []() -> TEAMDATA* {
        static TEAMDATA team{};
        return &team;
      };
      s.Online_GetTeamOwnerId = [](const TEAMDATA* team) { return team ? uint64_t{5} : uint64_t{0}; };
      s.Online_GetMemberStatus = [](uint64_t id) { return id == 5 ? WORLD::status : 0; };
      s.Online_IsFranchiseCountPositive = [] { return int32_t{1}; };
      s.Online_GetPhaseTenSeconds = [] { return int64_t{WORLD::phase_ten}; };
      s.Calendar_GetMarkedDate = [] { return WORLD::marked; };
      s.Franchise_GetCurrentNotice = []() -> const void* { return &WORLD::notice; };
      return s;
    }();
    // The last value is the length of a league day in seconds. Four league days therefore make 4 *
    // 86400 = 345600 seconds, or four real days.
    static const GAMETEXT_ONLINE_TIME_SERVICES kClock = {
        [] { return int64_t{0}; }, [] { return int64_t{0}; }, [] { return int64_t{86400}; }};
    GameText_SetOnlineFranchiseServices(&kFranchise);
    GameText_SetOnlineTimeServices(&kClock);
    // The league's present moment, from which the countdown to the marked date is measured.
    GameMode_SetLeagueDate(RosterData_MakeDate(2011, 11, 1, 12, 0));
  }
  // The services, the franchise pointer and the season phase are global state, so they are put
  // back for whichever test runs next.
  void TearDown() override {
    GameMode_SetOnlineFranchise(nullptr);
    GameText_SetOnlineFranchiseServices(nullptr);
    GameText_SetOnlineTimeServices(nullptr);
    GameMode_SetSeasonPhase(0);
    texts_.Unbind();
  }
  static std::u16string Token(std::initializer_list<uint32_t> names) {
    const std::u16string rest = Rest(names);
    return Written([&](KZSTRINGBUFFER* p) {
      const char16_t* cursor = rest.c_str();
      GameText_GetOnlineFranchiseTextHandler()->Expand(nullptr, p, &cursor);
    });
  }
  RECORDING_TEXTS texts_;
};

TEST_F(OnlineFranchiseText, NothingWithoutAnOnlineFranchiseThenItsTexts) {
  // The services are already installed at this point, so it is the absent franchise that keeps the
  // text empty.
  EXPECT_EQ(Token({0x2AB490F8u}), u"");
  // Static, so the registered address stays valid until TearDown clears it.
  static int32_t connection = 1;
  GameMode_SetOnlineFranchise(&connection);
  ASSERT_NE(GameMode_GetOnlineFranchise(), nullptr);
  EXPECT_EQ(Token({0x2AB490F8u}), u"Night League" + Rec(0xA15AB643u, {u"77"}));
  // The status is still 0 here, which has a text of its own.
  EXPECT_EQ(Token({0x3898AD59u}), Hex(0x90F4D12Fu));
  WORLD::status = 2;
  EXPECT_EQ(Token({0x3898AD59u}), Hex(0xC8AB1016u)) << "an owner of status 2";
  EXPECT_EQ(Token({0x75669DB7u}), Rec(0x8CE06E90u, {u"0"})) << "no league teams are the users'";
  EXPECT_EQ(Token({0xFB3AE92Fu}), Hex(0xED52203Au));
  // The callback returns this object's address, so the new kind shows in the next expansion.
  WORLD::notice.kind_word = 3;
  EXPECT_EQ(Token({0xCC263183u, 0x0D0244DCu}), Hex(0x03677FB2u)) << "the notice of the moment";
  // Four league days to the marked date, a day being a day: 4 days left.
  WORLD::marked = RosterData_MakeDate(2011, 11, 5, 12, 0);
  // The last name writes the number in a unit that suits the time left: 345600 seconds come out as
  // 4 here, 7200 seconds as 2 below.
  EXPECT_EQ(Token({0x9D841CAAu, 0x8AB35B1Du, 0xBAD2E0CEu}), Rec(0x700668D0u, {u"4"}));
  WORLD::marked = RosterData_MakeDate(2011, 10, 5, 12, 0);
  EXPECT_EQ(Token({0x9D841CAAu, 0x8AB35B1Du, 0xBAD2E0CEu}), u"") << "a marked date passed";
  // Phase 10 adds its seconds to the base time: 2 hours left.
  WORLD::phase_ten = 7200;
  GameMode_SetSeasonPhase(10);
  EXPECT_EQ(Token({0x9D841CAAu, 0x9200E1A1u, 0xBAD2E0CEu}), Rec(0x700668D0u, {u"2"}));
  GameMode_SetSeasonPhase(3);
  // The 7200 seconds are still set, so a 0 shows that phase 3 leaves them out.
  EXPECT_EQ(Token({0x9D841CAAu, 0x9200E1A1u, 0xBAD2E0CEu}), Rec(0x700668D0u, {u"0"})) << "the base time itself";
  // An unknown name writes nothing even with a franchise present.
  EXPECT_EQ(Token({0x1234u}), u"");
}

}  // namespace
}  // namespace online_franchise_text_test
