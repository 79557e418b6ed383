/*
 * Installs the loaded font and glyph tables in the shared menu text, finds the rows for two fixed
 * lists of command hashes, and then changes button artwork by copying source rows over live rows
 * inside the loaded table. The row pointers are kept in one state object and point into package
 * memory, so initialisation has to follow the package's loading and the release has to precede its
 * unloading. The per-frame update compares the controller kind, applies a remap list when it
 * changed, and steps two small animations.
 */
#include "ui/text/glyph_tables.h"

#include <cstring>

#include "engine/resource/resource_registry.h"
#include "league/game_mode/settings/controller_glyphs.h"
#include "ui/text/game_text_draw.h"

namespace glyph_tables_local {

// The remap lists and the animation name these rows by position, so moving a hash changes which
// artwork is copied.
constexpr uint32_t SOURCE[GAMETEXT_SOURCE_GLYPHS] = {
    0x83C757D6u, 0xBAD27698u, 0x78B46A43u, 0x30D8A3DAu, 0x2AB2718Bu, 0xFEF34E54u, 0xB3BB2031u, 0x67FA1FEEu,
    0xC4BC10A7u, 0x10FD2F78u, 0x7AF1FDE0u, 0xAD743E69u, 0x53B670DDu, 0x89ED73C2u, 0xEA587DEBu, 0x8CC00AB8u,
    0x098120E5u, 0x6457974Eu, 0xEDEFEA21u, 0x16D89226u, 0x7040E575u, 0xECA81E07u, 0xF754E617u, 0x4F930A70u,
    0x8A096CE6u, 0x85549570u, 0xAADE4A52u, 0xF3FAD79Cu, 0x1FDB10D7u, 0x79436784u, 0x261BDF0Fu, 0x24782B53u,
    0xBD717AE9u, 0xCA764A7Fu, 0xAE7B707Au, 0x377221C0u, 0x40751156u, 0x8C941C83u, 0x71F6E5F9u, 0x06F1D56Fu,
    0x159D4D39u, 0x5B4E3CE9u, 0xA141018Au, 0x6B2C3184u, 0x91230CE7u, 0xF52E1D2Au, 0x9C1F3E33u, 0x84EBFB74u,
    0xF983401Cu, 0x39DCD147u, 0xF729E58Eu, 0x1D62A6BBu, 0xC9239964u, 0x846BF701u, 0x502AC8DEu, 0xF36CC797u,
    0x272DF848u, 0x1630994Bu, 0xEC1C856Du, 0x549ADC7Fu, 0x637B3BECu, 0x6D2F0C06u, 0x4CDE9528u, 0x4587D62Eu,
    0xDBE30D75u, 0x59ACFE1Fu, 0xB2EE674Du, 0x66AF5892u, 0x2BE736F7u, 0xFFA60928u, 0x5CE00661u, 0x88A139BEu,
    0x9196BF82u, 0x0E23595Fu, 0x9CAFB223u, 0xAB4E55B0u, 0xC3AA1797u, 0x267C7A29u,
};
// Positions matter here too: rows 15 and 30 are the ones whose hashes the header repeats as
// constants, and rows 30 and 31 are the animated ones.
constexpr uint32_t LIVE[GAMETEXT_LIVE_GLYPHS] = {
    0xF0BEDA76u, 0x87DC4695u, 0xDD2F49C4u, 0xC2581394u, 0x22C83642u, 0xF689099Du, 0xBBC167F8u, 0x6F805827u,
    0xCCC6576Eu, 0x188768B1u, 0xEB6711C7u, 0x08EF1DEEu, 0x585EFA1Cu, 0x20CFFD7Du, 0x172E1AEEu, 0x02BC005Au,
    0xD8EBE4F3u, 0xBDF52B97u, 0x9EFE7E85u, 0xFFF0C41Fu, 0x2BB1FBC0u, 0x66F995A5u, 0xB2B8AA7Au, 0x11FEA533u,
    0xC5BF9AECu, 0x818B9758u, 0x68357FBDu, 0x04F8970Du, 0xD2CD2751u, 0xE52CC0C2u, 0x6825C6AEu, 0x0D98B8C5u,
    0x9138C0B1u, 0xD3912E46u, 0x524B929Eu, 0xF7441410u, 0x7962A0F6u, 0x9906CAFAu, 0xF8E53990u, 0xAA85A015u,
    0xD98B246Au, 0xF2D284F4u, 0x0724163Bu, 0x87103E0Eu, 0x78FD5F86u, 0x249FC93Bu, 0x6836C0E6u, 0x85B6AADCu,
    0xBB02187Du, 0xC5357D4Cu, 0x0BF85E5Au, 0x4BA827D6u, 0x2EDF7B49u, 0x647871D2u, 0x7E1F5713u, 0x487785D8u,
    0x84960E7Au, 0x3470BB13u, 0x2EEE79C8u, 0x1DA7E627u, 0x744F5592u, 0xB52FC91Au, 0x81ABF68Au, 0x132FA764u,
    0x5FAE2015u, 0xE2CBF424u, 0x90E98E4Eu, 0x923C6794u, 0x0B35362Eu, 0x7C3206B8u, 0xE256931Bu, 0x9551A38Du,
    0xD9272485u, 0x746597BCu, 0x6A03F4D4u, 0x37277567u, 0x46CB2816u, 0xD38FC043u, 0x0C286A1Bu, 0x4C8D235Eu,
    0xD58472E4u, 0xA2834272u, 0x3CE7D7D1u, 0x4BE0E747u, 0xD2E9B6FDu, 0xA5EE866Bu, 0x35519BFAu, 0xD540C280u,
    0x4C49933Au, 0x3B4EA3ACu, 0xA52A360Fu, 0xD22D0699u, 0x4B245723u, 0xDA547180u, 0xD9ABDACCu, 0x0C3FE04Bu,
};

// Remap lists by kind: {live first, source first, count}.
struct COPY {
  uint8_t live, source, count;
};
// The first entry copies source rows 62 to 73 into live rows 0 to 11. Each of the three lists
// covers live rows 0 to 29 once, so a change of kind leaves no artwork of the previous kind among
// them.
constexpr COPY KIND1[] = {{0, 62, 12}, {13, 74, 1}, {14, 75, 1}, {12, 76, 1}, {15, 47, 12}, {28, 59, 1}, {29, 60, 1}, {27, 61, 1}};
constexpr COPY KIND2[] = {{0, 47, 12}, {13, 59, 1}, {14, 60, 1}, {12, 61, 1}, {15, 47, 12}, {28, 59, 1}, {29, 60, 1}, {27, 61, 1}};
constexpr COPY KIND3[] = {{0, 0, 12}, {13, 12, 1}, {14, 17, 1}, {12, 26, 1}, {15, 0, 12}, {28, 12, 1}, {29, 17, 1}, {27, 26, 1}};

// A third of a second as the timers compare it.
constexpr uint32_t kFrameBits = 0x3EAAAA9Fu;

// The pointers stay null for commands that the glyph table lacks, and GameText_CopyGlyphRow skips
// those rows.
struct STATE {
  int32_t initialised = 0;
  int32_t kind = 3;
  float timer[2] = {};
  uint32_t counter[2] = {};
  KZUITEXT_ICON_ENTRY* source[GAMETEXT_SOURCE_GLYPHS] = {};
  KZUITEXT_ICON_ENTRY* live[GAMETEXT_LIVE_GLYPHS] = {};
};
STATE state;

// The table item of the UI package; its handler checked count, size and
// order when it bound (a refused table reads as count 0).
template <typename ENTRY>
ENTRY* Loaded(uint32_t type, uint32_t header, uint32_t* count) {
  // Cleared first, so that a failed lookup leaves the caller with 0 rows.
  if (count) *count = 0;
  auto* data = static_cast<uint8_t*>(Util_FindResource(KZUITEXT_DATA_KIND, GAMETEXT_TABLE_CONTEXT, type, type, 0, nullptr, 0));
  // The front end's UI package holds them where the language package has none.
  if (!data) data = static_cast<uint8_t*>(Util_FindResource(KZUITEXT_DATA_KIND, 0, type, type, 0, nullptr, 0));
  if (!data) return nullptr;
  uint32_t n;
  // The item starts with a 32-bit row count; the rows begin after the header, whose size the
  // caller gives.
  std::memcpy(&n, data, 4);
  if (count) *count = n;
  // An empty table gives null, so callers can treat it like one that was not found.
  return n ? reinterpret_cast<ENTRY*>(data + header) : nullptr;
}

float FrameLength() {
  float f;
  std::memcpy(&f, &kFrameBits, 4);
  return f;
}

// A row that cannot be copied is skipped and the rest of the run goes on.
void Apply(const COPY* list, int32_t n) {
  for (int32_t i = 0; i < n; ++i)
    for (int32_t k = 0; k < list[i].count; ++k) GameText_CopyGlyphRow(list[i].live + k, list[i].source + k);
}

}  // namespace glyph_tables_local

KZUITEXT_FONT_ENTRY* GameText_GetLoadedFontTable(uint32_t* count) {
  return glyph_tables_local::Loaded<KZUITEXT_FONT_ENTRY>(KZUITEXT_FONT_RESOURCE_TYPE, KZUITEXT_FONT_TABLE_HEADER, count);
}

KZUITEXT_ICON_ENTRY* GameText_GetLoadedGlyphTable(uint32_t* count) {
  return glyph_tables_local::Loaded<KZUITEXT_ICON_ENTRY>(KZUITEXT_ICON_RESOURCE_TYPE, KZUITEXT_ICON_TABLE_HEADER, count);
}

namespace glyph_tables_local {
// The table is looked up on each call and no pointer is kept, so the font metrics can be read
// without GameText_InitGlyphTables having run.
const KZUITEXT_FONT_ENTRY* FontRow(uint32_t hash) {
  uint32_t n = 0;
  const KZUITEXT_FONT_ENTRY* rows = GameText_GetLoadedFontTable(&n);
  for (uint32_t i = 0; rows && i < n; ++i)
    if (rows[i].key == hash) return &rows[i];
  return nullptr;
}
}  // namespace glyph_tables_local

float GameText_GetFontLineHeight(uint32_t font_hash) {
  const KZUITEXT_FONT_ENTRY* r = glyph_tables_local::FontRow(font_hash);
  return r ? r->metrics[0] : 0.0f;
}

float GameText_GetFontGlyphHeight(uint32_t font_hash) {
  const KZUITEXT_FONT_ENTRY* r = glyph_tables_local::FontRow(font_hash);
  return r ? r->metrics[3] : 0.0f;
}

void GameText_InitGlyphTables() {
  namespace L = glyph_tables_local;
  // The flag is also set when no table was found, so a later attempt needs a reset or release
  // first.
  if (L::state.initialised) return;
  L::state.kind = 3;
  uint32_t font_count = 0, glyph_count = 0;
  KZUITEXT_FONT_ENTRY* fonts = GameText_GetLoadedFontTable(&font_count);
  KZUITEXT_ICON_ENTRY* glyphs = GameText_GetLoadedGlyphTable(&glyph_count);
  GAMETEXT* text = GameText_GetMenuText();
  text->SetFontTable(font_count, fonts, 1.0f, 0);
  text->SetIconTable(glyph_count, glyphs, 0);
  text->delimiter = u'|';
  // The icon table must be installed by now, because FindIcon searches the text's own table.
  for (int32_t i = 0; i < GAMETEXT_SOURCE_GLYPHS; ++i) L::state.source[i] = text->FindIcon(L::SOURCE[i]);
  for (int32_t i = 0; i < GAMETEXT_LIVE_GLYPHS; ++i) L::state.live[i] = text->FindIcon(L::LIVE[i]);
  // These match the first run of KIND3. As the kind already stands at 3, the update applies no
  // list until another kind is reported, and the other live rows below 30 keep the artwork they
  // were loaded with.
  GameText_CopyGlyphRow(0, 0);
  GameText_CopyGlyphRow(3, 3);
  L::state.initialised = 1;
}

// Clears the flag only; the menu text holds its tables until the next initialisation or a release.
void GameText_ResetGlyphTables() { glyph_tables_local::state.initialised = 0; }

void GameText_ReleaseGlyphTables() {
  GAMETEXT* text = GameText_GetMenuText();
  text->SetFontTable(0, nullptr, 1.0f, 0);
  text->SetIconTable(0, nullptr, 0);
  GameText_ResetGlyphTables();
}

int32_t GameText_AreGlyphTablesResident() {
  const GAMETEXT* text = GameText_GetMenuText();
  if (!text->fonts) return 0;
  // Looks only in the language package's context, not in the fallback that Loaded also tries. The
  // installed pointer is past the header, so the header size is added before comparing.
  const void* resident = Util_FindResource(KZUITEXT_DATA_KIND, GAMETEXT_TABLE_CONTEXT, KZUITEXT_FONT_RESOURCE_TYPE,
                                           KZUITEXT_FONT_RESOURCE_TYPE, 0, nullptr, 0);
  return resident && static_cast<const uint8_t*>(resident) + KZUITEXT_FONT_TABLE_HEADER ==
                         reinterpret_cast<const uint8_t*>(text->fonts)
             ? 1
             : 0;
}

int32_t GameText_CopyGlyphRow(uint32_t live_index, uint32_t source_index) {
  namespace L = glyph_tables_local;
  // The indices are unsigned, so a negative value passed in becomes very large and is refused
  // here.
  if (live_index >= GAMETEXT_LIVE_GLYPHS || source_index >= GAMETEXT_SOURCE_GLYPHS) return 0;
  KZUITEXT_ICON_ENTRY* to = L::state.live[live_index];
  const KZUITEXT_ICON_ENTRY* from = L::state.source[source_index];
  if (!to || !from) return 0;
  // The first 4 bytes hold the row's command hash and stay; the other 44 are replaced. Equal
  // pointers are left out because memcpy must not be given overlapping memory.
  if (to != from) std::memcpy(reinterpret_cast<uint8_t*>(to) + 4, reinterpret_cast<const uint8_t*>(from) + 4, 44);
  return 1;
}

uint32_t GameText_GetSourceGlyphHash(int32_t i) {
  return i >= 0 && i < GAMETEXT_SOURCE_GLYPHS ? glyph_tables_local::SOURCE[i] : 0u;
}
uint32_t GameText_GetLiveGlyphHash(int32_t i) {
  return i >= 0 && i < GAMETEXT_LIVE_GLYPHS ? glyph_tables_local::LIVE[i] : 0u;
}

KZUITEXT_ICON_ENTRY* GameText_GetLiveGlyph(int32_t i) {
  return i >= 0 && i < GAMETEXT_LIVE_GLYPHS ? glyph_tables_local::state.live[i] : nullptr;
}
KZUITEXT_ICON_ENTRY* GameText_GetSourceGlyph(int32_t i) {
  return i >= 0 && i < GAMETEXT_SOURCE_GLYPHS ? glyph_tables_local::state.source[i] : nullptr;
}

void GameText_UpdateGlyphTables(float dt) {
  namespace L = glyph_tables_local;
  const int32_t kind = GameMode_GetControllerGlyphKind();
  if (kind != L::state.kind) {
    // Stored before the switch, so a kind without a list leaves the artwork as it is and is not
    // tried again each frame.
    L::state.kind = kind;
    switch (kind) {
      case 1: L::Apply(L::KIND1, 8); break;
      case 2: L::Apply(L::KIND2, 8); break;
      case 3: L::Apply(L::KIND3, 8); break;
      default: break;
    }
  }
  for (int32_t a = 0; a < 2; ++a) {
    L::state.timer[a] += dt;
    if (L::state.timer[a] > L::FrameLength()) {
      // Time beyond the limit is dropped, so one long frame advances the animation by a single
      // step.
      L::state.timer[a] = 0.0f;
      L::state.counter[a] = (L::state.counter[a] + 1) % 3;
      // Live row 30 cycles through source rows 31 to 33 and live row 31 through 34 to 36. From
      // counter 0 the first step copies 32, then 33, then 31.
      GameText_CopyGlyphRow(30 + a, (a == 0 ? 31 : 34) + L::state.counter[a]);
    }
  }
}
