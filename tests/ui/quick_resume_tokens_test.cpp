// The quick-resume summaries' texts: the franchise's team names, record,
// opponent and standing, the online franchise's name, the career's player
// line and opponent.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/ui/text_token_fixture.h"
#include "ui/scene/quick_resume.h"
#include "ui/text/tokens/quick_resume_tokens.h"
#include "ui/text/tokens/team_tokens.h"

namespace quick_resume_tokens_test {
namespace {

using namespace text_token_fixture;

// Copies the terminator too: the +1 counts it and the *2 turns UTF-16 units into bytes, so "Ann"
// moves 8 bytes. The length of the destination is not checked here, so a text must fit the field
// it is copied to.
void Copy(char16_t* to, const char16_t* text) { std::memcpy(to, text, (std::char_traits<char16_t>::length(text) + 1) * 2); }

TEST(QuickResumeTokens, TheSummariesWriteTheirNamesRecordsStandingsAndOpponents) {
  RECORDING_TEXTS texts;
  // The ordinal and the position write their number; the division and
  // conference names are texts of their own.
  texts.Bind({{0xE8DA156Eu, 2}, {0x62B581A0u, 0}, {0xFF909FB8u, 0}, {0x255C0CC3u, 2}, {0x3E0FDC7Au, 2},
              {0x07C8D026u, 1}, {0x9888F8B0u, 2}, {0xD956A49Au, 2}, {0x25CD9265u, 0}, {0xD1D10003u, 0},
              {0xC0C00001u, 0}});
  static const GAMETEXT_TEAM_QUERIES kNames = [] {
    GAMETEXT_TEAM_QUERIES q{};
    // Each answer carries the index it was asked for in its low digits, so division 3 gives
    // 0xD1D10003 and an expected id also proves which index was looked up.
    q.FrontEndPage_GetConferenceNameText = [](int32_t c) { return 0xC0C00000u + static_cast<uint32_t>(c); };
    q.FrontEndPage_GetDivisionNameText = [](int32_t d) { return 0xD1D10000u + static_cast<uint32_t>(d); };
    return q;
  }();
  // The queries are handed over by address, which is why the table is static; the last line of the
  // test takes it out again so that later tests do not see these names.
  GameText_SetTeamQueries(&kNames);
  static QUICK_RESUME_STATE state{};
  QUICK_RESUME_FRANCHISE& f = state.franchise;
  Copy(f.team_name, u"Harbor Comets");
  Copy(f.team_name0, u"Comets");
  Copy(f.opponent, u"Ridge");
  f.division = 3, f.status_kind = 4, f.wins = 30, f.losses = 12, f.place = 2, f.place_shared = 1, f.home = 0;
  Copy(state.online[0].opponent, u"Night League");
  QUICK_RESUME_CAREER& c = state.career;
  c.byte1 = 87, c.byte2 = 2, c.home = 1;
  Copy(c.name_a, u"Ann");
  Copy(c.name_b, u"Lee");
  Copy(c.opponent, u"Ridge");
  // The expander is given the address of this pointer. Changes made to f and c between the checks
  // are therefore seen by the next call without binding anything again.
  const QUICK_RESUME_STATE* cell = &state;
  auto token = [&](std::initializer_list<uint32_t> names) {
    const std::u16string rest = Rest(names);
    return Written([&](KZSTRINGBUFFER* p) { GameText_ExpandQuickResumeToken(p, &cell, rest.c_str()); });
  };
  EXPECT_EQ(token({0x2234D0C5u, 0x1BCEEF80u}), u"Harbor Comets");
  EXPECT_EQ(token({0x2234D0C5u, 0xF2754BABu}), u"Comets");
  EXPECT_EQ(token({0x2234D0C5u, 0x6BCC5817u}), Rec(0xE8DA156Eu, {u"30", u"12"}));
  // The home flag picks the text before the opponent: 0 for the franchise gives this one, 1 for
  // the career gives 0x62B581A0.
  EXPECT_EQ(token({0x2234D0C5u, 0xEAA8A84Bu}), Hex(0xFF909FB8u) + u"Ridge");
  EXPECT_EQ(token({0xC89C8CEFu, 0xEAA8A84Bu}), u"") << "online: no opponent";
  EXPECT_EQ(token({0xC89C8CEFu, 0xD7A51188u}), u"Night League") << "online: the franchise's name";
  const std::u16string standing = token({0x2234D0C5u, 0xD7A51188u});
  // Nine characters are the eight of the text's id and the bracket that opens its parameters.
  EXPECT_EQ(standing.substr(0, 9), Hex(0x255C0CC3u) + u"(") << "a shared place";
  EXPECT_NE(standing.find(Hex(0xD1D10003u)), std::u16string::npos) << "the division's name";
  f.place = 0;
  EXPECT_EQ(token({0x2234D0C5u, 0xD7A51188u}), u"");
  EXPECT_EQ(token({0x2234D0C5u, 0x6BCC5817u}), u"") << "no place in a season record";
  // The place is still 0 here, so this status does not depend on it, while status 4 wrote nothing
  // without a place.
  f.status_kind = 1;
  EXPECT_EQ(token({0x2234D0C5u, 0xD7A51188u}), Rec(0x07C8D026u, {Hex(0xC0C00001u)})) << "division 3's conference";
  f.status_kind = 5;
  EXPECT_EQ(token({0x2234D0C5u, 0xD7A51188u}), u"");
  EXPECT_EQ(token({0x42A3AB02u, 0x2722D70Au}).substr(0, 9), Hex(0x9888F8B0u) + u"(");
  // The same position writes another text at 100 than at 87; the two values do not show where
  // between them the change lies.
  c.byte1 = 100;
  EXPECT_EQ(token({0x42A3AB02u, 0x2722D70Au}).substr(0, 9), Hex(0xD956A49Au) + u"(");
  c.byte2 = 5;
  EXPECT_EQ(token({0x42A3AB02u, 0x2722D70Au}), u"") << "no position";
  EXPECT_EQ(token({0x42A3AB02u, 0x32BAFD88u}), Hex(0x25CD9265u));
  EXPECT_EQ(token({0x42A3AB02u, 0x4D0B8BB1u}), u"Ann");
  EXPECT_EQ(token({0x42A3AB02u, 0x638FF309u}), u"Lee");
  EXPECT_EQ(token({0x42A3AB02u, 0xEAA8A84Bu}), Hex(0x62B581A0u) + u"Ridge");
  EXPECT_EQ(token({0x1234u, 0x1BCEEF80u}), u"");
  GameText_SetTeamQueries(nullptr);
}

}  // namespace
}  // namespace quick_resume_tokens_test
