/*
 * Turns UI element trees, update entries, font and icon tables, a glyph atlas and the UI font
 * scene into their stored bytes and packs them into packages. Builders produce
 * position-independent images whose pointers are offsets from their own fields, and the AddItem
 * and AddTexture helpers place such images in blocks and register items for them. An item names
 * its block by position in its offsets list, so blocks must be pushed in the order those positions
 * were given out. UiWriter_BuildFrontEnd ties it together: trees first, then optional text tables,
 * sheet scenes and finally the registered parts.
 */
#include "tools/ui/ui_writer.h"

#include <algorithm>
#include <cstring>

#include "engine/hash/name_hash.h"
#include "engine/diag/debug_text.h"
#include "engine/resource/resource_context.h"
#include "render/resource/texture.h"
#include "tools/font/font_writer.h"
#include "tools/scene/scene_writer.h"
#include "render/resource/texture_handler.h"
#include "tools/package/package_writer.h"
#include "ui/text/glyph_tables.h"
#include "tools/package/texture_record.h"

namespace ui_writer {

namespace {

constexpr uint32_t kElementType = 0x637FB88Au;
constexpr uint32_t kUpdateInfoType = 0x539910EDu;
constexpr uint32_t kUpdateInfoName = 0xF7459457u;
constexpr uint32_t kElementBytes = 64;

// A tree node with its links as indices into the flat list, -1 for none. The element pointer
// borrows from the caller's tree, which must outlive the list.
struct FLAT {
  const ELEMENT* e;
  int32_t parent = -1, first_child = -1, next = -1, prev = -1;
};

// Lists the tree parent first, then each child with its whole subtree. A root with children A
// (holding A1) and B gives indices 0, 1, 2, 3: the root's first child is 1, A's next is 3 and B's
// previous is 1.
void Flatten(const ELEMENT& e, int32_t parent, std::vector<FLAT>* out) {
  const int32_t me = static_cast<int32_t>(out->size());
  out->push_back({&e, parent});
  int32_t previous = -1;
  for (const ELEMENT& c : e.children) {
    // The recursive call pushes the child before anything else, so the current size is already its
    // index.
    const int32_t child = static_cast<int32_t>(out->size());
    if (previous < 0) (*out)[me].first_child = child;
    else (*out)[previous].next = child;
    // The recursion can reallocate the list, so entries are reached by index, never through a kept
    // reference. The child's own entry exists only after this call, which is why its previous link
    // is set afterwards.
    Flatten(c, me, out);
    (*out)[child].prev = previous;
    previous = child;
  }
}

void Put32(std::vector<uint8_t>& b, uint32_t at, uint32_t v) { std::memcpy(&b[at], &v, 4); }
void Pad(std::vector<uint8_t>& b, uint32_t alignment) {
  while (b.size() % alignment) b.push_back(0);
}
// Returns an offset rather than a pointer because later growth may move the buffer. New bytes are
// zero, so a field nobody fills reads as zero or as no link.
uint32_t Append(std::vector<uint8_t>& b, uint32_t bytes) {
  const uint32_t at = static_cast<uint32_t>(b.size());
  b.resize(b.size() + bytes, 0);
  return at;
}
// Stores the distance from the field plus one, which leaves zero free to mean no link. Field 28
// pointing at 64 holds 37; a backward link wraps, so field 104 pointing at 0 holds 0xFFFFFF99,
// that is -103.
void Link(std::vector<uint8_t>& b, uint32_t field, uint32_t target) { Put32(b, field, target - field + 1u); }

}  // namespace

// Keeps the float's bit pattern unchanged in the value word: 1.0f is stored as 0x3F800000.
ARG Float(float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, 4);
  return {0, bits, {}};
}
ARG Int(int32_t v) { return {1, static_cast<uint32_t>(v), {}}; }
ARG Hash(uint32_t v) { return {2, v, {}}; }
ARG Name(const char* word) { return Hash(Util_HashString(word, 0x7FFFFFFF)); }
// The value stays zero here; UiWriter_BuildTree overwrites that word with a link once it has
// placed the text.
ARG String(const std::u16string& text) { return {6, 0, text}; }
ARG Expression(const std::u16string& path) { return {4, 0, path}; }

// Lays out all element records first, at index times 64, so links between elements can be written
// before any variable-sized data exists. A second pass appends groups, lists, commands and texts
// behind them and links them back.
std::vector<uint8_t> UiWriter_BuildTree(const ELEMENT& root) {
  std::vector<FLAT> flat;
  Flatten(root, -1, &flat);
  std::vector<uint8_t> b(flat.size() * kElementBytes, 0);
  const auto at = [](int32_t i) { return static_cast<uint32_t>(i) * kElementBytes; };
  // Positions a list's same_as refers to. They count records across the whole tree in the order
  // written, after sorting: if the first group holds events 9 and 5, event 5 becomes entry 0. A
  // shared list adds no entry.
  std::vector<uint32_t> lists;  // offsets in writing order
  for (size_t i = 0; i < flat.size(); ++i) {
    const ELEMENT& e = *flat[i].e;
    const uint32_t r = at(static_cast<int32_t>(i));
    Put32(b, r + 0, e.name);
    Put32(b, r + 4, e.alias);
    Put32(b, r + 8, e.kind);
    // Only the group count is written now; the link beside it at +20 follows in the second pass
    // and stays zero for an element without groups.
    Put32(b, r + 16, static_cast<uint32_t>(e.groups.size()));
    b[r + 24] = static_cast<uint8_t>(e.priority);
    b[r + 25] = e.flag_byte;
    std::memcpy(&b[r + 26], &e.flags, 2);
    if (flat[i].first_child >= 0) Link(b, r + 28, at(flat[i].first_child));
    if (flat[i].next >= 0) Link(b, r + 32, at(flat[i].next));
    if (flat[i].prev >= 0) Link(b, r + 36, at(flat[i].prev));
    if (flat[i].parent >= 0) Link(b, r + 40, at(flat[i].parent));
  }
  for (size_t i = 0; i < flat.size(); ++i) {
    std::vector<GROUP> groups = flat[i].e->groups;
    if (groups.empty()) continue;
    // Sorting works on a copy, so the caller's tree keeps its order while the stored groups ascend
    // by state.
    std::sort(groups.begin(), groups.end(), [](const GROUP& a, const GROUP& c) { return a.state < c.state; });
    const uint32_t r = at(static_cast<int32_t>(i));
    Pad(b, 4);
    const uint32_t array = Append(b, 4 * static_cast<uint32_t>(groups.size()));
    Link(b, r + 20, array);
    for (size_t g = 0; g < groups.size(); ++g) {
      std::vector<LIST> ls = groups[g].lists;
      // The stable sort keeps lists of the same event in the order they were given.
      std::stable_sort(ls.begin(), ls.end(), [](const LIST& a, const LIST& c) { return a.event < c.event; });
      const uint32_t group = Append(b, 12);
      Link(b, array + 4 * static_cast<uint32_t>(g), group);
      Put32(b, group, groups[g].state);
      Put32(b, group + 4, static_cast<uint32_t>(ls.size()));
      // A group without lists is still stored, with count zero and no link.
      if (ls.empty()) continue;
      const uint32_t list_array = Append(b, 4 * static_cast<uint32_t>(ls.size()));
      Link(b, group + 8, list_array);
      for (size_t l = 0; l < ls.size(); ++l) {
        const LIST& list = ls[l];
        // Sharing works only backwards, to a record already written; a negative or later index
        // falls through and writes a record of its own. A shared entry takes over that record's
        // event along with its commands, since list.event has then served only for sorting.
        if (list.same_as >= 0 && static_cast<size_t>(list.same_as) < lists.size()) {
          Link(b, list_array + 4 * static_cast<uint32_t>(l), lists[static_cast<size_t>(list.same_as)]);
          continue;
        }
        const uint32_t record = Append(b, 12);
        lists.push_back(record);
        Link(b, list_array + 4 * static_cast<uint32_t>(l), record);
        Put32(b, record, list.event);
        // The count occupies the bits above bit 0, which stays clear: three commands are stored as
        // 6.
        Put32(b, record + 4, static_cast<uint32_t>(list.commands.size()) << 1);
        if (list.commands.empty()) continue;
        std::vector<uint32_t> command_at;
        // Commands sit back to back with no offset table, each 4 bytes plus 4 per argument. Texts
        // therefore have to wait until the last command is out, and command_at remembers where
        // each one begins.
        const uint32_t commands = static_cast<uint32_t>(b.size());
        Link(b, record + 8, commands);
        for (const COMMAND& c : list.commands) {
          // Three is the limit of the format: the count has two bits in the first byte, and three
          // type bytes fill the rest of the first word. Arguments beyond the third are left out.
          const uint32_t n = static_cast<uint32_t>(std::min<size_t>(c.args.size(), 3));
          const uint32_t cmd = Append(b, 4 + 4 * n);
          command_at.push_back(cmd);
          // Opcode in the low six bits, argument count in the top two: opcode 4 with two arguments
          // gives 0x84.
          b[cmd] = static_cast<uint8_t>((c.opcode & 0x3Fu) | (n << 6));
          for (uint32_t a = 0; a < n; ++a) {
            b[cmd + 1 + a] = static_cast<uint8_t>(c.args[a].type_index);
            Put32(b, cmd + 4 + 4 * a, c.args[a].value);
          }
        }
        // The texts after the list's commands, each terminated.
        for (size_t k = 0; k < list.commands.size(); ++k) {
          const COMMAND& c = list.commands[k];
          // The bound repeats the limit used when the commands were written, so no link lands
          // outside a command's argument words.
          for (uint32_t a = 0; a < std::min<size_t>(c.args.size(), 3); ++a) {
            const ARG& arg = c.args[a];
            if (arg.type_index != 4 && arg.type_index != 6) continue;
            Pad(b, 2);
            // The extra unit stays zero and terminates the text, so an empty text still takes two
            // bytes.
            const uint32_t text = Append(b, 2 * static_cast<uint32_t>(arg.text.size() + 1));
            std::memcpy(&b[text], arg.text.data(), 2 * arg.text.size());
            Link(b, command_at[k] + 4 + 4 * a, text);
          }
        }
        // Texts may end on a two-byte boundary; this brings the next list record or group back to
        // four.
        Pad(b, 4);
      }
    }
  }
  Pad(b, 4);
  return b;
}

// Each tree starts on a 16-byte boundary and is found by its root's name hash. Its links are
// relative to their own fields, so the bytes can be copied into the block at any such position
// unchanged.
int UiWriter_BuildPackage(const std::vector<ELEMENT>& trees, std::vector<uint8_t>* out) {
  PACKAGE_DESCRIPTION d;
  PACKAGE_WRITER_BLOCK block;
  for (const ELEMENT& tree : trees) {
    while (block.data.size() % 16) block.data.push_back(0);
    PACKAGE_WRITER_ITEM item;
    item.name_hash = tree.name;
    item.type_hash = kElementType;
    item.offsets = {static_cast<uint32_t>(block.data.size())};
    const std::vector<uint8_t> bytes = UiWriter_BuildTree(tree);
    block.data.insert(block.data.end(), bytes.begin(), bytes.end());
    d.items.push_back(item);
  }
  // With no trees the package still gets one block, of 16 zero bytes.
  if (block.data.empty()) block.data.resize(16, 0);
  d.blocks.push_back(block);
  return PackageWriter_Build(d, out);
}

int UiWriter_BuildUpdateInfo(uint32_t header, const std::vector<std::vector<uint32_t>>& entries, std::vector<uint8_t>* out) {
  // A 12-byte head followed by 24-byte entries. At most four words of an entry are filled, so its
  // last 8 bytes stay zero, as do words that a shorter entry lacks.
  std::vector<uint8_t> t(12 + 24 * entries.size(), 0);
  Put32(t, 0, header);
  Put32(t, 4, static_cast<uint32_t>(entries.size()));
  // The link at 8 points to the first entry at 12 and so holds 5; with no entries it stays zero.
  if (!entries.empty()) Link(t, 8, 12);
  for (size_t i = 0; i < entries.size(); ++i)
    for (size_t w = 0; w < 4 && w < entries[i].size(); ++w) Put32(t, static_cast<uint32_t>(12 + 24 * i + 4 * w), entries[i][w]);
  PACKAGE_DESCRIPTION d;
  PACKAGE_WRITER_BLOCK block;
  block.data = t;
  d.blocks.push_back(block);
  PACKAGE_WRITER_ITEM item;
  item.name_hash = kUpdateInfoName;
  item.type_hash = kUpdateInfoType;
  item.offsets = {0};
  d.items.push_back(item);
  return PackageWriter_Build(d, out);
}

std::vector<ELEMENT> UiWriter_FrontEndTrees() {
  constexpr uint32_t kStart = 0x5C695FD4u;  // START_STATE
  constexpr uint32_t kShown = 0x66464B4Au;
  const uint32_t select = Util_HashString("SELECT", 64);
  const uint32_t highlight = Util_HashString("HIGHLIGHT", 64);
  ELEMENT title;
  title.name = Util_HashString("TITLE", 64);
  title.groups = {{kStart,
                   {{kShown, {{1, {Name("SHOWN"), Int(1)}}}},
                    {select, {{1, {Name("SELECTED"), Int(1)}}, {4, {Name("HIGHLIGHT"), Name("HIGHLIGHT")}}}}}}};
  ELEMENT caption;
  caption.name = Util_HashString("TITLE_TEXT", 64);
  caption.groups = {{kStart, {{kShown, {{1, {Name("TEXT"), String(u"BASKETBALL")}}}}}}};
  // Children are copied into their parent, so the caption must be complete before this line.
  title.children = {caption};
  ELEMENT menu;
  menu.name = Util_HashString("MENU", 64);
  ELEMENT mark;
  mark.name = highlight;
  // INDEX is set to 0 under the first event, and the highlight event then passes the same name to
  // opcode 2.
  mark.groups = {{kStart, {{kShown, {{1, {Name("INDEX"), Int(0)}}}}, {highlight, {{2, {Name("INDEX")}}}}}}};
  menu.children = {mark};
  return {title, menu};
}

// Builds one sheet with one page of five columns. Each level keeps its settings as commands in a
// list under the kSettings event, next to the sheet's own kShown list.
ELEMENT UiWriter_RosterSheetTree() {
  constexpr uint32_t kStart = 0x5C695FD4u, kShown = 0x66464B4Au, kSettings = 0x4ECEB9F1u;
  constexpr uint32_t kKind = 0xC576A63Fu, kPageKind = 0x449D3762u, kColumnKind = 0x25A349D8u;
  // A setting is a command with opcode 1 and two arguments, the key's hash and a typed value.
  const auto set = [](uint32_t key, ARG value) { return COMMAND{1, {Hash(key), value}}; };
  ELEMENT sheet;
  sheet.name = Util_HashString("ROSTER", 64);
  sheet.kind = kKind;
  sheet.groups = {{kStart,
                   {{kShown, {{1, {Hash(0xB50DD1C5u), Int(1)}}}},  // visible
                    {kSettings,
                     {set(0x95F194B8u, Float(-300.0f)), set(0xE2F6A42Eu, Float(-70.0f)), set(0x4DDB6A2Bu, Float(600.0f)),
                      set(0xF2E1E039u, Float(200.0f)), set(0x664570E0u, Int(0)), set(0x60861BE3u, Int(0)),
                      set(0x3C02D1CCu, Hash(0x672DB7E3u))}}}}};
  // Name, position, overall, value tier, composite (the offence kind).
  const uint32_t kinds[5] = {0x81068A31u, 0x6782E043u, 0xF25E6F36u, 0xB97F40D7u, 0xE1382ECFu};
  // The widths add up to 560, against the 600 the sheet itself carries under the same key,
  // 0x4DDB6A2B.
  const float widths[5] = {160.0f, 100.0f, 100.0f, 100.0f, 100.0f};
  {
    constexpr uint32_t side = 0x428A08B9u;
    ELEMENT page;
    page.kind = kPageKind;
    page.groups = {{kStart,
                    {{kSettings,
                      {set(0xDC7D620Eu, Hash(0x72D60754u)), set(0xED6CD1B0u, Hash(side)), set(0xD6013EDFu, Int(1)),
                       set(0x88C40F8Du, Int(0)), set(0x8B1BD6F7u, Int(0))}}}}};
    for (int32_t c = 0; c < 5; ++c) {
      ELEMENT column;
      column.kind = kColumnKind;
      // Two settings depend on the column: only the last, the composite, has a nonzero hash under
      // 0x4A64B31E, and only the first, the name, has 0 under 0x47E134FA.
      column.groups = {{kStart,
                        {{kSettings,
                          {set(0x4DDB6A2Bu, Float(widths[c])), set(0xDC7D620Eu, Hash(kinds[c])),
                           set(0x4A64B31Eu, Hash(c == 4 ? 0x4A063532u : 0u)),
                           set(0x873783B1u, Int(1)), set(0x47E134FAu, Int(c == 0 ? 0 : 1))}}}}};
      page.children.push_back(column);
    }
    sheet.children.push_back(page);
  }
  return sheet;
}

namespace {

constexpr uint32_t kFontTableType = 0xC05775EDu;
constexpr uint32_t kIconTableType = 0x4C7B853Au;
constexpr uint32_t kDefaultFont = 0x4D0E3361u;
constexpr uint32_t kGreyGlyph = 0xE47615E1u;
constexpr uint32_t kCell = 8;
constexpr uint32_t kA8R8G8B8 = 21;

void PutF(std::vector<uint8_t>& b, uint32_t at, float v) { std::memcpy(&b[at], &v, 4); }

// The one name that joins icons to their picture: Cut puts it in each icon row and
// UiWriter_AddTextTables gives it to the atlas texture, so both must keep using this function.
uint32_t AtlasHash() { return Util_HashString("UIGLYPHS", KZHASH_NO_LIMIT); }

// Maps a cell to its rectangle in texture coordinates, left, top, right, bottom, with four cells
// to a row. Cell 6 is column 2 of row 1, so it starts at (2/n, 1/n) and spans 1/n each way.
// UiWriter_GlyphAtlasTexels draws by the same arrangement and has to change with it.
ICON_ROW Cut(uint32_t key, int32_t cell) {
  ICON_ROW r;
  r.key = key;
  r.name_hash = AtlasHash();
  const float n = static_cast<float>(UIWRITER_GLYPH_ATLAS_SIZE / kCell);
  r.rect[0] = static_cast<float>(cell % 4) / n;
  r.rect[1] = static_cast<float>(cell / 4) / n;
  r.rect[2] = r.rect[0] + 1.0f / n;
  r.rect[3] = r.rect[1] + 1.0f / n;
  return r;
}

// One 240-byte texture record over its pixels, in blocks first + 1 and
// first + 2 of the package (the records, the pixels).
void AddTexture(PACKAGE_DESCRIPTION* d, size_t first, PACKAGE_WRITER_BLOCK* records, PACKAGE_WRITER_BLOCK* pixels,
                uint32_t hash, uint32_t size, const std::vector<uint32_t>& texels) {
  int32_t made = 0;
  const GFX_TEXTURE t = TextureRecord_Stored(kA8R8G8B8, size, size, 1, hash, 1, 0, &made);
  if (!made) return;
  PACKAGE_WRITER_ITEM item;
  item.name_hash = hash;
  item.type_hash = GFX_TEXTURE_RESOURCE_TYPE;
  while (records->data.size() % 16) records->data.push_back(0);
  // One entry per block up to the pixels, with the earlier blocks marked as unused. With first = 1
  // the list has four entries, and only 2 (record) and 3 (pixels) hold offsets.
  item.offsets.assign(first + 3, KZPACKAGE_NO_OFFSET);
  item.offsets[first + 1] = static_cast<uint32_t>(records->data.size());
  item.offsets[first + 2] = static_cast<uint32_t>(pixels->data.size());
  d->items.push_back(item);
  const auto* at = reinterpret_cast<const uint8_t*>(&t);
  records->data.insert(records->data.end(), at, at + sizeof t);
  const size_t start = pixels->data.size();
  pixels->data.resize(start + ((texels.size() * 4 + 15u) & ~size_t{15}));
  std::memcpy(&pixels->data[start], texels.data(), texels.size() * 4);
}

// An item in block `index` of the package.
void AddItem(PACKAGE_DESCRIPTION* d, size_t index, PACKAGE_WRITER_BLOCK* block, uint32_t name, uint32_t type,
             const std::vector<uint8_t>& bytes) {
  while (block->data.size() % 16) block->data.push_back(0);
  PACKAGE_WRITER_ITEM item;
  item.name_hash = name;
  item.type_hash = type;
  // The list ends at the item's own block, and the blocks before it are marked as unused. The
  // caller has to push this block at exactly that index.
  item.offsets.assign(index + 1, KZPACKAGE_NO_OFFSET);
  item.offsets[index] = static_cast<uint32_t>(block->data.size());
  block->data.insert(block->data.end(), bytes.begin(), bytes.end());
  d->items.push_back(item);
}

}  // namespace

// Stores rows in ascending key order behind a 16-byte head that begins with the count. A row takes
// 64 bytes, so the second starts at 80; only its first 16 bytes are filled and the rest stay zero.
std::vector<uint8_t> UiWriter_BuildFontTable(std::vector<FONT_ROW> rows) {
  std::sort(rows.begin(), rows.end(), [](const FONT_ROW& a, const FONT_ROW& b) { return a.key < b.key; });
  std::vector<uint8_t> b(16 + 64 * rows.size(), 0);
  Put32(b, 0, static_cast<uint32_t>(rows.size()));
  for (size_t i = 0; i < rows.size(); ++i) {
    const uint32_t at = static_cast<uint32_t>(16 + 64 * i);
    Put32(b, at, rows[i].key);
    Put32(b, at + 4, rows[i].context_hash);
    Put32(b, at + 8, rows[i].name_hash);
    PutF(b, at + 12, rows[i].size);
  }
  return b;
}

// Unlike the font table, the head is just the 4-byte count, so rows start at 4 and the second at
// 52. Of a row's 48 bytes the last four stay zero.
std::vector<uint8_t> UiWriter_BuildIconTable(std::vector<ICON_ROW> rows) {
  std::sort(rows.begin(), rows.end(), [](const ICON_ROW& a, const ICON_ROW& b) { return a.key < b.key; });
  std::vector<uint8_t> b(4 + 48 * rows.size(), 0);
  Put32(b, 0, static_cast<uint32_t>(rows.size()));
  for (size_t i = 0; i < rows.size(); ++i) {
    const uint32_t at = static_cast<uint32_t>(4 + 48 * i);
    const ICON_ROW& r = rows[i];
    Put32(b, at, r.key);
    Put32(b, at + 4, r.name_hash);
    Put32(b, at + 8, r.context_hash);
    PutF(b, at + 12, r.size);
    for (int k = 0; k < 4; ++k) PutF(b, at + 16 + 4 * static_cast<uint32_t>(k), r.rect[k]);
    PutF(b, at + 32, r.place_x);
    PutF(b, at + 36, r.place_y);
    Put32(b, at + 40, r.keep_colour);
  }
  return b;
}

int32_t UiWriter_SourceGlyphCell(int32_t i) {
  // Two runs of three frames share cells 3 to 5: glyphs 31, 32, 33 and again 34, 35, 36 map to 3,
  // 4, 5.
  if (i >= 31 && i <= 36) return 3 + (i - 31) % 3;  // the two spinners' frames
  if (i >= 62 && i <= 76) return 2;                 // kind 1: keys
  if (i >= 47 && i <= 61) return 1;                 // kind 2
  return 0;                                         // kind 3
}

// Makes a row for each source glyph, then each live glyph, then the grey one. The context hash is
// not set here; UiWriter_AddTextTables fills it in before storing the rows.
std::vector<ICON_ROW> UiWriter_FrontEndGlyphs() {
  std::vector<ICON_ROW> rows;
  for (int32_t i = 0; i < GAMETEXT_SOURCE_GLYPHS; ++i) rows.push_back(Cut(GameText_GetSourceGlyphHash(i), UiWriter_SourceGlyphCell(i)));
  // Live glyphs 30 and 31 use the first spinner frame, the others the plain disc.
  for (int32_t i = 0; i < GAMETEXT_LIVE_GLYPHS; ++i) rows.push_back(Cut(GameText_GetLiveGlyphHash(i), i == 30 || i == 31 ? 3 : 6));
  rows.push_back(Cut(kGreyGlyph, 6));
  return rows;
}

// Draws seven 8-texel cells, four to a row, so the atlas must be at least 32 texels wide. Texels
// outside these cells and their shapes stay zero, fully clear.
std::vector<uint32_t> UiWriter_GlyphAtlasTexels() {
  const uint32_t n = UIWRITER_GLYPH_ATLAS_SIZE;
  std::vector<uint32_t> t(n * n, 0);
  // Discs for the pads, a square key cap, a disc with a dark wedge that
  // turns a third each spinner frame, a plain white disc.
  const uint32_t colours[7] = {0xFF20C040u, 0xFF3060E0u, 0xFFB0B0B0u, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
  for (uint32_t cell = 0; cell < 7; ++cell)
    for (uint32_t y = 0; y < kCell; ++y)
      for (uint32_t x = 0; x < kCell; ++x) {
        // Doubling puts the centre between texels 3 and 4 without fractions: x runs over -7, -5
        // ... 7. At x = 0 even the nearest row gives 49 + 1 = 50, over the limit of 49, so a disc
        // covers texels 1 to 6 and keeps a clear border like the key cap's.
        const int32_t dx = 2 * static_cast<int32_t>(x) - 7, dy = 2 * static_cast<int32_t>(y) - 7;
        const bool disc = dx * dx + dy * dy <= 49;
        bool on = cell == 2 ? (x >= 1 && x <= 6 && y >= 1 && y <= 6) : disc;
        uint32_t c = colours[cell];
        if (on && cell >= 3 && cell <= 5) {
          // y grows downwards, so sector 0 is the lower right quarter, 1 the upper right quarter
          // and 2 the whole left half. Cells 3, 4 and 5 darken them in that order.
          const int32_t sector = dx >= 0 ? (dy >= 0 ? 0 : 1) : 2;
          if (sector == static_cast<int32_t>(cell - 3)) c = 0xFF404040u;
        }
        const uint32_t px = (cell % 4) * kCell + x, py = (cell / 4) * kCell + y;
        t[py * n + px] = on ? c : 0u;
      }
  return t;
}

// Builds a scene holding the font, its page texture and one quad per glyph. Glyphs and quads are
// two parallel lists: the fallback comes first in both, then the codes from 32 upwards. Returns no
// bytes if the font cannot be built, which UiWriter_AddTextTables reports as failure.
std::vector<uint8_t> UiWriter_BuildUiFontScene() {
  constexpr uint32_t kGlyphs = DEBUGFONT_GLYPH_COUNT;
  const uint32_t page = Util_HashString("UIFONT_PAGE", KZHASH_NO_LIMIT);
  // Hashes tie the pieces together: the font names its page and material by these two values, and
  // the texture and the material below must carry the same ones.
  const uint32_t material = Util_HashString("glyphs", KZHASH_NO_LIMIT);
  FONT_DESCRIPTION f;
  // Quad 0 is '?', the glyph of every code the font lacks (its first glyph).
  f.glyphs.push_back(FONT_WRITER_GLYPH{0x0001, 8.0f, {0, 0}, {0, 0}});
  for (uint32_t i = 0; i < kGlyphs; ++i) {
    // Shifted by one because quad 0 is the fallback: 'A', code 65, has i = 33 and uses quad 34.
    const uint16_t quad = static_cast<uint16_t>(i + 1);
    f.glyphs.push_back(FONT_WRITER_GLYPH{static_cast<char16_t>(32 + i), 8.0f, {quad, 0}, {0, 0}});
  }
  f.page_hashes[0] = {page};
  f.material_hash = material;
  f.origin_switch = 0;  // the pen is the line's top
  f.line_height = 16.0f;
  // Ascent 12 and descent -4 span 16, the same as the line height and the glyph cell.
  f.ascent = 12.0f;
  f.box_metric[0] = -4.0f;  // descent
  f.box_metric[1] = 16.0f;  // glyph cell
  std::vector<uint8_t> font;
  if (!FontWriter_Build(f, &font)) return {};
  // Each quad: (x, y, u, v) at its four corners, the cell of its code in the page.
  const float n = static_cast<float>(DEBUGFONT_TEXTURE_SIZE);
  std::vector<float> quads;
  // The page holds 16 cells to a row, each 8 by 16 texels. 'A' is cell 33, so column 1 of row 2,
  // with its top left corner at texel (8, 32).
  const auto cell = [&](uint32_t code) {
    const uint32_t g = code - 32;
    const float u0 = 8.0f * static_cast<float>(g % 16) / n, v0 = 16.0f * static_cast<float>(g / 16) / n;
    const float u1 = u0 + 8.0f / n, v1 = v0 + 16.0f / n;
    // Corners go top left, top right, bottom right, bottom left, four floats each, so a quad takes
    // 64 bytes.
    const float q[16] = {0, 0, u0, v0, 8, 0, u1, v0, 8, 16, u1, v1, 0, 16, u0, v1};
    quads.insert(quads.end(), q, q + 16);
  };
  cell('?');
  for (uint32_t i = 0; i < kGlyphs; ++i) cell(32 + i);
  scene_writer::SCENE s;
  s.name = u"uifont";
  s.name_hash = kDefaultFont;
  scene_writer::DEFINITION d;
  d.name_hash = Util_HashString("uifont", KZHASH_NO_LIMIT);
  // Must match the 96 bytes the node supplies below; the material's offset 64 and the part's
  // offset 80 both point inside them.
  d.data_size = 96;
  scene_writer::MATERIAL glyphs;
  glyphs.name_hash = material;
  glyphs.enable_offset = 64;
  scene_writer::PART part;
  part.name_hash = Util_HashString("set1", KZHASH_NO_LIMIT);
  part.record_offset = 80;
  part.constants.resize(quads.size() * 4);
  std::memcpy(part.constants.data(), quads.data(), part.constants.size());
  // Parts, materials and definitions are copied into their owners, so each has to be finished
  // before it is pushed.
  glyphs.parts.push_back(part);
  d.materials.push_back(glyphs);
  s.definitions.push_back(d);
  scene_writer::NODE node;
  node.name_hash = Util_HashString("uifont", KZHASH_NO_LIMIT);
  node.definition = 0;
  node.data.assign(96, 0);
  s.nodes.push_back(node);
  s.fonts = {font};
  scene_writer::TEXTURE t;
  t.name_hash = page;
  t.width = t.height = DEBUGFONT_TEXTURE_SIZE;
  std::vector<uint32_t> image(DEBUGFONT_TEXTURE_SIZE * DEBUGFONT_TEXTURE_SIZE);
  Util_BuildDebugFontImage(image.data());
  // The text's page material reads coverage from the red channel: a clear
  // texel is clear in every channel.
  for (uint32_t& texel : image)
    if (!(texel >> 24)) texel = 0;
  t.pixels.resize(image.size() * 4);
  std::memcpy(t.pixels.data(), image.data(), t.pixels.size());
  s.textures = {t};
  return scene_writer::SceneWriter_Build(s);
}

namespace {
// The list is created on first use, so a part can be registered even while another file's static
// objects are still being initialised.
std::vector<FRONT_END_PART>& FrontEndParts() {
  static std::vector<FRONT_END_PART> parts;
  return parts;
}
}  // namespace

// Registering the same function twice keeps one entry, and the parts later run in order of first
// registration.
void UiWriter_AddFrontEndPart(FRONT_END_PART part) {
  for (FRONT_END_PART p : FrontEndParts())
    if (p == part) return;
  FrontEndParts().push_back(part);
}

// Appends four blocks to the description: tables, texture records, pixels and the font scene.
// Items are registered first, with positions counted from the current block count, so no other
// block may be added in between. When it returns 0 the description already holds items whose
// blocks were never pushed, and the caller has to drop it.
int UiWriter_AddTextTables(PACKAGE_DESCRIPTION* d, uint32_t context_hash) {
  const size_t first = d->blocks.size();
  PACKAGE_WRITER_BLOCK tables, records, pixels;
  pixels.data_kind = GFX_TEXTURE_PIXELS_KIND;
  FONT_ROW font;
  font.key = kDefaultFont;
  font.context_hash = context_hash;
  font.name_hash = kDefaultFont;
  AddItem(d, first, &tables, kFontTableType, kFontTableType, UiWriter_BuildFontTable({font}));
  std::vector<ICON_ROW> glyphs = UiWriter_FrontEndGlyphs();
  for (ICON_ROW& g : glyphs) g.context_hash = context_hash;
  AddItem(d, first, &tables, kIconTableType, kIconTableType, UiWriter_BuildIconTable(glyphs));
  AddTexture(d, first, &records, &pixels, AtlasHash(), UIWRITER_GLYPH_ATLAS_SIZE, UiWriter_GlyphAtlasTexels());
  PACKAGE_WRITER_BLOCK font_block;
  font_block.data = UiWriter_BuildUiFontScene();
  if (font_block.data.empty()) return 0;
  PACKAGE_WRITER_ITEM font_item;
  font_item.name_hash = kDefaultFont;
  font_item.type_hash = 0xBEE27B85u;
  // The scene has the fourth new block to itself, at offset 0.
  font_item.offsets.assign(first + 4, KZPACKAGE_NO_OFFSET);
  font_item.offsets[first + 3] = 0;
  d->items.push_back(font_item);
  // Moving empties the local blocks, so this waits until their last item is in; the order here
  // must match first to first + 3.
  d->blocks.push_back(std::move(tables));
  d->blocks.push_back(std::move(records));
  d->blocks.push_back(std::move(pixels));
  d->blocks.push_back(std::move(font_block));
  return 1;
}

// Returns 0 as soon as a piece fails, before anything has been written to out.
int UiWriter_BuildFrontEnd(std::vector<uint8_t>* out, int with_text_tables) {
  PACKAGE_DESCRIPTION d;
  PACKAGE_WRITER_BLOCK block;
  for (const ELEMENT& tree : UiWriter_FrontEndTrees()) AddItem(&d, 0, &block, tree.name, kElementType, UiWriter_BuildTree(tree));
  const ELEMENT roster = UiWriter_RosterSheetTree();
  AddItem(&d, 0, &block, roster.name, kElementType, UiWriter_BuildTree(roster));
  // Block 0 has to be in place before UiWriter_AddTextTables counts the blocks. The tables then
  // take 1 to 4 and the sheet scenes 5 to 10, or 1 to 6 without tables.
  d.blocks = {block};
  if (with_text_tables && !UiWriter_AddTextTables(&d, 0)) return 0;
  // The normal spreadsheets' six scenes (column bar, row bar, column-title
  // popup, sort arrow, vertical and horizontal scroll bar), each timed and
  // in a block of its own; they carry no parts.
  const uint32_t sheet_scenes[6] = {0x98B84FC9u, 0x4D5F7907u, 0x70B9E309u, 0xC4FF2A07u, 0xF85493FDu, 0x025BAE9Eu};
  const float sheet_scene_ends[6] = {2.0f, 2.0f, 2.0f, 4.0f, 1.0f, 1.0f};
  for (int32_t i = 0; i < 6; ++i) {
    scene_writer::SCENE scene;
    scene.name = u"sheet_scene";
    // The six scenes share one text name and are told apart by this hash alone, which the item
    // repeats.
    scene.name_hash = sheet_scenes[i];
    scene.end_time = sheet_scene_ends[i];
    PACKAGE_WRITER_BLOCK scene_block;
    scene_block.data = scene_writer::SceneWriter_Build(scene);
    if (scene_block.data.empty()) return 0;
    PACKAGE_WRITER_ITEM item;
    item.name_hash = sheet_scenes[i];
    item.type_hash = 0xE26C9B5Du;
    // Sized before the block is pushed, so the last entry stands for the block about to be added.
    item.offsets.assign(d.blocks.size() + 1, KZPACKAGE_NO_OFFSET);
    item.offsets.back() = 0;
    d.items.push_back(item);
    d.blocks.push_back(scene_block);
  }
  // Parts run last and see the description with the blocks above in place, so one that adds blocks
  // must count its positions from the current size. A part returning 0 fails the whole build.
  for (FRONT_END_PART part : FrontEndParts())
    if (!part(&d)) return 0;
  return PackageWriter_Build(d, out);
}

// Gives one font table and one icon table, each behind a leading byte that tells them apart: 0 for
// fonts, 1 for icons.
std::vector<std::vector<uint8_t>> UiWriter_TextTableSeeds() {
  std::vector<std::vector<uint8_t>> seeds;
  FONT_ROW a, b;
  a.key = kDefaultFont;
  a.name_hash = kDefaultFont;
  // This key is below kDefaultFont, so the rows go in out of order and the builder's sort puts
  // this one first.
  b.key = 0x12345678u;
  b.size = 2.0f;
  std::vector<uint8_t> fonts = {0};
  const std::vector<uint8_t> f = UiWriter_BuildFontTable({a, b});
  fonts.insert(fonts.end(), f.begin(), f.end());
  seeds.push_back(fonts);
  std::vector<uint8_t> icons = {1};
  const std::vector<ICON_ROW> glyphs = UiWriter_FrontEndGlyphs();
  // The first eight glyph rows are enough for a seed: 4 + 8 * 48 = 388 bytes of table after the
  // leading byte.
  const std::vector<uint8_t> g = UiWriter_BuildIconTable(std::vector<ICON_ROW>(glyphs.begin(), glyphs.begin() + 8));
  icons.insert(icons.end(), g.begin(), g.end());
  seeds.push_back(icons);
  return seeds;
}

}  // namespace ui_writer
