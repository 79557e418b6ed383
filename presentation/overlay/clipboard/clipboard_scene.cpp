/*
 * Drives the look of the clipboard and quick-menu scenes from the state of the panels. A table,
 * built once, ties hashed element names to a callback and three arguments. When the UI asks for a
 * material, the listener finds the element's row and runs its callback, which shows, tints or
 * textures the drawn node, or freezes the element's animation at a chosen time. Group events take
 * a second path, which sets the visible value of a group and then of its children from the side's
 * current panel. Both paths work only while the two listeners are linked to the UI system.
 */
#include "presentation/overlay/clipboard/clipboard_scene.h"

#include <cstdio>

#include "engine/hash/name_hash.h"
#include "engine/resource/resource_registry.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "presentation/overlay/clipboard/clipboard_panels.h"
#include "presentation/overlay/clipboard/coach_settings_panels.h"
#include "presentation/overlay/clipboard/coachs_clipboard.h"
#include "presentation/overlay/clipboard/matchups_inbounding.h"
#include "presentation/overlay/clipboard/quick_menus.h"
#include "presentation/overlay/clipboard/substitution_board.h"
#include "engine/input/actor_controller.h"
#include "presentation/hud/hud_components.h"
#include "presentation/overlay/overlay_materials.h"
#include "render/scene/materials/texture_slot.h"
#include "render/scene/scene_records.h"
#include "ui/layout/layout.h"
#include "ui/menu/ui_view.h"
#include "ui/scene/ui_database.h"
#include "ui/scene/ui_element.h"

namespace CSB {

constexpr uint32_t kQuickMenuScene = QUICK_MENU_SCENE;
constexpr uint32_t kHome = 0x4743E164u;
constexpr uint32_t kSingle = 0x3A5FE09Fu;
constexpr uint32_t kSide = 0x83B3B48Bu;
constexpr uint32_t kBaseSampler = "BaseSampler"_kzhash;
constexpr uint32_t kPictureKind = 0xBB05A9C1u;
constexpr uint32_t kPictureContext = 0x3DF16510u;  // "GAMEDATA"
constexpr uint32_t kPictureType = 0x5C369069u;
constexpr uint32_t kPictures[5] = {0xE31F0FE3u, 0x3787F7CCu, 0xDFEA1EBCu, 0x6A094684u, 0xD6A4435Du};
// Maps a player's picture value 0..4 to an index into the picture list, so value 1 picks entry 3
// and value 2 picks entry 4.
constexpr int32_t kPictureOfValue[5] = {0, 3, 4, 1, 2};
// The side shown by each of the five layout groups: groups 0 and 3 show side 1, groups 1 and 4
// show side 0, and group 2 carries 2, which is resolved to the user's side at draw time.
constexpr int32_t kLayoutSides[5] = {1, 0, 2, 1, 0};
// The least energy, in percent, for each segment. Segment 0 is lit by anything above 0 instead,
// since a plain >= 0 would light it for an empty player too.
constexpr float kEnergyLevels[5] = {0.0f, 50.0f, 65.0f, 80.0f, 90.0f};
constexpr int32_t kTeamPictureKind = 3;

const OVERLAY_CLIPBOARD_SERVICES& S() { return Overlay_GetClipboardServices(); }
// A controller's slot is in use when it is this machine's.
bool SlotInUse(int32_t c) { return S().Online_IsControllerSlotFree && S().Online_IsControllerSlotFree(c); }
// Panels lie in pairs, side 0's slot first, so a pair's base slot plus this offset is the side's
// panel. Any side other than 0 gives 1, including an unresolved 2.
int32_t Offset(int32_t side) { return side != 0 ? 1 : 0; }
// A side of 2 is the user side of a single-side clipboard.
int32_t SideOf(const int32_t* args) {
  // Missing arguments mean side 0. A 2 stays 2 when the clipboard shows both sides.
  const int32_t s = args ? args[0] : 0;
  return s == 2 && Overlay_IsSingleSideClipboard() ? Overlay_GetClipboardUserSide() : s;
}
void Show(GFX_SCENE_NODE* drawn, bool shown) {
  if (drawn) drawn->pass_mask = shown ? 0xFFFFFFFFu : 0u;
}
void ClearFlag0(GFX_SCENE_NODE* drawn) {
  if (drawn) drawn->flags &= ~1u;
}
void SetFloat(KZUIELEMENT* item, uint32_t key, float v) {
  KZUIDATABASE* db = item ? UiElement_Database(item) : nullptr;
  const UI_VALUE value = UI_VALUE::Float(v);
  if (db) db->Set(key, &value);
}
void SetInt(KZUIELEMENT* item, uint32_t key, int32_t v) {
  KZUIDATABASE* db = item ? UiElement_Database(item) : nullptr;
  const UI_VALUE value = UI_VALUE::Int(v);
  if (db) db->Set(key, &value);
}
// With a rate of 0 the animation doesn't run on by itself, so the time written here acts as a
// position: highlights and bars are placed by picking a moment of their animation.
void Freeze(KZUIELEMENT* item, float end, float time) {
  SetFloat(item, CLIPBOARD_VALUE_SCENE_RATE, 0.0f);
  SetFloat(item, CLIPBOARD_VALUE_SCENE_END, end);
  SetFloat(item, CLIPBOARD_VALUE_SCENE_TIME, time);
}
// The on-court player at court slot row + 1 of the side's team.
PLAYERDATA* RowPlayer(int32_t side, int32_t row) {
  if (row < 0 || row >= 5) return nullptr;
  // Rows count from 0 but court slots from 1, so row 0 is the player in slot 1.
  return Actor_GetPlayerRow(Player_FindBySlot(Player_GetTeamGameRecord(Offset(side)), row + 1));
}
template <typename T>
T* PanelAt(int32_t slot) {
  // The cast is unchecked: the caller must name a slot whose panel really is a T.
  return static_cast<T*>(Overlay_GetClipboardPanel(slot));
}
void PlaceHighlight(KZUIELEMENT* item, const CoachsClipboardPanel_HighlightPanel* panel, int32_t column) {
  // With no row or no column selected, the element keeps the place it had.
  if (!panel || panel->row == -1 || column == -1) return;
  // Positions run down a column of five before the next column starts: row 3 in column 2 is 3 + 10
  // = 13, shown at (181 + 13) / 60, about 3.23. A six-row panel uses column 0 only, and its row 5
  // takes position 5.
  const int32_t k = panel->row + 5 * column;
  if (k < 0 || k > 14) return;
  Freeze(item, CLIPBOARD_HIGHLIGHT_END, Overlay_GetClipboardHighlightTime(k));
}
// Gives -1 when the side has no substitution panel, 0 when the claim is hidden and 1 when it is
// shown. Callers must compare with 1, because -1 would also pass as true.
int32_t ClaimShown(const int32_t* args) {
  const int32_t s = SideOf(args);
  const CoachsClipboardPanel* panel = Overlay_GetClipboardPanel(10 + Offset(s));
  if (!panel) return -1;
  // The side of the controller that owns the panel goes before the element's own side. The latter
  // serves only when there is no owner or the owner has no side.
  const int32_t owner_side = panel->owner >= 0 ? Overlay_GetControllerSide(panel->owner) : CLIPBOARD_SIDE_NONE;
  const int32_t c = Overlay_GetPositionController(owner_side != CLIPBOARD_SIDE_NONE ? owner_side : s, args[1]);
  if (c == -1) return 0;
  // While coaching is restricted, only claims of controllers on this machine are shown.
  if (Overlay_IsCoachingRestricted() && !SlotInUse(c)) return 0;
  return 1;
}

// ---- the table, built once from the group layout
struct TABLE {
  CLIPBOARD_BINDING_ROW rows[CLIPBOARD_BINDING_ROWS];
  char names[CLIPBOARD_BINDING_ROWS][32];
  int32_t count;
};
void Add(TABLE& t, CLIPBOARD_ELEMENT_CALLBACK callback, int32_t a0, int32_t a1, int32_t a2, const char* format,
         int32_t g, int32_t i = 0, int32_t j = 0) {
  // A full table drops further rows silently, and their elements then find no callback.
  if (t.count >= CLIPBOARD_BINDING_ROWS) return;
  // Formats with fewer than three numbers simply ignore the rest. The hash is taken from the
  // stored text, so a row and its name can't drift apart.
  std::snprintf(t.names[t.count], sizeof t.names[t.count], format, g, i, j);
  t.rows[t.count] = CLIPBOARD_BINDING_ROW{Util_HashNameConst(t.names[t.count]), callback, {a0, a1, a2}};
  ++t.count;
}
// The loops ask for 386 rows: 67 for each of the five groups, one more for group 0 and 50 for the
// quick menus. CLIPBOARD_BINDING_ROWS has to cover that, so raise it along with any new element.
TABLE Build() {
  TABLE t{};
  for (int32_t g = 0; g < 5; ++g) {
    const int32_t s = kLayoutSides[g];
    Add(t, &Overlay_ShowBoardViewMarker, s, 0, 0, "CB%d_BoardView", g);
    for (int32_t p = 0; p < 5; ++p) Add(t, &Overlay_ShowPositionClaim, s, p, 0, "CB%d_Claim%d", g, p);
    for (int32_t p = 0; p < 5; ++p) Add(t, &Overlay_ShowPositionClaimMarker, s, p, 0, "CB%d_ClaimMark%d", g, p);
    for (int32_t p = 0; p < 5; ++p)
      for (int32_t l = 0; l < 5; ++l) Add(t, &Overlay_ShowEnergySegment, s, p, l, "CB%d_Energy%d%d", g, p, l);
    for (int32_t r = 0; r < 5; ++r) Add(t, &Overlay_BindLineupPortrait, s, r, 0, "CB%d_Portrait%d", g, r);
    for (int32_t r = 0; r < 5; ++r) Add(t, &Overlay_TintLineupPlayerIcon, s, r, 0, "CB%d_Icon%d", g, r);
    // The first argument here is a subject number, not a side, and must not go through SideOf.
    // Group 2, whose side is 2, gets the same number as side 0.
    Add(t, &Overlay_BindClipboardTeamPicture, s == 1 ? 1261 : 1260, kTeamPictureKind, 0, "CB%d_TeamPicture", g);
    Add(t, &Overlay_PlaceMatchupsHighlight, s, 0, 0, "CB%d_MatchupsHighlight", g);
    for (int32_t r = 0; r < 5; ++r) Add(t, &Overlay_ShowMatchupFirstPick, s, r, 0, "CB%d_FirstPick%d", g, r);
    Add(t, &Overlay_PlaceSettingsHighlight, s, 0, 0, "CB%d_SettingsHighlight", g);
    if (g == 0) Add(t, &Overlay_PlaceSettingsHighlight, s, 0, 0, "CB%d_OptionsHighlight", g);
    for (int32_t r = 0; r < 6; ++r) Add(t, &Overlay_ShowOptionsMarker, s, r, 0, "CB%d_OptionsMarker%d", g, r);
    for (int32_t r = 0; r < 6; ++r) Add(t, &Overlay_PlaceSettingBar, s, r, 0, "CB%d_SettingBar%d", g, r);
    Add(t, &Overlay_PlaceInboundHighlight, s, 0, 0, "CB%d_InboundHighlight", g);
  }
  // The number in these names is the side itself, unlike the CB names, where it is the layout
  // group.
  for (int32_t s = 0; s < 2; ++s)
    for (int32_t p = 0; p < 5; ++p)
      for (int32_t l = 0; l < 5; ++l) Add(t, &Overlay_ShowEnergySegment, s, p, l, "QM%d_Energy%d%d", s, p, l);
  return t;
}
const TABLE& Table() {
  // Built on first use and kept until the program ends, so the row and name pointers handed out
  // stay valid.
  static const TABLE table = Build();
  return table;
}

COACHSCLIPBOARD_MATERIALCALLBACK material_listener;
COACHSCLIPBOARD_GAMEEVENTHANDLER event_listener;

}  // namespace CSB

const CLIPBOARD_BINDING_ROW* Overlay_GetClipboardBindingTable() { return CSB::Table().rows; }
const char* Overlay_GetClipboardBindingName(int32_t row) {
  return row >= 0 && row < CSB::Table().count ? CSB::Table().names[row] : nullptr;
}
// A linear search in which the first match wins. The material path stores the result in the
// element and so pays for it once per element.
int32_t Overlay_FindClipboardBindingRow(uint32_t name) {
  const CSB::TABLE& t = CSB::Table();
  for (int32_t i = 0; i < t.count; ++i)
    if (t.rows[i].name == name) return i;
  return -1;
}
float Overlay_GetClipboardHighlightTime(int32_t k) {
  // Position 0 gives 181 / 60 and position 14 gives 195 / 60 = 3.25; anything outside 0..14 gives
  // 0.
  return k >= 0 && k < 15 ? static_cast<float>(181 + k) / 60.0f : 0.0f;
}

// ---- the listeners
int32_t Overlay_ResolveClipboardMaterial(GFX_SCENE_NODE* drawn, KZUIELEMENT* node, KZUIELEMENT* item) {
  if (!Overlay_IsClipboardBusy()) return 0;
  const int32_t state = Overlay_GetClipboardState();
  if (state != CLIPBOARD_CHOOSING && state != CLIPBOARD_OPEN && !Overlay_IsAnyQuickMenuOpen()) return 0;
  // Climbs to the topmost element, since only elements of the clipboard scene or the quick-menu
  // scene may use the table. The same name in another scene is ignored.
  const KZUIELEMENT* root = node;
  while (root && root->Parent()) root = root->Parent();
  if (!root || (root->name != CLIPBOARD_SCENE && root->name != CSB::kQuickMenuScene)) return 0;
  if (!item) return 0;
  int32_t row = -1;
  // The row is cached in the element's own database, and -1 is cached as well, so unbound elements
  // aren't searched for at every draw. A cached row stays right only while the table's order
  // doesn't change during the element's life.
  if (!KZUIDATABASE::GetInt(UiElement_Database(item), CLIPBOARD_ROW_VALUE, &row)) {
    row = Overlay_FindClipboardBindingRow(item->name);
    CSB::SetInt(item, CLIPBOARD_ROW_VALUE, row);
  }
  if (row < 0 || row >= CLIPBOARD_BINDING_ROWS) return 0;
  const CLIPBOARD_BINDING_ROW& r = Overlay_GetClipboardBindingTable()[row];
  if (!r.callback) return 0;
  r.callback(drawn, item, r.args);
  // Gives 1 once a callback has run, even if that callback chose to leave the node alone.
  return 1;
}

int COACHSCLIPBOARD_MATERIALCALLBACK::HandleMaterial(void* material, uint32_t, KZUIELEMENT* element,
                                                     KZUIELEMENT* child) {
  // The child, when there is one, is the element looked up by name; the parent element serves only
  // to find the scene.
  return Overlay_ResolveClipboardMaterial(static_cast<GFX_SCENE_NODE*>(material), element, child ? child : element);
}

int COACHSCLIPBOARD_GAMEEVENTHANDLER::HandleEvent(uint32_t event, uintptr_t, uintptr_t, uintptr_t c) {
  return Overlay_OnClipboardGroupEvent(event, reinterpret_cast<KZUIELEMENT*>(c));
}

void Overlay_AddClipboardSceneHandlers() {
  UI_SYSTEM* system = VelkoMenu_GetUiSystem();
  if (!system) return;
  // The link test keeps a repeated call from adding a listener twice, and lets the handlers be
  // added again after a removal.
  if (!CSB::material_listener.IsLinked()) UI_SYSTEM::AddMaterialCallbackHandler(system, &CSB::material_listener);
  if (!CSB::event_listener.IsLinked()) UI_SYSTEM::AddGameEventHandler(system, &CSB::event_listener);
}
void Overlay_RemoveClipboardSceneHandlers() {
  CSB::material_listener.Unlink();
  CSB::event_listener.Unlink();
}

int32_t Overlay_OnClipboardGroupEvent(uint32_t event, KZUIELEMENT* element) {
  if (event != CLIPBOARD_GROUP_EVENT || !element) return 0;
  const OVERLAY_CLIPBOARD_SERVICES& s = CSB::S();
  const bool restricted = s.Overlay_IsPresentationBlocked && s.Overlay_IsPresentationBlocked() &&
                          !Overlay_HasGameTypeRule6Bit3();
  uint32_t side = 0;
  const bool has_side = KZUIDATABASE::GetHash(UiElement_Database(element), CSB::kSide, &side) != 0;
  // A side value other than home counts as away. Groups without a side value are never hidden by
  // this test.
  const bool no_user = restricted && has_side && !Overlay_HasUserOnSide(side == CSB::kHome ? 0 : 1);
  const bool single = Overlay_IsSingleSideClipboard() != 0;
  const bool wide = VelkoMenu_IsWidescreen() != 0;
  int32_t v = 0;
  // One group serves the single-side clipboard, one pair the wide screen and the other pair the
  // narrow one, so at most one of these layouts is visible. An unknown name gets 0 and is hidden.
  switch (element->name) {
    case 0x830F8A8Cu: v = single ? 1 : 0; break;
    case 0x00564221u:
    case 0xB01F7670u: v = wide && !single && !no_user ? 1 : 0; break;
    case 0x2C11759Du:
    case 0xFB98DB9Cu: v = !wide && !single && !no_user ? 1 : 0; break;
    default: break;
  }
  CSB::SetInt(element, CLIPBOARD_VALUE_VISIBLE, v);
  // Has to follow the write above, because it may set the group back to hidden when the side has
  // no engaged panel.
  if (v == 1) Overlay_UpdateGroupVisibility(element);
  return 1;
}

void Overlay_UpdateGroupVisibility(KZUIELEMENT* group) {
  if (!group) return;
  uint32_t value = 0;
  // A group without a side value keeps 0 here, which is not home, and so counts as side 1.
  KZUIDATABASE::GetHash(UiElement_Database(group), CSB::kSide, &value);
  int32_t side = value == CSB::kHome ? 0 : 1;
  if (Overlay_IsSingleSideClipboard() && value == CSB::kSingle) side = Overlay_GetClipboardUserSide();
  int32_t p = -1;
  if (!Overlay_IsSideEngaged(side) || !Overlay_FindPanelOfSide(side, &p)) {
    CSB::SetInt(group, CLIPBOARD_VALUE_VISIBLE, 0);
    return;
  }
  const int32_t i = CSB::Offset(side);
  // Each case compares the side's current panel slot with a pair's base slot plus the offset. For
  // side 1 with panel 7, the cases for 6 + 1 match; with panel 9, only the two names shared by the
  // pairs at 6 and 8 do. Children with names not listed stay visible.
  for (KZUIELEMENT* child = group->FirstChild(); child; child = child->NextSibling()) {
    int32_t v = 1;
    switch (child->name) {
      case 0xE22D8AA3u:
      case 0x58690281u: v = p == 0 + i; break;
      case 0xCEEEF252u:
      case 0x697FB914u: v = p == 2 + i; break;
      case 0x953B7F3Du: v = p == 6 + i; break;
      case 0x03E7B9A3u:
      case 0x21BB8D49u: v = p == 6 + i || p == 8 + i; break;
      case 0xD26E6319u:
      case 0x5E261959u:
      case 0x4FAE899Au: v = p == 10 + i; break;
      case 0x85ED7EE4u:
      case 0x8701D9BAu: v = p == 12 + i; break;
      case 0x051909A0u: v = Overlay_IsSideEngaged(side); break;
      default: break;
    }
    CSB::SetInt(child, CLIPBOARD_VALUE_VISIBLE, v ? 1 : 0);
  }
}

// ---- the element callbacks
void Overlay_BindLineupPortrait(GFX_SCENE_NODE* drawn, KZUIELEMENT*, const int32_t* args) {
  const PLAYERDATA* p = CSB::RowPlayer(CSB::SideOf(args), args[1]);
  if (!p || !drawn) return;
  int32_t v = CSB::S().Rules_GetPlayerPictureIndex ? CSB::S().Rules_GetPlayerPictureIndex(p) : 2;
  // Without a rules entry, or with a value outside 0..4, value 2 stands in. This also keeps the
  // index into the picture tables in range.
  if (v < 0 || v > 4) v = 2;
  auto* picture = static_cast<GFX_TEXTURE*>(Util_FindResource(CSB::kPictureKind, CSB::kPictureContext,
                                                              CSB::kPictures[CSB::kPictureOfValue[v]], CSB::kPictureType,
                                                              0, nullptr, 0));
  // A picture that isn't loaded hides the node, so it can't show an old texture.
  CSB::Show(drawn, picture != nullptr);
  if (picture) Gfx_SetSceneTexture(drawn, CSB::kBaseSampler, picture);
  CSB::ClearFlag0(drawn);
}

void Overlay_TintLineupPlayerIcon(GFX_SCENE_NODE* drawn, KZUIELEMENT*, const int32_t* args) {
  const PLAYERDATA* p = CSB::RowPlayer(CSB::SideOf(args), args[1]);
  if (!p || !drawn) return;
  const GAME_ACTOR* actor = Player_GetOnCourtActorOf(p);
  if (actor && CSB::S().Overlay_TintPlayerIcon) CSB::S().Overlay_TintPlayerIcon(drawn, actor);
  CSB::ClearFlag0(drawn);
  // The icon is drawn only while coaching is restricted.
  CSB::Show(drawn, Overlay_IsCoachingRestricted() != 0);
}

void Overlay_TintPlayerIcon(GFX_SCENE_NODE* drawn, const GAME_ACTOR* actor) {
  if (!drawn || !actor) return;
  auto* a = const_cast<GAME_ACTOR*>(actor);
  // A player without a controller is coloured as user slot -1.
  const int32_t user = a->controller ? a->controller->user_slot : -1;
  // If the colour can't be set on the material, the icon is hidden rather than drawn in a wrong
  // colour.
  if (!Overlay_SetMaterialColor(drawn, Presentation_GetSlotColour(a, user), 0, 0)) CSB::Show(drawn, false);
}

void Overlay_PlaceSettingsHighlight(GFX_SCENE_NODE*, KZUIELEMENT* item, const int32_t* args) {
  const int32_t i = CSB::Offset(CSB::SideOf(args));
  const auto* panel = CSB::PanelAt<CoachsClipboardPanel_HighlightPanel>(8 + i);
  // The options panel of the side is asked first and the settings panel only when that one isn't
  // engaged, as both share this highlight. If neither is engaged, the highlight stays where it
  // was.
  if (!panel || !panel->IsEngaged()) panel = CSB::PanelAt<CoachsClipboardPanel_HighlightPanel>(6 + i);
  if (!panel || !panel->IsEngaged()) return;
  CSB::PlaceHighlight(item, panel, 0);
}

void Overlay_ShowOptionsMarker(GFX_SCENE_NODE* drawn, KZUIELEMENT*, const int32_t* args) {
  CSB::Show(drawn, Overlay_IsPanelSlotEngaged(8 + CSB::Offset(CSB::SideOf(args))) != 0);
}

void Overlay_PlaceSettingBar(GFX_SCENE_NODE*, KZUIELEMENT* item, const int32_t* args) {
  const int32_t s = CSB::SideOf(args);
  const int32_t setting = args[1];
  const bool panel = Overlay_GetClipboardPanel(6 + CSB::Offset(s)) != nullptr;
  // Without a settings panel, or for a setting outside 0..5, the value is taken as 0 and the bar
  // rests at its start.
  const bool valid = panel && setting >= 0 && setting <= 5;
  const float v = valid ? Overlay_GetCoachSetting(s, setting) : 0.0f;
  const float scale = valid ? 100.0f : 1.0f;
  // Settings run from 0 to 100 and are spread evenly over the bar's animation: 50 lands halfway
  // between start and end. Zero and negative values stay at the start.
  const float time = v > 0.0f ? CLIPBOARD_BAR_START + (CLIPBOARD_BAR_END - CLIPBOARD_BAR_START) * v / scale
                              : CLIPBOARD_BAR_START;
  CSB::Freeze(item, CLIPBOARD_BAR_END, time);
}

void Overlay_PlaceMatchupsHighlight(GFX_SCENE_NODE*, KZUIELEMENT* item, const int32_t* args) {
  const auto* panel = Overlay_GetSideMatchupsPanel(CSB::SideOf(args));
  if (panel) CSB::PlaceHighlight(item, panel, panel->column);
}

void Overlay_ShowMatchupFirstPick(GFX_SCENE_NODE* drawn, KZUIELEMENT*, const int32_t* args) {
  const auto* panel = Overlay_GetSideMatchupsPanel(CSB::SideOf(args));
  CSB::ClearFlag0(drawn);
  // A first pick of -1 matches no row, so no marker shows until a player is picked. Without a
  // panel the test against -1 fails for the table's rows 0..4, which hides the marker as well.
  CSB::Show(drawn, panel ? args[1] == panel->first_pick : args[1] == -1);
}

void Overlay_PlaceInboundHighlight(GFX_SCENE_NODE*, KZUIELEMENT* item, const int32_t* args) {
  const auto* panel = Overlay_GetSideInboundingPanel(CSB::SideOf(args));
  // The panel's three columns of five rows fill positions 0..14 exactly, so row 4 of the play
  // column is the last one, 14.
  if (panel) CSB::PlaceHighlight(item, panel, panel->column);
}

void Overlay_ShowEnergySegment(GFX_SCENE_NODE* drawn, KZUIELEMENT*, const int32_t* args) {
  const int32_t s = CSB::SideOf(args);
  // Looks at this machine's controllers on the side, lowest first. A substitution menu ends the
  // search and lets the energy show, while any other quick menu hides it. Controllers with no menu
  // open don't decide anything.
  for (int32_t c = 0; c < CLIPBOARD_CONTROLLERS; ++c) {
    if (!CSB::SlotInUse(c) || Overlay_GetControllerSide(c) != s) continue;
    const int32_t kind = Overlay_GetQuickMenuKind(c);
    if (kind == QUICK_MENU_SUBSTITUTION) break;
    if (kind != QUICK_MENU_NONE) {
      CSB::Show(drawn, false);
      return;
    }
  }
  const PLAYERDATA* p = Overlay_GetShownPlayer(CSB::Offset(s), args[1]);
  const PLAYER_GAME_STATE* state = p ? Player_GetGameState(p) : nullptr;
  if (!Overlay_GetClipboardPanel(10 + CSB::Offset(s)) || !state || args[2] < 0 || args[2] > 4) {
    CSB::Show(drawn, false);
    return;
  }
  const float e = state->energy * 100.0f;
  // Energy is kept as 0..1 and compared in percent: 0.7 becomes 70 and lights segments 0, 1 and 2,
  // but not 3, which needs 80.
  bool lit = args[2] == 0 ? e > 0.0f : e >= CSB::kEnergyLevels[args[2]];
  // Below 50 only segment 0 can still be lit, so a tired player shows a single blinking segment.
  if (lit && e < 50.0f) lit = Overlay_GetBlinkFlag() != 0;
  CSB::Show(drawn, lit);
}

void Overlay_ShowPositionClaim(GFX_SCENE_NODE* drawn, KZUIELEMENT*, const int32_t* args) {
  CSB::Show(drawn, CSB::ClaimShown(args) == 1);
}
void Overlay_ShowPositionClaimMarker(GFX_SCENE_NODE* drawn, KZUIELEMENT*, const int32_t* args) {
  CSB::Show(drawn, CSB::ClaimShown(args) == 1);
  CSB::ClearFlag0(drawn);
}
void Overlay_ShowBoardViewMarker(GFX_SCENE_NODE* drawn, KZUIELEMENT*, const int32_t* args) {
  CSB::Show(drawn, Overlay_GetBoardViewMode(CSB::SideOf(args)) != 0);
}

void Overlay_BindClipboardTeamPicture(GFX_SCENE_NODE* drawn, KZUIELEMENT*, const int32_t* args) {
  // The argument and the context are locals, so the pointers in them hold only for the length of
  // the call below.
  const OVERLAY_BINDING_ARGUMENT argument{{static_cast<uint32_t>(args[0]), static_cast<uint32_t>(args[1]), 0u}};
  MENU_ELEMENT_CONTEXT context{};
  context.parameter = &argument;
  context.node = drawn;
  Overlay_BindSubjectMaterial(&context);
}
