/*
 * Checks the player event handlers through the event kind table, the way a clip reaches them: a
 * test builds an actor, fires an event with its payload and clip flags, and compares the actor's
 * flag words, ball, body or rumble afterwards. Effects that leave the actor, such as sounds,
 * moments, timers and spawned effects, go to service tables that record them in shared variables,
 * which the fixtures reset before each test. The match tests run the same events on the actors of
 * a started match, one of them by advancing a playing clip frame by frame. The last tests hold the
 * event rows against the kind table and the clip check against the payload sizes.
 */
#include "gameplay/players/events/event_handlers.h"

#include <gtest/gtest.h>

#include "gameplay/ball/contact/action_contacts.h"

#include <cstring>
#include <vector>

#include "engine/input/actor_controller.h"
#include "engine/memory/window.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/actors/core/actor_rumble.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/collision/limb_parts.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/players/court/court_fitting.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/events/category_handlers.h"
#include "gameplay/players/scripts/named_scripts.h"
#include "gameplay/players/sideline/side_records.h"
#include "gameplay/rules/court/post_up_start.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/user_setup.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/match_fixture.h"

namespace event_handlers_test {

constexpr uint32_t kNone = 0;  // the state has no descriptor

// Its members point at each other, so it must not be copied or moved once built. Category 0 leaves
// the state without a descriptor, and the user slot stays at -1 until a test that needs a user
// sets one.
struct ACTOR {
  ANIM_STATE state{};
  ANIM_STATE_DESC desc{};
  ACTOR_CONTROLLER controller{};
  PLAYER_ACTOR actor{};
  GAME_BALL ball{};
  explicit ACTOR(uint32_t category = kNone, uint32_t word1 = 0) {
    actor.kind = ACTOR_KIND_PLAYER;
    actor.anim_state = &state;
    actor.controller = &controller;
    controller.user_slot = -1;
    if (category != kNone) {
      desc.id = category << 24;
      state.desc = &desc;
    }
    state.flag_word1 = word1;
  }
  // Puts the ball on the actor's attachment list but leaves ball.holder alone, so a test that
  // depends on the holder sets that itself.
  void HoldBall() {
    ball.attachment = {ACTOR_ATTACHMENT_BALL, nullptr, &ball};
    actor.attachments = &ball.attachment;
  }
};

// Fires the event through the kind table, its payload in window pages (a
// payload reference is a 32-bit window pointer), on a bare clip.
void FireWords(int32_t id, ACTOR* a, const std::vector<uint32_t>& payload, uint32_t clip_b = 0, uint32_t clip_c = 0) {
  ANIM_CLIP clip{};
  clip.word_b = clip_b;
  clip.word_c = clip_c;
  ANIM_EVENT e{};
  e.id = id;
  // The copy below has no bound, and 64 bytes take sixteen words; the longest payload here has
  // five. An empty payload leaves the event's pointer at its default. Event, clip and words end
  // with this call, so a test whose handler keeps the event for later has to use FireIn with
  // storage of its own.
  uint32_t* words = static_cast<uint32_t*>(Window_AllocPages(64, 1));
  if (!payload.empty()) {
    std::memcpy(words, payload.data(), 4 * payload.size());
    e.payload = words;
  }
  Anim_GetEventKind(id)->handler(&e, &clip, &a->actor);
  Window_FreePages(words, 64);
}
// A given payload must have two words, because both are read even where the handler needs only the
// first.
void Fire(int32_t id, ACTOR* a, uint32_t clip_b = 0, uint32_t clip_c = 0, const uint32_t* payload = nullptr) {
  FireWords(id, a, payload ? std::vector<uint32_t>{payload[0], payload[1]} : std::vector<uint32_t>{}, clip_b, clip_c);
}
// Fires the clip's own event entry through the kind table.
void FireIn(const ANIM_CLIP* clip, const ANIM_EVENT* e, GAME_ACTOR* a) { Anim_GetEventKind(e->id)->handler(e, clip, a); }

// Payloads are lists of 32-bit words, so a float travels as its bit pattern: 2.0f goes in as
// 0x40000000, where a plain conversion would store 2.
uint32_t Bits(float f) {
  uint32_t w;
  std::memcpy(&w, &f, sizeof w);
  return w;
}

// (event, category, mirrored, word A before) -> word A after.
struct FLAG_CASE {
  const char* what;
  int32_t id;
  uint32_t category;
  int32_t mirrored;
  uint32_t before;
  uint32_t after;
};
// Both words are compared whole, so a row also proves which bits survive. In the first row 0x1187
// loses 0x187, keeps 0x1000 and gains 1, giving 0x1001; a mirrored clip swaps the added 1 and 2.
// The pairs for events 27 and 158 show that the busy step runs only while 0x20 is clear: with it
// set the hand bit 0x400000 survives, without it the hand bits go.
const FLAG_CASE kFlagCases[] = {
    {"23 plain adds 1", 23, kNone, 0, 0x187u | 0x1000u, 0x1001u},
    {"23 mirrored adds 2", 23, kNone, 1, 0x187u, 0x2u},
    {"24 plain adds 2", 24, kNone, 0, 0x80u, 0x2u},
    {"24 mirrored adds 1", 24, kNone, 1, 0x4u, 0x1u},
    {"15 sets the second-hand bit", 15, kNone, 0, 0x400000u, 0x800000u},
    {"15 mirrored sets the first", 15, kNone, 1, 0x800000u, 0x400000u},
    {"16 sets the first-hand bit", 16, kNone, 0, 0x800000u, 0x400000u},
    {"16 mirrored sets the second", 16, kNone, 1, 0x400000u, 0x800000u},
    {"17 clears both hands", 17, kNone, 0, 0xc00001u, 0x1u},
    {"27 sets 4, clears 100", 27, 0x05, 0, 0x100u, 0x4u},
    {"27 busy in category 24: 4 and 80, 100 cleared", 27, 0x24, 0, 0x20u | 0x100u | 0x400000u,
     0x20u | 0x4u | 0x80u | 0x400000u},
    // The move-bit group holds the busy bits: clearing it leaves the busy
    // step to set 0x20.
    {"27 in category 24 with 40: move bits cleared, then the busy step", 27, 0x24, 0, 0x40u | 0x200u,
     0x4u | 0x20u | 0x80u},
    {"27 in category 11, idle: busy step sets 20 and 80, hands cleared", 27, 0x11, 0, 0xc00000u,
     0x20u | 0x4u | 0x80u},
    {"27 outside the three categories: no busy step", 27, 0x02, 0, 0xc00000u, 0xc00004u},
    {"9 clears 2 in category 24", 9, 0x24, 0, 0x3u, 0x1u},
    {"9 outside category 24 nothing", 9, 0x25, 0, 0x3u, 0x3u},
    {"12 clears 1 in category 24", 12, 0x24, 0, 0x3u, 0x2u},
    {"36 sets 2000000", 36, kNone, 0, 0, 0x2000000u},
    {"37 clears 2000000", 37, kNone, 0, 0x2000001u, 0x1u},
    {"158 idle: busy step", 158, kNone, 0, 0x400000u, 0x20u},
    {"158 busy: nothing", 158, kNone, 0, 0x20u | 0x400000u, 0x20u | 0x400000u},
    {"158 with 40: move bits cleared, then the busy step", 158, kNone, 0, 0x40u | 0x80000000u, 0x20u},
};

TEST(EventHandlers, FlagWordsByEventCategoryAndMirror) {
  for (const FLAG_CASE& c : kFlagCases) {
    // Each row gets a new actor, so no bit carries over from one case to the next.
    ACTOR a(c.category, c.before);
    Fire(c.id, &a, c.mirrored ? ANIM_CLIP_MIRRORED : 0);
    EXPECT_EQ(a.state.flag_word1, c.after) << c.what;
  }
}

TEST(EventHandlers, BusyStepMarksPlayersOnly) {
  // The mark is shared by all actors, so it is cleared at the start, not to inherit one from an
  // earlier test, and at the end, not to leave one behind.
  Anim_ClearBusySeen();
  ACTOR ref;
  ref.actor.kind = ACTOR_KIND_REFEREE;
  Fire(158, &ref);
  // The referee goes through the busy step as well and gets 0x20; only the shared mark is withheld
  // from him.
  EXPECT_EQ(ref.state.flag_word1, 0x20u);
  EXPECT_EQ(Anim_GetBusySeen(), 0);
  ACTOR p;
  Fire(158, &p);
  EXPECT_EQ(Anim_GetBusySeen(), 1);
  Anim_ClearBusySeen();
}

// The end of the busy state clears both busy bits; the end of the flag-5
// phase clears bits 5, 7 and 8, sets bit 6 and stamps the time; the other
// bits stay.
TEST(EventHandlers, BusyEndAndFlagFivePhaseEnd) {
  // The second row traces both: 0x1a0 is bits 5, 7 and 8, so the busy end leaves 0x180, while the
  // phase end drops all three and sets 0x40. The third row shows that bit 6 is set even when no
  // phase was running.
  const struct {
    uint32_t before, busy_end, phase_end;
  } rows[] = {
      {0x60u, 0x0u, 0x40u},
      {0x1a0u | 0x400000u, 0x180u | 0x400000u, 0x40u | 0x400000u},
      {0x0u, 0x0u, 0x40u},
      {0x80000200u, 0x80000200u, 0x80000240u},
  };
  for (const auto& r : rows) {
    ACTOR a(3, r.before);
    Anim_EndBusy(&a.actor);
    EXPECT_EQ(a.state.flag_word1, r.busy_end) << std::hex << r.before;
    // A second actor, because both calls have to start from the same word.
    ACTOR b(3, r.before);
    // Set to something other than zero so that the stamp can be told from a state that was never
    // stamped.
    GameTimer_SetRootSeconds(2.5f);
    Anim_EndFlag5Phase(&b.actor);
    EXPECT_EQ(b.state.flag_word1, r.phase_end) << std::hex << r.before;
    EXPECT_EQ(b.state.state_stamp, 2.5f);
  }
  // The root clock is shared, so it goes back to zero for the tests that follow. The two calls
  // after it require that a null actor is accepted.
  GameTimer_SetRootSeconds(0.0f);
  Anim_EndBusy(nullptr);
  Anim_EndFlag5Phase(nullptr);
}

// Event 47 sets 0x10 in the second flag word and 46 takes it out, which is why they share one
// actor. For the side codes, mirroring moves the same code to the other side: event 75 writes 2 to
// side 0 on a plain clip and to side 1 on a mirrored one.
TEST(EventHandlers, WordBAndSideCodes) {
  ACTOR a;
  Fire(47, &a);
  EXPECT_EQ(a.state.flag_word2, 0x10u);
  Fire(46, &a);
  EXPECT_EQ(a.state.flag_word2, 0u);
  // (event, mirrored) -> (first side, second side).
  struct {
    int32_t id, mirrored, first, second;
  } const cases[] = {{75, 0, 2, 0}, {76, 0, 0, 2}, {75, 1, 0, 2}, {77, 0, 5, 0}, {80, 0, 0, 6}, {81, 1, 0, 3},
                     {86, 1, 1, 0}, {87, 0, 0, 5}, {87, 1, 5, 0}, {88, 0, 5, 0}, {89, 1, 0, 5}};
  for (const auto& c : cases) {
    ACTOR b;
    Fire(c.id, &b, c.mirrored ? ANIM_CLIP_MIRRORED : 0);
    EXPECT_EQ(b.state.side_contact[0], c.first) << c.id << " mirrored " << c.mirrored;
    EXPECT_EQ(b.state.side_contact[1], c.second) << c.id << " mirrored " << c.mirrored;
  }
}

// Both actors start with a request of 0, so the referee's 0 means that the event passed him by.
TEST(EventHandlers, RestartMotionForPlayersOnly) {
  ACTOR p, ref;
  ref.actor.kind = ACTOR_KIND_REFEREE;
  Fire(109, &p);
  Fire(109, &ref);
  EXPECT_EQ(p.actor.appearance.appearance_restart_request, 1);
  EXPECT_EQ(ref.actor.appearance.appearance_restart_request, 0);
}

// One ball carries its flags through the whole sequence, so the order of the events matters:
// 0x16000000 after 90 and 154, then 0x4000000 is gone after 155 and 159, and 160 takes out
// 0x2000000, leaving 0x10000000.
TEST(EventHandlers, BallMarks) {
  ACTOR a;
  Fire(90, &a);  // no ball: nothing to mark, no fault
  a.HoldBall();
  Fire(90, &a);
  Fire(154, &a);
  EXPECT_EQ(a.ball.flags, 0x16000000u);
  Fire(155, &a);
  Fire(159, &a);
  EXPECT_EQ(a.ball.flags, 0x12000000u);
  Fire(160, &a);
  EXPECT_EQ(a.ball.flags, 0x10000000u);
}

std::vector<uint32_t> sounds;
std::vector<std::pair<int32_t, int32_t>> posts;  // (0 shot type / 1 fanciness / 2 pending shooter, value)

// Records sounds and shot posts. The fixed seed makes the random choices repeat from run to run,
// and resetting the sound timer keeps a play in one test from silencing the start of the next.
struct EventHandlersSounds : ::testing::Test {
  void SetUp() override {
    sounds.clear();
    posts.clear();
    PLAYER_EVENT_SERVICES s{};
    s.play_sound = [](GAME_ACTOR*, uint32_t h) { sounds.push_back(h); };
    s.post_audio_shot_type = [](GAME_ACTOR*, int32_t v) { posts.push_back({0, v}); };
    s.post_shot_fanciness = [](GAME_ACTOR*, int32_t v) { posts.push_back({1, v}); };
    s.set_pending_shooter = [](GAME_ACTOR*) { posts.push_back({2, 0}); };
    Player_SetEventServices(&s);
    Player_ResetEventSoundTimer();
    Util_GetGameRandomGenerator().Seed(7);
  }
  void TearDown() override {
    Player_SetEventServices(nullptr);
    GameTimer_ResetTree();
  }
};

// Both actors use the same timer, hence at most one play in a frame although two events fire. The
// 90 frames span just under 3 s, so a gap of 0.6 s leaves room for five plays at most.
TEST_F(EventHandlersSounds, RandomSoundsShareOneGapAcrossActors) {
  ACTOR a, b;
  GameTimer_SetRootSeconds(10.0f);
  // Over 90 frames of 1/30 s, two actors fire 65, 66 and 67 every frame:
  // the plays stand at least 0.6 s apart, and some play.
  std::vector<float> at;
  for (int frame = 0; frame < 90; ++frame) {
    const size_t before = sounds.size();
    Fire(65 + frame % 3, &a);
    Fire(65 + (frame + 1) % 3, &b);
    ASSERT_LE(sounds.size(), before + 1) << "two plays in one frame";
    if (sounds.size() > before) at.push_back(frame / 30.0f);
    // Computed from the frame number instead of adding 1/30 each time, so rounding does not pile
    // up over the run; the 1e-4 below covers what is left.
    GameTimer_SetRootSeconds(10.0f + (frame + 1) / 30.0f);
  }
  ASSERT_GE(at.size(), 2u);
  for (size_t i = 1; i < at.size(); ++i) EXPECT_GE(at[i] - at[i - 1], 0.6f - 1e-4f);
  for (uint32_t h : sounds) EXPECT_TRUE(h == 0xb931fbb0u || h == 0xa150dedbu || h == 0x38d83a94u);
}

// The clock never moves here, so under the shared gap the second and third firing would be silent.
// Three equal entries show that the clip bit passes over both the gap and the random choice. Event
// 60 then plays its own sound at the same instant without that bit.
TEST_F(EventHandlersSounds, AlwaysBitPlaysTheFirstSoundEveryTime) {
  ACTOR a;
  for (int i = 0; i < 3; ++i) Fire(66, &a, 0, PLAYER_CLIP_ALWAYS_SOUND);
  EXPECT_EQ(sounds, (std::vector<uint32_t>{0xb931fbb0u, 0xb931fbb0u, 0xb931fbb0u}));
  Fire(60, &a);
  EXPECT_EQ(sounds.back(), 0x1566f99du);
}

// Event 117 carries a type and a fanciness word, and one firing can post twice: type 3 with
// fanciness 2 posts shot type 2 and then fanciness 1. Fanciness 0 posts none, and neither does 5
// in the row for type 37. Type 5 names the pending shooter instead of a shot type, and category
// 0x34 posts nothing at all.
TEST_F(EventHandlersSounds, ShotInformationMappings) {
  struct {
    uint32_t type, fancy, category;
    std::vector<std::pair<int32_t, int32_t>> posted;
  } const cases[] = {
      {1, 0, 0x05, {{0, 34}}},           {36, 0, 0x26, {{0, 0}}},     {3, 2, 0x05, {{0, 2}, {1, 1}}},
      {5, 4, 0x05, {{2, 0}, {1, 3}}},    {6, 0, 0x05, {{0, 4}}},      {35, 0, 0x05, {{0, 33}}},
      {37, 5, 0x05, {{0, 35}}},          {38, 1, 0x05, {{1, 0}}},     {2, 1, 0x34, {}},
  };
  for (const auto& c : cases) {
    posts.clear();
    ACTOR a(c.category);
    const uint32_t payload[2] = {c.type, c.fancy};
    Fire(117, &a, 0, 0, payload);
    EXPECT_EQ(posts, c.posted) << "type " << c.type << " category " << c.category;
  }
  // Event 144 puts both meanings in one word: 33 posts shot type 34, whereas 35 and 38 post
  // fanciness 0 and 3, that is, the value less 35. The category counts too, as 0 in category 0x26
  // posts type 0.
  struct {
    uint32_t value, category;
    std::pair<int32_t, int32_t> posted;
  } const types[] = {{0, 0x26, {0, 0}},  {33, 0x05, {0, 34}}, {13, 0x05, {0, 13}}, {14, 0x05, {0, 15}},
                     {32, 0x05, {0, 33}}, {34, 0x05, {0, 35}}, {35, 0x05, {1, 0}},  {38, 0x05, {1, 3}}};
  for (const auto& c : types) {
    posts.clear();
    ACTOR a(c.category);
    const uint32_t payload[2] = {c.value, 0};
    Fire(144, &a, 0, 0, payload);
    // Has to be an ASSERT, since the next line reads the first entry and an empty list would be
    // read past its end.
    ASSERT_EQ(posts.size(), 1u) << c.value;
    EXPECT_EQ(posts[0], c.posted) << c.value;
  }
}

// What the handlers handed to the later subsystems.
struct HEARD {
  std::vector<std::pair<int32_t, uint32_t>> moments;
  struct EFFECT {
    int32_t effect, slot;
    uint32_t word;
  };
  std::vector<EFFECT> court_effects;
  std::vector<uint32_t> crowd_calls;
  std::vector<uint32_t> run_effects;
  std::vector<GAME_ACTOR*> effect_actors;
  std::vector<const ANIM_EVENT*> effect_events;
  // Works the other way round from the lists: the test sets it, and the service hands it to the
  // handler as its answer. mascot_running below does the same.
  int32_t may_start = 0;
  struct TIMER {
    void (*callback)(uint32_t);
    float seconds;
    uint32_t argument;
  };
  // Recorded but not run: no time passes for these timers, and a test calls the callback itself
  // when it wants one to expire.
  std::vector<TIMER> timers;
  std::vector<std::pair<int32_t, std::vector<float>>> spawns;
  std::vector<std::vector<float>> scene_colours, arena_colours;
  std::vector<std::pair<GAME_ACTOR*, int32_t>> mascot_starts;
  int32_t mascot_running = 0;
  int32_t mascot_stops = 0;
};
// Shared because the service lambdas cannot capture. The fixture assigns a new HEARD before each
// test, so a field added to the struct is reset along with the rest.
HEARD heard;

// Builds the table of recording services. The lambdas look at heard when they are called, not when
// the table is made, so a test can change an answer after the services are installed.
PLAYER_EVENT_SERVICES Heard() {
  PLAYER_EVENT_SERVICES s{};
  s.play_sound = [](GAME_ACTOR*, uint32_t h) { sounds.push_back(h); };
  s.start_moment = [](int32_t m, uint32_t data) { heard.moments.push_back({m, data}); };
  s.request_court_effect = [](int32_t e, int32_t slot, uint32_t w) { heard.court_effects.push_back({e, slot, w}); };
  s.play_crowd_call = [](GAME_ACTOR*, uint32_t call) { heard.crowd_calls.push_back(call); };
  s.run_court_effect = [](uint32_t e, GAME_ACTOR* a, const ANIM_EVENT* ev) {
    heard.run_effects.push_back(e);
    heard.effect_actors.push_back(a);
    heard.effect_events.push_back(ev);
  };
  s.may_start_court_effect = [](uint32_t, GAME_ACTOR*, const ANIM_EVENT*) { return heard.may_start; };
  s.add_timed_callback = [](void (*cb)(uint32_t), float seconds, uint32_t arg) {
    heard.timers.push_back({cb, seconds, arg});
    return 1;
  };
  // The four floats are copied because the pointer need not stay valid after the call; the colour
  // services below do the same.
  s.spawn_arena_effect = [](int32_t index, const float p[4]) {
    heard.spawns.push_back({index, std::vector<float>(p, p + 4)});
  };
  s.set_scene_colour = [](uint32_t scene, uint32_t parameter, const float c[4]) {
    EXPECT_EQ(scene, PLAYER_EFFECT_SCENE);
    EXPECT_EQ(parameter, PLAYER_EFFECT_COLOUR_PARAMETER);
    heard.scene_colours.push_back(std::vector<float>(c, c + 4));
  };
  s.set_arena_effect_colour = [](const float c[4]) { heard.arena_colours.push_back(std::vector<float>(c, c + 4)); };
  s.start_mascot_effect = [](GAME_ACTOR* m, int32_t e) { heard.mascot_starts.push_back({m, e}); };
  s.is_mascot_effect_running = [](GAME_ACTOR*) { return heard.mascot_running; };
  s.stop_mascot_effect = [](GAME_ACTOR*) { ++heard.mascot_stops; };
  return s;
}

struct EventHandlersHeard : ::testing::Test {
  void SetUp() override {
    heard = HEARD{};
    sounds.clear();
    const PLAYER_EVENT_SERVICES s = Heard();
    Player_SetEventServices(&s);
    Util_GetGameRandomGenerator().Seed(11);
  }
  void TearDown() override {
    Player_SetEventServices(nullptr);
    // The effect slots outlive a test, while the actors they point to are locals of that test;
    // clearing the slots keeps the next one from meeting a pointer to a dead actor.
    for (int32_t i = 0; i < PLAYER_EFFECT_SLOTS; ++i) *Player_GetEffectSlot(i) = PLAYER_EFFECT_SLOT{};
  }
};

// The touch record lives in the touch state only; the side words are
// written everywhere.
TEST_F(EventHandlersHeard, TouchRecordMomentAndTouchRequestInTheTouchState) {
  for (int32_t touching = 0; touching < 2; ++touching) {
    ACTOR a;
    if (touching) a.state.desc = &Player_TouchState;
    a.controller.user_slot = 4;
    FireWords(87, &a, {0x55u});
    EXPECT_EQ(a.state.touch_flag, touching);
    EXPECT_EQ(a.state.touch_data, touching ? 0x55u : 0u);
    EXPECT_EQ(a.state.side_contact[1], 5);
    FireWords(89, &a, {});
    EXPECT_EQ(a.state.touch_flag, 0);
    FireWords(88, &a, {0x66u});
    EXPECT_EQ(a.state.touch_flag, touching);
    EXPECT_EQ(a.state.side_contact[0], 5);
    FireWords(1, &a, {0x77u});

    // 33 keeps the event's time and asks for the touch effect, unless the
    // clip also has event 34.
    CLIP_DESCRIPTION d = clip_fixture::Plain(31);
    d.events = {{33, 0.4f, {}}};
    clip_fixture::WINDOW_CLIP plain{d};
    d.events.push_back({34, 0.6f, {}});
    clip_fixture::WINDOW_CLIP with34{d};
    heard.court_effects.clear();
    // The clip with event 34 goes first, while the touch time is still 0; after the other clip the
    // time would already be set and prove nothing. FireIn is needed because the handler has to
    // find the neighbouring events in the clip itself.
    FireIn(with34.Clip(), Anim_FindEvent(with34.Clip(), 33), &a.actor);
    EXPECT_TRUE(heard.court_effects.empty());
    EXPECT_EQ(a.state.touch_time, 0.0f);
    FireIn(plain.Clip(), Anim_FindEvent(plain.Clip(), 33), &a.actor);
    EXPECT_FLOAT_EQ(a.state.touch_time, touching ? 0.4f : 0.0f);
    ASSERT_EQ(heard.court_effects.size(), 1u);
    EXPECT_EQ(heard.court_effects[0].effect, PLAYER_TOUCH_EFFECT);
    EXPECT_EQ(heard.court_effects[0].slot, 4);
    EXPECT_EQ(heard.court_effects[0].word, touching ? 0x66u : 0u);
  }
  // Event 1 started the moment once, in the touch state, with its data.
  EXPECT_EQ(heard.moments, (std::vector<std::pair<int32_t, uint32_t>>{{PLAYER_TOUCH_MOMENT, 0x77u}}));
}

TEST_F(EventHandlersHeard, CrowdCallForTheNamedPlayerOrTheUnnamedCallNobodyElseTakes) {
  PLAYERDATA row{};
  ACTOR a;
  a.actor.player = &row;
  const uint32_t own = Player_GetNameHash(&row);
  // A name word of 0 means an unnamed call, so a player whose own hash were 0 could not be told
  // from nobody, and the table would lose its sense.
  ASSERT_NE(own, 0u);
  // (call events of the clip as (call, name), the one fired) -> played.
  struct CASE {
    // A call named for another player stays silent. An unnamed one plays unless a different call
    // in the clip names this player, because that call is then the one for him; naming someone
    // else does not hold it back.
    const char* what;
    std::vector<std::pair<uint32_t, uint32_t>> calls;
    size_t fired;
    bool played;
  } const cases[] = {
      {"named for him", {{0xa1, own}}, 0, true},
      {"named for another", {{0xa1, own + 1}}, 0, false},
      {"unnamed, alone", {{0xa1, 0}}, 0, true},
      {"unnamed, another call names him", {{0xa1, 0}, {0xa2, own}}, 0, false},
      {"unnamed, another call names someone else", {{0xa1, 0}, {0xa2, own + 1}}, 0, true},
  };
  for (const CASE& c : cases) {
    CLIP_DESCRIPTION d = clip_fixture::Plain(31);
    for (size_t i = 0; i < c.calls.size(); ++i)
      d.events.push_back({101, 0.1f * static_cast<float>(i + 1), {c.calls[i].first, c.calls[i].second}});
    clip_fixture::WINDOW_CLIP clip{d};
    const ANIM_EVENT* e = Anim_FindEvent(clip.Clip(), 101);
    // Walks on to the entry that the row fires, since all of them share id 101 and the first
    // search returns only the earliest.
    for (size_t i = 0; i < c.fired; ++i) e = Anim_FindNextEvent(101, e);
    heard.crowd_calls.clear();
    FireIn(clip.Clip(), e, &a.actor);
    EXPECT_EQ(heard.crowd_calls, c.played ? std::vector<uint32_t>{c.calls[c.fired].first} : std::vector<uint32_t>{})
        << c.what;
  }
  ACTOR ref;
  ref.actor.kind = ACTOR_KIND_REFEREE;
  heard.crowd_calls.clear();
  // The same unnamed call, alone in its event, plays for a player, so the silence comes from the
  // actor's kind.
  FireWords(101, &ref, {0xa1, 0});
  EXPECT_TRUE(heard.crowd_calls.empty()) << "players only";
}

TEST_F(EventHandlersHeard, ScheduledEffectsRunAtOnceOrWaitARandomPartOfTheirDelay) {
  ACTOR a;
  // The payload is the effect and its delay in seconds. With no delay the effect runs even though
  // may_start is still 0, so that question is put only for a delayed start, as the next firing
  // shows.
  FireWords(139, &a, {5, Bits(0.0f)});
  EXPECT_EQ(heard.run_effects, std::vector<uint32_t>{5}) << "no delay: at once";
  FireWords(139, &a, {6, Bits(2.0f)});
  EXPECT_TRUE(heard.timers.empty()) << "the effect may not start";
  heard.may_start = 1;
  // A delayed effect keeps the clip's own event entry for its run.
  ANIM_CLIP clip{};
  // This entry and its page must live until the timer has run, because the effect receives this
  // very pointer. FireWords would not do, as its event is gone when it returns.
  ANIM_EVENT delayed{};
  delayed.id = 139;
  auto* words = static_cast<uint32_t*>(Window_AllocPages(64, 1));
  words[0] = 6;
  words[1] = Bits(2.0f);
  delayed.payload = words;
  FireIn(&clip, &delayed, &a.actor);
  FireWords(139, &a, {6, Bits(-1.0f)});
  ASSERT_EQ(heard.timers.size(), 1u) << "a negative delay schedules nothing";
  // The wait is a random part of the 2 s, so only its range can be checked, with the full delay
  // itself excluded.
  EXPECT_GE(heard.timers[0].seconds, 0.0f);
  EXPECT_LT(heard.timers[0].seconds, 2.0f);
  heard.timers[0].callback(heard.timers[0].argument);
  EXPECT_EQ(heard.run_effects, (std::vector<uint32_t>{5, 6})) << "the timer runs the effect";
  // Both for the acting actor and its event (the photo's subject and record).
  EXPECT_EQ(heard.effect_actors, (std::vector<GAME_ACTOR*>{&a.actor, &a.actor}));
  ASSERT_EQ(heard.effect_events.size(), 2u);
  EXPECT_NE(heard.effect_events[0], nullptr);
  EXPECT_EQ(heard.effect_events[1], &delayed);
  Window_FreePages(words, 64);
  heard.timers[0].callback(heard.timers[0].argument);
  EXPECT_EQ(heard.run_effects.size(), 2u) << "a timer runs its effect once";
  // A timer whose place was taken by sixteen later ones runs nothing.
  const auto stale = heard.timers[0];
  heard.timers.clear();
  for (int32_t i = 0; i < 16; ++i) FireWords(139, &a, {8, Bits(1.0f)});
  ASSERT_EQ(heard.timers.size(), 16u);
  stale.callback(stale.argument);
  EXPECT_EQ(heard.run_effects.size(), 2u);
  for (const auto& t : heard.timers) t.callback(t.argument);
  EXPECT_EQ(heard.run_effects.size(), 18u);

  // Never in the dunk contest.
  const int32_t type = GameMode_GetPlayType(), variant = GameMode_GetPlayVariant();
  GameMode_SetPlayType(4);
  GameMode_SetPlayVariant(2);
  ASSERT_EQ(GameMode_IsLocalVariant2(), 1);
  FireWords(139, &a, {7, Bits(0.0f)});
  GameMode_SetPlayType(type);
  GameMode_SetPlayVariant(variant);
  EXPECT_EQ(heard.run_effects.size(), 18u);
}

// The payload is the effect, the joint and an offset of (4, 5, 6). With a sine of 1 and a cosine
// of 0 the offset's z goes to world x and its x to minus world z: 10 + 6 = 16, 150 + 5 = 155 and
// -20 - 4 = -24. Mirroring negates the 4 before the turn, so z becomes -20 + 4 = -16.
TEST_F(EventHandlersHeard, SpawnedEffectsStandAtTheJointPlusTheTurnedOffset) {
  ACTOR a;
  ACTOR_MATRIX pose[ACTOR_POSE_JOINTS] = {};
  // Row 3 of a joint's matrix holds its position.
  pose[12].m[3][0] = 10.0f;
  pose[12].m[3][1] = 150.0f;
  pose[12].m[3][2] = -20.0f;
  a.actor.pose = pose;
  ANIM_PLAYER player{};
  player.sin_heading = 1.0f;  // a quarter turn
  player.cos_heading = 0.0f;
  a.actor.anim_player = &player;
  const std::vector<uint32_t> payload = {3, 12, Bits(4.0f), Bits(5.0f), Bits(6.0f)};
  FireWords(140, &a, payload);
  FireWords(140, &a, payload, ANIM_CLIP_MIRRORED);
  std::vector<uint32_t> outside = payload;
  // The first index past the last joint, so the check fails if the bound is off by one.
  outside[1] = ACTOR_POSE_JOINTS;
  FireWords(140, &a, outside);
  ASSERT_EQ(heard.spawns.size(), 2u) << "a joint outside the pose spawns nothing";
  EXPECT_EQ(heard.spawns[0].first, 3);
  EXPECT_EQ(heard.spawns[0].second, (std::vector<float>{10.0f + 6.0f, 155.0f, -20.0f - 4.0f, 1.0f}));
  EXPECT_EQ(heard.spawns[1].second, (std::vector<float>{10.0f + 6.0f, 155.0f, -20.0f + 4.0f, 1.0f}))
      << "mirrored: x of the offset negated";
}

TEST_F(EventHandlersHeard, EffectSlotsLinkByKindAndTheMascotPlaysItsSlotsEffect) {
  ACTOR a;
  FireWords(141, &a, {2});
  EXPECT_EQ(Player_GetEffectSlot(2)->actor, &a.actor);
  // A leftover time, there to show that linking the slot sets its timer back to 0.
  Player_GetEffectSlot(1)->timer = 3.0f;
  FireWords(141, &a, {1});
  EXPECT_EQ(Player_GetEffectSlot(1)->actor, &a.actor);
  EXPECT_EQ(Player_GetEffectSlot(1)->timer, 0.0f);
  // Kind 1 colours the effect with one of its three colours.
  ASSERT_EQ(heard.scene_colours.size(), 1u);
  EXPECT_EQ(heard.arena_colours, heard.scene_colours);
  const std::vector<std::vector<float>> colours = {{0xd5 / 255.0f, 0x3c / 255.0f, 0x3c / 255.0f, 1.0f},
                                                   {0xd5 / 255.0f, 0x78 / 255.0f, 0x2b / 255.0f, 1.0f},
                                                   {0x5d / 255.0f, 0x9b / 255.0f, 0xe4 / 255.0f, 1.0f}};
  // Which of the three comes up depends on the random draw, so each is accepted. The comparison is
  // exact, which works only while the handler derives its floats from the same bytes over 255.
  EXPECT_NE(std::find(colours.begin(), colours.end(), heard.scene_colours[0]), colours.end());
  FireWords(141, &a, {9});  // a kind without a slot
  FireWords(142, &a, {2});
  FireWords(142, &a, {1});
  EXPECT_EQ(Player_GetEffectSlot(2)->actor, nullptr);
  EXPECT_EQ(Player_GetEffectSlot(2)->off, 1);
  EXPECT_EQ(Player_GetEffectSlot(1)->actor, nullptr);
  EXPECT_EQ(Player_GetEffectSlot(1)->off, 0) << "the drink prop's slot keeps its off word";

  // The mascot: its court slot picks the effect; off stops a running one.
  STAFF_ACTOR mascot{};
  mascot.kind = ACTOR_KIND_MASCOT;
  ANIM_STATE state{};
  mascot.anim_state = &state;
  // Slots 1 and 2 are crossed: slot 1 plays effect 2 and slot 2 plays effect 1, while the others
  // play their own number.
  const int32_t effects[] = {0, 2, 1, 3, 4, 5};
  for (int32_t slot = 0; slot < 7; ++slot) {
    mascot.cleared_word = slot;
    ANIM_EVENT e{};
    e.id = 141;
    // Neither a clip nor a payload is given, so for the mascot the handler has to manage with the
    // actor alone.
    Anim_GetEventKind(141)->handler(&e, nullptr, &mascot);
  }
  ASSERT_EQ(heard.mascot_starts.size(), 6u) << "slot 6 has no effect";
  for (int32_t slot = 0; slot < 6; ++slot) EXPECT_EQ(heard.mascot_starts[slot].second, effects[slot]) << slot;
  ANIM_EVENT off{};
  off.id = 142;
  // The first off event finds nothing running and must not call the stop; the second does, so the
  // count ends at 1 and not 2.
  Anim_GetEventKind(142)->handler(&off, nullptr, &mascot);
  heard.mascot_running = 1;
  Anim_GetEventKind(142)->handler(&off, nullptr, &mascot);
  EXPECT_EQ(heard.mascot_stops, 1);
}

// This is event 144 again, whose values 59 to 61 stand for sounds and not for shot posts. Value 60
// plays two sounds in a fixed order. The last two rows repeat 60 and 59 in the move state and with
// no descriptor, where both stay silent.
TEST_F(EventHandlersHeard, ContactSoundsOnlyInTheSharedPathFamily) {
  struct {
    uint32_t value;
    const ANIM_STATE_DESC* desc;
    std::vector<uint32_t> played;
  } const cases[] = {{59, &State36, {0x59fcd713u}},
                     {61, &State39, {0x59fcd713u}},
                     {60, &State37A, {0x1d77ac2cu, 0x9d0c3115u}},
                     {60, &ANIM_STATE_MOVE, {}},
                     {59, nullptr, {}}};
  for (const auto& c : cases) {
    sounds.clear();
    ACTOR a;
    a.state.desc = c.desc;
    FireWords(144, &a, {c.value});
    EXPECT_EQ(sounds, c.played) << c.value;
  }
}

TEST(EventHandlers, ClearingTheContactChainFreesBothBodiesAndTheRing) {
  ACTOR a, b, c;
  COLLISION_BODY ba{}, bb{}, bc{};
  a.actor.body = &ba;
  b.actor.body = &bb;
  c.actor.body = &bc;
  for (COLLISION_BODY* body : {&ba, &bb, &bc}) {
    // Two flags and a priority, so the test can tell that only the hold flag and the priority are
    // taken back while the contact flag stays.
    body->flags = ANIM_HOLD_BODY_FLAG | COLLISION_BODY_CONTACTS;
    body->priority = 750;
  }
  GAME_ACTOR* ring[] = {&a.actor, &b.actor, &c.actor};
  // Links the three in a ring with b as a's partner. The event from a releases the hold on a and b
  // alone, yet it undoes the links of all three, so c keeps his hold flag but is no longer tied to
  // anyone.
  Actor_LinkActors(ring, 3);
  FireWords(145, &a, {});
  for (COLLISION_BODY* body : {&ba, &bb}) {
    EXPECT_EQ(body->flags, COLLISION_BODY_CONTACTS);
    EXPECT_EQ(body->priority, 0);
  }
  EXPECT_EQ(bc.flags & ANIM_HOLD_BODY_FLAG, ANIM_HOLD_BODY_FLAG) << "only the actor and his partner";
  for (COLLISION_BODY* body : {&ba, &bb, &bc}) EXPECT_EQ(body->linked_actor, nullptr);
  ACTOR loner;
  FireWords(145, &loner, {});  // no body: nothing
}

// The mark is left out only when three things come together: no holder, the move state, and mode
// flag 0x02. Each of the first three rows breaks just one of them and gets the mark. The last two
// rows meet all three, but their payload hash is one of two that are marked anyway.
TEST(EventHandlers, Event159SparesALooseBallUnderTheLocomotionSubMode) {
  struct {
    const char* what;
    bool held, locomotion;
    uint32_t mode_flags, hash;
    bool marked;
  } const cases[] = {
      {"held ball", true, true, 0x02, 0, true},
      {"loose, plain locomotion", false, true, 0x01, 0, true},
      {"loose, another state", false, false, 0x02, 0, true},
      {"loose, sub-mode 0x02", false, true, 0x02, 0x1234, false},
      {"loose, sub-mode, first kept hash", false, true, 0x02, 0x71d6dcecu, true},
      {"loose, sub-mode, second kept hash", false, true, 0x02, 0x09393d80u, true},
  };
  for (const auto& c : cases) {
    ACTOR a;
    // Needed in the loose rows too: the handler finds the ball through the attachment list, while
    // held or loose is decided by the holder set on the next line.
    a.HoldBall();
    a.ball.holder = c.held ? &a.actor : nullptr;
    a.state.desc = c.locomotion ? &ANIM_STATE_MOVE : &State36;
    a.state.locomotion_mode_flags = c.mode_flags;
    FireWords(159, &a, {c.hash});
    EXPECT_EQ((a.ball.flags & 0x2000000u) != 0, c.marked) << c.what;
  }
}

// ------------------------------------------------- in a match

class EventHandlersMatch : public match_fixture::MATCH_TEST {
 protected:
  // The match has to be running before the rumble is set up. Vibration is switched on for every
  // user, so a motor that stays idle is the handler's doing and not a user's setting.
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    for (int32_t u = 0; u < RUMBLE_USER_COUNT; ++u) GameMode_SetUserVibration(u, 1);
    Actor_ResetRumble();
  }
  void TearDown() override {
    Actor_ResetRumble();
    MATCH_TEST::TearDown();
  }
  // The strength of motor B the user's record runs, 0 idle.
  static uint16_t MotorB(int32_t user) {
    const RUMBLE_MOTOR& m = Actor_GetUserRumble(user)->motors[1];
    return m.timeLeft > 0.0f ? m.strength : 0;
  }
};

// In group 0 the index picks the row: the team-mate gets row index and the actor row index + 7, so
// index 1 gives rows 1 and 8, and index 3 gives nothing to either. In the other groups tried, 3
// and 11, the group number is itself the actor's row and the team-mate gets none. A row of -1 in
// the table stands for an idle motor.
TEST_F(EventHandlersMatch, TeamRumbleGivesTheTeamItsEffectAndTheActorHisOwn) {
  GAME_ACTOR* actor = Slot(Home(), 1);
  GAME_ACTOR* mate = Slot(Home(), 2);
  GAME_ACTOR* opponent = Slot(Away(), 1);
  actor->controller->user_slot = 0;
  mate->controller->user_slot = 1;
  opponent->controller->user_slot = 2;
  ANIM_EVENT e{};
  e.id = 110;
  uint32_t* words = static_cast<uint32_t*>(Window_AllocPages(64, 1));
  auto fire = [&](uint32_t group, uint32_t index) {
    // Each firing starts from idle motors; otherwise an effect of the case before could pass for
    // one of this case.
    Actor_ResetRumble();
    words[0] = group;
    words[1] = index;
    words[2] = Bits(0.5f);
    e.payload = words;
    Anim_GetEventKind(110)->handler(&e, nullptr, actor);
  };
  // (group, index) -> motor B of the actor's, the team-mate's and the
  // opponent's users.
  struct {
    uint32_t group, index;
    int32_t actor_row, mate_row;
  } const cases[] = {{0, 0, 7, 0}, {0, 1, 8, 1}, {0, 2, 9, 2}, {0, 3, -1, -1}, {3, 0, 3, -1}, {11, 2, 11, -1}};
  for (const auto& c : cases) {
    fire(c.group, c.index);
    const uint16_t none = 0;
    EXPECT_EQ(MotorB(0), c.actor_row < 0 ? none : Actor_GetRumbleEffect(c.actor_row)->strengthB) << c.group << c.index;
    EXPECT_EQ(MotorB(1), c.mate_row < 0 ? none : Actor_GetRumbleEffect(c.mate_row)->strengthB) << c.group << c.index;
    EXPECT_EQ(MotorB(2), none) << "never the other team";
  }
  // The length of the event: row 1 runs max(0.15, 0.5 - 0) = 0.5 s on motor B.
  fire(0, 1);
  EXPECT_FLOAT_EQ(Actor_GetUserRumble(1)->motors[1].timeLeft, 0.5f);
  Window_FreePages(words, 64);
}

// Plays the clip frame by frame where the other tests call the handler directly, so it also covers
// that the events fire at their times. A second actor plays the same clip in the move state and
// must keep a flag of 0 and no data throughout.
TEST_F(EventHandlersMatch, InTheTouchStateAClipsEvents87And89SetAndClearTheTouchFlag) {
  // Event 87 at 0.1 s with its data word, 89 at 0.3 s.
  CLIP_DESCRIPTION d = clip_fixture::Plain(31);
  d.events = {{87, 0.1f, {0xbeefu}}, {89, 0.3f, {}}};
  clip_fixture::WINDOW_CLIP clip{d};
  GAME_ACTOR* toucher = Slot(Home(), 1);
  GAME_ACTOR* mover = Slot(Away(), 1);
  Anim_SwitchState(toucher, &Player_TouchState);
  Anim_SwitchState(mover, &ANIM_STATE_MOVE);
  for (GAME_ACTOR* a : {toucher, mover}) Anim_PlayerStartClip(a->anim_player, clip.Clip(), 0.0f, 1.0f);
  constexpr float kFrame = 1.0f / 60.0f;
  std::vector<int32_t> flags;  // the toucher's flag each time it changed
  int32_t last = 0;
  // The -1 stands for never: a flag that did not change fails the lower bounds at the end.
  float raised_at = -1.0f, dropped_at = -1.0f;
  // Thirty frames of 1/60 s make 0.5 s, enough to pass both events at 0.1 and 0.3 s.
  for (int32_t frame = 0; frame < 30; ++frame) {
    GameTimer_StepRoot(kFrame);
    Player_AdvancePlayerAnimations();
    const float t = toucher->anim_player->layer_a->time;
    const int32_t flag = toucher->anim_state->touch_flag;
    // Only changes are noted, so the list {1, 0} expected below means raised once and dropped
    // once, with no flicker between.
    if (flag != last) {
      flags.push_back(flag);
      (flag ? raised_at : dropped_at) = t;
      if (flag) EXPECT_EQ(toucher->anim_state->touch_data, 0xbeefu);
      last = flag;
    }
    EXPECT_EQ(mover->anim_state->touch_flag, 0) << "outside the touch state";
  }
  EXPECT_EQ(flags, (std::vector<int32_t>{1, 0}));
  EXPECT_GE(raised_at, 0.1f);
  // An event fires on the first frame that reaches its time, so the change is seen less than one
  // frame late; the extra hundredth of a frame allows for rounding.
  EXPECT_LT(raised_at, 0.1f + kFrame * 1.01f);
  EXPECT_GE(dropped_at, 0.3f);
  EXPECT_LT(dropped_at, 0.3f + kFrame * 1.01f);
  EXPECT_EQ(mover->anim_state->touch_data, 0u);
}

TEST(EventHandlers, EveryRowIsTheKindTablesEntryWithItsClass) {
  int32_t rows = 0;
  auto check = [&rows](const PLAYER_EVENT_ROW& r) {
    const ANIM_EVENT_KIND* k = Anim_GetEventKind(r.id);
    // An ASSERT leaves only the lambda, not the test. The row then goes uncounted, so the total
    // compared after the loops fails too.
    ASSERT_NE(k, nullptr) << r.id;
    EXPECT_EQ(k->handler, r.handler) << r.id;
    EXPECT_EQ(k->flags & ANIM_EVENT_TAIL_SKIPPABLE, r.event_class) << r.id;
    EXPECT_EQ(Player_GetEventPayloadWords(r.id), r.payload_words) << r.id;
    ++rows;
  };
  for (const PLAYER_EVENT_ROW& r : PLAYER_EVENT_ROWS) check(r);
  for (const PLAYER_EVENT_ROW& r : PLAYER_CATEGORY_EVENT_ROWS) check(r);
  EXPECT_EQ(rows, PLAYER_EVENT_ROW_COUNT + PLAYER_CATEGORY_EVENT_ROW_COUNT);
  // The reactions of other modules keep their own entries.
  struct {
    int32_t id;
    ANIM_EVENT_HANDLER handler;
  } const others[] = {{34, &Player_OnEventBallRelease}, {35, &Player_OnEventBallCatch}, {43, &Player_OnEventHandOff},
                      {51, &Player_OnEventStateMark},   {143, &Player_OnEventAiCommand}, {169, &Player_OnEventStateHook},
                      {0, &Anim_IgnoreEvent},           {95, &Ball_OnAnimEvent95},
                      {105, &Ball_OnAnimEvent105},      {39, &Rules_OnAnimEvent39}};
  // Guards against a player row taking over an id that belongs to another module.
  for (const auto& o : others) EXPECT_EQ(Anim_GetEventKind(o.id)->handler, o.handler) << o.id;
  EXPECT_EQ(Player_GetEventPayloadWords(3), 0);
}

// A clip whose only event is the given one, its payload words right after
// the event list; the payload pointer can be moved to the block's last word.
struct PAYLOAD_CLIP {
  std::vector<uint8_t> bytes;
  explicit PAYLOAD_CLIP(int32_t id, int32_t words) {
    CLIP_DESCRIPTION d = clip_fixture::Plain(2);
    d.events = {{id, 0.0f, std::vector<uint32_t>(static_cast<size_t>(words), 7u)}};
    // EXPECT and not ASSERT, because ASSERT returns from the function, which a constructor does
    // not allow.
    EXPECT_TRUE(ClipWriter_Build(d, &bytes));
  }
  // The stored payload field of the first event, made to name the last word.
  void PointAtLastWord() {
    // A stored reference is the distance from its own field plus 1, so a field at 100 that names
    // 200 holds 101. The list is found by reversing that from the field at 48, and the new payload
    // reference is written the same way, 8 bytes into the first event.
    const uint32_t events_field = 48;
    uint32_t events;
    std::memcpy(&events, bytes.data() + events_field, 4);
    const uint32_t list = events_field + events - 1;
    const uint32_t field = list + 8;
    const uint32_t target = static_cast<uint32_t>(bytes.size()) - 4;
    const uint32_t v = target - field + 1;
    std::memcpy(bytes.data() + field, &v, 4);
  }
  int32_t Check() {
    // The check gets a copy in window pages, sized to the clip's exact length, so that it can tell
    // where the block ends. The result is kept before the pages are freed.
    void* pages = Window_AllocPages(bytes.size(), 1);
    std::memcpy(pages, bytes.data(), bytes.size());
    const int32_t ok = Anim_CheckClip(pages, bytes.size());
    Window_FreePages(pages, bytes.size());
    return ok;
  }
};

TEST(EventHandlers, TheClipCheckWantsThePayloadWordsTheHandlerReads) {
  // (event, payload words the handler reads)
  const int32_t cases[][2] = {{140, 5}, {110, 3}, {117, 2}, {101, 2}, {87, 1}, {165, 1}, {2, 0}, {3, 0}};
  for (const auto& c : cases) {
    // At least one word even for events that read none, so that there is a payload reference to
    // move.
    PAYLOAD_CLIP whole(c[0], std::max(c[1], 1));
    EXPECT_EQ(whole.Check(), 1) << c[0];
    PAYLOAD_CLIP last(c[0], std::max(c[1], 1));
    last.PointAtLastWord();
    // With the reference on the last word just 4 bytes remain. Event 87 reads one word and still
    // passes, and so do 2 and 3, which read none; event 140 wants five and has to be refused.
    EXPECT_EQ(last.Check(), c[1] <= 1 ? 1 : 0) << c[0] << ": one word left in the block";
  }
}

}  // namespace event_handlers_test

