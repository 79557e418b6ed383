// The teaser's moments with actors: the 211 instances against a table of
// their own, the moments' fitness, durations and availability, the hype
// start rule, the staged animation requests (the toss, the catch at once,
// a court-relative placement, a set cast over a match's actors with its
// passes, an injured actor left out, a kind-4 set), the camera scenes'
// roles and focus, the partner ring, the cheers' reactions and the ring
// ceremony's rows, on the actors of a match.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/hash/name_hash.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "gameplay/players/court/player_queries.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/records/teams/team_data.h"
#include "presentation/arena/models/finals_props.h"
#include "presentation/overlay/presentation_random.h"
#include "gameplay/teamai/gaze/expression_layer.h"
#include "gameplay/actors/collision/limb_parts.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "presentation/overlay/presentation_subjects.h"
#include "league/records/ratings/overall_rating.h"
#include "gameplay/players/order/match_teams.h"
#include "presentation/teaser/teaser.h"
#include "presentation/teaser/teaser_anims.h"
#include "presentation/teaser/teaser_exterior.h"
#include "presentation/teaser/teaser_instances.h"
#include "presentation/teaser/teaser_moments.h"
#include "presentation/teaser/teaser_shots.h"
#include "engine/math/angle.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/shot_choice/signature_picks.h"
#include "gameplay/actors/core/game_ball_types.h"
#include "engine/input/actor_controller.h"
#include "league/records/player_data.h"
#include <chrono>

#include "engine/core/hooks.h"
#include "engine/loading/loading_thread.h"
#include "engine/memory/main_heap.h"
#include "engine/memory/window.h"
#include "engine/thread/thread.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/actions/ball_actor_anim.h"
#include "gameplay/behavior/courtside/team_lineups.h"
#include "gameplay/behavior/restarts/actor_placements.h"
#include "gameplay/behavior/restarts/spot_rows.h"
#include "gameplay/multianim/scenes/scene_choice.h"
#include "gameplay/multianim/scenes/scene_participants.h"
#include "gameplay/multianim/scenes/scene_tables.h"
#include "gameplay/multianim/core/multi_anim_cast.h"
#include "gameplay/players/scripts/named_scripts.h"
#include "gameplay/anim/state/game_timer.h"
#include "league/game_mode/state/shared_cache.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/default_clips_fixture.h"
#include "tools/package/package_writer.h"
#include "tests/support/match_fixture.h"
#include "tools/teaser/teaser_writer.h"

namespace teaser_moments_test {

// Builds a slot whose start is pinned to 0, so the length given is also its end. The other fields
// stay zero. The fitness tests vary the kind and keep the 5 s default; the camera scene test
// passes 26 s to get a slot far longer than the scene's window.
TEASER_SCRIPT_SLOT Slot(int32_t kind, float length = 5.0f) {
  TEASER_SCRIPT_SLOT s{};
  s.kind = kind;
  s.start = 0.0f;
  s.end = length;
  return s;
}

// Read by the captureless lambda that WorldOn installs, which is why it sits at namespace scope. A
// test can set it to 0 after the install and the next query sees the change. Both fixtures put it
// back to 1 in SetUp, so a test that switches the world off need not restore it.
int32_t world_on = 1;
// Starts from default-constructed services and replaces one entry. Tests that need more take the
// current set with Presentation_GetTeaserWorldServices, change their entries and set it again;
// starting from a fresh TEASER_WORLD_SERVICES there would lose the world switch.
void WorldOn() {
  TEASER_WORLD_SERVICES w;
  w.Main_IsMatchWorldActive = [] { return world_on; };
  Presentation_SetTeaserWorldServices(&w);
}

// For tests that need the teaser's instances but no match. The instances, the dropped moments, the
// random generator and the service sets are shared by the whole program, so both ends of the
// fixture reset them; otherwise a row that failed to load in one test would be unavailable in the
// next.
class TEASER_MOMENTS : public ::testing::Test {
 protected:
  void SetUp() override {
    world_on = 1;
    WorldOn();
    Presentation_ClearDroppedTeaserMoments();
    // A fixed seed makes the drawn sequences repeatable, which the tests that count outcomes lean
    // on: more than 20 camera scenes in 40 fills, or four cheer reactions within 3 percent of a
    // quarter each.
    Overlay_GetPresentationRandom().Seed(11);
  }
  void TearDown() override {
    Presentation_SetTeaserWorldServices(nullptr);
    Presentation_SetTeaserAnimServices(nullptr);
    Presentation_ClearDroppedTeaserMoments();
    // Clears what Prepare and Start left in the shared instances, such as looked-up entries and
    // subjects.
    for (int32_t i = 0; i < TEASER_INSTANCE_COUNT; ++i) Presentation_GetTeaserInstance(i)->Clear();
    // The arena test points the home team at a TEAMDATA on its own stack, so the pointer has to go
    // before another test asks for it.
    GameMode_SetHomeTeam(nullptr);
  }
};

// ---- the population, transcribed ----

struct KIND_ROW {
  // The rows are walked with a counter of their own that steps past camera scenes and hype rows. A
  // row's position is therefore its rank among the remaining fourteen moments, not its instance
  // index: the dunk is row 1 here but instance 13.
  int32_t kind;
  uint32_t name;
  int32_t category, draw_key;
};
// Every instance that is neither a camera scene nor a hype row, in order.
const KIND_ROW kOthers[] = {
    {TEASER_KIND_ANTHEMS, 0x329DA9D1u, 6, 2},        {TEASER_KIND_DUNK_ANIMATION, 0x3A1471D1u, 1, 0},
    {TEASER_KIND_EXTERIOR_IMAGE, 0x47AB077Cu, 6, 0}, {TEASER_KIND_INTRO_CHEERS, 0x23CF8226u, 4, 0},
    {TEASER_KIND_INTRO_CHEERS, 0x8750FDC8u, 2, 0},   {TEASER_KIND_INTRO_CHEERS, 0x033B5F27u, 5, 0},
    {TEASER_KIND_INTRO_CHEERS, 0x067DD1E9u, 6, 0},   {TEASER_KIND_INTRO_CHEERS, 0x6C2E34EBu, 6, 0},
    {TEASER_KIND_INTRO_CHEERS, 0xD683D0FEu, 6, 0},   {TEASER_KIND_INTRO_CHEERS, 0xD2198B03u, 6, 0},
    {TEASER_KIND_JUMPER_ANIMATION, 0x32360179u, 1, 0}, {TEASER_KIND_MOVIE_CLIP, 0xAF8C2D53u, 6, 1},
    {TEASER_KIND_MOVIE_CLIP, 0x52B120F6u, 6, 1},     {TEASER_KIND_RING_CEREMONY, 0x51F56C7Cu, 0, 7},
};

// Row r is compared with instance 1 + r, because the anthem takes index 0. The animation is kept
// as text so that both the instance's animation hash and its package path can be derived from this
// one column.
struct SCENE_ROW {
  uint32_t name;
  const char16_t* animation;
  // Compared with the instance's scene_index, the number that the GameLoader_GetScenePackagePath
  // service turns into a path.
  int32_t package;
  uint32_t marker;
  std::vector<int32_t> roles;
  int32_t camera;
  // The window inside the animation, in seconds. The first row's 7.5 to 12.5 gives the 5 s that
  // GetMaxDuration reports for instance 1, and the huddle's 4.0 is the time its camera path is set
  // to at the start.
  float start, end;
};
// Each list serves the two scenes of one animation. The leading 1 is the scene's main subject;
// Presentation_BuildCameraSceneRoles turns it into role 0 and keeps the other numbers, so kHuddle
// becomes 0, four times 15, five times 16, then -1.
const std::vector<int32_t> kBus = {1, 15, 29, 29, 24, 25}, kCars = {1, 29, 24, 25, 29}, kWalk = {1, 15, 24, 29, 29},
                           kHuddle = {1, 15, 15, 15, 15, 16, 16, 16, 16, 16},
                           kLocker = {1, 24, 25, 15, 15, 15, 16, 16, 16, 16}, kStar = {1, 15};
// Neighbouring rows form pairs with the same animation, package, marker and roles, differing in
// name, camera and window. The test of shared packages uses the first pair, instances 1 and 2, for
// that reason.
const SCENE_ROW kScenes[12] = {
    {0xFFE3776Au, u"AMB_INT_GRG_BUS_01", 4, 0x90867B84u, kBus, 1, 7.5f, 12.5f},
    {0x66EA26D0u, u"AMB_INT_GRG_BUS_01", 4, 0x90867B84u, kBus, 3, 13.0f, 18.0f},
    {0x1C3AF425u, u"AMB_INT_GRG_CARS_01", 5, 0xE2CB26A8u, kCars, 1, 1.0f, 5.0f},
    {0x8533A59Fu, u"AMB_INT_GRG_CARS_01", 5, 0xE2CB26A8u, kCars, 2, 0.0f, 5.0f},
    {0x607620DCu, u"AMB_INT_HALL_WALK_01", 2, 0x4C525E05u, kWalk, 4, 0.0f, 6.0f},
    {0xF97F7166u, u"AMB_INT_HALL_WALK_01", 2, 0x4C525E05u, kWalk, 5, 0.0f, 6.0f},
    {0x711E13C5u, u"AMB_INT_HALL_HUDDLE_01", 2, 0x18A0C121u, kHuddle, 1, 4.0f, 11.0f},
    {0xE817427Fu, u"AMB_INT_HALL_HUDDLE_01", 2, 0x18A0C121u, kHuddle, 2, 0.0f, 12.5f},
    {0x089AA393u, u"AMB_INT_LOCKER_CCH_01", 2, 0xAFBE950Bu, kLocker, 6, 0.0f, 16.5f},
    {0x9193F229u, u"AMB_INT_LOCKER_CCH_01", 2, 0xAFBE950Bu, kLocker, 7, 4.0f, 14.5f},
    {0xCAB8D196u, u"AMB_INT_LOCKER_STAR_01_100506_GUmPRo_01", 2, 0xA4BD2962u, kStar, 9, 0.0f, 10.0f},
    {0x53B1802Cu, u"AMB_INT_LOCKER_STAR_01_100506_GUmPRo_01", 2, 0xA4BD2962u, kStar, 12, 3.0f, 13.0f},
};

// Entry i belongs to instance 15 + i, after one anthem, twelve camera scenes, the dunk and the
// exterior image. The order matters beyond this table: other tests address hype rows as 15 plus a
// position in this list.
const uint32_t kHypeNames[185] = {
    0x605283D9, 0xDEC1EA2A, 0xAB5CD28B, 0x32558331, 0x4552B3A7, 0xDB362604, 0x2AD72504, 0xB3DE74BE, 0xC4D94428,
    0x5ABDD18B, 0x2DBAE11D, 0xB4B3B0A7, 0x2BB3BB5A, 0xB2BAEAE0, 0xC5BDDA76, 0x5BD94FD5, 0xE3EB56B6, 0xE7B3E8E7,
    0x1E1F7D82, 0x1D838EEC, 0xA5DA3541, 0x2C2625FF, 0x55750E4F, 0x5ADD888D, 0xAECA4AC5, 0xCF628176, 0x8621EDE1,
    0x06D4FDA8, 0x80A2CABB, 0x0E502B63, 0x5ECF8F13, 0x9904E223, 0x3AA19EA3, 0xDAC31EB1, 0x22E28736, 0x52CF3D4E,
    0xD76EDBCF, 0x1DBD6361, 0x24DA3C01, 0xA3993595, 0xA6945B0C, 0x74982404, 0xC11DFF7E, 0x05182F78, 0x9E6CC667,
    0x41D8BFFD, 0x7FF79BED, 0x19E4D093, 0x92F1681D, 0x0BF839A7, 0xDCB99A96, 0xCEBC9E51, 0x2A2B573D, 0x4B998B2F,
    0x4ED9EF68, 0xD7D0BED2, 0xDFD6F972, 0x79A142A7, 0x06304327, 0xB9C74C95, 0x3ABAB361, 0x2761E660, 0x1F8A21C0,
    0x5E59760E, 0x0ABEC892, 0x06C60A55, 0x9FCF5BEF, 0x7C9EAA73, 0x454B4D81, 0x3B440C7C, 0x41741421, 0x14871BF9,
    0x556EA080, 0x8566C651, 0x03D452A4, 0xED552C43, 0xD0186C41, 0x70E7BC52, 0xA0ECA5F6, 0x23B990AB, 0xBAB0C111,
    0x3AC12582, 0xA3C87438, 0xD4CF44AE, 0xA61792D4, 0xF1E544F2, 0x422962AF, 0xB5A15510, 0x2393C0B3, 0x6E3ADD09,
    0x5EE89AE2, 0x6FDB0BC4, 0x687D03F1, 0x176E2745, 0x8E6776FF, 0xF9604669, 0x6704D3CA, 0x1003E35C, 0x2C263205,
    0xB52F63BF, 0xCB81EC39, 0x5288BD83, 0x07896F75, 0x9E803ECF, 0xE9870E59, 0xB0A98A36, 0x015F684D, 0x0A95711E,
    0xC2FBAE4F, 0xB123A8B3, 0x14F3531C, 0x8DFA02A6, 0xFAFD3230, 0x6499A793, 0xF41800A6, 0x87BA202E, 0x4CEE0BD9,
    0x556BC8CC, 0xE2A05CD9, 0xC3BBE463, 0x5B60D376, 0xBEB7DCC5, 0x27BE8D7F, 0xADD3A1BD, 0x8C74D671, 0x157D87CB,
    0x627AB75D, 0xD1B3D6C0, 0xDB6308FC, 0x8C868258, 0x158FD3E2, 0x6C994FE5, 0x0417AC2D, 0x8AB86779, 0x31041A2C,
    0xA80D4B96, 0xDF0A7B00, 0x416EEEA3, 0xC88AEBAA, 0x5183BA10, 0x26848A86, 0xB8E01F25, 0xCFE72FB3, 0x56EE7E09,
    0x8DC8B63A, 0xDCCD159F, 0xD3C4E746, 0xEEC7A079, 0x77CEF1C3, 0xC3C5F0EC, 0x5ACCA156, 0xF406A3D5, 0xF874B835,
    0x617DE98F, 0x5E7C25D6, 0x62CAA4A1, 0xFBC3F51B, 0x8CC4C58D, 0x12A0502E, 0xAA292520, 0xAE9D803E, 0x3794D184,
    0x4093E112, 0xDEF774B1, 0xA9F04427, 0x01EB9E98, 0x98E2CF22, 0x05E9EC1F, 0x662AE66B, 0xFF23B7D1, 0x88248747,
    0x164012E4, 0x61472272, 0xF84E73C8, 0x8F49435E, 0x5F025009, 0xC60B01B3, 0x2A3DDFC6, 0xB3348E7C, 0xC433BEEA,
    0x5A572B49, 0x2D501BDF, 0x5FF4F972, 0xC6FDA8C8, 0xB1FA985E,
};

// A full set of expected columns for a few hype rows. Rows are found by name hash, so their order
// here is free, while kHypeNames pins the order of the instances.
struct TELLING {
  uint32_t name;
  int32_t key;
  uint32_t animation;
  // The first pair bounds where the start may lie and the second where the end may lie. With 0, 1,
  // 12, 13 the shortest play is 12 - 1 = 11 s and the longest 13 - 0 = 13 s.
  float t0, t1, t2, t3;
  int32_t subject_kind;  // 2 team of 242, 1 list 242 245, 0 named
  int32_t rule_a, rule_c, prop;
};
// These are the first seventeen hype rows: the sixteen with a draw key from 3 to 6, and the first
// row of the long run that has a named subject. The last one is also the single row with a prop.
const TELLING kTelling[17] = {
    {0x605283D9u, 3, 0x22706CEDu, 0, 1, 12, 13, 2, 5, 0, 0},     {0xDEC1EA2Au, 3, 0xA21FABC3u, 0, 1, 12, 13, 2, 5, 0, 0},
    {0xAB5CD28Bu, 4, 0xE22049CBu, 0, 2, 10, 12.8f, 1, 4, 2, 0},  {0x32558331u, 4, 0x7B291871u, 0, 2, 9, 10, 1, 4, 2, 0},
    {0x4552B3A7u, 4, 0x0C2E28E7u, 0, 2, 9, 10, 1, 4, 2, 0},      {0xDB362604u, 4, 0x924ABD44u, 0, 2, 9, 11, 1, 4, 2, 0},
    {0x2AD72504u, 5, 0x37641949u, 0, 0.5f, 8.5f, 8.8f, 2, 5, 0, 0}, {0xB3DE74BEu, 5, 0xAE6D48F3u, 0, 0.5f, 8.5f, 8.8f, 2, 5, 0, 0},
    {0xC4D94428u, 5, 0xD96A7865u, 0, 0.5f, 10, 10.5f, 2, 5, 0, 0},  {0x5ABDD18Bu, 5, 0x470EEDC6u, 0, 0.5f, 10, 10.5f, 2, 5, 0, 0},
    {0x2DBAE11Du, 5, 0x3009DD50u, 0, 0.5f, 8.5f, 8.8f, 2, 5, 0, 0}, {0xB4B3B0A7u, 5, 0xA9008CEAu, 0, 0.5f, 8.5f, 8.8f, 2, 5, 0, 0},
    {0x2BB3BB5Au, 6, 0x1021C90Eu, 0, 0, 9, 9.5f, 2, 5, 0, 0},     {0xB2BAEAE0u, 6, 0x56FA5F54u, 0, 0, 9, 9.5f, 2, 5, 0, 0},
    {0xC5BDDA76u, 6, 0xFC101DF7u, 0, 0, 7.8f, 7.8f, 2, 5, 0, 0},  {0x5BD94FD5u, 6, 0x65194C4Du, 0, 0, 7.8f, 7.8f, 2, 5, 0, 0},
    {0xE3EB56B6u, 0, 0xADC4C52Du, 12, 13.9f, 14.1f, 16, 0, 5, 0, 1},
};

// The hype groups: count, category, draw key, multi, subject kind, list,
// availability (0 none, 1 bits equal 1, 2 bits equal 2), whether rule A
// runs 0..9 (else it is the fixed value), rule C's values.
struct GROUP {
  // A group is a run of neighbouring hype rows sharing these columns, and the groups follow each
  // other without gaps. A wrong count in one group shifts the comparison of the groups after it.
  int32_t rows, category, key, multi, subject_kind;
  std::vector<int32_t> list;
  int32_t test;
  int32_t rule_a;  // -1: 0 to 9
  std::set<int32_t> rule_c;
};
// The counts add up to 185. Useful offsets follow from the running sum: row 90 lies in the 45-row
// run whose one subject is 242, rows 160 to 166 are the category-2 run, rows 167 to 176 need bits
// 2 and rows 177 to 184 need bits 1.
const GROUP kGroups[] = {
    {2, 1, 3, 1, 2, {242}, 0, 5, {0}},       {4, 1, 4, 1, 1, {242, 245}, 0, 4, {2}},
    {6, 1, 5, 1, 2, {242}, 0, 5, {0}},       {4, 1, 6, 1, 2, {242}, 0, 5, {0}},
    {58, 1, 0, 0, 0, {}, 0, -1, {0}},         {12, 1, 0, 1, 0, {}, 0, -1, {0}},
    {45, 1, 0, 0, 1, {242}, 0, -1, {0}},      {17, 1, 0, 1, 1, {242, 243}, 0, -1, {0}},
    {11, 1, 0, 1, 1, {242, 245}, 0, -1, {0, 2}}, {1, 1, 0, 1, 1, {242, 245, 246}, 0, -1, {0}},
    {7, 2, 0, 0, 1, {1224}, 0, 0, {0}},        {10, 4, 0, 0, 1, {1214}, 2, 0, {0}},
    {8, 4, 0, 0, 1, {1214}, 1, 0, {0}},
};

// Checks the population in layers: first the kinds by index, then the program's moment list, then
// the columns by kind. The later parts downcast instances by index with static_cast, which has no
// check of its own, so they rest on the kind order compared first.
TEST_F(TEASER_MOMENTS, TheTwoHundredElevenInstancesStandInTheirOrderWithTheirColumns) {
  // The kinds in construction order.
  std::vector<int32_t> kinds;
  for (int32_t i = 0; i < TEASER_INSTANCE_COUNT; ++i) {
    ASSERT_NE(Presentation_GetTeaserInstance(i), nullptr) << i;
    kinds.push_back(Presentation_GetTeaserInstance(i)->kind);
  }
  // The index one past the last gives null, which marks the upper bound of the valid range.
  EXPECT_EQ(Presentation_GetTeaserInstance(TEASER_INSTANCE_COUNT), nullptr);
  // The expected order adds up to 1 + 12 + 1 + 1 + 185 + 7 + 1 + 2 + 1 = 211. It also fixes the
  // indices used throughout these tests: 1 to 12 are camera scenes, 13 the dunk, 15 to 199 hype
  // rows, 200 to 206 cheers, 207 the jumper, 210 the ring.
  std::vector<int32_t> want = {TEASER_KIND_ANTHEMS};
  want.insert(want.end(), 12, TEASER_KIND_CAMERA_SCENE);
  want.push_back(TEASER_KIND_DUNK_ANIMATION);
  want.push_back(TEASER_KIND_EXTERIOR_IMAGE);
  want.insert(want.end(), 185, TEASER_KIND_HYPE_ANIMATION);
  want.insert(want.end(), 7, TEASER_KIND_INTRO_CHEERS);
  want.push_back(TEASER_KIND_JUMPER_ANIMATION);
  want.insert(want.end(), 2, TEASER_KIND_MOVIE_CLIP);
  want.push_back(TEASER_KIND_RING_CEREMONY);
  EXPECT_EQ(kinds, want);

  // The moment list visits them in that order (other moments of the
  // program may stand among them): the anthem first, the ring last.
  std::vector<const TEASER_MOMENT*> listed;
  std::set<const TEASER_MOMENT*> ours;
  for (int32_t i = 0; i < TEASER_INSTANCE_COUNT; ++i) ours.insert(Presentation_GetTeaserInstance(i));
  for (TEASER_MOMENT* m = Presentation_GetFirstTeaserMoment(); m; m = Presentation_GetNextTeaserMoment(m))
    if (ours.count(m)) listed.push_back(m);
  // An ASSERT, because the next loop indexes the filtered list up to the instance count and would
  // read past its end if a moment were missing from the program's list.
  ASSERT_EQ(listed.size(), 211u);
  for (int32_t i = 0; i < TEASER_INSTANCE_COUNT; ++i) EXPECT_EQ(listed[i], Presentation_GetTeaserInstance(i)) << i;

  // Row by row: the other kinds.
  int32_t k = 0;
  for (int32_t i = 0; i < TEASER_INSTANCE_COUNT; ++i) {
    const TEASER_MOMENT* m = Presentation_GetTeaserInstance(i);
    if (m->kind == TEASER_KIND_CAMERA_SCENE || m->kind == TEASER_KIND_HYPE_ANIMATION) continue;
    // Stops before kOthers is read past its fourteen rows if an extra instance of another kind
    // turns up. The check after the loop covers the opposite case, too few instances.
    ASSERT_LT(k, 14);
    EXPECT_EQ(m->kind, kOthers[k].kind) << i;
    EXPECT_EQ(m->name_hash, kOthers[k].name) << i;
    EXPECT_EQ(m->category, kOthers[k].category) << i;
    EXPECT_EQ(m->draw_key, kOthers[k].draw_key) << i;
    ++k;
  }
  EXPECT_EQ(k, 14);
  const auto* movie0 = Presentation_GetTeaserMovieClip(0);
  const auto* movie1 = Presentation_GetTeaserMovieClip(1);
  EXPECT_EQ(std::u16string(movie0->file), u"vornexterior_hd.mov");
  EXPECT_FLOAT_EQ(movie0->length, 5.0f);
  EXPECT_EQ(std::u16string(movie1->file), u"blimp_sd.mov");
  EXPECT_FLOAT_EQ(movie1->length, 4.0f);
  const auto* ring = static_cast<const RING_CEREMONY*>(Presentation_GetTeaserInstance(210));
  EXPECT_EQ(std::u16string(ring->package_path), u"animations_teaser_amb_int_ring_ceremony.iff");
  EXPECT_EQ(ring->animation_hash, "AMB_INT_RING_CEREMONY"_kzhash);

  // The camera scenes.
  for (int32_t r = 0; r < 12; ++r) {
    const auto* s = static_cast<const CAMERA_SCENE*>(Presentation_GetTeaserInstance(1 + r));
    const SCENE_ROW& w = kScenes[r];
    EXPECT_EQ(s->name_hash, w.name) << r;
    EXPECT_EQ(s->category, 6);
    EXPECT_EQ(s->draw_key, 0);
    EXPECT_EQ(s->scene_index, w.package) << r;
    EXPECT_EQ(s->marker, w.marker) << r;
    EXPECT_EQ(std::vector<int32_t>(s->roles, s->roles + s->role_count), w.roles) << r;
    EXPECT_EQ(s->camera, w.camera) << r;
    EXPECT_FLOAT_EQ(s->window_start, w.start) << r;
    EXPECT_FLOAT_EQ(s->window_end, w.end) << r;
    EXPECT_EQ(s->animation_hash, Util_HashWideString(w.animation, KZHASH_NO_LIMIT)) << r;
    std::u16string path = u"animations_teaser_";
    // Lowercases ASCII letters alone by adding 32, leaving digits and underscores as they are.
    // AMB_INT_GRG_BUS_01 thus gives animations_teaser_amb_int_grg_bus_01.iff, while the hash above
    // is taken from the text in its original case.
    for (const char16_t* c = w.animation; *c; ++c) path += (*c >= u'A' && *c <= u'Z') ? *c + 32 : *c;
    EXPECT_EQ(std::u16string(s->package_path), path + u".iff") << r;
  }

  // The hype rows: names in order, the telling rows in full, the groups.
  std::vector<const HYPE_ANIMATION*> hypes;
  for (int32_t i = 0; i < 185; ++i) {
    const auto* h = static_cast<const HYPE_ANIMATION*>(Presentation_GetTeaserInstance(15 + i));
    EXPECT_EQ(h->name_hash, kHypeNames[i]) << i;
    hypes.push_back(h);
  }
  for (const TELLING& t : kTelling) {
    const HYPE_ANIMATION* h = nullptr;
    for (const HYPE_ANIMATION* c : hypes)
      if (c->name_hash == t.name) h = c;
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->draw_key, t.key);
    EXPECT_EQ(h->animation_hash, t.animation);
    EXPECT_FLOAT_EQ(h->t[0], t.t0);
    EXPECT_FLOAT_EQ(h->t[1], t.t1);
    EXPECT_FLOAT_EQ(h->t[2], t.t2);
    EXPECT_FLOAT_EQ(h->t[3], t.t3);
    EXPECT_EQ(h->subject_kind, t.subject_kind);
    EXPECT_EQ(h->rule_a, t.rule_a);
    EXPECT_EQ(h->rule_c, t.rule_c);
    EXPECT_EQ(h->prop, t.prop) << std::hex << t.name;
  }
  int32_t props = 0;
  // The prop column is 0 or 1, so a sum of 1, together with the telling row that expects a prop,
  // shows that no other hype row has one.
  for (const HYPE_ANIMATION* h : hypes) props += h->prop;
  EXPECT_EQ(props, 1);
  // Runs on across the groups and is not reset between them. Ending exactly at the number of hype
  // rows shows that the groups cover the rows with none left over.
  size_t at = 0;
  for (const GROUP& g : kGroups) {
    std::set<int32_t> rule_a, rule_c;
    for (int32_t r = 0; r < g.rows; ++r, ++at) {
      ASSERT_LT(at, hypes.size());
      const HYPE_ANIMATION* h = hypes[at];
      EXPECT_EQ(h->category, g.category) << at;
      EXPECT_EQ(h->draw_key, g.key) << at;
      EXPECT_EQ(h->multi, g.multi) << at;
      EXPECT_EQ(h->subject_kind, g.subject_kind) << at;
      EXPECT_EQ(std::vector<int32_t>(h->subjects, h->subjects + h->subject_count), g.list) << at;
      // Turns the availability function pointer back into the table's column: null is 0, the
      // kind-one test is 1, and another function counts as 2. Comparing the address avoids calling
      // the function, which would depend on the current home team.
      const int32_t test = !h->availability                                       ? 0
                           : h->availability == &Presentation_IsHomeArenaActorKindOne ? 1
                                                                                   : 2;
      EXPECT_EQ(test, g.test) << at;
      // The rule values are collected per group and judged afterwards, since a group states either
      // one fixed value for rule A or just the range 0 to 9.
      rule_a.insert(h->rule_a);
      rule_c.insert(h->rule_c);
      EXPECT_EQ(h->rule_b, 0);
    }
    if (g.rule_a >= 0) {
      EXPECT_EQ(rule_a, std::set<int32_t>{g.rule_a});
    } else {
      for (int32_t v : rule_a) EXPECT_TRUE(v >= 0 && v <= 9);
    }
    // Each value met must be listed for the group. A listed value that does not occur is not
    // reported, so the set is an upper limit and not an exact match.
    for (int32_t v : rule_c) EXPECT_TRUE(g.rule_c.count(v)) << v;
  }
  EXPECT_EQ(at, hypes.size());

  // The draw keys' populations.
  int32_t by_key[8] = {};
  // The array has room for keys 0 to 7. Twenty moments carry a non-zero key: one ring, two movies,
  // one anthem and sixteen hype rows. That leaves 191 under key 0.
  for (int32_t i = 0; i < TEASER_INSTANCE_COUNT; ++i) ++by_key[Presentation_GetTeaserInstance(i)->draw_key];
  EXPECT_EQ(by_key[7], 1);
  EXPECT_EQ(by_key[1], 2);
  EXPECT_EQ(by_key[2], 1);
  EXPECT_EQ(by_key[3], 2);
  EXPECT_EQ(by_key[4], 4);
  EXPECT_EQ(by_key[5], 6);
  EXPECT_EQ(by_key[6], 4);
}

// Counts the shipped tables by kind, flag and role, then follows each hype row's animation hash
// into the table its multi flag selects. The totals catch a row that was dropped, added or altered
// even though no single entry is listed here.
TEST_F(TEASER_MOMENTS, TheAnimationTablesHoldTheirCountsAndEveryHypeRowFindsItsEntry) {
  const TEASER_SINGLE_ANIM* single = Presentation_GetTeaserSingleTable();
  int32_t kinds[5] = {}, bit0 = 0, bit1 = 0, bit3 = 0;
  for (int32_t i = 0; i < TEASER_SINGLE_ANIMS; ++i) {
    ++kinds[single[i].kind];
    bit0 += (single[i].flags & TEASER_FLAG_BALL) != 0;
    bit1 += (single[i].flags & TEASER_FLAG_TOSS) != 0;
    bit3 += (single[i].flags & TEASER_FLAG_PROP) != 0;
  }
  EXPECT_EQ(kinds[0], 108);
  EXPECT_EQ(kinds[1], 20);
  EXPECT_EQ(bit0, 9);
  EXPECT_EQ(bit1, 6);
  EXPECT_EQ(bit3, 2);
  const TEASER_ANIM_SET* sets = Presentation_GetTeaserSetTable();
  int32_t own = 0, named = 0, roles[8] = {}, desc[5] = {};
  for (int32_t i = 0; i < TEASER_ANIM_SETS; ++i) {
    ++desc[sets[i].desc->kind];
    for (const TEASER_ROLE_ENTRY& r : sets[i].roles) {
      // Empty and own-animation entries are taken out before the histogram is indexed, so the
      // array sees just numbered roles below 8.
      if (r.role == TEASER_ROLE_EMPTY) continue;
      if (r.role == TEASER_ROLE_OWN) ++own;
      else if (r.role < 8) ++roles[r.role];
      // Counted for own-animation entries as well as numbered roles, because this test stands
      // outside the chain above; empty entries were skipped already.
      if (r.player != TEASER_ANY_PLAYER) ++named;
      // A set without a set animation holds only own-animation entries.
      if (sets[i].desc->kind == TEASER_ANIM_NONE) EXPECT_EQ(r.role, TEASER_ROLE_OWN);
    }
    if (sets[i].desc->kind == TEASER_ANIM_NONE) EXPECT_EQ(sets[i].desc->name_hash, 0u);
  }
  EXPECT_EQ(own, 96);
  // The 65 entries for role 0 and for role 1 match the 34 + 31 sets counted under descriptor kinds
  // 3 and 2 below. Higher roles thin out, down to two entries for role 7.
  EXPECT_EQ(std::vector<int32_t>(roles, roles + 8), (std::vector<int32_t>{65, 65, 17, 3, 3, 3, 3, 2}));
  EXPECT_EQ(named, 49);
  EXPECT_EQ(desc[3], 34);
  EXPECT_EQ(desc[2], 31);
  EXPECT_EQ(desc[4], 4);
  for (int32_t i = 0; i < 185; ++i) {
    auto* h = static_cast<HYPE_ANIMATION*>(Presentation_GetTeaserInstance(15 + i));
    // The multi flag decides which table holds the hash. Looking a set animation up among the
    // single ones, or the other way round, is not what the row does when it prepares.
    if (h->multi) EXPECT_NE(Presentation_FindTeaserAnimSet(h->animation_hash), nullptr) << i;
    else EXPECT_NE(Presentation_FindTeaserAnim(h->animation_hash), nullptr) << i;
  }
  // A role's own animation finds its set too.
  EXPECT_EQ(Presentation_FindTeaserAnimSet(sets[67].roles[0].name_hash), &sets[67]);
  EXPECT_EQ(Presentation_FindTeaserAnim(0x12345678u), nullptr);
}

// ---- fitness, durations, availability ----

TEST_F(TEASER_MOMENTS, EachKindFitsTheSlotKindsOfItsTable) {
  auto* anthem = Presentation_GetTeaserInstance(0);
  auto* huddle = Presentation_GetTeaserInstance(7);  // 0x711E13C5
  auto* bus = Presentation_GetTeaserInstance(1);
  auto* dunk = Presentation_GetTeaserInstance(13);
  auto* jumper = Presentation_GetTeaserInstance(207);
  auto* ring = Presentation_GetTeaserInstance(210);
  ASSERT_EQ(huddle->name_hash, TEASER_HUDDLE_SCENE_A);
  struct ROW {
    TEASER_MOMENT* m;
    // Indexed by slot kind. Entries left out of an initializer are zero, so a short list also
    // claims that the moment does not fit the remaining kinds. 0 means no fit, 1 is the best, and
    // larger numbers are weaker.
    int32_t fit[16];
  };
  const ROW rows[] = {
      {anthem, {3, 1, 0, 0, 3}},
      {bus, {3, 1}},
      {huddle, {3, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
      {dunk, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 1, 1}},
      {jumper, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 1, 1, 1}},
      {ring, {}},
      // Intro cheers of categories 4, 2, 5, 6.
      {Presentation_GetTeaserInstance(200), {0, 0, 2, 0, 0, 0, 2, 1, 2, 2}},
      {Presentation_GetTeaserInstance(201), {0, 0, 1, 0, 0, 0, 2, 2, 2, 2}},
      {Presentation_GetTeaserInstance(202), {0, 0, 2, 0, 0, 0, 2, 2, 1, 2}},
      {Presentation_GetTeaserInstance(203), {0, 0, 2, 0, 0, 0, 2, 2, 2, 1}},
  };
  for (const ROW& r : rows)
    for (int32_t kind = 0; kind < 16; ++kind) {
      // Fitness is asked with the default 5 s slot, so the table speaks about kinds and not about
      // lengths.
      const TEASER_SCRIPT_SLOT s = Slot(kind);
      EXPECT_EQ(r.m->GetFitness(&s), r.fit[kind]) << std::hex << r.m->name_hash << std::dec << " kind " << kind;
    }
  // Only the two huddles fit kind 10.
  const TEASER_SCRIPT_SLOT ten = Slot(10);
  // Collecting the names over the whole population proves more than the table above: besides
  // showing that the two huddles fit, it shows that no other moment does.
  std::vector<uint32_t> tens;
  for (int32_t i = 0; i < TEASER_INSTANCE_COUNT; ++i)
    if (Presentation_GetTeaserInstance(i)->GetFitness(&ten)) tens.push_back(Presentation_GetTeaserInstance(i)->name_hash);
  EXPECT_EQ(tens, (std::vector<uint32_t>{TEASER_HUDDLE_SCENE_A, TEASER_HUDDLE_SCENE_B}));
  // The ring ceremony never fills a slot.
  for (int32_t kind = 0; kind < 16; ++kind) {
    const TEASER_SCRIPT_SLOT s = Slot(kind);
    EXPECT_EQ(ring->GetFitness(&s), 0);
  }

  // Hype rows: a group row fits only kind 2, best; the listed name hashes.
  auto hype = [](uint32_t name) -> HYPE_ANIMATION* {
    // Covers instances 15 to 199, the hype rows, so the downcast is sound for whatever is found.
    // An unknown name gives null, which the case loop asserts on before using the pointer.
    for (int32_t i = 15; i < 200; ++i)
      if (Presentation_GetTeaserInstance(i)->name_hash == name) return static_cast<HYPE_ANIMATION*>(Presentation_GetTeaserInstance(i));
    return nullptr;
  };
  // Row 160 is the first of the seven category-2 rows, which play on one listed subject other than
  // the featured player.
  HYPE_ANIMATION* group = static_cast<HYPE_ANIMATION*>(Presentation_GetTeaserInstance(15 + 160));
  ASSERT_TRUE(group->IsGroupRow());
  for (int32_t kind = 0; kind < 16; ++kind) {
    const TEASER_SCRIPT_SLOT s = Slot(kind);
    EXPECT_EQ(group->GetFitness(&s), kind == 2 ? 1 : 0) << kind;
  }
  struct HYPE_CASE {
    HYPE_ANIMATION* m;
    int32_t kind, fit;
  };
  HYPE_ANIMATION* team = hype(0x605283D9u);
  HYPE_ANIMATION* named = hype(0xE3EB56B6u);
  // Row 170 lies among the ten rows that need arena bits 2. It stands for its category in the case
  // for slot kind 7, where it fits best while the team row fits at 2.
  HYPE_ANIMATION* arena = static_cast<HYPE_ANIMATION*>(Presentation_GetTeaserInstance(15 + 170));
  const HYPE_CASE cases[] = {{team, 2, 2},  {team, 3, 2},   {named, 3, 1},  {named, 4, 1},   {team, 5, 3},
                             {team, 6, 1},  {team, 7, 2},   {arena, 7, 1},  {hype(0x422962AFu), 11, 1},
                             {hype(0x31041A2Cu), 11, 2},    {hype(0xA80D4B96u), 11, 2},     {team, 11, 3},
                             {team, 15, 2}, {team, 0, 0},   {team, 1, 0},   {team, 8, 0},    {team, 14, 0}};
  for (const HYPE_CASE& c : cases) {
    ASSERT_NE(c.m, nullptr);
    const TEASER_SCRIPT_SLOT s = Slot(c.kind);
    EXPECT_EQ(c.m->GetFitness(&s), c.fit) << std::hex << c.m->name_hash << std::dec << " kind " << c.kind;
  }
}

// Separates the two length rules: a scene has no shortest duration, so a slot well below its
// window is fillable, while its longest duration is the window itself. The second half then
// switches the match world off and asks each moment that needs actors.
TEST_F(TEASER_MOMENTS, ACameraSceneFitsAnySlotOfAFifthOfItsWindowAndAMissingWorldMakesNothingAvailable) {
  // The bus scene's 5 s window: no minimum, so a 2 s slot fits, played at
  // the window's 5 s (scale 2.5); a 26 s slot is more than five windows.
  auto* bus = static_cast<CAMERA_SCENE*>(Presentation_GetTeaserInstance(1));
  // The script is built as raw bytes and read back as a TEASER_SCRIPT, so the vector has to live
  // as long as the fills use it.
  const std::vector<uint8_t> two = teaser_writer::TeaserWriter_BuildScript([] {
    teaser_writer::SCRIPT s;
    s.slots = {{1, 0.0f, 2.0f}};
    return s;
  }());
  // (The anthem fits slot kind 1 as well, as best.)
  int32_t scenes = 0;
  // The choice is random among the fitting moments, and the anthem competes with the twelve
  // scenes. Forty fresh fills make it visible that scenes win most of the time, although the slot
  // is just 2 s long.
  for (int32_t run = 0; run < 40; ++run) {
    Presentation_PrepareTeaser();
    ASSERT_EQ(Presentation_FillTeaserFromScript(reinterpret_cast<const TEASER_SCRIPT*>(two.data())), 1);
    const TEASER_MOMENT* chosen = Presentation_GetTeaserState().sequence[0];
    EXPECT_TRUE(chosen->kind == TEASER_KIND_CAMERA_SCENE || chosen->kind == TEASER_KIND_ANTHEMS);
    scenes += chosen->kind == TEASER_KIND_CAMERA_SCENE;
  }
  EXPECT_GT(scenes, 20);
  EXPECT_FLOAT_EQ(bus->GetMinDuration(), 0.0f);
  // The bus scene's window runs from 7.5 to 12.5.
  EXPECT_FLOAT_EQ(bus->GetMaxDuration(), 5.0f);
  const TEASER_SCRIPT_SLOT slot = Slot(1, 26.0f);
  // 5 / 26 is about 0.192, just below a fifth; a 25 s slot would give exactly 0.2.
  EXPECT_LT(bus->GetMaxDuration() / (slot.end - slot.start), 0.2f);
  // Without the match world none of the actor moments is available.
  world_on = 0;
  for (int32_t i = 0; i < TEASER_INSTANCE_COUNT; ++i) {
    TEASER_MOMENT* m = Presentation_GetTeaserInstance(i);
    if (m->kind == TEASER_KIND_EXTERIOR_IMAGE || m->kind == TEASER_KIND_MOVIE_CLIP) continue;
    // Prepare comes first, as in a real run, so that the answer 0 comes from the missing world and
    // not from a moment that was not prepared yet.
    m->Prepare();
    EXPECT_EQ(m->IsAvailable(), 0) << i;
    m->Clear();
  }
  Presentation_PrepareTeaser();
}

// Camera numbers start at 1 and the focus table at 0, hence the minus one. The scenes with cameras
// 9 and 12 are the star's locker pair, and for that upper range the focus part is 0.
TEST_F(TEASER_MOMENTS, CamerasOneToEightFocusOnTheirPartsAndNineToTwelveNever) {
  for (int32_t c = 1; c <= 8; ++c) EXPECT_EQ(Presentation_GetCameraFocusPart(c), TEASER_CAMERA_FOCUS_PARTS[c - 1]);
  for (int32_t c = 9; c <= 12; ++c) EXPECT_EQ(Presentation_GetCameraFocusPart(c), 0u) << c;
  EXPECT_EQ(Presentation_GetCameraSceneMark(0), 0);
  // Index 2 is the package of the hall and locker scenes. Index 0 has a mark of its own too, and
  // the sampled rest, among them the bus package 4, share mark 2.
  EXPECT_EQ(Presentation_GetCameraSceneMark(2), 1);
  for (int32_t i : {1, 3, 4, 9}) EXPECT_EQ(Presentation_GetCameraSceneMark(i), 2);
}

// The start is first drawn inside its window and then moved so that the end falls inside the end
// window. Passing the random fraction in as r lets both corrections be checked with exact numbers.
TEST_F(TEASER_MOMENTS, TheHypeStartLiesInItsWindowPulledBackOrPushedForTheAskedLength) {
  const float t[4] = {0.0f, 1.0f, 12.0f, 13.0f};
  HYPE_ANIMATION* m = static_cast<HYPE_ANIMATION*>(Presentation_GetTeaserInstance(15));
  ASSERT_FLOAT_EQ(m->t[1], 1.0f);
  // A comparison of the raw bytes, so the cases below may count on exactly these four times and
  // not on rounded ones.
  ASSERT_EQ(std::memcmp(m->t, t, sizeof t), 0);
  EXPECT_FLOAT_EQ(m->GetMinDuration(), 11.0f);
  // The shortest play starts at the latest start and ends at the earliest end, 12 - 1. The longest
  // does the reverse, 13 - 0.
  EXPECT_FLOAT_EQ(m->GetMaxDuration(), 13.0f);
  struct CASE {
    float duration, r, start;
  };
  const CASE cases[] = {
      {12.5f, 0.0f, 0.0f}, {12.5f, 0.4f, 0.4f}, {12.5f, 0.5f, 0.5f}, {12.5f, 0.9f, 0.5f},  // end held at 13
      {11.0f, 0.0f, 1.0f}, {11.0f, 0.3f, 1.0f}, {11.0f, 0.99f, 1.0f},                       // end pushed to 12
  };
  // For 12.5 s and r = 0.9 the draw gives 0.9, whose end 13.4 lies past 13, so the start is pulled
  // back to 13 - 12.5 = 0.5. For 11 s and r = 0.3 the end 11.3 comes before 12, so the start is
  // pushed to 12 - 11 = 1.
  for (const CASE& c : cases) EXPECT_NEAR(m->ChooseStart(c.duration, c.r), c.start, 1e-5f) << c.duration << " " << c.r;
}

TEST_F(TEASER_MOMENTS, ANamedPlayerOutOfTheMatchAndTheTwoArenaActorRowsByTheHomeTeamsBits) {
  // No in-match player carries the named rows' names.
  TEASER_SERVICES ts;
  Presentation_SetTeaserServices(&ts);
  // Row 16 is the first row with a named subject, the one the telling table describes last.
  HYPE_ANIMATION* named = static_cast<HYPE_ANIMATION*>(Presentation_GetTeaserInstance(15 + 16));
  ASSERT_EQ(named->subject_kind, 0);
  named->Prepare();
  EXPECT_EQ(named->IsAvailable(), 0);
  EXPECT_EQ(named->GetSubject(), nullptr);
  // A list row of the featured player is there.
  HYPE_ANIMATION* listed = static_cast<HYPE_ANIMATION*>(Presentation_GetTeaserInstance(15 + 90));
  listed->Prepare();
  EXPECT_EQ(listed->IsAvailable(), 1);

  TEAMDATA home{};
  GameMode_SetHomeTeam(&home);
  auto count = [] {
    int32_t two = 0, one = 0;
    // Rows 167 to 184 are the ten rows that need bits 2 followed by the eight that need bits 1.
    // Prepare is repeated for each count because the home team's word changes in between.
    for (int32_t i = 15 + 167; i < 15 + 185; ++i) {
      auto* h = static_cast<HYPE_ANIMATION*>(Presentation_GetTeaserInstance(i));
      h->Prepare();
      if (!h->IsAvailable()) continue;
      (h->availability == &Presentation_IsHomeArenaActorKindTwo ? two : one) += 1;
    }
    // The pair holds the bits-1 count first, although those rows come second in the population.
    return std::pair<int32_t, int32_t>(one, two);
  };
  home.word496 = 0;
  EXPECT_EQ(count(), (std::pair<int32_t, int32_t>(0, 0)));
  home.word496 = 1;
  EXPECT_EQ(count(), (std::pair<int32_t, int32_t>(8, 0)));
  home.word496 = 2;
  EXPECT_EQ(count(), (std::pair<int32_t, int32_t>(0, 10)));
  // The category-4 cheers follow the bits too, whatever the slot.
  INTRO_CHEERS* cheers = static_cast<INTRO_CHEERS*>(Presentation_GetTeaserInstance(200));
  ASSERT_EQ(cheers->category, 4);
  EXPECT_EQ(cheers->IsAvailable(), 1);
  home.word496 = 0;
  EXPECT_EQ(cheers->IsAvailable(), 0);
  // Instance 201 is a category-2 cheer. It stays available with the bits at 0, which shows that
  // the home team's word governs the category-4 cheer and not intro cheers in general.
  EXPECT_EQ(static_cast<INTRO_CHEERS*>(Presentation_GetTeaserInstance(201))->IsAvailable(), 1);
  // The fixture's TearDown resets the world and animation services but not this set, so the test
  // has to put the default back itself.
  Presentation_SetTeaserServices(nullptr);
}

// Distinguishes the three load states: 0 is still loading, 1 is ready and 2 is failed. A failed
// row is dropped for the run, whereas a waiting one stays available, so mixing up 0 and 2 would
// either lose good rows or hold the start back.
TEST_F(TEASER_MOMENTS, ARowWhoseAnimationNoPackageHoldsFailsAndIsLeftOutForTheRestOfTheRun) {
  HYPE_ANIMATION* listed = static_cast<HYPE_ANIMATION*>(Presentation_GetTeaserInstance(15 + 90));
  listed->Prepare();
  ASSERT_EQ(listed->IsAvailable(), 1);
  listed->RequestPackages();
  EXPECT_EQ(listed->GetLoadState(), 2);
  // Preparing again does not bring a failed row back. That takes
  // Presentation_ClearDroppedTeaserMoments, which the next part calls before it reuses the same
  // row.
  listed->Prepare();
  EXPECT_EQ(listed->IsAvailable(), 0);
  // While its package is still loading it waits instead.
  Presentation_ClearDroppedTeaserMoments();
  TEASER_WORLD_SERVICES w = Presentation_GetTeaserWorldServices();
  // With the loaded query answering no, the same row reports 0 and remains available, though its
  // animation is still not to be found.
  w.Anim_IsAnimationPackageLoaded = [](uint32_t) { return 0; };
  Presentation_SetTeaserWorldServices(&w);
  EXPECT_EQ(listed->GetLoadState(), 0);
  EXPECT_EQ(listed->IsAvailable(), 1);
  // A set whose own animation no package holds fails too, instead of
  // holding the start for ever.
  w.Anim_IsAnimationPackageLoaded = nullptr;
  Presentation_SetTeaserWorldServices(&w);
  HYPE_ANIMATION* team = static_cast<HYPE_ANIMATION*>(Presentation_GetTeaserInstance(15));
  team->Prepare();
  // Instance 15 plays a set animation, so its failure takes the path through the set table and not
  // the one through the single table.
  ASSERT_EQ(team->multi, 1);
  ASSERT_EQ(team->IsAvailable(), 1);
  team->RequestPackages();
  EXPECT_EQ(team->GetLoadState(), 2);
}

// The shipped hype clips, loaded as the program loads them (into the sets'
// context): every animation the two tables name is there, the single clips
// with their arrival and catch events, every set animation with an actor
// for each of its roles, and no hype row reports a missing animation.
TEST_F(TEASER_MOMENTS, TheHypeClipsHoldEveryAnimationTheTablesNameAndNoHypeRowFailsToLoad) {
  using namespace package_test;
  PACKAGE_FILES files;
  TEST_HEAP heap;
  // The registry is emptied and the clip handlers are registered before the package loads, so the
  // clips meet exactly these handlers. They are unlinked by hand at the end, because the fixture
  // knows nothing of them.
  test_support::ResetResourceRegistry();
  Anim_RegisterClipHandlers();
  std::vector<uint8_t> file;
  ASSERT_EQ(teaser_writer::TeaserWriter_BuildHypePackage(&file), 1);
  files.Add("hype.iff", file);
  KZSTATICCONTEXT context;
  std::vector<uint8_t> work(1024 * 1024);
  ASSERT_EQ(LoadPackage(&context, TEASER_SET_CONTEXT, "hype.iff", &heap, &work), 1);
  // Entries of the bound kind hold clip pointers, so the tables are bound once the package is in.
  // They are bound again after Unload, as they would otherwise keep pointers into memory that has
  // gone.
  Presentation_BindTeaserAnimTables();
  // A usable single clip has an arrival event, which may lie at time 0, and a catch event later
  // than 0. It must also last at least 16 s, which is the latest end time among the rows of
  // kTelling.
  const auto single_ok = [](const ANIM_CLIP* clip) {
    return clip && Anim_GetEventTime(clip, TEASER_EVENT_ARRIVE) >= 0.0f && Anim_GetEventTime(clip, TEASER_EVENT_CATCH) > 0.0f &&
           clip->duration >= 16.0f;
  };
  const TEASER_SINGLE_ANIM* table = Presentation_GetTeaserSingleTable();
  for (int32_t i = 0; i < TEASER_SINGLE_ANIMS; ++i) {
    // A bound entry carries its clip directly; other entries are looked up by name hash.
    const ANIM_CLIP* clip = table[i].kind == TEASER_ANIM_BOUND ? table[i].animation : Anim_FindClip(0, table[i].name_hash);
    EXPECT_TRUE(single_ok(clip)) << "single " << i;
  }
  const TEASER_ANIM_SET* sets = Presentation_GetTeaserSetTable();
  for (int32_t i = 0; i < TEASER_ANIM_SETS; ++i) {
    uint32_t roles = 0;
    for (const TEASER_ROLE_ENTRY& r : sets[i].roles) {
      // Finds the highest numbered role plus one, since the set animation needs an actor at each
      // role index. A set using roles 0, 1 and 4 needs five actors although three entries are
      // filled.
      if (r.role >= 0 && r.role < TEASER_SET_ROLES) roles = std::max(roles, static_cast<uint32_t>(r.role + 1));
      if (r.role == TEASER_ROLE_OWN && r.kind == TEASER_ANIM_BOUND) EXPECT_TRUE(single_ok(r.animation)) << "set " << i;
      if (r.role == TEASER_ROLE_OWN && r.kind == TEASER_ANIM_LOOKED_UP)
        EXPECT_TRUE(single_ok(Anim_FindClip(0, r.name_hash))) << "set " << i;
    }
    const ANIM_MULTI_CLIP* set = Presentation_GetTeaserSetAnimation(&sets[i]);
    // A set of this kind has no common animation, so null is the right answer and there is no
    // actor count to compare.
    if (sets[i].desc->kind == TEASER_ANIM_NONE) {
      EXPECT_EQ(set, nullptr) << "set " << i;
      continue;
    }
    ASSERT_NE(set, nullptr) << "set " << i;
    // More actors than roles are fine; fewer would leave a role without a clip.
    EXPECT_GE(set->actor_count, roles) << "set " << i;
  }
  int32_t hypes = 0;
  for (int32_t i = 0; i < TEASER_INSTANCE_COUNT; ++i) {
    TEASER_MOMENT* m = Presentation_GetTeaserInstance(i);
    if (m->kind != TEASER_KIND_HYPE_ANIMATION) continue;
    ++hypes;
    m->Prepare();
    // No package is requested first. The clips are already in memory, so preparing the row is
    // enough for it to report ready.
    EXPECT_EQ(m->GetLoadState(), 1) << "instance " << i;
  }
  EXPECT_EQ(hypes, 185);
  context.Unload();
  Presentation_BindTeaserAnimTables();
  Anim_GetSingleActorHandler().Unlink();
  Anim_GetMultipleActorHandler().Unlink();
  Anim_GetPoseTableHandler().Unlink();
}

// The length of the slot decides which reactions may be drawn: none at 0.1 s, reaction 3 alone at
// 0.5 s, and 3, 5, 6 and 7 at 4.5 s. Two stubs record what the arena is told.
TEST_F(TEASER_MOMENTS, IntroCheersPlayReactionThreeAtHalfASecondAndFourReactionsEvenlyAtFourAndAHalf) {
  static std::vector<int32_t> reactions, intensities;
  // The vectors are static so that the captureless lambdas can reach them, and therefore keep
  // their contents if the test runs more than once in a process.
  reactions.clear();
  intensities.clear();
  TEASER_WORLD_SERVICES w = Presentation_GetTeaserWorldServices();
  w.Arena_SetSpectatorReaction = [](int32_t r) { reactions.push_back(r); };
  w.Arena_SetSpectatorIntensity = [](int32_t i) { intensities.push_back(i); };
  Presentation_SetTeaserWorldServices(&w);
  INTRO_CHEERS* cheers = static_cast<INTRO_CHEERS*>(Presentation_GetTeaserInstance(203));
  for (int32_t i = 0; i < 50; ++i) {
    cheers->Start(0.5f);
    cheers->Stop();
  }
  EXPECT_EQ(std::set<int32_t>(reactions.begin(), reactions.end()), std::set<int32_t>{3});
  EXPECT_EQ(std::set<int32_t>(intensities.begin(), intensities.end()), std::set<int32_t>{1});
  reactions.clear();
  intensities.clear();
  // With four equal reactions each is expected about 1000 times. The tolerance of 0.03 is 120
  // draws, more than four standard deviations of about 27, so an even draw stays well inside it.
  for (int32_t i = 0; i < 4000; ++i) {
    cheers->Start(4.5f);
    cheers->Stop();
  }
  int32_t counts[16] = {};
  for (int32_t r : reactions) ++counts[r];
  for (int32_t r : {3, 5, 6, 7}) EXPECT_NEAR(counts[r] / 4000.0, 0.25, 0.03) << r;
  // The four counts make up all 4000 starts, so no other reaction was drawn and each start caused
  // exactly one.
  EXPECT_EQ(counts[3] + counts[5] + counts[6] + counts[7], 4000);
  // The two logs are matched by position, which holds because a start reports one reaction and one
  // intensity.
  for (size_t i = 0; i < reactions.size(); ++i)
    EXPECT_EQ(intensities[i], Presentation_GetCheerIntensity(reactions[i]));
  EXPECT_EQ(Presentation_GetCheerIntensity(5), 4);
  EXPECT_EQ(Presentation_GetCheerIntensity(6), 11);
  EXPECT_EQ(Presentation_GetCheerIntensity(7), 11);
  int32_t allowed[16];
  EXPECT_EQ(Presentation_GetAllowedCheerReactions(0.1f, allowed), 0);
}

// The single mode draws by key and not by slot. Since one moment has key 7, repeated draws must
// keep giving it; key 1 has two, so a hundred draws are collected in a set to see both and nothing
// else.
TEST_F(TEASER_MOMENTS, TheSingleModeDrawsTheRingOnlyByKeySevenAndTheMoviesOnlyByKeyOne) {
  for (int32_t i = 0; i < 20; ++i) EXPECT_EQ(Presentation_PickMomentByKey(7), Presentation_GetTeaserInstance(210));
  TEASER_EXTERIOR_SERVICES x;
  // Answers that a file exists whatever its name, so the movie clips can be drawn without their
  // movie files on disk.
  x.KZFILE_GetFileInfo = [](const char16_t*) { return 1; };
  Presentation_SetTeaserExteriorServices(&x);
  std::set<const TEASER_MOMENT*> seen;
  for (int32_t i = 0; i < 100; ++i) seen.insert(Presentation_PickMomentByKey(1));
  Presentation_SetTeaserExteriorServices(nullptr);
  EXPECT_EQ(seen, (std::set<const TEASER_MOMENT*>{Presentation_GetTeaserMovieClip(0), Presentation_GetTeaserMovieClip(1)}));
}

// Two scenes of one animation hold its package by reference: the one's
// release leaves it loaded for the other.
// The match's resource cache over packages in memory, loading on the
// loading thread.
struct LOAD_RIG {
  // The members are built in this order before the constructor's body runs: the files in memory,
  // the handler for the test's resource type, and the pointer to the match's cache, which the rig
  // starts and stops but does not own.
  package_test::PACKAGE_FILES files;
  package_test::TEST_HANDLER handler;
  SHARED_RESOURCE_CACHE* cache = GameMode_GetSharedCache(GAMEMODE_CACHE_MATCH);
  // Brings the loading up in layers: an empty registry, the loading service, the handler, the
  // cache services and last the cache itself, which may begin to use all of these once it is
  // started.
  LOAD_RIG() {
    test_support::ResetResourceRegistry();
    Loading_GetService().Init();
    handler.LinkFront(&Util_GetResourceRegistry().handlers);
    // Sync points are reported as reached at once and their signals are ignored, so no other
    // thread has to play along. The table is static, so it outlives the constructor that hands its
    // address over.
    static const GAMEMODE_CACHE_SERVICES kCache = {
        .is_sync_point_reached = [](int32_t) { return 1; },
        .consume_sync_point = [](int32_t) {},
        .signal_sync_point = [](int32_t) {},
        .is_screen_transition_running = nullptr,
        .count_pending_scenes = nullptr,
        .is_presentation_busy = nullptr,
        .add_heap_allocators = nullptr,
        .clear_heap_allocators = nullptr,
        .compute_texture_size = nullptr,
        .create_texture = nullptr,
        .release_texture = nullptr,
    };
    GameMode_SetCacheServices(&kCache);
    EXPECT_EQ(GameMode_StartResourceCache(cache, Main_GetMainHeap(), Main_GetMainHeap(), 0x100000, 0), 0);
  }
  // Stops the cache until it no longer counts as started, which also covers more than one start.
  // Only then does it wait for the loading thread, so no load is still under way when the handler
  // and the cache services are taken away.
  ~LOAD_RIG() {
    while (GameMode_IsResourceCacheStarted(cache)) GameMode_StopResourceCache(cache);
    Loading_GetService().WaitForAll();
    handler.Unlink();
    GameMode_SetCacheServices(nullptr);
  }
  // A package of one item.
  static std::vector<uint8_t> Package(uint32_t item) {
    // One block of 64 bytes with a single item at offset 0. The contents do not matter to the
    // callers, which just need a package that loads; the item's name hash keeps the packages
    // apart.
    PACKAGE_DESCRIPTION d;
    PACKAGE_WRITER_BLOCK b;
    b.allocator_kind = package_test::kPermanentKind;
    b.data = package_test::Bytes(64, 1);
    d.blocks.push_back(b);
    d.items.push_back(package_test::Item(item, package_test::kType, {0}));
    std::vector<uint8_t> out;
    EXPECT_TRUE(PackageWriter_Build(d, &out));
    return out;
  }
  // Runs the loads until done() or 30 s.
  template <typename DONE>
  void Settle(DONE done) {
    // The loads finish on another thread, so the loop polls: it runs the library's updates, lets
    // the cache take in results and yields. Running out of time is not reported here, so callers
    // check the state they waited for afterwards.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < end && !done()) {
      KZLIBRARY::RunUpdateFunctions();
      GameMode_UpdateResourceCache(cache);
      KZTHREAD_PLATFORM::Yield();
    }
  }
  // A fixed number of cache updates for changes that need no loading, such as a release taking
  // effect. Settle is the one to use when a file has to arrive.
  void Update() {
    for (int32_t i = 0; i < 10; ++i) GameMode_UpdateResourceCache(cache);
  }
};

// Copies the text with its terminating zero. The array parameter is just a pointer, so the size is
// not checked: the new path may have at most 127 characters.
void SetPackagePath(char16_t path[128], const std::u16string& to) {
  std::memcpy(path, to.c_str(), (to.size() + 1) * sizeof(char16_t));
}

// The scenes share one cache entry, keyed by the animation hash, and each request holds a
// reference to it. Releasing the first scene must leave the entry ready, and releasing the second
// must let it go.
TEST_F(TEASER_MOMENTS, TheTwoScenesOfOneAnimationShareItsPackageThroughOnesRelease) {
  LOAD_RIG rig;
  SHARED_RESOURCE_CACHE* cache = rig.cache;
  rig.files.Add("pg003.iff", LOAD_RIG::Package(1));
  rig.files.Add("bus.iff", LOAD_RIG::Package(2));
  TEASER_WORLD_SERVICES w = Presentation_GetTeaserWorldServices();
  // Scene package 4 is the bus scenes' own. Other indices get null, which the later part uses:
  // instance 3 belongs to package 5, so its path cannot be had and it fails at once.
  w.GameLoader_GetScenePackagePath = [](int32_t index) -> const char16_t* { return index == 4 ? u"pkgmem:pg003.iff" : nullptr; };
  Presentation_SetTeaserWorldServices(&w);
  CAMERA_SCENE* a = static_cast<CAMERA_SCENE*>(Presentation_GetTeaserInstance(1));
  CAMERA_SCENE* b = static_cast<CAMERA_SCENE*>(Presentation_GetTeaserInstance(2));
  ASSERT_EQ(a->animation_hash, b->animation_hash);
  // The paths are changed inside the program-wide instances, so they are saved here and written
  // back at the end of the test.
  char16_t saved[2][128];
  std::memcpy(saved[0], a->package_path, sizeof saved[0]);
  std::memcpy(saved[1], b->package_path, sizeof saved[1]);
  for (CAMERA_SCENE* s : {a, b}) {
    SetPackagePath(s->package_path, u"pkgmem:bus.iff");
    s->RequestPackages();
  }
  // Waits for both scenes, because a scene is ready only with its scene package and its animation
  // package in.
  rig.Settle([&] { return a->GetLoadState() == 1 && b->GetLoadState() == 1; });
  EXPECT_EQ(a->GetLoadState(), 1);
  EXPECT_EQ(b->GetLoadState(), 1);
  a->ReleasePackages();
  rig.Update();
  EXPECT_TRUE(GameMode_IsSharedResourceReady(cache, b->animation_hash)) << "still held by the other scene";
  EXPECT_EQ(b->GetLoadState(), 1);
  b->ReleasePackages();
  rig.Update();
  EXPECT_FALSE(GameMode_IsSharedResourceReady(cache, b->animation_hash));
  // A scene whose package cannot be had fails and is left out of the run.
  CAMERA_SCENE* c = static_cast<CAMERA_SCENE*>(Presentation_GetTeaserInstance(3));
  c->RequestPackages();
  // The failure needs no waiting here: without a path there is nothing to load, so the state is 2
  // directly after the request.
  EXPECT_EQ(c->GetLoadState(), 2);
  EXPECT_EQ(c->IsAvailable(), 0);
  c->ReleasePackages();
  // So does one whose package is named but missing: its load fails on the
  // loading thread, and the scene must not wait for it for ever.
  w.GameLoader_GetScenePackagePath = [](int32_t) -> const char16_t* { return u"pkgmem:missing.iff"; };
  Presentation_SetTeaserWorldServices(&w);
  // The scene was dropped by its first failure. Clearing the list lets the second half show that
  // the missing file itself drops it.
  Presentation_ClearDroppedTeaserMoments();
  c->RequestPackages();
  // Waits for an answer of either sort, since waiting for state 1 would use up the whole 30 s.
  rig.Settle([&] { return c->GetLoadState() != 0; });
  EXPECT_EQ(c->GetLoadState(), 2);
  EXPECT_EQ(c->IsAvailable(), 0);
  c->ReleasePackages();
  std::memcpy(a->package_path, saved[0], sizeof saved[0]);
  std::memcpy(b->package_path, saved[1], sizeof saved[1]);
}

// The program's hype clips request: with "animations_teaser_hype.iff"
// missing, its load fails on the loading thread and the row fails (left out
// of the run) instead of holding the match's start; the release lets go.
TEST_F(TEASER_MOMENTS, AHypeRowWhoseClipsPackageIsMissingFailsInsteadOfWaiting) {
  // No file is added to the rig, so the load of the hype clips package has to fail.
  LOAD_RIG rig;
  TEASER_WORLD_SERVICES w = Presentation_GetTeaserWorldServices();
  // The program's own request, query and release functions are put in, so the failure travels the
  // real way through the cache and the loading thread to the row's load state.
  w.Anim_RequestAnimation = &Presentation_RequestTeaserAnimation;
  w.Anim_IsAnimationPackageLoaded = &Presentation_IsTeaserAnimationLoaded;
  w.Anim_ReleaseAnimation = &Presentation_ReleaseTeaserAnimation;
  Presentation_SetTeaserWorldServices(&w);
  HYPE_ANIMATION* team = static_cast<HYPE_ANIMATION*>(Presentation_GetTeaserInstance(15));
  team->Prepare();
  ASSERT_EQ(team->IsAvailable(), 1);
  team->RequestPackages();
  EXPECT_EQ(team->requested_count, 1) << "the set's animation";
  // The file does not exist, so a non-zero answer here has to include a load that failed. If the
  // query reported successful loads alone, this wait would run to its time limit and the row would
  // stay at 0.
  rig.Settle([&] { return Presentation_IsTeaserAnimationLoaded(0) != 0; });
  EXPECT_EQ(team->GetLoadState(), 2);
  EXPECT_EQ(team->IsAvailable(), 0);
  team->ReleasePackages();
  EXPECT_EQ(team->requested_count, 0);
  rig.Update();
  // The clips are kept under the context's name and not under one animation's hash, because the
  // package serves the whole table.
  EXPECT_FALSE(GameMode_IsSharedResourceReady(rig.cache, TEASER_SET_CONTEXT));
}

// Without "kavfinals.iff" the ring ceremony's props never load: the
// ceremony fails and hands over instead of holding the match's start, and
// is left out of the run, though its own animation package loads.
TEST_F(TEASER_MOMENTS, ARingCeremonyWithoutItsFinalsPropsFailsInsteadOfWaiting) {
  // The ceremony needs two things, its own animation package and the finals props. This test
  // supplies the first alone, so that the failure can be put down to the props.
  LOAD_RIG rig;
  rig.files.Add("ring.iff", LOAD_RIG::Package(3));
  TEASER_WORLD_SERVICES w = Presentation_GetTeaserWorldServices();
  w.Arena_RequestFinalsProps = &Arena_LoadFinalsProps;
  w.Arena_ReleaseFinalsProps = &Arena_UnloadFinalsProps;
  w.Arena_AreFinalsPropsLoaded = &Arena_IsFinalsLoaded;
  w.Arena_HaveFinalsPropsFailed = &Arena_HasFinalsLoadFailed;
  Presentation_SetTeaserWorldServices(&w);
  TEASER_MOMENT* last = Presentation_GetTeaserInstance(TEASER_INSTANCE_COUNT - 1);
  ASSERT_EQ(last->kind, TEASER_KIND_RING_CEREMONY);
  RING_CEREMONY* ring = static_cast<RING_CEREMONY*>(last);
  char16_t saved[128];
  std::memcpy(saved, ring->package_path, sizeof saved);
  SetPackagePath(ring->package_path, u"pkgmem:ring.iff");
  ring->RequestPackages();
  // Waiting for the animation package first rules out the other explanation, that the ceremony
  // failed because its own package was missing.
  rig.Settle([&] { return GameMode_IsSharedResourceReady(rig.cache, ring->animation_hash) != 0; });
  EXPECT_TRUE(GameMode_IsSharedResourceReady(rig.cache, ring->animation_hash));
  EXPECT_EQ(Arena_IsFinalsLoaded(), 0);
  EXPECT_EQ(ring->GetLoadState(), 2);
  EXPECT_EQ(Presentation_IsTeaserMomentDropped(ring), 1);
  ring->ReleasePackages();
  rig.Update();
  // Releasing clears the remembered failure. Without that, one failed attempt would make later
  // requests fail without trying the file again.
  EXPECT_EQ(Arena_HasFinalsLoadFailed(), 0) << "released: the next request tries again";
  Arena_ResetFinalsState();
  std::memcpy(ring->package_path, saved, sizeof saved);
}

// ---- on a match's actors ----

class TEASER_ACTORS : public match_fixture::MATCH_TEST {
 protected:
  // The match fixture is set up first and taken down last, with the teaser's services removed in
  // between, so no stub is left in place while the match is dismantled. The tests call Start
  // themselves, as some choose their own player counts.
  void SetUp() override {
    MATCH_TEST::SetUp();
    world_on = 1;
    WorldOn();
    Overlay_GetPresentationRandom().Seed(3);
  }
  void TearDown() override {
    Presentation_SetTeaserWorldServices(nullptr);
    Presentation_SetTeaserAnimServices(nullptr);
    MATCH_TEST::TearDown();
  }
  // Lists the players on the court, from first_player along the team-mate links. The bench hangs
  // on a list of its own, first_bench, and tests that need it walk that one separately.
  static std::vector<GAME_ACTOR*> Team(int32_t side) {
    std::vector<GAME_ACTOR*> out;
    for (GAME_ACTOR* a = Player_GetTeamGameRecord(side)->first_player; a; a = Actor_GetNextTeammate(a)) out.push_back(a);
    return out;
  }
  // Distance in the floor plane, from x and z; the height in element 1 is left out.
  static float Distance(const float a[4], const float b[3]) {
    return std::hypot(a[0] - b[0], a[2] - b[2]);
  }
};

// A clip of 3 s whose root walks 90 cm along +z, with events at the catch
// (1.0 s) and the arrival (2.0 s).
CLIP_DESCRIPTION Walker() {
  // Ninety-one keys at 30 per second span 3 s, and key k lies k cm along z, so the walk is 30 cm
  // per second. At the catch the root has gone 30 cm and at the arrival 60 cm, the distance the
  // placement test turns by the heading.
  CLIP_DESCRIPTION d = clip_fixture::Plain(91);
  for (uint32_t k = 0; k < 91; ++k) d.root_keys[k].z = static_cast<float>(k);
  d.events.push_back({TEASER_EVENT_CATCH, 1.0f, {}});
  d.events.push_back({TEASER_EVENT_ARRIVE, 2.0f, {}});
  return d;
}

float game_time = 10.0f;
// Points at the log of the running test. It has to be set before a ball service is called, since
// the stubs write through it unchecked, and is set back to null because the log is a local
// variable.
std::vector<std::string>* ball_log = nullptr;
float launched_start[3], launched_target[3], launched_time;
// A made-up address that serves as an identity. The stubbed ball services take it without reading
// it, and nothing may dereference it.
GAME_BALL* const kBall = reinterpret_cast<GAME_BALL*>(static_cast<uintptr_t>(0x1000));

// Stands in for the ball and the body with round numbers: the actor at x 100 and z -50, the hand
// 150 cm up and 20 cm forward, facing 0. The toss test can then predict where the ball is launched
// and for how long it flies.
TEASER_ANIM_SERVICES BallServices() {
  TEASER_ANIM_SERVICES s;
  s.Util_GetGameTime = [] { return game_time; };
  s.Ball_GetFirst = [] { return kBall; };
  s.Ball_GiveToActor = [](GAME_BALL*, GAME_ACTOR*) { ball_log->push_back("give"); };
  s.Ball_LaunchToss = [](GAME_BALL*, const float start[3], const float target[3], float time, GAME_ACTOR*) {
    ball_log->push_back("toss");
    std::memcpy(launched_start, start, sizeof launched_start);
    std::memcpy(launched_target, target, sizeof launched_target);
    launched_time = time;
  };
  s.Player_GetCourtPosition = [](GAME_ACTOR*, float out[3]) {
    out[0] = 100.0f;
    out[1] = 0.0f;
    out[2] = -50.0f;
  };
  s.Player_GetAnimBoneOffset = [](const ANIM_CLIP*, int32_t bone, float, float out[3]) {
    // Checks which bone the toss asks for, since the answer below would look just as good for a
    // wrong one.
    EXPECT_EQ(bone, TEASER_TOSS_BONE);
    out[0] = 0.0f;
    out[1] = 150.0f;
    out[2] = 20.0f;
    return 1;
  };
  s.Anim_GetActorFacing = [](GAME_ACTOR*) { return 0; };
  return s;
}

// Covers both ways the ball reaches the player. With time left before the catch it is launched
// 0.75 s ahead; with the start at or past the catch the toss flag is exchanged for the ball flag
// and the ball is given directly.
TEST_F(TEASER_ACTORS, ATossLeavesThreeQuartersOfASecondBeforeTheCatchAndAStartAfterTheCatchHandsTheBallAtOnce) {
  Start();
  std::vector<std::string> log;
  ball_log = &log;
  const TEASER_ANIM_SERVICES s = BallServices();
  Presentation_SetTeaserAnimServices(&s);
  clip_fixture::WINDOW_CLIP clip(Walker());
  TEASER_SINGLE_ANIM entry{};
  entry.animation = clip.Clip();
  entry.kind = TEASER_ANIM_BOUND;
  entry.flags = TEASER_FLAG_TOSS;
  entry.focus_row = -1;
  GAME_ACTOR* actor = Team(0)[0];
  actor->scale = 1.0f;
  game_time = 10.0f;

  TEASER_ANIM_REQUEST q;
  Presentation_InitTeaserAnimRequest(&q);
  Presentation_BuildTeaserAnimRequest(&entry, &q);
  EXPECT_EQ(q.role, TEASER_ROLE_OWN);
  EXPECT_EQ(q.place, 1);
  EXPECT_EQ(q.assigned, 1);
  EXPECT_FLOAT_EQ(q.scale, 1.0f);
  EXPECT_EQ(q.animation, clip.Clip());
  // The built request asks for placement. Switching that off leaves the actor where he stands, so
  // the test concerns the toss alone.
  q.place = 0;
  ASSERT_EQ(Presentation_StartTeaserAnim(actor, &q), 1);
  EXPECT_EQ(actor->anim_state->desc, &TEASER_SINGLE_ANIM_STATE);
  EXPECT_EQ(actor->anim_state->desc->id, 0x55000004u);
  TEASER_SINGLE_STATE_WORDS* w = Presentation_GetTeaserStateWords(actor);
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(log.empty());
  EXPECT_FLOAT_EQ(w->catch_time, 11.0f);  // the game time + the catch's clip time
  // Three quarters of a second before the catch: 11.0 - 0.75 = 10.25. The checks at 10.2 and 10.3
  // lie on either side of it.
  EXPECT_FLOAT_EQ(w->toss_time, 10.25f);
  EXPECT_EQ(w->tossed, 0);
  // Nothing before the toss time; once past it the ball leaves 304.8 cm in
  // front (facing 0: +z) at twice the hand target's height, and only once.
  game_time = 10.2f;
  EXPECT_EQ(Presentation_StepTeaserToss(actor, w), 0);
  game_time = 10.3f;
  EXPECT_EQ(Presentation_StepTeaserToss(actor, w), 1);
  // The second step at the same game time returns 0, so the toss is remembered in the state words
  // and a frame later does not launch another ball.
  EXPECT_EQ(Presentation_StepTeaserToss(actor, w), 0);
  EXPECT_EQ(log, std::vector<std::string>{"toss"});
  EXPECT_FLOAT_EQ(launched_target[1], 150.0f);
  EXPECT_FLOAT_EQ(launched_start[0], launched_target[0]);
  // Twice the target's 150 cm. The flight time further down is measured from the moment of launch,
  // 11.0 - 10.3 = 0.7, so a late frame shortens the flight and the ball still arrives at the
  // catch.
  EXPECT_FLOAT_EQ(launched_start[1], 300.0f);
  EXPECT_NEAR(launched_start[2], launched_target[2] + 304.8f, 1e-3f);
  EXPECT_NEAR(launched_time, 0.7f, 1e-4f);

  // A start at the catch or after it: the ball is handed at once.
  for (const float start : {1.0f, 1.5f}) {
    // Both starts write to the same log, so it is emptied to show one entry for each.
    log.clear();
    Presentation_InitTeaserAnimRequest(&q);
    Presentation_BuildTeaserAnimRequest(&entry, &q);
    q.start_time = start;
    EXPECT_EQ(Presentation_ResolveTeaserTossFlags(&q), TEASER_FLAG_BALL) << start;
    Presentation_StartTeaserAnim(actor, &q);
    EXPECT_EQ(log, std::vector<std::string>{"give"}) << start;
    EXPECT_EQ(Presentation_GetTeaserStateWords(actor)->flags & TEASER_FLAG_TOSS, 0u);
  }
  ball_log = nullptr;
}

// The clip events: the last event 100 before the start, else the first
// (which then lies after it and plays nothing); only without an event 100
// an event 99 on its chance (payload: clip request, chance); played
// only when the clip is at least as long as the start's offset past it.
TEST_F(TEASER_ACTORS, AnAnimationsClipEventStartsItsClipOnlyFromBeforeTheStartAndOnItsChance) {
  Start();
  // The clip events play on the actor's expression record, which exists once the layers are
  // initialised; the assertion below guards the later uses.
  TeamAI_InitExpressionLayers();
  GAME_ACTOR* actor = Team(0)[0];
  ASSERT_NE(TeamAI_GetExpressionRecord(actor), nullptr);
  constexpr int32_t kRequest = 3;
  const int32_t face = TeamAI_GetRequestClip(kRequest);
  FACE_CLIP& row = TeamAI_GetFaceClipTable()[face];
  const float kept = row.default_duration;
  // The row belongs to the shared clip table. Fixing its length at 1 s makes the offset rule
  // predictable, and the old value goes back at the end.
  row.default_duration = 1.0f;
  // Builds the event's payload of two words, the clip request and the chance. The float is copied
  // bit by bit, because converting it to an integer would lose the fraction.
  auto chance = [](float p) {
    uint32_t w = 0;
    std::memcpy(&w, &p, 4);
    return std::vector<uint32_t>{static_cast<uint32_t>(kRequest), w};
  };
  struct CASE {
    std::vector<CLIP_WRITER_EVENT> events;
    float start;
    int32_t plays;
  } cases[] = {
      {{{TEASER_EVENT_CHANCE_CLIP, 0.2f, chance(2.0f)}}, 0.6f, 1},             // clamped to 1
      {{{TEASER_EVENT_CHANCE_CLIP, 0.2f, chance(-1.0f)}}, 0.6f, 0},            // clamped to 0
      {{{TEASER_EVENT_CHANCE_CLIP, 0.8f, chance(1.0f)}}, 0.6f, 0},             // after the start
      {{{TEASER_EVENT_CHANCE_CLIP, 0.2f, chance(1.0f)}}, 1.5f, 0},             // offset 1.3 > 1 s
      {{{TEASER_EVENT_CHANCE_CLIP, 0.1f, chance(0.0f)},                        // the last before
        {TEASER_EVENT_CHANCE_CLIP, 0.4f, chance(1.0f)}}, 0.6f, 1},
      {{{TEASER_EVENT_CLIP, 0.1f, {0}}, {TEASER_EVENT_CHANCE_CLIP, 0.2f, chance(1.0f)}}, 0.6f, 0},
  };
  for (const CASE& c : cases) {
    CLIP_DESCRIPTION d = clip_fixture::Plain(61);
    d.events = c.events;
    clip_fixture::WINDOW_CLIP clip(d);
    // Set to no clip before each case, so a clip started by the case before is not mistaken for
    // this one's.
    TeamAI_GetExpressionRecord(actor)->current_clip = -1;
    // In the passing cases the event lies before the start by less than the clip's 1 s, for
    // example 0.6 - 0.2 = 0.4. In the last case the presence of a plain clip event keeps the
    // certain chance event from being tried, and its request 0 starts nothing.
    Presentation_StartTeaserAnimClips(actor, clip.Clip(), c.start);
    // The pointer difference is the case's index, printed to tell the unnamed cases apart.
    EXPECT_EQ(TeamAI_GetExpressionRecord(actor)->current_clip, c.plays ? face : -1) << &c - cases;
  }
  row.default_duration = kept;
}

TEST_F(TEASER_ACTORS, TheSlotWordEventsAtOrBeforeTheStartRunWhenTheAnimationStarts) {
  Start();
  CLIP_DESCRIPTION d = Walker();
  // Event 151 sets the slot word: 4 for argument 1, 5 for 2; only those at
  // or before the start run, in order.
  d.events = {{TEASER_EVENT_AT_START, 0.2f, {2u}}, {TEASER_EVENT_AT_START, 1.0f, {1u}},
              {TEASER_EVENT_AT_START, 2.0f, {2u}}};
  clip_fixture::WINDOW_CLIP clip(d);
  TEASER_SINGLE_ANIM entry{};
  entry.animation = clip.Clip();
  entry.kind = TEASER_ANIM_BOUND;
  entry.focus_row = -1;
  GAME_ACTOR* actor = Team(0)[0];
  // The last event that runs decides the word. Starting at 0.1 runs none and leaves 0, 0.5 runs
  // the first and gives 5, 1.0 includes the event lying exactly there and gives 4, and 2.5 runs
  // all three and ends at 5.
  for (const auto& [start, want] : {std::pair<float, int32_t>{0.1f, 0}, {0.5f, 5}, {1.0f, 4}, {2.5f, 5}}) {
    actor->slot_word = 0;
    TEASER_ANIM_REQUEST q;
    Presentation_InitTeaserAnimRequest(&q);
    Presentation_BuildTeaserAnimRequest(&entry, &q);
    q.place = 0;
    q.start_time = start;
    Presentation_StartTeaserAnim(actor, &q);
    EXPECT_EQ(actor->slot_word, want) << start;
  }
}

int32_t mirrored = 0;
// The request's position is given from the baseline inward, as seen from the actor's own basket.
// The test works out the court point P by hand and checks that the walk, not the start, ends
// there.
TEST_F(TEASER_ACTORS, ACourtRelativeActorStandsAtItsOwnBasketEndMirroredByTheVenueAndReachesThePointAtEvent95) {
  Start();
  TEASER_ANIM_SERVICES s;
  s.GameMode_IsVenueMirrored = [] { return mirrored; };
  s.Actor_FindCourtObjectBounds = [](int32_t negative, float* first, float* second) {
    // The two baseline objects: depths -1300..-1200 and 1200..1300.
    *first = negative ? -1300.0f : 1200.0f;
    *second = negative ? -1200.0f : 1300.0f;
    return 1;
  };
  Presentation_SetTeaserAnimServices(&s);
  clip_fixture::WINDOW_CLIP clip(Walker());
  GAME_ACTOR* home = Team(0)[0];
  GAME_ACTOR* away = Team(1)[0];
  home->scale = away->scale = 1.0f;
  struct CASE {
    GAME_ACTOR* actor;
    int32_t mirror;
    float z_ref, sign;
  };
  // The reference is the edge of the baseline object nearer to the court's middle. Mirroring the
  // venue gives the home player the values the away player has without it.
  const CASE cases[] = {{home, 0, -1200.0f, -1.0f}, {away, 0, 1200.0f, 1.0f}, {home, 1, 1200.0f, 1.0f}};
  for (const CASE& c : cases) {
    mirrored = c.mirror;
    TEASER_ANIM_REQUEST q;
    Presentation_InitTeaserAnimRequest(&q);
    q.animation = clip.Clip();
    q.flags = TEASER_FLAG_COURT_RELATIVE;
    q.position[0] = 50.0f;
    q.position[2] = 200.0f;
    q.heading = 0;
    float at[4];
    int32_t heading = 0;
    Presentation_GetCourtRelativeStart(&q, c.actor, at, &heading);
    // The depth counts inward from the baseline: -1200 + 200 = -1000 for the home player and 1200
    // - 200 = 1000 for the away player.
    const float p[3] = {50.0f, 0.0f, c.z_ref - c.sign * 200.0f};
    EXPECT_EQ(heading, c.sign > 0.0f ? 32768 : 0);
    // The 60 cm walked by event 95, turned by the heading, brings him to P.
    const float t = static_cast<float>(heading) * 6.28318530718f / 65536.0f;
    // For the away player the heading is a half turn, so the 60 cm lead toward -z and he must
    // start at z 1060 to arrive at 1000. The home player starts at -1060 and walks toward +z.
    const float reached[4] = {at[0] + 60.0f * std::sin(t), 0.0f, at[2] + 60.0f * std::cos(t), 1.0f};
    EXPECT_NEAR(Distance(reached, p), 0.0f, 0.05f) << c.z_ref << " " << c.mirror;
  }
  // The switch is shared at namespace scope, so it goes back to the unmirrored venue.
  mirrored = 0;
}

// Makes an entry for a numbered role without an animation of its own. The defaults let a test
// state just what differs: no particular player wanted, and -1 as the focus row.
TEASER_ROLE_ENTRY Role(int32_t role, uint32_t player = TEASER_ANY_PLAYER) {
  TEASER_ROLE_ENTRY r{};
  r.role = role;
  r.player = player;
  r.kind = TEASER_ANIM_NONE;
  r.focus_row = -1;
  return r;
}

// A set of the test's own over a two-actor set animation: role 0 names
// the third home player, role 1 fills first, one own-animation entry.
TEST_F(TEASER_ACTORS, ASetCastsFillFirstRolesBeforeTheOthersLeavesTheInjuredOutAndStartsOwnAnimationsAtZero) {
  Start();
  std::vector<GAME_ACTOR*> team = Team(0);
  // The cast below takes four of these players by index.
  ASSERT_GE(team.size(), 5u);
  static GAME_ACTOR* injured = nullptr;
  injured = team[0];
  TEASER_ANIM_SERVICES s;
  s.Presentation_IsActorExcluded = [](GAME_ACTOR* a) { return a == injured ? 1 : 0; };
  Presentation_SetTeaserAnimServices(&s);
  // Two actors around the set's base, role 0 at x 100 and role 1 at x -100 and z 50 with a quarter
  // turn. The different numbers show which role a request was given.
  clip_fixture::WINDOW_MULTI multi({clip_fixture::Placed(31, 100.0f, 0.0f, 0), clip_fixture::Placed(31, -100.0f, 50.0f, 16384)});
  clip_fixture::WINDOW_CLIP own(Walker());
  TEASER_SET_DESC desc{multi.Multi(), 0xABCDEF01u, TEASER_ANIM_MULTI_BOUND};
  TEASER_ANIM_SET set{};
  set.base[3] = 1.0f;
  set.base[2] = 300.0f;
  set.base_heading = 0;
  set.desc = &desc;
  // A zeroed entry would read as role 0, so the whole array is marked empty before the three used
  // entries are filled in.
  for (TEASER_ROLE_ENTRY& r : set.roles) r = Role(TEASER_ROLE_EMPTY);
  set.roles[0] = Role(0, 0x0BADF00Du);  // a player nobody in the match is
  set.roles[1] = Role(1);
  set.roles[1].flags = TEASER_FLAG_FILL_FIRST;
  set.roles[2] = Role(TEASER_ROLE_OWN);
  set.roles[2].offset[0] = 10.0f;
  set.roles[2].offset[2] = 20.0f;
  set.roles[2].heading = 8192;
  set.roles[2].animation = own.Clip();
  set.roles[2].kind = TEASER_ANIM_BOUND;
  TEASER_ANIM_REQUEST q[TEASER_SET_ROLES];
  for (TEASER_ANIM_REQUEST& r : q) Presentation_InitTeaserAnimRequest(&r);
  GAME_ACTOR* cast[4] = {team[0], team[1], team[2], team[3]};
  for (GAME_ACTOR* a : cast) a->scale = 1.0f;
  // Requests run parallel to the cast: q[i] tells what cast[i] plays. Entries are handed out in an
  // order of their own, fill-first roles, then the other roles, then own animations, each to the
  // next actor who is free and not excluded.
  Presentation_PlaceTeaserAnimSet(q, &set, cast, 4, 2.5f);
  // The injured first actor gets nothing; the fill-first role 1 goes to
  // the first free actor, then role 0 (its player is not here), then the
  // own entry.
  EXPECT_EQ(q[0].assigned, 0);
  EXPECT_EQ(q[1].role, 1);
  EXPECT_EQ(q[2].role, 0);
  EXPECT_EQ(q[3].role, TEASER_ROLE_OWN);
  EXPECT_FLOAT_EQ(q[2].start_time, 2.5f);
  EXPECT_FLOAT_EQ(q[1].start_time, 2.5f);
  // An own animation starts at its beginning, whereas the roles of the set start at the common 2.5
  // s so that they stay in step with one another.
  EXPECT_FLOAT_EQ(q[3].start_time, 0.0f);
  EXPECT_EQ(q[3].animation, own.Clip());
  EXPECT_FLOAT_EQ(q[3].position[0], 10.0f);
  // Base plus the entry's offset: 300 + 20 = 320 in z and 0 + 10 in x, with the heading added in
  // the same way, 0 + 8192.
  EXPECT_FLOAT_EQ(q[3].position[2], 320.0f);
  EXPECT_EQ(q[3].heading, 8192);
  // The roles stand where the set animation puts them around the base and
  // form a ring.
  EXPECT_EQ(q[2].set_animation, multi.Multi());
  EXPECT_EQ(q[2].animation, Anim_MultiClipEntries(multi.Multi())[0].clip.get());
  EXPECT_NEAR(q[2].position[0], 100.0f, 1e-3f);
  EXPECT_NEAR(q[2].position[2], 300.0f, 1e-3f);
  EXPECT_NEAR(q[1].position[0], -100.0f, 1e-3f);
  // The base's z of 300 plus the 50 that the set animation gives role 1.
  EXPECT_NEAR(q[1].position[2], 350.0f, 1e-3f);
  EXPECT_EQ(q[1].heading, 16384);
  // The ring joins the two role actors: the one on role 0 points at the one on role 1 and back
  // again. The actor with the own animation stands outside it.
  EXPECT_EQ(q[2].next_actor, cast[1]);
  EXPECT_EQ(q[1].next_actor, cast[2]);

  // Started, the role actors play in the role state, linked in their ring;
  // one leaving links its predecessor past it.
  Presentation_StartTeaserAnim(cast[2], &q[2]);
  Presentation_StartTeaserAnim(cast[1], &q[1]);
  ASSERT_NE(Presentation_GetTeaserRoleRecord(cast[2]), nullptr);
  EXPECT_EQ(Presentation_GetTeaserRoleRecord(cast[2])->next_actor, cast[1]);
  EXPECT_EQ(cast[2]->anim_state->desc->id, TEASER_ANIM_STATE_ID);
  // Each frame the role state hands the multi-actor ring step its actor and
  // the role records; an actor out of the role state has none.
  static std::vector<std::pair<GAME_ACTOR*, TEASER_ROLE_RECORD*>> stepped;
  stepped.clear();
  s.MultiAnim_StepRoleRing = [](TEASER_ROLE_RECORD* (*record)(GAME_ACTOR*), GAME_ACTOR* a) {
    stepped.push_back({a, record(a)});
  };
  Presentation_SetTeaserAnimServices(&s);
  EXPECT_EQ(cast[2]->anim_state->desc->update(cast[2]), 0);
  ASSERT_EQ(stepped.size(), 1u);
  EXPECT_EQ(stepped[0].first, cast[2]);
  EXPECT_EQ(stepped[0].second, Presentation_GetTeaserRoleRecord(cast[2]));
  // The fourth actor was given an own animation and was not started, so he has no role record and
  // must not be stepped as part of a ring.
  EXPECT_EQ(Presentation_GetTeaserRoleRecord(cast[3]), nullptr);

  // A kind-4 set: no set animation; its own-animation entries play alone.
  TEASER_ANIM_SET* none = &Presentation_GetTeaserSetTable()[68];
  ASSERT_EQ(none->desc->kind, TEASER_ANIM_NONE);
  EXPECT_EQ(Presentation_GetTeaserSetAnimation(none), nullptr);
  for (TEASER_ANIM_REQUEST& r : q) Presentation_InitTeaserAnimRequest(&r);
  // With nobody excluded all four actors are free, so the fourth one's empty request below means
  // that the set ran out of entries, not of actors.
  injured = nullptr;
  Presentation_PlaceTeaserAnimSet(q, none, cast, 4, 2.5f);
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(q[i].role, TEASER_ROLE_OWN) << i;
    EXPECT_FLOAT_EQ(q[i].start_time, 0.0f);
  }
  EXPECT_EQ(q[3].assigned, 0);
}

std::vector<GAME_ACTOR*> subjects;
int32_t linked = -1;
// The linking depends on how many subjects the row lists. For two to four the start returns the
// count and closes the ring; for five it returns 0 and links nobody, although the set animation
// has five roles.
TEST_F(TEASER_ACTORS, TwoToFourListedSubjectsAreLinkedAsPartnersAndFiveAreNot) {
  Start();
  subjects = Team(0);
  TEASER_WORLD_SERVICES w = Presentation_GetTeaserWorldServices();
  // Maps ids 242 to 246 to the five home players in order. The range check gives null for other
  // ids, and the vector is filled before the service is used.
  w.Overlay_GetSubjectActor = [](int32_t id) -> GAME_ACTOR* {
    const int32_t i = id - 242;
    return i >= 0 && i < static_cast<int32_t>(subjects.size()) ? subjects[i] : nullptr;
  };
  // Notes the count and then does the real linking, so both the call and its effect on the bodies
  // can be checked.
  w.Actor_LinkAIPartners = [](GAME_ACTOR* const* actors, int32_t count) {
    linked = count;
    Actor_LinkActors(actors, count);
  };
  Presentation_SetTeaserWorldServices(&w);
  clip_fixture::WINDOW_MULTI multi({clip_fixture::Placed(31, 0, 0, 0), clip_fixture::Placed(31, 50, 0, 0),
                                    clip_fixture::Placed(31, 100, 0, 0), clip_fixture::Placed(31, 150, 0, 0),
                                    clip_fixture::Placed(31, 200, 0, 0)});
  TEASER_SET_DESC desc{multi.Multi(), 0x5E7u, TEASER_ANIM_MULTI_BOUND};
  TEASER_ANIM_SET set{};
  set.desc = &desc;
  for (int32_t e = 0; e < TEASER_SET_ROLES; ++e) set.roles[e] = Role(e < 5 ? e : TEASER_ROLE_EMPTY);
  const float t[4] = {0, 1, 2, 3};
  // The fixture's players have no collision bodies, which hold the ring,
  // nor AI records.
  COLLISION_BODY bodies[5] = {};
  ActorAiRecord records[5] = {};
  for (int32_t i = 0; i < 5; ++i) {
    // The bodies and records are local arrays lent to the actors, which is why the test takes them
    // away again before it ends.
    subjects[i]->body = &bodies[i];
    Actor_SetAiRecords(subjects[i], &records[i], nullptr);
  }
  for (int32_t n = 2; n <= 5; ++n) {
    int32_t list[6] = {};
    for (int32_t i = 0; i < n; ++i) list[i] = 242 + i;
    HYPE_ANIMATION m(0xF00D0000u + n, 1, 0, 1, 0x5E7u, t, 1, list, nullptr, 0, 0, 0, 0);
    // The set is not in the shipped table, so Prepare could not find it by its hash. The record
    // and the first subject are put in directly.
    m.multi_record = &set;
    m.subject_actor = subjects[0];
    // -1 tells a linking that did not happen apart from one with a count of 0.
    linked = -1;
    const int32_t got = Presentation_StartTeaserAnimSet(&m, 0.5f);
    EXPECT_EQ(got, n <= 4 ? n : 0) << n;
    EXPECT_EQ(linked, n <= 4 ? n : -1) << n;
    // Linked in list order, the last to the first; the stop resets the
    // listed actors' records and their ring with them.
    for (int32_t i = 0; i < n; ++i)
      EXPECT_EQ(subjects[i]->body->linked_actor, n <= 4 ? subjects[(i + 1) % n] : nullptr) << n << " " << i;
    // A marker value: Stop has to clear the record, yet keep it belonging to the same actor, as
    // the owner check shows. This holds for the unlinked five as well.
    Actor_GetAiRecord(subjects[1])->ai_target_value = 7;
    m.Stop();
    for (int32_t i = 0; i < n; ++i) EXPECT_EQ(subjects[i]->body->linked_actor, nullptr) << n << " " << i;
    EXPECT_EQ(Actor_GetAiRecord(subjects[1])->ai_target_value, 0);
    EXPECT_EQ(Actor_GetAiRecord(subjects[1])->owner, subjects[1]);
  }
  // Detaches the local bodies and records, which are about to go out of scope while the actors are
  // still taken down by the fixture.
  for (int32_t i = 0; i < 5; ++i) {
    subjects[i]->body = nullptr;
    Actor_SetAiRecords(subjects[i], nullptr, nullptr);
  }
  subjects.clear();
}

// Follows a scene's cast through its two steps, the role list built from the scene and then the
// search for team-mates from the bench, and afterwards runs a scene whose cast animation is
// missing.
TEST_F(TEASER_ACTORS, CameraSceneRoleSixteenTakesTheNextFitTeamMateOfSubjectOneAndAFailedCastStillPlaysThePath) {
  Start();
  std::vector<GAME_ACTOR*> team = Team(0);
  ASSERT_EQ(team.size(), 5u);
  static GAME_ACTOR* injured = nullptr;
  injured = nullptr;
  TEASER_ANIM_SERVICES as;
  as.Presentation_IsActorExcluded = [](GAME_ACTOR* a) { return a == injured ? 1 : 0; };
  Presentation_SetTeaserAnimServices(&as);
  auto* huddle = static_cast<CAMERA_SCENE*>(Presentation_GetTeaserInstance(7));
  auto* locker = static_cast<CAMERA_SCENE*>(Presentation_GetTeaserInstance(9));
  int32_t roles[TEASER_MAX_ROLES];
  float weights[TEASER_MAX_ROLES][2];
  Presentation_BuildCameraSceneRoles(huddle, roles, weights);
  EXPECT_EQ(std::vector<int32_t>(roles, roles + TEASER_MAX_ROLES),
            (std::vector<int32_t>{0, 15, 15, 15, 15, 16, 16, 16, 16, 16, -1}));
  // The lead carries the full weight on both counts, while role 5, the first bench entry checked
  // here, carries none. The lead therefore keeps his mark and the others are arranged around him.
  EXPECT_FLOAT_EQ(weights[0][0], 1.0f);
  EXPECT_FLOAT_EQ(weights[0][1], 1.0f);
  EXPECT_FLOAT_EQ(weights[5][0], 0.0f);
  // The locker room's four role-16 entries take the first four of the
  // bench (its three role-15 entries are the on-court team-mates); an
  // injured one is passed over.
  std::vector<GAME_ACTOR*> bench;
  for (GAME_ACTOR* a = Player_GetTeamGameRecord(0)->first_bench; a; a = Actor_GetNextTeammate(a)) bench.push_back(a);
  // Seven on the bench and five on the court make twelve a side.
  ASSERT_EQ(bench.size(), 7u);
  injured = bench[1];
  Presentation_BuildCameraSceneRoles(locker, roles, weights);
  GAME_ACTOR* candidates[TEASER_MAX_CAST] = {team[1]};
  int32_t count = 1;
  ASSERT_EQ(Presentation_ResolveCameraSceneRoles(roles, team[1], candidates, &count), 1);
  // The count goes in as 1, for the lead, and comes out as 5. The four role-16 entries became 2 to
  // 5, which is a candidate's index plus one: bench[0] sits at candidates[1] and is role 2.
  EXPECT_EQ(count, 5);
  EXPECT_EQ(std::vector<int32_t>(roles, roles + 10), (std::vector<int32_t>{0, 24, 25, 15, 15, 15, 2, 3, 4, 5}));
  EXPECT_EQ(std::vector<GAME_ACTOR*>(candidates, candidates + 5),
            (std::vector<GAME_ACTOR*>{team[1], bench[0], bench[2], bench[3], bench[4]}));
  // With four fit bench players the huddle's five run out and the cast
  // fails; so does one without subject 1.
  injured = nullptr;
  static GAME_ACTOR* out[3];
  // Taking three of the seven out leaves four fit bench players for the huddle's five role-16
  // entries.
  out[0] = bench[4], out[1] = bench[5], out[2] = bench[6];
  as.Presentation_IsActorExcluded = [](GAME_ACTOR* a) { return a == out[0] || a == out[1] || a == out[2] ? 1 : 0; };
  // The service set is changed after it was installed, so it is installed again before the next
  // query.
  Presentation_SetTeaserAnimServices(&as);
  Presentation_BuildCameraSceneRoles(huddle, roles, weights);
  // The earlier call raised the count to 5; the search has to begin again with the lead alone.
  count = 1;
  EXPECT_EQ(Presentation_ResolveCameraSceneRoles(roles, team[1], candidates, &count), 0);
  EXPECT_EQ(Presentation_ResolveCameraSceneRoles(roles, nullptr, candidates, &count), 0);

  // Without the cast animation the scene casts nobody, yet its camera path
  // is found and set to the window's start, and its view asked with the
  // camera's focus part.
  static std::vector<float> times;
  static std::vector<uint32_t> focus;
  times.clear();
  focus.clear();
  TEASER_WORLD_SERVICES w = Presentation_GetTeaserWorldServices();
  static int32_t path_object = 0;
  // Finds the camera path and nothing else, so the cast animation is reported missing. The address
  // of path_object serves as its identity.
  w.Util_FindSceneInstance = [](uint32_t, uint32_t item) {
    return item == TEASER_CAMERA_PATH_ITEM ? reinterpret_cast<GFX_SCENE_INSTANCE*>(&path_object) : nullptr;
  };
  w.Gfx_SetSceneTime = [](GFX_SCENE_INSTANCE*, float t) { times.push_back(t); };
  w.Overlay_GetSubjectActor = [](int32_t) -> GAME_ACTOR* { return Actor_GetFirstPlayer(); };
  Presentation_SetTeaserWorldServices(&w);
  huddle->Prepare();
  huddle->Start(7.0f);
  EXPECT_EQ(huddle->cast_count, 0);
  EXPECT_EQ(huddle->path, reinterpret_cast<GFX_SCENE_INSTANCE*>(&path_object));
  // The huddle's window starts at 4.0, so its path is set there and not to 0. The 7 s asked for
  // match the window's own length from 4 to 11.
  EXPECT_EQ(times, std::vector<float>{4.0f});
  huddle->Stop();
  huddle->Clear();
}

// A staged cast on a match's actors: the lead keeps its mark, the others
// stand where the clip puts them relative to it, all play their parts in
// the cast's state and walk with them; the reset hands them back to free
// movement. A role nobody fills casts nobody and moves nobody.
TEST_F(TEASER_ACTORS, ACastIsPlacedByTheClipWalksThroughItAndTheResetFreesIt) {
  // Runs a real cast from placing to release. The clip gives the relative places, the lead's mark
  // gives the origin, and the state id's top byte tells who is still in the cast.
  StartStepped();
  std::vector<GAME_ACTOR*> team = Team(0);
  std::vector<CLIP_DESCRIPTION> parts;
  for (int32_t i = 0; i < 3; ++i) {
    CLIP_DESCRIPTION d = Walker();
    d.events.clear();
    const float x = 100.0f * static_cast<float>(i);
    // The first actor word holds the part's x as float bits. The parts thus stand 0, 100 and 200
    // cm from the lead, which the distance checks use.
    std::memcpy(&d.actor_words[0], &x, 4);
    parts.push_back(d);
  }
  clip_fixture::WINDOW_MULTI multi(parts);
  GAME_ACTOR* lead = team[2];
  // With the lead at the origin and heading 0, a team-mate's distance from the origin is also his
  // distance from the lead.
  Actor_SetPlanarPosition(lead, 0.0f, 0.0f);
  Anim_TurnActorTo(lead, 0);
  // Role 15 twice: the first two on-court team-mates other than the lead.
  const int32_t roles[3] = {0, 15, 15};
  const float weights[3][2] = {{1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}};
  GAME_ACTOR* candidates[TEASER_MAX_CAST] = {lead};
  GAME_ACTOR* cast[TEASER_MAX_CAST] = {};
  const float score = MultiAnim_PlaceCast(multi.Multi(), roles, &weights[0][0], 3, candidates, 0.0f, cast);
  // The largest float is the answer for no possible cast, so a smaller score means that the actors
  // were placed and the cast array was filled.
  ASSERT_LT(score, 3.4028235e38f);
  EXPECT_EQ(cast[0], lead);
  ASSERT_NE(cast[1], nullptr);
  ASSERT_NE(cast[2], nullptr);
  EXPECT_NE(cast[1], cast[2]);
  float at[3][4];
  for (int32_t i = 0; i < 3; ++i) Player_GetPosition(cast[i], at[i]);
  EXPECT_NEAR(at[0][0], 0.0f, 0.01f);
  EXPECT_NEAR(at[0][2], 0.0f, 0.01f);
  for (int32_t i = 1; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(std::hypot(at[i][0], at[i][2]), 100.0f * static_cast<float>(i), 1.0f);
  }
  // 0x51 is passed as the state's group and shows up as the top byte of each participant's state
  // id; the reset is checked by its absence.
  MultiAnim_StartCast(multi.Multi(), cast, 3, 0.0f, 0x51u);
  for (int32_t i = 0; i < 3; ++i) {
    ASSERT_NE(MultiAnim_GetCastParticipant(cast[i]), nullptr) << i;
    EXPECT_EQ(cast[i]->anim_state->desc->id >> 24, 0x51u);
  }
  for (int32_t f = 0; f < 30; ++f) {
    // The clock moves before the animations do in each frame. Thirty frames make one second, in
    // which the parts walk about 30 cm, well above the 10 cm asked for.
    GameTimer_StepRoot(1.0f / 30.0f);
    Player_AdvancePlayerAnimations();
  }
  for (int32_t i = 0; i < 3; ++i) {
    float now[4];
    Player_GetPosition(cast[i], now);
    EXPECT_GT(std::hypot(now[0] - at[i][0], now[2] - at[i][2]), 10.0f) << i;
  }
  Presentation_ResetTeaserActors();
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_NE(cast[i]->anim_state->desc->id >> 24, 0x51u) << i;  // free movement passed it on
    EXPECT_EQ(cast[i]->anim_state->state_flags & ANIM_STATE_MOVE_LOCK, 0u) << i;
  }
  // Role 5: a place the cast list does not have.
  const int32_t staff[2] = {0, 5};
  GAME_ACTOR* none[TEASER_MAX_CAST] = {};
  float still[4];
  Player_GetPosition(team[0], still);
  // The cast is refused as a whole before anybody moves: the output stays empty, even for the
  // lead, and a team-mate's coordinates are compared for exact equality.
  EXPECT_EQ(MultiAnim_PlaceCast(multi.Multi(), staff, &weights[0][0], 2, candidates, 0.0f, none), 3.4028235e38f);
  EXPECT_EQ(none[0], nullptr);
  float after[4];
  Player_GetPosition(team[0], after);
  EXPECT_EQ(after[0], still[0]);
  EXPECT_EQ(after[2], still[2]);
}

// The cast has fixed places: two officials first, then the home team's players. With five on the
// court and three on the bench that makes 2 + 8 = 10, and the places after them stay null, which
// the placing has to step over.
TEST_F(TEASER_ACTORS, ARingCeremonyForATeamOfFewerThanThirteenLeavesItsLastRowsUnplaced) {
  match_fixture::MATCH_COUNTS counts;
  counts.home_bench = 3;  // 8 home players
  Start(counts);
  static GAME_ACTOR* officials[2];
  // A match without a referee gives null here, so the second one is looked up only when there is a
  // first.
  officials[0] = Actor_GetKindHead(ACTOR_KIND_REFEREE);
  officials[1] = officials[0] ? Actor_GetNextOfKind(officials[0]) : nullptr;
  TEASER_WORLD_SERVICES w = Presentation_GetTeaserWorldServices();
  w.Arena_GetFixedOfficial = [](int32_t i) { return officials[i]; };
  Presentation_SetTeaserWorldServices(&w);
  GAME_ACTOR* cast[TEASER_RING_PLACES];
  EXPECT_EQ(Presentation_BuildRingCast(cast), 10);
  EXPECT_EQ(cast[0], officials[0]);
  EXPECT_EQ(cast[2], Player_GetTeamGameRecord(0)->first_player);
  EXPECT_EQ(cast[10], nullptr);
  std::vector<CLIP_DESCRIPTION> actors;
  for (int32_t i = 0; i < 10; ++i) actors.push_back(clip_fixture::Placed(31, 0, 0, 0));
  clip_fixture::WINDOW_MULTI multi(actors);
  EXPECT_EQ(Presentation_PlaceRingCeremony(cast, multi.Multi()), 10);
  // Rows from 3 on mark their actors; the first rows' actors stand at their
  // placements' headings.
  EXPECT_EQ(Presentation_GetTeaserMark(cast[3]), 1);
  EXPECT_EQ(Presentation_GetTeaserMark(cast[2]), 0);
  // The marks sit on the actors and the placing does not take them back, so the test clears them,
  // skipping the unfilled places.
  for (GAME_ACTOR* a : cast)
    if (a) Presentation_SetTeaserMark(a, 0);
  EXPECT_EQ(TEASER_RING_PLACEMENTS[0].animation, 9);
  EXPECT_FLOAT_EQ(TEASER_RING_PLACEMENTS[7].heading, -95.0f);
}

// The anthem in a match: its request chooses both sides' anthem scenes (the
// line-up slots), which the resident clips make ready at once; its start
// puts every player of both teams on a standing role of his side's scene,
// in the standing participant state playing the role's clip, marked and
// with the computer's input held off; each frame runs the match's own
// frame; its stop gives everything back.
int32_t match_frames = 0;
// Replaces most of the world services by the program's own functions, so that the scene choice,
// the line-up and the return run as in a match. The frame update is the exception and just counts
// its calls.
TEST_F(TEASER_ACTORS, TheAnthemStandsBothTeamsOnTheirScenesRolesAndGivesThemBackAtItsStop) {
  default_clips_fixture::LOADED_CLIPS clips;
  Start();
  // The scene tables refer to animations by name, so they are resolved after the default clips are
  // in and before a scene is chosen.
  MultiAnim_ResolveSceneTables();
  TEASER_WORLD_SERVICES w = Presentation_GetTeaserWorldServices();
  w.MultiAnim_ResetTeamLineups = &MultiAnim_ResetSceneChoice;
  // The third argument is dropped because the chooser takes two.
  w.MultiAnim_RequestTeamLineups = [](int32_t kind, int32_t first, int32_t) {
    MultiAnim_ChooseAnthemScenesBothSides(kind, first);
  };
  w.MultiAnim_AreTeamLineupsLoaded = [] { return MultiAnim_AreSidesReady(1); };
  w.Behavior_StartTeamLineups = [] { Behavior_StartTeamLineups(); };
  w.Behavior_StartCourtsideSequence = &Behavior_StartCourtsideSequence;
  w.Behavior_ClearCourtsideSequence = &Behavior_ClearCourtsideSequence;
  w.Behavior_ResetActorState = &Behavior_ResetActorState;
  w.Ball_RestoreActorDefaultAnim = &Ball_RestoreActorDefaultAnim;
  w.Main_UpdateMatch = [](MENU_PROCESS*) { ++match_frames; };
  Presentation_SetTeaserWorldServices(&w);
  auto* anthem = static_cast<ANTHEMS*>(Presentation_GetTeaserInstance(0));
  ASSERT_EQ(anthem->kind, TEASER_KIND_ANTHEMS);

  anthem->RequestPackages();
  const SCENE_TABLE_SET* tables = MultiAnim_GetSceneTables();
  const SCENE_RECORD* scenes[2];
  for (int32_t side = 0; side < 2; ++side) {
    scenes[side] = MultiAnim_GetSceneChoice(side)->scene;
    ASSERT_NE(scenes[side], nullptr) << side;
    // The scene pointer has to fall inside the short anthem table, which shows which table it was
    // drawn from without naming a scene.
    EXPECT_GE(scenes[side], tables->anthem_short) << side;
    EXPECT_LT(scenes[side], tables->anthem_short + tables->anthem_short_count) << side;
  }
  EXPECT_NE(scenes[0]->anchor[2] > 0.0f, scenes[1]->anchor[2] > 0.0f) << "each side at its own bench end";
  EXPECT_EQ(anthem->GetLoadState(), 1);

  // Recorded in the order of the program's actor list and compared by index after the stop, which
  // works as long as nobody joins or leaves the list in between. Actors without physics are
  // recorded at 0, 0.
  std::vector<uint32_t> flags_before;
  std::vector<std::vector<float>> at_before;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
    flags_before.push_back(a->flags);
    float p[4] = {};
    if (a->physics) Player_GetPosition(a, p);
    at_before.push_back({p[0], p[2]});
  }
  // Puts a courtside sequence in place beforehand, so the 0 after the start shows that the anthem
  // cleared it.
  Behavior_StartCourtsideSequence(1);
  anthem->Start(5.0f);
  EXPECT_EQ(Behavior_GetCourtsideSequence(), 0);
  int32_t lined_up = 0;
  for (int32_t side = 0; side < 2; ++side) {
    std::set<int32_t> roles_taken;
    std::vector<GAME_ACTOR*> players = Team(side);
    for (GAME_ACTOR* a = Player_GetTeamGameRecord(side)->first_bench; a; a = Actor_GetNextTeammate(a))
      players.push_back(a);
    for (GAME_ACTOR* a : players) {
      ++lined_up;
      EXPECT_EQ(a->anim_state->desc, &SCENE_STANDING_STATE);
      EXPECT_EQ(Presentation_GetTeaserMark(a), 1);
      ASSERT_NE(a->controller, nullptr);
      EXPECT_EQ(a->controller->assist_flags & 0x4000u, 0x4000u);
      EXPECT_EQ(a->controller->buttons, 0u);
      EXPECT_EQ(a->flags & 3u, 0u) << "back in the scene";
      float at[4];
      Player_GetPosition(a, at);
      int32_t role = -1;
      // The test is not told which role a player was given, so it finds the role from where he
      // stands: the anchor plus the role's offset, to within 0.5 cm. It takes the first standing
      // role that matches.
      for (int32_t r = 0; r < SCENE_ROLES && role < 0; ++r) {
        const SCENE_ROLE& sr = scenes[side]->roles[r];
        if (sr.kind == SCENE_ROLE_STANDING && std::hypot(at[0] - scenes[side]->anchor[0] - sr.offset[0],
                                                         at[2] - scenes[side]->anchor[2] - sr.offset[2]) < 0.5f)
          role = r;
      }
      ASSERT_GE(role, 0) << "side " << side << " at " << at[0] << ", " << at[2];
      // insert reports false if the role is already in the set, so two players on one spot are
      // caught. The set is made anew for each side.
      EXPECT_TRUE(roles_taken.insert(role).second) << "two on role " << role;
      // Headings are 16-bit angles, so the sum is cut to 16 bits: 60000 + 10000 becomes 4464. The
      // facing is cut in the same way before the comparison.
      const int32_t heading = (scenes[side]->anchor_heading + scenes[side]->roles[role].heading_offset) & 0xFFFF;
      EXPECT_EQ(Anim_GetActorFacing(a) & 0xFFFF, heading);
      ASSERT_TRUE(a->anim_player && a->anim_player->layer_a);
      const ANIM_CLIP* clip = scenes[side]->roles[role].anim.ref.animation.get();
      EXPECT_NE(clip, nullptr);
      EXPECT_EQ(a->anim_player->layer_a->clip, clip);
    }
  }
  // Two sides of five on the court and seven on the bench; without this total an empty list would
  // pass unnoticed.
  EXPECT_EQ(lined_up, 24);
  match_frames = 0;
  anthem->Update(nullptr, 1.0f / 60.0f);
  EXPECT_EQ(match_frames, 1) << "the anthem runs the match's own frame";

  anthem->Stop();
  size_t i = 0;
  // The index is advanced in the loop header, so the continue for actors without an animation
  // state keeps it in step with the recorded values.
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor, ++i) {
    EXPECT_EQ(a->flags, flags_before[i]);
    if (!a->anim_state) continue;
    float p[4] = {};
    if (a->physics) Player_GetPosition(a, p);
    EXPECT_LT(std::hypot(p[0] - at_before[i][0], p[2] - at_before[i][1]), 0.01f) << "back where he stood";
    EXPECT_FALSE(MultiAnim_IsInSceneState(a));
    EXPECT_EQ(Presentation_GetTeaserMark(a), 0);
    // Other actors may carry the input flag for reasons of their own, so it is checked just for
    // the players and the bench, whom the anthem had lined up.
    if (a->controller && (a->kind == ACTOR_KIND_PLAYER || a->kind == ACTOR_KIND_BENCH)) {
      EXPECT_EQ(a->controller->assist_flags & 0x4000u, 0u);
    }
  }
  anthem->ReleasePackages();
  // Releasing also takes back the scene choice, so a later request chooses afresh for both sides.
  EXPECT_EQ(MultiAnim_GetSceneChoice(0)->scene, nullptr);
  EXPECT_EQ(MultiAnim_GetSceneChoice(1)->scene, nullptr);
}

// The teaser player's partners (subject 242 the featured player): his two
// best-rated team-mates (243, 244; an equal rating does not displace the
// earlier one), and from the other team the player at his list position
// (245) and the one before it, after it for the first (246).
TEAMDATA* game_teams[2] = {};
// Compares the teaser's subjects 243 to 246 with an independent ranking made from the team lists.
// The teams are copies that the test can shorten and reorder, but their players are the fixture's
// own rows, so changes to those have to be undone.
TEST_F(TEASER_ACTORS, TheFeaturedPlayersBestTeamMatesAndHisOpponentsByListPositionAreTheTeasersPartners) {
  Start();
  // The in-match team copies over the fixture's rows (ids 1 and 2).
  for (int32_t side = 0; side < 2; ++side) {
    game_teams[side] = static_cast<TEAMDATA*>(Window_AllocPages(sizeof(TEAMDATA), 1));
    ASSERT_NE(game_teams[side], nullptr);
    *game_teams[side] = TEAMDATA{};
    for (int32_t i = 0; i < match_fixture::kSideRows; ++i)
      game_teams[side]->players[i] = &match_fixture::Rows().rows[side][i];
    game_teams[side]->player_count = static_cast<uint8_t>(match_fixture::kSideRows);
    game_teams[side]->team_id = static_cast<uint16_t>(side + 1);
  }
  GAMEPLAY_MATCH_TEAMS teams = match_fixture::Teams();
  teams.home_team = [] { return game_teams[0]; };
  teams.away_team = [] { return game_teams[1]; };
  Player_SetMatchTeams(&teams);
  TEASER_SERVICES ts = Presentation_GetTeaserServices();
  ts.Main_GetTeamCopy = [](int32_t side) { return game_teams[side == 0 ? 0 : 1]; };
  Presentation_SetTeaserServices(&ts);
  // A local guard whose destructor also runs when an ASSERT leaves the test early. It removes the
  // services that return the team copies before it frees the pages they lie in.
  struct RESTORE {
    ~RESTORE() {
      TEASER_SERVICES t = Presentation_GetTeaserServices();
      t.Main_GetTeamCopy = nullptr;
      Presentation_SetTeaserServices(&t);
      const GAMEPLAY_MATCH_TEAMS plain = match_fixture::Teams();
      Player_SetMatchTeams(&plain);
      for (TEAMDATA*& team : game_teams) {
        Window_FreePages(team, sizeof(TEAMDATA));
        team = nullptr;
      }
    }
  } restore;
  TEAMDATA* own = game_teams[0];
  TEAMDATA* other = game_teams[1];
  auto* featured_player = static_cast<PLAYERDATA*>(Overlay_GetSubjectObject(242));
  ASSERT_NE(featured_player, nullptr);
  int32_t at = -1;
  for (int32_t i = 0; i < own->player_count; ++i)
    if (own->players[i].get() == featured_player) at = i;
  ASSERT_GE(at, 0) << "the featured player of a match without a teaser is the home side's";
  std::vector<std::pair<float, int32_t>> mates;
  // Ratings are stored negated, so an ascending sort puts the best first. The sort is stable, so
  // equal ratings keep their order in the list, which is the rule the last part of the test relies
  // on.
  for (int32_t i = 0; i < own->player_count; ++i)
    if (i != at) mates.push_back({-RosterRecord_GetOverallFraction(own->players[i].get()), i});
  std::stable_sort(mates.begin(), mates.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  ASSERT_GE(mates.size(), 2u);
  EXPECT_EQ(Overlay_GetSubjectObject(243), own->players[mates[0].second].get());
  EXPECT_EQ(Overlay_GetSubjectObject(244), own->players[mates[1].second].get());
  EXPECT_EQ(Overlay_GetSubjectObject(245), other->players[at].get());
  // The neighbour before him, or the one after for the first in the list: position 3 gives 2, and
  // position 0 gives 1.
  EXPECT_EQ(Overlay_GetSubjectObject(246), other->players[at == 0 ? 1 : at - 1].get());
  // The other team shorter than his place: its first player.
  const uint8_t full = other->player_count;
  // Cuts the other team's list so that the featured player's position lies just past its end. The
  // entries beyond are cleared too, so a stale one cannot be picked up.
  other->player_count = static_cast<uint8_t>(at);
  for (int32_t i = at; i < full; ++i) other->players[i] = nullptr;
  EXPECT_EQ(Overlay_GetSubjectObject(245), other->players[0].get());
  // Equal ratings keep the earlier player: every team-mate a copy of the
  // worst, the first two in list order are the best two.
  const int32_t first = at == 0 ? 1 : 0, second = at <= 1 ? 2 : 1;
  // Full copies of the players and not pointers, because the loop below overwrites the rows
  // themselves.
  std::vector<PLAYERDATA> saved;
  for (int32_t i = 0; i < own->player_count; ++i) saved.push_back(*own->players[i]);
  for (int32_t i = 0; i < own->player_count; ++i)
    if (i != at) *own->players[i] = saved[static_cast<size_t>(mates.back().second)];
  EXPECT_EQ(Overlay_GetSubjectObject(242), featured_player);
  // The expected pair is the first two list positions that are not the featured player's: 1 and 2
  // if he is first, 0 and 2 if he is second, otherwise 0 and 1.
  EXPECT_EQ(Overlay_GetSubjectObject(243), own->players[first].get());
  EXPECT_EQ(Overlay_GetSubjectObject(244), own->players[second].get());
  // Puts the original players back into the fixture's shared rows.
  for (int32_t i = 0; i < own->player_count; ++i) *own->players[i] = saved[static_cast<size_t>(i)];
}

// A package of teaser clips, each a walker of its own name hash.
std::vector<uint8_t> TeaserClipPackage(const std::vector<uint32_t>& names) {
  // The clips go into one block, one after another, and each item notes its own offset. The block
  // is added to the package at the end, as it grows and is then moved.
  PACKAGE_DESCRIPTION d;
  PACKAGE_WRITER_BLOCK block;
  for (uint32_t name : names) {
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(ClipWriter_Build(Walker(), &bytes));
    // Rounds the size up to the next multiple of 16, so each clip starts aligned: 100 bytes are
    // padded to 112. This comes before the offset is noted, since the offset has to point past the
    // padding.
    block.data.resize((block.data.size() + 15) & ~size_t{15});
    PACKAGE_WRITER_ITEM item;
    item.name_hash = name;
    item.type_hash = ANM_SINGLE_ACTOR_RESOURCE_TYPE;
    item.offsets = {static_cast<uint32_t>(block.data.size())};
    d.items.push_back(item);
    block.data.insert(block.data.end(), bytes.begin(), bytes.end());
  }
  d.blocks.push_back(std::move(block));
  std::vector<uint8_t> out;
  EXPECT_EQ(PackageWriter_Build(d, &out), 1);
  return out;
}

GAME_ACTOR* featured = nullptr;
int32_t world_updates = 0;
// Follows one single-animation row from Prepare to Clear on a real actor. Flags, position and
// heading are noted before the start so that Stop can be held to restoring them.
TEST_F(TEASER_ACTORS, AHypeMomentPlaysItsRowOnTheFeaturedPlayerInAMatchAndGivesEverythingBackAtItsStop) {
  Start();
  // The single row of the featured player, its clip loaded in the teaser
  // animation context.
  auto* hype = static_cast<HYPE_ANIMATION*>(Presentation_GetTeaserInstance(15 + 90));
  ASSERT_EQ(hype->multi, 0);
  default_clips_fixture::LOADED_CLIPS clips(TeaserClipPackage({hype->animation_hash}), TEASER_ANIM_CONTEXT);
  featured = Team(0)[1];
  // The counter is shared with the dunk test at namespace scope, so it starts from zero here.
  world_updates = 0;
  TEASER_WORLD_SERVICES w = Presentation_GetTeaserWorldServices();
  w.Overlay_GetSubjectActor = [](int32_t id) { return id == TEASER_SUBJECT_FEATURED ? featured : nullptr; };
  w.Main_UpdateTeaserWorld = [](float) { ++world_updates; };
  static int32_t photo_clears;
  photo_clears = 0;
  w.Franchise_ClearPhotoSlotFlags = [] { ++photo_clears; };
  Presentation_SetTeaserWorldServices(&w);
  TEASER_ANIM_SERVICES as;
  as.Ball_PlaceActor = [](GAME_ACTOR* a, const float p[4], int32_t heading) { Actor_PlaceAt(a, p, heading, 0); };
  Presentation_SetTeaserAnimServices(&as);

  hype->Prepare();
  ASSERT_NE(hype->single_entry, nullptr);
  EXPECT_NE(hype->single_entry->animation, nullptr);
  EXPECT_EQ(hype->IsAvailable(), 1);
  hype->RequestPackages();
  EXPECT_EQ(hype->GetLoadState(), 1);
  EXPECT_EQ(hype->AcceptsSubject(Actor_GetPlayerRow(featured)), 1);

  std::vector<uint32_t> flags_before;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) flags_before.push_back(a->flags);
  const ANIM_STATE_DESC* state_before = featured->anim_state->desc;
  // A quarter of a second above the shortest play, which leaves the random start some room while
  // the end still has to fall in its window.
  const float duration = hype->GetMinDuration() + 0.25f;
  // The team AI's record of the featured player (the fixture's actors have
  // none of their own).
  static ActorAiRecord record;
  record = ActorAiRecord{};
  ActorAiRecord* ai = &record;
  Actor_SetAiRecords(featured, ai, Actor_GetReactionRecord(featured));
  // All three bits are set first, so the check after the start shows which ones the teaser clears:
  // 0x7 becomes 0x1.
  ai->ai_flags |= 0x7u;
  float was[4];
  Player_GetPosition(featured, was);
  const int32_t was_heading = Anim_GetActorFacing(featured);
  hype->Start(duration);
  // The AI lets go of him while he plays it (bits 1 and 2; bit 0 stays for
  // a single animation).
  EXPECT_EQ(ai->ai_flags & 0x7u, 0x1u);
  // The row's start time lies in its window; the player plays it in the
  // teaser's single state at the entry's placement, alone in the scene.
  EXPECT_GE(hype->start_time, hype->t[0]);
  EXPECT_LE(hype->start_time + duration, hype->t[3] + 1e-4f);
  // Together with the check above, the end lies between the last two times of the row. The small
  // margin allows for rounding in the sum.
  EXPECT_GE(hype->start_time + duration, hype->t[2] - 1e-4f);
  EXPECT_EQ(featured->anim_state->desc, &TEASER_SINGLE_ANIM_STATE);
  EXPECT_EQ(hype->subject_actor, featured);
  EXPECT_EQ(Presentation_GetTeaserMark(featured), 0);
  // Rebuilds the request from the row's own entry and with the start time that was drawn, so the
  // expected place matches whatever start the generator gave.
  TEASER_ANIM_REQUEST q;
  Presentation_InitTeaserAnimRequest(&q);
  Presentation_BuildTeaserAnimRequest(hype->single_entry, &q);
  q.start_time = hype->start_time;
  float want[4];
  int32_t heading = 0;
  Presentation_GetTeaserAnimStart(&q, featured, want, &heading);
  float at[4];
  Player_GetPosition(featured, at);
  EXPECT_NEAR(at[0], want[0], 0.5f);
  EXPECT_NEAR(at[2], want[2], 0.5f);
  EXPECT_EQ(featured->flags & ACTOR_FLAG_SKIP, 0u);
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor)
    if (a != featured) EXPECT_NE(a->flags & ACTOR_FLAG_SKIP, 0u);
  for (int32_t f = 0; f < 30; ++f) hype->Update(nullptr, 1.0f / 30.0f);
  EXPECT_EQ(world_updates, 30);
  // No snapshot photo is pending while the staged pose plays, nor after.
  EXPECT_EQ(photo_clears, 1);

  hype->Stop();
  // One clearing at the start and one more at the stop; the thirty updates in between add none.
  EXPECT_EQ(photo_clears, 2);
  // Flags and marks as before; the player leaves the teaser state.
  size_t i = 0;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor, ++i) EXPECT_EQ(a->flags, flags_before[i]) << i;
  EXPECT_EQ(Presentation_GetTeaserMark(featured), 0);
  EXPECT_NE(state_before, nullptr);
  // He leaves the teaser's state (its clip goes with its package) for where
  // he stood.
  EXPECT_NE(featured->anim_state->desc->id >> 24, 0x55u);
  Player_GetPosition(featured, at);
  EXPECT_NEAR(at[0], was[0], 0.01f);
  EXPECT_NEAR(at[2], was[2], 0.01f);
  EXPECT_EQ(Anim_GetActorFacing(featured), was_heading);
  // Leaving the teaser's state hands him back to the AI.
  ai->ai_flags &= ~0x7u;
  // Called directly with the three bits cleared, so their return can be credited to leaving the
  // state and not to what Stop did before.
  Presentation_EndTeaserAnimState(featured);
  EXPECT_EQ(ai->ai_flags & 0x7u, 0x7u);
  EXPECT_NE(ai->second_flags & 0x2u, 0u);
  hype->Clear();
  // Takes the test's record away and leaves the reaction record as it was.
  Actor_SetAiRecords(featured, nullptr, Actor_GetReactionRecord(featured));
  featured = nullptr;
}

// ---- dunks and jumpers ----

BALL_SIGNATURE_ROW DunkRow(int32_t key, uint32_t sides, float angle_min, float angle_max, float near_ft,
                           float far_ft) {
  // Builds a signature row for a dunk. Bit 0 of sides stands for the right hand and bit 1 for the
  // left, so 3 suits both. Both animations are set to the no-animation hash, because these tests
  // concern the choice and the approach, not the playing.
  BALL_SIGNATURE_ROW r{};
  r.kind = TEASER_DUNK_KIND;
  r.key = key;
  r.angle_min_deg = angle_min, r.angle_max_deg = angle_max;
  r.distance_min_ft = near_ft, r.distance_max_ft = far_ft;
  r.sides = sides;
  r.animation = {ANIM_NO_ANIMATION_HASH, {}};
  r.mirrored = {ANIM_NO_ANIMATION_HASH, {}};
  return r;
}

// The choice has two filters, the package taken from the player's word and the hand. The second
// half turns a row's angle and distance ranges into a starting place at either basket.
TEST_F(TEASER_MOMENTS, ADunkIsDrawnFromThePlayersPackageForHisHandAndStartsFromItsApproachPoint) {
  // Package 1 holds a right-hand and a left-hand dunk, package 5 one for
  // either hand; a jump-shot row of package 1 is no dunk.
  const BALL_SIGNATURE_ROW rows[] = {DunkRow(1, 1u, -10.0f, 30.0f, 4.0f, 8.0f), DunkRow(1, 2u, 0.0f, 0.0f, 2.0f, 2.0f),
                                     DunkRow(5, 3u, 0.0f, 0.0f, 3.0f, 3.0f),
                                     [] {
                                       BALL_SIGNATURE_ROW r = DunkRow(1, 3u, 0.0f, 0.0f, 1.0f, 1.0f);
                                       r.kind = TEASER_JUMPER_KIND;
                                       return r;
                                     }()};
  Ball_SetSignatureRows(rows, 4);
  // The expected results are pointers into the list the program hands back, since the chooser
  // returns entries of that list and not of the local array.
  const BALL_SIGNATURE_ROW* list = Ball_GetSignatureRows(nullptr);
  PLAYERDATA p{};
  struct CASE {
    uint32_t package_bits;
    int32_t left;
    const BALL_SIGNATURE_ROW* want;
  };
  // Words 0 and 36 both lead to package 1. The high bits in the fifth case change nothing, because
  // the package sits in the low six bits. Package 7 has no dunk, so the result is null and no
  // other package is substituted.
  const CASE cases[] = {{0u, 0, &list[0]}, {36u, 0, &list[0]}, {0u, 1, &list[1]}, {5u, 1, &list[2]},
                        {5u | (9u << 6), 0, &list[2]}, {7u, 0, nullptr}};
  for (const CASE& c : cases) {
    p.word296 = c.package_bits;
    // The top bit of this word marks a left-handed player.
    p.word52 = c.left ? 1u << 31 : 0u;
    // Every draw of the hand's dunk is that one, whatever the generator.
    for (int32_t i = 0; i < 20; ++i) EXPECT_EQ(Presentation_ChooseTeaserDunk(&p), c.want) << c.package_bits;
  }
  EXPECT_EQ(Presentation_ChooseTeaserDunk(nullptr), nullptr);
  // A list without a dunk for his hand keeps the last of the ten draws.
  Ball_SetSignatureRows(rows, 1);
  p.word296 = 0;
  p.word52 = 1u << 31;
  // The list holds a single right-hand dunk and the player is left-handed. He still gets that
  // dunk, so a wrong hand is put up with where a missing package is not.
  EXPECT_EQ(Presentation_ChooseTeaserDunk(&p), Ball_GetSignatureRows(nullptr));

  // 6 ft out at 10 degrees (1820 units), in front of either basket and
  // facing it.
  struct START {
    int32_t d;
    float x, z;
    int32_t heading;
  };
  // Both values are the middles of the first row's ranges: (-10 + 30) / 2 = 10 degrees, which is
  // 1820 of 65536 units, and (4 + 8) / 2 = 6 ft, which is 182.88 cm.
  const float s = std::sin(1820.0f * KZANGLE_TO_RADIANS), c = std::cos(1820.0f * KZANGLE_TO_RADIANS);
  const START starts[] = {{1, -182.88f * s, 1274.445f - 182.88f * c, 1820},
                          {-1, 182.88f * s, -1274.445f + 182.88f * c, 1820 + 0x8000}};
  for (const START& st : starts) {
    float at[4];
    int32_t heading = 0;
    Presentation_GetTeaserDunkStart(&rows[0], st.d, at, &heading);
    EXPECT_NEAR(at[0], st.x, 0.01f) << st.d;
    EXPECT_NEAR(at[2], st.z, 0.01f) << st.d;
    EXPECT_EQ(heading, st.heading) << st.d;
    // The player looks at the rim from there.
    const float to_rim = Util_Atan2Angle16(-at[0], st.d * 1274.445f - at[2]);
    // The difference is narrowed to 16 bits and read as signed, so angles on both sides of the
    // wrap count as close: 65535 against 0 is a difference of -1. One unit is left for rounding.
    EXPECT_LE(std::abs(static_cast<int16_t>(static_cast<uint16_t>(static_cast<int32_t>(to_rim) - heading))), 1);
  }
  // A null list brings the shipped rows back for the tests that follow.
  Ball_SetSignatureRows(nullptr, 0);
}

// Searches by kind, so the tests using it do not depend on the dunk's index. They assert on the
// result, which is null if there is none.
DUNK_ANIMATION* DunkInstance() {
  for (int32_t i = 0; i < TEASER_INSTANCE_COUNT; ++i)
    if (Presentation_GetTeaserInstance(i)->kind == TEASER_KIND_DUNK_ANIMATION)
      return static_cast<DUNK_ANIMATION*>(Presentation_GetTeaserInstance(i));
  return nullptr;
}
JUMPER_ANIMATION* JumperInstance() {
  for (int32_t i = 0; i < TEASER_INSTANCE_COUNT; ++i)
    if (Presentation_GetTeaserInstance(i)->kind == TEASER_KIND_JUMPER_ANIMATION)
      return static_cast<JUMPER_ANIMATION*>(Presentation_GetTeaserInstance(i));
  return nullptr;
}
GAME_ACTOR* defender = nullptr;

// Runs the same moment with an empty list and then with the shipped rows. Without a dunk nobody is
// moved or given the ball, yet the moment still clears the scene, runs its time and restores the
// flags, so the teaser cannot get stuck on it.
TEST_F(TEASER_ACTORS, ADunkPlaysOnTheFeaturedPlayerWithTheBallAndAnEmptyDunkListStillRunsAndEnds) {
  Start();
  DUNK_ANIMATION* dunk = DunkInstance();
  ASSERT_NE(dunk, nullptr);
  featured = Team(0)[1];
  TEASER_WORLD_SERVICES w = Presentation_GetTeaserWorldServices();
  w.Overlay_GetSubjectActor = [](int32_t id) { return id == TEASER_SUBJECT_FEATURED ? featured : nullptr; };
  w.Main_UpdateTeaserWorld = [](float) { ++world_updates; };
  Presentation_SetTeaserWorldServices(&w);
  // Clearing the low six bits selects package 1, the one the shipped list has a dunk for.
  Actor_GetPlayerRow(featured)->word296 &= ~0x3Fu;  // package 1
  const int32_t d = Presentation_GetTeaserShotDirection(featured);

  // A list pointer with a count of 0 means an empty list, while a null pointer means the shipped
  // rows. The empty run comes first, so the second one also shows that it left nothing behind.
  for (int32_t empty = 1; empty >= 0; --empty) {
    SCOPED_TRACE(empty ? "empty list" : "shipped dunk");
    // The shipped rows hold one dunk of package 1 for either hand, 0-12 ft
    // out at any angle; an emptied list holds none.
    if (empty) Ball_SetSignatureRows(Ball_GetSignatureRows(nullptr), 0);
    else Ball_SetSignatureRows(nullptr, 0);
    GAME_BALL* ball = Ball_GetCurrentBall();
    ASSERT_NE(ball, nullptr);
    // Noted so that the empty run can show the ball staying with whoever held it.
    GAME_ACTOR* const holder_before = ball->holder;
    std::vector<uint32_t> flags_before;
    for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) flags_before.push_back(a->flags);
    float was[4];
    Player_GetPosition(featured, was);
    const int32_t was_heading = Anim_GetActorFacing(featured);
    world_updates = 0;

    dunk->Start(2.0f);
    float at[4];
    Player_GetPosition(featured, at);
    if (empty) {
      // No dunk: nobody moves and nobody gets the ball.
      EXPECT_EQ(dunk->played, 0);
      EXPECT_EQ(dunk->dunk, nullptr);
      EXPECT_NEAR(at[0], was[0], 0.01f);
      EXPECT_NEAR(at[2], was[2], 0.01f);
      EXPECT_EQ(ball->holder, holder_before);
    } else {
      // 6 ft in front of the attacked rim, facing it, with the ball and
      // the computer's input held off, in the dunk's state.
      EXPECT_EQ(dunk->played, 1);
      ASSERT_NE(dunk->dunk, nullptr);
      EXPECT_EQ(dunk->dunk->kind, TEASER_DUNK_KIND);
      EXPECT_NEAR(at[0], 0.0f, 1.0f);
      // The basket's depth less the 6 ft that are the middle of the shipped row's 0 to 12 ft:
      // 1274.445 - 182.88 = 1091.565, on the side the player attacks.
      EXPECT_NEAR(at[2], d * (1274.445f - 182.88f), 1.0f);
      EXPECT_EQ(ball->holder, featured);
      EXPECT_NE(featured->controller->assist_flags & 0x4000u, 0u);
      // Holding the input off includes a centred stick; otherwise the computer's last steering
      // would go on moving him.
      EXPECT_EQ(featured->controller->stick_magnitude, 0.0f);
    }
    // The rest of the world is out of the scene either way, and the moment
    // runs its time.
    size_t k = 0;
    for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor, ++k)
      if (!(flags_before[k] & ACTOR_FLAG_SKIP)) EXPECT_NE(a->flags & TEASER_ACTOR_FLAGS_OUT, 0u) << k;
    for (int32_t f = 0; f < 30; ++f) dunk->Update(nullptr, 1.0f / 30.0f);
    EXPECT_EQ(world_updates, 30);

    dunk->Stop();
    EXPECT_EQ(dunk->dunk, nullptr);
    size_t i = 0;
    for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor, ++i) EXPECT_EQ(a->flags, flags_before[i]) << i;
    EXPECT_EQ(featured->controller->assist_flags & 0x4000u, 0u);
    Player_GetPosition(featured, at);
    EXPECT_NEAR(at[0], was[0], 0.01f);
    EXPECT_NEAR(at[2], was[2], 0.01f);
    EXPECT_EQ(Anim_GetActorFacing(featured), was_heading);
    EXPECT_NE(featured->anim_state->desc->id >> 24, 0x16u);
  }
  Ball_SetSignatureRows(nullptr, 0);
  featured = nullptr;
}

// Two actors are staged here. The shooter's spot is fixed, while the defender's distance and angle
// are drawn at random, so he is checked against limits and not against one place.
TEST_F(TEASER_ACTORS, AJumperPutsTheShooterOnHisSpotWithTheBallAndItsDefenderBetweenHimAndTheBasket) {
  Start();
  default_clips_fixture::LOADED_CLIPS clips;
  JUMPER_ANIMATION* jumper = JumperInstance();
  ASSERT_NE(jumper, nullptr);
  featured = Team(0)[1];
  defender = Team(1)[1];
  TEASER_WORLD_SERVICES w = Presentation_GetTeaserWorldServices();
  // Subject 245 is the opponent; he becomes the defender. Other subjects are null.
  w.Overlay_GetSubjectActor = [](int32_t id) {
    return id == TEASER_SUBJECT_FEATURED ? featured : id == 245 ? defender : nullptr;
  };
  Presentation_SetTeaserWorldServices(&w);
  float shooter_was[4], defender_was[4];
  Player_GetPosition(featured, shooter_was);
  Player_GetPosition(defender, defender_was);
  const int32_t d = Presentation_GetTeaserShotDirection(featured);

  jumper->Start(2.0f);
  EXPECT_EQ(jumper->played, 1);
  float at[4], guard[4];
  Player_GetPosition(featured, at);
  EXPECT_NEAR(at[0], -580.0f, 0.5f);
  // The spot lies 580 cm to one side, and just its depth follows the direction of play, so x is
  // the same at both ends of the court.
  EXPECT_NEAR(at[2], 1000.0f * d, 0.5f);
  EXPECT_EQ(Ball_GetCurrentBall()->holder, featured);
  // The defender stands 3-5 ft from him toward the basket, within the
  // spread off the line, and faces him.
  Player_GetPosition(defender, guard);
  const float gap = std::hypot(guard[0] - at[0], guard[2] - at[2]);
  EXPECT_GE(gap, TEASER_DEFENDER_NEAR - 0.5f);
  EXPECT_LE(gap, TEASER_DEFENDER_FAR + 0.5f);
  const int32_t to_basket = static_cast<int32_t>(Util_Atan2Angle16(-at[0], d * 1274.445f - at[2]));
  const int32_t to_guard = static_cast<int32_t>(Util_Atan2Angle16(guard[0] - at[0], guard[2] - at[2]));
  // Measures how far the defender stands off the line from the shooter to the basket, as a signed
  // 16-bit angle so that the wrap does not matter. The two extra units cover rounding in the two
  // angles.
  EXPECT_LE(std::abs(static_cast<int16_t>(static_cast<uint16_t>(to_guard - to_basket))), TEASER_DEFENDER_SPREAD + 2);
  const int32_t to_shooter = static_cast<int32_t>(Util_Atan2Angle16(at[0] - guard[0], at[2] - guard[2]));
  EXPECT_LE(std::abs(static_cast<int16_t>(static_cast<uint16_t>(Anim_GetActorFacing(defender) - to_shooter))), 2);
  EXPECT_EQ(defender->anim_state->desc, &TEASER_SINGLE_ANIM_STATE);

  jumper->Stop();
  // Both back where they stood, out of the teaser's state.
  Player_GetPosition(featured, at);
  Player_GetPosition(defender, guard);
  EXPECT_NEAR(at[0], shooter_was[0], 0.01f);
  EXPECT_NEAR(at[2], shooter_was[2], 0.01f);
  EXPECT_NEAR(guard[0], defender_was[0], 0.01f);
  EXPECT_NEAR(guard[2], defender_was[2], 0.01f);
  // 0x55 is the top byte of the teaser's single state id, 0x55000004.
  EXPECT_NE(defender->anim_state->desc->id >> 24, 0x55u);
  // Clears the shared pointers, which refer to actors of a match that is about to be taken down.
  featured = defender = nullptr;
}

}  // namespace teaser_moments_test
