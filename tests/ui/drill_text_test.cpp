// The drill texts over the challenge session's own state: attempts, best
// value, the target of the next grade in each mode, the clock and its
// SIGN_OUT and shot-clock cases, the two sides, the name and description
// lines, the panel items by layout, and the handler's counted place at the
// end of the parameter ring.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/text/format_braces.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/drills/challenge_kinds.h"
#include "gameplay/drills/challenge_panel.h"
#include "gameplay/drills/challenge_session.h"
#include "gameplay/drills/court_layout.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "tests/ui/text_token_fixture.h"
#include "ui/text/drill_text.h"
#include "ui/text/game_text_parameters.h"

namespace drill_text_test {
namespace {

using namespace text_token_fixture;

// The texts the tokens print through. The recording table writes a text as its hash with its
// arguments, so a row can tell kNoValue from kNoCount, which two blank strings would not show.
constexpr uint32_t kNumber = 0x21E76B6Eu, kTime = 0xC0D77AE3u, kValue = 0xC4EA5593u, kNoValue = 0x24F72B5Cu,
                   kNoCount = 0x013E6B09u, kOfTotal = 0xFA6A8F95u;
// First names of a token path behind the drill namespace. The next line holds the second names
// used under kInfo; the one after it the sides under kVersus and the third names that follow a
// side.
constexpr uint32_t kInfo = 0x8715EC39u, kLine = 0x6A6B2F92u, kVersus = 0x67A5F806u, kItem = 0xC9B5EBAAu;
constexpr uint32_t kAttempts = 0x1068202Cu, kBest = 0x527FAAB1u, kClock = 0x52D9DFAEu, kTarget = 0xD908A019u;
constexpr uint32_t kSideA = 0xEDA754A1u, kSideB = 0x74AE051Bu, kName = 0x68B693B2u, kSideValue = 0xC5CDF5E1u;

// What the stubbed services and the clock hook answer. Their lambdas capture nothing, so the
// values must be statics. SetUp resets the clock, the grade and the panel flag; items keeps its
// content but stays out of reach while panel is false.
struct WORLD {
  static float clock;
  static int32_t grade;
  static std::vector<GAMETEXT_OVERLAY_ITEM> items;
  static bool panel;
};
float WORLD::clock = 0.0f;
int32_t WORLD::grade = 0;
std::vector<GAMETEXT_OVERLAY_ITEM> WORLD::items;
bool WORLD::panel = false;

class DrillText : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each pair is a text's hash and the number of arguments it takes, which must agree with the
    // Rec lists the tests expect: kOfTotal takes 2, the current attempt and the total.
    texts_.Bind({{kNumber, 1}, {kTime, 2}, {kValue, 1}, {kNoValue, 0}, {kNoCount, 0}, {kOfTotal, 2},
                 {0x9D9085C6u, 0}, {0xFD26E937u, 0}, {0x1C768ECCu, 0}, {0xF54399B1u, 0}, {0xF9535E90u, 0},
                 {0x0B11C16Eu, 1}, {0x089E610Cu, 2}, {0x5E94C953u, 2}, {0xA0000010u, 0}, {0xA0000020u, 2},
                 {0xA0000030u, 3}, {0xA0000040u, 4}, {0xA0000060u, 4}, {0x11111111u, 0}, {0x22222222u, 0},
                 {0x33333333u, 0}, {0xD0000010u, 0}, {0xD0000020u, 0}, {0xD0000030u, 0}, {0x00000343u, 0}});
    // Static because GameText_SetDrillServices gets its address, which must stay valid after SetUp
    // has returned.
    static const GAMETEXT_DRILL_SERVICES kServices = [] {
      GAMETEXT_DRILL_SERVICES s{};
      s.Overlay_GetDrillGrade = [](float) { return WORLD::grade; };
      s.Overlay_GetActiveElement = [](int32_t key) -> const void* {
        // The element is an opaque pointer to the caller: the vector's address goes out here and
        // Overlay_GetElementItem casts it back to the same type.
        return key == 6 && WORLD::panel ? &WORLD::items : nullptr;
      };
      s.Overlay_GetElementItem = [](const void* element, int32_t n) -> const GAMETEXT_OVERLAY_ITEM* {
        const auto* items = static_cast<const std::vector<GAMETEXT_OVERLAY_ITEM>*>(element);
        // An index outside the vector gives null, which is how a missing panel item looks to the
        // token code.
        return n >= 0 && n < static_cast<int32_t>(items->size()) ? &(*items)[n] : nullptr;
      };
      // Decimal id 343 answers with hash 0x343, which is bound above without arguments; any other
      // id answers 0, no text.
      s.Overlay_GetTextById = [](int32_t id) { return static_cast<uint32_t>(id == 343 ? 0x343 : 0); };
      return s;
    }();
    GameText_SetDrillServices(&kServices);
    CourtEval_SetDrillClockValueHook([] { return WORLD::clock; });
    GameType_ResetChallengeSession();
    WORLD::clock = 0.0f;
    WORLD::grade = 0;
    WORLD::panel = false;
  }
  void TearDown() override {
    // One test installs a description lookup; clearing it here for all of them keeps the next test
    // free of descriptions.
    GameType_SetDrillDescriptionLookup(nullptr);
    CourtEval_SetDrillClockValueHook(nullptr);
    GameText_SetDrillServices(nullptr);
    GameType_ResetChallengeSession();
    texts_.Unbind();
  }
  // The kind started in the mode; stage 6 (the attempt in play) unless idle.
  static void Start(int32_t kind, int32_t mode, bool idle = false, int32_t participants = 1) {
    GameType_SetChallengeMode(mode);
    // ASSERT leaves this helper alone when it fails: the calling test goes on, with the stage not
    // set.
    ASSERT_EQ(GameType_StartChallenge(kind, participants), 1);
    GameType_SetDrillStage(idle ? 0 : 6);
  }
  // The rows write the record's words directly instead of playing attempts, so they need a started
  // session: call Start first.
  static ChallengeRecord& Record() { return *GameType_GetDrillRecord(); }
  // Expands a token by calling the handler itself, without linking it. The names therefore begin
  // after the drill namespace, as they would once the ring had found the handler. The cursor
  // points into rest, which has to outlive the call.
  static std::u16string Token(std::initializer_list<uint32_t> names) {
    const std::u16string rest = Rest(names);
    return Written([&](KZSTRINGBUFFER* p) {
      const char16_t* cursor = rest.c_str();
      GameText_GetDrillHandler()->Expand(nullptr, p, &cursor);
    });
  }
  static std::u16string N(int32_t n) { return Rec(kNumber, {std::u16string(u"") + Dec(n)}); }
  // Seconds and hundredths as separate arguments without padding: 62.5 s is T(62, 50) and 70 s is
  // T(70, 0).
  static std::u16string T(int32_t s, int32_t h) { return Rec(kTime, {Dec(s), Dec(h)}); }
  static std::u16string Dec(int32_t n) {
    const std::string s = std::to_string(n);
    // Digits and the minus sign are ASCII, so widening char by char gives valid UTF-16.
    return std::u16string(s.begin(), s.end());
  }
  RECORDING_TEXTS texts_;
};

// One token read in one session state. set runs after the session has started, since it changes
// the record and state of the started kind; token is the name that follows kInfo.
struct ROW {
  const char* what;
  int32_t kind;
  // 0 is SINGLE, 1 TURNS, 2 TARGET, 3 RECORDS and 4 VERSUS.
  int32_t mode;
  bool idle;
  std::function<void()> set;
  uint32_t token;
  std::u16string expected;
};

// Every row sets up its own session state; the expected text is the
// recording table's record of what was written.
TEST_F(DrillText, TheInfoTokensReadTheSessionInEveryKindAndMode) {
  // These helpers return the change instead of making it, and capture by value because the row
  // runs it later. The word that counts used attempts differs by kind: 10 for kind 2, 11 for
  // FREE_THROW, 13 for SIGN_OUT.
  auto used = [](int32_t word, int32_t n) { return [=] { Record()[word] = n; }; };
  auto clock = [](float t) { return [=] { WORLD::clock = t; }; };
  auto grade = [](int32_t g, int32_t score) {
    return [=] {
      WORLD::grade = g;
      Record()[CHALLENGE_WORD_SCORE] = score;
    };
  };
  // Worked counts: kind 2 with 1 used is on attempt 1 + 1 = 2 of 3, and with 5 used min(5 + 1, 3)
  // = 3. FREE_THROW with 5 used has 20 - 5 = 15 left, SIGN_OUT with 1 penalty 3 - 1 = 2. For the
  // target, grade 1 asks for threshold 2, and grade 3 for min(3 + 1, 3) = 3.
  const std::vector<ROW> rows = {
      // DRIBBLE_COURSE's list is one stage of 3 (used: word 10): the current
      // attempt of the total, capped at the total.
      {"kind 2, one used", 2, 0, false, used(10, 1), kAttempts, Rec(kOfTotal, {u"2", u"3"})},
      {"kind 2, none left", 2, 0, false, used(10, 3), kAttempts, Rec(kOfTotal, {u"3", u"3"})},
      {"kind 2, past the list", 2, 0, false, used(10, 5), kAttempts, Rec(kOfTotal, {u"3", u"3"})},
      {"kind 2 idle counts the total", 2, 0, true, [] {}, kAttempts, Rec(kOfTotal, {u"1", u"3"})},
      {"FREE_THROW left", 4, 0, false, used(11, 5), kAttempts, N(15)},
      {"FREE_THROW idle: the total", 4, 0, true, used(11, 5), kAttempts, N(20)},
      {"SIGN_OUT: 3 less the penalties", 18, 0, false, used(13, 1), kAttempts, N(2)},
      {"SIGN_OUT idle", 18, 0, true, [] {}, kAttempts, N(3)},
      {"KNOCKOUT's line (none formed)", 14, 0, false, [] {}, kAttempts, N(0)},
      {"LINE_COURSE has no count", 1, 0, false, [] {}, kAttempts, Rec(kNoCount)},
      {"DEFENSE is not among the counted kinds", 13, 0, false, used(8, 2), kAttempts, Rec(kNoCount)},
      {"best so far", 4, 0, false, grade(0, 350), kBest, N(350)},
      {"best while idle", 4, 0, true, grade(0, 350), kBest, N(0)},
      {"best of a time kind", 1, 0, false, [] {}, kBest, Rec(kNoValue)},
      // SINGLE: the next grade's threshold (1600 / 2000 / 2250), capped at 3.
      {"next of grade 1", 4, 0, false, grade(1, 1700), kTarget, N(2000)},
      {"next of grade 3 stays 3", 4, 0, false, grade(3, 2300), kTarget, N(2250)},
      {"next of none", 4, 0, false, grade(0, 10), kTarget, N(1600)},
      // LINE_COURSE (70 / 65 / 62.5, lower better): the grade reached, at
      // least 1, as a time.
      {"time grade 0 reads 1", 1, 0, false, [] { WORLD::grade = 0; }, kTarget, T(70, 0)},
      {"time grade 3", 1, 0, false, [] { WORLD::grade = 3; }, kTarget, T(62, 50)},
      {"RECORDS reads the tiers", 4, 3, false,
       [] {
         // The tiers become 100, 200 and 300. Grade 2 looks to the next tier, 3, and so reads 300.
         for (int32_t t = 1; t <= 3; ++t) GameType_SetChallengeRecordTier(GameType_GetDrillState(), 4, t, 100.0f * t);
         WORLD::grade = 2;
       },
       kTarget, N(300)},
      {"TURNS without a result", 4, 1, false, [] {}, kTarget, Rec(kNoValue)},
      {"TURNS: the best last result", 4, 1, false,
       [] {
         // Both participants are marked done and their results stored under the same index; for
         // FREE_THROW, where higher is better, 510 wins over 420.
         for (int32_t i = 0; i < 2; ++i) (*GameType_GetChallengeRecordAt(i))[CHALLENGE_WORD_DONE] = 1;
         GameType_GetDrillState()->lasts[0] = 420.0f;
         GameType_GetDrillState()->lasts[1] = 510.0f;
       },
       kTarget, N(510)},
      {"VERSUS of a time kind: the lowest", 1, 4, false,
       [] {
         (*GameType_GetChallengeRecordAt(1))[CHALLENGE_WORD_DONE] = 1;
         GameType_GetDrillState()->lasts[0] = 71.5f;
         GameType_GetDrillState()->lasts[1] = 66.25f;
       },
       kTarget, T(66, 25)},
      {"TARGET: the state's result", 4, 2, false, [] { GameType_GetDrillState()->target_result = 777.0f; }, kTarget,
       N(777)},
      // The clock: 12.345 s is 12 and 34 hundredths.
      {"a clock kind", 4, 0, false, clock(12.345f), kClock, T(12, 34)},
      {"SIGN_OUT within 2 s of its limit counts", 18, 0, false, clock(8.5f), kClock, N(15)},
      {"SIGN_OUT later shows its clock", 18, 0, false, clock(5.0f), kClock, T(5, 0)},
      {"no clock", 3, 0, false, clock(5.0f), kClock, Rec(kNoCount)},
  };
  for (const ROW& row : rows) {
    SCOPED_TRACE(row.what);
    // Session, clock and grade go back to their start values, so a row can't pass or fail through
    // what the row before it left behind.
    GameType_ResetChallengeSession();
    WORLD::clock = 0.0f;
    WORLD::grade = 0;
    // TURNS and VERSUS rows write to participant 1 as well as 0, so those two modes start with two
    // participants.
    Start(row.kind, row.mode, row.idle, row.mode == 1 || row.mode == 4 ? 2 : 1);
    row.set();
    EXPECT_EQ(Token({kInfo, row.token}), row.expected);
  }
  // Mode 2 alone writes the overlay's text 343; an unknown name nothing.
  Start(4, 2);
  EXPECT_EQ(Token({kInfo, 0x26A83945u}), Rec(0x343u));
  Start(4, 0);
  EXPECT_EQ(Token({kInfo, 0x26A83945u}), u"");
  EXPECT_EQ(Token({kInfo, 0x12345678u}), u"");
  EXPECT_EQ(Token({0x12345678u}), u"");
}

TEST_F(DrillText, TheTwoSidesOfShootingPressureAndFastbreak) {
  Start(CHALLENGE_KIND_SHOOTING, 0);
  // This name writes the heading of the two sides. It has one text per kind that has sides, and
  // writes nothing for FREE_THROW at the end of the test.
  EXPECT_EQ(Token({kVersus, 0xDC62BADBu}), Rec(0x9D9085C6u));
  // The regions the trainee (1) and the team-mate (-1) own.
  CourtRegionTable* regions = GameType_GetCourtRegions();
  ASSERT_GE(regions->count, 5);
  // Regions 0 to 2 go to the trainee, 3 and 4 to the team-mate and the rest to nobody, so the
  // sides count 3 and 2 however many regions the layout has.
  for (int32_t i = 0; i < regions->count; ++i) regions->regions[i].owner = i < 3 ? 1 : i < 5 ? -1 : 0;
  EXPECT_EQ(Token({kVersus, kSideA, kSideValue}), Rec(kValue, {u"3"}));
  EXPECT_EQ(Token({kVersus, kSideB, kSideValue}), Rec(kValue, {u"2"}));
  EXPECT_EQ(Token({kVersus, kSideA, kName}), u"") << "no actor outside a match";
  EXPECT_EQ(Token({kVersus, 0x12345678u, kSideValue}), u"");
  EXPECT_EQ(Token({kVersus, kSideA, 0x12345678u}), u"");

  Start(CHALLENGE_KIND_FULL_COURT_PRESSURE, 0);
  EXPECT_EQ(Token({kVersus, 0xDC62BADBu}), Rec(0xFD26E937u));
  // Under pressure the sides are named by fixed texts, so they have names even here, where the
  // shooting sides had no actor to take one from.
  EXPECT_EQ(Token({kVersus, kSideA, kName}), Rec(0xF54399B1u));
  EXPECT_EQ(Token({kVersus, kSideB, kName}), Rec(0xF9535E90u));
  // Value A, and value B's square root, through the clock writer (minutes
  // and seconds).
  Record().SetFloat(8, 75.5f);
  Record().SetFloat(9, 16.0f);
  // 75.5 s is 1 minute and 15.5 seconds, and the half goes up to 16. Side B takes the root of 16,
  // so 4 seconds; with a single digit of seconds a different inner text is used.
  EXPECT_EQ(Token({kVersus, kSideA, kSideValue}), Rec(0x0B11C16Eu, {Rec(0x5E94C953u, {u"1", u"16"})}));
  EXPECT_EQ(Token({kVersus, kSideB, kSideValue}), Rec(0x0B11C16Eu, {Rec(0x089E610Cu, {u"0", u"4"})}));

  Start(CHALLENGE_KIND_FASTBREAK, 0);
  EXPECT_EQ(Token({kVersus, 0xDC62BADBu}), Rec(0x1C768ECCu));
  // A side that has not scored still writes its 0, unlike an unknown side or kind, which writes
  // nothing.
  EXPECT_EQ(Token({kVersus, kSideA, kSideValue}), Rec(kValue, {u"0"}));

  Start(CHALLENGE_KIND_FREE_THROW, 0);
  EXPECT_EQ(Token({kVersus, 0xDC62BADBu}), u"");
  EXPECT_EQ(Token({kVersus, kSideA, kName}), u"");
}

TEST_F(DrillText, TheNameAndTheDescriptionLines) {
  const uint32_t name = GameType_GetDrillNameText(CHALLENGE_KIND_FREE_THROW);
  EXPECT_EQ(name, Util_HashNameConst("FREE_THROW"));
  // The drill's name is itself a text hash that SetUp's list lacks, so the table is bound again
  // with it. TearDown unbinds this second table.
  texts_.Unbind();
  texts_.Bind({{kValue, 1}, {name, 0}, {0xD0000010u, 0}, {0xD0000020u, 0}});
  Start(CHALLENGE_KIND_FREE_THROW, 0);
  // The name is written as the argument of kValue, not as a bare text.
  EXPECT_EQ(Token({kLine, 0x2C6F8550u}), Rec(kValue, {Hex(name)}));
  // No description without the string rows.
  EXPECT_EQ(Token({kLine, 0x094EB518u}), u"");
  EXPECT_EQ(GameType_GetDrillLineCount(CHALLENGE_KIND_FREE_THROW), 0);
  // Two lines: line 0 and 1 are descriptions 1 and 2, line 2 writes nothing.
  GameType_SetDrillDescriptionLookup([](uint32_t kind_text, uint32_t line_key) -> uint32_t {
    // Answers for one kind and two keys. The 0 for the other keys means no such row, and leaves
    // the line count at 2.
    if (kind_text != Util_HashNameConst("FREE_THROW")) return 0;
    if (line_key == Util_HashNameConst("description1")) return 0xD0000010u;
    if (line_key == Util_HashNameConst("description2")) return 0xD0000020u;
    return 0;
  });
  EXPECT_EQ(GameType_GetDrillLineCount(CHALLENGE_KIND_FREE_THROW), 2);
  // This name gives the first description wrapped in kValue, while the four below it write bare
  // lines, counted from 0.
  EXPECT_EQ(Token({kLine, 0xF6B973BEu}), Rec(kValue, {Hex(0xD0000010u)}));
  EXPECT_EQ(Token({kLine, 0x094EB518u}), Rec(0xD0000010u));
  EXPECT_EQ(Token({kLine, 0x7E49858Eu}), Rec(0xD0000020u));
  EXPECT_EQ(Token({kLine, 0xE740D434u}), u"");
  EXPECT_EQ(Token({kLine, 0x9047E4A2u}), u"");
  // ATTACK_BASKET's variant 0 names its "_ALT" text.
  Start(CHALLENGE_KIND_ATTACK_BASKET, 0);
  Record()[CHALLENGE_WORD_VARIANT] = 0;
  EXPECT_EQ(GameType_GetDrillNameText(CHALLENGE_KIND_ATTACK_BASKET), Util_HashNameConst("ATTACK_BASKET_ALT"));
  // The variant is read when the name is asked for, so a changed record shows without starting the
  // challenge again.
  Record()[CHALLENGE_WORD_VARIANT] = 1;
  EXPECT_EQ(GameType_GetDrillNameText(CHALLENGE_KIND_ATTACK_BASKET), Util_HashNameConst("ATTACK_BASKET"));
}

TEST_F(DrillText, PanelItemsWriteTheirValuesByLayout) {
  const uint32_t t1 = 0x11111111u, t2 = 0x22222222u, t3 = 0x33333333u;
  // The first number is the layout, which decides how many of the four values are written and how.
  // The 9s must not show up: layout 0 ignores all four values, and layout 3 writes two texts and a
  // number, then stops. Layout 6 writes three texts and a number.
  WORLD::items = {{0, 0xA0000010u, {9, 9, 9, 9}, 0},
                  {3, 0xA0000030u, {t1, t2, 42, 9}, 0},
                  {6, 0xA0000060u, {t1, t2, t3, 7}, 0},
                  {7, 0xA0000020u, {1, 2, 3, 4}, 0}};
  EXPECT_EQ(Token({kItem, 0x62E4E114u}), u"") << "no panel";
  WORLD::panel = true;
  // The four names used from here on stand for items 0 to 3, in that order.
  EXPECT_EQ(Token({kItem, 0x62E4E114u}), Rec(0xA0000010u)) << "layout 0: no arguments";
  EXPECT_EQ(Token({kItem, 0xFBEDB0AEu}), Rec(0xA0000030u, {Hex(t1), Hex(t2), u"42"}));
  EXPECT_EQ(Token({kItem, 0x8CEA8038u}), Rec(0xA0000060u, {Hex(t1), Hex(t2), Hex(t3), u"7"}));
  EXPECT_EQ(Token({kItem, 0x128E159Bu}), u"") << "a layout above 6";
  // Dropping the last item makes the service return null for index 3, a different way to nothing
  // than the layout above 6.
  WORLD::items.resize(3);
  EXPECT_EQ(Token({kItem, 0x128E159Bu}), u"") << "no item 3";
  EXPECT_EQ(Token({kItem, 0x12345678u}), u"");
}

// Counted linking at the end of the ring: a token of the drill namespace
// expands through the game's texts while one panel still shows.
TEST_F(DrillText, TheHandlerIsLinkedAtTheRingsEndWhileAPanelShows) {
  Start(CHALLENGE_KIND_FREE_THROW, 0);
  Record()[CHALLENGE_WORD_SCORE] = 125;
  // Here the namespace is part of the path, since the lookup through the ring is what is tested.
  // The brackets make an empty result visible as "[]".
  const std::u16string format = u"[{0:" + TokenName(GAMETEXT_DRILL_NAMESPACE) + u":" + TokenName(kInfo) + u":" +
                                TokenName(kBest) + u"}]";
  auto expand = [&] {
    // The head is fetched on each call, after whatever linking came before. entry holds the
    // address of this local, so formatting has to finish before the lambda returns.
    KZLOCALIZE_PARAMETER_HANDLER* head = GameText_GetParameterList();
    FORMAT_ARGUMENT entry{&head, &Util_ExpandParameterToken};
    FORMAT_ARGUMENT_LIST list{0, 1, &entry};
    return Written([&](KZSTRINGBUFFER* p) { p->Format(format.c_str(), &list); });
  };
  EXPECT_EQ(expand(), u"[]");
  GameText_LinkDrillHandler();
  // Two panels open: the second link must raise the count, not insert the handler into the ring
  // twice.
  GameText_LinkDrillHandler();
  // The list is a ring, so the entry before the head is its last one.
  EXPECT_EQ(GameText_GetParameterList()->prev, GameText_GetDrillHandler());
  EXPECT_EQ(expand(), u"[" + N(125) + u"]");
  // The count goes from 2 to 1 here and the token still expands; the second unlink brings it to 0
  // and takes the handler out, which also leaves the ring as other tests expect it.
  GameText_UnlinkDrillHandler();
  EXPECT_EQ(expand(), u"[" + N(125) + u"]") << "one panel still shows";
  GameText_UnlinkDrillHandler();
  EXPECT_FALSE(GameText_GetDrillHandler()->IsLinked());
  EXPECT_EQ(expand(), u"[]");
}

}  // namespace
}  // namespace drill_text_test
