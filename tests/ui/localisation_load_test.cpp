// The start-up's localisation load over the shipped packages: "loc.iff" as
// a set whose English member binds its table, found through the localised
// text lookup until the unload.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/hooks.h"
#include "engine/file/file_system.h"
#include "engine/loading/loading_thread.h"
#include "engine/thread/thread.h"
#include "engine/file/memory_device.h"
#include "engine/hash/name_hash.h"
#include "engine/localize/localize.h"
#include "engine/memory/window.h"
#include "stats/engine/note_texts.h"
#include "tests/support/info_device.h"
#include "tests/support/resource_registry_reset.h"
#include "tests/support/text_resource_handlers.h"
#include "engine/core/system.h"
#include "engine/resource/context_set.h"
#include "tools/localize/default_texts.h"
#include "tools/package/package_writer.h"
#include "tools/ui/ui_writer.h"
#include "ui/text/game_text_init.h"
#include "ui/text/game_text_draw.h"
#include "ui/text/game_text_language.h"
#include "ui/text/glyph_tables.h"

namespace localisation_load_test {

using file_test::INFO_DEVICE;

// The default device while a test runs: files in the window.
struct FILES {
  alignas(4) uint8_t table[12 * 16];
  INFO_DEVICE device;
  std::vector<std::pair<void*, uint64_t>> pages;
  KZFILEDEVICE* previous = File_GetFileSystem().GetDefaultDevice();
  FILES() {
    KZMEMORYFILEDEVICE_MOUNT record{KZMEMORYFILEDEVICE_MOUNT_MAGIC, "loctest:"_kzhash, nullptr, table, sizeof table};
    device.Mount(&record);
    File_GetFileSystem().RegisterDevice(&device);
    File_GetFileSystem().SetDefaultDevice(&device);
  }
  ~FILES() {
    File_GetFileSystem().SetDefaultDevice(previous);
    File_GetFileSystem().UnregisterDevice(&device);
    device.RemoveAllFiles();
    for (auto& p : pages) Window_FreePages(p.first, p.second);
  }
  void Add(const char16_t* name, const std::vector<uint8_t>& bytes) {
    void* p = Window_AllocPages(bytes.size(), 1);
    ASSERT_NE(p, nullptr);
    std::memcpy(p, bytes.data(), bytes.size());
    pages.push_back({p, bytes.size()});
    ASSERT_TRUE(device.AddFile(Util_HashWideString(name, KZHASH_NO_LIMIT), p, static_cast<uint32_t>(bytes.size())));
  }
};

class LocalisationLoad : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::ResetResourceRegistry();
    test_support::RegisterTextResourceHandlers();
    Loading_GetService().Init();
    Util_GetLocalize().Init();
  }
  void TearDown() override {
    GameText_UnloadLocalisation();
    Settle();
  }
  // The loading frames: the engine's update functions until the loader is idle.
  static void Settle() {
    LOADING_THREAD& loading = Loading_GetService();
    for (int i = 0; i < 1000000 && !loading.IsIdle(); ++i) {
      KZLIBRARY::RunUpdateFunctions();
      KZTHREAD_PLATFORM::Yield();
    }
    ASSERT_TRUE(loading.IsIdle());
  }
  static std::u16string Find(uint32_t id) {
    const char16_t* t = Util_GetLocalize().FindString(id);
    return t ? t : u"<none>";
  }
};

TEST_F(LocalisationLoad, TheShippedSetBindsItsEnglishMemberUntilTheUnload) {
  std::vector<uint8_t> set, member;
  ASSERT_EQ(LocalizeWriter_BuildDefaultPackages(&set, &member), 1);
  FILES files;
  files.Add(LOCALIZE_DEFAULT_SET_FILE, set);
  files.Add(LOCALIZE_DEFAULT_MEMBER_FILE, member);
  GameText_InitLocalisation();
  Settle();
  EXPECT_EQ(GameText_IsLocalisationReady(), 1);
  // A note row's text, a stat kind's text B and a scope's text B.
  EXPECT_EQ(Find(Stats_GetNoteBuilder(0, 0)->text_hash), u"{0} has {1} points");
  EXPECT_EQ(Find(Stats_GetNoteKindText(7, 0, 1)), u"rebounds");
  EXPECT_EQ(Find(Stats_GetNoteScopeText(7, 1)), u"in the first half");
  // The member carries the shared menu text's tables: installed with it,
  // their font resolved in the set, and let go before the unload.
  GAMETEXT* text = GameText_GetMenuText();
  EXPECT_EQ(GameText_AreGlyphTablesResident(), 1);
  ASSERT_EQ(text->font_count, 1u);
  EXPECT_NE(text->fonts[0].font.get(), nullptr) << "the default font is found in the set";
  EXPECT_NE(GameText_GetLiveGlyph(15), nullptr) << "the primary button's glyph";
  text->ResetStyle();
  EXPECT_EQ(text->SelectFont(), 1);
  GameText_UnloadLocalisation();
  Settle();
  EXPECT_EQ(GameText_IsLocalisationReady(), 0);
  EXPECT_EQ(Find(Stats_GetNoteBuilder(0, 0)->text_hash), u"<none>");
  EXPECT_EQ(text->font_count, 0u);
  EXPECT_EQ(text->icon_count, 0u);
}

// A damaged font or glyph table in the member is refused and fails the
// member's load: the shared menu text installs neither table, and the
// member's texts are still found.
TEST_F(LocalisationLoad, ADamagedTextTableInTheMemberInstallsAsEmpty) {
  std::vector<uint8_t> set, member;
  ASSERT_EQ(LocalizeWriter_BuildDefaultPackages(&set, &member), 1);
  // The font table: a count of 1, 12 unread bytes, the default font's key;
  // the glyph table: its count, then the first row's key.
  const uint8_t font_head[20] = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x61, 0x33, 0x0E, 0x4D};
  const std::vector<ui_writer::ICON_ROW> glyphs = ui_writer::UiWriter_FrontEndGlyphs();
  // (rows are stored in key order, so the first row's key is the least).
  uint32_t first_key = 0xFFFFFFFFu;
  for (const ui_writer::ICON_ROW& g : glyphs) first_key = std::min(first_key, g.key);
  const uint32_t glyph_head[2] = {static_cast<uint32_t>(glyphs.size()), first_key};
  for (int32_t table = 0; table < 2; ++table) {
    std::vector<uint8_t> damaged = member;
    size_t at = damaged.size();
    for (size_t i = 0; i + 20 <= damaged.size() && at == damaged.size(); i += 4) {
      if (table == 0 ? std::memcmp(&damaged[i], font_head, 20) == 0 : std::memcmp(&damaged[i], glyph_head, 8) == 0)
        at = i;
    }
    ASSERT_LT(at, damaged.size());
    damaged[at + 2] = 0x7F;  // far more rows than the item holds
    FILES files;
    files.Add(LOCALIZE_DEFAULT_SET_FILE, set);
    files.Add(LOCALIZE_DEFAULT_MEMBER_FILE, damaged);
    GameText_InitLocalisation();
    Settle();
    GAMETEXT* text = GameText_GetMenuText();
    EXPECT_EQ(table == 0 ? text->font_count : text->icon_count, 0u) << table;
    EXPECT_EQ(table == 0 ? text->icon_count : text->font_count, 0u) << "the refused member's other table";
    EXPECT_EQ(GameText_IsLocalisationReady(), 1) << table;
    EXPECT_EQ(Find(Stats_GetNoteKindText(7, 0, 1)), u"rebounds") << table;
    GameText_UnloadLocalisation();
    Settle();
  }
}

// Without "loc.iff" nothing is queued and nothing binds; a set without a
// member of the language or the default one binds nothing either.
TEST_F(LocalisationLoad, AMissingSetOrMemberBindsNothing) {
  {
    FILES files;
    GameText_InitLocalisation();
    Settle();
    EXPECT_EQ(GameText_IsLocalisationReady(), 0);
  }
  std::vector<uint8_t> set, member;
  ASSERT_EQ(LocalizeWriter_BuildDefaultPackages(&set, &member), 1);
  FILES files;
  files.Add(LOCALIZE_DEFAULT_SET_FILE, set);  // its member file is missing
  GameText_InitLocalisation();
  Settle();
  EXPECT_EQ(Find(Stats_GetNoteBuilder(0, 0)->text_hash), u"<none>");
}

// "loc.iff" with the default texts under the given member keys.
std::vector<uint8_t> SetOf(const std::vector<uint32_t>& keys, const std::vector<uint8_t>& member) {
  std::vector<uint8_t> set;
  EXPECT_EQ(LocalizeWriter_BuildSet(member, keys, &set), 1);
  return set;
}

// Switching the language lets the shared menu text go of the old member's
// tables before the member goes, then installs the new member's.
TEST_F(LocalisationLoad, ALanguageSwitchReinstallsTheTextTablesFromTheNewMember) {
  constexpr uint32_t kSwedish = 0xB3208328u;
  std::vector<uint8_t> set, member;
  ASSERT_EQ(LocalizeWriter_BuildDefaultPackages(&set, &member), 1);
  const uint32_t kept = Util_GetSystem()->user_language;
  Util_GetSystem()->user_language = "English"_kzhash;
  FILES files;
  files.Add(u"loc.iff", SetOf({GAMETEXT_DEFAULT_LANGUAGE_KEY, kSwedish}, member));
  files.Add(LOCALIZE_DEFAULT_MEMBER_FILE, member);
  GameText_InitLocalisation();
  Settle();
  GAMETEXT* text = GameText_GetMenuText();
  ASSERT_EQ(text->font_count, 1u);
  ASSERT_EQ(GameText_SetLanguage(7), 1);
  EXPECT_EQ(GameText_GetLanguageIndex(), 7);
  EXPECT_EQ(GameText_AreGlyphTablesResident(), 1);
  ASSERT_EQ(text->font_count, 1u);
  EXPECT_NE(text->fonts[0].font.get(), nullptr) << "the new member's font";
  text->ResetStyle();
  EXPECT_EQ(text->SelectFont(), 1);
  Util_GetSystem()->user_language = kept;
}

// The start language: the system language's row when "loc.iff" has its
// member, else English; a system language without a row (Korean) starts
// in English too.
TEST_F(LocalisationLoad, TheStartLanguageIsTheSystemsWhenTheSetHasItElseEnglish) {
  constexpr uint32_t kSwedish = 0xB3208328u;
  std::vector<uint8_t> set, member;
  ASSERT_EQ(LocalizeWriter_BuildDefaultPackages(&set, &member), 1);
  const uint32_t kept = Util_GetSystem()->user_language;
  struct CASE {
    uint32_t system_language;
    int32_t row;
  };
  const CASE cases[] = {{"Swedish"_kzhash, 7}, {"German"_kzhash, 0}, {"Korean"_kzhash, 0}, {"English"_kzhash, 0}};
  for (const CASE& c : cases) {
    FILES files;
    files.Add(u"loc.iff", SetOf({GAMETEXT_DEFAULT_LANGUAGE_KEY, kSwedish}, member));
    files.Add(LOCALIZE_DEFAULT_MEMBER_FILE, member);
    Util_GetSystem()->user_language = c.system_language;
    GameText_InitLocalisation();
    Settle();
    EXPECT_EQ(GameText_GetLanguageIndex(), c.row) << std::hex << c.system_language;
    EXPECT_EQ(GameText_IsLanguageAvailable(3), 0) << "German is not in the set";
    EXPECT_EQ(GameText_IsLanguageAvailable(7), 1);
    EXPECT_EQ(GameText_IsLocalisationReady(), 1);
    EXPECT_EQ(GameText_SetLanguage(c.row), 1) << "the current language: nothing to do";
    GameText_UnloadLocalisation();
    Settle();
  }
  Util_GetSystem()->user_language = kept;
  EXPECT_EQ(std::u16string(GameText_GetPatchFile(kSwedish)), u"englishpatch.iff");
  EXPECT_EQ(std::u16string(GameText_GetPatchFile(0xA23440A1u)), u"germanpatch.iff");
  EXPECT_EQ(GameText_MapSystemLanguage("Korean"_kzhash), 0x9155C9C3u);
  EXPECT_EQ(GameText_FindLanguageRow(0x9155C9C3u), -1) << "no row: the English fallback";
}

// Every text id of the notes' builders, kinds and scopes has a text.
TEST(DefaultTexts, EveryNoteTextIdHasAText) {
  const std::vector<LOCALIZE_WRITER_TEXT> texts = LocalizeWriter_DefaultTexts();
  const auto has = [&](uint32_t id) {
    for (const LOCALIZE_WRITER_TEXT& t : texts)
      if (t.id == id) return true;
    return false;
  };
  for (int32_t row = 0; row < 84; ++row)
    for (int32_t b = 0; b < STATS_NOTE_BUILDERS; ++b)
      if (const STAT_NOTE_BUILDER* builder = Stats_GetNoteBuilder(row, b))
        EXPECT_TRUE(has(builder->text_hash)) << "row " << row << " builder " << b;
  for (int32_t k = 0; k < 24; ++k)
    for (int32_t scope : {0, 24})
      for (int32_t form = 0; form < 2; ++form) EXPECT_TRUE(has(Stats_GetNoteKindText(k, scope, form))) << k;
  for (int32_t scope : {0, 1, 2, 3, 4, 5, 7, 8, 24, 19, 21})
    for (int32_t form = 0; form < 2; ++form) EXPECT_TRUE(has(Stats_GetNoteScopeText(scope, form))) << scope;
}

}  // namespace localisation_load_test
