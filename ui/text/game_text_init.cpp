#include "ui/text/game_text_init.h"

#include <string>

#include "engine/file/file_system.h"
#include "engine/hash/name_hash.h"
#include "engine/loading/loading_thread.h"
#include "engine/resource/context_set.h"
#include "engine/resource/resource_registry.h"
#include "engine/resource/static_context.h"
#include "ui/text/game_text_language.h"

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

// The patch package of a language key; every key not listed has the
// English one.
struct PATCH_ROW {
  uint32_t key;
  const char16_t* file;
};
constexpr PATCH_ROW kPatches[] = {
    {0x0A97416Eu, u"japanesepatch.iff"}, {0x2109B170u, u"schinesepatch.iff"}, {0x2BCCB869u, u"tchinesepatch.iff"},
    {0x3418F534u, u"spanishpatch.iff"},  {0x57B969CFu, u"italianpatch.iff"},  {0xA23440A1u, u"germanpatch.iff"},
    {0xAF75CE5Eu, u"frenchpatch.iff"},
};
const char16_t* PatchFile(uint32_t key) {
  for (const PATCH_ROW& row : kPatches)
    if (row.key == key) return row.file;
  return u"englishpatch.iff";
}

// "loc.iff" has loaded: its member of the current language, else of the
// default language.
int OnLocLoaded(int success, uintptr_t) {
  if (!success) return 0;
  KZCONTEXTSET& set = Loc().set;
  uint32_t key = GameText_GetLanguageMemberKey(&set, nullptr);
  if (!set.HasMember(key)) key = GAMETEXT_DEFAULT_LANGUAGE_KEY;
  if (!set.HasMember(key)) return 0;
  return Loading_GetService().SelectContextSetMember(&set, key, &Loc().member, nullptr, 0, 0, kFileHash, __LINE__);
}
GAMETEXT_DISPLAYEVENTHANDLER display_handler;
KZHEAPINTERFACE* spreadsheet_heap = nullptr;
UNIFORM_ART_RESOURCE_HANDLER uniform_art_handler;
VEGASLIGHTING_HANDLER vegas_lighting_handler;
}  // namespace game_text_init_local

void GameText_LoadLocalisation() {
  namespace L = game_text_init_local;
  LOADING_THREAD& loading = Loading_GetService();
  KZFILE& files = File_GetFileSystem();
  KZFILEINFO info = {};
  if (files.GetFileInfo(&info, u"loc.iff"))
    loading.LoadContextSet(&L::Loc().set, L::kLocSetHash, u"loc.iff", nullptr, nullptr, nullptr, &L::OnLocLoaded, 0, 0,
                           L::kFileHash, __LINE__);
  std::u16string path = files.IsDeviceReady(L::kUpdateDevice) ? u"UPDATE:" : u"";
  path += L::PatchFile(GameText_GetLanguageMemberKey(nullptr, nullptr));
  if (files.GetFileInfo(&info, path.c_str()))
    loading.LoadStaticContext(&L::Loc().patch, L::kPatchHash, path.c_str(), nullptr, nullptr, nullptr, nullptr, 0, 0,
                              L::kFileHash, __LINE__);
}

int32_t GameText_IsLocalisationReady() { return game_text_init_local::Loc().set.current_member ? 1 : 0; }

void GameText_UnloadLocalisation() {
  namespace L = game_text_init_local;
  LOADING_THREAD& loading = Loading_GetService();
  loading.UnloadContext(&L::Loc().patch, nullptr, 0);
  loading.UnloadContext(&L::Loc().set, nullptr, 0);
}
void GameText_InitStyles() {}
void GameText_InitSpreadsheets() {}
void GameText_InitDisplayHandlers() { DISPLAYEVENT_HANDLER::Register(&game_text_init_local::display_handler); }
void GameText_InitOverlayText() {}
void GameText_InitSpreadsheetHeaps() {}
void GameText_InitSpreadsheetStore() {}
void GameText_InitTables() {}
void GameText_SetSpreadsheetHeap(KZHEAPINTERFACE* heap) { game_text_init_local::spreadsheet_heap = heap; }
KZHEAPINTERFACE* GameText_GetSpreadsheetHeap() { return game_text_init_local::spreadsheet_heap; }
void GameText_RegisterUniformArtHandler() {
  Util_RegisterResourceHandler(&game_text_init_local::uniform_art_handler);
}
void GameText_RegisterVegasLightingHandler() {
  Util_RegisterResourceHandler(&game_text_init_local::vegas_lighting_handler);
}
