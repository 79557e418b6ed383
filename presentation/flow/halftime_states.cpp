/*
 * Implements the states of the halftime break: the sequence and its studio show, the player panel,
 * the rookie showcase, the award panels, the return and the blimp movie. Typically Enter prepares
 * the data and puts up an overlay element or movie, and Exit takes it down and gives back what
 * Enter took. The panel slots and the showcase rating are static records filled before their
 * element is shown, because the text token and material callbacks read them. Calls into other
 * systems go through a table of service pointers that may be null, so each is tested before use.
 */
#include "presentation/flow/halftime_states.h"

#include <cmath>
#include <cstdio>

#include "engine/hash/name_hash.h"
#include "engine/localize/localize.h"
#include "engine/math/random.h"
#include "engine/util/sort.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/state/shared_cache.h"
#include "league/records/teams/lineup_minutes.h"
#include "league/records/teams/team_data.h"
#include "league/roster/history/arena_records.h"
#include "league/roster/league_date.h"
#include "league/schedule/schedule.h"
#include "presentation/events/game_story.h"
#include "presentation/events/possession_events.h"
#include "presentation/flow/break_services.h"
#include "presentation/flow/quarter_states.h"
#include "presentation/flow/retease.h"
#include "presentation/hud/league_data.h"
#include "presentation/overlay/media/movie.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/overlay/overlay_frame.h"
#include "presentation/overlay/presentation_gate.h"
#include "render/effects/screen_transition.h"
#include "render/scene/materials/texture_slot.h"
#include "render/scene/scene_records.h"
#include "script/bind/script_bind.h"
#include "ui/menu/ui_system.h"
#include "ui/scene/ui_database.h"
#include "ui/scene/ui_element.h"
#include "ui/text/game_text_parameters.h"
#include "ui/text/tokens/player_tokens.h"
#include "ui/text/tokens/text_args.h"

// The studio show's Exit walks this list and hides the elements that are still visible.
const uint32_t HALFTIME_HIDDEN_ELEMENT_LIST[HALFTIME_HIDDEN_ELEMENTS] = {
    0x06991cd2u, 0x1ae4ac8cu, 0x1bf383c3u, 0x3d4726b0u, 0x4bfc86b5u,
    0x94a09731u, 0xe2a3f00fu, 0xf0c5dc81u, 0xf9aed700u,
};

// Each row maps a text token to a side and a slot, found in the panel array at side * 5 + slot:
// side 1, slot 2 is entry 7.
const HALFTIME_TOKEN_ROW HALFTIME_PANEL_SLOT_TOKENS[HALFTIME_PANEL_SLOTS] = {
    {0xfbb86850u, 0, 0}, {0x62b139eau, 0, 1}, {0x15b6097cu, 0, 2}, {0x8bd29cdfu, 0, 3}, {0xfcd5ac49u, 0, 4},
    {0xd3cd0077u, 1, 0}, {0x4ac451cdu, 1, 1}, {0x3dc3615bu, 1, 2}, {0xa3a7f4f8u, 1, 3}, {0xd4a0c46eu, 1, 4},
};

// A venue may have several rows: the blimp state needs one match to be available, and the pick
// draws among the matches.
const HALFTIME_BLIMP_ROW HALFTIME_BLIMP_TABLE[HALFTIME_BLIMP_ROWS] = {
    {9, 1, 1},  {31, 1, 1}, {4, 1, 1},  {4, 2, 1},  {17, 1, 1}, {17, 2, 1},
    {29, 1, 1}, {6, 1, 1},  {15, 1, 1}, {11, 1, 1}, {11, 2, 1},
};

namespace halftime_states_local {

constexpr uint32_t kFileHash = "halftime_states.cpp"_kzhash;
constexpr int32_t kHalftimeTelemetryLeagueByte = 0;
constexpr int32_t kHalftimeTelemetryTimeByte = 1;
constexpr float kPanelTimeout = 7.0f;
constexpr float kPanelSkip = 0.25f;
constexpr uint32_t kPanelFlags = 0x3u;  // bits 0 and 1
constexpr uint32_t kStudioClear = 0x6u;  // bits 1 and 2
constexpr uint32_t kAwardParameterA = 0x01460b9eu;
constexpr uint32_t kAwardParameterB = 0xfc5f3c56u;
constexpr uint32_t kAwardTitle = 0xdc62badbu;
constexpr uint32_t kTitleWeekly = 0x50829a44u;
constexpr uint32_t kTitleMonthly = 0x55b6f004u;
constexpr uint32_t kTitleRookie = 0x6825edd5u;
constexpr float kSceneHold = 3.0f;
constexpr float kTransition = 0.5f;
constexpr int32_t kNightHour = 19;

FLOW_SHOW_SERVICES services;

const FLOW_BREAK_SERVICES& B() { return Flow_GetBreakServices(); }
SHARED_RESOURCE_CACHE* Cache() { return GameMode_GetSharedCache(GAMEMODE_CACHE_MATCH); }

// An element that exists but isn't visible counts as not found, so HideShown leaves it alone.
OVERLAY_ELEMENT* FindShown(uint32_t hash) {
  OVERLAY_ELEMENT* e = Overlay_FindElement(Overlay_GetManager(), hash, nullptr);
  return e && (e->flags & OVERLAY_FLAG_VISIBLE) ? e : nullptr;
}
void HideShown(uint32_t hash) {
  if (OVERLAY_ELEMENT* e = FindShown(hash)) Overlay_HideElement(e);
}
// May return null when the overlay manager gives no element; callers test for it before touching
// flags.
OVERLAY_ELEMENT* Show(uint32_t hash, int32_t layer) {
  OVERLAY_ELEMENT* e = Overlay_Show(Overlay_GetManager(), hash, layer);
  if (e) e->flags = (e->flags | OVERLAY_FLAG_VISIBLE) & ~OVERLAY_FLAG_HIDDEN;
  return e;
}
void SceneEvent(uint32_t element, uint32_t event) {
  if (UI_SYSTEM* ui = VelkoMenu_GetUiSystem()) VelkoMenu_UpdateSceneElements(ui, element, event);
}
void SetScorebugHold(int32_t on) {
  if (B().Overlay_SetScorebugHold) B().Overlay_SetScorebugHold(on);
}
int32_t NoControllerActive() { return B().Main_IsNoControllerActive && B().Main_IsNoControllerActive() ? 1 : 0; }
int32_t SubstitutionPanelOff() {
  return B().Overlay_IsSubstitutionPanelOff && B().Overlay_IsSubstitutionPanelOff() ? 1 : 0;
}
// Null when no service supplies a record; the Exit functions then skip their bookkeeping.
uint8_t* Telemetry() {
  return services.Overlay_GetHalftimeTelemetryRecord ? services.Overlay_GetHalftimeTelemetryRecord() : nullptr;
}

// Side 0 has entries 0 to 4 and side 1 entries 5 to 9. Each side is sorted after it is filled, so
// an index within a side is a rank, not a court position.
HALFTIME_PANEL_SLOT panel_slots[HALFTIME_PANEL_SLOTS];
ROOKIE_SHOWCASE showcase;

// Users first; then by game score, highest first.
int ComparePanelSlots(const void* x, const void* y) {
  const auto* a = static_cast<const HALFTIME_PANEL_SLOT*>(x);
  const auto* b = static_cast<const HALFTIME_PANEL_SLOT*>(y);
  const int32_t ua = a->user >= 0, ub = b->user >= 0;
  // Being a user's slot outweighs the score; which user it is doesn't matter. Two user slots, or
  // two without a user, go on to the score, where a slot without a player counts as 0.
  if (ua != ub) return ua ? -1 : 1;
  const float sa = Presentation_GetHalftimePanelScore(a->player), sb = Presentation_GetHalftimePanelScore(b->player);
  return sa > sb ? -1 : sa < sb ? 1 : 0;
}

// Null for an unknown token and also for a slot without a player, so the text expansion writes
// nothing in both cases.
const HALFTIME_PANEL_SLOT* SlotOfToken(uint32_t token) {
  for (const HALFTIME_TOKEN_ROW& row : HALFTIME_PANEL_SLOT_TOKENS)
    if (row.token == token) {
      const HALFTIME_PANEL_SLOT& slot = panel_slots[row.side * 5 + row.slot];
      return slot.player ? &slot : nullptr;
    }
  return nullptr;
}

HALFTIME_PANEL_PARAMETER_HANDLER panel_handler;
HALFTIME_PANEL_MATERIAL_HANDLER panel_materials;
constexpr uint32_t kPictureParameter = 0xb6e7ae40u;
constexpr uint32_t kNoPicture = 0x656ac9cdu;
HALFTIME_ROOKIE_SHOWCASE_PARAMETER_HANDLER showcase_handler;

void Link(GAMETEXT_COUNTED_PARAMETER_HANDLER* h) {
  // Only the first link puts the handler on the list; further ones just raise the count. Each call
  // therefore needs its matching unlink in the state's Exit.
  if (h->link_count++ == 0) h->LinkFront(GameText_GetParameterList()->prev);
}

int32_t VenueOf(const STADIUMDATA* venue) {
  if (!venue) return -1;
  const int32_t v = static_cast<int32_t>(venue->word48 & 0x7FFu);
  // Sign-extends the 11-bit venue number, with 0x400 as the sign bit: 0x2D9 stays 729, while 0x7FF
  // becomes 2047 - 2048 = -1, the same answer as for no venue.
  return v & 0x400 ? v - 0x800 : v;
}

}  // namespace halftime_states_local

namespace HSL = halftime_states_local;

// The table is copied, so the caller's need not outlive the call; null clears every entry, which
// turns the optional services off.
void Flow_SetShowServices(const FLOW_SHOW_SERVICES* s) { HSL::services = s ? *s : FLOW_SHOW_SERVICES{}; }
const FLOW_SHOW_SERVICES& Flow_GetShowServices() { return HSL::services; }

intptr_t HALFTIME_PANEL_PARAMETER_HANDLER::Expand(KZLOCALIZE_PARAMETER_HANDLER*, KZSTRINGBUFFER* pipe,
                                                  const char16_t** cursor) {
  if (pipe && cursor && *cursor) Presentation_ExpandHalftimePanelToken(pipe, cursor);
  return 0;
}
intptr_t HALFTIME_ROOKIE_SHOWCASE_PARAMETER_HANDLER::Expand(KZLOCALIZE_PARAMETER_HANDLER*, KZSTRINGBUFFER* pipe,
                                                            const char16_t** cursor) {
  if (pipe && cursor && *cursor) Presentation_ExpandRookieShowcaseToken(pipe, cursor);
  return 0;
}

// ---- the halftime sequence and its show ----

void HALFTIME_STATE::Enter() {
  // The packages are requested before the base Enter, so the loads are asked for before the
  // sequence begins.
  if (HSL::services.Overlay_LoadElementPackage) {
    HSL::services.Overlay_LoadElementPackage(Presentation_GetBreakboardElement());
    HSL::services.Overlay_LoadElementPackage(HALFTIME_WIPE_PACKAGE);
  }
  FLOW_TREE_SEQUENCE::Enter();
}

void HALFTIME_STATE::Exit(int32_t) {
  Presentation_ReleaseRetease();
  // The wipe element is hidden before its package is unloaded, so it isn't left visible without
  // its data.
  HSL::HideShown(HALFTIME_WIPE_PACKAGE);
  if (HSL::services.Overlay_UnloadElementPackage) {
    HSL::services.Overlay_UnloadElementPackage(HALFTIME_WIPE_PACKAGE);
    HSL::services.Overlay_UnloadElementPackage(Presentation_GetBreakboardElement());
  }
}

void HALFTIME_SHOW_STATE::Enter() {
  // Remembers whether the cache granted the package, so that Exit releases it only when this Enter
  // acquired it.
  packageHeld = GameMode_AcquireSharedResource(HSL::Cache(), HALFTIME_STUDIO_SHOW_PACKAGE_HASH, u"StudioShow.iff",
                                               nullptr, nullptr, 0, HSL::kFileHash, __LINE__)
                    ? 1
                    : 0;
  Presentation_BeginLeagueData();
  studioShown = 0;
  FLOW_TREE_SEQUENCE::Enter();
}

void HALFTIME_SHOW_STATE::Update(float) {
  HSL::SetScorebugHold(1);
  // Until the studio package is ready no child is started; the scorebug hold above is still
  // renewed on each update.
  if (!GameMode_IsSharedResourceReady(HSL::Cache(), HALFTIME_STUDIO_SHOW_PACKAGE_HASH)) return;
  // While a child runs or a hand-over effect is playing there is nothing to advance.
  if (activeChild || effect) return;
  childFinished = 0;
  LeaveNow();
  // LeaveNow can end this state, leave it without a child or set a next state, so all of that is
  // tested again here. The studio set goes up only once a child is running, and once per Enter.
  if (!active || !activeChild || next || studioShown) return;
  if (OVERLAY_ELEMENT* e = HSL::Show(HALFTIME_STUDIO_SET_ELEMENT, 0)) e->flags &= ~HSL::kStudioClear;
  studioShown = 1;
}

void HALFTIME_SHOW_STATE::Exit(int32_t) {
  if (uint8_t* record = HSL::Telemetry()) {
    record[HSL::kHalftimeTelemetryLeagueByte] = static_cast<uint8_t>(GameMode_GetLeagueMode());
    // Whole seconds are added to a single byte: 12.9 seconds add 12, and the sum wraps at 256, so
    // 250 plus 10 is stored as 4.
    record[HSL::kHalftimeTelemetryTimeByte] =
        static_cast<uint8_t>(record[HSL::kHalftimeTelemetryTimeByte] + static_cast<int32_t>(elapsed));
  }
  for (uint32_t hash : HALFTIME_HIDDEN_ELEMENT_LIST) HSL::HideShown(hash);
  Presentation_EndLeagueData();
  if (packageHeld) GameMode_ReleaseSharedResource(HSL::Cache(), HALFTIME_STUDIO_SHOW_PACKAGE_HASH, nullptr);
  packageHeld = 0;
  // Raised last, after the league data has been ended and the package released.
  ScriptBind_RaiseGameEventEx(HALFTIME_SHOW_EVENT);
}

// ---- the halftime panel ----

float Presentation_GetHalftimePanelScore(const PLAYERDATA* player) {
  return player ? Presentation_GetPlayerSortValue(player) : 0.0f;
}

const HALFTIME_PANEL_SLOT* Presentation_GetHalftimePanelSlots() { return HSL::panel_slots; }

// Fills both sides from their starters, then sorts each side's five entries separately, so players
// never change sides. A missing team leaves null players, and without the user service the slots
// count as having no user.
void Presentation_FillHalftimePanelSlots() {
  for (int32_t side = 0; side < 2; ++side) {
    HALFTIME_PANEL_SLOT* slots = HSL::panel_slots + side * 5;
    const TEAMDATA* team = Presentation_GetSideTeam(side);
    for (int32_t i = 0; i < 5; ++i) {
      slots[i].player = team ? RosterRecord_GetStarterAtPosition(team, i) : nullptr;
      slots[i].user = HSL::services.Overlay_GetUserForPosition ? HSL::services.Overlay_GetUserForPosition(side, i) : -1;
    }
    Util_ShellSort(slots, 5, sizeof(HALFTIME_PANEL_SLOT), HSL::ComparePanelSlots, 0);
  }
}

// A historic game makes the panel available by itself; otherwise it needs a blocked presentation.
// Enter has an element to show in exactly these two cases.
int32_t HALFTIME_PANEL_STATE::IsAvailable() {
  if (Flow_IsHistoricGame()) return 1;
  return Overlay_IsPresentationBlocked() ? 1 : 0;
}

void HALFTIME_PANEL_STATE::Enter() {
  // By default the panel has no timeout and can be skipped after 0.25 seconds. When the
  // presentation is blocked or no controller is active it gets 7 seconds, and if the substitution
  // panel is off as well, it can't be skipped.
  timeout = FLOW_NEVER;
  skipTime = HSL::kPanelSkip;
  const int32_t blocked = Overlay_IsPresentationBlocked();
  const int32_t panel_off = HSL::SubstitutionPanelOff();
  if (blocked || HSL::NoControllerActive()) {
    timeout = HSL::kPanelTimeout;
    if (panel_off) skipTime = FLOW_NEVER;
  }
  const int32_t historic = Flow_IsHistoricGame();
  // Empties the slots first, because only one of the panel variants fills them; the others would
  // otherwise show the players of an earlier halftime.
  for (HALFTIME_PANEL_SLOT& s : HSL::panel_slots) s = HALFTIME_PANEL_SLOT{nullptr, -1};
  if (!historic && blocked && panel_off) {
    Presentation_RebuildGameStory();
    Presentation_FillHalftimePanelSlots();
  }
  Overlay_HideAll(Overlay_GetManager(), 1);
  // The text and material handlers are in place before the element is shown, so its tokens and
  // pictures can be resolved. They are also linked when no element comes up; Exit removes them
  // either way.
  HSL::Link(&HSL::panel_handler);
  UI_SYSTEM::AddMaterialCallbackHandler(VelkoMenu_GetUiSystem(), &HSL::panel_materials);
  // Historic wins over blocked: a historic game shows the historic panel even while the
  // presentation is blocked. With neither, the element is 0 and the state leaves at once.
  shownElement = historic  ? HALFTIME_HISTORIC_PANEL_ELEMENT
                 : blocked ? (panel_off ? HALFTIME_BLOCKED_PANEL_ELEMENT : HALFTIME_BLOCKED_PANEL_ELEMENT_B)
                           : 0;
  OVERLAY_ELEMENT* e = shownElement ? HSL::Show(shownElement, FLOW_BREAK_LAYER) : nullptr;
  if (!e) {
    LeaveNow();
    return;
  }
  e->flags |= HSL::kPanelFlags;
}

void HALFTIME_PANEL_STATE::Update(float) {
  // Tests the conditions afresh on each update, so a block or a lost controller that comes after
  // Enter still ends the panel past 7 seconds, although the timeout was set to never.
  if ((Overlay_IsPresentationBlocked() || HSL::NoControllerActive()) && elapsed > HSL::kPanelTimeout) LeaveNow();
}

void HALFTIME_PANEL_STATE::Exit(int32_t) {
  if (shownElement) HSL::HideShown(shownElement);
  shownElement = 0;
  GameText_UnlinkCountedParameterHandler(&HSL::panel_handler);
  VelkoMenu_RemoveUiHandler(&HSL::panel_materials);
}

// Returns 1 when the binding was handled here and 0 when the material isn't the panel's business.
// The slot comes from the element's own database, and a missing value or one outside 0 to 9 is
// refused before it indexes the slots.
int32_t Presentation_BindHalftimePanelMaterial(GFX_SCENE_NODE* material, uint32_t parameter, uint32_t element,
                                               KZUIDATABASE* element_values, uint32_t binding) {
  if (!material || (element != HALFTIME_PANEL_IMAGE_ELEMENTS[0] && element != HALFTIME_PANEL_IMAGE_ELEMENTS[1]))
    return 0;
  int32_t index = -1;
  if (!KZUIDATABASE::GetInt(element_values, HALFTIME_PANEL_IMAGE_SLOT, &index) || index < 0 ||
      index >= HALFTIME_PANEL_SLOTS)
    return 0;
  const HALFTIME_PANEL_SLOT& slot = HSL::panel_slots[index];
  const FLOW_SHOW_SERVICES& s = HSL::services;
  // A material is shown or hidden through its pass mask: all bits set draws it in every pass, 0 in
  // none.
  const auto show = [material](bool shown) { material->pass_mask = shown ? 0xFFFFFFFFu : 0u; };
  for (uint32_t picture : HALFTIME_PANEL_PICTURES) {
    if (binding != picture) continue;
    GFX_TEXTURE* texture = nullptr;
    // A user's slot shows the user's picture only. When that is missing there is no fall back to
    // the player's portrait; the material is hidden instead.
    if (slot.user >= 0)
      texture = s.Online_GetUserPicture ? s.Online_GetUserPicture(slot.user, HALFTIME_PANEL_PICTURE_KIND) : nullptr;
    else if (slot.player)
      texture = s.Overlay_GetPlayerPortrait ? s.Overlay_GetPlayerPortrait(slot.player) : nullptr;
    Gfx_SetSceneTexture(material, parameter ? parameter : HSL::kPictureParameter, texture);
    show(texture != nullptr);
    // The element's value is 1 when no texture was bound and 0 when one was, the reverse of the
    // material's visibility.
    const UI_VALUE none = UI_VALUE::Int(texture ? 0 : 1);
    if (element_values) element_values->Set(HSL::kNoPicture, &none);
    return 1;
  }
  if (binding == HALFTIME_PANEL_NO_USER) {
    show(slot.user < 0);
    return 1;
  }
  if (binding == HALFTIME_PANEL_HIDDEN) {
    show(false);
    return 1;
  }
  for (int32_t tier = 0; tier < 6; ++tier) {
    if (binding != HALFTIME_PANEL_BADGES[tier]) continue;
    // Without a user the tier is -1, which matches none of the six badges, so each of them is
    // hidden. A user without the badge service gets tier 0.
    const int32_t user_tier =
        slot.user < 0 ? -1 : s.PlayerCreate_GetUserBadgeTier ? s.PlayerCreate_GetUserBadgeTier(slot.user) : 0;
    show(user_tier == tier);
    return 1;
  }
  return 0;
}

int HALFTIME_PANEL_MATERIAL_HANDLER::HandleMaterial(void* material, uint32_t request, KZUIELEMENT* element,
                                                   KZUIELEMENT* child) {
  if (!element) return 0;
  // The element's name selects the panel image, and the child's name says which picture, badge or
  // marker the material stands for; without a child the binding is 0.
  return Presentation_BindHalftimePanelMaterial(static_cast<GFX_SCENE_NODE*>(material), request, element->name,
                                                UiElement_Database(element), child ? child->name : 0u);
}

void Presentation_ExpandHalftimePanelToken(KZSTRINGBUFFER* pipe, const char16_t** cursor) {
  // A token is two names in a row: first the slot, then the field. The cursor moves past each one
  // as it is read, so the order of the two reads matters.
  const HALFTIME_PANEL_SLOT* slot = HSL::SlotOfToken(Util_ReadTokenNameHash(cursor));
  if (!slot) return;
  const int32_t user = slot->user >= 0;
  switch (Util_ReadTokenNameHash(cursor)) {
    case 0x03dd0c60u:
      if (user) GameText_WriteTextId(pipe, 0x10e22473u);
      break;
    case 0x0ad76b2au:
      // This field stays empty for a user's slot, while the next case writes the player whether or
      // not a user controls him.
      if (!user) GameText_ExpandPlayerToken(pipe, &slot->player, cursor);
      break;
    case 0x68e1bde3u:
      GameText_ExpandPlayerToken(pipe, &slot->player, cursor);
      break;
    case 0xae0e6c84u:
      // The user's name needs the online user (none yet): the no-user text.
      if (!user) GameText_WriteTextId(pipe, 0x70f7d723u);
      break;
    case 0xd291e7fau:
      if (user) GameText_WriteTextId(pipe, 0x35c4ed1fu);
      break;
    default:
      // The stat fields read the panel's stat table, which is not given.
      break;
  }
}

// ---- the rookie showcase ----

void Presentation_ChooseShowcaseItems(const int32_t rating[7], ROOKIE_SHOWCASE_ITEM items[2]) {
  // Picks two of seven categories. Ratings {3, 1, 5, 1, 4, 5, 2} give lowest 3, the later of the
  // two ones, and highest 2, the earlier of the two fives.
  int32_t lowest = 0, highest = 0;
  for (int32_t i = 0; i < 7; ++i) {
    if (rating[i] <= rating[lowest]) lowest = i;    // the last of equal ones
    if (rating[i] > rating[highest]) highest = i;   // the first of equal ones
  }
  if (lowest == highest) lowest = lowest == 0 ? 1 : 0;
  // Of 0..6 without the two chosen, ties going to the later category.
  const auto remaining = [&](int32_t a, int32_t b, bool want_high) {
    int32_t pick = -1;
    for (int32_t i = 0; i < 7; ++i) {
      if (i == a || i == b) continue;
      if (pick < 0 || (want_high ? rating[i] >= rating[pick] : rating[i] <= rating[pick])) pick = i;
    }
    return pick;
  };
  // The second number of an item is 0 for a category picked as high and 1 for one picked as low. A
  // low of 1 with a high of 5 gives one of each.
  if (rating[lowest] < 3) {
    if (rating[highest] > 2) {
      items[0] = {highest, 0};
      items[1] = {lowest, 1};
    } else {
      // With nothing above 2, both items are low ones: {1, 2, 1, 2, 2, 1, 2} gives category 5,
      // then category 2.
      items[0] = {lowest, 1};
      items[1] = {remaining(lowest, highest, false), 1};
    }
  } else {
    // With nothing below 3, both items are high ones: {3, 3, 4, 5, 3, 4, 3} gives category 3, then
    // category 5.
    items[0] = {highest, 0};
    items[1] = {remaining(lowest, highest, true), 0};
  }
}

void Presentation_RateCareerRookie(ROOKIE_SHOWCASE* out) {
  ROOKIE_SHOWCASE r{};
  const int32_t bucket = HSL::services.Overlay_GetDraftBucket ? HSL::services.Overlay_GetDraftBucket() : 0;
  int32_t sum = 0;
  for (int32_t i = 0; i < 7; ++i) {
    // Category 1 is rated from the draft bucket, the others by the career goal service. Bucket 8
    // rates 3 and bucket 12 rates 5; bucket 1 and those outside the listed ranges rate 1.
    if (i == 1) {
      r.rating[i] = bucket >= 2 && bucket <= 6   ? 2
                    : bucket >= 7 && bucket <= 9 ? 3
                    : bucket == 10 || bucket == 11 ? 4
                    : bucket == 12 || bucket == 13 ? 5
                                                   : 1;
    } else {
      r.rating[i] = HSL::services.Presentation_RateCareerGoal ? HSL::services.Presentation_RateCareerGoal(i) : 0;
    }
    sum += r.rating[i];
  }
  // The eighth rating is the average of the seven, rounded up: a sum of 15 gives 2.14 and so 3. It
  // isn't one of the categories the items are chosen from.
  r.rating[7] = static_cast<int32_t>(std::ceil(static_cast<float>(sum) / 7.0f));
  Presentation_ChooseShowcaseItems(r.rating, r.items);
  // Reduces the bucket to an index into the three bucket texts, with other limits than the rating
  // above: bucket 4 gives 2, bucket 5 gives 1, bucket 8 or 0 gives 0.
  r.draftBucket = bucket >= 1 && bucket <= 4 ? 2 : bucket >= 5 && bucket <= 7 ? 1 : 0;
  *out = r;
}

const ROOKIE_SHOWCASE& Presentation_GetRookieShowcase() { return HSL::showcase; }

void Presentation_ExpandRookieShowcaseToken(KZSTRINGBUFFER* pipe, const char16_t** cursor) {
  static const uint32_t kBucketTexts[3] = {0xdf8f40beu, 0x43b7f007u, 0xf761924eu};
  static const uint32_t kCategoryHashes[8] = {0x44335cd0u, 0x25bffaa0u, 0x0a6b1b2au, 0xe4e00b6fu,
                                              0x6d1285a1u, 0x456a08bau, 0xcbf29a76u, 0x5611cb51u};
  static const uint32_t kCategoryNames[8] = {0x4c3108a1u, 0xe455f644u, 0x924d332du, 0x8fe4db83u,
                                             0x28cc3b83u, 0xdae5b981u, 0xec375185u, 0xbbe879c4u};
  switch (Util_ReadTokenNameHash(cursor)) {
    case 0x03aff116u: {
      const int32_t b = HSL::showcase.draftBucket;
      if (b >= 0 && b < 3) GameText_WriteTextId(pipe, kBucketTexts[b]);
      break;
    }
    case 0xc07f858du: {
      const uint32_t category = Util_ReadTokenNameHash(cursor);
      // The two tables run in parallel: the position of the matching hash selects the text, so
      // entries must be added or moved in both. An unknown category writes nothing.
      for (int32_t i = 0; i < 8; ++i)
        if (kCategoryHashes[i] == category) GameText_WriteTextId(pipe, kCategoryNames[i]);
      break;
    }
    default:
      // The items' 16-entry text table is not given.
      break;
  }
}

void HALFTIME_ROOKIE_SHOWCASE_STATE::Enter() {
  // The rating comes before the element is shown, because the showcase tokens read this static
  // record.
  Presentation_RateCareerRookie(&HSL::showcase);
  Overlay_HideAll(Overlay_GetManager(), 1);
  HSL::Link(&HSL::showcase_handler);
  OVERLAY_ELEMENT* e = HSL::Show(HALFTIME_ROOKIE_SHOWCASE_ELEMENT, FLOW_BREAK_LAYER);
  if (!e) {
    LeaveNow();
    return;
  }
  e->flags = (e->flags & ~0x2u) | 0x1u;
}

void HALFTIME_ROOKIE_SHOWCASE_STATE::Update(float) {}

void HALFTIME_ROOKIE_SHOWCASE_STATE::Exit(int32_t) {
  if (OVERLAY_ELEMENT* e = HSL::FindShown(HALFTIME_ROOKIE_SHOWCASE_ELEMENT)) {
    HSL::SceneEvent(HALFTIME_ROOKIE_SHOWCASE_ELEMENT, HALFTIME_SCENE_OUT);
    // The out scene needs the element on screen while it plays, so the element is given 3 more
    // seconds instead of being hidden at once.
    e->display_time_left = HSL::kSceneHold;
  }
  GameText_UnlinkCountedParameterHandler(&HSL::showcase_handler);
}

// ---- the award panels ----

HALFTIME_AWARDS_STATE::HALFTIME_AWARDS_STATE(int32_t id_in, FLOW_STATE_TRANSITION* edges, int32_t count,
                                             int32_t kind_in)
    : FLOW_STATE(id_in, edges, count, 30.0f, 0.0f), kind(kind_in) {}

// Kind 0 is available until both of its awards, 0 and 1, have been seen; kind 1 depends on the
// awards being loaded; any other kind can always be entered.
int32_t HALFTIME_AWARDS_STATE::IsAvailable() {
  if (kind == 0) return Presentation_WereAwardsSeen(0) && Presentation_WereAwardsSeen(1) ? 0 : 1;
  if (kind == 1) return Presentation_AreAwardsLoaded();
  return 1;
}

void HALFTIME_AWARDS_STATE::Enter() {
  countdownArmed = 1;
  countdown = 1.0f;
  timeout = 30.0f;
  const FLOW_SHOW_SERVICES& s = HSL::services;
  uint32_t title = 0;
  if (kind == 0) {
    // Award 1, titled monthly, comes first, and award 0, weekly, follows once 1 has been seen. The
    // award is marked as seen on entry, so a panel that is skipped counts too.
    const int32_t award = Presentation_WereAwardsSeen(1) ? 0 : 1;
    Presentation_LoadAwards(award);
    Presentation_MarkAwardsSeen(award);
    element = HALFTIME_PLAYER_AWARDS_ELEMENT;
    title = award == 0 ? HSL::kTitleWeekly : HSL::kTitleMonthly;
  } else if (kind == 1) {
    Presentation_LoadAwards(3);
    element = HALFTIME_COACH_AWARDS_ELEMENT;
  } else {
    Presentation_LoadAwards(2);
    element = HALFTIME_PLAYER_AWARDS_ELEMENT;
    title = HSL::kTitleRookie;
  }
  OVERLAY_ELEMENT* e = HSL::Show(element, FLOW_BREAK_LAYER);
  if (!e) return;
  // The coach panel gets its two names as text parameters and no title; the player panels get two
  // players and the title chosen above.
  if (kind == 1) {
    if (s.Overlay_SetTextParameter) {
      s.Overlay_SetTextParameter(e, HSL::kAwardParameterA, Presentation_GetAwardCoach(0));
      s.Overlay_SetTextParameter(e, HSL::kAwardParameterB, Presentation_GetAwardCoach(1));
    }
  } else {
    if (s.Overlay_SetPlayerParameter) {
      s.Overlay_SetPlayerParameter(e, HSL::kAwardParameterA, Presentation_GetAwardPlayer(0));
      s.Overlay_SetPlayerParameter(e, HSL::kAwardParameterB, Presentation_GetAwardPlayer(1));
    }
    Overlay_SetElementValue(&e->parameters, HSL::kAwardTitle, title);
  }
  e->flags |= 0x2u;
  if (kind == 2) HSL::SceneEvent(element, HALFTIME_SCENE_IN);
}

void HALFTIME_AWARDS_STATE::Update(float) {}

void HALFTIME_AWARDS_STATE::Exit(int32_t code) {
  OVERLAY_ELEMENT* e = kind == 1 ? HSL::Show(element, FLOW_BREAK_LAYER) : HSL::FindShown(element);
  if (e) {
    // A skip takes the element away at once, while any other exit code lets the out scene play.
    if (code == FLOW_EXIT_SKIP)
      Overlay_HideElement(e);
    else
      HSL::SceneEvent(element, HALFTIME_SCENE_OUT);
  }
  if (uint8_t* record = HSL::Telemetry()) {
    // Builds the word byte by byte, lowest byte first, so the record needs no alignment and its
    // layout doesn't depend on the machine's byte order.
    uint32_t word = static_cast<uint32_t>(record[4]) | static_cast<uint32_t>(record[5]) << 8 |
                    static_cast<uint32_t>(record[6]) << 16 | static_cast<uint32_t>(record[7]) << 24;
    // Bits 9 to 16 hold the seconds: 5 stored plus 12.7 elapsed gives 17. The sum is cut to 8 bits
    // so that it can't spill into bit 17, which marks the panel as shown; bit 8 records a skip.
    const uint32_t seconds = (((word >> 9) & 0xFFu) + static_cast<uint32_t>(static_cast<int32_t>(elapsed))) & 0xFFu;
    word = (word & ~(0xFFu << 9)) | seconds << 9 | 1u << 17;
    if (code == FLOW_EXIT_SKIP) word |= 1u << 8;
    for (int32_t i = 0; i < 4; ++i) record[4 + i] = static_cast<uint8_t>(word >> (8 * i));
  }
}

// ---- the return ----

void HALFTIME_RETURN_STATE::Enter() { FLOW_TREE_PARENT::Enter(); }

void HALFTIME_RETURN_STATE::Update(float dt) {
  // The hold is renewed on each update before the children run, and Exit lets it go.
  HSL::SetScorebugHold(1);
  FLOW_TREE_PARENT::Update(dt);
}

void HALFTIME_RETURN_STATE::Exit(int32_t) { HSL::SetScorebugHold(0); }

// ---- the blimp ----

int32_t Presentation_FormatBlimpMovie(const HALFTIME_BLIMP_ROW& row, const char* code, char* out, int32_t capacity) {
  if (!code || !out || capacity <= 0) return 0;
  const int n = std::snprintf(out, static_cast<size_t>(capacity), "blimp_%s_%03d_%02d_N.mov", code, row.venue, row.take);
  // A result as long as the buffer or longer was cut off, so the name is refused. For code ABC,
  // venue 9 and take 1 the full name is blimp_ABC_009_01_N.mov.
  return n > 0 && n < capacity ? 1 : 0;
}

int32_t Presentation_GetBlimpVenue() { return HSL::VenueOf(GameMode_GetVenue()); }

int32_t Presentation_IsNightGame() {
  const SCHEDULE_GAME* game = RosterData_HasSchedule() ? RosterData_GetCurrentScheduledGame() : nullptr;
  // Without a schedule or a current game it counts as night. Otherwise the whole hour decides:
  // 19:00 is night, 18:59 is not.
  if (!game) return 1;
  return RosterData_GetDateHour(RosterData_GetGameDate(game)) >= HSL::kNightHour ? 1 : 0;
}

int32_t Presentation_PickBlimpRow(int32_t venue) {
  const int32_t night = Presentation_IsNightGame();
  // The candidates are counted first, because the draw below needs to know how many are left.
  int32_t candidates = 0;
  for (const HALFTIME_BLIMP_ROW& r : HALFTIME_BLIMP_TABLE)
    if (r.venue == venue && r.night && r.night == night) ++candidates;
  int32_t pick = -1;
  for (int32_t i = 0; i < HALFTIME_BLIMP_ROWS && candidates > 0; ++i) {
    const HALFTIME_BLIMP_ROW& r = HALFTIME_BLIMP_TABLE[i];
    if (r.venue != venue || !r.night || r.night != night) continue;
    // Gives each candidate the same chance: with two, the first is taken with 1/2 and the second
    // with 1/1. The last one refused is kept in pick as the fallback, and -1 means the venue has
    // no match.
    if (Util_RandomChance(1.0f / static_cast<float>(candidates))) return i;
    pick = i;
    --candidates;
  }
  return pick;
}

int32_t HALFTIME_BLIMP_STATE::IsAvailable() {
  if (Overlay_IsPresentationBlocked()) return 0;
  const int32_t venue = Presentation_GetBlimpVenue();
  const int32_t night = Presentation_IsNightGame();
  for (const HALFTIME_BLIMP_ROW& r : HALFTIME_BLIMP_TABLE)
    if (r.venue == venue && r.night == night) return 1;
  return 0;
}

void HALFTIME_BLIMP_STATE::Enter() {
  pushed = 0;
  row = Presentation_PickBlimpRow(Presentation_GetBlimpVenue());
  const TEAMDATA* home = GameMode_GetHomeTeam();
  char code[8] = {};
  // Takes at most three characters of the abbreviation; the zeroed array of eight keeps the code
  // terminated.
  if (home && home->abbreviation.get())
    for (int32_t i = 0; i < 3 && home->abbreviation.get()[i]; ++i) code[i] = static_cast<char>(home->abbreviation.get()[i]);
  char name[64];
  // The order of the tests matters: a row of -1 must be caught before it indexes the table, and
  // the name is played only once it has been formatted in full.
  if (row < 0 || !Presentation_FormatBlimpMovie(HALFTIME_BLIMP_TABLE[row], code, name, sizeof name) ||
      !Overlay_PlayMovie(name, 1, 0, 0, 0)) {
    LeaveNow();
    return;
  }
  Overlay_FitMovieToView();
  Overlay_SetMovieScreenMode(1);
  if (HSL::services.VelkoMenu_PushMenu) {
    HSL::services.VelkoMenu_PushMenu(HALFTIME_BLIMP_MENU);
    // Records that the menu was pushed, so Exit pops it only then and doesn't remove someone
    // else's menu after a movie that failed to start.
    pushed = 1;
  }
}

void HALFTIME_BLIMP_STATE::Update(float) {
  // The movie's end is what ends the state, so its length needn't be known here.
  if (!Overlay_IsMoviePlaying()) LeaveNow();
}

void HALFTIME_BLIMP_STATE::Exit(int32_t) {
  Overlay_StopMovie();
  // Follows the stopped movie with a transition of half a second.
  Gfx_StartScreenTransition(0, HSL::kTransition);
  if (pushed && HSL::services.VelkoMenu_PopMenu) HSL::services.VelkoMenu_PopMenu();
  pushed = 0;
}
