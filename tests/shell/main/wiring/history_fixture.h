// A match fixture with the shell's script services and a fresh director-
// event history: events posted at chosen event-clock stamps, and member
// rows read on a node through registry A or B.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "engine/memory/window.h"
#include "presentation/replay/director_events.h"
#include "script/bind/script_value.h"
#include "script/runtime/script_dispatch.h"
#include "shell/main/wiring/script_services.h"
#include "tests/support/match_fixture.h"

namespace history_fixture {

// Payload words with float and position helpers.
struct WORDS {
  uint32_t w[20] = {};
  void Put(int32_t at, float x) { std::memcpy(&w[at], &x, 4); }
  void Position(int32_t at, float x, float y, float z, float d) {
    Put(at, x), Put(at + 1, y), Put(at + 2, z), Put(at + 3, d);
  }
};

class HISTORY_TEST : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Main_InstallScriptServices();
    Restart();
  }
  void TearDown() override {
    Replay_ClearHistory();
    Script_SetGameServices(nullptr);
    MATCH_TEST::TearDown();
  }
  // An empty history with one open possession.
  static void Restart() {
    Replay_ResetHistory();
    Post(DIRECTOR_EVENT_POSSESSION_INFO);
  }
  static DIRECTOR_EVENT* Post(int32_t id, float at = 0.0f, const void* part1 = nullptr, const void* part0 = nullptr) {
    Replay_SetEventClock(at);
    DIRECTOR_EVENT e = {};
    e.id = id;
    Replay_SetEventPart(&e, 0, part0);
    Replay_SetEventPart(&e, 1, part1);
    EXPECT_EQ(Replay_AppendDirectorEvent(&e), 1);
    return Replay_GetNewestEvent();
  }
  static int32_t Read(uint32_t type, uint32_t row, const void* node, SCRIPT_VALUE* out, bool b = false) {
    SCRIPT_VALUE in = {};
    Script_SetPointerValueAlways(&in, node, type);
    return ReadValue(row, in, out, b);
  }
  static int32_t ReadValue(uint32_t row, const SCRIPT_VALUE& in, SCRIPT_VALUE* out, bool b = false) {
    *out = {};
    return b ? Script_CallMemberFieldB(nullptr, row, &in, 0, out) : Script_CallMemberField(nullptr, row, &in, 0, out);
  }
  // The row's number, or -1 when it fails.
  static float Number(uint32_t type, uint32_t row, const void* node, bool b = false) {
    SCRIPT_VALUE out;
    return Read(type, row, node, &out, b) ? Script_GetValueNumber(&out) : -1.0f;
  }
  static uint32_t Ref(const PLAYERDATA* p) { return Window_ToOffset(p); }
  static PLAYERDATA* Row(int32_t side, int32_t i) { return &match_fixture::Rows().rows[side][i]; }
};

}  // namespace history_fixture
