// The camera site table, its availability test, site evaluation and
// choice, and the replay view's playback of capture records.
#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <memory>

#include "camera/core/camera_object.h"
#include "camera/core/camera_services.h"
#include "camera/core/camera_system.h"
#include "camera/sites/site_choice.h"
#include "camera/sites/site_table.h"
#include "engine/hash/name_hash.h"
#include "engine/math/random.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/roster/history/arena_records.h"

namespace camera_sites_test {

// Checks the fixed site data against a hand-written copy, then the rules that decide which sites
// may be used, evaluated and cut to, and last how two capture records become one view. The base
// fixture puts its own venue record in the global game mode, so a test changes venue by calling
// Venue before it asks about a site. The derived fixture adds a running camera system whose
// current camera looks at the centre, which evaluation and choice measure from. Site evaluations
// are shared by the whole system and last one frame, so the order of evaluating, updating and
// reading matters.
class CameraSites : public ::testing::Test {
 protected:
  void SetUp() override {
    // The pointer is kept before Venue replaces it, otherwise TearDown would put the fixture's own
    // record back.
    kept_venue = GameMode_GetVenue();
    Venue(0, 0);
  }
  void TearDown() override {
    // The game mode holds a pointer into this fixture, so it must be pointed elsewhere before the
    // fixture is destroyed.
    GameMode_SetVenue(kept_venue);
    Camera_Shutdown();
    Camera_SetServices(nullptr);
  }
  void Venue(uint32_t code, uint32_t kind) {
    std::memset(&stadium, 0, sizeof stadium);
    // The venue code sits in the low 11 bits and the kind starts at bit 22. Venue(100, 2) gives
    // 0x64 | 0x800000 = 0x800064. The mask keeps a code above 2047 from spilling into higher bits.
    stadium.word48 = (code & 0x7FFu) | (kind << 22);
    GameMode_SetVenue(&stadium);
  }
  // A focus stage whose output point and velocity are given.
  static CAMERA_FOCUS FocusAt(KZVECTOR4 point, KZVECTOR4 velocity = {}) {
    CAMERA_FOCUS f;
    f.output_point = point;
    f.output_velocity = velocity;
    return f;
  }
  STADIUMDATA stadium{};
  STADIUMDATA* kept_venue = nullptr;
};

struct ROW {
  int32_t site, preset, director;
  float x, y, z;
};
// Every row's handheld preset, director switch and initial point.
constexpr ROW kRows[48] = {
    {0, 5, 1, -200, 80, -1600},     {1, 5, 1, -200, 80, 1600},     {2, 5, 1, -770, 80, -1600},
    {3, 5, 1, -770, 80, 1600},      {4, 5, 1, 770, 80, -1600},     {5, 5, 1, 770, 80, 1600},
    {6, 1, 0, -55, 380, -1390},     {7, 1, 0, 55, 380, -1390},     {8, 1, 0, -55, 380, 1390},
    {9, 1, 0, 55, 380, 1390},       {10, 1, 0, 80, 220, -1600},    {11, 1, 0, 80, 220, 1600},
    {12, 1, 1, 0, 550, -1330},      {13, 1, 1, 0, 550, 1330},      {14, 5, 1, -810, 30, 0},
    {15, 5, 0, 870, 30, 0},         {16, 3, 0, -1500, 630, -2800}, {17, 3, 0, -1500, 630, 2800},
    {18, 3, 0, -800, 280, -1750},   {19, 3, 0, -800, 280, 1750},   {20, 3, 0, 3200, 1400, 0},
    {21, 3, 0, -1500, 1600, 4400},  {22, 3, 0, -1500, 1600, -4400}, {23, 7, 0, 0, 0, 0},
    {24, 7, 0, 0, 0, 0},            {25, 3, 1, -3200, 1400, 0},    {26, 4, 1, -2500, 800, 0},
    {27, 4, 1, 2500, 800, 0},       {28, 4, 1, -1950, 1400, 2600}, {29, 4, 1, 1700, 1100, 2500},
    {30, 4, 1, 1300, 1210, 950},    {31, 5, 1, 800, 115, -1450},   {32, 5, 1, -1330, 420, -80},
    {33, 5, 1, 1020, 170, 1570},    {34, 5, 0, -810, 60, 0},       {35, 5, 0, 810, 60, 0},
    {36, 5, 0, -830, 80, -1550},    {37, 5, 0, 820, 80, -1550},    {38, 5, 0, -800, 80, 1550},
    {39, 5, 0, 790, 80, 1550},      {40, 1, 0, 0, 440, -1300},     {41, 1, 0, 0, 440, 1300},
    {42, 4, 0, -3620, 400, -250},   {43, 1, 0, 1500, 420, 0},      {44, 3, 0, -2440, 370, 125},
    {45, 3, 0, 2440, 370, -1175},   {46, 3, 0, 340, 370, 2750},    {47, 3, 0, -170, 370, -3600},
};

TEST_F(CameraSites, TheRowsHoldTheirPresetsSwitchesPointsAndNames) {
  for (const ROW& r : kRows) {
    const CAMERA_SITE_ENTRY* e = Camera_GetSiteEntry(r.site);
    EXPECT_EQ(e->index, r.site);
    EXPECT_EQ(Camera_GetSiteHandheldPreset(r.site), r.preset) << r.site;
    EXPECT_EQ(Camera_GetSiteDirectorEnabled(r.site), r.director) << r.site;
    // The coordinates are whole numbers that a float holds exactly, so they are compared without a
    // tolerance.
    EXPECT_EQ(e->initial_point.x, r.x) << r.site;
    EXPECT_EQ(e->initial_point.y, r.y) << r.site;
    EXPECT_EQ(e->initial_point.z, r.z) << r.site;
    EXPECT_EQ(e->initial_point.w, 1.0f);
    EXPECT_LE(e->box_min.y, e->box_max.y) << r.site;
    EXPECT_EQ(e->any_of[0].minimum.w, 0.0f) << "no row uses the any-of boxes";
  }
  // Sites 6/7, 8/9 and 10/11 share a name; the rest each have their own.
  EXPECT_EQ(Camera_GetSiteNameHash(6), Camera_GetSiteNameHash(7));
  EXPECT_EQ(Camera_GetSiteNameHash(8), Camera_GetSiteNameHash(9));
  EXPECT_EQ(Camera_GetSiteNameHash(10), Camera_GetSiteNameHash(11));
  EXPECT_EQ(Camera_GetSiteNameHash(12), Util_HashNameConst("CAM_SITE_12"));
  // Starting b at a + 1 visits each pair once and never compares a site with itself.
  for (int32_t a = 0; a < 48; ++a)
    for (int32_t b = a + 1; b < 48; ++b) {
      const bool shared = (a == 6 && b == 7) || (a == 8 && b == 9) || (a == 10 && b == 11);
      if (!shared) EXPECT_NE(Camera_GetSiteNameHash(a), Camera_GetSiteNameHash(b)) << a << " " << b;
    }
}

TEST_F(CameraSites, SiteFifteenNeedsASlowFocusInAnOrdinaryVenue) {
  Venue(100, 2);
  EXPECT_EQ(Camera_IsSiteUsable(15, nullptr), 0) << "its test needs the focus velocity";
  const CAMERA_FOCUS slow = FocusAt({0, 100, 0, 1}, {49, 0, 0, 0});
  // The speed is the length of the whole vector: sqrt(30² + 40²) = 50. Each component alone is
  // below the 49 that passes, so a test of single axes would wrongly accept this focus.
  const CAMERA_FOCUS fast = FocusAt({0, 100, 0, 1}, {30, 0, 40, 0});  // 50 cm/s
  EXPECT_EQ(Camera_IsSiteUsable(15, &slow), 1);
  EXPECT_EQ(Camera_IsSiteUsable(15, &fast), 0);
  // The same slow focus passed a moment ago in kind 2, so only the kind can cause this refusal.
  Venue(100, 3);
  EXPECT_EQ(Camera_IsSiteUsable(15, &slow), 0) << "venue kind 3";
  EXPECT_EQ(Camera_IsSiteUsable(14, nullptr), 0);
}

TEST_F(CameraSites, TheSpecialVenueSitesOnlyInTheirVenueWhateverTheKind) {
  const CAMERA_FOCUS centre = FocusAt({0, 100, 0, 1});
  for (uint32_t kind : {0u, 5u}) {
    // 611 and 613 each open one group of sites; 612 lies between them and opens neither, which
    // shows the codes are matched exactly and not as a range.
    for (uint32_t code : {611u, 613u, 612u}) {
      Venue(code, kind);
      for (int32_t site = 28; site < 48; ++site) {
        // Sites 28 to 33 belong to venue 611 and sites 34 to 47 to venue 613. Site 33 in 613
        // therefore expects 0, and site 34 there expects 1.
        const int32_t want = site <= 33 ? code == 611 : code == 613;
        EXPECT_EQ(Camera_IsSiteUsable(site, &centre), want) << site << " in " << code << " kind " << kind;
      }
    }
  }
}

TEST_F(CameraSites, TheBoxesRefuseAFocusInsideThemOnly) {
  struct CASE {
    int32_t site;
    KZVECTOR4 focus;
    int32_t usable;
  };
  // Neighbouring cases mostly differ in one coordinate, so a changed result points at one bound.
  // For site 16, x = -50 is still inside the box and x = -51 is just outside.
  const CASE cases[] = {
      {0, {500, 0, -1300, 1}, 0},      // the first box
      {0, {300, 0, -1300, 1}, 1},      // x below 400 and z above -1400
      {0, {300, 0, -1450, 1}, 0},      // the second box
      {0, {500, -1, -1300, 1}, 1},     // below the floor: no box holds it
      {12, {0, 100, -99, 1}, 1},       // the end box stops at -100
      {12, {0, 100, -100, 1}, 0},      // bounds included
      {13, {0, 100, 100, 1}, 0},
      {16, {-50, 0, -1500, 1}, 0},
      {16, {-51, 0, -1500, 1}, 1},
  };
  for (const CASE& c : cases) {
    const CAMERA_FOCUS f = FocusAt(c.focus);
    EXPECT_EQ(Camera_IsSiteUsable(c.site, &f), c.usable) << c.site << " at " << c.focus.x << "," << c.focus.y
                                                         << "," << c.focus.z;
  }
}

TEST_F(CameraSites, VenuePointSitesTakeTheirPointFromTheVenue) {
  auto camera = std::make_unique<CAMERA_OBJECT>();
  Camera_ResetObject(camera.get());
  Camera_SetPositionSite(&camera->position, 25, camera.get(), 0);
  EXPECT_EQ(camera->position.site_record.point.x, -3200.0f) << "an ordinary venue keeps the initial point";
  Venue(734, 0);
  // The site is set again after the venue changes, and the point is read straight from the record
  // with no camera update between.
  Camera_SetPositionSite(&camera->position, 25, camera.get(), 0);
  EXPECT_EQ(camera->position.site_record.point.x, -1100.0f) << "the venue's point, the box grown to it";
  EXPECT_EQ(camera->position.site_record.point.y, 400.0f);
  Camera_SetPositionSite(&camera->position, 23, camera.get(), 0);
  EXPECT_EQ(camera->position.site_record.point.x, 0.0f);
  EXPECT_EQ(camera->handheld_effect.preset, 7);
}

// A camera looking at the centre from the side line, evaluated and chosen.
class SiteChoice : public CameraSites {
 protected:
  void SetUp() override {
    // The base runs first so that the plain venue is in place before the camera system starts.
    CameraSites::SetUp();
    Camera_Init(1, 0);
    camera = Camera_GetCurrentCamera();
    const KZVECTOR4 eye{1500, 300, 0, 1}, focus{0, 100, 0, 1};
    Camera_SetPositionPoint(&camera->position, &eye, camera);
    Camera_SetFocusPoint(&camera->focus, &focus);
    // The update carries the new eye and focus through the camera's stages, so the tests start
    // from a camera that has already run with them.
    Camera_UpdateCamera(camera);
    Camera_ResetSiteSettings();
    // A fixed seed makes the random picks the same on each run, so counts of chosen sites are
    // repeatable.
    Util_GetGameRandomGenerator().Seed(7);
  }
  // Not owned: it points into the camera system and is no longer valid once TearDown has called
  // Camera_Shutdown.
  CAMERA_OBJECT* camera = nullptr;
};

TEST_F(SiteChoice, ASiteIsEvaluatedOncePerFrameFromItsOwnPoint) {
  Camera_EvaluateSite(12, camera);
  const CAMERA_SITE_EVAL* e = Camera_GetSiteEval(12);
  ASSERT_EQ(e->computed, 1);
  EXPECT_EQ(Camera_GetSiteEyePoint(12).y, 550.0f);
  EXPECT_EQ(Camera_GetSiteEyePoint(12).z, -1330.0f);
  // The distance runs from the site to the focus at (0, 100, 0), not to the camera's eye. The
  // height difference is 550 - 100 = 450 and the depth 1330, giving about 1404.
  EXPECT_NEAR(Camera_GetSiteDistance(12), std::sqrt(450.0f * 450.0f + 1330.0f * 1330.0f), 0.5f);
  EXPECT_GT(Camera_GetSiteElevation(12), 0);
  EXPECT_EQ(camera->position.source, CAMERA_POSITION_POINT) << "the camera itself stays where it was";
  // The record is kept until the next frame clears it.
  CAMERA_SITE_EVAL* stale = const_cast<CAMERA_SITE_EVAL*>(e);
  // A height of -1 serves as a marker: a second evaluation would overwrite it with 550, so finding
  // it again proves the stored record was reused.
  stale->position.position.y = -1.0f;
  Camera_EvaluateSite(12, camera);
  EXPECT_EQ(Camera_GetSiteEyePoint(12).y, -1.0f) << "not evaluated again this frame";
  Camera_Update(0.016f, 0.016f);
  // The pointer taken earlier still refers to the same record, so the cleared flag can be read
  // through it.
  EXPECT_EQ(e->computed, 0);
  Camera_EvaluateSite(12, camera);
  EXPECT_EQ(Camera_GetSiteEyePoint(12).y, 550.0f);
}

TEST_F(SiteChoice, TheCurrentSiteIsNeverACandidate) {
  EXPECT_EQ(Camera_IsSiteCandidate(14, camera), 1);
  Camera_SetPositionSite(&camera->position, 14, camera, 1);
  EXPECT_EQ(Camera_IsSiteCandidate(14, camera), 0);
  CAMERA_SITE_SETTINGS& s = Camera_GetSiteSettings();
  // With just 14 and 12 enabled and 14 current, 12 is the sole valid answer. The choice is
  // repeated because a single random pick could give 12 by luck.
  for (int32_t& on : s.enabled) on = 0;
  s.enabled[14] = 1;
  s.enabled[12] = 1;
  for (int32_t i = 0; i < 8; ++i) EXPECT_EQ(Camera_ChooseSite(camera, 0), 12);
}

TEST_F(SiteChoice, WithEverySiteRejectedTheChoiceFallsBackToAnyUsableEnabledSite) {
  CAMERA_SITE_SETTINGS& s = Camera_GetSiteSettings();
  // No site is this far from the focus, so the distance limit alone empties the candidate list
  // while the enabled switches stay as they were.
  s.minimum_distance = 1e9f;  // nothing is a candidate
  for (int32_t i = 0; i < 48; ++i) EXPECT_EQ(Camera_IsSiteCandidate(i, camera), 0) << i;
  int32_t counts[48]{};
  // The result is used directly as an index, so the choice has to return a site from 0 to 47 even
  // when there are no candidates.
  for (int32_t n = 0; n < 400; ++n) ++counts[Camera_ChooseSite(camera, 0)];
  int32_t chosen = 0;
  for (int32_t i = 0; i < 48; ++i) {
    if (counts[i]) {
      ++chosen;
      EXPECT_EQ(Camera_GetSiteDirectorEnabled(i), 1) << i;
      EXPECT_EQ(Camera_IsSiteUsable(i, &camera->focus), 1) << i;
    }
  }
  EXPECT_GT(chosen, 5) << "a uniform pick, not always the same site";
  // Site 28 has its director switch on in kRows, so a count of zero here comes from the venue test
  // and not from the switch.
  EXPECT_EQ(counts[28], 0) << "sites of venue 611 are not usable here";
}

TEST_F(SiteChoice, TheNearestCutStandsTheCameraAtTheEvaluatedSite) {
  CAMERA_SITE_SETTINGS& s = Camera_GetSiteSettings();
  for (int32_t& on : s.enabled) on = 0;
  // From the focus at (0, 100, 0), the initial points lie about 813 away for site 14, 1404 for
  // site 12 and 2596 for site 27.
  s.enabled[12] = s.enabled[14] = s.enabled[27] = 1;
  Camera_CutToNearestSite();
  EXPECT_EQ(camera->position.source, CAMERA_POSITION_SITE);
  EXPECT_EQ(camera->position.site_record.site, 14) << "the side-line site is nearest the centre";
  EXPECT_EQ(camera->position.position.x, Camera_GetSiteEyePoint(14).x) << "the evaluated point, not a new placement";
  EXPECT_EQ(camera->handheld_effect.preset, 5);
  EXPECT_EQ(camera->depth_of_field.enabled, 1);
  // Taking over an evaluated position must not redirect this link, or the camera's stages would no
  // longer lead on to its own animator.
  EXPECT_EQ(camera->position.next, &camera->position_animator) << "its own links kept";
}

TEST_F(SiteChoice, ARecordPairPlaysInterpolatedUnlessTheSecondCarriesTheCut) {
  auto record = [](float focal, int32_t cut, float x) {
    CAMERA_CAPTURE_RECORD r{};
    r.focal_and_cut = Camera_EncodeCaptureFocal(focal, cut);
    // The nine floats are focus, eye and up in that order, and one copy starting at focus fills
    // all three, so those members must stay adjacent. Eye and focus share x, so the camera slides
    // sideways without turning.
    const float v[9] = {x, 100, 0, x, 300, 1500, 0, 1, 0};
    std::memcpy(r.focus, v, sizeof v);
    std::array<uint8_t, 40> b{};
    std::memcpy(b.data(), &r, sizeof r);
    return b;
  };
  // Records b and c differ only in the cut flag, so any difference between the two playbacks comes
  // from it.
  const auto a = record(30.0f, 0, 0.0f), b = record(50.0f, 0, 100.0f), c = record(50.0f, 1, 100.0f);
  EXPECT_EQ(Camera_GetRenderView(), Camera_GetCurrentView());
  Camera_PlayReplayCamera(a.data(), b.data(), 0.5f);
  ASSERT_EQ(Camera_GetRenderView(), Camera_GetReplayView());
  const GFX_VIEW* v = Camera_GetReplayView();
  EXPECT_NEAR(v->camera_to_world.m[3][0], 50.0f, 1e-3f);
  // Halfway between 30 and 50 the focal length is 40, and the projection scale is the focal length
  // over 18, here about 2.222. With the cut, the second record's 50 is used whole, about 2.778.
  EXPECT_NEAR(v->projection.m[0][0], 40.0f / 18.0f, 1e-4f);
  Camera_PlayReplayCamera(a.data(), c.data(), 0.5f);
  EXPECT_NEAR(v->camera_to_world.m[3][0], 100.0f, 1e-3f) << "the cut jumps";
  EXPECT_NEAR(v->projection.m[0][0], 50.0f / 18.0f, 1e-4f);
  auto damaged = b;
  const float nan = std::nanf("");
  // Byte 16 follows four bytes of focal and cut and twelve bytes of focus.
  std::memcpy(damaged.data() + 16, &nan, sizeof nan);  // the eye's x
  EXPECT_EQ(Camera_PlayReplayCamera(a.data(), damaged.data(), 0.5f), 0);
  // The undamaged pair a and b would give 50 here, so 100 shows that the view from the preceding
  // cut was left in place.
  EXPECT_NEAR(v->camera_to_world.m[3][0], 100.0f, 1e-3f) << "a damaged pair leaves the view";
}

}  // namespace camera_sites_test
