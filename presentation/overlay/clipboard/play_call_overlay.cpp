/*
 * Builds the tables that tie the play-call scene's texts, nodes and sub-scenes to callbacks, and
 * implements those callbacks. The tables are made once, on first request, with each row pointing
 * at its own argument record. The layout then hands a callback its record through the context's
 * parameter, and the callback combines it with the current play mode, panel category and
 * focused-play state to print a text or set visibility. Mode 0 drives the offence scene and mode 3
 * the defence scene; a mode that does not apply reads as -1 and matches neither.
 */
#include "presentation/overlay/clipboard/play_call_overlay.h"

#include <cstdio>

#include "engine/font/text.h"
#include "engine/hash/name_hash.h"
#include "engine/localize/localize.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"
#include "presentation/overlay/clipboard/clipboard_panels.h"
#include "presentation/overlay/clipboard/coachs_clipboard.h"
#include "presentation/overlay/clipboard/play_calls.h"
#include "render/scene/scene_records.h"
#include "ui/layout/layout.h"
#include "ui/layout/layout_format.h"
#include "ui/layout/layout_items.h"
#include "ui/text/tokens/player_tokens.h"

namespace PCO {

constexpr int32_t kCareerLeagueMode = 3;
constexpr uint32_t kOffenseTabs[6] = {0x7EEBBE6Du, 0x54B6F4F7u, 0x12EF3D91u, 0x092E132Eu, 0xE7229CD5u, 0x501AEE56u};
constexpr uint32_t kDefenseTabs[2] = {0xC21BEBF1u, 0xDDB90A12u};
constexpr int32_t kDefenceMode = 3;

// Argument records: {side, k} for texts, {side, group, k} for markers.
struct RECORD {
  // The side picks the panel. For texts, a is the slot or tab index; for markers, a is the group
  // (0 offence, otherwise defence) and b the category the marker stands for.
  int32_t side, a, b;
};
const RECORD* Arg(const MENU_ELEMENT_CONTEXT* c) { return c ? static_cast<const RECORD*>(c->parameter) : nullptr; }
int32_t Side(const MENU_ELEMENT_CONTEXT* c) { return Arg(c) ? Arg(c)->side : 0; }

void Print(const MENU_ELEMENT_CONTEXT* c, uint32_t text) {
  // A text id of 0 means nothing to print, and so does a context without a text part.
  if (c && c->text && text) c->text->PrintText(text);
}
void PrintWithTexts(const MENU_ELEMENT_CONTEXT* c, uint32_t text, uint32_t first, uint32_t second) {
  if (!c || !c->text) return;
  // The argument list points into these locals, so it is valid only until this function returns.
  uint32_t values[2] = {first, second};
  FORMAT_ARGUMENT entries[2] = {{&values[0], &KZLOCALIZE::WriteTextArgument}, {&values[1], &KZLOCALIZE::WriteTextArgument}};
  FORMAT_ARGUMENT_LIST list{0, 2, entries};
  c->text->PrintText(text, &list);
}
void PrintWithPlayer(const MENU_ELEMENT_CONTEXT* c, uint32_t text, const PLAYERDATA* p) {
  if (!c || !c->text || !p) return;
  // The player argument is passed as the address of a pointer, hence the local cell holding p.
  const PLAYERDATA* cell = p;
  FORMAT_ARGUMENT entry{&cell, &GameText_WritePlayerArgument};
  FORMAT_ARGUMENT_LIST list{0, 1, &entry};
  c->text->PrintText(text, &list);
}
void Show(const MENU_ELEMENT_CONTEXT* c, bool shown) {
  // The mask is all or nothing: every bit set draws the node in all passes, zero in none.
  if (c && c->node) c->node->pass_mask = shown ? 0xFFFFFFFFu : 0u;
}
void ShowItem(const MENU_ELEMENT_CONTEXT* c, bool shown) {
  if (c && c->item) VelkoMenu_SetItemVisible(reinterpret_cast<MENU_SCENE_ITEM*>(c->item), shown ? 1 : 0);
}
// Panel slot 4 belongs to side 0 and slot 5 to any other side.
bool Panel(int32_t side) { return Overlay_GetClipboardPanel(4 + (side != 0 ? 1 : 0)) != nullptr; }
bool Career() { return GameMode_GetLeagueMode() == kCareerLeagueMode; }
bool TimeoutHint() {
  const int32_t state = Overlay_GetClipboardState();
  return (state == CLIPBOARD_CHOOSING || state == CLIPBOARD_OPEN) && !Overlay_IsCoachingRestricted();
}
int32_t HolderSlot() {
  const GAME_ACTOR* holder = Rules_GetBallHolder();
  // -1 stands for no ball holder and cannot match a court slot of 1..5.
  return holder ? Actor_GetCourtSlot(holder) : -1;
}

// ---- the lists, built once with their made-up names
constexpr int32_t kTexts = 1 + 1 + 1 + 1 + 7 + 1 + 1 + 6 + 2;
// One marker, six offence markers and two defence markers. These sums size the arrays that Build
// fills without a bounds check, so a row added there must be added here or in kTexts too.
constexpr int32_t kNodes = 1 + 6 + 2;
// The bindings point into this struct's own arrays, so it has to stay at one address; Build keeps
// it in static storage and hands out only a pointer.
struct LISTS {
  VELKO_TEXT_BINDING texts[kTexts];
  VELKO_NODE_BINDING nodes[kNodes];
  VELKO_ITEM_BINDING items[2];
  RECORD text_args[kTexts];
  RECORD node_args[kNodes];
  RECORD item_args[2];
  char text_names[kTexts][24];
  char node_names[kNodes][24];
  VELKO_LAYOUT_BINDINGS bindings;
  int32_t text_count, node_count;
};
void Text(LISTS& l, uint32_t scene, const char* name, int32_t k, VELKO_CONTEXT_CALLBACK callback, RECORD r) {
  const int32_t i = l.text_count++;
  // The name is written into the struct first and hashed from there. Names without a %d ignore k.
  // The buffer takes 23 characters and the terminator; a longer name would be cut and hash to
  // something else.
  std::snprintf(l.text_names[i], sizeof l.text_names[i], name, k);
  l.text_args[i] = r;
  l.texts[i] = VELKO_TEXT_BINDING{scene, Util_HashNameConst(l.text_names[i]), callback, &l.text_args[i]};
}
void Node(LISTS& l, uint32_t scene, const char* name, int32_t k, VELKO_CONTEXT_CALLBACK callback, RECORD r) {
  const int32_t i = l.node_count++;
  std::snprintf(l.node_names[i], sizeof l.node_names[i], name, k);
  l.node_args[i] = r;
  l.nodes[i] = VELKO_NODE_BINDING{scene, Util_HashNameConst(l.node_names[i]), callback, &l.node_args[i]};
}
LISTS* Build() {
  static LISTS l{};
  Text(l, PLAY_CALL_ELEMENT, "PC_FocusHintA", 0, &Overlay_PrintFocusHintA, {0, 0, 0});
  Text(l, PLAY_CALL_ELEMENT, "PC_FocusHintB", 0, &Overlay_PrintFocusHintB, {0, 0, 0});
  Text(l, PLAY_CALL_ELEMENT, "PC_TimeoutHintA", 0, &Overlay_PrintTimeoutHintA, {4, 0, 0});
  Text(l, PLAY_CALL_ELEMENT, "PC_TimeoutHintB", 0, &Overlay_PrintTimeoutHintB, {4, 0, 0});
  // Seven slots are bound, but Overlay_PrintPlaySlot prints only for 0..4, so rows 5 and 6 stay
  // blank.
  for (int32_t k = 0; k < 7; ++k) Text(l, PLAY_CALL_ELEMENT, "PC_PlaySlot%d", k, &Overlay_PrintPlaySlot, {0, k, 0});
  Text(l, PLAY_CALL_OFFENSE, "PC_CategoryPlayer", 0, &Overlay_PrintCategoryPlayer, {0, 7, 0});
  Text(l, PLAY_CALL_OFFENSE, "PC_CareerHint", 0, &Overlay_PrintCareerHint, {0, 0, 0});
  for (int32_t k = 0; k < 6; ++k) Text(l, PLAY_CALL_OFFENSE, "PC_OffenseTab%d", k, &Overlay_PrintOffenseTab, {0, k, 0});
  for (int32_t k = 0; k < 2; ++k) Text(l, PLAY_CALL_DEFENSE, "PC_DefenseTab%d", k, &Overlay_PrintDefenseTab, {0, k, 0});
  Node(l, PLAY_CALL_OFFENSE, "PC_Marker", 0, &Overlay_ShowUnlessHushed, {0, 0, 0});
  for (int32_t k = 0; k < 6; ++k)
    Node(l, PLAY_CALL_OFFENSE, "PC_OffenseMarker%d", k, &Overlay_ShowCategoryMarker, {0, 0, k});
  for (int32_t k = 0; k < 2; ++k)
    Node(l, PLAY_CALL_DEFENSE, "PC_DefenseMarker%d", k, &Overlay_ShowCategoryMarker, {0, 1, k});
  // The sub-scene callbacks read only the side from these records.
  l.item_args[0] = l.item_args[1] = RECORD{0, 4, 0};
  l.items[0] = VELKO_ITEM_BINDING{PLAY_CALL_OFFENSE, &Overlay_ShowOffenseSubScene, &l.item_args[0]};
  l.items[1] = VELKO_ITEM_BINDING{PLAY_CALL_DEFENSE, &Overlay_ShowDefenseSubScene, &l.item_args[1]};
  // Assembled last, when the counters have reached their final 9 nodes and 21 texts.
  l.bindings = VELKO_LAYOUT_BINDINGS{nullptr, 0, nullptr, 0, nullptr, 0, l.nodes, l.node_count, l.items, 2,
                                     l.texts, l.text_count};
  return &l;
}
LISTS& Lists() {
  // The static initialiser runs Build a single time. A second run would go on from the old
  // counters and write past the arrays.
  static LISTS* lists = Build();
  return *lists;
}

}  // namespace PCO

const VELKO_LAYOUT_BINDINGS* Overlay_GetPlayCallBindings() { return &PCO::Lists().bindings; }
const char* Overlay_GetPlayCallTextName(int32_t row) {
  return row >= 0 && row < PCO::Lists().text_count ? PCO::Lists().text_names[row] : nullptr;
}
const char* Overlay_GetPlayCallNodeName(int32_t row) {
  return row >= 0 && row < PCO::Lists().node_count ? PCO::Lists().node_names[row] : nullptr;
}

int32_t Overlay_GetPlayCallCategory(int32_t side) {
  const auto* panel = static_cast<const CoachsClipboardPanel_PlayCall*>(Overlay_GetClipboardPanel(4 + (side != 0 ? 1 : 0)));
  return panel ? panel->category : 0;
}
int32_t Overlay_GetAppliedPlayMode(int32_t side) {
  int32_t mode = 0;
  // The lookup also writes mode 0 when no mode applies, so its result must be checked; -1 keeps
  // that case apart from a real mode 0.
  return Overlay_GetPlayMode(&mode, side) == 1 ? mode : -1;
}
int32_t Overlay_IsPlayCallHushed(int32_t side) {
  // Takes all three: the side's panel exists, mode 0 applies, and a focused play is on. Mode 3 is
  // therefore never hushed.
  return PCO::Panel(side) && Overlay_GetAppliedPlayMode(side) == 0 && Overlay_IsFocusedPlayOn() ? 1 : 0;
}

void Overlay_PrintFocusHintA(const MENU_ELEMENT_CONTEXT* c) {
  if (!Overlay_IsFocusedPlayOn() && !Overlay_IsCareerOffline()) PCO::Print(c, 0x770DC80Au);
}
void Overlay_PrintFocusHintB(const MENU_ELEMENT_CONTEXT* c) {
  if (!Overlay_IsFocusedPlayOn() && !Overlay_IsCareerOffline()) PCO::Print(c, 0xBC7C6F89u);
}
void Overlay_PrintTimeoutHintA(const MENU_ELEMENT_CONTEXT* c) {
  if (PCO::TimeoutHint()) PCO::Print(c, 0x4316F578u);
}
void Overlay_PrintTimeoutHintB(const MENU_ELEMENT_CONTEXT* c) {
  if (PCO::TimeoutHint()) PCO::Print(c, 0x8396C733u);
}

void Overlay_PrintPlaySlot(const MENU_ELEMENT_CONTEXT* c) {
  const PCO::RECORD* r = PCO::Arg(c);
  if (!r) return;
  const int32_t s = r->side;
  const int32_t mode = Overlay_GetAppliedPlayMode(s);
  // Without this test a mode of -1 would be passed on to the play lookup below.
  if (!PCO::Panel(s) || mode < 0) return;
  const int32_t category = Overlay_GetPlayCallCategory(s);
  if (r->a >= 0 && r->a <= 3) {
    const uint32_t play = Overlay_GetPlayFor(s, mode, category, r->a);
    PCO::PrintWithTexts(c, 0x0F6420EAu, GameType_GetPlayNameText(play), PlayBook_GetSlotLabel(r->a));
  } else if (r->a == 4 && mode == 0 && Overlay_IsFocusedPlayOn() && !GameMode_IsLocalVariant2()) {
    // Row 4 has four wordings, chosen by whether the ball holder stands in the court slot the
    // category names and whether this is career mode. With the holder in slot 2 and category 2,
    // the first of each pair is used.
    const bool same = PCO::HolderSlot() == category;
    const bool career = PCO::Career();
    PCO::Print(c, same ? (career ? 0xAD00F06Au : 0x93C5C7B6u) : (career ? 0x8F23E93Bu : 0x80EA000Fu));
  }
}

void Overlay_PrintCategoryPlayer(const MENU_ELEMENT_CONTEXT* c) {
  const int32_t s = PCO::Side(c);
  const int32_t category = PCO::Panel(s) ? Overlay_GetPlayCallCategory(s) : 0;
  if (category > 5) return;
  const GAME_ACTOR* a = nullptr;
  if (category >= 1) {
    // Categories 1..5 are court slots of the team now on offence, not of the side in the record.
    a = Player_FindBySlot(Rules_GetState()->offence, category);
  } else {
    a = Rules_GetBallHolder();
    // For category 0 the holder is shown, but only when the actor is a player; otherwise it is
    // dropped and no name is meant to appear.
    if (a && !Actor_AsPlayer(a)) a = nullptr;
  }
  PCO::PrintWithPlayer(c, 0x2BA90FDCu, Actor_GetPlayerRow(a));
}

void Overlay_PrintCareerHint(const MENU_ELEMENT_CONTEXT* c) {
  if (Overlay_IsCareerOffline()) PCO::Print(c, 0x8359A6BBu);
}

void Overlay_PrintOffenseTab(const MENU_ELEMENT_CONTEXT* c) {
  const PCO::RECORD* r = PCO::Arg(c);
  if (!r || r->a < 0 || r->a > 5 || Overlay_IsCareerOffline() || Overlay_IsPlayCallHushed(r->side)) return;
  // The colour has to be set before the print for the selected tab to come out in it.
  if (c->text && r->a == Overlay_GetPlayCallCategory(r->side)) c->text->colour = PLAY_CALL_SELECTED_COLOUR;
  PCO::Print(c, PCO::kOffenseTabs[r->a]);
}

void Overlay_PrintDefenseTab(const MENU_ELEMENT_CONTEXT* c) {
  const PCO::RECORD* r = PCO::Arg(c);
  if (!r || r->a < 0 || r->a > 1) return;
  if (c->text && r->a == Overlay_GetPlayCallCategory(r->side)) c->text->colour = PLAY_CALL_SELECTED_COLOUR;
  // The tab needs mode 3 as well as the panel, so it stays empty on offence and during an own
  // inbound.
  if (PCO::Panel(r->side) && Overlay_GetAppliedPlayMode(r->side) == PCO::kDefenceMode) PCO::Print(c, PCO::kDefenseTabs[r->a]);
}

void Overlay_ShowUnlessHushed(const MENU_ELEMENT_CONTEXT* c) { PCO::Show(c, !Overlay_IsPlayCallHushed(PCO::Side(c))); }

void Overlay_ShowCategoryMarker(const MENU_ELEMENT_CONTEXT* c) {
  const PCO::RECORD* r = PCO::Arg(c);
  if (!r) return;
  const int32_t s = r->side;
  const int32_t mode = Overlay_GetAppliedPlayMode(s);
  // The hush matters for the offence group only, since it requires mode 0. A record of side 0,
  // group 1, b 1 shows when the category is 1 and the mode is 3.
  const bool current = r->b == Overlay_GetPlayCallCategory(s) && !Overlay_IsPlayCallHushed(s);
  if (r->a == 0) PCO::Show(c, current && mode == 0 && !Overlay_IsCareerOffline());
  else PCO::Show(c, current && mode == PCO::kDefenceMode);
}

void Overlay_ShowOffenseSubScene(const MENU_ELEMENT_CONTEXT* c) {
  const int32_t s = PCO::Side(c);
  // The two sub-scenes exclude each other, as one needs mode 0 and the other mode 3. In the
  // inbound modes 1 and 2 both are hidden.
  PCO::ShowItem(c, PCO::Panel(s) && Overlay_GetAppliedPlayMode(s) == 0);
}
void Overlay_ShowDefenseSubScene(const MENU_ELEMENT_CONTEXT* c) {
  const int32_t s = PCO::Side(c);
  PCO::ShowItem(c, PCO::Panel(s) && Overlay_GetAppliedPlayMode(s) == PCO::kDefenceMode);
}
