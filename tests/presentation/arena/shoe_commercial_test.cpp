// The shoe commercial on the writer's default league: who plays, the shoe
// it lends and takes back, what it loads and unloads and in which order,
// how its groups start and its ball flies, and when it ends.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/hash/name_hash.h"
#include "engine/resource/resource_registry.h"
#include "engine/text/string.h"
#include "league/records/player_data.h"
#include "league/records/small_records.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_lookup.h"
#include "league/roster/uniform_lookup.h"
#include "gameplay/anim/clip/anim_multi_clip.h"
#include "presentation/arena/commercial/shoe_commercial.h"
#include "tests/support/menu_input_fixture.h"
#include "ui/menu/menu_frame.h"
#include "ui/menu/menu_hooks.h"
#include "ui/menu/menu_input.h"
#include "ui/menu/menu_process.h"
#include "tests/league/roster_fixture.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/disk_audio.h"
#include "audio/sound/sound_handlers.h"
#include "audio/sound/voice.h"
#include "audio/voice/voice_engine.h"
#include "render/scene/scene_handlers.h"
#include "tests/support/package_test_fixture.h"
#include "ui/layout/layout_handler.h"
#include "tests/support/resource_registry_reset.h"
#include "tools/anim/commercial_clips.h"
#include "tools/roster/roster_writer.h"

namespace shoe_commercial_test {

std::vector<std::string> trace;
int32_t career_id = -1;
uint32_t draw_value = 0;
float floor_height = 0.0f;
int32_t menu_done = 0;
int32_t music_context = 2;  // the front end's
void* closing_menu = nullptr;
std::map<uint32_t, const ANIM_CLIP*> clips;
std::map<uint32_t, const ANIM_MULTI_CLIP*> shared;

std::string Narrow(const char16_t* s) {
  std::string out;
  for (; s && *s; ++s) out.push_back(static_cast<char>(*s));
  return out;
}

ARENA_COMMERCIAL_SERVICES Recorder() {
  ARENA_COMMERCIAL_SERVICES s;
  s.GameMode_GetCareerPlayerId = [] { return career_id; };
  s.random = [] { return draw_value++; };
  s.Loading_LoadStaticContext = [](KZRESOURCECONTEXT*, uint32_t hash, const char16_t* path) {
    char text[16];
    std::snprintf(text, sizeof text, "%08x", hash);
    trace.push_back("load " + Narrow(path) + " " + text);
    return 1;
  };
  s.Loading_WaitForAll = [] { trace.push_back("wait"); };
  s.Loading_UnloadContextByHash = [](uint32_t hash) {
    char text[16];
    std::snprintf(text, sizeof text, "%08x", hash);
    trace.push_back(std::string("unload ") + text);
  };
  s.GameLoader_GetStylePackage = [](int32_t style) {
    static const char* names[] = {"s0.iff", "s1.iff", "s2.iff", "s3.iff", "s4.iff", "s5.iff", "s6.iff"};
    return names[style];
  };
  s.GameLoader_GetVariantPackage = [](int32_t variant, int32_t style) {
    static char names[3][7][16];
    std::snprintf(names[variant][style], 16, "v%d_%d.iff", variant, style);
    return static_cast<const char*>(names[variant][style]);
  };
  s.find_animation = [](uint32_t name) {
    auto it = clips.find(name);
    return it == clips.end() ? nullptr : it->second;
  };
  s.find_shared_animation = [](uint32_t name) {
    auto it = shared.find(name);
    return it == shared.end() ? nullptr : static_cast<const void*>(it->second);
  };
  s.floor_height = [] { return floor_height; };
  s.VelkoMenu_FindLayout = [](uint32_t name, uint32_t) {
    return name == ARENA_COMMERCIAL_MENU_RESOURCE ? closing_menu : nullptr;
  };
  s.closing_menu_done = [](void*) { return menu_done; };
  s.ScriptBind_RaiseGameEventEx = [](int32_t e) { trace.push_back("event " + std::to_string(e)); };
  s.Audio_SetMusicContext = [](int32_t c) {
    music_context = c;
    trace.push_back("music context " + std::to_string(c));
  };
  s.VelkoMenu_PushMenu = [](MENU_PROCESS*, const MENU_DEFINITION*) { trace.push_back("push"); };
  s.VelkoMenu_PopMenu = [](MENU_PROCESS*) { trace.push_back("pop"); };
  s.cast_model_create = [](int32_t entry, MATCH_PLAYER*) { trace.push_back("model " + std::to_string(entry)); };
  s.cast_model_release = [](int32_t entry) { trace.push_back("release " + std::to_string(entry)); };
  s.queue_net_animation = [](int32_t kind, int32_t value, uint32_t flags) {
    trace.push_back("net " + std::to_string(kind) + " " + std::to_string(value) + " " + std::to_string(flags));
  };
  return s;
}

class Commercial : public ::testing::Test {
 protected:
  void SetUp() override {
    RosterData_Init();
    ASSERT_EQ(RosterData_LoadFrom(RosterWriter_SavedForm(roster_fixture::DefaultBlob()).data(), 1), 1);
    trace.clear();
    clips.clear();
    shared.clear();
    draw_value = 0;
    floor_height = 0.0f;
    menu_done = 0;
    closing_menu = nullptr;
    Arena_BuildShoeCommercialStatics();
    services = Recorder();
    Arena_SetShoeCommercialServices(&services);
    career = RosterData_GetPlayer(0);
    ASSERT_NE(career, nullptr);
    career_id = career->unique_id;
  }
  void TearDown() override {
    if (Arena_ShoeCommercialIsActive()) Arena_ShoeCommercialEnd(nullptr);
    Arena_SetShoeCommercialServices(nullptr);
    RosterData_ClearWriteLocks();
    RosterData_Init();
  }
  // Gives roster row `index` the unique id and, when valid, the matching
  // id key at +28.
  static PLAYERDATA* Star(int32_t index, int32_t id, bool valid = true) {
    PLAYERDATA* p = RosterData_GetPlayer(index);
    p->unique_id = static_cast<uint16_t>(id);
    p->word28 = (p->word28 & 0xffff0000u) | static_cast<uint16_t>(valid ? id : id + 1);
    RosterData_ClearPlayerIdCache();
    return p;
  }
  ARENA_COMMERCIAL_SERVICES services;
  PLAYERDATA* career = nullptr;
};

// Who plays each cast entry: a star stands when he exists, is valid and is
// not of status 1; any fault on the first attempt gives the career player;
// without a career player random roster players are drawn.
TEST_F(Commercial, CastResolutionFollowsTheStarsTheCareerPlayerAndRandomDraws) {
  struct CASE {
    const char* what;
    bool present, valid, status1, with_career;
    bool expect_star, expect_career;
  };
  const CASE cases[] = {
      {"a named star present and valid", true, true, false, true, true, false},
      {"missing: the career player", false, true, false, true, false, true},
      {"status 1 on the first attempt", true, true, true, true, false, true},
      {"a changed id word at +28", true, false, false, true, false, true},
      {"no career player: a random roster player", false, true, false, false, false, false},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    RosterData_Init();
    ASSERT_EQ(RosterData_LoadFrom(RosterWriter_SavedForm(roster_fixture::DefaultBlob()).data(), 1), 1);
    career = RosterData_GetPlayer(0);
    career_id = c.with_career ? career->unique_id : 30001;  // an id no row holds
    PLAYERDATA* star = c.present ? Star(5, 1259, c.valid) : nullptr;
    if (star && c.status1) star->word32 = (star->word32 & ~(3u << 5)) | (1u << 5);
    ARENA_COMMERCIAL_STATE& st = const_cast<ARENA_COMMERCIAL_STATE&>(Arena_GetShoeCommercial());
    st.cast[1] = ARENA_COMMERCIAL_CAST_ENTRY{};
    st.cast[1].player_id = 1259;
    draw_value = 7;
    Arena_ShoeCommercialResolveCast(1);
    const ARENA_COMMERCIAL_CAST_ENTRY& e = st.cast[1];
    ASSERT_NE(e.player, nullptr);
    EXPECT_NE(e.team, nullptr);
    EXPECT_NE(e.uniform, nullptr);
    EXPECT_EQ(e.resolved_id, e.player->unique_id);
    if (c.expect_star) {
      EXPECT_EQ(e.player, star);
    }
    if (c.expect_career) {
      EXPECT_EQ(e.player, career);
    }
    if (!c.expect_star && !c.expect_career) {
      EXPECT_NE(e.player, career);
      EXPECT_GT(draw_value, 7u) << "drawn from the roster";
    }
  }
}

// An empty roster never ends the draws by itself: after (count + 4) draws
// the entry stays empty and its group's slots start nothing.
TEST_F(Commercial, AnEmptyRosterLeavesTheEntryEmptyAfterBoundedDraws) {
  RosterData_Init();  // no roster installed: no players at all
  career_id = 5;
  ARENA_COMMERCIAL_STATE& st = const_cast<ARENA_COMMERCIAL_STATE&>(Arena_GetShoeCommercial());
  st.cast[0] = ARENA_COMMERCIAL_CAST_ENTRY{};
  st.cast[0].player_id = ARENA_COMMERCIAL_FEATURED;
  draw_value = 0;
  Arena_ShoeCommercialResolveCast(0);
  EXPECT_EQ(st.cast[0].player, nullptr);
  EXPECT_EQ(st.cast[0].resolved_id, 0);
  EXPECT_LE(draw_value, 4u);
}

// A roster in which no player can be dressed (no team owns a default
// uniform) never accepts an attempt: each entry stops after exactly
// (count + 4) draws and stays empty, its slots start nothing, and the
// scene still plays through every group to its end.
TEST_F(Commercial, AnUndressableRosterEndsEachEntrysDrawsAndTheSceneStillEnds) {
  for (int32_t i = 0; i < RosterData_GetTableCount(ROSTER_TABLE_UNIFORMS); ++i)
    static_cast<UNIFORMDATA*>(RosterData_GetTableRecord(ROSTER_TABLE_UNIFORMS, i))->team_id = 0xfffe;
  const uint32_t count = static_cast<uint32_t>(RosterData_GetPlayerCount());
  ASSERT_GT(count, 0u);
  const uint32_t shoe = career->word152;
  draw_value = 0;
  Arena_ShoeCommercialStart(nullptr, 5, 0x321, u"S");
  EXPECT_EQ(draw_value, ARENA_COMMERCIAL_CAST * (count + 4)) << "each entry's draws are bounded";
  const ARENA_COMMERCIAL_STATE& st = Arena_GetShoeCommercial();
  for (const ARENA_COMMERCIAL_CAST_ENTRY& e : st.cast) {
    EXPECT_EQ(e.player, nullptr);
    EXPECT_EQ(e.resolved_id, 0);
  }
  EXPECT_EQ(st.featured, nullptr);
  EXPECT_EQ(career->word152, shoe) << "no featured player, no shoe lent";
  EXPECT_EQ(Arena_GetShoeCommercialIterator()->First(), nullptr);
  ASSERT_TRUE(st.begun);
  int32_t frames = 0;
  while (Arena_ShoeCommercialIsActive() && frames < 100) {
    Arena_ShoeCommercialUpdate(1.0f / 60.0f);
    ++frames;
    for (const ARENA_COMMERCIAL_CAST_ENTRY& e : st.cast) EXPECT_FALSE(e.active);
  }
  EXPECT_FALSE(Arena_ShoeCommercialIsActive()) << "ended after group 7 without a closing menu";
  EXPECT_LE(frames, ARENA_COMMERCIAL_GROUPS + 2);
  EXPECT_EQ(std::count_if(trace.begin(), trace.end(), [](const std::string& t) { return t.rfind("model ", 0) == 0; }),
            0);
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "event 307"), ARENA_COMMERCIAL_GROUPS);
}

// The shoe is lent only to a writable record and given back at clean-up;
// the shoe name keeps 16 characters and its terminator.
TEST_F(Commercial, TheFeaturedShoeIsSwappedAndRestoredOnlyWhenWritable) {
  const uint32_t before = career->word152;
  Arena_ShoeCommercialStart(nullptr, 5, 0x321, u"AN EXTREMELY LONG SHOE NAME");
  EXPECT_EQ(std::u16string(Arena_ShoeCommercialGetShoeName()), u"AN EXTREMELY LON");
  EXPECT_EQ((career->word152 >> 12) & 7u, 5u);
  EXPECT_EQ(career->word152 & 0xfffu, 0x321u);
  EXPECT_EQ(career->word152 & ~0x7fffu, before & ~0x7fffu) << "only the shoe bits";
  Arena_ShoeCommercialEnd(nullptr);
  EXPECT_EQ(career->word152, before);

  RosterData_PushWriteLock(1);
  Arena_ShoeCommercialStart(nullptr, 5, 0x321, u"X");
  EXPECT_EQ(career->word152, before) << "a locked record keeps its shoe";
  Arena_ShoeCommercialEnd(nullptr);
  EXPECT_EQ(career->word152, before);
}

// The packages load in the table's order, the commercial's own first and
// waited for, then the career team's uniform and logo and the uniform
// parts the four players' uniforms mark; the unloads run in reverse.
TEST_F(Commercial, PackagesLoadAndUnloadInTheirOrder) {
  // Three stars on three other teams, so that each wears his own uniform.
  std::vector<const TEAMDATA*> teams{RosterData_GetPlayerTeam(career)};
  for (int32_t row = 1, found = 0; found < 3 && row < RosterData_GetPlayerCount(); ++row) {
    const TEAMDATA* t = RosterData_GetPlayerTeam(RosterData_GetPlayer(row));
    if (!t || !RosterData_GetDefaultTeamUniform(1, t) || std::find(teams.begin(), teams.end(), t) != teams.end())
      continue;
    teams.push_back(t);
    Star(row, Arena_GetShoeCommercialCastIds()[1 + found++]);
  }
  ASSERT_EQ(teams.size(), 4u);
  // Four different uniforms: styles and eras that name distinct parts.
  const int32_t styles[4] = {1, 2, 2, 6};
  const int32_t eras[4] = {0, 1, 0, 3};  // era 3 lies outside the variant table
  Arena_ShoeCommercialStart(nullptr, 1, 2, u"S");
  const ARENA_COMMERCIAL_STATE& st = Arena_GetShoeCommercial();
  for (int32_t i = 0; i < 4; ++i) ASSERT_NE(st.cast[i].player, nullptr) << i;
  Arena_ShoeCommercialEnd(nullptr);

  // Give each cast member's team default away uniform the style and era.
  for (int32_t i = 0; i < 4; ++i) {
    UNIFORMDATA* u = const_cast<UNIFORMDATA*>(st.cast[i].uniform);
    u->word4 = (u->word4 & ~(7u << 9)) | (static_cast<uint32_t>(styles[i]) << 9);
    u->word52 = (u->word52 & 0x3fffffffu) | (static_cast<uint32_t>(eras[i]) << 30);
  }
  trace.clear();
  Arena_ShoeCommercialStart(nullptr, 1, 2, u"S");
  std::vector<std::string> loads;
  for (const std::string& t : trace)
    if (t.rfind("load ", 0) == 0 || t == "wait") loads.push_back(t);
  const ARENA_COMMERCIAL_PACKAGE* p = Arena_GetShoeCommercialPackages();
  ASSERT_GE(loads.size(), 14u);
  EXPECT_EQ(loads[0], "load shoecommercialsequence.iff 42be78b2");
  EXPECT_EQ(loads[1], "wait");
  for (int32_t i = 1; i < 11; ++i) {
    char hash[16];
    std::snprintf(hash, sizeof hash, "%08x", p[i].context_hash);
    EXPECT_EQ(loads[1 + i], "load " + Narrow(p[i].file) + " " + hash);
  }
  EXPECT_EQ(loads[12].substr(loads[12].size() - 8), "4743e164");
  EXPECT_EQ(loads[13].substr(loads[13].size() - 8), "fd936591");
  // Marked parts: styles 1, 2, 6 and the variants (era 0, style 1),
  // (era 1, style 2), (era 0, style 2); none for the era outside the table.
  std::vector<std::string> parts;
  for (size_t i = 14; i < loads.size(); ++i)
    if (loads[i].rfind("load ", 0) == 0) parts.push_back(loads[i]);
  std::vector<std::string> names;
  for (const std::string& t : parts) names.push_back(t.substr(5, t.find(' ', 5) - 5));
  EXPECT_EQ(names, (std::vector<std::string>{"s1.iff", "s2.iff", "s6.iff", "v0_1.iff", "v0_2.iff", "v1_2.iff"}));
  for (size_t i = 0; i < parts.size(); ++i) {
    char hash[16];
    std::snprintf(hash, sizeof hash, "%08x", Util_HashString(names[i].c_str(), KZHASH_NO_LIMIT));
    EXPECT_EQ(parts[i].substr(parts[i].size() - 8), hash) << "named by the package name's hash";
  }

  trace.clear();
  Arena_ShoeCommercialEnd(nullptr);
  std::vector<std::string> unloads;
  for (const std::string& t : trace)
    if (t.rfind("unload ", 0) == 0) unloads.push_back(t.substr(7));
  ASSERT_EQ(unloads.size(), 6u + 13u);
  for (size_t i = 0; i < 6; ++i) {
    char hash[16];
    std::snprintf(hash, sizeof hash, "%08x", Util_HashString(names[5 - i].c_str(), KZHASH_NO_LIMIT));
    EXPECT_EQ(unloads[i], hash);
  }
  for (int32_t i = 0; i < 13; ++i) {
    char hash[16];
    std::snprintf(hash, sizeof hash, "%08x", p[12 - i].context_hash);
    EXPECT_EQ(unloads[6 + i], hash) << "the fixed packages in reverse";
  }
}

// A uniform or logo code longer than the name buffer is cut there, and
// the other code's package keeps its own name.
TEST_F(Commercial, ALongUniformOrLogoCodeIsCutToTheNameBuffer) {
  TEAMDATA* team = RosterData_GetPlayerTeam(career);
  ASSERT_NE(team, nullptr);
  UNIFORMDATA* home = RosterData_GetDefaultTeamUniform(0, team);
  ASSERT_NE(home, nullptr);
  // The long text inside the window (the roster's own text block holds it
  // as a stored reference), with a mark past the buffer's length.
  std::u16string longest(200, u'a');
  longest[ARENA_COMMERCIAL_FILE_CHARACTERS] = u'Z';
  auto* text = static_cast<char16_t*>(Window_AllocPages(512, 1));
  std::memcpy(text, longest.c_str(), (longest.size() + 1) * 2);
  for (int32_t k = 0; k < 2; ++k) {
    SCOPED_TRACE(k == 0 ? "uniform code" : "logo code");
    auto& code = k == 0 ? home->text8 : home->text12;
    const char16_t* kept = code.get();
    const char16_t* other = (k == 0 ? home->text12 : home->text8).get();
    ASSERT_NE(kept, nullptr);
    ASSERT_NE(other, nullptr);
    code = text;
    trace.clear();
    Arena_ShoeCommercialStart(nullptr, 1, 1, u"S");
    const ARENA_COMMERCIAL_STATE& st = Arena_GetShoeCommercial();
    const std::u16string file = st.team_files[k];
    EXPECT_EQ(file.size(), static_cast<size_t>(ARENA_COMMERCIAL_FILE_CHARACTERS - 1));
    EXPECT_EQ(file.find(u'Z'), std::u16string::npos);
    EXPECT_EQ(file.substr(file.size() - 4), u".iff");
    EXPECT_EQ(std::u16string(st.team_files[1 - k]), std::u16string(other) + u".iff");
    char hash[16];
    std::snprintf(hash, sizeof hash, "%08x", Arena_GetShoeCommercialPackages()[11 + k].context_hash);
    EXPECT_NE(std::find(trace.begin(), trace.end(), "load " + Narrow(file.c_str()) + " " + hash), trace.end());
    Arena_ShoeCommercialEnd(nullptr);
    code = const_cast<char16_t*>(kept);
  }
  Window_FreePages(text, 512);
}

// The group clips: one per step, 2 s long; group 1's shared record gives
// its three slots their clips and offsets; the throw groups release at
// 0.5 s, group 6 scores at 1 s.
struct SCENE_CLIPS {
  std::vector<std::unique_ptr<clip_fixture::WINDOW_CLIP>> owned;
  std::unique_ptr<clip_fixture::WINDOW_MULTI> multi;
  SCENE_CLIPS() {
    const ARENA_COMMERCIAL_GROUP* table = Arena_GetShoeCommercialGroupTable();
    for (int32_t g = 0; g < ARENA_COMMERCIAL_GROUPS; ++g) {
      if (table[g].shared) {
        multi = std::make_unique<clip_fixture::WINDOW_MULTI>(std::vector<CLIP_DESCRIPTION>{
            clip_fixture::Placed(61, 0.0f, 0.0f, 0), clip_fixture::Placed(61, 100.0f, 0.0f, 0),
            clip_fixture::Placed(61, -100.0f, 0.0f, 0)});
        shared[table[g].steps[0]] = multi->Multi();
        continue;
      }
      CLIP_DESCRIPTION d = clip_fixture::Plain(61);  // 2 s
      if (g == 2) d.events.push_back({ARENA_COMMERCIAL_EVENT_RELEASE, 0.5f, {}});
      if (g == 6) d.events.push_back({ARENA_COMMERCIAL_EVENT_BASKET, 1.0f, {0x5u}});
      owned.push_back(std::make_unique<clip_fixture::WINDOW_CLIP>(d));
      clips[table[g].steps[0]] = owned.back()->Clip();
    }
  }
};

// Start builds the scene once its loading dialog closes.
void StartScene() {
  Arena_ShoeCommercialStart(nullptr, 1, 1, u"S");
  ASSERT_TRUE(Arena_GetShoeCommercial().begun);
}

// One group starts a frame, in table order, each raising event 307; the
// running ones step meanwhile.
TEST_F(Commercial, GroupsStartOnePerFrameInTableOrder) {
  SCENE_CLIPS scene;
  StartScene();
  const ARENA_COMMERCIAL_STATE& st = Arena_GetShoeCommercial();
  ARENA_COMMERCIAL_ANIMATION group1_second{};
  trace.clear();
  for (int32_t frame = 0; frame < ARENA_COMMERCIAL_GROUPS; ++frame) {
    Arena_ShoeCommercialUpdate(1.0f / 60.0f);
    if (frame == 1) group1_second = st.cast[2].animation;
    for (int32_t g = 0; g < ARENA_COMMERCIAL_GROUPS; ++g)
      EXPECT_EQ(st.groups[g].state != ARENA_COMMERCIAL_WAITING, g <= frame) << "frame " << frame << " group " << g;
    // A player plays the last group's animation that started on him: group
    // 0's featured player goes to group 2, which ends group 0.
    if (frame == 1) {
      EXPECT_EQ(st.groups[0].state, ARENA_COMMERCIAL_RUNNING);
    }
    if (frame == 3) {
      EXPECT_EQ(st.groups[0].state, ARENA_COMMERCIAL_DONE);
    }
  }
  EXPECT_EQ(st.cast[0].group, 7);
  EXPECT_EQ(st.cast[1].group, 3) << "1259 left group 1 for group 3";
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "event 307"), ARENA_COMMERCIAL_GROUPS);
  EXPECT_EQ(Arena_ShoeCommercialGetGroupId(), 3) << "the first running group's id (groups 0 to 2 gave theirs up)";
  // Group 1's shared record places its second and third slots by their
  // offsets, turned by the group's heading.
  ASSERT_NE(group1_second.clip, nullptr);
  EXPECT_EQ(group1_second.clip, Anim_GetMultiClipActorClip(scene.multi->Multi(), 1));
  const float r = 45.0f * 0.017453292f;
  EXPECT_NEAR(group1_second.position.x, -100.0f + 100.0f * std::cos(r), 1e-3f);
  EXPECT_NEAR(group1_second.position.z, 50.0f - 100.0f * std::sin(r), 1e-3f);
  EXPECT_FLOAT_EQ(group1_second.heading, 45.0f);
  EXPECT_FLOAT_EQ(group1_second.rate, 1.5f) << "the group's speed";
  EXPECT_EQ(group1_second.blend_mode, 4);
}

// A throw group's ball: p += v dt s, v += a dt s under -980, reversed and
// scaled by 0.6 when it falls below the floor height.
TEST_F(Commercial, AThrownBallFallsUnderGravityAndBouncesOffTheFloor) {
  SCENE_CLIPS scene;
  floor_height = 50.0f;
  StartScene();
  for (int32_t frame = 0; frame < 4; ++frame) Arena_ShoeCommercialUpdate(0.0f);  // groups 0..3 started
  const ARENA_COMMERCIAL_STATE& st = Arena_GetShoeCommercial();
  const ARENA_COMMERCIAL_GROUP& g = st.groups[3];
  ASSERT_EQ(g.state, ARENA_COMMERCIAL_RUNNING);
  ASSERT_TRUE(st.ball.motion);
  float p[3] = {g.throw_position[0], g.throw_position[1], g.throw_position[2]};
  float v[3] = {g.throw_velocity[0], g.throw_velocity[1], g.throw_velocity[2]};
  EXPECT_FLOAT_EQ(st.ball.time_scale, g.speed);
  const float dt = 0.05f, t = dt * g.speed;
  bool bounced = false;
  for (int32_t step = 0; step < 20; ++step) {
    Arena_ShoeCommercialStepBall(dt);
    for (int32_t i = 0; i < 3; ++i) p[i] += v[i] * t;
    v[1] += ARENA_COMMERCIAL_GRAVITY * t;
    if (floor_height > p[1]) {
      v[1] = -v[1];
      for (float& c : v) c *= ARENA_COMMERCIAL_BOUNCE;
      p[1] = std::fmax(-p[1], floor_height);
      bounced = true;
    }
    for (int32_t i = 0; i < 3; ++i) {
      EXPECT_FLOAT_EQ(st.ball.position[i], p[i]) << step;
      EXPECT_FLOAT_EQ(st.ball.velocity[i], v[i]) << step;
    }
  }
  EXPECT_TRUE(bounced);
  EXPECT_GE(st.ball.position[1], floor_height);
}

// Event 18 takes the first running group's release velocity; event 31
// places the ball under the basket and queues the net animation.
TEST_F(Commercial, ReleaseAndBasketEventsSetTheBall) {
  SCENE_CLIPS scene;
  StartScene();
  const ARENA_COMMERCIAL_STATE& st = Arena_GetShoeCommercial();
  Arena_ShoeCommercialUpdate(0.0f);  // group 0 runs
  Arena_ShoeCommercialUpdate(0.0f);  // group 1
  Arena_ShoeCommercialUpdate(0.0f);  // group 2, which releases at 0.5 s
  trace.clear();
  // With no group running the release has no velocity; with groups 0 and
  // 1 done, group 2 is the first running one.
  auto& groups = const_cast<ARENA_COMMERCIAL_STATE&>(st).groups;
  ANIM_EVENT release{ARENA_COMMERCIAL_EVENT_RELEASE, 0.5f, {}};
  const int32_t kept[3] = {groups[0].state, groups[1].state, groups[2].state};
  for (int32_t g = 0; g < 3; ++g) groups[g].state = ARENA_COMMERCIAL_DONE;
  Arena_ShoeCommercialHandleBallEvent(&release);
  for (int32_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(st.ball.velocity[i], 0.0f);
  groups[2].state = ARENA_COMMERCIAL_RUNNING;
  Arena_ShoeCommercialHandleBallEvent(&release);
  for (int32_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(st.ball.velocity[i], groups[2].release_velocity[i]);
  EXPECT_FLOAT_EQ(st.ball.velocity[0], 790.263f);
  for (int32_t g = 0; g < 3; ++g) groups[g].state = kept[g];
  EXPECT_FLOAT_EQ(st.ball.acceleration[1], ARENA_COMMERCIAL_GRAVITY);
  EXPECT_TRUE(st.ball.capture) << "the next override starts from the animated ball";
  float animated[4] = {1.0f, 2.0f, 3.0f, 1.0f};
  Arena_ShoeCommercialBallOverride(animated);
  EXPECT_FALSE(st.ball.capture);
  EXPECT_FLOAT_EQ(st.ball.position[1], 2.0f);

  auto* flags = static_cast<uint32_t*>(Window_AllocPages(16, 1));
  *flags = 5u;
  ANIM_EVENT basket{ARENA_COMMERCIAL_EVENT_BASKET, 1.0f, {}};
  basket.payload = flags;
  Arena_ShoeCommercialHandleBallEvent(&basket);
  const float want_p[3] = {0.0f, 289.56f, 1274.445f}, want_v[3] = {4.4704f, -201.168f, 0.0f};
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(st.ball.position[i], want_p[i]);
    EXPECT_FLOAT_EQ(st.ball.velocity[i], want_v[i]);
  }
  EXPECT_TRUE(st.ball.motion);
  EXPECT_FALSE(st.ball.capture);
  EXPECT_NE(std::find(trace.begin(), trace.end(), "net 3 1 5"), trace.end());
  float shown[4] = {9.0f, 9.0f, 9.0f, 1.0f};
  Arena_ShoeCommercialBallOverride(shown);
  EXPECT_FLOAT_EQ(shown[1], 289.56f) << "the simulated ball replaces the animated one";
  Window_FreePages(flags, 16);
}

// With a closing menu the last group's final second shows it and its done
// test ends the commercial; without one the end waits for group 7.
TEST_F(Commercial, TheEndComesThroughTheClosingMenuOrAfterTheLastGroup) {
  SCENE_CLIPS scene;
  for (int32_t with_menu = 1; with_menu >= 0; --with_menu) {
    SCOPED_TRACE(with_menu ? "closing menu" : "no closing menu");
    int32_t token = 0;
    closing_menu = with_menu ? &token : nullptr;
    menu_done = 0;
    StartScene();
    const ARENA_COMMERCIAL_STATE& st = Arena_GetShoeCommercial();
    int32_t frames = 0;
    while (Arena_ShoeCommercialIsActive() && frames < 2000) {
      Arena_ShoeCommercialUpdate(1.0f / 30.0f);
      ++frames;
      const ARENA_COMMERCIAL_GROUP& last = st.groups[ARENA_COMMERCIAL_GROUPS - 1];
      if (with_menu && st.prompt_shown && !menu_done) {
        // Shown in the last group's last step with under a second of the
        // featured animation left, not before.
        ASSERT_EQ(last.state, ARENA_COMMERCIAL_RUNNING);
        const ARENA_COMMERCIAL_ANIMATION& a = st.cast[0].animation;
        EXPECT_LT(a.clip->duration - a.time, 1.0f);
        EXPECT_GT(a.clip->duration - a.time, 0.5f);
        menu_done = 1;
      }
      if (!with_menu && Arena_ShoeCommercialIsActive()) {
        EXPECT_FALSE(st.prompt_shown);
      }
    }
    EXPECT_FALSE(Arena_ShoeCommercialIsActive());
    EXPECT_TRUE(st.ended);
    if (!with_menu) {
      EXPECT_EQ(st.groups[ARENA_COMMERCIAL_GROUPS - 1].state, ARENA_COMMERCIAL_DONE);
    }
  }
}

// A menu driven by input: the career page starts the commercial on its
// process; the loading dialog closes once everything is loaded; 600 frames
// later a confirm on the closing menu ends it, and the shoe, the packages,
// the music context and the menu stack are as before.
TEST_F(Commercial, AConfirmOnTheClosingMenuEndsItAndEverythingIsAsBefore) {
  SCENE_CLIPS scene;
  int32_t token = 0;
  closing_menu = &token;
  // The menus and the loading dialog are the real ones.
  ARENA_COMMERCIAL_SERVICES real = Arena_GetShoeCommercialDefaultServices();
  services.VelkoMenu_PushMenu = real.VelkoMenu_PushMenu;
  services.VelkoMenu_PopMenu = real.VelkoMenu_PopMenu;
  services.VelkoMenu_ReturnAndSwitch = real.VelkoMenu_ReturnAndSwitch;
  services.VelkoMenu_MarkReturnLevel = real.VelkoMenu_MarkReturnLevel;
  services.VelkoMenu_OpenLoadingDialog = real.VelkoMenu_OpenLoadingDialog;
  services.closing_menu_done = real.closing_menu_done;
  Arena_SetShoeCommercialServices(&services);
  VelkoMenu_SetInputServices(&menu_input_fixture::kSlotZero);
  static const MENU_DEFINITION kCareer = {.name_hash = "CAREER_PAGE"_kzhash, .hook = &VelkoMenu_StandardScreenHook};
  static MENU_PROCESS* process = nullptr;
  static const MENU_DEFINITION kScenes = [] {
    static constexpr MENU_EVENT events[] = {
        {MENU_EVENT_CONFIRM, MENU_CALLS<[](MENU_PROCESS* p) { Arena_ShoeCommercialStart(p, 3, 0x123, u"KZ RUNNER"); }>},
        {0, nullptr}};
    MENU_DEFINITION m;
    m.name_hash = "CAREER_SCENES"_kzhash;
    m.events = events;
    m.hook = &VelkoMenu_StandardScreenHook;
    m.flags = MENU_FLAG_CONFIRM;
    return m;
  }();
  const int32_t id = VelkoMenu_CreateProcess("CAREER"_kzhash, &kCareer);
  process = VelkoMenu_FindProcess(id);
  ASSERT_NE(process, nullptr);
  auto frame = [&](uint32_t buttons) {
    menu_input_fixture::pressed = buttons;
    VelkoMenu_UpdateProcess(id, 1.0f / 60.0f);
  };
  frame(0);
  VelkoMenu_PushMenu(process, &kScenes);
  frame(0);
  music_context = 2;
  const uint32_t shoe = career->word152;
  const int32_t depth = process->menu.depth;
  ASSERT_EQ(VelkoMenu_GetCurrentMenu(process), &kScenes);

  frame(MENU_BUTTON_CONFIRM);  // the page's confirm starts the commercial
  ASSERT_TRUE(Arena_ShoeCommercialIsActive());
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), &ARENA_SHOE_COMMERCIAL_SCREEN);
  EXPECT_EQ(music_context, 0);
  EXPECT_EQ((career->word152 >> 12) & 7u, 3u) << "the advertised shoe";
  const ARENA_COMMERCIAL_STATE& st = Arena_GetShoeCommercial();
  for (int32_t f = 0; f < 600; ++f) frame(0);
  EXPECT_TRUE(Arena_ShoeCommercialIsActive()) << "the closing menu waits for its confirm";
  EXPECT_TRUE(st.prompt_shown);
  EXPECT_EQ(st.groups[ARENA_COMMERCIAL_GROUPS - 1].state, ARENA_COMMERCIAL_DONE);
  frame(MENU_BUTTON_CONFIRM);
  frame(0);
  frame(0);
  EXPECT_FALSE(Arena_ShoeCommercialIsActive());
  EXPECT_EQ(career->word152, shoe);
  EXPECT_EQ(music_context, 2);
  EXPECT_EQ(process->menu.depth, depth);
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), &kScenes);
  // Every package loaded was unloaded.
  int32_t loads = 0, unloads = 0;
  for (const std::string& t : trace) {
    if (t.rfind("load ", 0) == 0) ++loads;
    if (t.rfind("unload ", 0) == 0) ++unloads;
  }
  EXPECT_GT(loads, 13);
  EXPECT_EQ(unloads, loads);
  // The four floor models are made once and let go once.
  for (int32_t i = 0; i < ARENA_COMMERCIAL_CAST; ++i) {
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "model " + std::to_string(i)), 1) << i;
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "release " + std::to_string(i)), 1) << i;
  }
  VelkoMenu_DestroyProcess(id);
  VelkoMenu_SetInputServices(nullptr);
}

// kzanims' package loaded as the loading service would, with the handlers
// of the clips, scenes, layouts and sounds it holds (the samples from a
// heap of their kind, as the audio heap gives them in the program).
struct WRITTEN_PACKAGE {
  void Load() {
    std::vector<uint8_t> package;
    ASSERT_EQ(ShoeCommercialClips_BuildPackage(&package), 1);
    test_support::ResetResourceRegistry();
    Anim_RegisterClipHandlers();
    Util_RegisterResourceHandler(Gfx_GetSceneResourceHandler());
    VelkoMenu_RegisterLayoutHandlers();
    Audio_GetResourceHandlerInstance()->Init();
    samples.kind_hash = AUDIO_SAMPLE_BLOCK_KIND;
    samples.heap = &heap.heap;
    samples.LinkBack(&heap.list);
    files.Add("shoecommercialsequence.iff", package);
    ASSERT_EQ(Util_LoadContext(&context, ARENA_COMMERCIAL_PACKAGE_CONTEXT, u"pkgmem:shoecommercialsequence.iff", 0,
                               &heap.list, nullptr, work.data(), static_cast<uint32_t>(work.size()), 0,
                               package_test::kTag, __LINE__),
              1);
  }
  ~WRITTEN_PACKAGE() {
    context.Unload();
    samples.Unlink();
    Anim_GetSingleActorHandler().Unlink();
    Anim_GetMultipleActorHandler().Unlink();
    Anim_GetPoseTableHandler().Unlink();
    test_support::ResetResourceRegistry();
  }
  package_test::PACKAGE_FILES files;
  package_test::TEST_HEAP heap;
  package_test::TEST_HEAP::ALLOCATOR samples;
  KZSTATICCONTEXT context;
  std::vector<uint8_t> work = std::vector<uint8_t>(1 << 20);
};

// The package kzanims writes: every group finds its clips in it, with the
// release, the three catches and the basket (its flag word) where the
// groups throw and score, and the groups play through to the closing menu.
TEST_F(Commercial, TheWrittenPackagePlaysEveryGroupToTheClosingMenu) {
  WRITTEN_PACKAGE written;
  written.Load();
  if (HasFatalFailure()) return;
  const ARENA_COMMERCIAL_SERVICES real = Arena_GetShoeCommercialDefaultServices();
  services.find_animation = real.find_animation;
  services.find_shared_animation = real.find_shared_animation;
  Arena_SetShoeCommercialServices(&services);
  const ARENA_COMMERCIAL_GROUP* table = Arena_GetShoeCommercialGroupTable();
  for (int32_t g = 0; g < ARENA_COMMERCIAL_GROUPS; ++g) {
    if (table[g].shared) {
      const auto* multi = static_cast<const ANIM_MULTI_CLIP*>(real.find_shared_animation(table[g].steps[0]));
      ASSERT_NE(multi, nullptr);
      EXPECT_EQ(multi->actor_count, 3u);
    } else {
      const ANIM_CLIP* clip = real.find_animation(table[g].steps[0]);
      ASSERT_NE(clip, nullptr) << g;
      const int32_t want = g == 2 ? ARENA_COMMERCIAL_EVENT_RELEASE
                           : g >= 3 && g <= 5 ? ARENA_COMMERCIAL_EVENT_CAUGHT
                           : g == 6          ? ARENA_COMMERCIAL_EVENT_BASKET
                                             : 0;
      if (want) {
        const ANIM_EVENT* e = Anim_FindEvent(clip, want);
        ASSERT_NE(e, nullptr) << g;
        EXPECT_GT(e->time, 0.0f);
        EXPECT_LT(e->time, clip->duration);
        if (want == ARENA_COMMERCIAL_EVENT_BASKET) {
          EXPECT_EQ(e->payload.get()[0], 1u);
        }
      }
    }
  }
  // The closing menu and the music lie in it too.
  EXPECT_NE(Util_FindResourceItem(ARENA_COMMERCIAL_PACKAGE_CONTEXT, ARENA_COMMERCIAL_MENU_RESOURCE,
                                  ARENA_COMMERCIAL_LAYOUT_TYPE, nullptr),
            nullptr);
  EXPECT_NE(Util_FindResourceItem(ARENA_COMMERCIAL_PACKAGE_CONTEXT, ARENA_COMMERCIAL_MUSIC, 0, nullptr), nullptr);
  int32_t token = 0;
  closing_menu = &token;
  StartScene();
  const ARENA_COMMERCIAL_STATE& st = Arena_GetShoeCommercial();
  int32_t frames = 0;
  while (!st.prompt_shown && frames < 3000) {
    Arena_ShoeCommercialUpdate(1.0f / 60.0f);
    ++frames;
  }
  EXPECT_TRUE(st.prompt_shown);
  for (int32_t g = 0; g + 1 < ARENA_COMMERCIAL_GROUPS; ++g) EXPECT_EQ(st.groups[g].state, ARENA_COMMERCIAL_DONE) << g;
  EXPECT_GT(frames, 60) << "the last group plays most of its featured clip first";
  menu_done = 1;
  Arena_ShoeCommercialUpdate(1.0f / 60.0f);
  EXPECT_FALSE(Arena_ShoeCommercialIsActive());
}

// The commercial's music, from its package, through SDL's disk driver in
// real time: the scene's start plays the 330 Hz phrase, and the end stops
// it before the phrase is over.
TEST_F(Commercial, TheScenesStartPlaysItsPackagesMusicAndTheEndStopsIt) {
  // The sound slots' lists as the program's audio start makes them.
  Audio_ResetSlotLists();
  Audio_FillFreeLists();
  test_support::DISK_AUDIO disk;
  ASSERT_TRUE(disk.Open()) << "the disk driver opens";
  {
    WRITTEN_PACKAGE written;
    written.Load();
    if (HasFatalFailure()) return;
    const ARENA_COMMERCIAL_SERVICES real = Arena_GetShoeCommercialDefaultServices();
    services.find_animation = real.find_animation;
    services.find_shared_animation = real.find_shared_animation;
    services.music_play = real.music_play;
    services.music_stop = real.music_stop;
    services.music_release = real.music_release;
    Arena_SetShoeCommercialServices(&services);
    const auto frames = [](int32_t n) {
      for (int32_t f = 0; f < n; ++f) {
        if (Arena_ShoeCommercialIsActive()) Arena_ShoeCommercialUpdate(1.0f / 60.0f);
        for (int32_t i = 0; i < AUDIO_VOICE_COUNT; ++i) Audio_ServiceVoice(&Audio_GetVoices()[i], 1.0f / 60.0f);
        for (int32_t i = 0; i < Audio_GetSubmixBusCount(); ++i) Audio_ServiceSubmixBus(i);
        usleep(16667);
      }
    };
    frames(6);  // silence before the start
    int32_t token = 0;
    closing_menu = &token;
    StartScene();
    ASSERT_NE(Util_FindResourceItem(ARENA_COMMERCIAL_PACKAGE_CONTEXT, ARENA_COMMERCIAL_MUSIC, AUDIO_SOUND_RESOURCE_TYPE,
                                    nullptr),
              nullptr);
    ASSERT_NE(Arena_GetShoeCommercial().music, 0) << "a voice plays the music";
    frames(60);
    Arena_ShoeCommercialEnd(nullptr);
    EXPECT_EQ(Arena_GetShoeCommercial().music, 0);
    frames(40);
    Arena_ShoeCommercialExit();
  }
  const std::vector<float> mix = disk.Close();
  std::vector<float> left;
  for (size_t i = 0; i + 1 < mix.size(); i += 2) left.push_back(mix[i]);
  size_t first = 0;
  while (first < left.size() && std::fabs(left[first]) < 1e-3f) ++first;
  ASSERT_LT(first, left.size()) << "the music was heard";
  EXPECT_GT(first, size_t(48000 / 20)) << "nothing before the start";
  // Goertzel over 0.1 s: the phrase's pitch stands far above a neighbour.
  const auto level = [&](size_t from, double hz) {
    const double w = 2.0 * 3.14159265358979 * hz / 48000.0, c = 2.0 * std::cos(w);
    double a = 0, b = 0;
    for (size_t i = from; i < from + 4800 && i < left.size(); ++i) {
      const double n = left[i] + c * a - b;
      b = a;
      a = n;
    }
    return std::sqrt(a * a + b * b - c * a * b) / 4800.0;
  };
  EXPECT_GT(level(first + 4800, 330.0), 0.05);
  EXPECT_GT(level(first + 4800, 330.0), 10.0 * level(first + 4800, 550.0));
  // The phrase (2 s, fading) sounds until the end, a second after the
  // start, stops it short of its length; the output goes on quiet.
  size_t last = left.size();
  while (last > first && std::fabs(left[last - 1]) < 1e-3f) --last;
  EXPECT_GT(last - first, size_t(48000 * 6 / 10)) << "heard until the end";
  EXPECT_LT(last - first, size_t(48000 * 19 / 10)) << "stopped before the phrase was over";
  EXPECT_GT(left.size() - last, size_t(48000 / 10)) << "quiet after the stop";
  EXPECT_GT(level(first + 48000 / 2, 330.0), 10.0 * level(first + 48000 / 2, 550.0));
}

}  // namespace shoe_commercial_test
