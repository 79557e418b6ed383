// The UI text object: the engine's text (engine/font/text.h) with what UI
// scenes need on top: a table of fonts selected by key, a table of inline
// icons (commands whose hash names an icon draw a small texture inside the
// text), the four case commands with one saved level, italic and blend
// switches, a clip rectangle for icons, and the owner element the element
// drawing sets. KZSITETEXT sits between the two and adds one word.
//
// Font table entries (64 bytes) and icon table entries (48 bytes) are
// loaded data: both tables stay the caller's and are filled in place when
// installed (metrics, font object, textures). Tables from packages are
// outside bytes: UiText_CheckFontTable / UiText_CheckIconTable check the
// resource's count and entry size against its extent and the key order
// before anything is installed.
//
// The one-entry sample string table answers a text id with "Sample" while
// a text element without a localized string is printed. Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/font/text.h"
#include "engine/memory/window.h"

struct GFX_TEXTURE;
struct KZUIELEMENT;

constexpr uint32_t KZUITEXT_FONT_RESOURCE_TYPE = 0xC05775EDu;
constexpr uint32_t KZUITEXT_ICON_RESOURCE_TYPE = 0x4C7B853Au;
constexpr uint32_t KZUITEXT_FONT_OBJECT_TYPE = 0xBEE27B85u;  // a scene holding the font
constexpr uint32_t KZUITEXT_TEXTURE_TYPE = 0x5C369069u;
constexpr uint32_t KZUITEXT_DATA_KIND = 0xBB05A9C1u;
constexpr uint32_t KZUITEXT_FONT_PARAMETER = 0x3D75DE3Du;
// Bytes before the first entry of each table resource.
constexpr uint32_t KZUITEXT_FONT_TABLE_HEADER = 16;
constexpr uint32_t KZUITEXT_ICON_TABLE_HEADER = 4;

// Case commands on the style word's case bits (0-3).
constexpr uint32_t KZUITEXT_CMD_UPPER_CASE = 0x192C975Eu;  // "UPPER_CASE": mode 1
constexpr uint32_t KZUITEXT_CMD_MIXED_CASE = 0x2B5C585Bu;  // "MIXED_CASE": mode 0
constexpr uint32_t KZUITEXT_CMD_LOWER_CASE = 0xBB2BB9C5u;  // mode 2
constexpr uint32_t KZUITEXT_CMD_RESTORE_CASE = 0xBFEFDAD6u;  // "RESTORE_CASE"

struct KZUITEXT_FONT_ENTRY {
  uint32_t key;
  uint32_t context_hash;
  uint32_t name_hash;
  float size;
  // Line advance, ascent, minus descent, glyph-cell height (at this size).
  float metrics[4];
  float reciprocal[2];
  float zero;
  float baseline_ratio;
  KZPTR32<KZFONT_DATA> font;
  uint32_t unread[3];
};
static_assert(sizeof(KZUITEXT_FONT_ENTRY) == 64 && offsetof(KZUITEXT_FONT_ENTRY, font) == 48, "font entry");

struct KZUITEXT_ICON_ENTRY {
  uint32_t key;
  uint32_t name_hash;
  uint32_t context_hash;
  float size;
  float rect[4];  // texture coordinates: left, top, right, bottom
  float place_x;  // times the width, from the pen
  float place_y;  // times the height, from the pen
  uint32_t keep_colour;
  KZPTR32<GFX_TEXTURE> texture;
};
static_assert(sizeof(KZUITEXT_ICON_ENTRY) == 48 && offsetof(KZUITEXT_ICON_ENTRY, texture) == 44, "icon entry");

// The entries of a table resource of `size` bytes at data: null when the
// count does not fit the resource (the entries must lie inside it) or the
// keys are not ascending (unsigned; equal keys are refused too).
KZUITEXT_FONT_ENTRY* UiText_CheckFontTable(void* data, uint64_t size, uint32_t* count);
KZUITEXT_ICON_ENTRY* UiText_CheckIconTable(void* data, uint64_t size, uint32_t* count);

// The font object of a font resource (the first font of the scene that the
// registry holds under the context and name), or null.
KZFONT_DATA* UiText_FindFontObject(uint32_t context_hash, uint32_t name_hash);
// Fills an entry's metrics from the font at the text scale (all 0 and no
// font for null).
void UiText_FillFontEntry(KZUITEXT_FONT_ENTRY* entry, KZFONT_DATA* font, float text_scale);

// Rectangles {x, y, width, height}: 1 with the overlap in out, 0 (out
// untouched) when they do not overlap.
int32_t VelkoMenu_IntersectRect(const float a[4], const float b[4], float out[4]);

class KZSITETEXT : public KZTEXT {
 public:
  uint32_t site_word = 0;
};

class KZUITEXT : public KZSITETEXT {
 public:
  KZUITEXT() = default;

  // The engine's inline-command hook, answered by HandleCommand.
  int32_t RunInlineCommand(uint32_t hash, int32_t draw, float scale, float space_extra) final {
    return HandleCommand(hash, draw, scale, space_extra);
  }
  // Slot 1: an icon, else a case command; 0 for any other hash.
  virtual int32_t HandleCommand(uint32_t hash, int32_t mode, float scale, float aspect);
  // Slot 2: the italic shear, then the base's print.
  void PrintTextArgs(uint32_t text_id, FORMAT_ARGUMENT_LIST** arguments) override;
  // Slot 6: the entry of font_key becomes the current font at its size; 0
  // (the previous font kept) without an entry or a font object.
  virtual int32_t SelectFont();
  // Slot 7: the construction defaults, font key, owner, case bits, current
  // font and clip flag cleared.
  virtual void Reset();

  // Installs a table (sorted first with the flag); entries are filled in
  // place. The tables stay the caller's.
  void SetFontTable(uint32_t count, KZUITEXT_FONT_ENTRY* entries, float scale, int32_t sort);
  void SetIconTable(uint32_t count, KZUITEXT_ICON_ENTRY* entries, int32_t sort);
  KZUITEXT_FONT_ENTRY* FindFont(uint32_t key) const;
  KZUITEXT_ICON_ENTRY* FindIcon(uint32_t key) const;
  // Mode 1 while drawing (and not measuring) draws the icon; every mode
  // advances the pen by its width. 0 when the key names no icon.
  int32_t InsertIcon(uint32_t key, int32_t mode, float scale, float aspect);
  // {x, y, width, height} or null (clipping off).
  void SetClipRect(const float* rect);
  void CopyStyle(const KZUITEXT& from);

  KZUIELEMENT* owner = nullptr;
  uint32_t owner_type = 0;
  float italic_shear = 0.2f;
  float text_scale = 1.0f;
  uint32_t icon_count = 0;
  KZUITEXT_ICON_ENTRY* icons = nullptr;
  uint32_t font_count = 0;
  KZUITEXT_FONT_ENTRY* fonts = nullptr;
  int32_t saved_case = 0;  // the case bits before the last case command
  int32_t clip = 0;
  float clip_rect[4] = {};
  uint32_t font_key = 0;
  uint32_t font_word = 0;  // the word before the font key
  // Switches kept apart from the engine's style word (whose bits 4-7 are
  // its glyph-set selector): italic, the additive blend of the glyphs and
  // that of inline icons.
  int32_t italic = 0;
  int32_t additive_blend = 0;
  int32_t icon_additive_blend = 0;
};

// Draws an icon quad at the text's pen (clipped: cut to the clip rectangle
// with its texture coordinates shrunk alike, nothing when they do not
// overlap); both return the icon's width, drawn or not.
float VelkoMenu_DrawTextIcon(KZUITEXT* text, const KZUITEXT_ICON_ENTRY* icon, float scale, int32_t draw);
float VelkoMenu_DrawTextIconClipped(KZUITEXT* text, const KZUITEXT_ICON_ENTRY* icon, float scale, int32_t draw);

// The icon quads drawn since the last clear (position, texture
// coordinates, colour), for reading back what a text drew.
struct KZUITEXT_ICON_QUAD {
  float x0, y0, x1, y1;
  float u0, v0, u1, v1;
  uint32_t colour;
  const GFX_TEXTURE* texture;
};
int32_t UiText_GetIconQuads(const KZUITEXT_ICON_QUAD** quads);
void UiText_ClearIconQuads();

// The sample-text table: set answers the id (bit 0 forced) with the string
// while no bound table holds it; clear empties it.
struct UI_SAMPLE_STRING_TABLE {
  static void Set(uint32_t text_id, const char16_t* string);
  static void Clear();
  // 1 while it holds an entry.
  static int32_t IsSet();
};
// Links the table into the localisation's list (the UI runtime's start).
void VelkoMenu_LinkSampleStringTable();
