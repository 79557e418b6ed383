/*
 * Turns a position index or a period number into a text id by table lookup and hands it to the
 * text writers. A position token carries a hashed form name: the form picks a row of FORMS or the
 * group table, and the position then picks the entry. The tables are constant, so no state is kept
 * between calls.
 */
#include "ui/text/tokens/position_tokens.h"

#include "ui/text/tokens/text_args.h"

namespace position_tokens_local {

// One row per form, with a column per position; column 5 is the entry for no position.
struct FORM {
  uint32_t name;
  uint32_t texts[6];
};
constexpr FORM FORMS[] = {
    {0x787C5212u, {0x1D93F353u, 0x55BF6553u, 0x2020A3CEu, 0x680C35CEu, 0xAFE8573Au, 0u}},
    {0x55A1DEBEu, {0x1D93F353u, 0x55BF6553u, 0x2020A3CEu, 0x680C35CEu, 0xAFE8573Au, 0x82BD3B57u}},
    {0x0D0244DCu, {0xBC76B75Eu, 0x175662FCu, 0xF40FD29Cu, 0x0FF788C7u, 0x11BAF2F9u, 0xF1EF68E5u}},
    {0x060FD5EEu, {0xBC76B75Eu, 0x175662FCu, 0xF40FD29Cu, 0x0FF788C7u, 0x11BAF2F9u, 0xF38BE59Eu}},
    {0xFF312C88u, {0xBACBAB9Cu, 0xB832CD03u, 0x7D4EBC7Du, 0x7FB7DAE2u, 0xDD6143BAu, 0x35ACE8B0u}},
    {0xAC9F27D8u, {0x168B76FDu, 0x0743115Fu, 0xB3281A74u, 0xFAE4B925u, 0x4EAD475Eu, 0xFC38A4A0u}},
};
constexpr uint32_t GROUP_TEXTS[4] = {0u, 0x00204A0Au, 0x0B96452Bu, 0x1C662FB2u};
constexpr uint32_t PERIOD_NAMES[5] = {0x206AF98Au, 0xFC6E7C3Au, 0xF17AA849u, 0xB4C5CA48u, 0xF28B84D9u};

}  // namespace position_tokens_local
namespace POL = position_tokens_local;

uint32_t GameText_GetShortPositionText(int32_t position) {
  return position >= 0 && position < 5 ? POL::FORMS[0].texts[position] : 0u;
}

void GameText_ExpandPositionToken(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  if (!pipe || !value || !format || !*format) return;
  const int32_t position = *static_cast<const int32_t*>(value);
  // 5 passes here, unlike in GameText_GetShortPositionText, because the rows and kGroups have a
  // sixth entry for it.
  if (position < 0 || position > 5) return;
  const char16_t* cursor = format;
  const uint32_t form = Util_ReadTokenNameHash(&cursor);
  uint32_t text = 0;
  bool known = true;
  if (form == 0x0AA1474Au) {
    // Guards and forwards pair up; the centre stands alone.
    static constexpr int32_t kGroups[6] = {1, 1, 2, 2, 3, 0};
    // Position 3 gives group 2 and so 0x0B96452B; position 5 gives group 0, whose entry is 0.
    text = POL::GROUP_TEXTS[kGroups[position]];
  } else {
    // Tells an unlisted form, which writes nothing, from a listed one whose entry is 0.
    known = false;
    for (const auto& f : POL::FORMS)
      if (f.name == form) {
        text = f.texts[position];
        known = true;
      }
  }
  // An entry of 0 writes the empty text in its place.
  if (known) GAMETEXT_ARGS().Text(text).Write(pipe, 0x6B685835u);
}

// Periods past the name table are numbered as period - 3, so period 5 is written with 2 and period
// 6 with 3.
void GameText_WritePeriodName(KZSTRINGBUFFER* pipe, int32_t period) {
  if (!pipe || period < 0) return;
  if (period < 5)
    GameText_WriteTextId(pipe, POL::PERIOD_NAMES[period]);
  else
    GAMETEXT_ARGS().Int(period - 3).Write(pipe, 0x6C099FC9u);
}
