/*
 * Draws and measures localized text in the front end's style. A draw request is resolved to a box,
 * copied into a GAMETEXT, given a font and printed by text id; HandleCommand applies the colour
 * and size commands met in the text, and parameter tokens expand through the linked handler list.
 * Drawn requests are also logged in a fixed array until GameText_ClearDrawnTexts empties it.
 * Measuring borrows the one shared menu text, while a draw builds its own object and leaves the
 * shared one alone.
 */
#include "ui/text/game_text_draw.h"

#include "engine/hash/name_hash.h"
#include "engine/localize/localize.h"
#include "engine/text/format_braces.h"
#include "render/command/command_list.h"
#include "render/command/module_data.h"
#include "league/game_mode/settings/unlocks.h"
#include "ui/scene/ui_primitives.h"
#include "ui/text/game_text_parameters.h"
#include "ui/text/glyph_tables.h"

namespace game_text_draw_local {

GAMETEXT_DRAWN drawn[GAMETEXT_DRAWN_CAPACITY];
int32_t drawn_count = 0;
int32_t dropped = 0;
float display_height_factor = 0.0f;

// The game's colour commands: a fixed colour, or palette entry (index + 1
// in `palette`, 0 for a fixed one).
struct COLOUR_COMMAND {
  uint32_t hash;
  uint32_t rgb;
  // A value of 1 selects palette entry 0 and 16 selects entry 15.
  int32_t palette;
};
constexpr COLOUR_COMMAND COLOURS[] = {
    {0x6CC61D05, 0xFF0000, 0},  {0xB59B0F14, 0xC0C0C0, 0},  {0xFC809F96, 0xFFFFFF, 0},  {0x27CE2C91, 0x00FF00, 0},
    {0x20FC2B19, 0xFFFF00, 0},  {0x4592A68E, 0xA8B8D7, 0},  {0x0F8CA2F4, 0xBB0000, 0},  {0x49552BF0, 0xFFC800, 0},
    {0xB38E2F23, 0x00FFFF, 0},  {0xED3D76FE, 0xFF7F00, 0},  {0x7ED17898, 0x101010, 0},  {0x1D9416B7, 0x404040, 0},
    {0xE53A2009, 0x00CDFF, 0},  {0xA5D1D8B0, 0xA0A0A0, 0},  {0xD7061756, 0x808080, 0},  {0x8CE06FF9, 0, 1},
    {0x2A97644D, 0, 2},         {0x1B7F7ED0, 0, 3},         {0xBD087564, 0, 4},         {0x78AF4BEA, 0, 5},
    {0xDED8405E, 0, 6},         {0xEF305AC3, 0, 7},         {0x49475177, 0, 8},         {0xBF0F219E, 0, 9},
    {0x19782A2A, 0, 10},        {0x7CA51B5A, 0, 11},        {0xDAD210EE, 0, 12},        {0xEB3A0A73, 0, 13},
    {0x4D4D01C7, 0, 14},        {0x88EA3F49, 0, 15},        {0x2E9D34FD, 0, 16},
};

}  // namespace game_text_draw_local

// For example, 0x80FFFFFF with 0xC0C0C0 gives 0x80C0C0C0.
uint32_t GameText_MergeColourRgb(uint32_t keep, uint32_t rgb) { return (keep & 0xFF000000u) | (rgb & 0x00FFFFFFu); }

uint32_t GameText_GetFrameNumber() {
  const GFX_COMMAND_BUFFER* b = Gfx_GetCurrentCommandBuffer();
  return b ? b->frame_number : 0u;
}

// ---------------------------------------------------------------- GAMETEXT

GAMETEXT::GAMETEXT() {
  // The tables are read once, here; a text built before the fonts are loaded gets neither fonts
  // nor icons from this constructor.
  uint32_t count = 0;
  if (KZUITEXT_FONT_ENTRY* fonts_loaded = GameText_GetLoadedFontTable(&count); fonts_loaded && count > 0) {
    SetFontTable(count, fonts_loaded, 1.0f, 0);
    uint32_t icons_count = 0;
    KZUITEXT_ICON_ENTRY* glyphs = GameText_GetLoadedGlyphTable(&icons_count);
    SetIconTable(glyphs ? icons_count : 0, glyphs, 0);
  }
  delimiter = u'|';
}

int32_t GAMETEXT::HandleCommand(uint32_t hash, int32_t pass, float a, float b) {
  namespace L = game_text_draw_local;
  if (hash == GAMETEXT_CMD_GREY_GLYPH) {
    const uint32_t kept = colour;
    colour = GameText_MergeColourRgb(colour, 0xC0C0C0u);
    KZUITEXT::HandleCommand(GAMETEXT_GREY_GLYPH, pass, a, b);
    colour = kept;
    return 1;
  }
  // The base class goes first, so a hash it handles never reaches the cases below.
  if (KZUITEXT::HandleCommand(hash, pass, a, b)) return 1;
  const uint32_t n = GameText_GetFrameNumber();
  switch (hash) {
    case GAMETEXT_CMD_CYCLE:
      // Each channel wraps at its own pace: frame 100 gives red 32, green 200 and blue 50, or
      // 0x20C832. Alpha is kept.
      if (pass) colour = (colour & 0xFF000000u) | ((8u * n) & 255u) << 16 | ((2u * n) & 255u) << 8 | ((n / 2u) & 255u);
      return 1;
    case GAMETEXT_CMD_RESTORE:
      // One value is held, written by the table's colour commands: after two of them in a row this
      // returns to the first one's colour, not to the colour before both.
      if (pass == 1) colour = saved_colour;
      return 1;
    case GAMETEXT_CMD_SIZE_RESET:
      if (pass == 1 && font) {
        // Saved before it is overwritten. The scale lives in the font data, not in the text, so
        // the change outlasts this text until the scale is set again.
        saved_size = font->scale;
        Util_SetFontScale(const_cast<KZFONT_DATA*>(font), 1.0f);
      }
      return 1;
    case GAMETEXT_CMD_SIZE_RESTORE:
      if (pass == 1 && font) Util_SetFontScale(const_cast<KZFONT_DATA*>(font), saved_size);
      return 1;
    case GAMETEXT_CMD_PULSE:
      if (pass == 1) {
        // v climbs from 0 to 32 and returns over 64 frames. Frame 40 gives v = 24 and alpha 192,
        // so the colour becomes 0xC0FFFFFF; the earlier RGB is replaced by white.
        uint32_t v = n % 64u;
        if (v > 32u) v = 64u - v;
        colour = ((8u * v) & 255u) << 24 | 0x00FFFFFFu;
      }
      return 1;
    default:
      break;
  }
  for (const L::COLOUR_COMMAND& c : L::COLOURS) {
    if (c.hash != hash) continue;
    if (pass == 1) {
      const uint32_t rgb = c.palette ? GameMode_GetTeamColorEntry(c.palette - 1) : c.rgb;
      saved_colour = colour;
      colour = GameText_MergeColourRgb(colour, rgb);
    }
    return 1;
  }
  return 0;
}

void GAMETEXT::PrintTextArgs(uint32_t text_id, FORMAT_ARGUMENT_LIST** arguments) {
  if (!font) return;
  UiDraw_RequestFontPages(font);
  KZTEXT::PrintTextArgs(text_id, arguments);
}

int32_t GAMETEXT::SelectFont() {
  KZUITEXT::SelectFont();
  if (!font) {
    // The fallback overwrites font_key, so the text keeps the default key afterwards. Even that
    // lookup can fail, and then the answer is 0.
    font_key = GAMETEXT_DEFAULT_FONT;
    KZUITEXT::SelectFont();
  }
  return font ? 1 : 0;
}

int32_t GAMETEXT::ResetStyle() {
  pen[0] = pen[1] = 0.0f;
  pen[2] = pen[3] = 1.0f;
  const KZTEXT defaults;
  std::copy(&defaults.transform[0][0], &defaults.transform[0][0] + 16, &transform[0][0]);
  left = right = top = bottom = 0.0f;
  colour = 0xFFFFFFFFu;
  justification = KZTEXT_JUSTIFY_LEFT;
  wrap = 0;
  smallest_scale = 0.0f;
  for (float& s : shadow_offset) s = 0.0f;
  shadow_colour = 0xFF000000u;
  shadow = 0;
  // Only the low four style bits are cleared. The font tables, the delimiter and the saved colour
  // and size are not touched by this reset.
  style &= ~0xFu;
  font = nullptr;
  measure_only = 0;
  reserved2[0] = reserved2[1] = 0;
  skip_lines = 0;
  font_key = font_word = 0;
  return 0;
}

// ------------------------------------------------------------ free functions

GAMETEXT* GameText_GetMenuText() {
  static GAMETEXT text;
  return &text;
}

void GameText_SetLocalizedText(KZTEXT* text, uint32_t text_id) {
  if (!text) return;
  KZLOCALIZE_PARAMETER_HANDLER* head = GameText_GetParameterList();
  // The entry holds the address of the local list head, so the list is good only during this call.
  FORMAT_ARGUMENT entry{&head, &Util_ExpandParameterToken};
  FORMAT_ARGUMENT_LIST list{0, 1, &entry};
  text->PrintText(text_id, &list);
}

void GameText_FormatToBuffer(char16_t* buffer, int32_t capacity, uint32_t text_id, FORMAT_ARGUMENT_LIST* arguments) {
  // Rewound before the early returns, so a list used by an earlier call starts again at its first
  // argument.
  if (arguments) arguments->cursor = 0;
  if (!buffer || capacity <= 0) return;
  const char16_t* text = Util_GetLocalize().FindString(text_id);
  if (!text) {
    buffer[0] = 0;
    return;
  }
  Util_FormatBraces(buffer, capacity, text, arguments);
}

// From TEAM:NAME} the first call hashes TEAM and leaves the cursor on NAME; the second hashes NAME
// and steps past the brace. At the end of the string the cursor stays on the terminator. An empty
// segment gives 0, though its separator is still consumed.
uint32_t GameText_ReadTokenSegmentHash(const char16_t** cursor) {
  if (!cursor || !*cursor) return 0;
  const char16_t* start = *cursor;
  const char16_t* p = start;
  while (*p && *p != u':' && *p != u'}') ++p;
  const uint32_t hash = p > start ? Util_HashWideString(start, static_cast<int32_t>(p - start)) : 0u;
  *cursor = *p ? p + 1 : p;
  return hash;
}

void GameText_SetFont(GAMETEXT* text, uint32_t font_hash) {
  if (!text) return;
  text->font_key = font_hash;
  text->SelectFont();
}

float GameText_MeasureElementHeight(GAMETEXT* text, uint32_t text_id) {
  if (!text) return 0.0f;
  // The font key and box width are read before the call resets the shared menu text, so that same
  // text may be passed in, though it loses its style.
  return GameText_MeasureLocalizedHeight(text->font_key, text_id, text->right - text->left);
}

float GameText_MeasureLocalizedHeight(uint32_t font_hash, uint32_t text_id, float width) {
  GAMETEXT* t = GameText_GetMenuText();
  t->ResetStyle();
  t->left = 0.0f;
  t->right = width;
  t->top = 0.0f;
  t->bottom = 448.0f;
  t->font_key = font_hash;
  t->justification = KZTEXT_JUSTIFY_LEFT;
  t->wrap = 1;
  t->pen[0] = t->pen[1] = t->pen[2] = t->pen[3] = 0.0f;
  t->SelectFont();
  KZLOCALIZE_PARAMETER_HANDLER* head = GameText_GetParameterList();
  FORMAT_ARGUMENT entry{&head, &Util_ExpandParameterToken};
  FORMAT_ARGUMENT_LIST list{0, 1, &entry};
  t->MeasureText(text_id, &list);
  // The pen starts at the top, so its y after measuring is the height of the wrapped text.
  return t->pen[1] - t->top;
}

void GameText_UpdateDisplayHeightFactor() {
  const GFX_MODULE_DATA* m = Gfx_GetModuleData();
  const float height = m ? static_cast<float>(m->display_settings.height) : 720.0f;
  // A height of 720 or more gives 0, 600 gives 0.5, and 480 or less gives 1.
  const float f = (720.0f - height) / 240.0f;
  game_text_draw_local::display_height_factor = f < 0.0f ? 0.0f : f > 1.0f ? 1.0f : f;
}

float GameText_GetDisplayHeightFactor() { return game_text_draw_local::display_height_factor; }

void GameText_ApplyDrawRequest(GAMETEXT* text, const MENU_DRAW_TEXT* request) {
  if (!text || !request) return;
  // Alignment by request mode 0..6 (4 and later read the box as given);
  // no mode wraps.
  static constexpr int32_t kJustify[7] = {KZTEXT_JUSTIFY_LEFT,   KZTEXT_JUSTIFY_LEFT, KZTEXT_JUSTIFY_RIGHT,
                                          KZTEXT_JUSTIFY_CENTRE, KZTEXT_JUSTIFY_LEFT, KZTEXT_JUSTIFY_RIGHT,
                                          KZTEXT_JUSTIFY_CENTRE};
  text->pen[0] = request->x;
  text->pen[1] = request->y;
  text->pen[2] = request->depth;
  text->pen[3] = request->w;
  text->left = request->clip_left;
  text->right = request->clip_right;
  text->top = request->clip_top;
  text->bottom = request->clip_bottom;
  // Without a matrix the text's current transform stays, so a reused text needs ResetStyle first.
  if (request->extra) {
    const float* m = static_cast<const float*>(request->extra);
    std::copy(m, m + 16, &text->transform[0][0]);
  }
  text->colour = request->colour;
  const int32_t mode = request->alignment;
  text->justification = mode >= 0 && mode < 7 ? kJustify[mode] : KZTEXT_JUSTIFY_LEFT;
  text->wrap = 0;
  // Shadow kinds 0..2: none, then a drop shadow.
  text->shadow = (request->option_b & 3u) ? 1 : 0;
  for (int i = 0; i < 4; ++i) text->shadow_offset[i] = request->shadow_offset[i];
  text->shadow_colour = request->shadow_colour;
  if (text->left < -8192.0f) text->left = -8192.0f;
  if (text->top < -8192.0f) text->top = -8192.0f;
  if (text->right > 8191.0f) text->right = 8191.0f;
  if (text->bottom > 8191.0f) text->bottom = 8191.0f;
  // SelectFont falls back to the default only while font is null, so a font left from earlier use
  // has to go first.
  text->font = nullptr;
  text->font_key = request->font;
  text->SelectFont();
  text->delimiter = u'|';
}

void GameText_ApplyResolvedDrawRequest(GAMETEXT* text, const MENU_DRAW_TEXT* request, float width) {
  if (!text || !request) return;
  // Works on a copy; the caller's request keeps its unresolved box.
  const MENU_DRAW_TEXT resolved = VelkoMenu_ResolveDrawTextBox(request, width);
  GameText_ApplyDrawRequest(text, &resolved);
}

void GameText_DrawTextById(const MENU_DRAW_TEXT* request, uint32_t text_id, float width_limit) {
  namespace L = game_text_draw_local;
  if (!request) return;
  GAMETEXT text;
  text.ResetStyle();
  GameText_ApplyResolvedDrawRequest(&text, request, width_limit);
  GameText_SetLocalizedText(&text, text_id);
  // The log keeps the request as passed in, not the resolved one. When the array is full the text
  // has still been printed and only its record is dropped.
  if (L::drawn_count < GAMETEXT_DRAWN_CAPACITY)
    L::drawn[L::drawn_count++] = {*request, text_id, width_limit};
  else
    ++L::dropped;
}

const GAMETEXT_DRAWN* GameText_GetDrawnTexts(int32_t* count) {
  if (count) *count = game_text_draw_local::drawn_count;
  // Points at the live array: entries past the count are stale, and draws after a clear overwrite
  // it.
  return game_text_draw_local::drawn;
}

int32_t GameText_GetDroppedTextCount() { return game_text_draw_local::dropped; }

void GameText_ClearDrawnTexts() {
  game_text_draw_local::drawn_count = 0;
  game_text_draw_local::dropped = 0;
}
