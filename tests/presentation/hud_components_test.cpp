// The HUD component registry and its shared helpers: the registry's
// create, update, draw and release order against a recorded trace (the
// world pass 0-6 under the camera's view, the screen pass 7-11 with the
// saved world view), the index and slot rules, the two gates over the game
// states and replays, and the marker colours over gated, drill and user
// cases.
#include "presentation/hud/hud_components.h"
#include "presentation/hud/button_icons.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/actors/core/actor_controller.h"
#include "engine/math/matrix.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/players/order/team_game_record.h"

namespace hud_components_test {

// Two fixtures drive the HUD code through replaceable parts. HudRegistry plugs logging components
// into the registry's object table, and each call they receive appends a line here, so order and
// arguments can be compared as one list. HudGates installs services that answer from a WORLD
// record, which a test edits before asking for a gate, colour, anchor or index. Both fixtures save
// the global they replace and put it back on teardown. This pointer and `w` hold an address only
// between SetUp and TearDown, because they point into the running fixture.
std::vector<std::string>* g_trace = nullptr;

// Logs every lifecycle call with its index in front, so one class can fill eleven of the twelve
// table places and the trace still tells them apart.
class RECORDING : public PlayerIconComponent {
 public:
  explicit RECORDING(int32_t index) : index_(index) {}
  void Create() override { Note("create"); }
  void Release() override { Note("release"); }
  void Update(float dt) override { Note("update " + std::to_string(dt)); }
  // The component gets no pass argument, so it tells the passes apart by the saved world view: set
  // means the screen pass, null means the world pass.
  void Draw() override { Note(Presentation_GetHudWorldView() ? "draw screen" : "draw world"); }
  // One more than the index, so that even entry 0 would give a nonzero answer. A zero therefore
  // means that no component was asked.
  int32_t IsVisible(GAME_ACTOR*) override { return index_ + 1; }

 private:
  void Note(const std::string& what) {
    if (g_trace) g_trace->push_back(std::to_string(index_) + " " + what);
  }
  int32_t index_;
};

// Entry 10 has a different base class, so it needs its own recorder. Its update line leaves out
// the time step, which is why the expected list treats index 10 separately. Unlike RECORDING it
// writes without a null check, so g_trace must be set whenever it is called.
class PLAY_CALL : public PlayCallComponent {
 public:
  void Create() override { g_trace->push_back("10 create"); }
  void Release() override { g_trace->push_back("10 release"); }
  void Update(float) override { g_trace->push_back("10 update"); }
  void Draw() override { g_trace->push_back(Presentation_GetHudWorldView() ? "10 draw screen" : "10 draw world"); }
  int32_t IsPlayCallTarget(GAME_ACTOR*) override { return 1; }
};

class HudRegistry : public ::testing::Test {
 protected:
  void SetUp() override {
    g_trace = &trace_;
    saved_ = Presentation_HudComponentObjects();
  }
  // The components are locals of the test body and are already destroyed when this runs. Each test
  // must therefore release the registry itself while they live, and this second release must find
  // nothing left to call.
  void TearDown() override {
    Presentation_ReleaseHudComponents();
    Presentation_HudComponentObjects() = saved_;
    g_trace = nullptr;
  }
  std::vector<std::string> trace_;
  HUD_COMPONENT_OBJECTS saved_;
};

TEST_F(HudRegistry, CreateUpdateBothPassesAndReleaseRunInTableOrder) {
  std::vector<RECORDING> c;
  // The vector may reallocate while it grows, so the addresses are taken below, once it is full.
  // Taking them inside this loop could leave dangling pointers. Element 10 is built but not
  // plugged in, since play_call has that place.
  for (int32_t i = 0; i < PRESENTATION_HUD_ENTRIES; ++i) c.emplace_back(i);
  PLAY_CALL play_call;
  // A reference to the registry's own table, not a copy, so the assignments below are what the
  // create call sees.
  HUD_COMPONENT_OBJECTS& o = Presentation_HudComponentObjects();
  o.offscreen_arrow = &c[0];
  o.player_indicator = &c[1];
  o.shot_feedback = &c[2];
  o.player_name = &c[3];
  o.pass_target = &c[4];
  o.shot_meter = &c[5];
  o.offball_play_caller = &c[6];
  o.pass_icon = &c[7];
  o.swap_icon = &c[8];
  o.give_and_go_icon = &c[9];
  o.play_call = &play_call;
  o.player_ability = &c[11];

  // The objects are already assigned here, yet nothing may be logged: an entry takes part only
  // after the create call.
  Presentation_UpdateHudComponents(0.5f);
  EXPECT_TRUE(trace_.empty()) << "outside a match the registry is empty";

  Presentation_CreateHudComponents();
  Presentation_UpdateHudComponents(0.25f);
  Presentation_DrawHudWorldPass();
  EXPECT_EQ(Presentation_GetHudWorldView(), nullptr);
  Presentation_DrawHudScreenPass();
  EXPECT_EQ(Presentation_GetHudWorldView(), nullptr) << "null again once the screen pass ends";
  Presentation_ReleaseHudComponents();
  // A draw after the release must add nothing. The comparison at the end checks this, as the
  // expected list stops at the release lines.
  Presentation_DrawHudWorldPass();

  std::vector<std::string> want;
  for (int32_t i = 0; i < 12; ++i) want.push_back(std::to_string(i) + " create");
  // std::to_string prints six decimals, so a step of 0.25 reads "0.250000". The step is exact in
  // binary, so no rounding shows.
  for (int32_t i = 0; i < 12; ++i) want.push_back(i == 10 ? "10 update" : std::to_string(i) + " update 0.250000");
  for (int32_t i = 0; i < 7; ++i) want.push_back(std::to_string(i) + " draw world");
  for (int32_t i = 7; i < 12; ++i) want.push_back(std::to_string(i) + " draw screen");
  for (int32_t i = 0; i < 12; ++i) want.push_back(std::to_string(i) + " release");
  EXPECT_EQ(trace_, want);
}

TEST_F(HudRegistry, VisibilityAsksTheEntryAndAnswersZeroOutsideTheTable) {
  RECORDING pass_icon(7);
  // Empties all places first, so entry 7 is the one component present and the other entries have a
  // null object.
  Presentation_HudComponentObjects() = HUD_COMPONENT_OBJECTS{};
  Presentation_HudComponentObjects().pass_icon = &pass_icon;
  Presentation_CreateHudComponents();
  PLAYER_ACTOR p{};
  p.kind = ACTOR_KIND_PLAYER;
  EXPECT_EQ(Presentation_IsHudComponentVisible(7, &p), 8);
  EXPECT_EQ(Presentation_GetHudComponent(7), &pass_icon);
  // Two kinds of miss: -1 and 12 lie just outside the table, while 0 and 11 are valid indexes
  // without an object. Both must answer 0.
  for (int32_t index : {-1, 12, 0, 11}) EXPECT_EQ(Presentation_IsHudComponentVisible(index, &p), 0) << index;
  Presentation_UpdateHudComponents(0.1f);
  Presentation_DrawHudScreenPass();
  Presentation_ReleaseHudComponents();  // before the component goes
  // Just four lines: the null entries are passed over in create, update, draw and release.
  EXPECT_EQ(trace_, (std::vector<std::string>{"7 create", "7 update 0.100000", "7 draw screen", "7 release"}));
}

// A player of the home (side 0) or away record at a court slot, with a
// controller whose user slot is `user`.
struct PLAYER {
  PLAYER_ACTOR actor{};
  ACTOR_CONTROLLER controller{};
  // A user of -1 makes a computer player. The actor points at the controller in this same object,
  // so a copied PLAYER would still refer to the source's controller; build it in place.
  PLAYER(int32_t side, int32_t court_slot, int32_t user) {
    actor.kind = ACTOR_KIND_PLAYER;
    actor.team = Player_GetTeamGameRecord(side);
    actor.court_slot = court_slot;
    controller.user_slot = user;
    actor.controller = &controller;
  }
};

TEST(HudSlot, HomeSlotsAreZeroToFourAwayFiveToNineAndOthersMinusOne) {
  struct CASE {
    int32_t side, court_slot, kind, want;
  } cases[] = {{0, 1, ACTOR_KIND_PLAYER, 0}, {0, 5, ACTOR_KIND_PLAYER, 4}, {1, 1, ACTOR_KIND_PLAYER, 5},
               {1, 5, ACTOR_KIND_PLAYER, 9}, {0, 0, ACTOR_KIND_PLAYER, -1}, {1, 6, ACTOR_KIND_PLAYER, -1},
               {0, 2, ACTOR_KIND_BENCH, -1}};
  // Court slots count from 1. Home gives slot - 1 and away gives slot + 4, so away slot 5 becomes
  // 9. Slots 0 and 6 test both ends of the valid range, and a bench actor gets -1 even at valid
  // slot 2.
  for (const CASE& c : cases) {
    PLAYER p(c.side, c.court_slot, -1);
    p.actor.kind = c.kind;
    EXPECT_EQ(Presentation_GetHudSlot(&p.actor), c.want) << c.side << " " << c.court_slot << " " << c.kind;
  }
  EXPECT_EQ(Presentation_GetHudSlot(nullptr), -1);
}

// The world the gates and colours read, set per case.
struct WORLD {
  // The defaults describe an open world: a user-controlled home player is shown. Assigning WORLD{}
  // therefore returns to a state where a single changed field can be blamed for a different
  // answer.
  int32_t state = 5, hold = 0, shared = 0, offscreen = 0, replay = 0, reel6 = 0, restored = 0;
  int32_t blocked = 0, panel_off = 0, free_on_home = 1, slot_free = 1, drill_locked = 0, has_drill = 0;
  int32_t play_type = 0, option = 0, mode_word = 0, coach_flag = 0, holds_ball = 0, focus = 0;
  GAME_ACTOR drill{};
};
// The service lambdas capture nothing, so they reach the current case's values through this
// pointer.
WORLD* w = nullptr;

class HudGates : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = Presentation_GetHudServices();
    w = &world_;
    HUD_SERVICES s;
    s.GameType_GetCurrentStateId = [] { return w->state; };
    s.Main_GetMatchHoldCount = [] { return w->hold; };
    s.Arena_GetSharedWord = [] { return w->shared; };
    s.Main_IsOffscreenDrawActive = [] { return w->offscreen; };
    s.Replay_IsInstantReplayActive = [] { return w->replay; };
    s.Replay_IsReelInPhase6 = [] { return w->reel6; };
    s.Arena_IsStateRestored = [] { return w->restored; };
    s.Overlay_IsPresentationBlocked = [] { return w->blocked; };
    s.Overlay_IsSubstitutionPanelOff = [] { return w->panel_off; };
    // Exactly one side has the free slot: with free_on_home at 0 the home side answers 0 and the
    // away side 1.
    s.Overlay_SideHasFreeInputSlot = [](int32_t home) { return home ? w->free_on_home : 1 - w->free_on_home; };
    s.Overlay_GetActorUserSlot = [](GAME_ACTOR* a) { return a->controller ? a->controller->user_slot : -1; };
    s.Online_IsControllerSlotFree = [](int32_t) { return w->slot_free; };
    s.GameType_GetDrillActor = [](const TEAM_GAME_RECORD*) { return w->has_drill ? &w->drill : nullptr; };
    s.GameType_IsDrillLockedPlayer = [](GAME_ACTOR*) { return w->drill_locked; };
    // The alpha 0x11 differs from the 0x80 the tests ask for, so a result shows whether the alpha
    // was replaced (0x80223344) or kept (0x11223344).
    s.GameType_GetDrillLockedColour = [](GAME_ACTOR*) { return 0x11223344u; };
    s.GameMode_GetPlayType = [] { return w->play_type; };
    s.GameMode_GetPlayTypeOption = [] { return w->option; };
    s.MultiAnim_GetModeWord = [] { return w->mode_word; };
    s.Main_GetCoachFlag = [](int32_t) { return w->coach_flag; };
    s.Rules_HoldsBall = [](GAME_ACTOR*) { return w->holds_ball; };
    s.MultiAnim_IsFocusPlayer = [](GAME_ACTOR*) { return w->focus; };
    // No player in these tests has user slot 7, so a 7 in a result must have come from this
    // service and not from the controller.
    s.Player_GetControlUserIndex = [](GAME_ACTOR*) { return 7; };
    // The product wraps at 32 bits, which alters the alpha but not the colour: slot 2 gives
    // 0xfd000300, and with the requested alpha 0x80 that becomes 0x80000300.
    s.GameMode_GetTeamColorEntry = [](int32_t slot) { return 0xff000100u * static_cast<uint32_t>(slot + 1); };
    Presentation_SetHudServices(s);
  }
  // The saved services go back before `w` is cleared, since the installed ones dereference it.
  void TearDown() override {
    Presentation_SetHudServices(saved_);
    w = nullptr;
  }
  WORLD world_;
  HUD_SERVICES saved_;
};

TEST_F(HudGates, TheGeneralGateClosesInItsGameStatesAndForEachHold) {
  PLAYER p(0, 1, 0);
  for (int32_t state = 0; state <= 18; ++state) {
    world_.state = state;
    const bool closed = state == 0 || state == 3 || state == 11 || state == 12 || state == 13 || state == 17;
    EXPECT_EQ(Presentation_IsHudAllowed(&p.actor), closed ? 0 : 1) << "state " << state;
  }
  world_.state = 5;
  // Pointers to members let one loop raise each hold alone. Each is lowered again before the next,
  // so every closure is proved independently.
  int32_t WORLD::*holds[] = {&WORLD::hold, &WORLD::shared, &WORLD::offscreen};
  for (int32_t WORLD::*h : holds) {
    world_.*h = 1;
    EXPECT_EQ(Presentation_IsHudAllowed(&p.actor), 0);
    world_.*h = 0;
  }
  p.actor.flags = 1;
  EXPECT_EQ(Presentation_IsHudAllowed(&p.actor), 0) << "left out of the scene";
  p.actor.flags = 0;
  // Clearing the flag opens the gate again, which shows that the flag alone had closed it.
  EXPECT_EQ(Presentation_IsHudAllowed(&p.actor), 1);
}

TEST_F(HudGates, ThePlayerGateFollowsReplaysDrillsCoachesAndControl) {
  struct CASE {
    const char* name;
    // Runs after the reset and on top of a user-controlled player, so each case states only its
    // difference from a shown player.
    void (*set)(WORLD&, PLAYER&);
    int32_t want;
  } cases[] = {
      {"user-controlled", [](WORLD&, PLAYER&) {}, 1},
      {"instant replay", [](WORLD& x, PLAYER&) { x.replay = 1; }, 0},
      {"reel in phase 6", [](WORLD& x, PLAYER&) { x.reel6 = 1; }, 0},
      {"arena state restored", [](WORLD& x, PLAYER&) { x.restored = 1; }, 0},
      {"drill, not locked", [](WORLD& x, PLAYER&) { x.has_drill = 1; }, 0},
      {"drill, locked computer player", [](WORLD& x, PLAYER& p) { x.has_drill = x.drill_locked = 1; p.controller.user_slot = -1; }, 1},
      {"play type 3 option 4 with the mode word", [](WORLD& x, PLAYER&) { x.play_type = 3; x.option = 4; x.mode_word = 1; }, 0},
      {"play type 3 option 3 with the mode word", [](WORLD& x, PLAYER&) { x.play_type = 3; x.option = 3; x.mode_word = 1; }, 1},
      {"coach flag", [](WORLD& x, PLAYER&) { x.coach_flag = 1; }, 0},
      {"computer player", [](WORLD&, PLAYER& p) { p.controller.user_slot = -1; }, 0},
      {"computer player with the ball", [](WORLD& x, PLAYER& p) { p.controller.user_slot = -1; x.holds_ball = 1; }, 1},
      {"computer focus player", [](WORLD& x, PLAYER& p) { p.controller.user_slot = -1; x.focus = 1; }, 1},
      {"gated, the free slot on the other side", [](WORLD& x, PLAYER&) { x.blocked = 1; x.free_on_home = 0; }, 0},
      {"gated, the free slot on his side", [](WORLD& x, PLAYER&) { x.blocked = 1; }, 1},
  };
  for (const CASE& c : cases) {
    world_ = WORLD{};
    // User slot 3 on the home side. With `blocked` set, the result then depends on which side has
    // the free slot: home keeps him shown, away hides him.
    PLAYER p(0, 2, 3);
    c.set(world_, p);
    EXPECT_EQ(Presentation_IsPlayerHudShown(&p.actor), c.want) << c.name;
  }
}

TEST_F(HudGates, ColoursOverGatedDrillAndUserCases) {
  constexpr uint32_t kGrey = 0x80808080u;  // grey at alpha 0x80
  struct CASE {
    const char* name;
    int32_t blocked, panel_off, slot_free, drill_locked, has_drill, user, court_slot;
    // The results of the three colour functions, in the order they are checked below. They part
    // where no user colour applies: for a computer player the second returns the caller's colour
    // with the new alpha, 0x80123456, while the other two return grey.
    uint32_t hud, player, tint;
  } cases[] = {
      // Outside a gated game: the user's team colour entry, grey for none.
      {"user 2", 0, 0, 1, 0, 0, 2, 1, 0x80000300u, 0x80000300u, 0x80000300u},
      {"computer", 0, 0, 1, 0, 0, -1, 1, kGrey, 0x80123456u, kGrey},
      // A drill-locked player keeps the drill colour (alpha untouched for
      // the player colour, and only with the team's drill actor).
      {"drill-locked", 0, 0, 1, 1, 1, 2, 1, 0x80223344u, 0x11223344u, 0x11223344u},
      {"drill-locked, no drill actor", 0, 0, 1, 1, 0, 2, 1, 0x80223344u, 0x80000300u, 0x80000300u},
      // Gated with rule bit 3: the court-slot colour for a free slot.
      {"gated bit 3, slot 1 free", 1, 1, 1, 0, 0, 2, 1, 0x803df049u, 0x803df049u, 0x803df049u},
      {"gated bit 3, slot 5 free", 1, 1, 1, 0, 0, 2, 5, 0x808e48dcu, 0x808e48dcu, 0x808e48dcu},
      {"gated bit 3, slot taken", 1, 1, 0, 0, 0, 2, 3, kGrey, 0x80095fadu, 0x80095fadu},
      {"gated bit 3, computer", 1, 1, 1, 0, 0, -1, 2, kGrey, 0x80123456u, kGrey},
      // Gated without bit 3 reads as outside.
      {"gated only", 1, 0, 1, 0, 0, 4, 1, 0x80000500u, 0x80000500u, 0x80000500u},
  };
  for (const CASE& c : cases) {
    world_ = WORLD{};
    world_.blocked = c.blocked;
    world_.panel_off = c.panel_off;
    world_.slot_free = c.slot_free;
    world_.drill_locked = c.drill_locked;
    world_.has_drill = c.has_drill;
    PLAYER p(0, c.court_slot, c.user);
    EXPECT_EQ(Presentation_GetHudColour(&p.actor, c.user, 0x80), c.hud) << c.name;
    EXPECT_EQ(Presentation_GetPlayerHudColour(&p.actor, 0xff123456u, 0x80), c.player) << c.name;
    EXPECT_EQ(Presentation_GetPlayerHudColourGrey(&p.actor, 0x80), c.tint) << c.name;
  }
  // The gated slot-taken case falls back on the own team being online.
  world_ = WORLD{};
  world_.blocked = world_.panel_off = 1;
  world_.slot_free = 0;
  // In the table the home side had the free slot, so a player in court slot 3 whose slot was taken
  // still got 0x095fad. With the free slot on the away side that fallback fails too, and the
  // caller's colour comes back.
  world_.free_on_home = 0;
  PLAYER home(0, 3, 2);
  EXPECT_EQ(Presentation_GetPlayerHudColour(&home.actor, 0xff123456u, 0xff), 0xff123456u);
}

TEST_F(HudGates, TheAnchorIsBetweenTheFeetOnTheFloorOrAtTheHeightOfTheLiftingStates) {
  // Static, so that the lambda below can read it without a capture.
  static int32_t lifting = 0;
  // Starts from the fixture's services and replaces one, so the others keep answering from the
  // world. TearDown undoes this as well.
  HUD_SERVICES s = Presentation_GetHudServices();
  s.GameType_IsActorInStateB = [](GAME_ACTOR*) { return lifting; };
  Presentation_SetHudServices(s);
  PLAYER p(0, 1, 0);
  ACTOR_MATRIX pose[21] = {};
  // Matrices 4 and 8 are the feet, with the position in row 3. The midpoint is (100 + 140) / 2 =
  // 120 in x and (-40 - 20) / 2 = -30 in z. The foot heights 12 and 9 are nonzero so that using
  // them would show: y must be 0.
  pose[4].m[3][0] = 100.0f;
  pose[4].m[3][1] = 12.0f;
  pose[4].m[3][2] = -40.0f;
  pose[8].m[3][0] = 140.0f;
  pose[8].m[3][1] = 9.0f;
  pose[8].m[3][2] = -20.0f;
  pose[0].m[3][0] = 999.0f;  // the root: not a foot
  ACTOR_PHYSICS physics{};
  physics.position[1] = 55.0f;
  p.actor.pose = pose;
  p.actor.physics = &physics;
  KZVECTOR4 a{};
  Presentation_GetHudAnchor(&p.actor, &a);
  EXPECT_EQ(a.x, 120.0f);
  EXPECT_EQ(a.y, 0.0f);
  EXPECT_EQ(a.z, -30.0f);
  EXPECT_EQ(a.w, 1.0f);
  // Only the height changes source: y becomes the physics position's 55, while x still comes from
  // the feet.
  lifting = 1;
  Presentation_GetHudAnchor(&p.actor, &a);
  EXPECT_EQ(a.y, 55.0f);
  EXPECT_EQ(a.x, 120.0f);
  // The static outlives the test, so it is lowered again for a repeated run in the same process.
  lifting = 0;
}

TEST_F(HudGates, TheUserIndexAndTheSlotColourTable) {
  PLAYER user(0, 1, 4), computer(1, 2, -1);
  EXPECT_EQ(Presentation_GetHudUserIndex(&user.actor), 4);
  EXPECT_EQ(Presentation_GetHudUserIndex(&computer.actor), 7) << "the focus-user index";
  world_.blocked = 1;
  world_.free_on_home = 0;
  // His own slot is 4, but while gated with the free slot on the other side the index comes from
  // the control-user service instead.
  EXPECT_EQ(Presentation_GetHudUserIndex(&user.actor), 7) << "gated, the free slot on the other side";
  EXPECT_EQ(Presentation_IsOwnTeamOnline(&user.actor), 0);
  world_.free_on_home = 1;
  EXPECT_EQ(Presentation_GetHudUserIndex(&user.actor), 4);
  EXPECT_EQ(Presentation_IsOwnTeamOnline(&user.actor), 1);
  world_.slot_free = 0;
  EXPECT_EQ(Presentation_IsActorSlotFree(&user.actor), 0);
  user.actor.controller = nullptr;
  // The slot is free again here, so the 0 that follows is due to the missing controller alone.
  world_.slot_free = 1;
  EXPECT_EQ(Presentation_IsActorSlotFree(&user.actor), 0) << "no controller record";
  // Outside a gated game the missing controller no longer matters and the answer is 1.
  world_.blocked = 0;
  EXPECT_EQ(Presentation_IsActorSlotFree(&user.actor), 1);

  // Indexed by court slot. Slot 0 has an entry of its own, opaque black, and is not treated as an
  // error.
  const uint32_t table[] = {0xff000000u, 0xff3df049u, 0xffad0433u, 0xff095fadu, 0xfff4f30au, 0xff8e48dcu};
  for (int32_t slot = 0; slot < 6; ++slot) {
    PLAYER p(0, slot, 0);
    EXPECT_EQ(Presentation_GetSlotColour(&p.actor, 0), table[slot]) << slot;
    // A user index of -1 gives grey whatever the court slot, so the index is tested as well as the
    // slot.
    EXPECT_EQ(Presentation_GetSlotColour(&p.actor, -1), PRESENTATION_HUD_GREY) << slot;
  }
  world_.slot_free = 0;
  // Grey despite a valid index of 0 and an ungated world: no slot is free now, and this actor
  // still has no controller.
  EXPECT_EQ(Presentation_GetSlotColour(&user.actor, 0), PRESENTATION_HUD_GREY);
  EXPECT_EQ(Presentation_GetUnitScale(), 1.0f);
}

}  // namespace hud_components_test
