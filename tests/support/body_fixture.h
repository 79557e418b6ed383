// A started match whose actors carry collision bodies, with helpers that
// place an actor consistently (position, previous position and every joint
// of its pose) and clear the contact module's state around each test.
// Gameplay tests only.
#pragma once
#include <gtest/gtest.h>

#include "gameplay/actors/collision/body_contact.h"
#include "gameplay/actors/collision/contact_pass.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/players/order/contact_switch.h"
#include "league/game_mode/settings/game_settings.h"
#include "tests/support/match_fixture.h"

namespace body_fixture {

class BODY_TEST : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    ResetModule();
  }
  void TearDown() override {
    ResetModule();
    MATCH_TEST::TearDown();
  }
  static void ResetModule() {
    GameTimer_InitRoot();
    Actor_SetContactFrame(0);
    Actor_SetBodyWorldSweep(nullptr);
    Actor_SetContactStepTrace(nullptr);
    Actor_SetContactPairSearch(nullptr);
    Player_SetContactSwitch(0);
    GameMode_SetPlayType(0);
  }
  void StartWithBodies(const match_fixture::MATCH_COUNTS& counts = match_fixture::MATCH_COUNTS{}) {
    Start(counts);
    Actor_AttachCollisionBodies(0);
  }
  // Position, previous position and pose all at (x, 0, z).
  static void Put(GAME_ACTOR* a, float x, float z) {
    float* p = a->physics->position;
    p[0] = x, p[1] = 0.0f, p[2] = z, p[3] = 1.0f;
    for (int32_t c = 0; c < 4; ++c) a->physics->previous_position[c] = p[c];
    for (float& v : a->physics->velocity) v = 0.0f;
    for (int32_t j = 0; j < ACTOR_POSE_JOINTS; ++j) {
      a->pose[j].m[3][0] = x;
      a->pose[j].m[3][1] = 0.0f;
      a->pose[j].m[3][2] = z;
      a->pose[j].m[3][3] = 1.0f;
    }
  }
  // Every actor but the players leaves the contact passes.
  static void OnlyPlayersTakePart() {
    for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor)
      if (a->kind != ACTOR_KIND_PLAYER && a->body) a->body->flags &= ~COLLISION_BODY_CONTACTS;
  }
  // The players in a row 400 cm apart along x at z = 600, out of reach of
  // each other.
  static void SpreadPlayers() {
    float x = -1800.0f;
    for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p), x += 400.0f) Put(p, x, 600.0f);
  }
};

}  // namespace body_fixture
