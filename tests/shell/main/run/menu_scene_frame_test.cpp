// Menus with a layout in the program's own frames (SDL's dummy video
// driver, key events in the platform's queue): the layout is bound as the
// pushed menu's scene, listed and drawn every frame through the process's
// draw, moved by key events, and let go when the menu is popped (the
// screen's fade rising meanwhile and starting again after); a select
// made by keys plays its UI sound, which is read back from SDL's disk
// audio driver; a select naming a cascade travels to it and the keys move
// over its visible items; a cascade level's icon bar is drawn every frame,
// follows the keys, and the mouse moved over an icon makes its item current
// and a click picks it; a screen's node rows put a team slot's logo and
// colour on its scene's nodes and show or hide its item in every frame
// drawn; a list menu of five
// rows moved by two key presses in the queue draws its highlight on row 2
// (read back on OpenGL against its reference).
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "audio/macro/audio_macro.h"
#include "audio/sound/sound_handlers.h"
#include "audio/system/audio_modules.h"
#include "audio/voice/voice_engine.h"
#include "engine/core/boot.h"
#include "engine/hash/name_hash.h"
#include "engine/input/controller.h"
#include "engine/input/controller_config.h"
#include "engine/input/controller_map.h"
#include "engine/input/keyboard.h"
#include "engine/input/keyboard_mouse_controller.h"
#include "engine/input/mouse.h"
#include "engine/resource/resource_registry.h"
#include "engine/resource/static_context.h"
#include "engine/time/timer.h"
#include "league/game_mode/settings/user_setup.h"
#include "online/input/controller_slots.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/window.h"
#include "render/display/frame_pacing.h"
#include "render/frame/frame_cycle.h"
#include "render/playermodel/cloth/cloth_scheduler.h"
#include "render/scene/primitive_batch.h"
#include "render/scene/scene_handlers.h"
#include "shell/main/run/frame.h"
#include "shell/main/run/main_run.h"
#include "shell/main/run/module_init.h"
#include "shell/static_objects.h"
#include "tests/support/disk_audio.h"
#include "tests/support/nav_bar_fixture.h"
#include "tests/support/package_test_fixture.h"
#include "tools/audio/macro_bank_writer.h"
#include "tools/audio/sound_set_writer.h"
#include "platform/gpu/gl_device.h"
#include "render/command/command_frame.h"
#include "render/command/module_data.h"
#include "render/frame/frame_cycle.h"
#include "render/view/view.h"
#include "tests/support/back_buffer_read.h"
#include "tests/support/pipeline_fixture.h"
#include "tools/scene/scene_writer.h"
#include "ui/menu/lists/list_draw.h"
#include "ui/menu/lists/menu_list.h"
#include "ui/text/gui_view.h"
#include "tools/ui/layout_writer.h"
#include "tools/ui/logo_writer.h"
#include "league/records/teams/team_data.h"
#include "render/resource/texture_handler.h"
#include "render/scene/materials/texture_slot.h"
#include "render/scene/scene_node.h"
#include "render/scene/scene_records.h"
#include "render/scene/scene_text.h"
#include "engine/memory/window.h"
#include "ui/layout/layout.h"
#include "ui/layout/layout_items.h"
#include "ui/layout/navigation.h"
#include "ui/menu/draw/layer_clock.h"
#include "ui/menu/draw/menu_layer.h"
#include "ui/menu/menu_hooks.h"
#include "ui/menu/menu_input.h"
#include "ui/menu/menu_process.h"
#include "ui/menu/menu_sounds.h"
#include "ui/menu/screen/menu_cascade.h"
#include "ui/menu/draw/scene_view_helpers.h"
#include "ui/text/front_end/global_layouts.h"
#include "ui/text/front_end/screen_parameters.h"
#include "ui/text/front_end/slot_callbacks.h"
#include "ui/text/game_text_front_end.h"
#include "ui/text/record_parameters.h"
#include "ui/text/team_colours.h"

namespace menu_scene_frame_test {

uint32_t H(const char* name) { return Util_HashString(name, KZHASH_NO_LIMIT); }
uint32_t H(const char16_t* name) { return Util_HashWideString(name, KZHASH_NO_LIMIT); }
constexpr uint32_t kContext = "MENU_SCENE_FRAME_TEST"_kzhash;
constexpr uint32_t kSoundContext = "MENU_SCENE_FRAME_SOUNDS"_kzhash;

// What the frames saw of the layout menu: every element its layer drew
// (one row per draw call, by element name) and the frame counter.
std::vector<uint32_t> drawn;
int32_t frames_drawn = 0;
int32_t last_frame = -1;
int32_t frame_number = 0;
void Drew(const MENU_DRAW_CALL* call) {
  drawn.push_back(call->element->name_hash);
  if (last_frame != frame_number) ++frames_drawn;
  last_frame = frame_number;
}
const VELKO_DRAW_BINDING kDraws[] = {{0, &Drew, nullptr}};
const VELKO_LAYOUT_BINDINGS kBindings = {nullptr, 0, nullptr, 0, kDraws, 1};

// The screen gives its scene its draw rows once the scene is bound, as
// screens do, and moves the highlight with the keys.
void Activated(MENU_PROCESS* process) {
  if (void* scene = VelkoMenu_GetMenuScene(process)) VelkoMenu_BindLayoutElements(scene, &kBindings, 0, 0);
}
void Down(MENU_PROCESS* process) {
  VelkoMenu_PlayItemSegmentByHash(static_cast<MENU_LAYOUT*>(VelkoMenu_GetMenuScene(process)), H("BUTTON2"),
                                  H("HIGHLIGHT_ON"));
}
// A screen's select: its action sound, then the next screen.
extern const MENU_DEFINITION kShown;
void Chosen(MENU_PROCESS* process, int32_t) {
  VelkoMenu_PlaySound(3);
  VelkoMenu_PushMenu(process, &kShown);
}
constexpr MENU_SELECT kChoice = {&Chosen, 0};

const MENU_DEFINITION kRoot = {.name_hash = 0x5ce0e001u,
                               .hook = &VelkoMenu_StandardScreenHook,
                               .select = &kChoice,
                               .flags = MENU_FLAG_BACK_SELECTS | MENU_FLAG_BACK_POPS};
constexpr MENU_EVENT kShownEvents[] = {
    {MENU_EVENT_ACTIVATED, MENU_CALLS<&Activated>}, {MENU_EVENT_DOWN, MENU_CALLS<&Down>}, {0, nullptr}};
// Back pops this one (no select record).
const MENU_DEFINITION kShown = {.name_hash = 0x5ce0e002u,
                                .events = kShownEvents,
                                .hook = &VelkoMenu_StandardScreenHook,
                                .layout_hash = H(u"mainmenu"),
                                .flags = MENU_FLAG_BACK_POPS};

// A cascade the root's second select travels to: three items, the second
// hidden by its filter.
void Hide(MENU_PROCESS*, MENU_CASCADE_SLOT* slot) { slot->flags |= MENU_SLOT_HIDDEN; }
MENU_CASCADE_ITEM cascade_items[3] = {
    {.target = {.kind = 0}, .label = 1}, {.target = {.kind = 0}, .label = 2, .filter = &Hide},
    {.target = {.kind = 0}, .label = 3}};
const MENU_DEFINITION kCascade = {.name_hash = 0x5ce0e003u,
                                  .hook = &VelkoMenu_CascadeScreenHook,
                                  .cascade_level = 1,
                                  .kind = 0,
                                  .cascade_items = cascade_items,
                                  .cascade_item_count = 3,
                                  .flags = MENU_FLAG_BACK_POPS};
const MENU_DEFINITION* const kMenuNames[] = {&kCascade};
// A select record with only a value names the menu its transition goes to.
constexpr MENU_SELECT kToCascade = {nullptr, static_cast<int32_t>(0x5ce0e003u)};
const MENU_DEFINITION kCascadeRoot = {.name_hash = 0x5ce0e004u,
                                      .hook = &VelkoMenu_StandardScreenHook,
                                      .select = &kToCascade,
                                      .flags = MENU_FLAG_BACK_SELECTS | MENU_FLAG_BACK_POPS};

// A crest screen: its scene item's two nodes take team slot 0's small logo
// and its colour through the binding set's node rows.
constexpr uint32_t kCrestNode = 0x301u, kColourNode = 0x302u;
constexpr uint16_t kCrestBinding = 64;  // the main texture's binding in the node data
const GAMETEXT_SLOT_PARAMETER kCrestLogo = {0, 3};
const GAMETEXT_SLOT_PARAMETER kCrestColour = {0, 0};
const VELKO_NODE_BINDING kCrestNodes[] = {{H("CREST"), kCrestNode, &GameText_TeamSlotCallback, &kCrestLogo},
                                          {H("CREST"), kColourNode, &GameText_TeamSlotCallback, &kCrestColour}};
// The crest shows while this word is not 0 (an item row).
int32_t crest_shown = 1;
const int32_t* const kCrestShown = &crest_shown;
const VELKO_ITEM_BINDING kCrestItems[] = {{H("CREST"), &GameText_VisibleWhenTrueCallback, &kCrestShown}};
const VELKO_LAYOUT_BINDINGS kCrestBindings = {nullptr, 0, nullptr, 0, nullptr, 0, kCrestNodes, 2, kCrestItems, 1};
// The team the screen puts in its team slot when it comes up (leaving the
// screen before clears the slots).
const TEAMDATA* crest_team = nullptr;
void CrestActivated(MENU_PROCESS* process) {
  GameText_SetTeamParameterData(0, crest_team);
  if (void* scene = VelkoMenu_GetMenuScene(process)) VelkoMenu_BindLayoutElements(scene, &kCrestBindings, 0, 0);
}
constexpr MENU_EVENT kCrestEvents[] = {{MENU_EVENT_ACTIVATED, MENU_CALLS<&CrestActivated>}, {0, nullptr}};
const MENU_DEFINITION kCrest = {.name_hash = 0x5ce0e005u,
                                .events = kCrestEvents,
                                .hook = &VelkoMenu_StandardScreenHook,
                                .layout_hash = H(u"crestmenu"),
                                .flags = MENU_FLAG_BACK_POPS};

// The crest scene: a logo node (main texture, three team colours, tint)
// and a node with only a tint.
std::vector<uint8_t> CrestScene() {
  scene_writer::SCENE s;
  s.name = u"crest_scene";
  s.end_time = 1.0f;
  auto colour = [](uint32_t name, uint16_t offset) {
    scene_writer::PARAMETER p;
    p.name_hash = name;
    p.type_hash = 0x0f14fd0cu;
    p.flags = scene_writer::Flags(0, 1);
    p.stride = 16;
    p.value_offset = offset;
    p.format = 0x00c30204u;
    return p;
  };
  scene_writer::DEFINITION logo;
  logo.name_hash = 0x300u;
  logo.data_size = 176;
  for (int32_t i = 0; i < 3; ++i)
    logo.parameters.push_back(colour(GAMETEXT_TEAM_COLOUR_PARAMETERS[i], static_cast<uint16_t>(16 * i)));
  logo.parameters.push_back(colour(GAMETEXT_TINT_PARAMETER, 48));
  scene_writer::SLOT slot;
  slot.name_hash = 0xB6E7AE40u;
  slot.binding_offset = kCrestBinding;
  slot.sampler_offset = 96;
  logo.slots.push_back(slot);
  scene_writer::DEFINITION tinted;
  tinted.name_hash = 0x310u;
  tinted.data_size = 16;
  tinted.parameters.push_back(colour(GAMETEXT_TINT_PARAMETER, 0));
  s.definitions = {logo, tinted};
  scene_writer::NODE a;
  a.name_hash = kCrestNode;
  a.definition = 0;
  a.data.assign(176, 0);
  scene_writer::NODE b;
  b.name_hash = kColourNode;
  b.definition = 1;
  b.data.assign(16, 0);
  s.nodes = {a, b};
  return scene_writer::SceneWriter_Build(s);
}

// A panel screen: its scene item's text parts (a title, a hidden one and
// a clickable button) written by the binding set's text rows in every
// frame drawn.
struct PANEL_WRITE {
  int32_t frame;
  uint32_t part;
};
std::vector<PANEL_WRITE> panel_writes;
void PanelText(const MENU_ELEMENT_CONTEXT* c) {
  panel_writes.push_back({frame_number, *static_cast<const uint32_t*>(c->parameter)});
  GameText_LocalizedTextCallback(c);
}
const uint32_t kTitleText = H("TITLE"), kButtonText = H("BUTTON"), kHiddenText = H("HIDDEN");
const VELKO_TEXT_BINDING kPanelTexts[] = {{0, H(u"TITLE"), &PanelText, &kTitleText},
                                          {0, H(u"BUTTON"), &PanelText, &kButtonText},
                                          {0, H(u"HIDDEN"), &PanelText, &kHiddenText}};
const VELKO_LAYOUT_BINDINGS kPanelBindings = {nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, kPanelTexts, 3};
void PanelActivated(MENU_PROCESS* process) {
  if (void* scene = VelkoMenu_GetMenuScene(process)) VelkoMenu_BindLayoutElements(scene, &kPanelBindings, 0, 0);
}
constexpr MENU_EVENT kPanelEvents[] = {{MENU_EVENT_ACTIVATED, MENU_CALLS<&PanelActivated>}, {0, nullptr}};
const MENU_DEFINITION kPanel = {.name_hash = 0x5ce0e007u,
                                .events = kPanelEvents,
                                .hook = &VelkoMenu_StandardScreenHook,
                                .layout_hash = H(u"panelmenu"),
                                .flags = MENU_FLAG_BACK_POPS};

scene_writer::TEXT PanelPart(const char16_t* name, uint8_t flags, float top) {
  scene_writer::TEXT t;
  t.name = name;
  t.box[0] = -100.0f;
  t.box[1] = 100.0f;
  t.box[2] = top;
  t.box[3] = top + 40.0f;
  t.flags = flags;
  return t;
}
std::vector<uint8_t> PanelScene() {
  scene_writer::SCENE s;
  s.name = u"panel_scene";
  s.end_time = 1.0f;
  // The button's box runs from y 20 to 60 on the canvas (text runs down).
  s.texts = {PanelPart(u"TITLE", 0, -200.0f), PanelPart(u"HIDDEN", 0x80, -150.0f), PanelPart(u"BUTTON", 0x01, -60.0f)};
  return scene_writer::SceneWriter_Build(s);
}

// A list screen of five rows (the numbers 0, 11, ... in one column), as
// the list frame's reference image shows it.
intptr_t ListCount(intptr_t, intptr_t, intptr_t, intptr_t) { return 5; }
intptr_t ListValue(intptr_t row, intptr_t, intptr_t, intptr_t) { return row; }
intptr_t ListNumber(intptr_t row, intptr_t, intptr_t, intptr_t) { return row * 11; }
constexpr MENU_BINDING_CALL kListCount = {{.integer = &ListCount}, 0, 0, {}};
constexpr MENU_BINDING_CALL kListValue = {{.integer = &ListValue}, MENU_ARG_ROW, 1, {}};
constexpr MENU_BINDING_CALL kListNumber = {{.integer = &ListNumber}, MENU_ARG_ROW_VALUE, 1, {}};
constexpr MENU_LIST_COLUMN kListColumn = {.format = MenuColumnFormat(5, 0, 0, 300), .value = &kListNumber};
constexpr const MENU_LIST_COLUMN* kListColumns[] = {&kListColumn, nullptr};
constexpr MENU_LIST_PAGE kListPage = {.row_count = &kListCount, .row_value = &kListValue, .columns = kListColumns};
constexpr const MENU_LIST_PAGE* kListPages[] = {&kListPage, nullptr};
constexpr MENU_LIST_DEFINITION kFiveRows = {.flags = MENU_LISTDEF_ROWS_SCROLL, .groups = {kListPages}};
constexpr MENU_LIST_SETUP kFiveRowsSetup[] = {{&kFiveRows, 100.0f, 540.0f, 120.0f, 400.0f}, {nullptr, 0, 0, 0, 0}};
constexpr MENU_DEFINITION kListScreen = {
    .name_hash = 0x5ce0e006u, .hook = &VelkoMenu_ListScreenHook, .lists = kFiveRowsSetup, .flags = MENU_FLAG_BACK_POPS};

const MAIN_BOOTUP_CALLS kBoot = {
    &kRoot,          [](KZHEAPINTERFACE*, KZHEAPINTERFACE*) {}, [] {}, [](float) {}, [] {}, [] { return 1; },
    [] { return 1; }, [](MENU_PROCESS*) {},                     [] {},
};
const KZCONTROLLER_SERVICES kControllerServices = {&Gfx_GetFrameNumber, &Controller_GetKeyboardNotAcquired,
                                                   &Controller_CreateKeyboardMouseHub};

uint32_t fake_ms = 9000000;
uint32_t FakeTicks() { return fake_ms; }
uint64_t PacingTicks() {
  static uint64_t ticks = 0;
  return ticks += 1000000;
}
Uint32 WindowId() { return SDL_GetWindowID(static_cast<SDL_Window*>(PlatformWindow_GetHandle())); }
void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1); }

// The engine's keys 131 (down arrow) and 119 (escape, set on the back
// button's key code once the port exists).
constexpr int32_t kKeyDown = 131, kKeyEscape = 119;

// The program with a window on the dummy driver, the keyboard as
// controller 0 and the root menu on the main process.
class MenuSceneFrame : public testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    Util_SetTimerTickSource(&FakeTicks, 1);
    Gfx_SetFramePacingTimer(&PacingTicks);
    ASSERT_EQ(PlatformWindow_Create("menu scene test", static_cast<int32_t>(0x80000000),
                                    static_cast<int32_t>(0x80000000), 640, 480, 1),
              1);
    Util_GetBootModuleData()->game_window = PlatformWindow_GetHandle();
    PlatformKeyboard_SetAttached(1);
    PlatformMouse_SetAttached(1);
    Online_ResetControllerSlots();
    GameMode_ResetUserSetups();
    Main_RegisterStaticObjects();
    Main_SetBootUpCalls(&kBoot);
    Main_InitModule();
    CONTROLLER_CONFIG& keys = Controller_GetConfigStore()->blocks[0];
    saved_keys = keys;
    saved_block = Controller_GetConfigStore()->current_block;
    std::memset(&keys, 0, sizeof keys);
    Controller_GetConfigStore()->current_block = 0;
    keys.keys[kKeyDown] = 22;
    Controller_GetKeyboardInitHook().Shutdown();
    Controller_GetMouseInitHook().Shutdown();
    Controller_GetKeyboardInitHook().Init();
    Controller_GetMouseInitHook().Init();
    Controller_Stop();
    Controller_SetServices(&kControllerServices);
    Controller_Start();
    process = Main_GetMainProcess();
    ASSERT_NE(process, nullptr);
    VelkoMenu_ResetStack(process, &kRoot);
    Focus();
    Frame();
    Frame();
    ASSERT_EQ(Controller_GetPortKind(0), CONTROLLER_PORT_KIND_KEYBOARD_MOUSE);
    for (int32_t code = 24; code >= 1; --code) {
      const int32_t input = Controller_GetKeyCodeInput(code);
      if (input >= 0 && Controller_GetPort(0)->map.buttons[input] == MENU_BUTTON_BACK) keys.keys[kKeyEscape] = code;
    }
    ASSERT_NE(keys.keys[kKeyEscape], 0u);
  }
  void TearDown() override {
    VelkoMenu_ResetStack(process, &kRoot);
    Controller_Stop();
    Controller_GetKeyboardInitHook().Shutdown();
    Controller_GetMouseInitHook().Shutdown();
    Controller_GetConfigStore()->blocks[0] = saved_keys;
    Controller_GetConfigStore()->current_block = saved_block;
    if (layouts.IsLinked()) Util_UnloadContextByHash(kContext);
    if (sounds.IsLinked()) Util_UnloadContextByHash(kSoundContext);
    if (logo_context.IsLinked()) Util_UnloadContextByHash(GAMETEXT_LOGO_KIND_SMALL);
    files.reset();
    Main_SetBootUpCalls(nullptr);
    Util_SetTimerTickSource(nullptr, 0);
    Gfx_SetFramePacingTimer(nullptr);
    Util_GetBootModuleData()->game_window = nullptr;
    PlatformWindow_Destroy();
    PlayerModel_StopClothThreads();
  }
  void Focus() {
    SDL_Event e = {};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    e.window.windowID = WindowId();
    Push(e);
  }
  // One program frame: the window's messages, the device hooks, the
  // controllers, then the main loop's frame.
  void Frame() {
    ++frame_number;
    fake_ms += 16;
    PLATFORM_MESSAGE message;
    while (PlatformWindow_PeekMessage(&message)) {
    }
    Controller_OnAppEvent(3, nullptr);
    Main_UpdateFrame(process);
  }
  void Key(SDL_Scancode scancode) {
    for (bool down : {true, false}) {
      SDL_Event e = {};
      e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
      e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
      e.key.keysym.scancode = scancode;
      e.key.windowID = WindowId();
      Push(e);
      Frame();
    }
  }
  void Mouse(int32_t x, int32_t y) {
    SDL_Event e = {};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = WindowId();
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = 1;
    Push(e);
  }
  void Click() {
    for (bool down : {true, false}) {
      SDL_Event e = {};
      e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
      e.button.windowID = WindowId();
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
      Push(e);
      Frame();
    }
  }
  // The icon-bar package; the key table applied at start leaves the port's
  // mouse unmapped, so the keyboard and mouse's own rows put the cursor on
  // axes 12 and 13 and the left button on the pointer select.
  void LoadNavBar() {
    const std::vector<uint8_t> bytes = nav_bar_fixture::Package();
    ASSERT_FALSE(bytes.empty());
    files = std::make_unique<package_test::PACKAGE_FILES>();
    files->Add("menu_nav_bar.iff", bytes);
    ASSERT_EQ(package_test::LoadPackage(&layouts, kContext, "menu_nav_bar.iff", &heap, &work), 1);
    nav_bar_fixture::Prepare();
    CONTROLLER_MAP pointer_rows;
    Controller_BuildKeyboardMouseMap(&pointer_rows);
    CONTROLLER_MAP& map = Controller_GetPort(0)->map;
    for (int32_t axis : {CONTROLLER_AXIS_MOUSE_CURSOR_X, CONTROLLER_AXIS_MOUSE_CURSOR_Y})
      for (int32_t k = 0; k < 2; ++k) map.axes[axis][k] = pointer_rows.axes[axis][k];
    map.buttons[CONTROLLER_INPUT_MOUSE_BUTTON0] = pointer_rows.buttons[CONTROLLER_INPUT_MOUSE_BUTTON0];
  }
  void PointAtIcon(int32_t icon) {
    float x = 0, y = 0;
    nav_bar_fixture::IconCentre(icon, &x, &y);
    Mouse(static_cast<int32_t>(x + 320.0f), static_cast<int32_t>(240.0f - y));
  }
  void ForgetTemplates() {
    int32_t n = 0;
    for (MENU_NAV_TEMPLATE* t = VelkoMenu_GetNavTemplates(&n); n-- > 0; ++t) t->layout = nullptr;
  }
  // The front end's layouts and their scenes, as the data set writes them.
  void LoadLayouts() {
    PACKAGE_DESCRIPTION d;
    ASSERT_EQ(layout_writer::LayoutWriter_AddFrontEnd(&d), 1);
    std::vector<uint8_t> bytes;
    ASSERT_EQ(PackageWriter_Build(d, &bytes), 1);
    if (!files) files = std::make_unique<package_test::PACKAGE_FILES>();
    files->Add("menu_scene_layouts.iff", bytes);
    Util_RegisterResourceHandler(Gfx_GetSceneResourceHandler());
    ASSERT_EQ(package_test::LoadPackage(&layouts, kContext, "menu_scene_layouts.iff", &heap, &work), 1);
  }
  // The crest screen's layout and scene, and a small logo package of one
  // team.
  void LoadCrest() {
    PACKAGE_DESCRIPTION d;
    layout_writer::LAYOUT crest;
    crest.items.push_back(layout_writer::Scene(H("CREST"), u"crest_scene", 1, 0.0f, 1.0f));
    const std::vector<uint8_t> layout = layout_writer::LayoutWriter_Build(crest);
    const std::vector<uint8_t> scene = CrestScene();
    ASSERT_FALSE(scene.empty());
    const struct {
      uint32_t name, type;
      const std::vector<uint8_t>* bytes;
    } items[] = {{H(u"crestmenu"), VELKO_LAYOUT_TYPE, &layout}, {H(u"crest_scene"), VELKO_SCENE_TYPE, &scene}};
    for (uint32_t b = 0; b < 2; ++b) {
      PACKAGE_WRITER_BLOCK block;
      block.data = *items[b].bytes;
      PACKAGE_WRITER_ITEM item;
      item.name_hash = items[b].name;
      item.type_hash = items[b].type;
      item.offsets.assign(b + 1, KZPACKAGE_NO_OFFSET);
      item.offsets[b] = 0;
      d.items.push_back(item);
      d.blocks.push_back(block);
    }
    std::vector<uint8_t> bytes;
    ASSERT_EQ(PackageWriter_Build(d, &bytes), 1);
    std::vector<uint8_t> logos;
    ASSERT_EQ(logo_writer::LogoWriter_BuildPackage(16, {{u"Harbor Owls", 0xFF2040A0u, 0xFFE0E0E0u}}, &logos), 1);
    if (!files) files = std::make_unique<package_test::PACKAGE_FILES>();
    files->Add("crest.iff", bytes);
    files->Add("logos_small.iff", logos);
    Util_RegisterResourceHandler(Gfx_GetSceneResourceHandler());
    Gfx_RegisterTextureResourceHandler();
    ASSERT_EQ(package_test::LoadPackage(&layouts, kContext, "crest.iff", &heap, &work), 1);
    ASSERT_EQ(package_test::LoadPackage(&logo_context, GAMETEXT_LOGO_KIND_SMALL, "logos_small.iff", &heap, &work), 1);
  }
  // The panel screen's layout and scene.
  void LoadPanel() {
    PACKAGE_DESCRIPTION d;
    layout_writer::LAYOUT panel;
    panel.items.push_back(layout_writer::Scene(H("PANEL"), u"panel_scene", 1, 0.0f, 1.0f));
    const std::vector<uint8_t> layout = layout_writer::LayoutWriter_Build(panel);
    const std::vector<uint8_t> scene = PanelScene();
    ASSERT_FALSE(scene.empty());
    const struct {
      uint32_t name, type;
      const std::vector<uint8_t>* bytes;
    } items[] = {{H(u"panelmenu"), VELKO_LAYOUT_TYPE, &layout}, {H(u"panel_scene"), VELKO_SCENE_TYPE, &scene}};
    for (uint32_t b = 0; b < 2; ++b) {
      PACKAGE_WRITER_BLOCK block;
      block.data = *items[b].bytes;
      PACKAGE_WRITER_ITEM item;
      item.name_hash = items[b].name;
      item.type_hash = items[b].type;
      item.offsets.assign(b + 1, KZPACKAGE_NO_OFFSET);
      item.offsets[b] = 0;
      d.items.push_back(item);
      d.blocks.push_back(block);
    }
    std::vector<uint8_t> bytes;
    ASSERT_EQ(PackageWriter_Build(d, &bytes), 1);
    if (!files) files = std::make_unique<package_test::PACKAGE_FILES>();
    files->Add("panel.iff", bytes);
    Util_RegisterResourceHandler(Gfx_GetSceneResourceHandler());
    ASSERT_EQ(package_test::LoadPackage(&layouts, kContext, "panel.iff", &heap, &work), 1);
  }
  // The keyboard and mouse's own rows for the cursor and the left button.
  void MapPointer() {
    CONTROLLER_MAP pointer_rows;
    Controller_BuildKeyboardMouseMap(&pointer_rows);
    CONTROLLER_MAP& map = Controller_GetPort(0)->map;
    for (int32_t axis : {CONTROLLER_AXIS_MOUSE_CURSOR_X, CONTROLLER_AXIS_MOUSE_CURSOR_Y})
      for (int32_t k = 0; k < 2; ++k) map.axes[axis][k] = pointer_rows.axes[axis][k];
    map.buttons[CONTROLLER_INPUT_MOUSE_BUTTON0] = pointer_rows.buttons[CONTROLLER_INPUT_MOUSE_BUTTON0];
  }
  MENU_PROCESS* process = nullptr;
  KZSTATICCONTEXT logo_context;
  CONTROLLER_CONFIG saved_keys{};
  int32_t saved_block = 0;
  // Made once the program's file system is up.
  std::unique_ptr<package_test::PACKAGE_FILES> files;
  package_test::TEST_HEAP heap;
  std::vector<uint8_t> work = std::vector<uint8_t>(1 << 16);
  KZSTATICCONTEXT layouts;
  KZSTATICCONTEXT sounds;
};

bool Listed(const MENU_LAYOUT* layout) {
  MENU_LAYOUT* listed[MENU_ANIMATED_LAYOUT_LIMIT];
  MENU_PROCESS* owners[MENU_ANIMATED_LAYOUT_LIMIT];
  const int32_t n = VelkoMenu_GetAnimatedLayouts(listed, owners, MENU_ANIMATED_LAYOUT_LIMIT);
  for (int32_t i = 0; i < n; ++i)
    if (listed[i] == layout) return true;
  return false;
}

TEST_F(MenuSceneFrame, ALayoutMenuIsBoundOnPushDrawnEveryFrameMovedByKeysAndUnboundOnPop) {
  LoadLayouts();
  auto* layout = static_cast<MENU_LAYOUT*>(
      Util_FindResource(KZRESOURCE_DATA_KIND, kContext, H(u"mainmenu"), VELKO_LAYOUT_TYPE, 0, nullptr, 0));
  ASSERT_NE(layout, nullptr);
  ASSERT_EQ(VelkoMenu_IsLayoutBound(layout), 0);
  drawn.clear();
  frames_drawn = 0;

  // Back selects on the root: its select pushes the layout menu.
  Key(SDL_SCANCODE_ESCAPE);
  Frame();
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), &kShown);
  EXPECT_EQ(VelkoMenu_GetMenuScene(process), layout) << "bound on push as the menu's scene";
  EXPECT_EQ(VelkoMenu_IsLayoutBound(layout), 1);
  EXPECT_EQ(VelkoMenu_GetLayoutBindings(layout), &kBindings);

  const int32_t before = frames_drawn;
  const float time_before = VelkoMenu_GetItemTimeByHash(layout, H("BACKDROP"));
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(frames_drawn - before, 10) << "drawn in every frame";
  EXPECT_GT(GameText_GetScreenFade(), 0.15f) << "the screen fades in while it shows";
  EXPECT_NEAR(VelkoMenu_GetItemTimeByHash(layout, H("BACKDROP")) - time_before, 10 * 0.016f, 0.01f)
      << "advanced by the frame time";
  for (const char* element : {"BACKDROP", "BUTTON1", "BUTTON2", "BUTTON3", "LEGEND"})
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), H(element)), drawn.end()) << element << " drawn";

  // The down key moves the highlight onto the second button, which holds
  // between its marks.
  EXPECT_NE(VelkoMenu_GetItemPhaseByHash(layout, H("BUTTON2")), 1);
  Key(SDL_SCANCODE_DOWN);
  for (int i = 0; i < 15; ++i) Frame();
  EXPECT_EQ(VelkoMenu_GetItemPhaseByHash(layout, H("BUTTON2")), 1) << "the key's segment holds in its loop";

  // Back pops it: the scene is let go and no longer drawn.
  Key(SDL_SCANCODE_ESCAPE);
  Frame();
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), &kRoot);
  EXPECT_EQ(VelkoMenu_IsLayoutBound(layout), 0) << "unbound on pop";
  EXPECT_EQ(VelkoMenu_GetLayoutBindings(layout), nullptr);
  EXPECT_LT(GameText_GetScreenFade(), 0.05f) << "left: the next screen fades in from 0";
  const int32_t after_pop = frames_drawn;
  Frame();
  Frame();
  EXPECT_EQ(frames_drawn, after_pop) << "not drawn once popped";
  EXPECT_FALSE(Listed(layout));
}

TEST_F(MenuSceneFrame, ASelectMadeByKeysPlaysItsUiSoundOnTheDiskDriver) {
  // A bank naming the screen-action sound (UI sound 3): a 1 kHz tone.
  SOUND_SET_SOUND tone;
  tone.name = "ui-action_01";
  tone.synth = SOUND_SYNTH_TONE;
  tone.seconds = 0.3f;
  tone.pitch = 1000.0f;
  tone.rate = 22050;
  PACKAGE_DESCRIPTION p = SoundSetWriter_Package({tone});
  MACRO_WRITER_MACRO macro;
  macro.name_hash = 0x6573D2D1u;
  macro.layers.resize(1);
  macro.layers[0].sound = "ui-action";
  SoundSetWriter_AddMacroBank(&p, SoundSetWriter_NameHash("ui-macros"), MacroBankWriter_Build({macro}));
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(PackageWriter_Build(p, &bytes));
  if (!files) files = std::make_unique<package_test::PACKAGE_FILES>();
  files->Add("menu_scene_sounds.iff", bytes);
  test_support::DISK_AUDIO disk;
  ASSERT_TRUE(disk.Open()) << "the disk driver opens";
  // The sound items' blocks come from the audio heap of the open voice
  // layer, through the audio handlers' allocators.
  Audio_GetResourceHandlerInstance()->Init();
  Audio_RegisterMacroHandler();
  ASSERT_EQ(Util_LoadContext(&sounds, kSoundContext, package_test::Path("menu_scene_sounds.iff").c_str(), 0, &heap.list,
                             nullptr, work.data(), static_cast<uint32_t>(work.size()), 0, package_test::kTag, __LINE__),
            1);
  ASSERT_NE(Audio_FindMacro(0x6573D2D1u), nullptr);
  // Real time, so that the device mixes while the frames run.
  for (int i = 0; i < 10; ++i) {
    Frame();
    usleep(16667);
  }
  Key(SDL_SCANCODE_ESCAPE);
  for (int i = 0; i < 40; ++i) {
    Frame();
    usleep(16667);
  }
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), &kShown) << "the select acted";
  const std::vector<float> mix = disk.Close();

  // Silence before the select, then the tone on both channels.
  size_t first = 0;
  while (first < mix.size() && std::fabs(mix[first]) < 1e-4f) ++first;
  ASSERT_LT(first, mix.size()) << "the sound was heard";
  EXPECT_GT(first, size_t(2 * 48000 / 10)) << "nothing in the ten frames before the select";
  double left = 0, right = 0;
  const size_t frames = 48000 / 20;
  first -= first % 2;
  ASSERT_GT(mix.size(), first + 2 * frames);
  for (size_t i = 0; i < frames; ++i) {
    left += double(mix[first + 2 * i]) * mix[first + 2 * i];
    right += double(mix[first + 2 * i + 1]) * mix[first + 2 * i + 1];
  }
  EXPECT_GT(std::sqrt(left / frames), 0.01);
  EXPECT_NEAR(std::sqrt(left / frames), std::sqrt(right / frames), 0.01) << "centred";
}

TEST_F(MenuSceneFrame, ASelectNamingACascadeBeginsItsTransitionAndTheKeysMoveOverItsVisibleItems) {
  VelkoMenu_SetMenuNameTable(kMenuNames, 1);
  VelkoMenu_ResetStack(process, &kCascadeRoot);
  Frame();
  // Back selects on the root: the transition opens the cascade's level.
  Key(SDL_SCANCODE_ESCAPE);
  Frame();
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), &kCascade);
  EXPECT_EQ(VelkoMenu_GetPendingTransition(process), 1);
  EXPECT_EQ(VelkoMenu_IsOverlay(process), 1);
  EXPECT_EQ(VelkoMenu_GetCascadeRow(process), 0);
  Key(SDL_SCANCODE_DOWN);
  Frame();
  EXPECT_EQ(VelkoMenu_GetCascadeRow(process), 2) << "the hidden item is skipped";
  Key(SDL_SCANCODE_DOWN);
  Frame();
  EXPECT_EQ(VelkoMenu_GetCascadeRow(process), 0) << "past the last: the first";
  // Back on the idle stop level leaves the cascade up (its template would
  // close it); the pump does not pop it.
  Key(SDL_SCANCODE_ESCAPE);
  Frame();
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), &kCascade);
  VelkoMenu_FinishTransition(process);
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), &kCascadeRoot);
  VelkoMenu_SetMenuNameTable(nullptr, 0);
}

TEST_F(MenuSceneFrame, ACascadeLevelsIconBarFollowsTheKeysAndThePointerAndAClickPicksTheItemUnderIt) {
  LoadNavBar();
  VelkoMenu_BeginTransition(process, &nav_bar_fixture::kCascade, nullptr);
  for (int i = 0; i < 3; ++i) Frame();
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), &nav_bar_fixture::kCascade);
  MENU_LAYOUT* bar = VelkoMenu_FindNavLayout(MENU_NAV_BAR_LAYOUT);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(VelkoMenu_GetNavState()->layout, bar) << "the level's layout names the icon bar";
  ASSERT_NE(VelkoMenu_GetNavigationListener(), nullptr);
  EXPECT_EQ(VelkoMenu_GetNavigationListener()->update, &VelkoMenu_IconBarUpdate);
  EXPECT_EQ(process->navigation.state, 3) << "the bar's update saw the level come to rest";

  Key(SDL_SCANCODE_DOWN);
  Frame();
  EXPECT_EQ(VelkoMenu_GetCascadeRow(process), 1) << "the down key";

  // The pointer over the third icon: drawn as a hit rectangle, its item
  // becomes current; a click picks it.
  PointAtIcon(2);
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(VelkoMenu_GetCascadeRow(process), 2) << "hovered";
  EXPECT_EQ(nav_bar_fixture::chosen, 0);
  Click();
  Frame();
  EXPECT_EQ(nav_bar_fixture::chosen, 1) << "the click picked the hovered item";
  VelkoMenu_FinishTransition(process);
  ForgetTemplates();
}

TEST_F(MenuSceneFrame, APointerScreenConfirmsTheItemWhoseIconTheMouseClicks) {
  LoadNavBar();
  VelkoMenu_PushMenu(process, &nav_bar_fixture::kPointerScreen);
  for (int i = 0; i < 3; ++i) Frame();
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), &nav_bar_fixture::kPointerScreen);
  ASSERT_NE(VelkoMenu_GetNavigationListener(), nullptr) << "set up with the icon bar's template";
  // Over the second icon and clicked: it is current, and its item, which
  // names no screen, leaves the screen on top; then the third icon's item
  // is picked.
  PointAtIcon(1);
  for (int i = 0; i < 2; ++i) {
    Frame();
    }
  Click();
  Frame();
  EXPECT_EQ(VelkoMenu_GetCascadeRow(process), 1) << "the clicked icon's item";
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), &nav_bar_fixture::kPointerScreen) << "no null screen pushed";
  EXPECT_EQ(nav_bar_fixture::chosen, 0);
  PointAtIcon(2);
  for (int i = 0; i < 2; ++i) Frame();
  Click();
  Frame();
  EXPECT_EQ(VelkoMenu_GetCascadeRow(process), 2);
  EXPECT_EQ(nav_bar_fixture::chosen, 1) << "the click confirmed it";
  ForgetTemplates();
}


TEST_F(MenuSceneFrame, AScreensNodeAndItemRowsPutATeamSlotsLogoAndColourOnItsSceneInEveryFrame) {
  LoadCrest();
  // Two teams in the address window: one with a logo in the package.
  constexpr uint64_t kBytes = 1 << 16;
  auto* memory = static_cast<uint8_t*>(Window_AllocPages(kBytes, 1));
  auto* owls = reinterpret_cast<TEAMDATA*>(memory);
  auto* other = reinterpret_cast<TEAMDATA*>(memory + sizeof(TEAMDATA));
  auto* name = reinterpret_cast<char16_t*>(memory + 4096);
  std::memcpy(name, u"Harbor Owls", sizeof(u"Harbor Owls"));
  owls->name = name;
  const uint8_t blue[3] = {0x20, 0x40, 0xA0}, green[3] = {0x10, 0x90, 0x30};
  std::memcpy(owls->primary_colour, blue, 3);
  std::memcpy(other->primary_colour, green, 3);
  other->name = name + 12;  // the empty text: no logo
  crest_team = owls;

  VelkoMenu_PushMenu(process, &kCrest);
  Frame();
  Frame();
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), &kCrest);
  auto* layout = static_cast<MENU_LAYOUT*>(VelkoMenu_GetMenuScene(process));
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(VelkoMenu_GetLayoutBindings(layout), &kCrestBindings);
  GFX_SCENE_INSTANCE* scene = VelkoMenu_GetItemSceneByHash(layout, H("CREST"));
  ASSERT_NE(scene, nullptr);
  GFX_SCENE_NODE* crest = VelkoMenu_FindSceneNode(scene, kCrestNode);
  GFX_SCENE_NODE* tinted = VelkoMenu_FindSceneNode(scene, kColourNode);
  ASSERT_NE(crest, nullptr);
  ASSERT_NE(tinted, nullptr);
  auto bound = [&] { return reinterpret_cast<GFX_TEXTURE_BINDING*>(crest->data.get() + kCrestBinding)->texture.get(); };
  auto tint = [&] {
    GFX_PARAMETER_HANDLE h;
    uint32_t colour = 0;
    if (Gfx_FindSceneParameter(tinted, GAMETEXT_TINT_PARAMETER, &h)) Gfx_ReadSceneParameter(h, &colour);
    return colour;
  };
  GFX_TEXTURE* logo = GameText_FindTeamLogoTextureAlt(owls);
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(bound(), logo) << "the team slot's small logo on the crest node";
  EXPECT_EQ(crest->pass_mask, 0xFFFFFFFFu);
  EXPECT_EQ(tint() & 0x00FFFFFFu, 0x002040A0u) << "its colour on the other node";
  EXPECT_EQ(tinted->pass_mask, 0xFFFFFFFFu);

  // The next frame follows the slot: a team without a logo hides the crest.
  GameText_SetTeamParameterData(0, other);
  Frame();
  EXPECT_EQ(bound(), nullptr);
  EXPECT_EQ(crest->pass_mask, 0u);
  EXPECT_EQ(tint() & 0x00FFFFFFu, 0x00109030u);

  // The item row hides the crest item while its word is 0, and shows it
  // again.
  MENU_SCENE_ITEM* item = VelkoMenu_FindItem(layout, H("CREST"));
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->flags & MENU_ITEM_VISIBLE);
  crest_shown = 0;
  Frame();
  EXPECT_FALSE(item->flags & MENU_ITEM_VISIBLE);
  crest_shown = 1;
  Frame();
  EXPECT_TRUE(item->flags & MENU_ITEM_VISIBLE);

  VelkoMenu_ResetStack(process, &kRoot);
  Frame();
  GameText_ClearTeamParameters();
  Window_FreePages(memory, kBytes);
}


// The list's two presses come as key events through the platform's queue
// into the main process; its drawn frame is then read back on OpenGL (EGL
// without a display) against the list frame's reference, 2 per channel.
TEST_F(MenuSceneFrame, AListMenuOfFiveRowsMovedByTwoDownKeysDrawsItsHighlightOnRowTwo) {
  VelkoMenu_PushMenu(process, &kListScreen);
  Frame();
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), &kListScreen);
  ASSERT_EQ(VelkoMenu_GetFocusedListSelection(process), 0);
  Key(SDL_SCANCODE_DOWN);
  Key(SDL_SCANCODE_DOWN);
  ASSERT_EQ(VelkoMenu_GetFocusedListSelection(process), 2) << "two key presses, two rows down";
  MENU_LIST* list = VelkoMenu_GetFocusedList(process);
  ASSERT_NE(list, nullptr);

  constexpr int32_t kWidth = 160, kHeight = 120;
  GFX_MODULE_DATA* m = Gfx_GetModuleData();
  const GFX_DISPLAY_MODE kept = m->display_settings;
  m->display_settings.width = kWidth;
  m->display_settings.height = kHeight;
  pipeline_fixture::PIPELINE gl;
  gl.SetUpPipeline(0, [] { return PlatformGl_CreateDirect3D(0); });
  if (!gl.device) {
    m->display_settings = kept;
    GTEST_SKIP() << "no OpenGL 3.3 core context: " << PlatformGl_GetError();
  }
  Gfx_InitSceneDrawing();
  GameText_SetupGuiView();
  back_buffer_read::BACK_BUFFER_READ read(kWidth, kHeight);
  Gfx_BeginFrame();
  Gfx_ClearFrame(0xFF000000u, 0, 1.0f);
  Gfx_SetView(GameText_GetGuiView());
  VelkoMenu_DrawLists(process);
  ASSERT_EQ(Gfx_AddDrawCallback(nullptr, &back_buffer_read::BACK_BUFFER_READ::Callback, &read), 1);
  Gfx_EndFrame();
  Gfx_WaitGpuIdle();
  gl.TearDownPipeline();
  m->display_settings = kept;
  ASSERT_EQ(read.done, 1);

  const std::string path = std::string(KZ_SOURCE_DIR) + "/tests/ui/data/list_row_two.ppm";
  FILE* f = std::fopen(path.c_str(), "rb");
  ASSERT_NE(f, nullptr) << path;
  int w = 0, h = 0, max = 0;
  const int header = std::fscanf(f, "P6 %d %d %d", &w, &h, &max);
  std::fgetc(f);
  std::vector<uint8_t> reference(static_cast<size_t>(kWidth) * kHeight * 3);
  const size_t got = header == 3 && w == kWidth && h == kHeight ? std::fread(reference.data(), 1, reference.size(), f) : 0;
  std::fclose(f);
  ASSERT_EQ(got, reference.size());
  int32_t off = 0;
  for (int32_t i = 0; i < kWidth * kHeight; ++i) {
    const uint32_t p = read.pixels[static_cast<size_t>(i)];
    const int rgb[3] = {static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255), static_cast<int>(p & 255)};
    for (int c = 0; c < 3; ++c)
      if (std::abs(rgb[c] - reference[static_cast<size_t>(i) * 3 + c]) > 2) ++off;
  }
  EXPECT_EQ(off, 0) << "channels more than 2 from the reference";
  VelkoMenu_ResetStack(process, &kRoot);
}

// The panel's text parts in the program's frames: the shown ones are
// written by their rows in every frame drawn (the hidden one never), and
// the mouse moved over the clickable button through the platform's queue
// makes it the pointer's hovered part.
TEST_F(MenuSceneFrame, AScreensTextRowsWriteItsShownTextPartsEveryFrameAndTheMouseHoversItsButton) {
  LoadPanel();
  MapPointer();
  panel_writes.clear();
  VelkoMenu_PushMenu(process, &kPanel);
  for (int i = 0; i < 3; ++i) Frame();
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), &kPanel);
  auto* layout = static_cast<MENU_LAYOUT*>(VelkoMenu_GetMenuScene(process));
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(VelkoMenu_GetLayoutBindings(layout), &kPanelBindings);
  const int32_t first = frame_number - 1;
  std::vector<uint32_t> parts_of_last_two;
  for (const PANEL_WRITE& w : panel_writes) {
    EXPECT_NE(w.part, kHiddenText) << "the hidden part is never written";
    if (w.frame >= first) parts_of_last_two.push_back(w.part);
  }
  EXPECT_EQ(parts_of_last_two, (std::vector<uint32_t>{kTitleText, kButtonText, kTitleText, kButtonText}))
      << "both shown parts in each of the last two frames";

  // The mouse on the button's box (canvas (0, 40)).
  GFX_SCENE_INSTANCE* scene = VelkoMenu_GetItemSceneByHash(layout, H("PANEL"));
  ASSERT_NE(scene, nullptr);
  const GFX_SCENE_TEXT* button = Gfx_FindSceneText(scene, H(u"BUTTON"));
  ASSERT_NE(button, nullptr);
  Mouse(320, 200);
  for (int i = 0; i < 3; ++i) Frame();
  const int32_t slot = process->pointer_controller >= 0 ? process->pointer_controller : 0;
  EXPECT_EQ(process->pointers[slot].hovered_item, button) << "the pointer's hovered part";
  EXPECT_EQ(process->pointers[slot].hovered_element, VelkoMenu_FindItem(layout, H("PANEL")));

  VelkoMenu_ResetStack(process, &kRoot);
  Frame();
}

}  // namespace menu_scene_frame_test
