/*
 * Binds player, team, pick and tree slots to records and expands placeholders through the ring of
 * parameter handlers, to check what each slot writes and when its handler is linked. A bind stores
 * a record and links the slot's handler; Dispatch then finds the handler by its namespace hash.
 * The ring is shared by all tests, so whatever a test links has to be cleared before its records
 * go away. Clearing empties slots as well as unlinking them, whereas the player unlink leaves the
 * records in place.
 */
#include <gtest/gtest.h>

#include "engine/text/format.h"
#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "stats/text/stat_text.h"
#include "tests/stats/stat_text_fixture.h"
#include "tests/ui/text_token_fixture.h"
#include "ui/text/game_text_parameters.h"
#include "ui/text/record_parameters.h"

namespace record_parameters_test {

using stat_text_fixture::Out;

class RecordParameters : public stat_text_fixture::STAT_TEXT_TEST {
 protected:
  // The slots hold pointers to this fixture's members, so they are emptied before the fixture is
  // destroyed. Only players and teams are covered here; a test that links picks or tree series
  // clears those itself.
  void TearDown() override {
    GameText_ClearPlayerParameters();
    GameText_ClearTeamParameters();
    STAT_TEXT_TEST::TearDown();
  }
  // Returns what the handler of the namespace writes, or an empty text if none is linked. The rest
  // begins after the namespace and still has its closing brace.
  static std::u16string Field(uint32_t name_space, const char16_t* rest) {
    return Out([&](KZSTRINGBUFFER* pipe) {
      const char16_t* cursor = rest;
      KZLOCALIZE_PARAMETER_HANDLER::Dispatch(GameText_GetParameterList(), pipe, name_space, &cursor);
    });
  }
  // The head is a sentinel: the walk starts behind it and stops on reaching it again, so an empty
  // ring counts 0.
  static int32_t RingLength() {
    int32_t n = 0;
    KZLOCALIZE_PARAMETER_HANDLER* head = GameText_GetParameterList();
    for (KZLOCALIZE_PARAMETER_HANDLER* h = head->next; h != head; h = h->next) ++n;
    return n;
  }
  static bool Linked(uint32_t name_space) {
    KZLOCALIZE_PARAMETER_HANDLER* head = GameText_GetParameterList();
    for (KZLOCALIZE_PARAMETER_HANDLER* h = head->next; h != head; h = h->next)
      if (h->namespace_hash == name_space) return true;
    return false;
  }
  TEAMDATA team_ = {};
  TEAMDATA other_team_ = {};
  PLAYERDATA player_ = {};
};

TEST_F(RecordParameters, BoundSlotsExpandTheirStatPlaceholdersUntilCleared) {
  const TEAMDATA* team = &team_;
  GameText_SetTeamParameterData(3, team);
  EXPECT_EQ(GameText_GetTeamParameterData(3), team);
  // Outside a match a stat token reads the season (scope 19), for the team of slot 3 only.
  EXPECT_EQ(Field(GameText_TeamNamespaces[3], u"STAT:WINS:TIME}"), u"S19.1");
  EXPECT_EQ(Field(GameText_TeamNamespaces[2], u"STAT:WINS:TIME}"), u"");
  EXPECT_EQ(Field(GameText_TeamNamespaces[3], u"WINS:TIME}"), u"");  // not a stat placeholder
  // A null record stays bound and linked but writes nothing.
  GameText_SetPlayerParameterData(18, nullptr);
  EXPECT_EQ(Field(GameText_PlayerNamespaces[18], u"STAT:WINS:TIME}"), u"");
  GameText_SetPlayerParameterData(19, &player_);  // no such slot
  EXPECT_EQ(GameText_GetPlayerParameterData(19), nullptr);
  GameText_ClearTeamParameters();
  EXPECT_EQ(GameText_GetTeamParameterData(3), nullptr);
  EXPECT_EQ(Field(GameText_TeamNamespaces[3], u"STAT:WINS:TIME}"), u"");
  // The player slot bound to null is the first link now, so clearing the teams removed slot 3's
  // handler and left the other family alone.
  EXPECT_EQ(GameText_GetParameterList()->next->namespace_hash, GameText_PlayerNamespaces[18]);
}

TEST_F(RecordParameters, RebindingKeepsThePlaceAndClearsEmptyEverySlot) {
  EXPECT_EQ(Field(0x12345678u, u"STAT:WINS:TIME}"), u"") << "no handler has the namespace";
  // Lengths are compared with this starting value, not with a fixed number, because the ring may
  // already hold other handlers.
  const int32_t before = RingLength();
  GameText_SetTeamParameterData(3, &team_);
  GameText_SetTeamParameterData(3, &other_team_);
  EXPECT_EQ(GameText_GetTeamParameterData(3), &other_team_);
  EXPECT_EQ(RingLength(), before + 1) << "a second bind only changes the record";
  // Indices outside a family do nothing, never a write past its slots.
  for (int32_t index : {-1, GAMETEXT_PLAYER_SLOTS, 1 << 20}) {
    // The three values are one below the first slot, one past the last player slot and one far
    // beyond. They are used for coaches and tree series as well, and the unchanged ring length
    // below shows that none of them links anything.
    GameText_SetPlayerParameterData(index, &player_);
    GameText_SetCoachParameterData(index, nullptr);
    GameText_SetTreeParameterWins(index, 0, 2);
  }
  GameText_SetTreeParameterWins(0, 2, 2);  // no third side
  EXPECT_EQ(RingLength(), before + 1);

  for (int32_t i = 0; i < GAMETEXT_PLAYER_SLOTS; ++i) GameText_SetPlayerParameterData(i, &player_);
  EXPECT_EQ(Field(GameText_PlayerNamespaces[7], u"STAT:WINS:TIME}"), u"S19.1");
  // Takes the handlers out of the ring without touching the records, so the getter still answers
  // the player while the placeholder writes nothing.
  GameText_UnlinkPlayerParameters();
  EXPECT_EQ(GameText_GetPlayerParameterData(7), &player_) << "an unlink keeps the slots";
  EXPECT_EQ(Field(GameText_PlayerNamespaces[7], u"STAT:WINS:TIME}"), u"");
  GameText_SetPlayerParameterData(7, &player_);
  // Runs after an unlink and one new bind, and must leave every slot null and unlinked whichever
  // state it was in.
  GameText_ClearPlayerParameters();
  for (int32_t i = 0; i < GAMETEXT_PLAYER_SLOTS; ++i) {
    EXPECT_EQ(GameText_GetPlayerParameterData(i), nullptr) << i;
    EXPECT_FALSE(Linked(GameText_PlayerNamespaces[i])) << i;
  }
}

TEST_F(RecordParameters, PicksCountTheirLinksAndTreeClearsTouchOnlyLinkedSeries) {
  const uint8_t pick = 0x0D;
  GameText_SetPickParameterData(1, &pick);
  // Unlike a team slot, a pick slot counts each bind. Slot 1 now has two links and slot 2 gets
  // one; each clear takes one from both, so slot 2 is gone after the first clear and slot 1 only
  // after the second.
  GameText_SetPickParameterData(1, &pick);
  GameText_SetPickParameterData(2, &pick);
  EXPECT_TRUE(Linked(GameText_PickNamespaces[1]));
  GameText_ClearPickParameters();
  EXPECT_TRUE(Linked(GameText_PickNamespaces[1])) << "two links need two unlinks";
  EXPECT_FALSE(Linked(GameText_PickNamespaces[2]));
  GameText_ClearPickParameters();
  EXPECT_FALSE(Linked(GameText_PickNamespaces[1]));

  // A series' tokens read what it holds: its score with both teams and
  // their wins, the no-score text otherwise.
  text_token_fixture::RECORDING_TEXTS texts;
  // The second number of each pair is how many parameters the text writes: two for the score, none
  // for the no-score text.
  texts.Bind({{0xC882FFD2u, 1}, {0xCCE7F853u, 2}, {0x58FFC86Eu, 0}});
  const std::u16string score = text_token_fixture::Rest({0xBE848566u});
  const std::u16string wins0 = text_token_fixture::Rest({0x3550D6C8u});
  GameText_SetTreeParameterTeam(4, 0, &team_);
  GameText_SetTreeParameterWins(4, 0, 3);
  GameText_SetTreeParameterWins(4, 1, 1);
  // Both wins are set by now, 3 and 1, but the second side has no team yet, and that alone keeps
  // the score from being written.
  EXPECT_EQ(Field(GameText_TreeNamespaces[4], score.c_str()), text_token_fixture::Hex(0x58FFC86Eu)) << "one team";
  GameText_SetTreeParameterTeam(4, 1, &team_);
  // Side 1's wins come first in the score, so wins of 3 for side 0 and 1 for side 1 are written as
  // 1, 3.
  EXPECT_EQ(Field(GameText_TreeNamespaces[4], score.c_str()), text_token_fixture::Rec(0xCCE7F853u, {u"1", u"3"}));
  GameText_SetTreeParameterTeam(5, 1, &team_);
  GameText_SetTreeParameterWins(5, 1, 2);
  GameText_ClearTreeParameters();
  EXPECT_FALSE(Linked(GameText_TreeNamespaces[4]));
  GameText_ResetTreeParameters();  // links every series again: a cleared one has no teams
  // With no team at all the score writes nothing, which differs from the no-score text that a
  // single team gives.
  EXPECT_EQ(Field(GameText_TreeNamespaces[4], score.c_str()), u"");
  GameText_SetTreeParameterTeam(4, 0, &team_);
  EXPECT_EQ(Field(GameText_TreeNamespaces[4], wins0.c_str()), u"") << "cleared wins are -1: none";
  EXPECT_EQ(Field(GameText_TreeNamespaces[4], score.c_str()), text_token_fixture::Hex(0x58FFC86Eu));
  GameText_ClearTreeParameters();
  texts.Unbind();
}

}  // namespace record_parameters_test
