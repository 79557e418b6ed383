/*
 * Checks how animation events act when their outcome depends on the actor's animation category, by
 * firing one event at a hand-built actor and comparing the routines it reached with the expected
 * ones. The fixture installs services whose recorded routines append to one shared log, while two
 * more shared variables supply the answers about the pair record. SetUp resets all three and
 * installs the services before a test fires anything, and TearDown takes the services out again.
 * Vibration is not logged; the tests read the user's motor time instead.
 */
#include "gameplay/players/events/category_handlers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/actor_rumble.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/state/anim_state.h"
#include "engine/memory/window.h"
#include "league/game_mode/settings/user_setup.h"
#include "tests/support/clip_fixture.h"

namespace category_handlers_test {

// At namespace scope because the service lambdas capture nothing and so could not reach a fixture
// member; the two pair variables below stand here for the same reason.
std::vector<std::string> calls;
int32_t pair_active = 0;
GAME_ACTOR* pair_partner = nullptr;

// The members point at each other, so an ACTOR has to stay where it was built: a copy would still
// refer to the first one's state. The category is the top byte of the descriptor id, so 0x2c gives
// 0x2c000000.
struct ACTOR {
  ANIM_STATE state{};
  ANIM_STATE_DESC desc{};
  ACTOR_CONTROLLER controller{};
  PLAYER_ACTOR actor{};
  explicit ACTOR(uint32_t category, int32_t user = 0) {
    actor.kind = ACTOR_KIND_PLAYER;
    actor.anim_state = &state;
    actor.controller = &controller;
    controller.user_slot = user;
    desc.id = category << 24;
    state.desc = &desc;
  }
};

// Looks at motor 0 alone, so an effect that ran just the other motor would read as 0.
int32_t Running(int32_t user) { return Actor_GetUserRumble(user)->motors[0].timeLeft > 0.0f ? 1 : 0; }

struct CategoryHandlers : ::testing::Test {
  ACTOR_RUMBLE_SERVICES rumble{};
  void SetUp() override {
    calls.clear();
    pair_active = 0;
    pair_partner = nullptr;
    PLAYER_CATEGORY_SERVICES s{};
// The field's name becomes the logged text, so the strings the tests expect must match the service
// names letter by letter.
#define REC1(name) s.name = [](GAME_ACTOR*) { calls.push_back(#name); }
    REC1(Ball_OnTipEvent);
    REC1(Ball_OnMoveEndEvent);
    REC1(Anim_OnCatchHandEvent);
    REC1(Anim_StartTimedLayer);
    REC1(Anim_AimClipTravel);
    REC1(MultiAnim_OnDefaultMoveEnd);
    REC1(Rules_OnMoveEndEvent);
    REC1(Rules_OnMoveWindowEvent);
    REC1(MultiAnim_OnPairStepEvent);
#undef REC1
    s.Anim_IsInState2E = [](const GAME_ACTOR*) { return 1; };
    s.MultiAnim_IsPairRecordActive = [](const GAME_ACTOR*) { return pair_active; };
    s.MultiAnim_GetPairFirstPartner = [](const GAME_ACTOR*) { return pair_partner; };
    s.MultiAnim_TestHandOffPair = [](GAME_ACTOR*) { return 1; };
    s.MultiAnim_SetPairReady = [](GAME_ACTOR*, int32_t r) { calls.push_back("ready " + std::to_string(r)); };
    // This 3 comes back as the log entry "partner 3", which shows that the pending value is what
    // reaches the start routine.
    s.MultiAnim_GetPendingPartner = [](const GAME_ACTOR*) { return 3; };
    s.MultiAnim_StartPendingPartner = [](GAME_ACTOR*, int32_t r) { calls.push_back("partner " + std::to_string(r)); };
    Player_SetCategoryServices(&s);
    rumble.is_controller_slot_in_use = [](int32_t) { return 1; };
    rumble.set_vibration = [](int32_t, uint16_t, uint16_t) {};
    Actor_SetRumbleServices(&rumble);
    // User 0 is the default of ACTOR, so his is the vibration that has to be on.
    GameMode_SetUserVibration(0, 1);
    Actor_ResetRumble();
  }
  void TearDown() override {
    Actor_ResetRumble();
    Actor_SetRumbleServices(nullptr);
    Player_SetCategoryServices(nullptr);
  }
  // Fires the event on a payload-less entry (or one word) with a bare clip.
  static void Fire(int32_t id, ACTOR* a, const ANIM_CLIP* clip = nullptr, int32_t payload = -1, float time = 0.0f) {
    ANIM_CLIP bare{};
    ANIM_EVENT e{};
    e.id = id;
    e.time = time;
    // A negative payload means none, because 0 is itself a word that event 165 is tested with. The
    // words are valid only during the handler call, as the page is freed right after it.
    uint32_t* words = static_cast<uint32_t*>(Window_AllocPages(16, 1));
    if (payload >= 0) {
      words[0] = static_cast<uint32_t>(payload);
      e.payload = words;
    }
    Anim_GetEventKind(id)->handler(&e, clip ? clip : &bare, &a->actor);
    Window_FreePages(words, 16);
  }
};

// Event 165 takes its mode from the payload: 1 ends in the same calls as event 7 and 2 in the same
// call as event 6, while 0 and 6 call nothing.
TEST_F(CategoryHandlers, ModesOfEvents5To7And165) {
  // (event, payload, category) -> the routine called, "" none.
  struct {
    int32_t id, payload;
    uint32_t category;
    const char* call;
  } const cases[] = {
      {5, -1, 0x14, ""},  {5, -1, 0x2c, ""},  {7, -1, 0x14, "Anim_OnCatchHandEvent"},
      {7, -1, 0x2c, "Ball_OnTipEvent"},     {6, -1, 0x15, "Anim_StartTimedLayer"},
      {6, -1, 0x2e, "Anim_AimClipTravel"},  {165, 1, 0x14, "Anim_OnCatchHandEvent"},
      {165, 1, 0x2c, "Ball_OnTipEvent"},    {165, 2, 0x15, "Anim_StartTimedLayer"},
      {165, 6, 0x14, ""},  {165, 0, 0x14, ""},
  };
  for (const auto& c : cases) {
    calls.clear();
    ACTOR a(c.category);
    // An arbitrary pattern that must come out unchanged: these events may call a routine but not
    // touch the flag word.
    a.state.flag_word1 = 0x1234u;
    Fire(c.id, &a, nullptr, c.payload);
    const std::vector<std::string> want = *c.call ? std::vector<std::string>{c.call} : std::vector<std::string>{};
    EXPECT_EQ(calls, want) << c.id << " payload " << c.payload;
    EXPECT_EQ(a.state.flag_word1, 0x1234u);
  }
}

TEST_F(CategoryHandlers, Event14EndsTheMoveThenStopsTheUsersVibration) {
  struct {
    uint32_t category;
    const char* call;
  } const cases[] = {{0x29, "Ball_OnMoveEndEvent"}, {0x2a, "Ball_OnMoveEndEvent"}, {0x30, "Rules_OnMoveEndEvent"},
                     {0x60, "MultiAnim_OnDefaultMoveEnd"}};
  for (const auto& c : cases) {
    calls.clear();
    ACTOR a(c.category);
    Actor_StartRumble(&a.actor, 8, 2.0f);
    // Without a vibration running first, the 0 expected after the event would prove nothing.
    ASSERT_EQ(Running(0), 1);
    Fire(14, &a);
    EXPECT_EQ(calls, std::vector<std::string>{c.call}) << c.category;
    EXPECT_EQ(Running(0), 0) << c.category;
  }
  // In category 0x34 the event takes bit 0 out of the state flags and leaves bit 1, so 0x3 becomes
  // 0x2.
  ACTOR lock(0x34);
  lock.state.state_flags = 0x3u;
  Fire(14, &lock);
  EXPECT_EQ(lock.state.state_flags, 0x2u);
}

TEST_F(CategoryHandlers, Event31VibratesUnlessTheClipCarries114To116) {
  auto plain = clip_fixture::Plain(4);
  clip_fixture::WINDOW_CLIP without(plain);
  auto with115 = clip_fixture::Plain(4);
  with115.events.push_back({115, 0.05f, {}});
  clip_fixture::WINDOW_CLIP with(with115);

  // The silent clip goes first because nothing resets the motors between the two firings: a
  // vibration already running would spoil the check for 0.
  ACTOR a(0x05);
  Fire(31, &a, with.Clip(), -1, 0.25f);
  EXPECT_EQ(Running(0), 0);
  Fire(32, &a, without.Clip(), -1, 0.5f);
  EXPECT_EQ(Running(0), 1);
}

TEST_F(CategoryHandlers, Event42ByKindCategoryAndPairRecord) {
  ACTOR ref(0x4b);
  ref.actor.kind = ACTOR_KIND_REFEREE;
  ref.state.state_flags = 0x1u;
  Fire(42, &ref);
  EXPECT_EQ(ref.state.state_flags, 0u);
  EXPECT_TRUE(calls.empty());

  // One player goes through three steps with his bit 0 carried along: an active record without a
  // partner changes nothing, one with a partner marks the pair ready and keeps the bit, and an
  // inactive record clears it although a partner is still set.
  ACTOR p(0x4b);
  p.state.state_flags = 0x1u;
  pair_active = 1;  // active, but no partner
  Fire(42, &p);
  EXPECT_EQ(p.state.state_flags, 0x1u);
  EXPECT_TRUE(calls.empty());
  ACTOR partner(0x4b);
  pair_partner = &partner.actor;
  Fire(42, &p);
  EXPECT_EQ(calls, std::vector<std::string>{"ready 1"});
  EXPECT_EQ(p.state.state_flags, 0x1u);
  pair_active = 0;  // inactive record: the lock goes
  Fire(42, &p);
  EXPECT_EQ(p.state.state_flags, 0u);

  calls.clear();
  // Here the rules routine takes the event and the bit stays, although the record is still
  // inactive, which cleared it in category 0x4b.
  ACTOR w(0x26);
  w.state.state_flags = 0x1u;
  Fire(42, &w);
  EXPECT_EQ(calls, std::vector<std::string>{"Rules_OnMoveWindowEvent"});
  EXPECT_EQ(w.state.state_flags, 0x1u);
}

// Event 28 reads the release kinds (0x2000 shot at the event, 0x4000 dunk)
// from the clip flag word; the same bits of word B are its speed scale.
TEST_F(CategoryHandlers, Event28StartsThePendingPartnerOnAShotOrDunkClip) {
  // The last row has both bits in word B and none in word C, so a handler reading the wrong word
  // would start the partner. 0x1000 is a neighbouring bit that must not count.
  struct {
    uint32_t word_b, word_c;
    int32_t starts;
  } const cases[] = {{0, 0x2000u, 1}, {0, 0x4000u, 1}, {0, 0x1000u, 0}, {0x6000u, 0, 0}};
  for (const auto& c : cases) {
    calls.clear();
    ACTOR a(0x27);
    ANIM_CLIP clip{};
    clip.word_b = c.word_b;
    clip.word_c = c.word_c;
    Fire(28, &a, &clip);
    EXPECT_EQ(calls, c.starts ? std::vector<std::string>{"partner 3"} : std::vector<std::string>{})
        << std::hex << c.word_b << " " << c.word_c;
  }
}

TEST_F(CategoryHandlers, Event52StopsVibrationInEveryCategory) {
  for (uint32_t category : {0x2fu, 0x24u, 0x25u, 0x4du, 0x48u, 0x2au, 0x07u}) {
    ACTOR a(category);
    // Preset so that each clearing shows. In 0x25 the post flags 0xff lose bit 3 and give 0xf7,
    // and flag word 2 loses 0x10000 and gains bit 0, hence exactly 1.
    a.state.flag_word2 = 0x10000u;
    Anim_PostWords(&a.state)->post_flags = 0xffu;
    a.state.partner = &a.actor;
    Actor_StartRumble(&a.actor, 8, 2.0f);
    Fire(52, &a);
    EXPECT_EQ(Running(0), 0) << category;
    EXPECT_EQ(a.state.flag_word2 & 0x10000u, 0u) << category;
    if (category == 0x25) {
      EXPECT_EQ(Anim_PostWords(&a.state)->post_flags, 0xf7u);
      EXPECT_EQ(a.state.flag_word2, 1u);
    }
    if (category == 0x2a) {
      EXPECT_EQ(a.state.partner, nullptr);
    }
  }
}

}  // namespace category_handlers_test
