/*
 * Runs the context-id lookup against a table of fake services, so that each expectation can be
 * read as a small number. Objects are addresses inside one int array, and an object's index there
 * is its identity, with -1 for none. The service lambdas answer from namespace-level state, which
 * SetUp resets before it installs the services and creates the camera. A test then changes that
 * state, or the camera's focus target, and calls Resolve again to see the answer follow. TearDown
 * withdraws the services.
 */
#include "camera/core/context_objects.h"

#include <gtest/gtest.h>

#include <memory>

#include "camera/core/camera_object.h"
#include "camera/core/camera_services.h"
#include "render/playermodel/match_player.h"

namespace context_objects_test {

// Stand-ins for game objects: the camera only compares their addresses.
int32_t objects[8];
const CAMERA_GAME_OBJECT* Obj(int32_t i) { return reinterpret_cast<const CAMERA_GAME_OBJECT*>(&objects[i]); }
// The inverse of Obj by pointer subtraction, so it holds only for null or for addresses inside
// objects: Obj(3) gives 3, null gives -1.
int32_t Index(const CAMERA_GAME_OBJECT* o) { return o ? static_cast<int32_t>(reinterpret_cast<const int32_t*>(o) - objects) : -1; }

MATCH_PLAYER match_players[2];
// The lambdas in SetUp capture nothing, so what a test wants them to answer has to live at
// namespace scope.
int32_t interest = 0;
int32_t participants = 3;
uint32_t state_ids[8];
int32_t partner_of[8];

class ContextObjects : public ::testing::Test {
 protected:
  void SetUp() override {
    match_players[0].row.unique_id = 77;
    match_players[1].row.unique_id = 1279;
    interest = 0;
    participants = 3;
    // The comma joins both assignments into the loop's single statement. No partner is -1 because
    // 0 is a valid object index.
    for (int32_t i = 0; i < 8; ++i) state_ids[i] = 0, partner_of[i] = -1;
    CAMERA_SERVICES s = Camera_EmptyServices();
    // Subjects 1 and 13 name court slot 1 of the first team (object 1);
    // other subjects up to 1315 name object 2.
    s.Overlay_ResolveSubject = [](int32_t subject) {
      if (subject == 1 || subject == 13) return Obj(1);
      return subject <= 1315 ? Obj(2) : nullptr;
    };
    // Entries 146 and 174 name the player of the second match record;
    // entry 3's player is in no match and no roster.
    s.ScriptBind_GetNamedPlayer = [](int32_t entry) -> const PLAYERDATA* {
      return entry == 146 || entry == 174 ? &match_players[1].row : nullptr;
    };
    s.Main_GetFirstGamePlayer = [](int32_t) { return &match_players[0]; };
    s.Main_GetNextGamePlayer = [](const MATCH_PLAYER* p) {
      return p == &match_players[0] ? &match_players[1] : static_cast<MATCH_PLAYER*>(nullptr);
    };
    s.Overlay_GetPlayerObject = [](const void* player) {
      return player == &match_players[1].row ? Obj(3) : nullptr;
    };
    s.Camera_GetShotInterestId = [] { return interest; };
    // Objects 4, 5, 6 share a three-member animation (two with participants = 2).
    s.Player_GetMultiAnimParticipants = [](const CAMERA_GAME_OBJECT* o, const CAMERA_GAME_OBJECT** out, int32_t) {
      const int32_t i = Index(o);
      if (i < 4 || i > 6) return 0;
      // The list has the same order whichever member is asked about, and it contains that member
      // too. The unnamed last argument is ignored, so out needs room for three pointers.
      for (int32_t k = 0; k < participants; ++k) out[k] = Obj(4 + k);
      return participants;
    };
    // This lambda and the next index an array with Index(o), so they must not be asked about null,
    // which would give index -1.
    s.Anim_GetObjectStateId = [](const CAMERA_GAME_OBJECT* o) { return state_ids[Index(o)]; };
    s.TeamAI_GetAnimStatePartner = [](const CAMERA_GAME_OBJECT* o) {
      const int32_t p = partner_of[Index(o)];
      return p < 0 ? nullptr : Obj(p);
    };
    s.Overlay_GetObjectHeading = [](const CAMERA_GAME_OBJECT* o) { return 0x4000 + Index(o); };
    Camera_SetServices(&s);
    camera_ = std::make_unique<CAMERA_OBJECT>();
  }
  void TearDown() override { Camera_SetServices(nullptr); }
  int32_t Resolve(int32_t id) { return Index(Camera_ResolveContextObject(camera_.get(), id)); }
  std::unique_ptr<CAMERA_OBJECT> camera_;
};

TEST_F(ContextObjects, IdSpaceMapsToSubjectsAndObjectPart) {
  // The pairs sit at the ends of runs with a constant offset: 23 to 1124 subtract 22, 1125 to 1168
  // add 72, 1169 to 1183 add 76, 1184 to 1194 add 90 and 1195 to 1204 add 111. Ids on either side
  // give 0.
  const int32_t subjects[][2] = {{22, 0},      {23, 1},      {35, 13},     {1124, 1102}, {1125, 1197}, {1168, 1240},
                                 {1169, 1245}, {1183, 1259}, {1184, 1274}, {1194, 1284}, {1195, 1306}, {1204, 1315},
                                 {1205, 0},    {-3, 0}};
  for (const auto& c : subjects) EXPECT_EQ(Camera_GetContextSubject(c[0]), c[1]) << c[0];
  const int32_t object_part[][2] = {{20, 0}, {21, 1}, {2037, 1}, {2038, 0}, {4, 0}, {-1, 0}};
  for (const auto& c : object_part) EXPECT_EQ(Camera_IsContextObjectId(c[0]), c[1]) << c[0];
  for (int32_t id : {-1, 0, 4, 6, 20, 2038, 5000}) EXPECT_EQ(Resolve(id), -1) << id;
  EXPECT_EQ(Resolve(23), 1);
  EXPECT_EQ(Resolve(35), 1);
  EXPECT_EQ(Resolve(1204), 2);
}

TEST_F(ContextObjects, NamedPlayersAreFoundAmongTheMatchPlayers) {
  // 1205 + 146 is entry 146, whose row belongs to the second match record; the object lookup knows
  // only that row and answers object 3.
  EXPECT_EQ(Resolve(1205 + 146), 3);
  EXPECT_EQ(Resolve(1205 + 174), 3);
  EXPECT_EQ(Resolve(1205 + 3), -1);    // in no match and no roster
  EXPECT_EQ(Resolve(1205 + 832), -1);  // no such entry
  CAMERA_SERVICES s = Camera_GetServices();
  s.ScriptBind_GetNamedPlayer = nullptr;  // no table: every named player is none
  Camera_SetServices(&s);
  EXPECT_EQ(Resolve(1205 + 146), -1);
}

TEST_F(ContextObjects, Id5FollowsTheShotsInterestIdButNeverItself) {
  EXPECT_EQ(Resolve(5), -1);  // names id 0
  interest = 35;
  EXPECT_EQ(Resolve(5), 1);
  // Here id 5 would name itself, and following it would not end.
  interest = 5;
  EXPECT_EQ(Resolve(5), -1);
}

TEST_F(ContextObjects, FocusPartnersComeFromTheMultiActorAnimation) {
  EXPECT_EQ(Index(Camera_ResolveContextObject(nullptr, 21)), -1);
  EXPECT_EQ(Resolve(21), -1);  // no focus object
  camera_->focus.targets[0].object = Obj(4);
  EXPECT_EQ(Resolve(21), 5);
  EXPECT_EQ(Resolve(22), 6);
  // The focus object is left out of the count: from 4 the partners are 5 and 6, from 6 they are 4
  // and 5.
  camera_->focus.targets[0].object = Obj(6);
  EXPECT_EQ(Resolve(21), 4);
  EXPECT_EQ(Resolve(22), 5);
  participants = 2;
  camera_->focus.targets[0].object = Obj(5);
  EXPECT_EQ(Resolve(21), 4);
  EXPECT_EQ(Resolve(22), -1);  // n reaches the count
}

TEST_F(ContextObjects, FocusPartnersFollowTheAnimationStatesPartnerLinks) {
  camera_->focus.targets[0].object = Obj(0);
  // The category is the letter in the top byte; 0x12 shows that the low bits do not matter. Object
  // 0 has no multi-actor animation, so the partners come from the links 0 to 1 to 2.
  state_ids[0] = 'A' << 24 | 0x12;
  state_ids[1] = 'G' << 24;
  state_ids[2] = 'B' << 24;
  partner_of[0] = 1;
  partner_of[1] = 2;
  EXPECT_EQ(Resolve(21), 1);
  EXPECT_EQ(Resolve(22), -1);  // the second partner's state is of category 'B'
  state_ids[2] = 'A' << 24;
  EXPECT_EQ(Resolve(22), 2);
  state_ids[0] = 'G' << 24;  // only a focus object in category 'A' has partners
  EXPECT_EQ(Resolve(21), -1);
}

TEST_F(ContextObjects, HeadingOfTheResolvedObjectOrZero) {
  int32_t heading = -1;
  Camera_GetContextObjectHeading(nullptr, 23, &heading);
  EXPECT_EQ(heading, 0x4001);
  Camera_GetContextObjectHeading(nullptr, 2038, &heading);
  EXPECT_EQ(heading, 0);
  // A null output must be tolerated; reaching the end of the test is the check.
  Camera_GetContextObjectHeading(nullptr, 23, nullptr);
}

}  // namespace context_objects_test
