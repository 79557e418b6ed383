// The shoe commercial on the writer's default league: who plays, the shoe
// it lends and takes back, what it loads and unloads and in which order,
// how its groups start and its ball flies, and when it ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/hash/name_hash.h"
#include "engine/text/string.h"
#include "league/records/player_data.h"
#include "league/records/small_records.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_lookup.h"
#include "league/roster/uniform_lookup.h"
#include "presentation/arena/commercial/shoe_commercial.h"
#include "tests/league/roster_fixture.h"
#include "tests/support/clip_fixture.h"
#include "tools/roster/roster_writer.h"

namespace shoe_commercial_test {

std::vector<std::string> trace;
int32_t career_id = -1;
uint32_t draw_value = 0;
float floor_height = 0.0f;
int32_t menu_done = 0;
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
  s.Audio_SetMusicContext = [](int32_t c) { trace.push_back("music context " + std::to_string(c)); };
  s.VelkoMenu_PushMenu = [](MENU_PROCESS*, const MENU_DEFINITION*) { trace.push_back("push"); };
  s.VelkoMenu_PopMenu = [](MENU_PROCESS*) { trace.push_back("pop"); };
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
    if (c.expect_star) EXPECT_EQ(e.player, star);
    if (c.expect_career) EXPECT_EQ(e.player, career);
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
  std::vector<std::string> parts(loads.begin() + 14, loads.end());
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

// A uniform code longer than the name buffer is cut there.
TEST_F(Commercial, ALongUniformCodeIsCutToTheNameBuffer) {
  TEAMDATA* team = RosterData_GetPlayerTeam(career);
  ASSERT_NE(team, nullptr);
  UNIFORMDATA* home = RosterData_GetDefaultTeamUniform(0, team);
  ASSERT_NE(home, nullptr);
  std::u16string longest(200, u'a');
  const char16_t* kept = home->text8.get();
  ASSERT_NE(kept, nullptr);
  // Point the code at a long text inside the window (the roster's own text
  // block holds it as a stored reference).
  auto* text = static_cast<char16_t*>(Window_AllocPages(512, 1));
  std::memcpy(text, longest.c_str(), (longest.size() + 1) * 2);
  home->text8 = text;
  Arena_ShoeCommercialStart(nullptr, 1, 1, u"S");
  const std::u16string file = Arena_GetShoeCommercial().team_files[0];
  EXPECT_EQ(file.size(), static_cast<size_t>(ARENA_COMMERCIAL_FILE_CHARACTERS - 1));
  EXPECT_EQ(file.substr(file.size() - 4), u".iff");
  Arena_ShoeCommercialEnd(nullptr);
  home->text8 = const_cast<char16_t*>(kept);
  Window_FreePages(text, 512);
}

}  // namespace shoe_commercial_test
