/*
 * Runs the credits as a small state machine over one shared record, roll. A start resets the
 * record, picks the fonts and binds the line list; each update then moves the state, the fade and
 * the scroll offset on and lets LeaveTop retire a line that has gone. Drawing walks the lines from
 * first_line down and changes nothing in the record but last_first_text. The list is read in
 * place, so its data must stay loaded until the roll is stopped or started anew.
 */
#include "frontend/credits/credits_roll.h"

#include <cmath>
#include <cstring>

#include "engine/resource/resource_context.h"
#include "engine/resource/resource_registry.h"
#include "render/view/view.h"
#include "ui/menu/menu_draw_text.h"
#include "ui/text/game_text_draw.h"
#include "ui/text/gui_view.h"

namespace credits_roll_local {

constexpr uint32_t FONT_A = 0x023b3de1u;
constexpr uint32_t FONT_B = 0x6cef106du;
constexpr uint32_t FONT_C = 0x3dd873f2u;
constexpr float TITLE_SECONDS = 3.0f;
constexpr float TITLE_BASE = 180.0f;
constexpr float LIST_BASE = 370.0f;
// The same as LIST_BASE, so at offset 0 the first line of the list lies just out of sight and
// rises into view as the offset falls.
constexpr float BOTTOM = 370.0f;
constexpr float SPACER = 15.0f;
constexpr float PIXELS_PER_SECOND = 60.0f;
constexpr float WIDTH_LIMIT = 8192.0f;
constexpr uint32_t HEADING_COLOUR = 0xffc800u;
constexpr uint32_t TEXT_COLOUR = 0xc8c8c8u;
constexpr uint32_t SECOND_COLOUR = 0x808080u;
constexpr uint32_t LINE_BYTES = 12;

CREDITS_ROLL roll = {};

// Mirrors one list entry byte for byte; its size must stay equal to LINE_BYTES, the stride by
// which Line finds entry i.
struct LINE {
  int32_t kind;
  uint32_t first;
  uint32_t second;
};

// Package data need not be aligned.
LINE Line(int32_t i) {
  // The index is not checked here: callers hold a list and keep i between 0 and line_count - 1.
  LINE l;
  std::memcpy(&l, roll.lines + LINE_BYTES * static_cast<uint32_t>(i), sizeof l);
  return l;
}

// Eases from 0 to 1 over three seconds: 1.5 seconds gives t = 0.5 and a result of 0.5. Past three
// seconds the curve falls again, so the update calls it only up to TITLE_SECONDS.
float Smooth(float timer) {
  float t = timer * 0.33333334f;
  return (3.0f - 2.0f * t) * t * t;
}

// Relies on the three title states being consecutive. CREDITS_STARTED is not among them, so a draw
// before the first update uses LIST_BASE and shows nothing.
int32_t IsTitle(int32_t state) { return state >= CREDITS_TITLE_FADE_IN && state <= CREDITS_TITLE_FADE_OUT; }
float Base() { return IsTitle(roll.state) ? TITLE_BASE : LIST_BASE; }

// The colour constants leave their top byte clear for this alpha; opacity 0.5 becomes 127, or
// 0x7f.
uint32_t WithOpacity(uint32_t colour) {
  return colour | static_cast<uint32_t>(roll.opacity * 255.0f) << 24;
}

void Draw(uint32_t text, uint32_t colour, float x, float y, int32_t alignment, uint32_t font) {
  MENU_DRAW_TEXT r;
  VelkoMenu_InitDrawText(&r);
  VelkoMenu_SetDrawTextColour(&r, WithOpacity(colour));
  VelkoMenu_SetDrawTextPosition(&r, x, y, 0.0f);
  VelkoMenu_SetDrawTextAlignment(&r, alignment);
  VelkoMenu_SetDrawTextFont(&r, font);
  GameText_DrawTextById(&r, text, WIDTH_LIMIT);
}

// The first line on screen leaves once the offset has carried it past the
// base line (at most one a frame).
void LeaveTop() {
  if (!roll.lines || roll.first_line >= roll.line_count) return;
  float h = FrontEnd_GetCreditsLineHeight(Line(roll.first_line).kind);
  if (std::fabs(roll.offset) > h + Base()) {
    // Adding the height back keeps the next line where it was. With base 370, height 20 and offset
    // -391, that line stands at -1 before and after, when the offset is -371.
    roll.offset += h;
    ++roll.first_line;
  }
}

// The item's data of the usual kind, with the bytes left in its block.
const uint8_t* FindLineList(uint32_t* size) {
  KZRESOURCECONTEXT* holder = nullptr;
  RESOURCE_ITEM* item = Util_FindResourceItem(0, 0, CREDITS_RESOURCE_TYPE, &holder);
  if (!item || !holder || !holder->header) return nullptr;
  KZPACKAGE_HEADER* header = holder->header;
  // Both counts bound the loop, since each step reads an offset from the item and a block from the
  // header.
  uint32_t n = item->block_count < header->block_count ? item->block_count : header->block_count;
  for (uint32_t i = 0; i < n; ++i) {
    KZPACKAGE_BLOCK* b = header->Block(i);
    if (b->data_kind != KZRESOURCE_DATA_KIND || item->offsets[i] == KZPACKAGE_NO_OFFSET) continue;
    // An offset equal to the block size passes with 0 bytes left, which
    // FrontEnd_SetCreditsLineList then refuses.
    if (!b->address || item->offsets[i] > b->size) return nullptr;
    *size = b->size - item->offsets[i];
    return b->Address() + item->offsets[i];
  }
  return nullptr;
}

}  // namespace credits_roll_local

CREDITSRESOURCE_HANDLER* FrontEnd_GetCreditsHandler() {
  static CREDITSRESOURCE_HANDLER handler;
  return &handler;
}

void FrontEnd_RegisterCreditsHandler() { Util_RegisterResourceHandler(FrontEnd_GetCreditsHandler()); }

int32_t FrontEnd_SetCreditsLineList(const void* data, uint32_t size) {
  namespace L = credits_roll_local;
  // Clearing first means that each refusal below leaves no list bound.
  L::roll.lines = nullptr;
  L::roll.line_count = 0;
  if (!data || size < 4) return 0;
  uint32_t count;
  std::memcpy(&count, data, 4);
  // The product is taken in 64 bits: in 32 bits a count of 357913942 times 12 would wrap to 8 and
  // pass for a 12-byte buffer.
  if (static_cast<uint64_t>(count) * L::LINE_BYTES > size - 4u || count > 0x7fffffffu) return 0;
  L::roll.lines = static_cast<const uint8_t*>(data) + 4;
  L::roll.line_count = static_cast<int32_t>(count);
  return 1;
}

float FrontEnd_GetCreditsLineHeight(int32_t kind) {
  const CREDITS_ROLL& r = credits_roll_local::roll;
  switch (kind) {
    case CREDITS_KIND_HEADING: return VelkoMenu_FontHeight(r.heading_font);
    case CREDITS_KIND_TWO_COLUMNS: return VelkoMenu_FontHeight(r.second_column_font) - 1.0f;
    case CREDITS_KIND_SINGLE: return VelkoMenu_FontHeight(r.single_font);
    case CREDITS_KIND_TWO_COLUMNS_SECOND_FONT: return VelkoMenu_FontHeight(r.second_font_column_font);
    case CREDITS_KIND_SPACER: return credits_roll_local::SPACER;
    // An unknown kind has no height, so LeaveTop drops it as soon as the offset passes the base
    // line.
    default: return 0.0f;
  }
}

const CREDITS_ROLL& FrontEnd_GetCreditsRoll() { return credits_roll_local::roll; }

void FrontEnd_StartCreditsRoll() {
  uint32_t size = 0;
  const uint8_t* list = credits_roll_local::FindLineList(&size);
  FrontEnd_StartCreditsRollWithList(list, size);
}

void FrontEnd_StartCreditsRollWithList(const void* data, uint32_t size) {
  namespace L = credits_roll_local;
  // The reset wipes the list and the speed too, so both are set after it; a speed chosen before a
  // start is lost.
  L::roll = CREDITS_ROLL{};
  L::roll.first_column_font = L::FONT_A;
  L::roll.second_column_font = L::FONT_B;
  L::roll.heading_font = L::FONT_A;
  L::roll.single_font = L::FONT_C;
  L::roll.second_font_column_font = L::FONT_C;
  L::roll.speed = 1.0f;
  L::roll.state = CREDITS_STARTED;
  if (!FrontEnd_SetCreditsLineList(data, size)) L::roll.state = CREDITS_FINISHED;
}

// Leaves the roll idle, not finished, so FrontEnd_IsCreditsRollDone gives 0 after a stop.
void FrontEnd_StopCreditsRoll() {
  credits_roll_local::roll.state = CREDITS_IDLE;
  credits_roll_local::roll.lines = nullptr;
  credits_roll_local::roll.line_count = 0;
}

void FrontEnd_SetCreditsSpeed(float factor) { credits_roll_local::roll.speed = factor; }
int32_t FrontEnd_IsCreditsRollDone() { return credits_roll_local::roll.state == CREDITS_FINISHED; }
int32_t FrontEnd_IsCreditsTitlePhase() { return credits_roll_local::IsTitle(credits_roll_local::roll.state); }

void FrontEnd_UpdateCreditsRoll(float seconds) {
  namespace L = credits_roll_local;
  CREDITS_ROLL& r = L::roll;
  VelkoMenu_ResetFrameValues();
  // Written this way round, the test also stops a NaN, which would otherwise stick in the timer
  // and the offset.
  if (!(seconds > 0.0f)) return;
  float rest = seconds;
  if (r.state == CREDITS_STARTED) {
    r.state = CREDITS_TITLE_FADE_IN;
    r.timer = 0.0f;
  }
  if (r.state == CREDITS_TITLE_FADE_IN) {
    r.timer += rest;
    if (r.timer <= L::TITLE_SECONDS) {
      r.opacity = L::Smooth(r.timer);
    } else {
      rest = r.timer - L::TITLE_SECONDS;
      r.state = CREDITS_TITLE_SHOWN;
    }
  }
  // Reached in the same update that ends the fade-in, so CREDITS_TITLE_SHOWN does not last between
  // updates, and even a ten-second frame leaves the fade-out to the next one.
  if (r.state == CREDITS_TITLE_SHOWN) {
    // The rest of the frame is dropped.
    r.state = CREDITS_TITLE_FADE_OUT;
    r.timer = 0.0f;
  } else if (r.state == CREDITS_TITLE_FADE_OUT) {
    r.timer += seconds;
    if (r.timer <= L::TITLE_SECONDS) {
      r.opacity = 1.0f - L::Smooth(r.timer);
    } else {
      // The leading headings were the title.
      r.state = CREDITS_SCROLLING;
      r.first_line = 0;
      while (r.first_line < r.line_count && L::Line(r.first_line).kind == CREDITS_KIND_HEADING) ++r.first_line;
    }
  } else if (r.state == CREDITS_SCROLLING) {
    r.timer += seconds;
    r.opacity = 1.0f;
    r.offset -= seconds * L::PIXELS_PER_SECOND * r.speed;
    // Tested before LeaveTop runs below, so the roll finishes on the update after the one in which
    // the last line left.
    if (r.first_line >= r.line_count) {
      r.state = CREDITS_FINISHED;
      r.timer = 0.0f;
    }
  }
  if (r.state != CREDITS_IDLE && r.state != CREDITS_FINISHED) L::LeaveTop();
}

void FrontEnd_DrawCreditsRoll() {
  namespace L = credits_roll_local;
  CREDITS_ROLL& r = L::roll;
  if (r.state == CREDITS_FINISHED || r.state == CREDITS_IDLE || !r.lines) return;
  GFX_VIEW saved;
  const GFX_VIEW* current = Gfx_GetCurrentView();
  if (current) saved = *current;
  Gfx_SetView(GameText_GetGuiView());

  const int32_t title = L::IsTitle(r.state);
  // The title starts at 180 and shows headings down to the first text line. The list starts at 370
  // and, at speed 1, has risen to 340 after half a second.
  float y = r.offset + L::Base();
  for (int32_t i = r.first_line; y < L::BOTTOM && i < r.line_count; ++i) {
    const L::LINE line = L::Line(i);
    if (line.kind == CREDITS_KIND_SPACER) {
      y += L::SPACER;
      continue;
    }
    if (line.kind == CREDITS_KIND_HEADING) {
      L::Draw(line.first, L::HEADING_COLOUR, 320.0f, y, MENU_TEXT_ALIGN_CENTRE, r.heading_font);
      y += VelkoMenu_FontHeight(r.heading_font);
      continue;
    }
    if (line.kind < CREDITS_KIND_TWO_COLUMNS || line.kind > CREDITS_KIND_TWO_COLUMNS_SECOND_FONT) continue;
    if (title) break;
    if (line.kind == CREDITS_KIND_SINGLE) {
      L::Draw(line.first, L::TEXT_COLOUR, 320.0f, y, MENU_TEXT_ALIGN_CENTRE, r.single_font);
      y += VelkoMenu_FontHeight(r.single_font);
      continue;
    }
    // A run of lines with the same first column shows it beside the first.
    const uint32_t previous = i > 0 ? L::Line(i - 1).first : 0;
    // With first ids 7, 7 and 9, the first line draws 7 and the third draws 9. Once the first has
    // left, the second still finds 7 in the line before it, so the name scrolls away instead of
    // jumping down.
    if (line.first != r.last_first_text && (i == 0 || line.first != previous)) {
      L::Draw(line.first, L::TEXT_COLOUR, 308.0f, y, MENU_TEXT_ALIGN_RIGHT, r.first_column_font);
      r.last_first_text = line.first;
    }
    const uint32_t font = line.kind == CREDITS_KIND_TWO_COLUMNS_SECOND_FONT ? r.second_font_column_font
                                                                            : r.second_column_font;
    L::Draw(line.second, L::SECOND_COLOUR, 332.0f, y, MENU_TEXT_ALIGN_LEFT, font);
    y += VelkoMenu_FontHeight(font) - 1.0f;
  }
  // Without this reset the next frame could take its first name as already drawn and leave it out.
  r.last_first_text = 0;
  Gfx_SetView(current ? &saved : nullptr);
}
