#include "ui/text/game_text_init.h"

#include "engine/resource/resource_registry.h"

namespace game_text_init_local {
GAMETEXT_DISPLAYEVENTHANDLER display_handler;
KZHEAPINTERFACE* spreadsheet_heap = nullptr;
UNIFORM_ART_RESOURCE_HANDLER uniform_art_handler;
VEGASLIGHTING_HANDLER vegas_lighting_handler;
}  // namespace game_text_init_local

void GameText_LoadLocalisation() {}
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
