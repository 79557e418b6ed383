// Writer of UI packages: element trees in their stored form (element
// records of 64 bytes in pre-order, then each element's event-group array,
// groups, command-list arrays, lists, command bytes and texts, every
// pointer self-relative), and packages of element items. Tests build their
// trees with it; the made-up front end "VelkoFrontend.iff" holds a title
// tree and a menu tree with a highlight element.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct PACKAGE_DESCRIPTION;

namespace ui_writer {

struct ARG {
  uint32_t type_index;  // index into the value-type table: 0 FLOAT .. 6 STRING
  uint32_t value;       // FLOAT bits, INT, HASH; 0 for the pointer kinds
  std::u16string text;  // STRING and EXPRESSION
};
ARG Float(float v);
ARG Int(int32_t v);
ARG Hash(uint32_t v);
ARG Name(const char* upper_case_word);  // HASH of the name hash
ARG String(const std::u16string& text);
ARG Expression(const std::u16string& path);

struct COMMAND {
  uint32_t opcode;
  std::vector<ARG> args;  // at most 3
};
struct LIST {
  uint32_t event;
  std::vector<COMMAND> commands;
  // >= 0: this slot points at the list of that number (lists numbered in
  // writing order) instead of a list of its own.
  int32_t same_as = -1;
};
struct GROUP {
  uint32_t state;
  std::vector<LIST> lists;  // sorted by event when written
};
struct ELEMENT {
  uint32_t name = 0;
  uint32_t alias = 0;
  uint32_t kind = 0;
  int8_t priority = 0;
  uint8_t flag_byte = 0;
  uint16_t flags = 0;
  std::vector<GROUP> groups;  // sorted by state when written
  std::vector<ELEMENT> children;
};

// The stored bytes of a tree rooted at root (offset 0).
std::vector<uint8_t> UiWriter_BuildTree(const ELEMENT& root);
// A package with one element item per tree, named by the root's name.
int UiWriter_BuildPackage(const std::vector<ELEMENT>& trees, std::vector<uint8_t>* out);
// "updateinfo.iff": the header word and entries of four words.
int UiWriter_BuildUpdateInfo(uint32_t header, const std::vector<std::vector<uint32_t>>& entries, std::vector<uint8_t>* out);

// Font and icon (glyph) tables as the UI text binds them: a count, 12
// unread bytes (fonts only), then 64- or 48-byte entries sorted by key; the
// fields that installing fills in are written as 0.
struct FONT_ROW {
  uint32_t key = 0;
  uint32_t context_hash = 0;  // 0: any context
  uint32_t name_hash = 0;     // of the font resource (a scene of type 0xBEE27B85)
  float size = 1.0f;
};
struct ICON_ROW {
  uint32_t key = 0;
  uint32_t name_hash = 0;  // of the texture
  uint32_t context_hash = 0;
  float size = 1.0f;
  float rect[4] = {0, 0, 1, 1};
  float place_x = 0.0f, place_y = 0.0f;
  uint32_t keep_colour = 1;
};
std::vector<uint8_t> UiWriter_BuildFontTable(std::vector<FONT_ROW> rows);
std::vector<uint8_t> UiWriter_BuildIconTable(std::vector<ICON_ROW> rows);
// The front end's glyph rows: every source and live row of the button
// glyph tables and the grey glyph, cut from the atlas "UIGLYPHS" (32 x 32,
// a 4 x 4 grid of 8 x 8 cells: the artwork of controller kinds 3, 2 and 1,
// three spinner frames, the stored live artwork); and the atlas's texels
// (A8R8G8B8, row 0 the top).
constexpr uint32_t UIWRITER_GLYPH_ATLAS_SIZE = 32;
std::vector<ICON_ROW> UiWriter_FrontEndGlyphs();
std::vector<uint32_t> UiWriter_GlyphAtlasTexels();
// The cell (0..15) a source or live row is cut from.
int32_t UiWriter_SourceGlyphCell(int32_t source_index);

// The front end's trees: "TITLE" (its shown event sets "SHOWN" to 1, its
// "SELECT" event sets "SELECTED" to 1 and posts "HIGHLIGHT" to the menu's
// highlight) and "MENU" with the element "HIGHLIGHT" (its "HIGHLIGHT"
// event increments "INDEX").
std::vector<ELEMENT> UiWriter_FrontEndTrees();
// "ROSTER": the set-up screen's roster sheet, a basic spreadsheet (600 x 200
// from (-300, -70), visible once shown, rows selected one at a time) of one
// page of the player data kind for the home side (screens may point it at
// the away side), with five sortable columns: name, position, overall,
// value tier and a composite rating.
ELEMENT UiWriter_RosterSheetTree();
// The default UI font: a font resource (a scene of type 0xBEE27B85 named
// 0x4D0E3361) whose font has the codes 32..127 of the engine's built-in
// 8 x 16 glyph table (advance 8, line height 16; any other code draws '?'),
// one 128 x 128 page drawn from that table and the glyph material
// "glyphs" with one quad per glyph.
std::vector<uint8_t> UiWriter_BuildUiFontScene();
// The shared menu text's resources, in four blocks appended to d: the font
// table naming the default UI font as 0x4D0E3361, the glyph table, the
// glyphs' atlas texture and the font's scene; every row names its resource
// in context_hash (0: any context). 0 when the font cannot be built.
int UiWriter_AddTextTables(PACKAGE_DESCRIPTION* d, uint32_t context_hash);
// "VelkoFrontend.iff": the trees (the roster sheet among them), with
// with_text_tables the text tables above (the shipped package leaves them to
// the localisation set; fixtures that load the front end alone keep them),
// the normal spreadsheets' six timed scenes (no parts), then what each added
// part adds (in blocks of its own, after these).
int UiWriter_BuildFrontEnd(std::vector<uint8_t>* out, int with_text_tables = 1);
// A further part of the front end: adds its blocks and items; 0 fails the build.
using FRONT_END_PART = int (*)(PACKAGE_DESCRIPTION* d);
void UiWriter_AddFrontEndPart(FRONT_END_PART part);
// Seeds of the text-table fuzz target: a selector byte (0 fonts, 1 icons)
// then a table's bytes.
std::vector<std::vector<uint8_t>> UiWriter_TextTableSeeds();

}  // namespace ui_writer
