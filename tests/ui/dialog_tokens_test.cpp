/*
 * Expands dialog text tokens against a parameter block and compares the written text exactly. The
 * fixture binds a small string table and clears the block for each test; a test then fills a slot
 * of the block and runs the token name that reads it through Expand. A slot holds either a plain
 * number or an address cast to an integer, and what an address points to must still be alive when
 * the token is expanded. The handler path is covered too, where the token arrives as text and a
 * dialog must hold the block. Lobby services, token expanders and user slot tables live outside
 * the fixture, so the tests that set them also reset them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/localize/localize.h"
#include "engine/memory/window.h"
#include "engine/text/pipe.h"
#include "tools/localize/localize_writer.h"
#include "tests/ui/text_token_fixture.h"
#include "ui/menu/dialogs/dialog_core.h"
#include "ui/menu/dialogs/dialog_parameters.h"
#include "ui/menu/dialogs/dialog_tokens.h"
#include "ui/menu/menu_process.h"
#include "ui/menu/user_slots.h"
#include "league/records/small_accessors.h"
#include "ui/text/record_tokens.h"
#include "engine/hash/name_hash.h"

namespace dialog_tokens_test {

// Token names as passed to GameText_ExpandDialogName. More than one name can read the same slot:
// kInteger1 and kMoney1 both read DIALOG_SLOT_VALUES + 1 and differ in how they write it.
constexpr uint32_t kHolderA0 = 0xDEDA4F7Eu;
constexpr uint32_t kPlayer0 = 0x31233252u;
constexpr uint32_t kInteger1 = 0x421FFA4Au;
constexpr uint32_t kMoney1 = 0x7FECBB7Au;
constexpr uint32_t kHashA0 = 0x5A5D1289u;
constexpr uint32_t kHelp = 0x45CB9D09u;
constexpr uint32_t kStringDirect0 = 0x780BA50Cu;
constexpr uint32_t kStringExpand1 = 0x0FA5186Bu;  // the fourth record
constexpr uint32_t kLobby1 = 0x142E903Eu;
constexpr uint32_t kInjury = 0x925338D5u;

// A lobby as the online services would answer for it: a limit of 4 seats,
// 2 of them taken.
struct FakeLobby {
  // The names array has exactly limit entries and the services index it without a check, so the
  // member cases 4 and -1 rely on the range being tested before a name is asked for.
  int32_t limit = 4, count = 2;
  const char* names[4] = {"KayDee", "mo_b", nullptr, nullptr};
};
// The entries are positional, so their order must follow the members of the services struct. The
// lobby travels as an opaque pointer, which each callback casts back to FakeLobby.
const GAMETEXT_LOBBY_SERVICES kLobbyServices = {
    [] { return int32_t{0}; },
    [](const void* l) { return static_cast<const FakeLobby*>(l)->limit; },
    [](const void* l) { return static_cast<const FakeLobby*>(l)->count; },
    [](const void* l, int32_t i) { return static_cast<const FakeLobby*>(l)->names[i]; }};

class DialogTokens : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<uint8_t> table;
    // The marks around each {0} show in a result which text it passed through: T({0}/{1}) becomes
    // T(Menu/Sub), and [{0} {1}] becomes [A Pick].
    ASSERT_TRUE(LocalizeWriter_Build({{0xC586BBFDu, u"<{0}>"},
                                      {0xC04540ABu, u"T({0}/{1})"},
                                      {0x2861E5BCu, u"[{0} {1}]"},
                                      {0x1001u, u"Menu"},
                                      {0x1003u, u"Sub"},
                                      {0x2001u, u"Pick"},
                                      {0x2003u, u"Back"},
                                      {"IG_BUTTON_2"_kzhash, u"A"},
                                      {"IG_BUTTON_7"_kzhash, u"Y"},
                                      {0x3001u, u"Plain"},
                                      {0x575FA3E1u, u"<{0:NAME}>"},
                                      {0x25105A79u, u"Out: {0}"},
                                      {0x69068917u, u"{0}K"},
                                      {RosterRecord_GetInjuryTextIdOfType(3), u"Sprain"},
                                      {0x1F95228Fu, u"\u201C"},
                                      {0x8D735A7Fu, u"\u201D"}},
                                     &table));
    // The vector dies when SetUp returns while the binding lasts until TearDown, so the table is
    // copied into a block the fixture owns. The whole table must fit in the one granule allocated.
    block = static_cast<uint8_t*>(Window_AllocPages(KZWINDOW_GRANULE, 1));
    ASSERT_NE(block, nullptr);
    std::memcpy(block, table.data(), table.size());
    ASSERT_EQ(Util_GetLocalize().BindTable(block, static_cast<uint32_t>(table.size())), 1);
    VelkoMenu_ClearParameterBlock(&parameters);
  }
  void TearDown() override {
    // Unbinding comes first, as the localizer must not keep a table whose pages have been freed.
    Util_GetLocalize().UnbindTable(block);
    Window_FreePages(block, KZWINDOW_GRANULE);
  }
  // Expands one token given its name value, with rest as the text that follows the name up to the
  // closing brace. Returns a copy of what was written, since the buffer is local, and stores in
  // left where the cursor stopped, so a test can tell whether the expander read any of rest.
  std::u16string Expand(uint32_t name, const char16_t* rest, const char16_t** left = nullptr) {
    char16_t out[256];
    KZSTRINGBUFFER pipe(out, 256);
    const DIALOG_PARAMETER_BLOCK* cell = &parameters;
    const char16_t* cursor = rest;
    GameText_ExpandDialogName(&pipe, &cell, name, &cursor);
    if (left) *left = cursor;
    return std::u16string(pipe.WideBuffer(), pipe.Length());
  }
  uint8_t* block = nullptr;
  DIALOG_PARAMETER_BLOCK parameters;
};

TEST_F(DialogTokens, SlotsWriteTheirContentOrNothing) {
  // A holder slot has one more level than an online slot: it stores the address of a variable that
  // in turn points to the text.
  static const char16_t* held = u"Held";
  parameters.words[DIALOG_SLOT_HOLDERS_A] = reinterpret_cast<uintptr_t>(&held);
  EXPECT_EQ(Expand(kHolderA0, u"NAME}"), u"Held");
  EXPECT_EQ(Expand(kHolderA0, u"OTHER}"), u"") << "only the name NAME writes the holder";

  const char16_t* rest = u"FIRST}";
  const char16_t* left = nullptr;
  EXPECT_EQ(Expand(kPlayer0, rest, &left), u"");
  // This compares addresses, not characters: the cursor must not have moved at all.
  EXPECT_EQ(left, rest) << "an empty slot reads no more of the token";

  parameters.words[DIALOG_SLOT_VALUES + 1] = 1234;
  EXPECT_EQ(Expand(kInteger1, u"}"), u"<1234>");
  EXPECT_EQ(Expand(kMoney1, u"}"), u"<1K>") << "the same value in thousands";

  EXPECT_EQ(Expand(kHashA0, u"}"), u"");
  // A hash slot stores a text id rather than an address; 0x3001 is looked up in the bound table
  // and gives Plain.
  parameters.words[DIALOG_SLOT_HASHES_A] = 0x3001u;
  EXPECT_EQ(Expand(kHashA0, u"}"), u"Plain");

  // The slot itself is filled here, but both texts of its record are null, which must also write
  // nothing.
  static const DIALOG_STRING_RECORD none{nullptr, nullptr};
  parameters.words[DIALOG_SLOT_STRINGS] = reinterpret_cast<uintptr_t>(&none);
  EXPECT_EQ(Expand(kStringDirect0, u"}"), u"");
  static const DIALOG_STRING_RECORD wide{u"Typed", nullptr};
  parameters.words[DIALOG_SLOT_STRINGS] = reinterpret_cast<uintptr_t>(&wide);
  EXPECT_EQ(Expand(kStringDirect0, u"}"), u"Typed");

  // Through the handler: nothing while no dialog holds the current block.
  DIALOG_PARAMETER_HANDLER* handler = VelkoMenu_GetDialogParameterHandler(0);
  char16_t out[64];
  KZSTRINGBUFFER pipe(out, 64);
  const char16_t* cursor = u"DEDA}";
  EXPECT_EQ(handler->Expand(nullptr, &pipe, &cursor), 0);
  EXPECT_EQ(pipe.Length(), 0);
}

void Nothing(MENU_PROCESS*, int32_t) {}
// The help line's title takes both ids: 0x1001 gives Menu and 0x1003, from reserved0, gives Sub.
constexpr MENU_DEFINITION kMenu = {.help_text = 0x1001u, .reserved0 = 0x1003u, .name_hash = 0x77, .hook = &Nothing};

TEST_F(DialogTokens, TheHelpLineSkipsButtonNineteenAndHiddenEntries) {
  MENU_PROCESS* process = VelkoMenu_FindProcess(VelkoMenu_CreateProcess(0x41, &kMenu));
  ASSERT_NE(process, nullptr);
  MENU_INSTANCE* instance = VelkoMenu_GetMenuInstance(process, 0);
  ASSERT_NE(instance, nullptr);
  // Every entry is emptied first, so only the four set below can appear in the line.
  for (MENU_LEGEND_ENTRY& e : instance->legend) e = {};
  instance->legend[2] = {nullptr, 0x2001u, 1};
  // Same text and same shown flag as entry 2, so its absence from the result comes from its index
  // alone.
  instance->legend[19] = {nullptr, 0x2001u, 1};
  instance->legend[5] = {nullptr, 0x2003u, 0};  // hidden
  instance->legend[7] = {nullptr, 0x2003u, 1};
  // Each button is named by the glyph the navigation shows for it.
  parameters.words[DIALOG_SLOT_PROCESS] = reinterpret_cast<uintptr_t>(process);
  EXPECT_EQ(Expand(kHelp, u"}"), u"T(Menu/Sub)[A Pick][Y Back]");
  VelkoMenu_DestroyProcess(VelkoMenu_GetProcessId(process));
}

TEST_F(DialogTokens, OnlineItemSlotsHandTheRestToTheItemExpander) {
  constexpr uint32_t kOnline3 = 0x316FCDB8u;
  static const char16_t* item = u"item";
  DIALOG_TOKEN_EXPANDERS expanders{};
  // Stands in for the item expander: cell points at the block's slot, so the text pointer is
  // copied out of it. Writing the rest of the token after a colon proves that the cursor arrives
  // unread.
  expanders.online_item = [](KZSTRINGBUFFER* pipe, const void* cell, const char16_t** cursor) {
    const char16_t* held;
    std::memcpy(&held, cell, sizeof held);
    pipe->WriteWideText(held).WriteWideText(u":").WriteWideText(*cursor);
  };
  GameText_SetDialogTokenExpanders(&expanders);
  parameters.words[DIALOG_SLOT_ONLINE + 3] = reinterpret_cast<uintptr_t>(item);
  EXPECT_EQ(Expand(kOnline3, u"FILENAME}"), u"item:FILENAME}");
  parameters.words[DIALOG_SLOT_ONLINE + 3] = 0;
  EXPECT_EQ(Expand(kOnline3, u"FILENAME}"), u"") << "an empty slot";
  // The slot is filled again so that the empty result below can only come from the removed
  // expander.
  parameters.words[DIALOG_SLOT_ONLINE + 3] = reinterpret_cast<uintptr_t>(item);
  GameText_SetDialogTokenExpanders(nullptr);
  EXPECT_EQ(Expand(kOnline3, u"FILENAME}"), u"") << "no expander installed";
}

// A user slot of the block is written by the user tokens: offline its
// name is the slot's default text in quotes; an empty slot writes nothing.
TEST_F(DialogTokens, UserSlotsWriteThroughTheUserTokens) {
  constexpr uint32_t kUser2 = 0x1C30874Fu;
  VelkoMenu_ResetUserSlotTables();
  ASSERT_EQ(VelkoMenu_CreateNamedUserSlot(0, u"Ann", 1), 1);
  USER_SLOT* slot = VelkoMenu_GetUserSlot(0);
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(Expand(kUser2, u"NAME}"), u"") << "an empty slot";
  // The block's slot number and the user slot's number are independent: block slot 2 refers to
  // user slot 0.
  parameters.words[DIALOG_SLOT_USERS + 2] = reinterpret_cast<uintptr_t>(slot);
  EXPECT_EQ(Expand(kUser2, u"NAME}"), u"\u201CAnn\u201D");
  EXPECT_EQ(Expand(kUser2, u"OTHER}"), u"") << "a name the user tokens do not know";
  EXPECT_EQ(Expand(0xF23EE663u, u"NAME}"), u"") << "the first user slot is empty";
  VelkoMenu_ResetUserSlotTables();
}

// The handler expands its current block only while a dialog holds it.
TEST_F(DialogTokens, TheHandlerWritesOnlyWhileADialogHoldsItsCurrentBlock) {
  DIALOG_PARAMETER_HANDLER* handler = VelkoMenu_GetDialogParameterHandler(0);
  parameters.words[DIALOG_SLOT_VALUES + 1] = 77;
  DIALOG_REQUEST request;
  VelkoMenu_InitDialogRequest(&request);
  VelkoMenu_AttachDialogParameters(handler, &request, &parameters);
  VelkoMenu_MakeDialogParametersCurrent(&request);
  // Unlike Expand, this passes the name as text in front of the brace, and the handler reads it
  // from the cursor itself.
  auto expand = [&] {
    char16_t out[64];
    KZSTRINGBUFFER pipe(out, 64);
    const std::u16string token = text_token_fixture::TokenName(kInteger1) + u"}";
    const char16_t* cursor = token.c_str();
    handler->Expand(nullptr, &pipe, &cursor);
    return std::u16string(pipe.WideBuffer(), pipe.Length());
  };
  EXPECT_EQ(expand(), u"<77>");
  // The block still holds 77, so the empty result that follows is due to the request being
  // forgotten, not to a cleared value.
  VelkoMenu_ForgetDialogParameters(&request);
  EXPECT_EQ(expand(), u"") << "the record is no longer active";
  // The handler outlives this test while the block belongs to the fixture, so it is cleared before
  // the block goes away.
  VelkoMenu_ClearDialogParameters(handler);
}

// Two names read the same record. The expand name needs STRING after it and falls back from the
// wide text to the narrow one; the direct name writes only the wide text, so a record with just a
// narrow text gives narrow and nothing.
TEST_F(DialogTokens, StringRecordsWriteTheWideTextElseTheNarrowOne) {
  struct Case {
    GAMETEXT_STRING_RECORD record;
    const char16_t* rest;
    std::u16string expanded, direct;
    bool reads;  // whether the expand name reads the rest of the token
  } cases[] = {
      {{u"Wide", "narrow"}, u"STRING}", u"Wide", u"Wide", true},
      {{nullptr, "narrow"}, u"STRING}", u"narrow", u"", true},
      {{u"Wide", nullptr}, u"OTHER}", u"", u"Wide", true},
      {{nullptr, nullptr}, u"STRING}", u"", u"", false},
  };
  for (const Case& c : cases) {
    parameters.words[DIALOG_SLOT_STRINGS + 3] = reinterpret_cast<uintptr_t>(&c.record);
    const char16_t* left = nullptr;
    EXPECT_EQ(Expand(kStringExpand1, c.rest, &left), c.expanded) << static_cast<int>(&c - cases);
    EXPECT_EQ(left != c.rest, c.reads) << static_cast<int>(&c - cases);
    EXPECT_EQ(Expand(0xE102F4B6u, u"}"), c.direct) << static_cast<int>(&c - cases);
  }
}

TEST_F(DialogTokens, LobbyMembersWriteTheirOwnNameThroughTheMemberText) {
  GameText_SetLobbyServices(&kLobbyServices);
  FakeLobby lobby;
  struct Case {
    int32_t index;
    std::u16string out;
  } cases[] = {
      {1, u"<|MIXED_CASE|mo_b|RESTORE_CASE|>"},
      {2, u"<>"},  // a free seat below the limit: the text, no name
      {4, u"<>"},  // at the limit
      {-1, u"<>"},
  };
  // With 2 of 4 seats taken, index 1 finds mo_b, index 2 is in range but has a null name, and 4
  // and -1 are out of range. The last three still write the surrounding text.
  for (const Case& c : cases) {
    GAMETEXT_LOBBY_MEMBER member{&lobby, c.index};
    parameters.words[DIALOG_SLOT_LOBBY + 1] = reinterpret_cast<uintptr_t>(&member);
    EXPECT_EQ(Expand(kLobby1, u"}"), c.out) << c.index;
  }
  GAMETEXT_LOBBY_MEMBER none{nullptr, 0};
  parameters.words[DIALOG_SLOT_LOBBY + 1] = reinterpret_cast<uintptr_t>(&none);
  EXPECT_EQ(Expand(kLobby1, u"}"), u"<>") << "a member of no lobby";
  parameters.words[DIALOG_SLOT_LOBBY + 1] = 0;
  EXPECT_EQ(Expand(kLobby1, u"}"), u"") << "an empty slot writes not even the text";
  GameText_SetLobbyServices(nullptr);
  // Member 0 has the name KayDee, so the missing name here comes only from the removed services.
  GAMETEXT_LOBBY_MEMBER first{&lobby, 0};
  parameters.words[DIALOG_SLOT_LOBBY + 1] = reinterpret_cast<uintptr_t>(&first);
  EXPECT_EQ(Expand(kLobby1, u"}"), u"<>") << "without the online services no lobby answers";
}

TEST_F(DialogTokens, TheInjurySlotWritesItsTypeNameOnlyForName) {
  // The slot holds the injury type itself. Type 3 gives Sprain, which is then placed in Out: {0};
  // any other tested ending leaves out the surrounding text as well.
  parameters.words[DIALOG_SLOT_INJURY] = 3;
  EXPECT_EQ(Expand(kInjury, u"NAME}"), u"Out: Sprain");
  EXPECT_EQ(Expand(kInjury, u"TYPE}"), u"");
  EXPECT_EQ(Expand(kInjury, u"}"), u"");
}

}  // namespace dialog_tokens_test
