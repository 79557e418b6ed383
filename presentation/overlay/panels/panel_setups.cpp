#include "presentation/overlay/panels/panel_setups.h"

#include "engine/font/text.h"
#include "engine/text/format.h"
#include "engine/text/pipe.h"
#include "presentation/overlay/overlay_setups.h"
#include "presentation/overlay/overlay_text.h"
#include "presentation/overlay/panels/broadcast_panels.h"
#include "presentation/overlay/panels/career_cut_ins.h"
#include "presentation/overlay/panels/drills_hud.h"
#include "presentation/overlay/panels/join_prompt.h"
#include "presentation/overlay/panels/small_panels.h"
#include "presentation/overlay/panels/spotlight.h"
#include "presentation/overlay/panels/substitution_panel.h"
#include "presentation/overlay/panels/training_camp_tutorial.h"
#include "presentation/overlay/text/overlay_text_keys.h"
#include "ui/layout/layout.h"

namespace panel_setups_local {

// The handlers know these keys by their hashes alone; the data set spells
// them with names of its own that hash to them.
constexpr const char16_t kParameterTitle[] = u"{0:OVERLAY:PARAMETER_ARYFEPN:TITLE}";
constexpr const char16_t kParameterText[] = u"{0:OVERLAY:PARAMETER_ARYFEPN:TEXT}";
constexpr const char16_t kCounterShare[] = u"{0:OVERLAY:COUNTERS_BJ0AGU7:SHARE_KIND2_IIADFP6}";
constexpr const char16_t kCounterTotal[] = u"{0:OVERLAY:COUNTERS_BJ0AGU7:COUNT_TOTAL_SC0D6NI}";
static_assert(Util_HashNameConst("PARAMETER_ARYFEPN") == OVERLAY_TOKEN_PARAMETER);
static_assert(Util_HashNameConst("COUNTERS_BJ0AGU7") == overlay_keys::kCounters);
static_assert(Util_HashNameConst("SHARE_KIND2_IIADFP6") == overlay_keys::kShareKind2);
static_assert(Util_HashNameConst("COUNT_TOTAL_SC0D6NI") == overlay_keys::kCountTotal);

void PrintTextId(const MENU_ELEMENT_CONTEXT* c) {
  if (c && c->text && c->parameter) c->text->PrintText(*static_cast<const uint32_t*>(c->parameter));
}
// An empty row of this page prints nothing.
void PrintRowLabel(const MENU_ELEMENT_CONTEXT* c) {
  if (!c || !c->text || !c->parameter) return;
  if (const uint32_t label = Overlay_GetSubstitutionRowLabel(*static_cast<const int32_t*>(c->parameter)))
    c->text->PrintText(label);
}

// The spotlight card's names: the name the printer makes, as a string
// argument (a name is never read as a format).
using NAME_PRINTER = void (*)(KZSTRINGBUFFER*);
constexpr NAME_PRINTER kFirstName = &Overlay_PrintSpotlightName, kLastName = &Overlay_PrintSpotlightName2;
constexpr int32_t kNameChars = 64;
void PrintName(const MENU_ELEMENT_CONTEXT* c) {
  if (!c || !c->text || !c->parameter) return;
  char16_t name[kNameChars] = {};
  KZSTRINGBUFFER pipe(name, kNameChars);
  (*static_cast<const NAME_PRINTER*>(c->parameter))(&pipe);
  if (!name[0]) return;
  const char16_t* text = name;  // the writer reads the text's address
  FORMAT_ARGUMENT argument{&text, &Util_WriteArgWideText};
  FORMAT_ARGUMENT_LIST list{0, 1, &argument};
  c->text->PrintString(u"{0}", &list);
}

// A knockout row's participant, as a string argument like the names above.
void PrintKnockoutRow(const MENU_ELEMENT_CONTEXT* c) {
  if (!c || !c->text || !c->parameter) return;
  const char16_t* name = Overlay_GetKnockoutRowName(*static_cast<const int32_t*>(c->parameter));
  if (!name || !name[0]) return;
  FORMAT_ARGUMENT argument{&name, &Util_WriteArgWideText};
  FORMAT_ARGUMENT_LIST list{0, 1, &argument};
  c->text->PrintString(u"{0}", &list);
}

constexpr uint32_t kHeader = SUBSTITUTION_HEADER_TEXT, kTitle = SUBSTITUTION_TITLE_TEXT;
constexpr int32_t kRows[SUBSTITUTION_ROWS_PER_PAGE] = {0, 1, 2, 3, 4};
constexpr uint32_t kRowParts[SUBSTITUTION_ROWS_PER_PAGE] = {
    Util_HashNameConst("ROW_0"), Util_HashNameConst("ROW_1"), Util_HashNameConst("ROW_2"),
    Util_HashNameConst("ROW_3"), Util_HashNameConst("ROW_4")};

constexpr VELKO_LAYOUT_BINDINGS Texts(const VELKO_TEXT_BINDING* rows, int32_t count) {
  return {nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, rows, count};
}

const VELKO_TEXT_BINDING kCounterTexts[] = {{0, PANEL_COUNTER_SHARE_PART, &Overlay_PrintTokenText, kCounterShare},
                                            {0, PANEL_COUNTER_COUNT_PART, &Overlay_PrintTokenText, kCounterTotal}};
const VELKO_TEXT_BINDING kTitleTexts[] = {{0, PANEL_TITLE_PART, &Overlay_PrintTokenText, kParameterTitle}};
const VELKO_TEXT_BINDING kTextTexts[] = {{0, PANEL_TEXT_PART, &Overlay_PrintTokenText, kParameterText}};
const VELKO_TEXT_BINDING kSubstitutionTexts[] = {
    {0, PANEL_HEADER_PART, &PrintTextId, &kHeader}, {0, PANEL_TITLE_PART, &PrintTextId, &kTitle},
    {0, kRowParts[0], &PrintRowLabel, &kRows[0]},   {0, kRowParts[1], &PrintRowLabel, &kRows[1]},
    {0, kRowParts[2], &PrintRowLabel, &kRows[2]},   {0, kRowParts[3], &PrintRowLabel, &kRows[3]},
    {0, kRowParts[4], &PrintRowLabel, &kRows[4]}};
const VELKO_TEXT_BINDING kKnockoutTexts[] = {
    {0, kRowParts[0], &PrintKnockoutRow, &kRows[0]}, {0, kRowParts[1], &PrintKnockoutRow, &kRows[1]},
    {0, kRowParts[2], &PrintKnockoutRow, &kRows[2]}, {0, kRowParts[3], &PrintKnockoutRow, &kRows[3]},
    {0, kRowParts[4], &PrintKnockoutRow, &kRows[4]}};
const VELKO_TEXT_BINDING kSpotlightTexts[] = {{0, PANEL_SPOTLIGHT_NAME_PART, &PrintName, &kFirstName},
                                              {0, PANEL_SPOTLIGHT_NAME2_PART, &PrintName, &kLastName}};
constexpr uint32_t kJoinTitle = JOIN_PROMPT_TITLE_TEXT, kJoinButton = JOIN_PROMPT_BUTTON_TEXT;
const VELKO_TEXT_BINDING kJoinPromptTexts[] = {{0, PANEL_TITLE_PART, &PrintTextId, &kJoinTitle},
                                               {0, PANEL_JOIN_BUTTON_PART, &PrintTextId, &kJoinButton}};
const VELKO_LAYOUT_BINDINGS kCounter = Texts(kCounterTexts, 2);
const VELKO_LAYOUT_BINDINGS kJoinPrompt = Texts(kJoinPromptTexts, 2);
const VELKO_LAYOUT_BINDINGS kKnockout = Texts(kKnockoutTexts, 5);
const VELKO_LAYOUT_BINDINGS kSpotlightCard = Texts(kSpotlightTexts, 2);
const VELKO_LAYOUT_BINDINGS kTitleCard = Texts(kTitleTexts, 1);
const VELKO_LAYOUT_BINDINGS kTextCard = Texts(kTextTexts, 1);
const VELKO_LAYOUT_BINDINGS kSubstitutions = Texts(kSubstitutionTexts, 7);

}  // namespace panel_setups_local

namespace PSL = panel_setups_local;

// The cards whose "TITLE" value their panel sets: the team notices, the
// play-call card, the camera hint, the drills' card and tip; the join
// prompt prints its title and button texts, the knockout card its
// participants' names; the spotlight
// card prints its player's two names; the career cut-ins print their
// "TITLE" and the training camp's text panel its "TEXT".
const OVERLAY_LAYOUT_SETUP OVERLAY_PANEL_SETUP_ROWS[OVERLAY_PANEL_SETUPS] = {
    {OVERLAY_COUNTER_ELEMENT, &PSL::kCounter},   {OVERLAY_NOTICE_HOME, &PSL::kTitleCard},
    {OVERLAY_NOTICE_AWAY, &PSL::kTitleCard},     {PLAY_CALL_CARD_ELEMENT, &PSL::kTitleCard},
    {HINT_ELEMENT, &PSL::kTitleCard},            {SUBSTITUTION_PANEL_ELEMENT, &PSL::kSubstitutions},
    {DRILLS_SCORE_CARD, &PSL::kTitleCard},       {SPOTLIGHT_CARD, &PSL::kSpotlightCard},
    {CAREER_UPDATE_ELEMENT, &PSL::kTitleCard},   {CAREER_STAT_ELEMENT, &PSL::kTitleCard},
    {TUTORIAL_TEXT_PANEL, &PSL::kTextCard},      {DRILLS_TIP_ELEMENT, &PSL::kTitleCard},
    {JOIN_PROMPT_ELEMENT, &PSL::kJoinPrompt},   {KNOCKOUT_CARD, &PSL::kKnockout},
};

uint32_t Overlay_GetPanelRowPart(int32_t row) {
  return row >= 0 && row < SUBSTITUTION_ROWS_PER_PAGE ? PSL::kRowParts[row] : 0u;
}
