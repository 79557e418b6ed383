// The layout set-up rows of the broadcast panels drawn as layouts: the
// text rows through which their layouts' text parts print. A part prints a
// token text with the game's parameter handlers, so its "OVERLAY" tokens
// read the drawn element's values (a notice's or a card's "TITLE") and the
// per-kind counters; the substitution panel's rows print their pairs'
// position labels. The overlay's set-up table holds these rows.
#pragma once
#include <cstdint>

#include "engine/hash/name_hash.h"
#include "presentation/overlay/overlay_setups.h"

constexpr int32_t OVERLAY_PANEL_SETUPS = 14;
extern const OVERLAY_LAYOUT_SETUP OVERLAY_PANEL_SETUP_ROWS[OVERLAY_PANEL_SETUPS];

// The counter's two text parts: the kind-2 share and the total.
constexpr uint32_t PANEL_COUNTER_SHARE_PART = Util_HashNameConst("SHARE");
constexpr uint32_t PANEL_COUNTER_COUNT_PART = Util_HashNameConst("COUNT");
constexpr uint32_t PANEL_TITLE_PART = Util_HashNameConst("TITLE");
constexpr uint32_t PANEL_JOIN_BUTTON_PART = Util_HashNameConst("BUTTON");
constexpr uint32_t PANEL_TEXT_PART = Util_HashNameConst("TEXT");
constexpr uint32_t PANEL_HEADER_PART = Util_HashNameConst("HEADER");
constexpr uint32_t PANEL_SPOTLIGHT_NAME_PART = Util_HashNameConst("NAME");
constexpr uint32_t PANEL_SPOTLIGHT_NAME2_PART = Util_HashNameConst("NAME2");
// The substitution panel's header and title texts (the data set's).
constexpr uint32_t SUBSTITUTION_HEADER_TEXT = Util_HashNameConst("SUBSTITUTION_PANEL_HEADER");
constexpr uint32_t SUBSTITUTION_TITLE_TEXT = Util_HashNameConst("SUBSTITUTION_PANEL_TITLE");
// Row i's text part: "ROW_0".."ROW_4".
uint32_t Overlay_GetPanelRowPart(int32_t row);
