/*
 * Runs the HUD's marker components from one registry and answers what they share: whether a
 * player's marker may show, in which colour, and where on the screen it goes. Create fills the
 * registry in a fixed order, and update, the two draw passes and release then walk it; before
 * create and after release the entries are null and the walks do nothing. Questions about the game
 * go through a replaceable service table, where an empty entry answers 0 or a set fallback. The
 * screen pass saves the world view in the registry, so icons drawn through the GUI view can still
 * project court points.
 */
#include "presentation/hud/hud_components.h"

#include "presentation/hud/button_icons.h"
#include "presentation/hud/hud_component_objects.h"

#include "camera/core/camera_system.h"
#include "engine/math/matrix.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/gametype/drills/drill_roles.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/stoppage/game_mode_predicates.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/unlocks.h"
#include "presentation/arena/arena_shared_word.h"
#include "presentation/overlay/game_links.h"
#include "presentation/overlay/overlay_frame.h"
#include "presentation/overlay/presentation_gate.h"
#include "presentation/replay/highlight_reel.h"
#include "presentation/replay/instant_replay.h"
#include "render/resource/texture.h"
#include "render/scene/materials/default_shader.h"
#include "render/view/view.h"
#include "ui/scene/ui_primitives.h"
#include "ui/text/gui_view.h"

// These base answers mean hidden, with zero time and zero scale, for a component that supplies
// none of its own.
int32_t PlayerIconComponent::IsVisible(GAME_ACTOR*) { return 0; }
float PlayerIconComponent::GetShownTime(GAME_ACTOR*) { return 0.0f; }
float PlayerIconComponent::GetScale(GAME_ACTOR*) { return 0.0f; }

// Indexed by court slot: slot 1 takes palette entry 1 and slot 3 entry 0. Slot 0 takes entry 5,
// which also serves actors without a usable slot.
const int32_t PRESENTATION_SLOT_PALETTE_ENTRY[PRESENTATION_SLOT_COLOURS] = {5, 1, 2, 0, 3, 4};

namespace hud_components_local {

// The entries are borrowed pointers; clearing the registry drops them without destroying the
// components. world_view is meant to be read only while screen_pass is 1.
struct REGISTRY {
  PlayerIconComponent* entries[PRESENTATION_HUD_ENTRIES] = {};
  int32_t screen_pass = 0;
  GFX_VIEW world_view{};
  GFX_VIEW screen_view{};
};
REGISTRY g_registry;
// Callers can change this table through Presentation_HudComponentObjects, but create copies the
// pointers, so a change takes effect at the next create.
HUD_COMPONENT_OBJECTS g_objects = Presentation_DefaultHudComponentObjects();
HUD_SERVICES g_services = Presentation_DefaultHudServices();

const HUD_SERVICES& S() { return g_services; }

// Calls a service when it is set and answers 0 when it is empty, which most tests below read as
// "no". Where 0 would be a real answer, as with user slots, the helper tests the entry itself.
template <typename F, typename... A>
int32_t Ask(F f, A... a) {
  return f ? f(a...) : 0;
}

// Only the low eight bits of alpha count: 255 is opaque, 256 wraps to 0.
uint32_t WithAlpha(uint32_t colour, int32_t alpha) {
  return static_cast<uint32_t>(alpha & 0xff) << 24 | (colour & 0x00ffffffu);
}

int32_t IsGated() { return Ask(S().Overlay_IsPresentationBlocked); }
// A presentation-gated game with rule bit 3.
int32_t IsGatedBit3() { return IsGated() && Ask(S().Overlay_IsSubstitutionPanelOff); }

// Reads the actor without a null test, so callers check it first. An actor without a team is not
// home, even when the home record is null too.
int32_t IsHome(const GAME_ACTOR* a) { return a->team && a->team == Player_GetTeamGameRecord(0) ? 1 : 0; }

// Brought to exactly 0 or 1 because callers compare it with IsHome for equality.
int32_t FreeOnHome() { return Ask(S().Overlay_SideHasFreeInputSlot, 1) ? 1 : 0; }

// Slot 0 is a real user, so an empty service has to answer -1 here.
int32_t UserSlot(GAME_ACTOR* a) { return S().Overlay_GetActorUserSlot ? S().Overlay_GetActorUserSlot(a) : -1; }

int32_t SlotFree(int32_t slot) { return Ask(S().Online_IsControllerSlotFree, slot); }

uint32_t CourtSlotColour(GAME_ACTOR* a) {
  const PLAYER_ACTOR* p = a && a->kind == ACTOR_KIND_PLAYER ? Actor_AsPlayer(a) : nullptr;
  const int32_t slot = p ? p->court_slot : 0;
  return GameMode_GetPaletteColour(
      PRESENTATION_SLOT_PALETTE_ENTRY[slot >= 0 && slot < PRESENTATION_SLOT_COLOURS ? slot : 0]);
}

uint32_t TeamColour(int32_t slot) {
  return S().GameMode_GetTeamColorEntry ? S().GameMode_GetTeamColorEntry(slot) : PRESENTATION_HUD_GREY;
}

GAME_ACTOR* DrillActor(const GAME_ACTOR* a) {
  return S().GameType_GetDrillActor && a->team ? S().GameType_GetDrillActor(a->team) : nullptr;
}

uint32_t DrillColour(GAME_ACTOR* a) {
  return S().GameType_GetDrillLockedColour ? S().GameType_GetDrillLockedColour(a) : PRESENTATION_HUD_GREY;
}

// `end` is exclusive. Null entries are skipped, so a component kind without an object leaves its
// place empty and the others keep their index.
template <typename OP>
void ForEach(int32_t first, int32_t end, OP op) {
  for (int32_t i = first; i < end; ++i)
    if (PlayerIconComponent* c = g_registry.entries[i]) op(c);
}

}  // namespace hud_components_local

HUD_SERVICES Presentation_DefaultHudServices() {
  HUD_SERVICES s;
  s.GameType_GetCurrentStateId = &GameType_GetCurrentStateId;
  s.Player_IsPlayType4Variant1 = &Player_IsPlayType4Variant1;
  s.GameMode_IsLocalVariant2 = &GameMode_IsLocalVariant2;
  // The shared word that hides every marker in Presentation_IsHudAllowed is wired to the arena's
  // depth-of-field test.
  s.Arena_GetSharedWord = &Arena_IsDofEnabled;
  s.Replay_IsInstantReplayActive = &Replay_IsInstantReplayActive;
  s.Replay_IsReelInPhase6 = &Replay_IsReelInPhase6;
  s.GameType_GetDrillActor = &GameType_GetDrillActor;
  s.GameMode_GetPlayType = &GameMode_GetPlayType;
  s.GameMode_GetPlayTypeOption = &GameMode_GetPlayTypeOption;
  s.Rules_HoldsBall = [](GAME_ACTOR* a) { return Rules_FindBallInList(a, nullptr) ? 1 : 0; };
  s.Overlay_IsPresentationBlocked = &Overlay_IsPresentationBlocked;
  s.Overlay_IsSubstitutionPanelOff = &Overlay_IsSubstitutionPanelOff;
  s.Overlay_SideHasFreeInputSlot = &Overlay_SideHasFreeInputSlot;
  s.Overlay_GetActorUserSlot = [](GAME_ACTOR* a) { return Overlay_GetActorUserSlot(a); };
  s.GameMode_GetTeamColorEntry = &GameMode_GetTeamColorEntry;
  return s;
}

void Presentation_SetHudServices(const HUD_SERVICES& services) { hud_components_local::g_services = services; }
const HUD_SERVICES& Presentation_GetHudServices() { return hud_components_local::g_services; }
HUD_COMPONENT_OBJECTS& Presentation_HudComponentObjects() { return hud_components_local::g_objects; }

void Presentation_CreateHudComponents() {
  using namespace hud_components_local;
  // This clears the entries without releasing them, so components created earlier have to go
  // through Presentation_ReleaseHudComponents first.
  g_registry = REGISTRY{};
  Gfx_InitScreenView(&g_registry.screen_view, nullptr);
  const HUD_COMPONENT_OBJECTS& o = g_objects;
  // The position decides the pass as well as the index: the first PRESENTATION_HUD_WORLD_ENTRIES
  // are drawn in the world pass and the rest in the screen pass. Moving a component can therefore
  // change the view it is drawn through and what Presentation_GetHudComponent returns.
  PlayerIconComponent* const order[PRESENTATION_HUD_ENTRIES] = {
      o.offscreen_arrow, o.player_indicator, o.shot_feedback, o.player_name, o.pass_target,      o.shot_meter,
      o.offball_play_caller, o.pass_icon, o.swap_icon,   o.give_and_go_icon, o.play_call, o.player_ability};
  for (int32_t i = 0; i < PRESENTATION_HUD_ENTRIES; ++i) g_registry.entries[i] = order[i];
  // Runs after all entries and the screen view are in place, so a component can look up either
  // from its own Create.
  ForEach(0, PRESENTATION_HUD_ENTRIES, [](PlayerIconComponent* c) { c->Create(); });
}

void Presentation_ReleaseHudComponents() {
  using namespace hud_components_local;
  // Components are released while the registry still lists them; clearing it first would leave
  // nothing to walk.
  ForEach(0, PRESENTATION_HUD_ENTRIES, [](PlayerIconComponent* c) { c->Release(); });
  g_registry = REGISTRY{};
}

void Presentation_UpdateHudComponents(float dt) {
  hud_components_local::ForEach(0, PRESENTATION_HUD_ENTRIES, [dt](PlayerIconComponent* c) { c->Update(dt); });
}

void Presentation_DrawHudWorldPass() {
  hud_components_local::ForEach(0, PRESENTATION_HUD_WORLD_ENTRIES, [](PlayerIconComponent* c) { c->Draw(); });
}

void Presentation_DrawHudScreenPass() {
  using namespace hud_components_local;
  GFX_VIEW* current = Gfx_GetCurrentView();
  // Kept as a copy, so it holds the world's projection while the GUI view is current. Without a
  // current view it is zeroed, so no view from an earlier frame remains.
  if (current) g_registry.world_view = *current;
  else g_registry.world_view = GFX_VIEW{};
  // Without a GUI view the icons are drawn through the view already current.
  if (GFX_VIEW* gui = GameText_GetGuiView()) Gfx_SetView(gui);
  g_registry.screen_pass = 1;
  ForEach(PRESENTATION_HUD_WORLD_ENTRIES, PRESENTATION_HUD_ENTRIES, [](PlayerIconComponent* c) { c->Draw(); });
  g_registry.screen_pass = 0;
  // Goes back to the saved copy, or to no view when there was none before the pass.
  Gfx_SetView(current ? &g_registry.world_view : nullptr);
}

// Null outside the screen pass, which tells a component that the current view is the one to
// project through.
GFX_VIEW* Presentation_GetHudWorldView() {
  using namespace hud_components_local;
  return g_registry.screen_pass ? &g_registry.world_view : nullptr;
}

GFX_VIEW* Presentation_GetHudScreenView() { return &hud_components_local::g_registry.screen_view; }

PlayerIconComponent* Presentation_GetHudComponent(int32_t index) {
  return index >= 0 && index < PRESENTATION_HUD_ENTRIES ? hud_components_local::g_registry.entries[index] : nullptr;
}

int32_t Presentation_IsHudComponentVisible(int32_t index, GAME_ACTOR* actor) {
  PlayerIconComponent* c = Presentation_GetHudComponent(index);
  return c ? c->IsVisible(actor) : 0;
}

// Gives 0..4 for court slots 1..5 and 5..9 for the same slots of team 1: slot 3 of team 1 is 3 - 1
// + 5 = 7. A slot outside 1..5 gives -1, so the result has to be tested before it indexes an
// array.
int32_t Presentation_GetHudSlot(GAME_ACTOR* actor) {
  if (!actor || actor->kind != ACTOR_KIND_PLAYER) return -1;
  const int32_t slot = Actor_AsPlayer(actor)->court_slot;
  if (slot < 1 || slot > 5) return -1;
  return slot - 1 + (actor->team && actor->team == Player_GetTeamGameRecord(1) ? 5 : 0);
}

// The anchor is the midpoint between the feet, taken from the translation row of each joint
// matrix. Its height stays at the floor, 0, except in two actor states, where the physics height
// is used. Without a pose the origin comes back, with no sign of failure.
void Presentation_GetHudAnchor(GAME_ACTOR* actor, KZVECTOR4* out) {
  *out = KZVECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
  if (!actor || !actor->pose) return;
  // Joints 4 and 8 carry the feet (the player geometry's foot points).
  const ACTOR_MATRIX* pose = actor->pose;
  out->x = (pose[4].m[3][0] + pose[8].m[3][0]) * 0.5f;
  out->z = (pose[4].m[3][2] + pose[8].m[3][2]) * 0.5f;
  using namespace hud_components_local;
  if (actor->physics && (Ask(S().GameType_IsActorInStateA, actor) || Ask(S().GameType_IsActorInStateB, actor)))
    out->y = actor->physics->position[1];
}

// Projects through the given view, or the current one when it is null, and tests the result
// against the current view's viewport. With no view to use, the point counts as off screen.
int32_t Presentation_IsOffScreen(const KZVECTOR4* point, GFX_VIEW* view) {
  GFX_VIEW* current = Gfx_GetCurrentView();
  if (!view) view = current;
  if (!view || !current) return 1;
  KZVECTOR4 p = *point, out{};
  view->Project(&p, &out);
  // A point behind the camera can still project to a position inside the viewport, so w is tested
  // first. Written as a negation, the test rejects NaN too.
  if (!(out.w > 0.0f)) return 1;
  GFX_DEVICE_VIEWPORT vp{};
  current->GetDeviceViewport(&vp);
  const float x0 = static_cast<float>(vp.x), y0 = static_cast<float>(vp.y);
  const float x1 = x0 + static_cast<float>(vp.width), y1 = y0 + static_cast<float>(vp.height);
  // The comparisons are strict, so a point exactly on the edge is off screen, and so is a NaN
  // coordinate.
  return out.x > x0 && out.x < x1 && out.y > y0 && out.y < y1 ? 0 : 1;
}

int32_t Presentation_IsHudAllowed(GAME_ACTOR* actor) {
  using namespace hud_components_local;
  // An empty state service answers 0, which is one of the hidden states, so without it no marker
  // is allowed.
  switch (Ask(S().GameType_GetCurrentStateId)) {
    case 0: case 3: case 11: case 12: case 13: case 17: return 0;
    default: break;
  }
  if (Ask(S().Player_IsPlayType4Variant1) || Ask(S().GameMode_IsLocalVariant2)) return 0;
  // The freeze's hold count, not the update nesting: every HUD update runs
  // inside the match update, so testing the nesting would hide every marker.
  if (Ask(S().Main_GetMatchHoldCount) > 0) return 0;
  if (Ask(S().Arena_GetSharedWord)) return 0;
  if (Ask(S().Main_IsOffscreenDrawActive)) return 0;
  // The actor is optional: with null, only the game-wide tests above count.
  if (actor && (actor->flags & 1u)) return 0;
  return 1;
}

// The tests run from the strongest to the weakest. Replays hide the marker, then a drill decides
// alone, then the mode and coach flags hide it; only after these can a user, the ball or the focus
// show it.
int32_t Presentation_IsPlayerHudShown(GAME_ACTOR* actor) {
  using namespace hud_components_local;
  if (!actor) return 0;
  if (Ask(S().Arena_IsStateRestored) || Ask(S().Replay_IsInstantReplayActive) || Ask(S().Replay_IsReelInPhase6))
    return 0;
  // When the team has a drill actor, the lock answer is final: holding the ball does not show
  // another player.
  if (DrillActor(actor)) return Ask(S().GameType_IsDrillLockedPlayer, actor);
  if (Ask(S().GameMode_GetPlayType) == 3 && Ask(S().GameMode_GetPlayTypeOption) == 4 && Ask(S().MultiAnim_GetModeWord))
    return 0;
  const int32_t home = IsHome(actor);
  if (Ask(S().Main_GetCoachFlag, home ? 0 : 1)) return 0;
  // In a gated game a user's player counts only on the side that FreeOnHome picks. A player who
  // fails this is not hidden yet, since the ball or focus tests below can still show him.
  if (UserSlot(actor) != -1 && (!IsGated() || FreeOnHome() == home)) return 1;
  if (Ask(S().Rules_HoldsBall, actor)) return 1;
  return Ask(S().MultiAnim_IsFocusPlayer, actor) ? 1 : 0;
}

int32_t Presentation_GetHudUserIndex(GAME_ACTOR* actor) {
  using namespace hud_components_local;
  if (!actor) return -1;
  const int32_t slot = UserSlot(actor);
  // A player without a user slot, or on the other side of a gated game, takes the index from the
  // control service; -1 means no user at all.
  if (slot == -1 || (IsGated() && FreeOnHome() != IsHome(actor)))
    return S().Player_GetControlUserIndex ? S().Player_GetControlUserIndex(actor) : -1;
  return slot;
}

uint32_t Presentation_GetSlotColour(GAME_ACTOR* actor, int32_t user_slot) {
  using namespace hud_components_local;
  // A negative slot is ruled out before the service is asked about it.
  return user_slot >= 0 && SlotFree(user_slot) ? CourtSlotColour(actor) : PRESENTATION_HUD_GREY;
}

// The caller names the user slot here, while Presentation_GetPlayerHudColour finds it from the
// actor. The gated rule comes first and overrides the drill colour; in the other function the
// drill colour comes first.
uint32_t Presentation_GetHudColour(GAME_ACTOR* actor, int32_t user_slot, int32_t alpha) {
  using namespace hud_components_local;
  uint32_t c;
  if (IsGatedBit3()) c = Presentation_GetSlotColour(actor, user_slot);
  else if (actor && Ask(S().GameType_IsDrillLockedPlayer, actor)) c = DrillColour(actor);
  else if (user_slot < 0) c = PRESENTATION_HUD_GREY;
  else c = TeamColour(user_slot);
  return WithAlpha(c, alpha);
}

uint32_t Presentation_GetPlayerHudColour(GAME_ACTOR* actor, uint32_t default_colour, int32_t alpha) {
  using namespace hud_components_local;
  if (!actor) return WithAlpha(default_colour, alpha);
  // The drill colour is returned as it stands, so the alpha argument has no effect on this path.
  if (DrillActor(actor) && Ask(S().GameType_IsDrillLockedPlayer, actor)) return DrillColour(actor);
  const int32_t u = UserSlot(actor);
  uint32_t c;
  if (u < 0) c = default_colour;
  else if (IsGatedBit3()) c = SlotFree(u) || Presentation_IsOwnTeamOnline(actor) ? CourtSlotColour(actor) : default_colour;
  else c = TeamColour(u);
  return WithAlpha(c, alpha);
}

uint32_t Presentation_GetPlayerHudColourGrey(GAME_ACTOR* actor, int32_t alpha) {
  return Presentation_GetPlayerHudColour(actor, PRESENTATION_HUD_GREY, alpha);
}

// An ungated game answers 1 even for a null actor; in a gated game null answers 0.
int32_t Presentation_IsOwnTeamOnline(GAME_ACTOR* actor) {
  using namespace hud_components_local;
  if (!IsGated()) return 1;
  return actor && FreeOnHome() == IsHome(actor) ? 1 : 0;
}

int32_t Presentation_IsActorSlotFree(GAME_ACTOR* actor) {
  using namespace hud_components_local;
  if (!IsGated()) return 1;
  if (!actor || !actor->controller) return 0;
  return SlotFree(actor->controller->user_slot);
}

float Presentation_GetUnitScale() { return 1.0f; }

int32_t Presentation_GetHudGameState() { return hud_components_local::Ask(hud_components_local::S().GameType_GetCurrentStateId); }
int32_t Presentation_IsHudGated() { return hud_components_local::IsGated(); }
int32_t Presentation_IsHudGatedBit3() { return hud_components_local::IsGatedBit3(); }
// This and the actor queries below add the null test that the local helpers leave to their
// callers.
int32_t Presentation_GetHudControllerSlot(GAME_ACTOR* actor) { return actor ? hud_components_local::UserSlot(actor) : -1; }
int32_t Presentation_IsHudSlotFree(int32_t user_slot) { return hud_components_local::SlotFree(user_slot); }
int32_t Presentation_HudHoldsBall(GAME_ACTOR* actor) {
  return actor ? hud_components_local::Ask(hud_components_local::S().Rules_HoldsBall, actor) : 0;
}
int32_t Presentation_GetHudCoachFlag(GAME_ACTOR* actor) {
  using namespace hud_components_local;
  return actor ? Ask(S().Main_GetCoachFlag, IsHome(actor) ? 0 : 1) : 0;
}
int32_t Presentation_HudSideHasFreeInputSlot(int32_t home) {
  return hud_components_local::Ask(hud_components_local::S().Overlay_SideHasFreeInputSlot, home);
}
int32_t Presentation_IsHudHome(const GAME_ACTOR* actor) { return actor ? hud_components_local::IsHome(actor) : 0; }

// Places a world point in the target view's drawing units, keeps the world's depth in z and w, and
// biases the target's depth to match. A missing view or point leaves `out` all zero, so a w of 0
// marks failure.
void Presentation_SetIconDepth(GFX_VIEW* world, GFX_VIEW* target, const KZVECTOR4* point, KZVECTOR4* out) {
  *out = KZVECTOR4{0.0f, 0.0f, 0.0f, 0.0f};
  if (!world || !target || !point) return;
  KZVECTOR4 p = *point, projected{};
  world->Project(&p, &projected);
  GFX_DEVICE_VIEWPORT from{}, to{};
  world->GetDeviceViewport(&from);
  target->GetDeviceViewport(&to);
  // The world view's pixels to the target's, then back through the target
  // into its drawing units, linearly: less the half pixel a 2-D view's
  // projection moves its units by, so a view in pixels keeps the pixel.
  KZVECTOR4 screen{projected.x - 0.5f, projected.y - 0.5f, 0.0f, 1.0f}, placed{};
  // An empty world viewport would divide by zero, so the projected pixel is then used unscaled.
  // Otherwise, with both viewports at 0, pixel 640 of a 1280-wide world view becomes 320 - 0.5 =
  // 319.5 in a 640-wide target.
  if (from.width > 0 && from.height > 0) {
    screen.x = static_cast<float>(to.x) - 0.5f +
               (projected.x - static_cast<float>(from.x)) * static_cast<float>(to.width) / static_cast<float>(from.width);
    screen.y = static_cast<float>(to.y) - 0.5f +
               (projected.y - static_cast<float>(from.y)) * static_cast<float>(to.height) / static_cast<float>(from.height);
  }
  // A perspective target is not unprojected; the half pixel is added back and the target's pixel
  // itself is the result.
  if (target->perspective) {
    placed = KZVECTOR4{screen.x + 0.5f, screen.y + 0.5f, 0.0f, 1.0f};
  } else {
    // Through its full depth range: a bias laid down before leaves it a
    // single depth, which no depth maps back from.
    GFX_VIEW unbiased = *target;
    // Box and view are copies, so the full depth range serves this one unprojection and the
    // target's own viewport stays as it was.
    GFX_VIEW_BOX box = target->viewport_box;
    box.first[2] = 0.0f;
    box.second[2] = 1.0f;
    unbiased.SetViewport(&box);
    unbiased.Unproject(&screen, &placed, 0);
  }
  *out = KZVECTOR4{placed.x, placed.y, projected.z, projected.w};
  // The bias falls as the projected depth grows. It is stored in the target, so it also affects
  // later draws through that view until another bias replaces it.
  const float bias = Gfx_GetDepthBiasBase() - Gfx_GetDepthBiasScale() * projected.z;
  if (Gfx_SetViewDepthBias(target, bias) && target == Gfx_GetCurrentView()) Gfx_SetView(target);
}

// Returns the point's depth in the camera's view and sets z and w to 1, so only x and y carry the
// placement. If either view is missing, the point is at 0, 0 and the depth is 0.
float Presentation_ProjectToGuiView(const KZVECTOR4* point, KZVECTOR4* out) {
  GFX_VIEW* camera = Camera_GetCurrentView();
  GFX_VIEW* gui = GameText_GetGuiView();
  Presentation_SetIconDepth(camera, gui, point, out);
  const float depth = out->z;
  out->z = out->w = 1.0f;
  return camera ? depth : 0.0f;
}

int32_t Presentation_DrawIconQuad(const KZVECTOR4* at, GFX_TEXTURE* texture, float u0, float v0, float u1, float v1,
                                  uint32_t colour) {
  if (!at || !texture) return 0;
  // The quad takes the pixel size of the part of the texture it shows: u from 0.25 to 0.5 of a
  // 256-wide texture is 64 wide, 32 to each side of the point.
  const float hw = 0.5f * static_cast<float>(texture->width) * (u1 - u0);
  const float hh = 0.5f * static_cast<float>(texture->height) * (v1 - v0);
  const float x0 = at->x - hw, x1 = at->x + hw, y0 = at->y - hh, y1 = at->y + hh, z = at->z;
  // The corners go round the edge in order, as a triangle fan needs; row by row, the two triangles
  // would overlap and leave a gap.
  const GFX_PLAIN_VERTEX v[4] = {
      {x0, y0, z, colour, u0, v0}, {x1, y0, z, colour, u1, v0}, {x1, y1, z, colour, u1, v1}, {x0, y1, z, colour, u0, v1}};
  return UiDraw_Primitives(UI_PRIM_TRIANGLE_FAN, v, 4, texture, nullptr);
}

int32_t Presentation_DrawIconQuadWhite(const KZVECTOR4* at, GFX_TEXTURE* texture, float u0, float v0, float u1,
                                       float v1) {
  return Presentation_DrawIconQuad(at, texture, u0, v0, u1, v1, 0xffffffffu);
}
