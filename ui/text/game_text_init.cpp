#include "ui/text/game_text_init.h"

#include <string>

#include "engine/file/file_system.h"
#include "engine/hash/name_hash.h"
#include "engine/loading/loading_thread.h"
#include "engine/resource/context_set.h"
#include "engine/resource/resource_registry.h"
#include "engine/resource/static_context.h"
#include "ui/text/game_text_language.h"
#include "ui/text/glyph_tables.h"
#include "ui/text/regional_formats.h"
#include "ui/text/spreadsheet_sheets.h"

namespace game_text_init_local {
constexpr uint32_t kLocSetHash = 0x0DEED657u;
constexpr uint32_t kPatchHash = "GAMETEXT_PATCH"_kzhash;
constexpr uint32_t kFileHash = "game_text_init.cpp"_kzhash;
constexpr uint32_t kUpdateDevice = 0x4E6334D6u;  // "UPDATE:"
// Never destroyed: at exit a bound table would be unbound by a static
// destructor after the handlers the unbind calls have gone.
struct LOC_CONTEXTS {
  KZCONTEXTSET set;
  KZSTATICCONTEXT member;
  KZSTATICCONTEXT patch;
};
LOC_CONTEXTS& Loc() {
  static LOC_CONTEXTS* contexts = new LOC_CONTEXTS;
  return *contexts;
}

// The language's patch package from "UPDATE:" when that device is ready,
// else from the default device, when the file is there.
void LoadPatch(uint32_t key) {
  KZFILE& files = File_GetFileSystem();
  KZFILEINFO info = {};
  std::u16string path = files.IsDeviceReady(kUpdateDevice) ? u"UPDATE:" : u"";
  path += GameText_GetPatchFile(key);
  if (files.GetFileInfo(&info, path.c_str()))
    Loading_GetService().LoadStaticContext(&Loc().patch, kPatchHash, path.c_str(), nullptr, nullptr, nullptr, nullptr,
                                           0, 0, kFileHash, __LINE__);
}

// The language's member carries the shared menu text's font and glyph
// tables: they install once it is in. A member with a refused item is not
// linked into the set, so its tables are not found and none install.
int OnMemberLoaded(int success, uintptr_t) {
  if (!success) return 0;
  GameText_ResetGlyphTables();
  GameText_InitGlyphTables();
  return 1;
}

// "loc.iff" has loaded: the rows its members cover, then the start
// language's member and patch.
int OnLocLoaded(int success, uintptr_t) {
  if (!success) return 0;
  KZCONTEXTSET& set = Loc().set;
  GameText_SetAvailableLanguages(&set);
  const int32_t row = GameText_ChooseStartLanguage();
  if (row < 0) return 0;
  GameText_SetLanguageIndex(row);
  const uint32_t key = GameText_GetLanguageKeyAt(row);
  LoadPatch(key);
  return Loading_GetService().SelectContextSetMember(&set, key, &Loc().member, &OnMemberLoaded, 0, 0, kFileHash,
                                                     __LINE__);
}
KZHEAPINTERFACE* spreadsheet_heap = nullptr;
}  // namespace game_text_init_local

void GameText_InitLocalisation() {
  namespace L = game_text_init_local;
  KZFILEINFO info = {};
  GameText_SetLanguageIndex(-1);
  if (File_GetFileSystem().GetFileInfo(&info, u"loc.iff"))
    Loading_GetService().LoadContextSet(&L::Loc().set, L::kLocSetHash, u"loc.iff", nullptr, nullptr, nullptr,
                                        &L::OnLocLoaded, 0, 0, L::kFileHash, __LINE__);
}

int32_t GameText_SetLanguage(int32_t index) {
  namespace L = game_text_init_local;
  if (index == GameText_GetLanguageIndex()) return 1;
  const uint32_t key = GameText_GetLanguageKeyAt(index);
  if (!key) return 0;
  LOADING_THREAD& loading = Loading_GetService();
  // The switch unloads the old member and its tables with it.
  if (GameText_AreGlyphTablesResident()) GameText_ReleaseGlyphTables();
  loading.SelectContextSetMember(&L::Loc().set, key, &L::Loc().member, nullptr, 0, 0, L::kFileHash, __LINE__);
  L::LoadPatch(key);
  loading.WaitForAll();
  GameText_ResetGlyphTables();
  GameText_InitGlyphTables();
  GameText_SetLanguageIndex(index);
  GameText_ApplyRegionalFormats();
  return 1;
}

int32_t GameText_IsLocalisationReady() { return game_text_init_local::Loc().set.current_member ? 1 : 0; }

void GameText_UnloadLocalisation() {
  namespace L = game_text_init_local;
  LOADING_THREAD& loading = Loading_GetService();
  if (GameText_AreGlyphTablesResident()) GameText_ReleaseGlyphTables();
  loading.UnloadContext(&L::Loc().patch, nullptr, 0);
  loading.UnloadContext(&L::Loc().set, nullptr, 0);
}
void GameText_InitStyles() {}
void GameText_InitSpreadsheets() {
  // The global package is loaded now: the normal sheets find their scenes.
  for (int32_t i = 0; i < SHEET_INSTANCES; ++i) GameText_GetNormalSheet(i)->FindScenes();
}
void GameText_InitOverlayText() {}
void GameText_InitSpreadsheetHeaps() {}
void GameText_InitSpreadsheetStore() {}
void GameText_InitTables() {}
void GameText_SetSpreadsheetHeap(KZHEAPINTERFACE* heap) { game_text_init_local::spreadsheet_heap = heap; }
KZHEAPINTERFACE* GameText_GetSpreadsheetHeap() { return game_text_init_local::spreadsheet_heap; }
