// The overlays' material side: a colour goes on the first colour parameter
// the material has (alpha kept or taken), the UI runtime's material request
// of a marked overlay scene reaches the handler between its draw events and
// is answered from the drawn element's parameters, and on the headless
// pipeline live renders share a slot per key and a rendered layout refuses
// a second layout until the surface stops.
#include "presentation/overlay/overlay_materials.h"

#include <gtest/gtest.h>

#include "league/schedule/schedule.h"

#include <new>
#include <vector>

#include "league/game_mode/state/league_header.h"
#include "league/records/teams/team_data.h"
#include "ui/layout/layout.h"
#include "league/records/teams/team_queries.h"
#include "league/roster/roster_lookup.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/overlay/overlay_setups.h"
#include "presentation/overlay/overlay_text.h"
#include "presentation/overlay/overlay_ui.h"
#include "presentation/overlay/render_requests.h"
#include "render/command/module_data.h"
#include "render/scene/scene_node.h"
#include "tests/league/roster_fixture.h"
#include "tests/render/scene/scene_fixture.h"
#include "tests/support/pipeline_fixture.h"
#include "tests/support/ui_heap_fixture.h"
#include "ui/menu/ui_system.h"
#include "ui/scene/ui_database.h"
#include "ui/scene/ui_element.h"
#include "ui/text/team_colours.h"

namespace overlay_materials_test {

// Three layers are tested here: colour writes on a one-node scene built in memory, material
// requests sent through the UI system to the overlay handler, and live renders run frame by frame.
// MaterialScene supplies the node for the material tests, and Write and Colour set and read its
// parameters by name. A request finds its team or player through the current element's parameters,
// so those tests show an element and fill it before they ask. The manager, handlers and services
// are global, which is why the fixtures put in stubs in SetUp and take them out again in TearDown.
constexpr uint32_t kNamed = 0x1234u;

// One material node whose colour parameters are those named (each 16 bytes
// from 48).
scene_writer::SCENE MaterialScene(const std::vector<uint32_t>& colours) {
  scene_writer::SCENE s;
  scene_writer::DEFINITION d;
  d.name_hash = 0x600u;
  d.data_size = 128;
  // Parameter i starts at byte 48 + 16 * i, so three names take bytes 48 to 95. The 128 bytes of
  // data have room for five names at most.
  uint32_t offset = 48;
  for (uint32_t name : colours) {
    scene_writer::PARAMETER p;
    p.name_hash = name;
    p.type_hash = 0x0f14fd0cu;
    p.flags = scene_writer::Flags(0, 1);
    p.stride = 16;
    p.value_offset = offset;
    p.format = 0x00c30204u;
    d.parameters.push_back(p);
    offset += 16;
  }
  s.definitions.push_back(d);
  scene_writer::NODE n;
  n.name_hash = 0x601u;
  n.definition = 0;
  // Has to be as long as the definition's data_size; the zeroes mean each colour is 0 until
  // something is written.
  n.data.assign(128, 0);
  s.nodes.push_back(n);
  return s;
}

// The colour of a parameter, or 0 when the node lacks it.
uint32_t Colour(GFX_SCENE_NODE* node, uint32_t name) {
  GFX_PARAMETER_HANDLE h{};
  uint32_t v = 0;
  // A missing parameter reads the same as one that holds 0, so a check through this function tells
  // something only against a non-zero colour.
  if (!Gfx_FindSceneParameter(node, name, &h)) return 0;
  Gfx_ReadSceneParameter(h, &v);
  return v;
}
// A name the node lacks is passed over silently; the mistake shows only when the colour is read
// back.
void Write(GFX_SCENE_NODE* node, uint32_t name, uint32_t colour) {
  GFX_PARAMETER_HANDLE h{};
  if (Gfx_FindSceneParameter(node, name, &h)) Gfx_WriteParameterColor(h, colour);
}

TEST(OverlayMaterialColour, TheColourGoesOnTheFirstParameterTheMaterialHasWithItsAlphaKeptOrTaken) {
  const uint32_t tint = OVERLAY_TINT_PARAMETER, team = GAMETEXT_TEAM_COLOUR_PARAMETERS[0];
  struct CASE {
    const char* what;
    std::vector<uint32_t> has;
    // With 0 the tint is tried first and then the team colour. With a name, that name is tried
    // first and then the team colour, and the tint is left alone even when the material has it.
    uint32_t name;
    // 0 leaves the alpha already on the parameter, 1 takes the colour's own: 0x80112233 written
    // over 0x40FFFFFF gives 0x40112233 with 0 and 0x80112233 with 1.
    int32_t keep_alpha;
    int32_t set;
    uint32_t written_on;  // 0: none
    uint32_t value;
  };
  // Every parameter starts at 0x40FFFFFF; the colour is 0x80112233.
  const CASE cases[] = {
      {"the tint, its own alpha kept", {tint, kNamed, team}, 0, 0, 1, tint, 0x40112233u},
      {"the tint, the colour's alpha", {tint}, 0, 1, 1, tint, 0x80112233u},
      {"a given name before the tint", {tint, kNamed}, kNamed, 0, 1, kNamed, 0x40112233u},
      {"a given name skips the tint", {tint}, kNamed, 0, 0, 0, 0},
      {"the team colour after a missing name", {tint, team}, kNamed, 1, 1, team, 0x80112233u},
      {"the team colour without a tint", {team}, 0, 0, 1, team, 0x40112233u},
      {"no colour parameter", {kNamed}, 0, 0, 0, 0, 0},
  };
  for (const CASE& c : cases) {
    scene_fixture::BOUND_SCENE scene(MaterialScene(c.has));
    ASSERT_EQ(scene.bound, 1) << c.what;
    GFX_SCENE_NODE* node = scene.Node(0);
    for (uint32_t name : c.has) Write(node, name, 0x40FFFFFFu);
    // 5 serves as a mark: a colour that was set leaves 0xFFFFFFFF, and a call that found no
    // parameter must leave the 5 alone.
    node->pass_mask = 5;
    EXPECT_EQ(Overlay_SetMaterialColor(node, 0x80112233u, c.keep_alpha, c.name), c.set) << c.what;
    EXPECT_EQ(node->pass_mask, c.set ? 0xFFFFFFFFu : 5u) << c.what;
    // Reads back each parameter of the case, so a colour that also landed on a second one fails
    // the test.
    for (uint32_t name : c.has)
      EXPECT_EQ(Colour(node, name), name == c.written_on ? c.value : 0x40FFFFFFu) << c.what << " " << name;
  }
}

// A value database for a request's node.
KZUIDYNAMICDATABASE* NewValues(KZHEAPINTERFACE* heap) {
  // The object is built in place on the UI heap, so nothing destroys it automatically; the test
  // that uses it calls the destructor by hand.
  void* memory = heap->Alloc(sizeof(KZUIDYNAMICDATABASE), 16, 4, 0x7E57, __LINE__);
  return new (memory) KZUIDYNAMICDATABASE();
}
// Only the name and the values are filled, the other fields keep their defaults. The element just
// points at the values, so they must outlive its use in a request.
KZUIELEMENT* NewElement(KZHEAPINTERFACE* heap, uint32_t name, KZUIDYNAMICDATABASE* values) {
  auto* e = static_cast<KZUIELEMENT*>(heap->Alloc(sizeof(KZUIELEMENT), 16, 4, 0x7E57, __LINE__));
  *e = KZUIELEMENT{};
  e->name = name;
  e->database = reinterpret_cast<KZUIELEMENTVALUEDATABASE*>(values);
  return e;
}

struct SHARE_CALL {
  uint32_t request;
  const PLAYERDATA* player;
  const TEAMDATA* team;
};
// Global because the service lambda that fills it captures nothing; SetUp clears it so that calls
// from an earlier test are not counted.
std::vector<SHARE_CALL> share_calls;

class OverlayMaterialRequest : public roster_fixture::ROSTER_TEST {
 protected:
  void SetUp() override {
    ROSTER_TEST::SetUp();
    LoadDefault();
    Overlay_Init(Overlay_GetManager(), 0, 0);
    share_calls.clear();
    OVERLAY_MATERIAL_SERVICES s;
    s.Overlay_HandleScorebugMaterial = [](GFX_SCENE_NODE*, uint32_t request, const PLAYERDATA* player,
                                          const TEAMDATA* team) {
      share_calls.push_back({request, player, team});
      // Answering 1 makes a request passed on to this share count as handled, and the dispatch
      // then returns 1 as well.
      return 1;
    };
    Overlay_SetMaterialServices(&s);
    OVERLAY_REGISTRY_SERVICES r;
    // No player has a portrait here, which keeps the portrait request of the first test pending.
    r.Overlay_GetPlayerPortrait = [](const PLAYERDATA*) -> const void* { return nullptr; };
    Overlay_SetRegistryServices(&r);
  }
  // Installs of the text handler are counted, so it is removed until the count is 0. The UI
  // handler is unlinked and the current element block reset so that the next test does not start
  // with this one's.
  void TearDown() override {
    while (Overlay_GetTextHandler()->install_count) Overlay_RemoveTextHandler();
    Overlay_SetTextHandlerElement(nullptr);
    static_cast<KZUIMATERIALCALLBACKHANDLER*>(Overlay_GetUiHandler())->Unlink();
    Overlay_SetMaterialServices(nullptr);
    Overlay_SetRegistryServices(nullptr);
    Overlay_ResetCurrentElementBlock(nullptr);
    *Overlay_GetManager() = OVERLAY_MANAGER{};
  }
  // Takes the value by copy because SetValue wants an address, which lets callers pass a
  // temporary.
  static void Set(KZUIDYNAMICDATABASE* values, uint32_t key, UI_VALUE v) { values->SetValue(key, &v); }
  KZHEAPINTERFACE* heap_ = UiTest_EnsureUiHeap();
};

TEST_F(OverlayMaterialRequest, AMarkedScenesMaterialsAreAnsweredFromTheDrawnElementBetweenItsDrawEvents) {
  UI_SYSTEM* system = VelkoMenu_GetUiSystem();
  ASSERT_NE(system, nullptr);
  OVERLAY_UI_HANDLER* h = Overlay_GetUiHandler();
  KZUIDYNAMICDATABASE* scene_values = NewValues(heap_);
  KZUIELEMENT* scene = NewElement(heap_, 0x5EC1u, scene_values);
  // The mark makes the handler treat this scene as an overlay's. The scene's name, 0x5EC1, is also
  // the name of the element shown below, and the draw event makes that element the current one.
  Set(scene_values, OVERLAY_MARK_VALUE, UI_VALUE::Int(1));
  KZUIDYNAMICDATABASE* values = NewValues(heap_);
  KZUIELEMENT* binding = NewElement(heap_, 0x5EC2u, values);

  TEAMDATA* team = RosterData_GetTeam(3);
  ASSERT_NE(team, nullptr);
  PLAYERDATA* player = RosterData_GetTeam(0)->players[1].get();
  OVERLAY_ELEMENT* e = Overlay_Show(Overlay_GetManager(), 0x5EC1u, 1);
  ASSERT_NE(e, nullptr);
  constexpr uint32_t kTeam = 0x10u, kPlayer = 0x11u;
  // The node's name value picks one of these parameters, so changing it from kTeam to kPlayer
  // later gives the next request another subject while the element stays as it is.
  Overlay_SetTeamParameter(&e->parameters, kTeam, team, 0);
  Overlay_SetPlayerParameter(&e->parameters, kPlayer, player, 0, 0);

  scene_fixture::BOUND_SCENE material_scene(MaterialScene({OVERLAY_TINT_PARAMETER}));
  ASSERT_EQ(material_scene.bound, 1);
  GFX_SCENE_NODE* material = material_scene.Node(0);
  // Only the alpha is set. After the request 0x33 must still be there beside the team's three
  // colour bytes, so the request path keeps the parameter's own alpha.
  Write(material, OVERLAY_TINT_PARAMETER, 0x33000000u);
  Set(values, OVERLAY_PARAMETER_NAME_VALUE, UI_VALUE::Hash(kTeam));
  Set(values, OVERLAY_MATERIAL_TYPE_VALUE, UI_VALUE::Hash(OVERLAY_TYPE_TEAM_COLOUR));

  // Outside a draw the material interface is not listed.
  EXPECT_EQ(UI_SYSTEM::DispatchMaterialRequest(system, material, 0, scene, binding), 0);
  // Every dispatch that should be answered has to fall between this event and the post-draw event.
  ASSERT_EQ(h->HandleCallback(OVERLAY_PRE_DRAW_EVENT, scene), 1);
  EXPECT_EQ(Overlay_GetCurrentElementBlock().element, e);
  EXPECT_EQ(UI_SYSTEM::DispatchMaterialRequest(system, material, 0, scene, binding), 1);
  EXPECT_EQ(Colour(material, OVERLAY_TINT_PARAMETER), 0x33000000u | (RosterRecord_GetTeamColor(team) & 0xFFFFFFu));
  EXPECT_EQ(material->pass_mask, 0xFFFFFFFFu);

  // The node's switches refine the result; the flag value sets bit 0.
  Set(values, OVERLAY_ENABLE_MATERIAL_VALUE, UI_VALUE::Int(0));
  Set(values, OVERLAY_MATERIAL_FLAG_VALUE, UI_VALUE::Int(1));
  // Cleared first, so that the bit checked below can only come from the request.
  material->flags &= ~1u;
  EXPECT_EQ(UI_SYSTEM::DispatchMaterialRequest(system, material, 0, scene, binding), 1);
  // The enable value of 0 has the last word: the colour alone would have left 0xFFFFFFFF, as the
  // request before it did.
  EXPECT_EQ(material->pass_mask, 0u);
  EXPECT_EQ(material->flags & 1u, 1u);

  // A portrait not there yet is pending: handled, the node marked
  // unresolved.
  Set(values, OVERLAY_PARAMETER_NAME_VALUE, UI_VALUE::Hash(kPlayer));
  Set(values, OVERLAY_MATERIAL_TYPE_VALUE, UI_VALUE::Hash(OVERLAY_TYPE_PORTRAIT));
  EXPECT_EQ(UI_SYSTEM::DispatchMaterialRequest(system, material, 0, scene, binding), 1);
  // Starts at -1 so that the 0 checked below has to come from the node's values.
  int32_t resolved = -1;
  EXPECT_TRUE(KZUIDATABASE::GetInt(values, OVERLAY_RESOLVED_VALUE, &resolved));
  EXPECT_EQ(resolved, 0);

  // A type of no kind goes to the other share with the gathered subject.
  Set(values, OVERLAY_MATERIAL_TYPE_VALUE, UI_VALUE::Hash(0x7777u));
  // The name value still says kPlayer, so the share receives that player, along with the request
  // number 0x42 unchanged.
  EXPECT_EQ(UI_SYSTEM::DispatchMaterialRequest(system, material, 0x42u, scene, binding), 1);
  ASSERT_EQ(share_calls.size(), 1u);
  EXPECT_EQ(share_calls[0].request, 0x42u);
  EXPECT_EQ(share_calls[0].player, player);

  // After the draw the interface is gone again.
  ASSERT_EQ(h->HandleCallback(OVERLAY_POST_DRAW_EVENT, scene), 1);
  EXPECT_EQ(UI_SYSTEM::DispatchMaterialRequest(system, material, 0, scene, binding), 0);
  // A node without values is never this handler's.
  EXPECT_EQ(Overlay_ResolveMaterial(material, 0, nullptr), 0);
  values->~KZUIDYNAMICDATABASE();
  scene_values->~KZUIDYNAMICDATABASE();
}

TEST_F(OverlayMaterialRequest, TeamColoursAndNamesFollowTheTeamAndAreNotApplicableWithoutOne) {
  scene_fixture::BOUND_SCENE s(MaterialScene({OVERLAY_TINT_PARAMETER, kNamed}));
  ASSERT_EQ(s.bound, 1);
  GFX_SCENE_NODE* m = s.Node(0);
  TEAMDATA* team = RosterData_GetTeam(2);
  Write(m, OVERLAY_TINT_PARAMETER, 0xFF000000u);
  // With name 0 the colour goes on the tint; the secondary colour fills the low 24 bits and the
  // alpha of 0xFF stays.
  EXPECT_EQ(Overlay_SetMaterialTexture(m, OVERLAY_MATERIAL_TEAM_COLOUR2, nullptr, team, 0), OVERLAY_MATERIAL_SET);
  EXPECT_EQ(Colour(m, OVERLAY_TINT_PARAMETER), 0xFF000000u | (RosterRecord_GetTeamSecondaryColor(team) & 0xFFFFFFu));
  EXPECT_EQ(Overlay_SetMaterialTexture(m, OVERLAY_MATERIAL_TEAM_COLOUR, nullptr, nullptr, kNamed),
            OVERLAY_MATERIAL_SET);
  EXPECT_EQ(Colour(m, kNamed) & 0xFFFFFFu, OVERLAY_GREY_TEAM_COLOUR & 0xFFFFFFu) << "grey without a team";
  // With neither a player nor a team these kinds have nothing to show and say so, where the team
  // colour above falls back to grey.
  for (int32_t kind : {OVERLAY_MATERIAL_TEAM_LOGO, OVERLAY_MATERIAL_TEAM_NAME, 6, 8})
    EXPECT_EQ(Overlay_SetMaterialTexture(m, kind, nullptr, nullptr, 0), OVERLAY_MATERIAL_NOT_APPLICABLE) << kind;
}

// ------------------------------------------------ on the headless pipeline

std::vector<const PLAYERDATA*> drawn_players;

class OverlayLiveRenders : public pipeline_fixture::LOCKSTEP_PIPELINE_TEST {
 protected:
  void SetUp() override {
    LOCKSTEP_PIPELINE_TEST::SetUp();
    Gfx_SetBackBufferSize(1280, 720);
    Overlay_InitRenderCallback();
    drawn_players.clear();
    OVERLAY_MATERIAL_SERVICES s;
    // Stands in for the model drawing and notes the player, so the length of drawn_players tells
    // how many models were drawn.
    s.PlayerModel_DrawPresetModel = [](void*, const PLAYERDATA* player, const OVERLAY_RENDER_PRESET*,
                                 OVERLAY_RENDER_REQUEST*) { drawn_players.push_back(player); };
    Overlay_SetMaterialServices(&s);
  }
  // Live renders and the layout surface are stopped before the render requests shut down, and the
  // pipeline goes last.
  void TearDown() override {
    Overlay_CancelAllLiveRenders();
    Overlay_StopRenderSurface();
    Overlay_SetMaterialServices(nullptr);
    Overlay_ShutdownRenderRequests();
    LOCKSTEP_PIPELINE_TEST::TearDown();
  }
  // The request is chosen before the frame runs, so that this frame can render it.
  void Tick() {
    Overlay_SelectRenderRequest();
    Frame();
  }
};

TEST_F(OverlayLiveRenders, OneSlotPerKeyGivesItsTextureOnceRenderedAndTenAreAll) {
  // A made-up address that serves only as an identity: nothing on this path may read through it,
  // and the stub just stores it.
  const auto* p1 = reinterpret_cast<const PLAYERDATA*>(0x1000);
  // Only the addresses matter: each one is the key of a separate live render.
  int keys[12] = {};
  EXPECT_EQ(Overlay_RequestLiveRender(&keys[0], 0, p1), nullptr) << "preset 0 names no model";
  // A refused request must not use up a slot.
  EXPECT_EQ(Overlay_GetLiveRender(0).in_use, 0);
  EXPECT_EQ(Overlay_RequestLiveRender(&keys[0], 3, p1), nullptr) << "pending";
  EXPECT_EQ(Overlay_RequestLiveRender(&keys[0], 3, p1), nullptr) << "still pending, no second slot";
  EXPECT_EQ(Overlay_GetLiveRender(1).in_use, 0);
  // The request stays pending until frames have run; after these two its texture is there.
  Tick();
  Tick();
  GFX_TEXTURE* first = Overlay_RequestLiveRender(&keys[0], 3, p1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Overlay_RequestLiveRender(&keys[0], 3, p1), first);
  // Four requests were made with this key, yet the model was drawn once.
  EXPECT_EQ(drawn_players, (std::vector<const PLAYERDATA*>{p1}));
  EXPECT_EQ(first->width, Overlay_GetRenderPreset(3)->width);
  // These nine keys take the slots left beside the finished render of keys[0], so the request for
  // keys[10] finds none free.
  for (int i = 1; i < 10; ++i) Overlay_RequestLiveRender(&keys[i], 5, nullptr);
  for (int i = 0; i < OVERLAY_LIVE_RENDERS; ++i) EXPECT_EQ(Overlay_GetLiveRender(i).in_use, 1) << i;
  EXPECT_EQ(Overlay_RequestLiveRender(&keys[10], 5, nullptr), nullptr);
  // Cancelling the player's frees his slot for the next key.
  Overlay_CancelLiveRenders(nullptr, p1);
  EXPECT_EQ(Overlay_GetLiveRender(0).in_use, 0);
  Overlay_RequestLiveRender(&keys[11], 5, nullptr);
  // The freed slot is used again, so keys[11] gets in where keys[10] was turned away.
  EXPECT_EQ(Overlay_GetLiveRender(0).key, &keys[11]);
  Overlay_CancelAllLiveRenders();
  for (int i = 0; i < OVERLAY_LIVE_RENDERS; ++i) EXPECT_EQ(Overlay_GetLiveRender(i).in_use, 0) << i;
}

TEST_F(OverlayLiveRenders, ASecondLayoutIsRefusedWhileOneRendersUntilTheSurfaceStops) {
  constexpr uint32_t kFirst = 0xA1u, kSecond = 0xA2u;
  // The calls below return 0 when the texture is ready, 1 when the layout's render has been
  // started and 2 when it is refused, for want of a size or because another layout has the
  // surface.
  GFX_TEXTURE* texture = nullptr;
  EXPECT_EQ(Overlay_RenderLayoutToSurface(kFirst, &texture), 2) << "no size yet";
  Overlay_SetRenderSurface(320, 180, 0);
  EXPECT_EQ(Overlay_RenderLayoutToSurface(kFirst, &texture), 1);
  EXPECT_EQ(Overlay_RenderLayoutToSurface(kSecond, &texture), 2);
  // The refused kSecond did not disturb the first layout: its next call hands out the texture.
  EXPECT_EQ(Overlay_RenderLayoutToSurface(kFirst, &texture), 0);
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->width, 320);
  Overlay_StopRenderSurface();
  Overlay_SetRenderSurface(320, 180, 0);
  // The same layout that got 2 before now starts with 1, since the stop gave up the surface held
  // by kFirst.
  EXPECT_EQ(Overlay_RenderLayoutToSurface(kSecond, &texture), 1);
}

}  // namespace overlay_materials_test

namespace overlay_materials_test {

// Read by the replay flag stub. It stays 0, so a binding argument of 0 matches and 1 differs.
int32_t replay_flag = 0;

// The binding callbacks on one material: each sets the target's result
// word to -1 (true or set) or 0, and leaves it where its argument is out
// of range or its service is missing.
TEST_F(OverlayMaterialRequest, BindingCallbacksSetTheirTargetsResultWord) {
  scene_fixture::BOUND_SCENE s(MaterialScene({OVERLAY_TINT_PARAMETER, kNamed}));
  ASSERT_EQ(s.bound, 1);
  GFX_SCENE_NODE* m = s.Node(0);
  OVERLAY_ELEMENT* e = Overlay_Show(Overlay_GetManager(), 0xB1Du, 0);
  ASSERT_NE(e, nullptr);
  constexpr uint32_t kTeam = 0x21u;
  Overlay_SetTeamParameter(&e->parameters, kTeam, RosterData_GetTeam(4), 0);
  // The contexts below carry just an argument and a node, so the callbacks find kTeam through the
  // current element block. No draw event runs in this test, so the block is set by hand.
  Overlay_ResetCurrentElementBlock(e);
  // The league mode and the schedule outlive the test. The old mode is put back at the end, and a
  // schedule is freed only if there was none before.
  const int32_t kept_mode = GameMode_GetLeagueMode();
  const int32_t had_schedule = RosterData_HasSchedule();
  GameMode_SetLeagueMode(1);
  OVERLAY_MATERIAL_SERVICES services;
  services.Replay_GetOverlayFlag = [] { return replay_flag; };
  using CALLBACK = void (*)(const MENU_ELEMENT_CONTEXT*);
  struct CASE {
    const char* what;
    CALLBACK callback;
    OVERLAY_BINDING_ARGUMENT argument;
    bool with_replay;
    // Compared with the node's pass_mask, the word the callbacks write; -1 reads as ~0u there
    // because the field is unsigned.
    uint32_t result;  // 5: left as it was
  };
  const CASE cases[] = {
      {"league mode 1 shown", &Overlay_BindLeagueModeVisible, {{1, 0, 0}}, false, ~0u},
      {"league mode 2 not", &Overlay_BindLeagueModeVisible, {{2, 0, 0}}, false, 0u},
      {"mode above 4 unchanged", &Overlay_BindLeagueModeVisible, {{5, 0, 0}}, false, 5u},
      {"hidden in another mode", &Overlay_BindLeagueModeHidden, {{2, 0, 0}}, false, ~0u},
      {"not hidden in its own", &Overlay_BindLeagueModeHidden, {{1, 0, 0}}, false, 0u},
      {"the element has the parameter", &Overlay_BindParameterPresence, {{kTeam, 0, 0}}, false, ~0u},
      {"nor this one", &Overlay_BindParameterPresence, {{0x99u, 0, 0}}, false, 0u},
      {"a colour on the named parameter", &Overlay_BindColour, {{0xFF102030u, kNamed, 0}}, false, ~0u},
      {"a colour without the parameter", &Overlay_BindColour, {{0xFF102030u, 0x4444u, 0}}, false, 0u},
      {"a team logo not loaded", &Overlay_BindParameterMaterial, {{kTeam, OVERLAY_MATERIAL_TEAM_LOGO, 0}}, false, 0u},
      {"a missing parameter", &Overlay_BindParameterMaterial, {{0x99u, OVERLAY_MATERIAL_TEAM_LOGO, 0}}, false, 0u},
      {"a subject past the last", &Overlay_BindSubjectMaterial, {{1316, 2, 0}}, false, 5u},
      {"no replay flag service", &Overlay_BindReplayFlagVisible, {{0, 0, 0}}, false, 5u},
      {"the replay flag matches", &Overlay_BindReplayFlagVisible, {{0, 0, 0}}, true, ~0u},
      {"the replay flag differs", &Overlay_BindReplayFlagVisible, {{1, 0, 0}}, true, 0u},
  };
  for (const CASE& c : cases) {
    // Null takes the services away, which is how the case without a replay flag service comes to
    // leave the word at 5.
    Overlay_SetMaterialServices(c.with_replay ? &services : nullptr);
    // All cases share one node, so the mark is written again each time; otherwise the result of
    // the case before could pass for this one's.
    m->pass_mask = 5u;
    MENU_ELEMENT_CONTEXT context{};
    context.parameter = &c.argument;
    context.node = m;
    c.callback(&context);
    EXPECT_EQ(m->pass_mask, c.result) << c.what;
  }
  // The parameter started at 0, so the alpha of 0xFF can only have come with the bound colour.
  EXPECT_EQ(Colour(m, kNamed), 0xFF102030u) << "the binding takes the colour's own alpha";
  GameMode_SetLeagueMode(kept_mode);
  // The league mode's entry installs a schedule nothing here unloads.
  if (!had_schedule && RosterData_HasSchedule()) RosterData_FreeSchedule(nullptr);
}

}  // namespace overlay_materials_test
