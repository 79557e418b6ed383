// The users of this machine: creating, naming, releasing, moving and
// swapping slots, the current user, controller look-ups, save images and
// the two spare records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "audio/autosave/save_registry.h"
#include "engine/localize/localize.h"
#include "engine/text/string.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/user_setup.h"
#include "ui/menu/dialogs/dialogs.h"
#include "ui/menu/user_slots.h"
#include "ui/text/recent_saves.h"
#include "ui/text/text_entry.h"

namespace user_slots_test {

// The user at the text entry and the boxes: each entry types the next
// name of the list (accepted), or backs out when the list is used up.
struct USER {
  // Names to type, in order. A test that reuses the object must set next back to 0 along with a
  // new list.
  std::vector<std::u16string> typed;
  // Text ids of the message boxes shown, in order, so a test can check which refusal the user saw
  // and how often.
  std::vector<uint32_t> boxes;
  size_t next = 0;
  // The table keeps the address of this object for its callbacks, so a USER must stay where it was
  // built: in a copy, the table would still record into the first object.
  MENU_DIALOG_ANSWERS table{this,
                            [](void* u, const MENU_BOX* box) { static_cast<USER*>(u)->boxes.push_back(box->text); },
                            [](void*, const MENU_BOX*) { return 0; },
                            [](void* u, char16_t* buffer, int32_t capacity) {
                              USER* self = static_cast<USER*>(u);
                              // Running out of names counts as cancelling, which also ends a
                              // dialog that keeps asking again.
                              if (self->next >= self->typed.size()) return GAMETEXT_ENTRY_CANCELLED;
                              const std::u16string& t = self->typed[self->next++];
                              int32_t n = 0;
                              // At most capacity - 1 units are copied, so the terminator on the
                              // next line fits. A longer name is cut short.
                              for (; n < capacity - 1 && n < static_cast<int32_t>(t.size()); ++n) buffer[n] = t[n];
                              buffer[n] = 0;
                              return GAMETEXT_ENTRY_ACCEPTED;
                            }};
};

// The services are plain function pointers without a context argument, so the online state they
// report has to live outside the fixture. SetUp puts it back to 0 for each test.
int32_t online = 0;
// With this identity mapping, controller c belongs to slot c, which the controller look-up test
// relies on.
int32_t ControllerUser(int32_t c) { return c; }
int32_t Online() { return online; }
// Controller port of user i on this machine: port i.
int32_t Port(int32_t, int32_t user) { return user; }

struct SLOTS : ::testing::Test {
  void SetUp() override {
    online = 0;
    // Static storage keeps the table alive after SetUp returns, as its address is what gets
    // registered. The null entries are services these tests do not supply.
    static const VELKOMENU_USER_SLOT_SERVICES services = {&ControllerUser, nullptr, &Online, nullptr, &Port,
                                                          nullptr,         nullptr};
    VelkoMenu_SetUserSlotServices(&services);
    VelkoMenu_ResetUserSlotTables();
    GameMode_ResetUserSetups();
    VelkoMenu_SetDialogAnswers(&user.table);
  }
  // The dialog answers point into the fixture's user member and must be detached before the
  // fixture is destroyed. The tables and set-ups are emptied so that no slot reaches the next
  // test.
  void TearDown() override {
    VelkoMenu_SetDialogAnswers(nullptr);
    VelkoMenu_SetUserSlotServices(nullptr);
    VelkoMenu_ResetUserSlotTables();
    GameMode_ResetUserSetups();
  }
  // Expected names are built from whatever default text is bound. Without one the prefix is empty
  // and the proposed names are bare numbers such as 3.
  static std::u16string Prefix() {
    const char16_t* t = Util_GetLocalize().FindString(USER_TEXT_DEFAULT_NAME);
    return t ? t : u"";
  }
  // A missing slot gives a marker text, so a comparison fails with a readable message where a null
  // record would crash the test.
  static std::u16string Name(int32_t i) {
    const USER_SLOT* s = VelkoMenu_GetUserSlot(i);
    return s ? s->name : u"<none>";
  }
  // The check is an EXPECT because a function that returns a value cannot use ASSERT. After a
  // failed save the caller still gets a buffer of full size.
  static std::vector<uint8_t> Image(int32_t i) {
    std::vector<uint8_t> out(USER_SLOT_IMAGE_BYTES);
    EXPECT_EQ(VelkoMenu_SaveUserSlotImage(out.data(), i, 1), 1);
    return out;
  }
  USER user;
};

TEST_F(SLOTS, CreationProposesNamesAndRefusesBlankAndTakenOnes) {
  // No slot active: slot 2 proposes the default text and 3.
  ASSERT_EQ(VelkoMenu_CreateUserSlot(2, nullptr, 1, 1), 1);
  EXPECT_EQ(Name(2), Prefix() + u"3");
  EXPECT_EQ(GameMode_GetCurrentUser(), VelkoMenu_GetUserSlot(2)) << "the first slot is the current user";
  // The slot holds the current user, so the release has to be forced.
  VelkoMenu_ReleaseUserSlot(2, 1);
  EXPECT_EQ(GameMode_GetCurrentUser(), nullptr);

  // With the texts 1 and 2 taken, any new slot proposes 3.
  VelkoMenu_CreateNamedUserSlot(0, (Prefix() + u"1").c_str(), 1);
  VelkoMenu_CreateNamedUserSlot(5, (Prefix() + u"2").c_str(), 1);
  // The proposal for slot 7 is 3 and not 8, so the number need not be the slot's own.
  ASSERT_EQ(VelkoMenu_CreateUserSlot(7, nullptr, 1, 1), 1);
  EXPECT_EQ(Name(7), Prefix() + u"3");
  EXPECT_EQ(GameMode_GetCurrentUser(), VelkoMenu_GetUserSlot(0)) << "a second slot leaves the current user";

  // may_cancel decides what a refused name does. With 1 the creation ends with 0 after the box;
  // with 0 the user is asked again, so the second row shows one box for the blank text and then
  // accepts Kim.
  struct CASE {
    std::vector<std::u16string> typed;
    int32_t may_cancel, created;
    std::vector<uint32_t> boxes;
    std::u16string name;
  } cases[] = {
      {{u"   "}, 1, 0, {USER_TEXT_BLANK_NAME}, u""},
      {{u"   ", u"Kim"}, 0, 1, {USER_TEXT_BLANK_NAME}, u"Kim"},  // asked again
      {{(Prefix() + u"1")}, 1, 0, {USER_TEXT_NAME_TAKEN}, u""},
      {{u"KIM"}, 1, 0, {USER_TEXT_NAME_TAKEN}, u""},  // a case-only duplicate
      {{}, 1, 0, {}, u""},                            // backed out
      {{u"Lee"}, 1, 1, {}, u"Lee"},
  };
  // The order of the rows matters: the second leaves Kim in slot 4, and the KIM row is refused
  // because of it. Slot 3 is emptied by force before each row, and the typed names and recorded
  // boxes start afresh.
  for (const CASE& c : cases) {
    VelkoMenu_ReleaseUserSlot(3, 1);
    user.typed = c.typed;
    user.next = 0;
    user.boxes.clear();
    EXPECT_EQ(VelkoMenu_CreateUserSlot(3, nullptr, 0, c.may_cancel), c.created) << c.typed.size();
    EXPECT_EQ(user.boxes, c.boxes);
    if (c.created) EXPECT_EQ(Name(3), c.name);
    // Kim stays for the duplicate cases.
    if (c.name == u"Kim") VelkoMenu_MoveUserSlot(4, 3);
  }
  EXPECT_EQ(Name(4), u"Kim");
  EXPECT_EQ(VelkoMenu_CreateUserSlot(8, nullptr, 1, 1), 0) << "a spare is never created";
  // Creation by name shows no dialog but still refuses a name made only of spaces.
  EXPECT_EQ(VelkoMenu_CreateNamedUserSlot(1, u"  ", 1), 0);
}

// Ann is made first and so becomes the current user, which is the state the releases below start
// from.
TEST_F(SLOTS, TheCurrentUserFollowsReleaseAndMove) {
  VelkoMenu_CreateNamedUserSlot(1, u"Ann", 1);
  VelkoMenu_CreateNamedUserSlot(4, u"Bob", 1);
  USER_SLOT* ann = VelkoMenu_GetUserSlot(1);
  EXPECT_EQ(VelkoMenu_GetCurrentUserSlotIndex(), 1);
  VelkoMenu_ReleaseUserSlot(1, 0);
  EXPECT_EQ(GameMode_GetCurrentUser(), ann) << "the current user is not released without force";
  VelkoMenu_ReleaseUserSlot(1, 1);
  EXPECT_EQ(VelkoMenu_GetCurrentUserSlotIndex(), 4) << "forced: the first remaining slot";
  EXPECT_FALSE(VelkoMenu_IsUserSlotActive(1));
  // The destination comes first: slot 4 moves to slot 6, and the current user goes along with it.
  VelkoMenu_MoveUserSlot(6, 4);
  EXPECT_EQ(Name(6), u"Bob");
  EXPECT_FALSE(VelkoMenu_IsUserSlotActive(4));
  EXPECT_EQ(VelkoMenu_GetCurrentUserSlotIndex(), 6);
  VelkoMenu_ReleaseUserSlot(6, 1);
  EXPECT_EQ(GameMode_GetCurrentUser(), nullptr);
  // Offline, index 0 means either slot 0 or no user at all. Code that must tell them apart has to
  // ask GameMode_GetCurrentUser as well, as the random test does.
  EXPECT_EQ(VelkoMenu_GetCurrentUserSlotIndex(), 0);
  online = 1;
  EXPECT_EQ(VelkoMenu_GetCurrentUserSlotIndex(), USER_SLOT_ONLINE_NO_USER);
}

TEST_F(SLOTS, SwapExchangesTwoUsersAndKeepsTheCurrentOne) {
  VelkoMenu_CreateNamedUserSlot(0, u"Ann", 1);
  VelkoMenu_CreateNamedUserSlot(2, u"Bob", 1);
  // One byte is marked in the record and one in its extension, to show that a swap carries both
  // parts.
  VelkoMenu_GetUserSlot(0)->play_block[3] = 33;
  VelkoMenu_GetUserSlotExtension(0)->profile[100] = 7;
  const uint32_t ann_id = VelkoMenu_GetUserSlot(0)->identifier;
  ASSERT_EQ(VelkoMenu_SwapUserSlots(0, 2), 1);
  EXPECT_EQ(Name(0), u"Bob");
  EXPECT_EQ(Name(2), u"Ann");
  EXPECT_EQ(VelkoMenu_GetUserSlot(2)->identifier, ann_id);
  EXPECT_EQ(VelkoMenu_GetUserSlot(2)->play_block[3], 33);
  EXPECT_EQ(VelkoMenu_GetUserSlotExtension(2)->profile[100], 7);
  EXPECT_EQ(GameMode_GetCurrentUser(), VelkoMenu_GetUserSlot(2)) << "Ann is still the current user";
  // Swapping with an empty slot works as a move: slot 2 ends up inactive and slot 5 holds Ann.
  ASSERT_EQ(VelkoMenu_SwapUserSlots(2, 5), 1);  // with an empty slot
  EXPECT_FALSE(VelkoMenu_IsUserSlotActive(2));
  EXPECT_EQ(Name(5), u"Ann");
  EXPECT_EQ(GameMode_GetCurrentUser(), VelkoMenu_GetUserSlot(5));
  // A slot with itself, a negative index and an index past the last slot, 9, are each refused with
  // 0.
  for (auto [a, b] : {std::pair{0, 0}, std::pair{-1, 2}, std::pair{3, 10}}) EXPECT_EQ(VelkoMenu_SwapUserSlots(a, b), 0);
}

// The table of the remaining edge cases.
TEST_F(SLOTS, LabelsFlagsAndTables) {
  EXPECT_EQ(VelkoMenu_GetUserLabelId(14), 0x827BC177u);
  EXPECT_EQ(VelkoMenu_GetUserLabelId(15), 0u);
  EXPECT_EQ(VelkoMenu_GetUserLabelId(-1), 0u);

  USER_SLOT r{};
  // There are 15 flags, and this sets all but the last, so the sum is 14 and the all-set test
  // still fails.
  for (int32_t n = 0; n < 14; ++n) UserSlot_SetFlag(&r, n, 1);
  // Starting from -1 shows that the call writes the sum even when it answers 0.
  int32_t sum = -1;
  EXPECT_EQ(UserSlot_AllFlagsSet(&r, &sum), 0);
  EXPECT_EQ(sum, 14);
  UserSlot_SetFlag(&r, 14, 1);
  EXPECT_EQ(UserSlot_AllFlagsSet(&r, nullptr), 1);
  // Flags 8 to 14 are the seven low bits of the second byte, which gives 0x7F.
  EXPECT_EQ(r.flags[1], 0x7F);

  // Selecting the local table zeroes the synchronised records.
  USER_SLOT peer{};
  // A non-zero identifier is needed here, as the check after the table switch looks for it to have
  // become 0.
  peer.identifier = 77;
  UserSlot_SetName(&peer, u"Peer");
  VelkoMenu_SelectUserSlotTable(1);
  ASSERT_NE(VelkoMenu_SetSynchronisedUserSlot(3, &peer, nullptr), nullptr);
  EXPECT_EQ(VelkoMenu_GetUserSlotForController(3), VelkoMenu_GetUserSlot(3)) << "controllers are slot numbers";
  EXPECT_EQ(VelkoMenu_GetUserNumber(3), 4);
  // The pointer is kept because the look-up goes through the selected table and gives null for
  // slot 3 once the local table is chosen. Reading through it later shows that the record itself
  // was cleared and not just hidden.
  USER_SLOT* synced = VelkoMenu_GetUserSlot(3);
  VelkoMenu_SelectUserSlotTable(0);
  EXPECT_FALSE(VelkoMenu_IsSynchronisedTable());
  EXPECT_EQ(VelkoMenu_GetUserSlot(3), nullptr);
  VelkoMenu_SelectUserSlotTable(1);
  EXPECT_EQ(synced->identifier, 0u);
  EXPECT_FALSE(VelkoMenu_IsUserSlotActive(3));
  VelkoMenu_SelectUserSlotTable(0);
}

// A slot's settings go to its controller port's set-up when it is made
// and come back from it when it is saved.
TEST_F(SLOTS, SettingsTravelThroughTheUserSetup) {
  VelkoMenu_CreateNamedUserSlot(2, u"Ann", 1);
  EXPECT_EQ(GameMode_GetUserSlotValue10(2), 1) << "the fourth game setting's default";
  EXPECT_EQ(GameMode_GetUserVibration(2), 1);
  // Only the set-up of port 2 is changed, not the slot. Saving the image must fetch the new
  // values, or it would hold those from the slot's creation.
  GameMode_SetUserAssist(2, 0.5f);
  GameMode_SetUserRole(2, 3);
  std::vector<uint8_t> image = Image(2);
  // The image begins with the slot record, so it can be read in place. The pointer is good only
  // while the image vector is alive and unchanged.
  const USER_SLOT* saved = reinterpret_cast<const USER_SLOT*>(image.data());
  EXPECT_EQ(saved->game_setting5, 0.5f);
  EXPECT_EQ(saved->setting3, 3);
}

// A save image comes back byte for byte; an image of a slot without an
// extension ends in zeros and restores into a zeroed block.
TEST_F(SLOTS, SaveImagesRoundTrip) {
  VelkoMenu_CreateNamedUserSlot(1, u"Ann", 1);
  USER_SLOT* ann = VelkoMenu_GetUserSlot(1);
  // The wide word, a flag, a commentary entry and a byte of the extension's statistics put
  // distinct values in several parts of the image, so that a part lost on the way shows up in the
  // comparison.
  UserSlot_SetWideWord(ann, 0x1122334455667788ull);
  UserSlot_SetFlag(ann, 9, 1);
  const uint8_t entry[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  UserSlot_SetCommentaryEntry(ann, 127, entry);
  VelkoMenu_GetUserSlotExtension(1)->stats.tail[5] = 9;
  const std::vector<uint8_t> first = Image(1);
  // The slot is emptied first, so what the second image holds can only come from the restore.
  VelkoMenu_ReleaseUserSlot(1, 1);
  ASSERT_NE(VelkoMenu_RestoreUserSlot(first.data(), 1, u"Ann"), 0);
  EXPECT_EQ(Image(1), first);
  EXPECT_EQ(UserSlot_GetWideWord(VelkoMenu_GetUserSlot(1)), 0x1122334455667788ull);

  USER_SLOT bare{};
  UserSlot_SetName(&bare, u"Sam");
  VelkoMenu_SelectUserSlotTable(1);
  // The null extension is the point of this call: the record goes into the synchronised table
  // without one. The image has to be taken before the local table is selected again, since that
  // zeroes the record.
  VelkoMenu_SetSynchronisedUserSlot(4, &bare, nullptr);
  const std::vector<uint8_t> no_extension = Image(4);
  VelkoMenu_SelectUserSlotTable(0);
  // The extension follows the record directly, from USER_SLOT_BYTES to the end of the image.
  EXPECT_TRUE(std::all_of(no_extension.begin() + USER_SLOT_BYTES, no_extension.end(), [](uint8_t b) { return !b; }));
  ASSERT_NE(VelkoMenu_RestoreUserSlot(no_extension.data(), 4, u"Sam"), 0);
  const USER_SLOT_EXTENSION* e = VelkoMenu_GetUserSlotExtension(4);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->size, 0u);
  EXPECT_EQ(VelkoMenu_GetUserSlot(4)->identifier != 0, true) << "a zero identifier is drawn again";

  // A clashing identifier is replaced; no buffer makes the slot inactive.
  std::vector<uint8_t> twin = first;
  // Slot 1 still holds Ann with the identifier stored in this image, so restoring a copy into slot
  // 6 would give two users the same one.
  ASSERT_NE(VelkoMenu_RestoreUserSlot(twin.data(), 6, u"Twin"), 0);
  EXPECT_NE(VelkoMenu_GetUserSlot(6)->identifier, VelkoMenu_GetUserSlot(1)->identifier);
  // A null buffer returns 0 just as a damaged image does, but the effect differs: here the slot
  // becomes inactive, while a damaged image leaves it as it was.
  EXPECT_EQ(VelkoMenu_RestoreUserSlot(nullptr, 6, u"Twin"), 0);
  EXPECT_FALSE(VelkoMenu_IsUserSlotActive(6));
  EXPECT_EQ(VelkoMenu_RestoreUserSlot(first.data(), 10, u"Ann"), 0);
}

// Damaged images are refused whole and the slot keeps its record.
TEST_F(SLOTS, DamagedImagesAreRefusedWhole) {
  VelkoMenu_CreateNamedUserSlot(2, u"Bob", 1);
  const std::vector<uint8_t> good = Image(2);
  // Offset and value describe a four-byte overwrite. The terminator rows use only the offset, and
  // the stray byte row uses neither.
  struct CASE {
    const char* what;
    uint32_t offset, value;
  } cases[] = {
      {"name without a terminator", 4, 0},
      {"extension size", USER_SLOT_BYTES, 33000},
      {"extension name without a terminator", USER_SLOT_BYTES + 4, 0},
      {"favourite team", 192, 0x10000},
      {"stray byte in a zero extension", USER_SLOT_BYTES, 0},
  };
  for (const CASE& c : cases) {
    std::vector<uint8_t> bad = good;
    // The kind of damage is chosen by the wording of the row, so changing a description can change
    // what is done to the image.
    if (std::string(c.what).find("without a terminator") != std::string::npos) {
      // Offset 4 is the record's name and the other one the extension's, and their lengths differ.
      // Every unit becomes the letter A, low byte first, so no terminator is left inside the
      // field.
      const uint32_t units = c.offset == 4 ? USER_SLOT_NAME_UNITS : USER_SLOT_NAME_CHARS;
      for (uint32_t u = 0; u < units; ++u) bad[c.offset + 2 * u] = 'A', bad[c.offset + 2 * u + 1] = 0;
    } else if (std::string(c.what) == "stray byte in a zero extension") {
      // An extension of nothing but zeros is valid, as the round-trip test shows. The single byte
      // set at the very end is what makes this one damaged, so it is caught only if the whole
      // block is examined.
      std::fill(bad.begin() + USER_SLOT_BYTES, bad.end(), 0);
      bad[bad.size() - 1] = 1;
    } else {
      std::memcpy(bad.data() + c.offset, &c.value, 4);
    }
    EXPECT_EQ(VelkoMenu_RestoreUserSlot(bad.data(), 2, u"Eve"), 0) << c.what;
    // Comparing a complete new image shows that nothing was written before the refusal, neither
    // the name Eve nor any field that precedes the damaged one.
    EXPECT_EQ(Image(2), good) << c.what;
    EXPECT_TRUE(VelkoMenu_IsUserSlotActive(2)) << c.what;
  }
}

TEST_F(SLOTS, SparesAreLentByOwnerKey) {
  USER_SLOT* a = VelkoMenu_AcquireSpareUserSlot(0);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(VelkoMenu_AcquireSpareUserSlot(0), a) << "the same key, the same record";
  // The two spares sit behind the playing slots, at indexes 8 and 9.
  EXPECT_EQ(VelkoMenu_GetUserSlotIndex(a), 8);
  EXPECT_TRUE(VelkoMenu_IsUserSlotActive(8));
  USER_SLOT* b = VelkoMenu_AcquireSpareUserSlot(2);
  EXPECT_EQ(VelkoMenu_GetUserSlotIndex(b), 9);
  EXPECT_EQ(VelkoMenu_AcquireSpareUserSlot(1), nullptr) << "both lent";
  EXPECT_EQ(VelkoMenu_AcquireSpareUserSlot(USER_SPARE_NO_OWNER), nullptr);
  EXPECT_EQ(VelkoMenu_GetSpareUserSlotKey(b), 2);
  EXPECT_EQ(VelkoMenu_ReleaseSpareUserSlot(0), USER_SPARE_NO_OWNER);
  // Releasing key 0 frees the record, and the next new key receives that same one.
  EXPECT_EQ(VelkoMenu_AcquireSpareUserSlot(1), a);
  VelkoMenu_ResetSpareUserSlots();
  EXPECT_EQ(VelkoMenu_FindSpareUserSlot(1), nullptr);
  EXPECT_EQ(VelkoMenu_FindSpareUserSlot(2), b) << "key 2 survives a reset";
  EXPECT_EQ(VelkoMenu_GetSpareUserSlotKey(a), USER_SPARE_NO_OWNER);
  EXPECT_EQ(VelkoMenu_GetSpareUserSlotKey(VelkoMenu_GetUserSlot(0)), USER_SPARE_NO_OWNER);
  EXPECT_EQ(VelkoMenu_CountUserSlots(), 0) << "spares are no users";
}

// 2,000 random creations, releases, moves and swaps against a model of
// the ten slots' names: the current user is always an active slot (or
// none) and the active slots' names stay unique.
TEST_F(SLOTS, RandomOperationsAgreeWithAModel) {
  // The fixed seed makes each run repeat the same steps, so a failing step number can be
  // reproduced.
  std::mt19937 rng(187);
  // The model covers the playing slots only. An empty string can stand for an inactive slot
  // because blank names are never accepted.
  std::vector<std::u16string> model(USER_SLOT_PLAYING);  // empty: inactive
  int32_t serial = 0;
  for (int32_t step = 0; step < 2000; ++step) {
    const int32_t op = static_cast<int32_t>(rng() % 4);
    const int32_t a = static_cast<int32_t>(rng() % USER_SLOT_PLAYING), b = static_cast<int32_t>(rng() % USER_SLOT_PLAYING);
    switch (op) {
      case 0: {
        // U and two letters, the first one changing fastest: serial 0 gives Uaa, 1 gives Uba and
        // 26 gives Uab. A name comes round again after 676 creations.
        const std::u16string name = u"U" + std::u16string(1, static_cast<char16_t>(u'a' + serial % 26)) +
                                    std::u16string(1, static_cast<char16_t>(u'a' + serial / 26 % 26));
        ++serial;
        user.typed = {name};
        user.next = 0;
        bool taken = false;
        // The comparison ignores case, as the slots' own duplicate check does. The target slot's
        // present name counts as well.
        for (const std::u16string& m : model) taken = taken || (!m.empty() && Util_WideStringsEqualNoCase(m.c_str(), name.c_str()));
        const int32_t made = VelkoMenu_CreateUserSlot(a, nullptr, 0, 1);
        EXPECT_EQ(made, taken ? 0 : 1);
        // Creation is also tried on occupied slots, where success replaces the user who was there.
        if (made) model[a] = name;
        break;
      }
      case 1: {
        // The index alone would report slot 0 when there is no user, so the current user is
        // checked first.
        const bool current = GameMode_GetCurrentUser() && VelkoMenu_GetCurrentUserSlotIndex() == a;
        const bool force = rng() % 2;
        VelkoMenu_ReleaseUserSlot(a, force);
        // An unforced release of the current user does nothing, so the model then keeps the name.
        if (!current || force) model[a].clear();
        break;
      }
      case 2:
        VelkoMenu_MoveUserSlot(a, b);
        // A move takes effect only from an occupied slot to an empty one. Since the target's name
        // is empty, swapping the two strings models it exactly.
        if (a != b && model[a].empty() && !model[b].empty()) std::swap(model[a], model[b]);
        break;
      default:
        EXPECT_EQ(VelkoMenu_SwapUserSlots(a, b), a == b ? 0 : 1);
        if (a != b) std::swap(model[a], model[b]);
        break;
    }
    for (int32_t i = 0; i < USER_SLOT_PLAYING; ++i) {
      // ASSERT ends the test at the first disagreement, because after that each further step would
      // fail as well.
      ASSERT_EQ(VelkoMenu_IsUserSlotActive(i) != 0, !model[i].empty()) << "step " << step << " slot " << i;
      if (!model[i].empty()) ASSERT_EQ(Name(i), model[i]) << "step " << step;
      for (int32_t j = i + 1; j < USER_SLOT_PLAYING; ++j)
        if (!model[i].empty() && !model[j].empty()) ASSERT_NE(model[i], model[j]);
    }
    const USER_SLOT* current = GameMode_GetCurrentUser();
    // The current user must be a playing slot, never a spare, and must be active. It may be
    // missing only when no users are left.
    if (current) {
      ASSERT_LT(VelkoMenu_GetUserSlotIndex(current), USER_SLOT_PLAYING) << "step " << step;
      ASSERT_TRUE(VelkoMenu_IsUserSlotActive(VelkoMenu_GetUserSlotIndex(current))) << "step " << step;
    } else {
      ASSERT_EQ(VelkoMenu_CountUserSlots(), 0) << "with users there is a current one, step " << step;
    }
  }
}

// The current profile's recent saves: a kind noted again moves to the
// front with its latest file; without a current user nothing is noted.
TEST_F(SLOTS, RecentSavesKeepTheLatestKindFirst) {
  GameText_ClearRecentSaves();
  const SAVE_ENTRY_INFO a = {0, 0, 0, u"A.FXG", u"A"}, b = {0, 0, 0, u"B.PMG", u"B"};
  GameText_NoteRecentSave(1, &a);  // no current user
  // The list of slot 2 can be read although the slot has no user. Kind 0 marks an unused entry.
  EXPECT_EQ(GameText_GetRecentSaves(2)[0].kind, 0);
  VelkoMenu_CreateNamedUserSlot(2, u"Ann", 1);
  GameText_NoteRecentSave(1, &a);
  GameText_NoteRecentSave(6, &b);
  GameText_NoteRecentSave(7, &b);  // not a kind
  // The list is updated in place, so this pointer also shows the result of the note made below.
  const RECENT_SAVE* list = GameText_GetRecentSaves(2);
  EXPECT_EQ(list[0].kind, 6);
  EXPECT_EQ(list[1].kind, 1);
  // Kind 1 is already second in the list. It moves to the front and takes over the file of b, and
  // since no second entry is made, the third place stays unused.
  GameText_NoteRecentSave(1, &b);
  EXPECT_EQ(list[0].kind, 1);
  EXPECT_EQ(std::u16string(list[0].file_name), u"B.PMG");
  EXPECT_EQ(list[1].kind, 6);
  EXPECT_EQ(list[2].kind, 0);
  EXPECT_EQ(GameText_GetRecentSaves(10), nullptr);
  GameText_ClearRecentSaves();
}

}  // namespace user_slots_test
