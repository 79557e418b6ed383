// The button glyph tables of the shared menu text: the font table and the
// glyph (icon) table of the UI package, installed in the shared menu text,
// and the "live" glyph rows that texts name (such as "|IG_PRIMARY|"): when
// the kind of the connected controllers changes, the matching artwork rows
// are copied into them; two live rows cycle through three frames each,
// every third of a second. A copy keeps the live row's command hash, so
// texts still find it by its own command. Main thread only.
#pragma once
#include <cstdint>

#include "ui/text/ui_text.h"

constexpr uint32_t GAMETEXT_TABLE_CONTEXT = 0x0DEED657u;
constexpr int32_t GAMETEXT_SOURCE_GLYPHS = 78;
constexpr int32_t GAMETEXT_LIVE_GLYPHS = 96;
// Command hashes of live rows 15 and 30.
constexpr uint32_t GAMETEXT_GLYPH_PRIMARY = 0x02BC005Au;  // "IG_PRIMARY"
constexpr uint32_t GAMETEXT_GLYPH_SPINNER = 0x6825C6AEu;

// Loads and installs the tables (once until reset).
void GameText_InitGlyphTables();
void GameText_ResetGlyphTables();
// The shared menu text lets go of its tables (before their package goes)
// and the next GameText_InitGlyphTables installs again.
void GameText_ReleaseGlyphTables();
// 1 when the shared menu text's tables are the localisation set's, which
// stays loaded when the front end's packages go.
int32_t GameText_AreGlyphTablesResident();
void GameText_UpdateGlyphTables(float seconds);
// 1 when both rows exist and were copied.
int32_t GameText_CopyGlyphRow(uint32_t live_index, uint32_t source_index);
// The command hashes of the source and live rows (0 outside the tables).
uint32_t GameText_GetSourceGlyphHash(int32_t index);
uint32_t GameText_GetLiveGlyphHash(int32_t index);
// The resolved rows (null where the glyph table lacks the command).
KZUITEXT_ICON_ENTRY* GameText_GetLiveGlyph(int32_t index);
KZUITEXT_ICON_ENTRY* GameText_GetSourceGlyph(int32_t index);

// The loaded tables (checked; null and 0 when missing or refused).
KZUITEXT_FONT_ENTRY* GameText_GetLoadedFontTable(uint32_t* count);
KZUITEXT_ICON_ENTRY* GameText_GetLoadedGlyphTable(uint32_t* count);
// Line advance and glyph-cell height of the loaded font row of the hash; 0
// when not loaded or not there.
float GameText_GetFontLineHeight(uint32_t font_hash);
float GameText_GetFontGlyphHeight(uint32_t font_hash);
