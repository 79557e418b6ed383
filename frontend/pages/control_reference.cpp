/*
 * Serves two reference screens from constant tables: a category number from 0 to 10 picks one
 * title and one zero-ended list of text id pairs. Both screens share a single list layout, whose
 * callbacks supply the number of categories, the category of a row and the title of that category.
 * The rows inside a category go out through the UI data record, whose three functions check their
 * indexes before touching a table. The screens differ only in name and events: the drill screen
 * also selects the drill's category on activation and closes itself on the back event. Nothing
 * here is mutable.
 */
#include "frontend/pages/control_reference.h"

#include "engine/font/text.h"
#include "engine/localize/localize.h"
#include "engine/text/format.h"
#include "frontend/pages/user_controls.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "presentation/arena/controller_slots.h"
#include "ui/menu/lists/menu_list.h"
#include "ui/menu/menu_hooks.h"
#include "ui/menu/menu_process.h"

namespace control_reference_local {

// Each list ends with a row whose first text id is 0.
constexpr FRONTEND_CONTROLS_ROW kList0[] = {
    {0xC02DB84D, 0xAC3C16EF}, {0x0D3AE2D3, 0x1DCD1741}, {0x2A7E6550, 0xDBA0CAD3}, {0x870ABF03, 0xFAC09FAC},
    {0x8DCFB61A, 0xF00596B5}, {0x4165B684, 0x3CAF962B}, {0xCFEAB167, 0xB22091C8}, {0x0340B1F9, 0x7E8A9156},
    {0xDA60A355, 0xA7AA83FA}, {0x16CAA3CB, 0x6B008364}, {0x1EFEACA3, 0x63348C0C}, {0xD254AC3D, 0xAF9E8C92},
    {0x5CDBABDE, 0x21118B71}, {0x9071AB40, 0xEDBB8BEF}, {0x9AB4A259, 0xE77E82F6}, {0x561EA2C7, 0x2BD48268},
    {0xD891A524, 0xA55B858B}, {0x143BA5BA, 0x69F18515}, {0xCD1BB716, 0xB0D197B9}, {0x01B1B788, 0x7C7B9727},
    {0, 0},
};
constexpr FRONTEND_CONTROLS_ROW kList1[] = {
    {0xC80B6720, 0xB5C1478F}, {0x04A167BE, 0x796B4711}, {0x8A2E605D, 0xF7E440F2}, {0x468460C3, 0x3B4E406C},
    {0x4C4169DA, 0x318B4975}, {0x80EB6944, 0xFD2149EB}, {0x0E646EA7, 0x73AE4E08}, {0xC2CE6E39, 0xBF044E96},
    {0x1BEE7C95, 0x66245C3A}, {0xD7447C0B, 0xAA8E5CA4}, {0xDF707363, 0xA2BA53CC}, {0x13DA73FD, 0x6E105352},
    {0x9D55741E, 0xE09F54B1}, {0x51FF7480, 0x2C35542F}, {0x5B3A7D99, 0x26F05D36}, {0x97907D07, 0xEA5A5DA8},
    {0x191F7AE4, 0x64D55A4B}, {0xD5B57A7A, 0xA87F5AD5}, {0x0C9568D6, 0x715F4879}, {0xC03F6848, 0xBDF548E7},
    {0, 0},
};
constexpr FRONTEND_CONTROLS_ROW kList2[] = {
    {0x51E90121, 0x2C23218E}, {0x9D4301BF, 0xE0892110}, {0x13CC065C, 0x6E0626F3}, {0xDF6606C2, 0xA2AC266D},
    {0xD5A30FDB, 0xA8692F74}, {0x19090F45, 0x64C32FEA}, {0, 0},
};
constexpr FRONTEND_CONTROLS_ROW kList3[] = {
    {0x9067DEE1, 0xEDADFE4E}, {0x5CCDDE7F, 0x2107FED0}, {0xD242D99C, 0xAF88F933}, {0x1EE8D902, 0x6322F9AD},
    {0x142DD01B, 0x69E7F0B4}, {0xD887D085, 0xA54DF02A}, {0x5608D766, 0x2BC2F7C9}, {0x9AA2D7F8, 0xE768F757},
    {0x4382C554, 0x3E48E5FB}, {0, 0},
};
constexpr FRONTEND_CONTROLS_ROW kList4[] = {
    {0xB95CCB62, 0xC496EBCD}, {0x75F6CBFC, 0x083CEB53}, {0xFB79CC1F, 0x86B3ECB0}, {0x37D3CC81, 0x4A19EC2E},
    {0x3D16C598, 0x40DCE537}, {0xF1BCC506, 0x8C76E5A9}, {0x7F33C2E5, 0x02F9E24A}, {0xB399C27B, 0xCE53E2D4},
    {0x6AB9D0D7, 0x1773F078}, {0xA613D049, 0xDBD9F0E6}, {0xAE27DF21, 0xD3EDFF8E}, {0x628DDFBF, 0x1F47FF10},
    {0xEC02D85C, 0x91C8F8F3}, {0x20A8D8C2, 0x5D62F86D}, {0x2A6DD1DB, 0x57A7F174}, {0xE6C7D145, 0x9B0DF1EA},
    {0x6848D6A6, 0x1582F609}, {0xA4E2D638, 0xD928F697}, {0x7DC2C494, 0x0008E43B}, {0, 0},
};
constexpr FRONTEND_CONTROLS_ROW kList5[] = {
    {0x78D214A2, 0x0518340D}, {0xB478143C, 0xC9B23493}, {0x3AF713DF, 0x473D3370}, {0xF65D1341, 0x8B9733EE},
    {0xFC981A58, 0x81523AF7}, {0x30321AC6, 0x4DF83A69}, {0xBEBD1D25, 0xC3773D8A}, {0x72171DBB, 0x0FDD3D14},
    {0xAB370F17, 0xD6FD2FB8}, {0x679D0F89, 0x1A572F26}, {0x6FA900E1, 0x1263204E}, {0xA303007F, 0xDEC920D0},
    {0x2D8C079C, 0x50462733}, {0xE1260702, 0x9CEC27AD}, {0, 0},
};
constexpr FRONTEND_CONTROLS_ROW kList6[] = {
    {0xE13072A3, 0x9CFA520C}, {0x2D9A723D, 0x50505292}, {0xA31575DE, 0xDEDF5571}, {0, 0},
};
constexpr FRONTEND_CONTROLS_ROW kList7[] = {
    {0x20BEAD63, 0x5D748DCC}, {0xEC14ADFD, 0x91DE8D52}, {0x629BAA1E, 0x1F518AB1}, {0xAE31AA80, 0xD3FB8A2F},
    {0xA4F4A399, 0xD93E8336}, {0x685EA307, 0x159483A8}, {0xE6D1A4E4, 0x9B1B844B}, {0x2A7BA47A, 0x57B184D5},
    {0, 0},
};
constexpr FRONTEND_CONTROLS_ROW kList8[] = {
    {0xB34659A5, 0xCE8C790A}, {0x7FEC593B, 0x02267994}, {0xF1635ED8, 0x8CA97E77}, {0x3DC95E46, 0x40037EE9},
    {0x370C575F, 0x4AC677F0}, {0xFBA657C1, 0x866C776E}, {0, 0},
};
constexpr FRONTEND_CONTROLS_ROW kList9[] = {
    {0x72C88665, 0x0F02A6CA}, {0xBE6286FB, 0xC3A8A654}, {0x30ED8118, 0x4D27A1B7}, {0xFC478186, 0x818DA129},
    {0xF682889F, 0x8B48A830}, {0x3A288801, 0x47E2A8AE}, {0xB4A78FE2, 0xC96DAF4D}, {0x780D8F7C, 0x05C7AFD3},
    {0, 0},
};
constexpr FRONTEND_CONTROLS_ROW kList10[] = {
    {0x9220F48F, 0xEFEAD420}, {0x5E8AF411, 0x2340D4BE}, {0xD005F3F2, 0xADCFD35D}, {0x1CAFF36C, 0x6165D3C3},
    {0x166AFA75, 0x6BA0DADA}, {0, 0},
};

// The position in this array is the category number, so its order has to match kTitles and the
// numbers in kDrillCategories. The array is sized by the category constant: raising that without
// adding a list leaves a null pointer here, which the row counter would dereference.
constexpr const FRONTEND_CONTROLS_ROW* kLists[FRONTEND_CONTROLS_CATEGORIES] = {
    kList0, kList1, kList2, kList3, kList4, kList5, kList6, kList7, kList8, kList9, kList10,
};

// Localised text ids in the same order as kLists; moving an entry in one table alone puts a title
// over another category's rows.
constexpr uint32_t kTitles[FRONTEND_CONTROLS_CATEGORIES] = {
    0x7A2C848B, 0xD6FD3C7E, 0x0D2CB4FA, 0xC77E58A1, 0xB506A42F, 0x0A9B5125,
    0x02427D2E, 0xD2D734C9, 0x79CEBDFF, 0x34E7F9AA, 0x02B8CB65,
};

// The category of each drill-option word 0..40.
constexpr int32_t kDrillOptionWords = 41;
// Indexed directly by the option word. Word 14 gives category 7, word 17 gives 4 and word 22 gives
// 10, while most words give 0. Values must stay within 0..10, because the result is used as a list
// selection without a further check.
constexpr int8_t kDrillCategories[kDrillOptionWords] = {
    0, 0, 0, 0, 0, 0, 1, 0, 0, 0,  // 0-9
    0, 0, 0, 0, 7, 0, 0, 4, 0, 6,  // 10-19
    0, 0, 10, 0, 0, 0, 0, 7, 0, 0,  // 20-29
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 30-39
    0,                              // 40
};
// Differs from the 0 that fills most of the table: word 40 is the last entry and gives 0, whereas
// word 41 or -1 gives 3.
constexpr int32_t kCategoryOutsideTheTable = 3;

// The one bounds check behind both text getters. The row limit comes from counting the list up to
// its terminator, so the terminator itself is never handed out: category 6 has three rows, row 2
// is its last and row 3 gives null.
const FRONTEND_CONTROLS_ROW* Row(int32_t category, int32_t row) {
  if (category < 0 || category >= FRONTEND_CONTROLS_CATEGORIES || row < 0) return nullptr;
  if (row >= FrontEndPage_GetControlsRowCount(category)) return nullptr;
  return &kLists[category][row];
}

// The category list: one page of one text column, the row value being the
// category whose title the cell shows.
uintptr_t CategoryTitle(intptr_t category, intptr_t, intptr_t, intptr_t) {
  TEXT_VALUE title;
  // An out-of-range category returns the word of a TEXT_VALUE that was never assigned, so kTitles
  // is not read past its end.
  if (category < 0 || category >= FRONTEND_CONTROLS_CATEGORIES) return title.word;
  TEXT_VALUE name;
  TEXT_VALUE::SetLocalized(&name, kTitles[category]);
  TEXT_VALUE format;
  // The low bit is set on the id here, so the lookup uses 0x1A52BF0F, while
  // FrontEndPage_PrintControlsTitle passes the constant unchanged.
  TEXT_VALUE::SetLocalized(&format, FRONTEND_CONTROLS_TITLE_FORMAT | 1u);
  // The argument holds the address of name, not its text, so name may be released only after
  // FromText has built the title.
  TEXT_ARGS<1> args{{{&name, TextValue_ArgText}}};
  TEXT_VALUE::FromText(&title, &format, args.get());
  TEXT_VALUE::Release(&name);
  return title.word;
}
// Row and category are the same number. FrontEndPage_SelectDrillCategory relies on this when it
// passes a category as a list selection, so reordering or filtering the rows here means
// translating there too.
intptr_t CategoryValue(intptr_t row, intptr_t, intptr_t, intptr_t) {
  return FrontEndPage_GetControlsCategory(static_cast<int32_t>(row));
}
intptr_t CategoryCount(intptr_t, intptr_t, intptr_t, intptr_t) { return FrontEndPage_GetControlsCategoryCount(); }

// The title callback receives the row's value, meaning the result of kValueCall, while kValueCall
// itself receives the plain row index. For row 4 the value is 4, and the title is then kTitles[4].
constexpr MENU_BINDING_CALL kTitleCall = {{.text = &CategoryTitle}, MENU_ARG_ROW_VALUE, 1, {}};
constexpr MENU_BINDING_CALL kValueCall = {{.integer = &CategoryValue}, MENU_ARG_ROW, 1, {}};
constexpr MENU_BINDING_CALL kCountCall = {{.integer = &CategoryCount}, 0, 0, {}};
constexpr MENU_LIST_COLUMN kTitleColumn = {.format = MenuColumnFormat(0), .value = &kTitleCall};
// This array and kPages below it end with a null pointer in place of a stored length, so new
// entries go before it.
constexpr const MENU_LIST_COLUMN* kColumns[] = {&kTitleColumn, nullptr};
constexpr MENU_LIST_PAGE kPage = {.row_count = &kCountCall, .row_value = &kValueCall, .columns = kColumns};
constexpr const MENU_LIST_PAGE* kPages[] = {&kPage, nullptr};
constexpr MENU_LIST_DEFINITION kCategoryList = {.flags = MENU_LISTDEF_ROWS_SCROLL | MENU_LISTDEF_VERTICAL_BAR,
                                                .groups = {kPages}};
// The entry with a null list ends the layout. Both menu definitions point at this array, so
// changing the numbers moves the list on both screens.
constexpr MENU_LIST_SETUP kLayout[] = {
    {&kCategoryList, 35.0f, 610.0f, 110.0f, 397.0f},
    {nullptr, 0.0f, 0.0f, 0.0f, 0.0f},
};
// The order is row count, first text, second text. The last two have the same signature, so
// swapping them would compile and exchange the two texts of every row.
constexpr MENU_UI_DATA kRows = {
    &FrontEndPage_GetControlsRowCount, &FrontEndPage_GetControlsFirstText, &FrontEndPage_GetControlsSecondText};

constexpr uint32_t kLeadingWord = 0x392B736B;

// Two entries share the activation event, each with its own handler. The zero entry ends the table
// and must stay last.
constexpr MENU_EVENT kFrontEndEvents[] = {
    {MENU_EVENT_ACTIVATED, MENU_CALLS<&VelkoMenu_SetMenuFlag0>},
    {MENU_EVENT_ACTIVATED, MENU_CALLS<&VelkoMenu_MarkDefaultItemParts>},
    {MENU_EVENT_UPDATE, MENU_CALLS<&FrontEndPage_OnControlsUpdate>},
    {MENU_EVENT_POINTER_SELECT, MENU_CALLS<&VelkoMenu_HandleCommonEvent>},
    {0, nullptr},
};
// Activation selects the drill's category here, where the front-end table marks the default item
// parts. This table has a back handler of its own and no pointer-select entry.
constexpr MENU_EVENT kDrillEvents[] = {
    {MENU_EVENT_ACTIVATED, MENU_CALLS<&VelkoMenu_SetMenuFlag0>},
    {MENU_EVENT_ACTIVATED, MENU_CALLS<&FrontEndPage_SelectDrillCategory>},
    {MENU_EVENT_UPDATE, MENU_CALLS<&FrontEndPage_OnControlsUpdate>},
    {MENU_EVENT_BACK, MENU_CALLS<&FrontEndPage_CloseControlsScreen>},
    {0, nullptr},
};

}  // namespace control_reference_local

// The header declares both definitions extern; without that declaration in view, a const object at
// namespace scope would be private to its source file.
const MENU_DEFINITION FRONTEND_CONTROLS_MENU = {.help_text = control_reference_local::kLeadingWord,
                                       .name_hash = 0x2A413233,
                                       .events = control_reference_local::kFrontEndEvents,
                                       .hook = &VelkoMenu_StandardScreenHook,
                                       .lists = control_reference_local::kLayout,
                                       .ui_data = &control_reference_local::kRows};
const MENU_DEFINITION FRONTEND_DRILL_CONTROLS_MENU = {.help_text = control_reference_local::kLeadingWord,
                                       .name_hash = 0x7E1326F4,
                                       .events = control_reference_local::kDrillEvents,
                                       .hook = &VelkoMenu_StandardScreenHook,
                                       .lists = control_reference_local::kLayout,
                                       .ui_data = &control_reference_local::kRows};

int32_t FrontEndPage_GetControlsRowCount(int32_t category) {
  if (category < 0 || category >= FRONTEND_CONTROLS_CATEGORIES) return 0;
  // Counts on each call, since no length is stored; a list without its zero row would be read past
  // its end. Category 2 stops at index 6 and so has six rows.
  int32_t rows = 0;
  while (control_reference_local::kLists[category][rows].first_text != 0) ++rows;
  return rows;
}

uint32_t FrontEndPage_GetControlsFirstText(int32_t category, int32_t row) {
  const FRONTEND_CONTROLS_ROW* entry = control_reference_local::Row(category, row);
  // 0 is free to mean "no row", because a row whose first text is 0 would already have ended its
  // list.
  return entry ? entry->first_text : 0;
}

uint32_t FrontEndPage_GetControlsSecondText(int32_t category, int32_t row) {
  const FRONTEND_CONTROLS_ROW* entry = control_reference_local::Row(category, row);
  return entry ? entry->second_text : 0;
}

void FrontEndPage_PrintControlsTitle(KZTEXT* text, int32_t category) {
  if (!text || category < 0 || category >= FRONTEND_CONTROLS_CATEGORIES) return;
  uint32_t title = control_reference_local::kTitles[category];
  // The argument points at the local title and the list points at the argument, so all three have
  // to outlive the PrintText call.
  FORMAT_ARGUMENT argument = {&title, &KZLOCALIZE::WriteTextArgument};
  FORMAT_ARGUMENT_LIST arguments = {0, 1, &argument};
  text->PrintText(FRONTEND_CONTROLS_TITLE_FORMAT, &arguments);
}

int32_t FrontEndPage_GetControlsCategory(int32_t row) { return row; }
int32_t FrontEndPage_GetControlsCategoryCount() { return FRONTEND_CONTROLS_CATEGORIES; }

int32_t FrontEndPage_GetDrillCategory(int32_t option_word) {
  namespace L = control_reference_local;
  if (option_word < 0 || option_word >= L::kDrillOptionWords) return L::kCategoryOutsideTheTable;
  return L::kDrillCategories[option_word];
}

void FrontEndPage_SelectDrillCategory(MENU_PROCESS* process) {
  // The word is read at activation, so a later change of drill option does not move the selection
  // while the screen stays open. Without a focused list nothing is selected.
  int32_t category = FrontEndPage_GetDrillCategory(CourtEval_GetDrillOptionWord());
  if (MENU_LIST* list = VelkoMenu_GetFocusedList(process)) VelkoMenu_SetListSelection(list, category);
}

void FrontEndPage_OnControlsUpdate(MENU_PROCESS* process) {
  // Runs on each update event, so the control table follows whichever controller the process
  // reports at that moment.
  FrontEndPage_ApplyUserControlTable(VelkoMenu_GetEventController(process));
}

// The process is still used after its menu is popped, so the pop must leave the process itself
// alive. The slot inputs are reset only once the screen is off the stack.
void FrontEndPage_CloseControlsScreen(MENU_PROCESS* process) {
  VelkoMenu_SetProcessFlag(process);
  VelkoMenu_PopMenu(process);
  VelkoMenu_ResetAllSlotInputs();
  int32_t slot = VelkoMenu_GetEventController(process);
  if (slot != -1) Arena_GetSlotRowOr(-1, 0, slot);
}
