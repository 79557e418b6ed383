// The registry's elements over a package of layouts: resolving, the image
// wait, the timer, auto-hide, commands, placement, packages and a random
// run against a model of the layers and pools.
#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "presentation/overlay/overlay_elements.h"
#include "presentation/overlay/overlay_packages.h"
#include "render/command/module_data.h"
#include "tests/support/overlay_layout_package.h"
#include "ui/layout/layout_format.h"
#include "ui/layout/layout_items.h"
#include "ui/menu/menu_process.h"
#include "ui/menu/ui_view.h"

namespace overlay_registry_test {

using layout_writer::LAYOUT;
using layout_writer::NAMED_LAYOUT;

constexpr uint32_t kContextA = "OVERLAY_TEST_A"_kzhash;
constexpr uint32_t kContextB = "OVERLAY_TEST_B"_kzhash;
constexpr uint32_t kCard = "ovl_card"_kzhash;    // in context A, a 1 s scene
constexpr uint32_t kLong = "ovl_long"_kzhash;    // in context B, a 4 s scene
constexpr uint32_t kNowhere = "ovl_nowhere"_kzhash;
constexpr uint32_t kSegment = "ovl_segment"_kzhash;

LAYOUT OneScene(const char16_t* scene, float end) {
  LAYOUT l;
  l.items.push_back(layout_writer::Scene("ITEM"_kzhash, scene, 1, 0.0f, end));
  l.items.push_back(layout_writer::Segment(kSegment, 0, 180, 0, 180, 1));
  return l;
}

// Portraits and logos as the test makes them available.
struct IMAGES {
  int32_t portraits = 0, logos = 0;
} images;
const void* Portrait(const PLAYERDATA*) { return images.portraits ? &images : nullptr; }
int32_t Logo(const TEAMDATA*) { return images.logos; }
int32_t NoMatchTeam(const TEAMDATA*) { return 0; }

struct OverlayRegistry : ::testing::Test {
  OVERLAY_MANAGER* m = Overlay_GetManager();
  std::unique_ptr<overlay_test::PACKAGE> a, b;
  MENU_PROCESS process = {};

  void SetUp() override {
    overlay_test::PACKAGE::ResetRegistry();
    a = std::make_unique<overlay_test::PACKAGE>();
    ASSERT_EQ(a->Load(kContextA, "ovl_a.iff",
                      overlay_test::PACKAGE::Build({{u"ovl_card", OneScene(u"ovl_card_scene", 1.0f)}},
                                                   {{u"ovl_card_scene", 1.0f}}, {})),
              1);
    ASSERT_EQ(a->Load(kContextB, "ovl_b.iff",
                      overlay_test::PACKAGE::Build({{u"ovl_long", OneScene(u"ovl_long_scene", 4.0f)}},
                                                   {{u"ovl_long_scene", 4.0f}}, {})),
              1);
    OVERLAY_REGISTRY_SERVICES s;
    s.Overlay_GetPlayerPortrait = &Portrait;
    s.GameText_IsTeamLogoLoaded = &Logo;
    s.Overlay_IsMatchTeam = &NoMatchTeam;
    Overlay_SetRegistryServices(&s);
    images = IMAGES{};
    Overlay_Init(m, kContextA, kContextB);
    process.frame_seconds = 0.25f;
  }
  void TearDown() override {
    Overlay_Shutdown(m);
    *m = OVERLAY_MANAGER{};
    Overlay_SetRegistryServices(nullptr);
    a.reset();
  }
  void Update(float dt = 0.25f) {
    process.frame_seconds = dt;
    Overlay_Update(m, &process, dt, 0);
  }
  int32_t Records() {
    int32_t n = 0;
    for (OVERLAY_ELEMENT* layer : m->layers)
      for (OVERLAY_ELEMENT* e = layer; e; e = e->next) ++n;
    return n;
  }
  // The name's record that is not hidden, in layer order; null when none.
  OVERLAY_ELEMENT* Live(uint32_t name) {
    for (OVERLAY_ELEMENT* layer : m->layers)
      for (OVERLAY_ELEMENT* e = layer; e; e = e->next)
        if (e->name_hash == name && !(e->flags & OVERLAY_FLAG_HIDDEN)) return e;
    return nullptr;
  }
  int32_t Free() {
    int32_t n = 0;
    for (OVERLAY_ELEMENT* e = m->free_head; e; e = e->next) ++n;
    return n;
  }
};

TEST_F(OverlayRegistry, AShownLayoutIsReadyTheUpdateAfterItsShowAndOneFoundNowhereHidesItself) {
  EXPECT_EQ(m->contexts_present, 1);
  OVERLAY_ELEMENT* card = Overlay_Show(m, kCard, 1);
  OVERLAY_ELEMENT* long_one = Overlay_Show(m, kLong, 2);
  OVERLAY_ELEMENT* nowhere = Overlay_Show(m, kNowhere, 0);
  ASSERT_TRUE(card && long_one && nowhere);
  // The show resolves once: the layouts are found, nothing is bound yet.
  EXPECT_EQ(card->state, OVERLAY_STATE_WAIT_IMAGES);
  EXPECT_EQ(card->context_hash, kContextA);
  EXPECT_EQ(long_one->context_hash, kContextB);
  EXPECT_EQ(card->layout, nullptr);
  EXPECT_EQ(nowhere->state, OVERLAY_STATE_WAIT_IMAGES);  // the game has not started: no wait for contexts
  Update();
  EXPECT_EQ(card->state, OVERLAY_STATE_READY);
  ASSERT_NE(card->layout, nullptr);
  EXPECT_EQ(card->layout->name_hash, kCard);
  EXPECT_TRUE(card->flags & OVERLAY_FLAG_STARTED);
  EXPECT_EQ(Overlay_FindElement(m, kNowhere, nullptr), nullptr);  // hidden in state 4, removed the same update
  EXPECT_EQ(Free(), OVERLAY_ELEMENT_POOL - 2);
  // No directory lists it: no package of its own.
  EXPECT_EQ(Overlay_LoadElementPackage(m, kNowhere), 0);
  EXPECT_EQ(Overlay_IsElementPackageListed(m, kNowhere), 0);
}

TEST_F(OverlayRegistry, TheImageWaitHoldsForEveryListedPortraitAndLogo) {
  OVERLAY_ELEMENT* e = Overlay_Show(m, kCard, 1);
  const int32_t player = 0, team = 0, other_team = 0;
  Overlay_SetPlayerParameter(&e->parameters, "PLAYER"_kzhash, reinterpret_cast<const PLAYERDATA*>(&player), 0, 0);
  Overlay_SetTeamParameter(&e->parameters, "TEAM"_kzhash, reinterpret_cast<const TEAMDATA*>(&team), 0);
  Overlay_ApplyElementParameters(e);
  int32_t count = 0;
  EXPECT_EQ(Overlay_GetPendingPortraitOwner(&count), kCard);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(Overlay_GetPendingLogoOwner(&count), kCard);
  // A second element cannot take the lists another owns.
  OVERLAY_ELEMENT* other = Overlay_Show(m, kLong, 1);
  Overlay_SetTeamParameter(&other->parameters, "TEAM"_kzhash, reinterpret_cast<const TEAMDATA*>(&other_team), 0);
  Overlay_ApplyElementParameters(other);
  EXPECT_EQ(Overlay_GetPendingLogoOwner(&count), kCard);
  EXPECT_EQ(count, 1);
  for (int i = 0; i < 3; ++i) Update();
  EXPECT_EQ(e->state, OVERLAY_STATE_WAIT_IMAGES);
  EXPECT_EQ(other->state, OVERLAY_STATE_READY);  // it listed nothing
  images.portraits = 1;
  Update();
  EXPECT_EQ(e->state, OVERLAY_STATE_WAIT_IMAGES);  // the logo is still missing
  images.logos = 1;
  Update();
  EXPECT_EQ(e->state, OVERLAY_STATE_READY);
  EXPECT_TRUE(e->flags & OVERLAY_FLAG_IMAGES_READY);
  // Hiding gives the lists up.
  Overlay_HideElement(e);
  EXPECT_EQ(Overlay_GetPendingLogoOwner(nullptr), 0u);
  EXPECT_EQ(Overlay_GetPendingPortraitOwner(nullptr), 0u);

  // The next owner's lists hold 10 portraits and 9 logos; the rest are
  // not listed.
  const int32_t players[12] = {}, teams[11] = {};
  for (const int32_t& p : players)
    Overlay_SetPlayerParameter(&other->parameters, 100 + static_cast<uint32_t>(&p - players),
                               reinterpret_cast<const PLAYERDATA*>(&p), 0, 0);
  for (const int32_t& t : teams)
    Overlay_SetTeamParameter(&other->parameters, 200 + static_cast<uint32_t>(&t - teams),
                             reinterpret_cast<const TEAMDATA*>(&t), 0);
  Overlay_ApplyElementParameters(other);
  EXPECT_EQ(Overlay_GetPendingPortraitOwner(&count), kLong);
  EXPECT_EQ(count, OVERLAY_PENDING_PORTRAITS);
  EXPECT_EQ(Overlay_GetPendingLogoOwner(&count), kLong);
  EXPECT_EQ(count, OVERLAY_PENDING_LOGOS);
}

TEST_F(OverlayRegistry, TheTimerHidesAtTheFirstUpdateBelowZeroAndAFinishedLayoutHidesWhenAsked) {
  OVERLAY_ELEMENT* timed = Overlay_Show(m, kLong, 1);
  timed->display_time_left = 0.75f;
  timed->flags &= ~OVERLAY_FLAG_AUTO_HIDE;
  Update();  // resolves and runs its first 0.25 s
  Update();
  Update();
  EXPECT_FLOAT_EQ(timed->display_time_left, 0.0f);
  EXPECT_FALSE(timed->flags & OVERLAY_FLAG_HIDDEN);
  Update();
  EXPECT_EQ(Overlay_FindElement(m, kLong, nullptr), nullptr);  // below zero: hidden and removed

  // The 1 s card hides by itself once its layout finished, not before; a
  // command current (finished or not) keeps it.
  OVERLAY_ELEMENT* card = Overlay_Show(m, kCard, 1);
  int32_t updates = 0;
  while (Overlay_FindElement(m, kCard, nullptr) && updates < 40) {
    Update();
    ++updates;
  }
  EXPECT_EQ(updates, 5);  // ready at the first, its 1 s over four, seen finished at the fifth
  card = Overlay_Show(m, kCard, 1);
  Overlay_QueueCommand(card, OVERLAY_COMMAND_WAIT, 0.25f, 0, 0, nullptr, nullptr);
  for (int i = 0; i < 20; ++i) Update();
  EXPECT_EQ(Overlay_FindElement(m, kCard, nullptr), card);
}

int32_t finishes = 0, starts = 0;
void Finished(OVERLAY_ELEMENT*) { ++finishes; }
void Started(OVERLAY_ELEMENT*) { ++starts; }

TEST_F(OverlayRegistry, CommandsWaitForTheLayoutUnlessTheirDelayIsZeroAndFinishOnce) {
  OVERLAY_ELEMENT* e = Overlay_Show(m, kLong, 1);
  Update();
  ASSERT_NE(e->layout, nullptr);
  e->flags &= ~OVERLAY_FLAG_AUTO_HIDE;
  finishes = starts = 0;
  // Delay 0 on a playing layout: finished at the first update after it starts.
  Overlay_QueueCommand(e, OVERLAY_COMMAND_PLAY, 0.0f, kSegment, 0, &Started, &Finished);
  Update();  // started
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(finishes, 0);
  Update();
  EXPECT_EQ(finishes, 1);
  EXPECT_FALSE(VelkoMenu_IsLayoutFinished(e->layout));
  // It stays current and is not finished again on later updates.
  for (int i = 0; i < 4; ++i) Update();
  EXPECT_EQ(finishes, 1);
  EXPECT_NE(e->current_command, nullptr);
  // A delay above 0 waits while the 4 s layout still plays.
  finishes = 0;
  Overlay_QueueCommand(e, OVERLAY_COMMAND_PLAY, 0.25f, kSegment, 0, nullptr, &Finished);
  Update();
  int32_t waited = 0;
  while (!finishes && waited < 40) {
    Update();
    ++waited;
  }
  EXPECT_EQ(finishes, 1);
  EXPECT_TRUE(VelkoMenu_IsLayoutFinished(e->layout));
  EXPECT_GE(waited, 11);  // the segment's 3 s at 0.25 s an update
  // Kind 5 hides when the queue reaches it, after a wait.
  Overlay_QueueCommand(e, OVERLAY_COMMAND_WAIT, 0.5f, 0, 0, nullptr, nullptr);
  Overlay_QueueCommand(e, OVERLAY_COMMAND_HIDE, 0.0f, 0, 0, nullptr, nullptr);
  Update();  // the wait starts
  Update();
  EXPECT_FALSE(e->flags & OVERLAY_FLAG_HIDDEN);
  Update();  // 0.5 s exceeded at the third: the hide starts and hides
  Update();
  EXPECT_EQ(Overlay_FindElement(m, kLong, nullptr), nullptr);
  EXPECT_EQ(Free(), OVERLAY_ELEMENT_POOL);
}

TEST_F(OverlayRegistry, AShownNameKeepsItsRecordTimerAndCommandsAndAFullPoolRefusesEvenIt) {
  OVERLAY_ELEMENT* card = Overlay_Show(m, kCard, 2);
  card->display_time_left = 5.0f;
  Overlay_QueueCommand(card, OVERLAY_COMMAND_WAIT, 1.0f, 0, 0, nullptr, nullptr);
  Update();
  const float left = card->display_time_left;
  const OVERLAY_COMMAND* current = card->current_command;
  int32_t layer = -1;
  EXPECT_EQ(Overlay_Show(m, kCard, 0), card);
  EXPECT_EQ(Overlay_FindElement(m, kCard, &layer), card);
  EXPECT_EQ(layer, 2);
  EXPECT_EQ(card->display_time_left, left);
  EXPECT_EQ(card->current_command, current);
  // Fill the pool: then even the shown name answers null.
  for (uint32_t n = 1; Free() > 0; ++n) ASSERT_NE(Overlay_Show(m, 1000 + n, 3), nullptr);
  EXPECT_EQ(Overlay_Show(m, kCard, 2), nullptr);
  EXPECT_EQ(Overlay_Show(m, 9999, 2), nullptr);
  EXPECT_EQ(Records(), OVERLAY_ELEMENT_POOL);
  // The next update removes the 49 found nowhere; the card stays.
  Update();
  EXPECT_EQ(Records(), 1);
  EXPECT_EQ(Overlay_FindElement(m, kCard, nullptr), card);
}

TEST_F(OverlayRegistry, TheNewScorebugNameFindsTheFirstShownOfItsFour) {
  const uint32_t bug8090 = Util_HashWideString(u"GreatestPlayersScorebug8090", KZHASH_NO_LIMIT);
  const uint32_t bug6070 = Util_HashWideString(u"GreatestPlayersScorebug6070", KZHASH_NO_LIMIT);
  EXPECT_EQ(Overlay_FindElementByName(nullptr), nullptr);
  EXPECT_EQ(Overlay_FindElementByName(u"NewScorebug"), nullptr);
  OVERLAY_ELEMENT* late = Overlay_Show(m, bug8090, 0);
  EXPECT_EQ(Overlay_FindElementByName(u"NewScorebug"), late);
  OVERLAY_ELEMENT* early = Overlay_Show(m, bug6070, 0);
  EXPECT_EQ(Overlay_FindElementByName(u"NewScorebug"), early);
  Overlay_HideElement(early);
  EXPECT_EQ(Overlay_FindElementByName(u"NewScorebug"), late);
  EXPECT_EQ(Overlay_FindElementByName(u"ovl_card"), nullptr);
  OVERLAY_ELEMENT* card = Overlay_Show(m, kCard, 3);
  EXPECT_EQ(Overlay_FindElementByName(u"ovl_card"), card);
}

TEST_F(OverlayRegistry, AnchorsKeepTheTitleSafeMarginsAndALayoutShiftsByTheHandComputedAmount) {
  struct CASE {
    int32_t anchor;
    float dx, dy;  // in units of the horizontal and vertical margins
    int32_t cx, cy;
  } cases[] = {{0, 0, 0, 0, 0},  {1, 1, -1, 1, 2}, {2, 0, -1, 0, 2}, {3, -1, -1, 2, 2}, {4, 1, 0, 1, 0},
               {5, 0, 0, 0, 0},  {6, -1, 0, 2, 0}, {7, 1, 1, 1, 1},  {8, 0, 1, 0, 1},   {9, -1, 1, 2, 1}};
  // The horizontal margin is 64 on the widescreen layout, 48 on the other.
  GFX_DISPLAY_MODE& display = Gfx_GetModuleData()->display_settings;
  const GFX_DISPLAY_MODE kept = display;
  for (const auto& [wide, mx] : {std::pair{1, 64.0f}, std::pair{0, 48.0f}}) {
    display.wide = wide;
    display.width = 1280;
    display.height = 720;
    ASSERT_EQ(VelkoMenu_IsWidescreen(), wide);
    for (const CASE& c : cases) {
      float x = 10.0f, y = 20.0f;
      int32_t cx = -1, cy = -1;
      Overlay_ComputeAnchorOffset(c.anchor, &x, &y, &cx, &cy);
      EXPECT_FLOAT_EQ(x, 10.0f + c.dx * mx) << c.anchor << " wide " << wide;
      EXPECT_FLOAT_EQ(y, 20.0f + c.dy * 36.0f) << c.anchor << " wide " << wide;
      EXPECT_EQ(cx, c.cx) << c.anchor;
      EXPECT_EQ(cy, c.cy) << c.anchor;
    }
  }
  display = kept;

  // A 1280 x 720 view (y up) and a 200 x 50 box at (-100, 0).
  OVERLAY_ELEMENT e{};
  e.scale = 1.0f;
  const float view[4] = {-640.0f, 360.0f, 640.0f, -360.0f}, box[4] = {-100.0f, 0.0f, 200.0f, 50.0f};
  float sx = 0, sy = 0;
  e.anchor = 0;
  EXPECT_EQ(Overlay_PlaceLayoutElement(&e, view, box, &sx, &sy), 0);
  e.anchor = 9;  // right, bottom
  EXPECT_EQ(Overlay_PlaceLayoutElement(&e, view, box, &sx, &sy), 1);
  EXPECT_FLOAT_EQ(sx, -640.0f + 0.95f * 1280.0f + 100.0f - 200.0f);
  EXPECT_FLOAT_EQ(sy, -360.0f + 0.05f * 720.0f - 0.0f + 50.0f);
  e.anchor = 1;  // left, top, with offsets as fractions of the view
  e.offset_x = 0.1f;
  e.offset_y = -0.25f;
  Overlay_PlaceLayoutElement(&e, view, box, &sx, &sy);
  EXPECT_FLOAT_EQ(sx, -640.0f + 0.05f * 1280.0f + 100.0f + 0.1f * 1280.0f);
  EXPECT_FLOAT_EQ(sy, -360.0f + 0.95f * 720.0f - 0.25f * 720.0f);
  e.anchor = 5;  // centre, at scale 2: the view is halved first
  e.offset_x = e.offset_y = 0.0f;
  e.scale = 2.0f;
  Overlay_PlaceLayoutElement(&e, view, box, &sx, &sy);
  EXPECT_FLOAT_EQ(sx, -320.0f + 0.5f * 640.0f + 100.0f - 100.0f);
  EXPECT_FLOAT_EQ(sy, -180.0f + 0.5f * 360.0f + 25.0f);
}

// A random run of shows, hides, updates and parameter sets against a
// model: every record is in exactly one of the layers or the free list,
// the parameter pool loses exactly what the live records hold, and a name
// is found exactly while the model has a record of it.
TEST_F(OverlayRegistry, ARandomRunKeepsTheLayersFreeListAndPoolsAsTheModelSays) {
  const uint32_t names[] = {kCard, kLong, kNowhere, 11, 12, 13, 14, 15};
  struct MODEL_RECORD {
    int32_t layer;
    bool hidden;
    int32_t parameters;
  };
  std::multimap<uint32_t, MODEL_RECORD> model;
  uint32_t seed = 12345;
  const auto next = [&seed](uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };
  for (int32_t step = 0; step < 3000; ++step) {
    const uint32_t name = names[next(8)];
    switch (next(5)) {
      case 0:
      case 1: {
        const int32_t layer = static_cast<int32_t>(next(4));
        // A new record unless the name has a live one, in any layer.
        const OVERLAY_ELEMENT* first = Live(name);
        const bool fresh = first == nullptr;
        OVERLAY_ELEMENT* e = Overlay_Show(m, name, layer);
        if (static_cast<int32_t>(model.size()) == OVERLAY_ELEMENT_POOL) {
          ASSERT_EQ(e, nullptr);
        } else {
          ASSERT_NE(e, nullptr);
          if (fresh) {
            ASSERT_NE(e, first);
            e->flags &= ~OVERLAY_FLAG_AUTO_HIDE;  // they stay until hidden
            model.insert({name, {layer, false, 0}});
          } else {
            ASSERT_EQ(e, first);
          }
        }
        break;
      }
      case 2: {
        // The name's live record is the one hidden, wherever a hidden one
        // of the name lies; a name has one live record at most.
        const bool was_live = Live(name) != nullptr;
        Overlay_Hide(m, name);
        ASSERT_EQ(Live(name), nullptr) << step;
        if (!was_live) break;
        for (auto [it, end] = model.equal_range(name); it != end; ++it)
          if (!it->second.hidden) {
            it->second.hidden = true;
            break;
          }
        break;
      }
      case 3: {
        OVERLAY_ELEMENT* e = Live(name);
        if (!e) break;
        const uint32_t parameter = 1 + next(4);
        const bool had = Overlay_FindParameter(e->parameters, parameter) != nullptr;
        const int32_t free_before = Overlay_CountFreeParameters();
        Overlay_SetElementValue(&e->parameters, parameter, step);
        for (auto [it, end] = model.equal_range(name); it != end; ++it)
          if (!it->second.hidden && !had && free_before > 0) ++it->second.parameters;
        break;
      }
      default: {
        Update();
        // Hidden records go; the nowhere element hides itself at its first update.
        for (auto it = model.begin(); it != model.end();)
          it = it->second.hidden || it->first == kNowhere || it->first <= 15 ? model.erase(it) : std::next(it);
        break;
      }
    }
    ASSERT_EQ(Records() + Free(), OVERLAY_ELEMENT_POOL) << step;
    ASSERT_EQ(Records(), static_cast<int32_t>(model.size())) << step;
    int32_t per_layer[OVERLAY_LAYERS] = {};
    for (const auto& [n, r] : model) ++per_layer[r.layer];
    for (int32_t l = 0; l < OVERLAY_LAYERS; ++l) {
      int32_t n = 0;
      for (const OVERLAY_ELEMENT* e = m->layers[l]; e; e = e->next, ++n) ASSERT_TRUE(!e->next || e->next->previous == e);
      ASSERT_EQ(n, per_layer[l]) << step << " layer " << l;
    }
    int32_t held = 0;
    for (const auto& [n, r] : model) held += r.parameters;
    ASSERT_EQ(Overlay_CountFreeParameters(), OVERLAY_PARAMETER_POOL - held) << step;
    for (uint32_t n : names) ASSERT_EQ(Overlay_FindElement(m, n, nullptr) != nullptr, model.count(n) > 0) << step << " " << n;
  }
}

}  // namespace overlay_registry_test
