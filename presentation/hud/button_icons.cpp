/*
 * Picks the players who get a button icon, finds a point above each head and draws a sheet cell
 * there, as two quads or through the play-call scene. A team state's Update chooses the source
 * player, refreshes the sheet and sets one flag per court slot; Draw then trusts those flags, so
 * Update has to run first. The play-call component works the same way with a caller and one timed
 * record per HUD slot. Game queries go through tables of function pointers, whose entries are
 * tested for null before the call.
 */
#include "presentation/hud/button_icons.h"

#include "camera/core/camera_system.h"
#include "engine/hash/name_hash.h"
#include "engine/input/actor_controller.h"
#include "engine/math/matrix.h"
#include "gameplay/actors/core/game_actor.h"
#include "presentation/hud/hud_component_services.h"
#include "presentation/overlay/presentation_gate.h"
#include "render/command/module_data.h"
#include "render/command/render_targets.h"
#include "render/view/view.h"
#include "ui/text/gui_view.h"

namespace button_icons_local {

constexpr uint32_t kPlayCallScene = Util_HashNameConst("icon_position_playcall");
constexpr uint32_t kSheet = Util_HashNameConst("passicons");
constexpr uint32_t kSheet360 = Util_HashNameConst("passicons_360");
// The play-call scene's parts "btn_mat1" .. "btn_mat8".
constexpr uint32_t kButtonParts[8] = {Util_HashNameConst("btn_mat1"), Util_HashNameConst("btn_mat2"),
                                      Util_HashNameConst("btn_mat3"), Util_HashNameConst("btn_mat4"),
                                      Util_HashNameConst("btn_mat5"), Util_HashNameConst("btn_mat6"),
                                      Util_HashNameConst("btn_mat7"), Util_HashNameConst("btn_mat8")};
constexpr uint32_t kIconPassModifier = 0x40u;
constexpr uint32_t kSwapModifier = 0x80u;
constexpr uint32_t kPlayCallButton = 0x2000u;
// Besides selecting the designated-actor rules, this is the lowest game state in which
// IsShownOverCommon lets an icon show.
constexpr int32_t kDesignatedState = 8;

const HUD_COMPONENT_SERVICES& S() { return Presentation_GetHudComponentServices(); }
const HUD_SERVICES& H() { return Presentation_GetHudServices(); }

// A null service yields a zero value of its return type, so it reads as "no", 0 or a null pointer.
// Where 0 would be a valid answer, as for a user index or a pass button, the code tests the
// pointer itself and falls back to -1.
template <typename F, typename... A>
auto Ask(F f, A... a) -> decltype(f(a...)) {
  return f ? f(a...) : decltype(f(a...)){};
}

uint32_t Buttons(const GAME_ACTOR* a) { return a && a->controller ? a->controller->buttons : 0u; }
int32_t IsUser(GAME_ACTOR* a) { return Presentation_GetHudControllerSlot(a) != -1; }
int32_t IsOffence(const GAME_ACTOR* a) {
  return a && Ask(S().Rules_IsOffence, static_cast<const TEAM_GAME_RECORD*>(a->team));
}
int32_t ControlUser(GAME_ACTOR* a) { return H().Player_GetControlUserIndex ? H().Player_GetControlUserIndex(a) : -1; }
GAME_ACTOR* Designated() { return Ask(S().Actor_GetDesignatedActor); }

// The team's players from its first along the team-mate links, ending at
// the first player of another team.
template <typename OP>
void WalkTeam(TEAM_GAME_RECORD* team, OP op) {
  if (!team) return;
  for (GAME_ACTOR* p = team->first_player; p && p->team == team; p = Actor_GetNextTeammate(p)) op(p);
}

GFX_TEXTURE* Sheet(int32_t style) { return Ask(S().Presentation_FindHudTexture, Presentation_GetButtonSheetName(style)); }

// Returns 1 only for a complete pair whose pass is possible. The outputs may still be filled when
// the pass test fails, so read them only after a result of 1.
int32_t GiveAndGo(GAME_ACTOR** passer, GAME_ACTOR** receiver) {
  *passer = *receiver = nullptr;
  return S().MultiAnim_GetGiveAndGoPair && S().MultiAnim_GetGiveAndGoPair(passer, receiver) && *passer && *receiver &&
                 Ask(S().MultiAnim_CanPassTo, *passer, *receiver, 0)
             ? 1
             : 0;
}

}  // namespace button_icons_local

uint32_t Presentation_GetButtonSheetName(int32_t style) {
  return style == 3 ? button_icons_local::kSheet360 : button_icons_local::kSheet;
}

// Cells run left to right, then down: cell 6 is column 2, row 1, giving 0.5, 0.25 to 0.75, 0.5.
// The range is not checked here.
void Presentation_GetButtonCell(int32_t cell, float* u0, float* v0, float* u1, float* v1) {
  *u0 = 0.25f * static_cast<float>(cell % 4);
  *v0 = 0.25f * static_cast<float>(cell / 4);
  *u1 = *u0 + 0.25f;
  *v1 = *v0 + 0.25f;
}

int32_t Presentation_DrawButtonIcon(const KZVECTOR4* point, int32_t button, int32_t user_slot, GFX_TEXTURE* buttons) {
  GFX_VIEW* world = Presentation_GetHudWorldView();
  if (!point || !buttons || !world || button < 0 || button > 7) return 0;
  KZVECTOR4 p = *point, out{};
  world->Project(&p, &out);
  const GFX_DISPLAY_MODE& display = *Gfx_GetDisplayInfo();
  // The comparisons are strict and negated, so a point exactly on the display edge is dropped, and
  // so is a NaN coordinate.
  if (out.w < 0.0f || !(out.x > 0.0f && out.x < static_cast<float>(display.width)) ||
      !(out.y > 0.0f && out.y < static_cast<float>(display.height)))
    return 0;
  // The view is copied by value, so the restore at the end does not depend on what the pointer
  // refers to after the switch.
  GFX_VIEW* current = Gfx_GetCurrentView();
  GFX_VIEW saved{};
  if (current) saved = *current;
  Gfx_SetView(Presentation_GetHudScreenView());
  // The plain view's depth for the point (its current copy: the HUD's view
  // itself keeps no bias).
  Presentation_SetIconDepth(world, Gfx_GetCurrentView(), point, &out);
  const uint32_t colour = button_icons_local::Ask(button_icons_local::H().GameMode_GetTeamColorEntry, user_slot);
  float u0, v0, u1, v1;
  // The backing (rows 2 and 3) in the user's colour, the face (rows 0 and 1)
  // in white just in front of it.
  KZVECTOR4 at{out.x, out.y, 1.5f + 0.01f * static_cast<float>(button), 1.0f};
  // Button 3 takes its backing from cell 11, at u 0.75 and v 0.5, and its face from cell 3 in the
  // same column.
  Presentation_GetButtonCell(8 + button, &u0, &v0, &u1, &v1);
  Presentation_DrawIconQuad(&at, buttons, u0, v0, u1, v1, colour);
  // Half the 0.01 step between buttons: button 3 has its backing at 1.53 and its face at 1.525,
  // still clear of button 2's backing at 1.52.
  at.z -= 0.005f;
  Presentation_GetButtonCell(button, &u0, &v0, &u1, &v1);
  Presentation_DrawIconQuadWhite(&at, buttons, u0, v0, u1, v1);
  if (current) Gfx_SetView(&saved);
  return 1;
}

void Presentation_DrawSlotButtonIcon(GAME_ACTOR* actor, GAME_ACTOR* viewer, int32_t flags) {
  using namespace button_icons_local;
  if (!actor || !viewer || !actor->pose) return;
  GFX_SCENE_INSTANCE* scene = Ask(S().Presentation_FindHudScene, kPlayCallScene);
  if (!scene) return;
  GFX_VIEW* camera = Camera_GetCurrentView();
  // The camera's view stands in only when the service is absent; a service that returns null ends
  // the draw.
  const GFX_VIEW* match = S().Main_GetMatchView ? S().Main_GetMatchView() : camera;
  if (!match) return;
  GFX_VIEW world = *match;
  const ACTOR_MATRIX& head = actor->pose[15];
  const KZVECTOR4 point{head.m[3][0], head.m[3][1] + 30.48f, head.m[3][2], 1.0f};
  if (Overlay_IsPointOffView(&world, &point)) return;
  GFX_VIEW saved{};
  const int32_t had = Gfx_CopyCurrentView(&saved);
  // The GUI view must be current before the depth call below, which fills the icon position for
  // the view it is given.
  Gfx_SetView(GameText_GetGuiView());
  KZVECTOR4 out{};
  Presentation_SetIconDepth(&world, Gfx_GetCurrentView(), &point, &out);
  // Court slots count from 1 and cells from 0, so court slot 3 uses cell 2.
  const int32_t cell = (flags & 1) && Presentation_GetHudSlot(actor) >= 0 ? Actor_GetCourtSlot(actor) - 1 : 0;
  const int32_t alternate = flags & 2;
  GFX_TEXTURE* texture = alternate ? Ask(S().Presentation_FindHudTexture, PRESENTATION_SLOT_ICON_ALTERNATE)
                                   : Sheet(Ask(S().GameMode_GetButtonIconStyle));
  // All eight parts are visited because the play-call component uses the same scene, and a part
  // enabled by an earlier draw has to be turned off again.
  for (int32_t i = 0; i < 8; ++i) {
    if (i == cell) {
      // The last two values are the cell's top-left corner: cell 6 gives 0.5 and 0.25. The
      // alternate texture starts at 0, 0 whichever part carries it.
      const float uv[4] = {1.0f, 1.0f, alternate ? 0.0f : 0.25f * static_cast<float>(cell % 4),
                           alternate ? 0.0f : 0.25f * static_cast<float>(cell / 4)};
      if (S().Overlay_SetScenePartTexture) S().Overlay_SetScenePartTexture(scene, kButtonParts[i], texture);
      if (S().Overlay_SetScenePartUv) S().Overlay_SetScenePartUv(scene, kButtonParts[i], uv);
    }
    if (S().Overlay_SetScenePartEnabled) S().Overlay_SetScenePartEnabled(scene, kButtonParts[i], i == cell);
  }
  const KZVECTOR4 at{out.x, out.y, 100.0f, 1.0f};
  if (S().Overlay_PoseSceneRotated) S().Overlay_PoseSceneRotated(scene, 1.0f, 1.0f, 32768, 32768, &at);
  Gfx_SetView(had ? &saved : nullptr);
}

// ------------------------------------------------------------- team states

void BUTTON_ICON_TEAM_STATE::Init(TEAM_GAME_RECORD* team) {
  Clear();
  team_ = team;
}

void BUTTON_ICON_TEAM_STATE::Clear() {
  team_ = nullptr;
  source_ = nullptr;
  // No style yet, so the first update looks the sheet up whatever the style.
  style_ = -1;
  sheet_ = nullptr;
  for (int32_t& s : shown_) s = 0;
}

void BUTTON_ICON_TEAM_STATE::Update() {
  using namespace button_icons_local;
  // This comes first because IsShownOver judges every player against the source chosen here.
  SelectSource();
  const int32_t style = Ask(S().GameMode_GetButtonIconStyle);
  // The texture is looked up only when the style changes; Clear sets the style to -1 to force a
  // new lookup.
  if (style != style_) {
    style_ = style;
    sheet_ = Sheet(style);
  }
  WalkTeam(team_, [&](GAME_ACTOR* p) {
    const int32_t s = Actor_GetCourtSlot(p);
    if (s < 1 || s > 5) return;
    // The flag follows IsShownOver in both directions, and the short-circuit runs that test just
    // once per player.
    if (!shown_[s - 1] && IsShownOver(p)) shown_[s - 1] = 1;
    else if (shown_[s - 1] && !IsShownOver(p)) shown_[s - 1] = 0;
  });
}

// Answers whether a player gets an icon for the current source. Every test is a veto, so the order
// does not change the result, except that the source's null check must precede the reads through
// it.
int32_t BUTTON_ICON_TEAM_STATE::IsShownOverCommon(GAME_ACTOR* c, int32_t give_and_go) {
  using namespace button_icons_local;
  if (!c) return 0;
  const int32_t state = Presentation_GetHudGameState();
  switch (state) {
    case 0: case 2: case 3: case 4: case 11: case 13: case 17: return 0;
    default: break;
  }
  // The freeze's hold count, as the general gate reads it.
  if (!source_ || Ask(H().Main_GetMatchHoldCount) > 0 || (source_->flags & 3u) || Ask(S().Replay_IsReelPlaying) ||
      Ask(S().Camera_IsDirectorActive))
    return 0;
  if (c->team != source_->team) return 0;
  // In the designated state the designated actor goes without an icon and the source may have one;
  // in other states the source is the one left out.
  if (state == kDesignatedState ? c == Designated() : c == source_) return 0;
  if (give_and_go) {
    GAME_ACTOR *passer, *receiver;
    // While a give-and-go is open only its receiver keeps an icon.
    if (GiveAndGo(&passer, &receiver) && c != receiver) return 0;
  }
  if (Presentation_IsHudGated() && !Presentation_HudSideHasFreeInputSlot(Presentation_IsHudHome(c))) return 0;
  if (!Ask(S().GameMode_GetUserIconOption, ControlUser(source_))) return 0;
  // With the switch above, this leaves states 8, 9, 10, 12, 14, 15, 16 and those above 17.
  if (state < kDesignatedState) return 0;
  if (Ask(S().MultiAnim_IsMarkerLiftOn) && Ask(H().MultiAnim_GetModeWord)) return 0;
  return c->flags & 0x41u ? 0 : 1;
}

void BUTTON_ICON_TEAM_STATE::DrawButtons(int32_t give_and_go) {
  using namespace button_icons_local;
  if (!source_) return;
  // The buttons are looked up for the source's user, not for the player under the icon.
  const int32_t u = ControlUser(source_);
  WalkTeam(team_, [&](GAME_ACTOR* p) {
    const int32_t s = Actor_GetCourtSlot(p);
    if (s < 1 || s > 5 || !shown_[s - 1] || !p->pose) return;
    // Above the head: joint 15 plus 15.24 along its second axis, raised 45.72.
    const ACTOR_MATRIX& j = p->pose[15];
    const KZVECTOR4 point{j.m[3][0] + 15.24f * j.m[1][0], j.m[3][1] + 15.24f * j.m[1][1] + 45.72f,
                          j.m[3][2] + 15.24f * j.m[1][2], 1.0f};
    // A give-and-go asks for one action button, whoever the player is; otherwise the button
    // depends on the court slot. The -1 fallback is rejected by Presentation_DrawButtonIcon, so
    // nothing is drawn.
    const int32_t button = give_and_go ? Ask(S().Controller_GetActionButton, u, 6)
                                       : (S().Controller_GetPassButton ? S().Controller_GetPassButton(u, s) : -1);
    Presentation_DrawButtonIcon(&point, button, u, sheet_);
  });
}

void PASS_ICON_TEAM_STATE::SelectSource() {
  using namespace button_icons_local;
  source_ = nullptr;
  const HUD_SERVICES& h = H();
  WalkTeam(team_, [&](GAME_ACTOR* p) {
    // The walk cannot be stopped early, so this skips the remaining players and the first match
    // wins.
    if (source_) return;
    if (!(Ask(h.MultiAnim_IsFocusPlayer, p) || IsUser(p)) || !(Buttons(p) & kIconPassModifier)) return;
    // An offensive player holding the modifier is passed over while there is no designated actor,
    // and the walk goes on to the next candidate.
    if (Presentation_GetHudGameState() == kDesignatedState && IsOffence(p) && !Designated()) return;
    source_ = p;
  });
}

// Unlike the pass rule, a later match replaces an earlier one, until an offensive user in the
// designated state ends the search.
void SWAP_ICON_TEAM_STATE::SelectSource() {
  using namespace button_icons_local;
  source_ = nullptr;
  int32_t ended = 0;
  WalkTeam(team_, [&](GAME_ACTOR* p) {
    if (ended || !IsUser(p) || !(Buttons(p) & kSwapModifier)) return;
    source_ = p;
    if (Presentation_GetHudGameState() == kDesignatedState && IsOffence(p)) {
      ended = 1;
      GAME_ACTOR* d = Designated();
      // With no designated actor the source becomes null and no icon shows. A designated actor on
      // offence takes over as source; one not on offence leaves the user in place.
      if (!d || IsOffence(d)) source_ = d;
    }
  });
  // The gate is tested on the final source, which may be the designated actor instead of the user
  // who held the button.
  if (source_ && Presentation_IsHudGated() && !Presentation_HudSideHasFreeInputSlot(Presentation_IsHudHome(source_)))
    source_ = nullptr;
}

void GIVE_AND_GO_ICON_TEAM_STATE::SelectSource() {
  using namespace button_icons_local;
  GAME_ACTOR *passer, *receiver;
  // Both team states see the same pair, so the team test gives it to the passer's side alone. The
  // passer is read only after GiveAndGo succeeds.
  source_ = GiveAndGo(&passer, &receiver) && passer->team == team_ ? passer : nullptr;
}

// ------------------------------------------------------------ play-call icons

void PlayCallComponent::Create() {
  using namespace button_icons_local;
  for (RECORD& r : records_) r = RECORD{};
  caller_ = nullptr;
  scene_ = Ask(S().Presentation_FindHudScene, kPlayCallScene);
  sheets_[0] = Ask(S().Presentation_FindHudTexture, kSheet);
  sheets_[1] = Ask(S().Presentation_FindHudTexture, kSheet360);
}

void PlayCallComponent::Release() {
  for (RECORD& r : records_) r = RECORD{};
  caller_ = nullptr;
  // Draw checks the scene before anything else, so clearing it is enough to stop drawing until
  // Create runs again.
  scene_ = nullptr;
}

// Depends on the caller found earlier in the same update; without one nobody is a target.
int32_t PlayCallComponent::IsPlayCallTarget(GAME_ACTOR* a) {
  using namespace button_icons_local;
  if (Presentation_GetHudSlot(a) < 0 || !Presentation_IsHudAllowed(a) || !caller_ || caller_->team != a->team) return 0;
  if (Presentation_IsHudGated() && !Presentation_HudSideHasFreeInputSlot(Presentation_IsHudHome(caller_))) return 0;
  return Ask(S().Player_IsFlag0Set, static_cast<const TEAM_GAME_RECORD*>(a->team)) ? 1 : 0;
}

void PlayCallComponent::Update(float dt) {
  using namespace button_icons_local;
  // The caller is found afresh on every update, so letting go of the button hides the icons at
  // once. The first walk must finish before the second, whose target test needs him.
  caller_ = nullptr;
  Presentation_WalkPlayerList([&](GAME_ACTOR* a) {
    if (!caller_ && (Buttons(a) & kPlayCallButton) && IsUser(a)) caller_ = a;
  });
  Presentation_WalkPlayerList([&](GAME_ACTOR* a) {
    const int32_t slot = Presentation_GetHudSlot(a);
    if (slot < 0) return;
    RECORD& r = records_[slot];
    // A slot taken over by another actor starts from a hidden record with time 0, so it inherits
    // nothing from the previous one.
    if (r.actor != a) r = RECORD{a};
    const int32_t target = IsPlayCallTarget(a);
    if (!r.shown && target) r.shown = 1, r.time = 0.0f;
    else if (r.shown && !target) r.shown = 0;
    if (!r.shown) return;
    r.time += dt;
    // The first third of a second plays once, then time loops from 0.333 to 2.0. With steps of 0.5
    // it runs 0.5, 1.0, 1.5, then 0.333; any overshoot past 2.0 is dropped.
    if (r.time >= 2.0f) r.time = 0.33333334f;
  });
}

void PlayCallComponent::Draw() {
  using namespace button_icons_local;
  GFX_VIEW* world = Presentation_GetHudWorldView();
  if (!scene_ || !world || !caller_) return;
  const int32_t style = Ask(S().GameMode_GetButtonIconStyle);
  GFX_TEXTURE* sheet = sheets_[style == 3 ? 1 : 0];
  Presentation_WalkPlayerList([&](GAME_ACTOR* a) {
    const int32_t slot = Presentation_GetHudSlot(a);
    // The actor comparison keeps a record made for one player from being drawn over another who
    // now has the slot.
    if (slot < 0 || !records_[slot].shown || records_[slot].actor != a) return;
    KZVECTOR4 head{};
    if (!Ask(S().Presentation_GetPlayerHeadPoint, a, &head)) return;
    head.y += 30.48f;
    head.w = 1.0f;
    if (Presentation_IsOffScreen(&head, world)) return;
    // Placed in the view the icon is drawn under (the GUI view of the
    // screen pass, whose units are not the world view's pixels).
    KZVECTOR4 out{};
    Presentation_SetIconDepth(world, Gfx_GetCurrentView(), &head, &out);
    // The slot term keeps icons at separate depths: slot 3 lies at 952.03, or at 476.03 in league
    // mode 4.
    const float depth = (Ask(S().GameMode_GetLeagueMode) == 4 ? 476.0f : 952.0f) + 0.01f * static_cast<float>(slot);
    const int32_t button = S().Controller_GetPassButton
                               ? S().Controller_GetPassButton(Presentation_GetHudControllerSlot(caller_), Actor_GetCourtSlot(a))
                               : -1;
    if (button < 0 || button > 7) return;
    // One scene serves every player, so its parts are set again for each before it is posed.
    for (int32_t i = 0; i < 8; ++i) {
      if (i == button) {
        const float uv[4] = {1.0f, 1.0f, 0.25f * static_cast<float>(i % 4), 0.25f * static_cast<float>(i / 4)};
        if (S().Overlay_SetScenePartTexture) S().Overlay_SetScenePartTexture(scene_, kButtonParts[i], sheet);
        if (S().Overlay_SetScenePartUv) S().Overlay_SetScenePartUv(scene_, kButtonParts[i], uv);
      }
      if (S().Overlay_SetScenePartEnabled) S().Overlay_SetScenePartEnabled(scene_, kButtonParts[i], i == button);
    }
    const KZVECTOR4 at{out.x, out.y, depth, 1.0f};
    // The record's time drives the pose here, where the slot-button icon passes a fixed 1.0.
    if (S().Overlay_PoseSceneRotated)
      S().Overlay_PoseSceneRotated(scene_, records_[slot].time, 1.0f, 32768, 32768, &at);
  });
}

// Each accessor builds its component on the first call and returns that same object afterwards.
PASS_ICON_COMPONENT& Presentation_GetPassIconComponent() {
  static PASS_ICON_COMPONENT component;
  return component;
}
SWAP_ICON_COMPONENT& Presentation_GetSwapIconComponent() {
  static SWAP_ICON_COMPONENT component;
  return component;
}
GIVE_AND_GO_ICON_COMPONENT& Presentation_GetGiveAndGoIconComponent() {
  static GIVE_AND_GO_ICON_COMPONENT component;
  return component;
}
PlayCallComponent& Presentation_GetPlayCallComponent() {
  static PlayCallComponent component;
  return component;
}
