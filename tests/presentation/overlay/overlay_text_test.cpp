// The "OVERLAY" token expanders, their counted installs and the token
// field reader, with a small text table of the test's own; element
// parameters of a player and a team name their record, through their
// format text or the token's own field, over the default league.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/memory/window.h"
#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "league/schedule/schedule.h"
#include "presentation/overlay/holidays.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/overlay/overlay_text.h"
#include "presentation/overlay/panels/career_cut_ins.h"
#include "presentation/overlay/subject_registers.h"
#include "tests/league/roster_fixture.h"
#include "tests/support/bound_texts.h"
#include "tools/localize/default_texts.h"
#include "tools/localize/localize_writer.h"
#include "ui/text/game_text_parameters.h"
#include "ui/text/tokens/player_tokens.h"
#include "ui/text/tokens/team_tokens.h"

namespace overlay_text_test {

std::u16string Utf16(const std::string& s) { return std::u16string(s.begin(), s.end()); }

constexpr uint32_t kTitleId = 0x5100u;

struct OverlayText : ::testing::Test {
  uint8_t* block = nullptr;
  OVERLAY_MANAGER* m = Overlay_GetManager();
  void SetUp() override {
    std::vector<uint8_t> table;
    ASSERT_TRUE(LocalizeWriter_Build({{Overlay_GetPresentationText(1), u"Player of the game"},
                                      {Overlay_GetPresentationText(7), u"<{0:OVERLAY:TEXT:PT0001}>"},
                                      {kTitleId, u"Title"},
                                      {0xC871649Eu, u"{0}"}},
                                     &table));
    block = static_cast<uint8_t*>(Window_AllocPages(KZWINDOW_GRANULE, 1));
    std::memcpy(block, table.data(), table.size());
    ASSERT_EQ(Util_GetLocalize().BindTable(block, static_cast<uint32_t>(table.size())), 1);
    Overlay_Init(m, 0, 0);
  }
  void TearDown() override {
    while (Overlay_GetTextHandler()->install_count) Overlay_RemoveTextHandler();
    Overlay_SetTextHandlerElement(nullptr);
    // The overlay's start arms the schedule card, whose handler would stay
    // registered for later tests.
    Overlay_DisarmScheduleCard();
    *m = OVERLAY_MANAGER{};
    Util_GetLocalize().UnbindTable(block);
    Window_FreePages(block, KZWINDOW_GRANULE);
  }
  // The text of a token string printed with the game's handler list.
  std::u16string Print(const char16_t* text) {
    char16_t out[256];
    KZSTRINGBUFFER pipe(out, 256);
    KZLOCALIZE_PARAMETER_HANDLER* head = GameText_GetParameterList();
    FORMAT_ARGUMENT argument{&head, &Util_ExpandParameterToken};
    FORMAT_ARGUMENT_LIST list{0, 1, &argument};
    pipe.Format(text, &list);
    return std::u16string(pipe.WideBuffer(), pipe.Length());
  }
};

TEST_F(OverlayText, TokenFieldsAreReadUpToAColonOrBraceAndWithinTheText) {
  struct CASE {
    const char16_t* text;
    uint32_t hash;
    int32_t moved;
  } cases[] = {
      {u"text:PT0001}", Util_HashWideStringUpper(u"TEXT", KZHASH_NO_LIMIT), 5},  // past the ':'
      {u"Abc}", Util_HashWideStringUpper(u"ABC", KZHASH_NO_LIMIT), 3},          // stays on the '}'
      {u":rest}", 0, 1},                                                        // an empty field
      {u"}", 0, 0},
      {u"unterminated", Util_HashWideStringUpper(u"UNTERMINATED", KZHASH_NO_LIMIT), 12},  // stops at the end
  };
  for (const CASE& c : cases) {
    const char16_t* cursor = c.text;
    EXPECT_EQ(Overlay_ReadTokenField(&cursor), c.hash) << std::string(c.text, c.text + 3);
    EXPECT_EQ(cursor - c.text, c.moved);
  }
  EXPECT_EQ(Overlay_ReadTokenField(nullptr), 0u);
}

TEST_F(OverlayText, NestedInstallsStayLinkedUntilTheOutermostRemovalAtTheListsEnd) {
  OVERLAY_PARAMETER_HANDLER* h = Overlay_GetTextHandler();
  EXPECT_FALSE(h->IsLinked());
  EXPECT_EQ(Print(u"[{0:OVERLAY:TEXT:PT0001}]"), u"[]");  // not linked: the token writes nothing
  Overlay_InstallTextHandler();
  Overlay_InstallTextHandler();
  EXPECT_EQ(GameText_GetParameterList()->prev, h);  // at the end of the list
  EXPECT_EQ(Overlay_GetSubjectTextHandler()->attach_count, 2u) << "the subjects' parameter comes with it";
  Overlay_RemoveTextHandler();
  EXPECT_TRUE(h->IsLinked());
  EXPECT_EQ(Overlay_GetSubjectTextHandler()->attach_count, 1u);
  EXPECT_EQ(Print(u"[{0:OVERLAY:TEXT:PT0001}]"), u"[Player of the game]");
  Overlay_RemoveTextHandler();
  EXPECT_FALSE(h->IsLinked());
  Overlay_RemoveTextHandler();  // one removal too many changes nothing
  EXPECT_EQ(h->install_count, 0);
  EXPECT_EQ(Overlay_GetSubjectTextHandler()->attach_count, 0u);
  // The replay handler's installs bring it too, nested with the others.
  Overlay_InstallReplayTextHandler();
  Overlay_InstallTextHandler();
  EXPECT_EQ(Overlay_GetSubjectTextHandler()->attach_count, 2u);
  Overlay_RemoveReplayTextHandler();
  Overlay_RemoveReplayTextHandler();  // one too many leaves the other's
  EXPECT_EQ(Overlay_GetSubjectTextHandler()->attach_count, 1u);
  Overlay_RemoveTextHandler();
  EXPECT_EQ(Overlay_GetSubjectTextHandler()->attach_count, 0u);
  EXPECT_FALSE(Overlay_GetReplayTextHandler()->IsLinked());
}

TEST_F(OverlayText, TextTokensAndElementParametersExpandAndUnknownNamesWriteNothing) {
  Overlay_InstallTextHandler();
  // A presentation text's own tokens expand again through the list.
  EXPECT_EQ(Print(u"{0:OVERLAY:TEXT:PT0007}"), u"<Player of the game>");
  EXPECT_EQ(Print(u"a{0:OVERLAY:TEXT:NOT_A_TEXT}b"), u"ab");
  EXPECT_EQ(Print(u"a{0:OVERLAY:TEXT:PT1055}b"), u"ab");  // past the 1,054 names
  EXPECT_EQ(Print(u"a{0:OVERLAY:SOMETHING_ELSE}b"), u"ab");
  EXPECT_EQ(Overlay_FindPresentationText(Util_HashWideStringUpper(u"PT1054", KZHASH_NO_LIMIT)), 1054);
  // Without a scheduled game the date is today's, in the token's own form.
  ASSERT_EQ(RosterData_GetCurrentScheduledGame(), nullptr);
  OVERLAY_DATE_TIME now{};
  Overlay_GetSystemDateTime(&now);
  EXPECT_EQ(Print(u"{0:OVERLAY:GAME_DATE:YEAR}"), Utf16(std::to_string(now.year)));

  // A kind-4 parameter writes its text id; its format word is not used.
  OVERLAY_ELEMENT* e = Overlay_Show(m, 5, 0);
  Overlay_SetElementValue(&e->parameters, 9, kTitleId);
  Overlay_FindParameter(e->parameters, 9)->format = 7;
  char16_t out[64];
  KZSTRINGBUFFER pipe(out, 64);
  EXPECT_EQ(Overlay_FormatParameter(&pipe, Overlay_FindParameter(e->parameters, 9), nullptr), 1);
  EXPECT_EQ(std::u16string(pipe.WideBuffer(), pipe.Length()), u"Title");
  // A wide text of kind 3 is written as it is, or as its format text's argument.
  static const char16_t kName[] = u"Lower third";
  Overlay_SetTextParameter(&e->parameters, 10, kName, 0);
  KZSTRINGBUFFER second(out, 64);
  Overlay_FormatParameter(&second, Overlay_FindParameter(e->parameters, 10), nullptr);
  EXPECT_EQ(std::u16string(second.WideBuffer(), second.Length()), u"Lower third");
  OVERLAY_PARAMETER unknown{};
  unknown.kind = 9;
  KZSTRINGBUFFER third(out, 64);
  EXPECT_EQ(Overlay_FormatParameter(&third, &unknown, nullptr), 0);
  EXPECT_EQ(third.Length(), 0);
}

constexpr int32_t kPlayerFormat = 11, kTeamFormat = 12;

// Player and team parameters over the default league's records.
struct OverlayTextRecords : roster_fixture::ROSTER_TEST {
  OVERLAY_MANAGER* m = Overlay_GetManager();
  std::unique_ptr<bound_texts::BOUND_TEXTS> defaults, formats;
  void SetUp() override {
    ROSTER_TEST::SetUp();
    LoadDefault();
    defaults = std::make_unique<bound_texts::BOUND_TEXTS>(LocalizeWriter_DefaultTexts());
    formats = std::make_unique<bound_texts::BOUND_TEXTS>(std::vector<LOCALIZE_WRITER_TEXT>{
        {Overlay_GetPresentationText(kPlayerFormat), u"<{0:NAME:LAST}>"},
        {Overlay_GetPresentationText(kTeamFormat), u"<{0:NAME:LONG}>"}});
    Overlay_Init(m, 0, 0);
  }
  void TearDown() override {
    Overlay_DisarmScheduleCard();
    *m = OVERLAY_MANAGER{};
    formats.reset();
    defaults.reset();
  }
};

std::u16string Written(KZSTRINGBUFFER* pipe) { return std::u16string(pipe->WideBuffer(), pipe->Length()); }

TEST_F(OverlayTextRecords, PlayerAndTeamParametersNameTheirRecordWithAndWithoutAFormatText) {
  const TEAMDATA* team = RosterData_GetTeam(3);
  ASSERT_NE(team, nullptr);
  ASSERT_GE(team->player_count, 1);
  const PLAYERDATA* player = team->players[0].get();
  char16_t out[128];
  const auto expand = [&](bool is_team, const char16_t* rest) {
    KZSTRINGBUFFER pipe(out, 128);
    if (is_team) GameText_ExpandTeamToken(&pipe, &team, &rest);
    else GameText_ExpandPlayerToken(&pipe, &player, &rest);
    return Written(&pipe);
  };
  const std::u16string last = expand(false, u"NAME:LAST}"), club = expand(true, u"NAME:LONG}");
  ASSERT_FALSE(last.empty());
  ASSERT_FALSE(club.empty());
  OVERLAY_ELEMENT* e = Overlay_Show(m, 5, 0);
  ASSERT_NE(e, nullptr);
  struct CASE {
    bool team;
    int32_t format;
    const char16_t* rest;  // the token's own field when there is no format
    std::u16string reads;
  } cases[] = {
      {false, kPlayerFormat, nullptr, u"<" + last + u">"},
      {false, 0, u"NAME:LAST}", last},
      {true, kTeamFormat, nullptr, u"<" + club + u">"},
      {true, 0, u"NAME:LONG}", club},
  };
  for (const CASE& c : cases) {
    if (c.team) Overlay_SetTeamParameter(&e->parameters, 20, team, c.format);
    else Overlay_SetPlayerParameter(&e->parameters, 20, player, c.format, 0);
    KZSTRINGBUFFER pipe(out, 128);
    const char16_t* cursor = c.rest;
    EXPECT_EQ(Overlay_FormatParameter(&pipe, Overlay_FindParameter(e->parameters, 20), c.rest ? &cursor : nullptr), 1);
    EXPECT_EQ(Written(&pipe), c.reads) << (c.team ? "team" : "player") << " format " << c.format;
  }
}

}  // namespace overlay_text_test
