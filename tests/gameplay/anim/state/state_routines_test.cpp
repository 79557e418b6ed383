#include "gameplay/anim/body/landing_states.h"
#include "gameplay/anim/state/state_routines.h"

#include <gtest/gtest.h>

#include "engine/input/actor_controller.h"
#include "engine/memory/window.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_pose.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/ball/free_throw_states.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "tests/support/game_type_fixture.h"

namespace state_routines_test {

struct RIG {
  ANIM_PLAYER_RECORDS records = {};
  ANIM_PLAYER& player = *Anim_SetUpPlayer(&records, 1, 0u, nullptr);
  ACTOR_PHYSICS physics = {};
  ANIM_STATE state = {};
  ACTOR_CONTROLLER controller = {};
  STAFF_ACTOR actor = {};
  RIG() {
    actor.anim_player = &player;
    actor.physics = &physics;
    actor.anim_state = &state;
    actor.controller = &controller;
  }
};

class KIND_GAME : public GAMETYPE_BASE {
 public:
  explicit KIND_GAME(int32_t kind) : kind_(kind) {}
  int32_t GetKind() const override { return kind_; }

 private:
  int32_t kind_;
};

TEST(StateRoutines, ValueCallbacks) {
  GAMETYPE_NORMAL normal(game_type_fixture::TestRules());  // a case without a kind of its own
  KIND_GAME horse(2), other(1);
  struct CASE {
    ANIM_CHOICE_VALUE_FN fn;
    GAMETYPE_BASE* game;
    int32_t game_state;
    float time_in_state;
    uint32_t buttons;
    float value;
  } cases[] = {
      {Anim_ValueHorseTurn, &horse, 10, 0.0f, 0, 29127.0f},
      {Anim_ValueHorseTurn, &horse, 10, 1.0f, 0, 101945.0f},  // 72818 + 29127 clamps
      {Anim_ValueHorseTurn, &horse, 10, 0.5f, 0, 65536.0f},   // 36409 + 29127
      {Anim_ValueHorseTurn, &horse, 10, 2.0f, 0, 101945.0f},
      {Anim_ValueHorseTurn, &horse, 10, 3.4028235e38f, 0, 101945.0f},
      {Anim_ValueHorseTurn, &other, 10, 2.0f, 0, 65536.0f},
      {Anim_ValueHorseTurn, nullptr, 10, 2.0f, 0, 65536.0f},
      {Anim_ValueHorseBoost, &horse, 10, 0.0f, 1u << 0, 1.3f},
      {Anim_ValueHorseBoost, &horse, 10, 0.0f, 1u << 2, 1.3f},
      {Anim_ValueHorseBoost, &horse, 10, 0.0f, 1u << 1, 1.0f},
      {Anim_ValueHorseBoost, &other, 10, 0.0f, 1u << 2, 1.0f},
      {Anim_ValueSpeedByState, nullptr, 17, 0.0f, 0, 0.8f},
      {Anim_ValueSpeedByState, nullptr, 10, 0.0f, 0, 1.2f},
      {Anim_ValueOne, nullptr, 10, 0.0f, 0, 1.0f},
      {Anim_ValueZero, nullptr, 10, 0.0f, 0, 0.0f},
      {Anim_ValueNineTenths, nullptr, 10, 0.0f, 0, 0.9f},
      {Anim_ValueFullTurn, nullptr, 10, 0.0f, 0, 65536.0f},
  };
  for (const CASE& c : cases) {
    RIG r;
    GameType_SetCurrent(c.game ? c.game : &normal);
    GameType_SetState(c.game_state);
    r.state.time_in_state = c.time_in_state;
    r.controller.buttons = c.buttons;
    SCOPED_TRACE(testing::Message() << c.time_in_state << " " << c.buttons << " " << c.game_state);
    EXPECT_FLOAT_EQ(c.fn(&r.actor, nullptr), c.value);
  }
  GameType_SetCurrent(nullptr);
  GameType_ResetStates();
  const float record[8] = {0, 0, 0, 0, 0, 0, 0.25f, 0};
  EXPECT_FLOAT_EQ(Anim_ValueStateWord(nullptr, record), 0.25f);
}

TEST(StateRoutines, Move157LeavesOnlyOncePastTheSavedTime) {
  const ANIM_STATE_DESC move157 = {0x01000000u, nullptr, Anim_UpdateStateMove157};
  RIG r;
  r.state.desc = &move157;
  r.state.state_flags = ANIM_STATE_MOVE_LOCK;
  r.state.saved_time = 0.5f;
  r.player.layer_a->time = 0.5f;
  Anim_UpdateStateMove157(&r.actor);
  EXPECT_EQ(r.state.desc, &move157);
  EXPECT_EQ(r.state.state_flags, ANIM_STATE_MOVE_LOCK);
  r.player.layer_a->time = 0.50001f;
  Anim_UpdateStateMove157(&r.actor);
  EXPECT_EQ(r.state.desc, &ANIM_STATE_LOCOMOTION);
  EXPECT_EQ(r.state.state_flags, 0u);
}

TEST(StateRoutines, CameraOperatorTables) {
  struct CASE {
    int32_t kind_value;
    int32_t kind_word;
    const ANIM_CHOICE_TABLE* table;
  } cases[] = {
      {2, 0, &Anim_CameraOperatorTableP}, {1, 1, &Anim_CameraOperatorTableP},
      {7, 1, &Anim_CameraOperatorTableQ}, {7, 0, &Anim_CameraOperatorTableR},
      {0, 1, &Anim_CameraOperatorTableQ}, {0, 0, &Anim_CameraOperatorTableR},
  };
  for (const CASE& c : cases) {
    RIG r;
    r.actor.kind = ACTOR_KIND_CAMERA_OPERATOR;
    r.actor.kind_word = c.kind_word;
    r.state.kind_value = c.kind_value;
    Anim_SetStateKind(&r.state, r.actor.kind);
    ASSERT_EQ(r.state.pre_update_hook, &Anim_HookCameraOperator);
    r.state.pre_update_hook(&r.actor);
    EXPECT_EQ(r.state.choice_table, c.table) << c.kind_value << " " << c.kind_word;
    EXPECT_NE(r.state.choice_entry, nullptr);
  }
  // The tables are told apart by identity.
  EXPECT_NE(&Anim_CameraOperatorTableQ, &Anim_CameraOperatorTableR);
}

TEST(StateRoutines, KindHooks) {
  struct CASE {
    int32_t kind;
    ANIM_PRE_UPDATE_HOOK hook;
    const ANIM_CHOICE_TABLE* table;
  } cases[] = {
      {ACTOR_KIND_CHEERLEADER, Anim_HookCheerleader, &Anim_CheerleaderIdleTable},
      {ACTOR_KIND_MOP_BOY, Anim_HookMopBoy, &Anim_MopBoyTable},
      {ACTOR_KIND_SPECTATOR, Anim_HookSpectator, &Anim_SpectatorTable},
      {ACTOR_KIND_GAME_TYPE_A, Anim_HookNothing, nullptr},
      {ACTOR_KIND_PLAYER, nullptr, nullptr},
      {-1, nullptr, nullptr},
      {16, nullptr, nullptr},
  };
  for (const CASE& c : cases) {
    RIG r;
    Anim_SetStateKind(&r.state, c.kind);
    EXPECT_EQ(r.state.kind_copy, c.kind);
    EXPECT_EQ(r.state.pre_update_hook, c.hook) << c.kind;
    if (!c.hook) continue;
    r.state.pre_update_hook(&r.actor);
    EXPECT_EQ(r.state.choice_table, c.table);
    // Selecting again from the current table leaves the selection fresh
    // state alone.
    r.state.choice_fresh = 0;
    r.state.pre_update_hook(&r.actor);
    EXPECT_EQ(r.state.choice_fresh, 0);
  }
}

TEST(StateRoutines, MoveEventsAreRecordedByKind) {
  uint32_t* payload = static_cast<uint32_t*>(Window_AllocPages(16, 1));
  payload[0] = 5;
  ANIM_EVENT e = {};
  e.payload = payload;
  struct CASE {
    int32_t stored;
    int32_t event;
    int32_t after;
    uint32_t word;
  } cases[] = {
      {0, 17, 17, 5},  {0, 19, 19, 5},  {0, 41, 41, 5},  {0, 42, 0, 99},  {0, 16, 0, 99}, {17, 18, 19, 5},
      {20, 18, 19, 5}, {41, 18, 19, 5}, {19, 18, 19, 99}, {0, 18, 0, 99}, {42, 18, 42, 99},
  };
  for (const CASE& c : cases) {
    RIG r;
    r.state.move_event_kind = c.stored;
    r.state.move_event_word = 99;
    e.id = c.event;
    Anim_RecordMoveEvent(&r.actor, &e);
    EXPECT_EQ(r.state.move_event_kind, c.after) << c.stored << " " << c.event;
    EXPECT_EQ(r.state.move_event_word, c.word) << c.stored << " " << c.event;
  }
  Window_FreePages(payload, 16);
}

TEST(StateRoutines, LocksAndReleases) {
  const ANIM_STATE_DESC category5 = {0x05000000u};
  const ANIM_STATE_DESC category4 = {0x04000000u};
  {
    RIG r;
    r.state.desc = &category4;
    r.state.state_flags = ANIM_STATE_MOVE_LOCK | 4u;
    GAME_ACTOR* held = &r.actor;
    Anim_ReleaseFromCategory247(&held);
    EXPECT_EQ(held, nullptr);
    EXPECT_EQ(r.state.desc, &ANIM_STATE_LOCOMOTION);
    EXPECT_EQ(r.state.state_flags, 4u);
  }
  {
    RIG r;
    r.state.desc = &category4;
    r.state.state_flags = ANIM_STATE_MOVE_LOCK;
    GAME_ACTOR* named = &r.actor;
    Anim_ReturnToMove0IfCategory5(&named);
    EXPECT_EQ(r.state.desc, &category4);
    r.state.desc = &category5;
    Anim_ReturnToMove0IfCategory5(&named);
    EXPECT_EQ(r.state.desc, &ANIM_STATE_LOCOMOTION);
    EXPECT_EQ(named, &r.actor);
  }
  {
    RIG r, partner;
    r.state.desc = &category5;
    partner.state.desc = &category5;
    r.state.pair_partner = &partner.actor;
    Anim_MarkCategory5Done(&r.actor);
    EXPECT_EQ(r.state.done_word, 1);
    EXPECT_EQ(partner.state.done_word, 1);
  }
  for (const ANIM_STATE_DESC* d : {&ANIM_STATE_FREE_THROW_WAIT, &ANIM_STATE_FREE_THROW_START, &ANIM_STATE_FREE_THROW_IDLE,
                                   &ANIM_STATE_FREE_THROW_METER, &ANIM_STATE_FREE_THROW_SHOT, &ANIM_STATE_FREE_THROW_SET}) {
    RIG r;
    r.state.desc = d;
    r.state.state_flags = ANIM_STATE_MOVE_LOCK;
    Anim_ReleaseGroupLock(&r.actor);
    EXPECT_EQ(r.state.state_flags, d == &ANIM_STATE_FREE_THROW_SET ? ANIM_STATE_MOVE_LOCK : 0u);
  }
  {
    // The free-throw set hands over to the shot, locked.
    RIG r;
    r.state.desc = &ANIM_STATE_FREE_THROW_SET;
    ANIM_STATE_FREE_THROW_SET.finish(&r.actor, nullptr);
    EXPECT_EQ(r.state.desc, &ANIM_STATE_FREE_THROW_SHOT);
    EXPECT_EQ(r.state.state_flags, ANIM_STATE_MOVE_LOCK);
  }
  {
    RIG r;
    r.state.state_flags = ANIM_STATE_MOVE_LOCK;
    r.state.work_flags = 0x3u;
    Anim_LeaveToMove0(&r.actor);
    EXPECT_EQ(r.state.desc, &ANIM_STATE_LOCOMOTION);
    EXPECT_EQ(r.state.work_flags, 0x3u);
    EXPECT_EQ(r.state.state_flags, 0u);
  }
}

TEST(StateRoutines, TurnInPlaceDoneAndMarks) {
  const uint32_t sub_plain[3] = {0, 0, 0};
  const uint32_t sub_flagged[3] = {0, 0, 1u << 16};
  struct CASE {
    const ANIM_STATE_DESC* desc;
    const uint32_t* sub;
    int32_t done;
    uint32_t flag_word2;
  } cases[] = {
      {&ANIM_STATE_TURN_IN_PLACE, sub_plain, 1, 2u},
      {&ANIM_STATE_TURN_IN_PLACE, sub_flagged, 1, 0u},
      {&ANIM_STATE_MOVE, sub_plain, 0, 0u},
  };
  for (const CASE& c : cases) {
    RIG r;
    r.state.desc = c.desc;
    r.state.sub_record = c.sub;
    Anim_MarkState48Done(&r.actor);
    EXPECT_EQ(r.state.done_word, c.done);
    EXPECT_EQ(r.state.flag_word2, c.flag_word2);
  }
  RIG r;
  r.state.flag_word1 = 0x80u;
  Anim_ConfirmMark(&r.actor);
  EXPECT_EQ(r.state.flag_word1, 0x80u);
  r.state.flag_word1 = 0xA0u;
  Anim_ConfirmMark(&r.actor);
  EXPECT_EQ(r.state.flag_word1, 0x20u | 0x100u | 0x80000000u);
}

TEST(StateRoutines, CandidatesByState) {
  struct CASE {
    const ANIM_STATE_DESC* desc;
    int32_t c2e, c2ea, c50;
  } cases[] = {
      {&ANIM_STATE_GROUP_LANDING_TURN, 1, 1, 0}, {&ANIM_STATE_SINGLE_LANDING, 1, 0, 0}, {&State50, 0, 0, 1}, {&ANIM_STATE_MOVE, 0, 0, 0}, {nullptr, 0, 0, 0},
  };
  for (const CASE& c : cases) {
    RIG r;
    r.state.desc = c.desc;
    void* block = r.state.params;
    EXPECT_EQ(Anim_CandidateState2E(&r.actor), c.c2e ? block : nullptr);
    EXPECT_EQ(Anim_CandidateState2EA(&r.actor), c.c2ea ? block : nullptr);
    EXPECT_EQ(Anim_CandidateState50(&r.actor), c.c50 ? block : nullptr);
  }
  EXPECT_EQ(Anim_CandidateState2E(nullptr), nullptr);
}

int g_finished = 0;
void CountFinish(GAME_ACTOR*, const ANIM_CLIP*) { ++g_finished; }

TEST(StateRoutines, StickFinishesTheStateOfAnUnassistedHuman) {
  const ANIM_STATE_DESC finishing = {0x01000000u, nullptr, nullptr, CountFinish};
  struct CASE {
    uint32_t buttons;
    float stick;
    int32_t finished;
  } cases[] = {{4u, 0.7f, 1}, {4u, 0.625f, 0}, {1u, 0.9f, 0}, {5u, 1.0f, 1}};
  for (const CASE& c : cases) {
    RIG r;
    r.state.desc = &finishing;
    r.controller.buttons = c.buttons;
    r.controller.stick_magnitude = c.stick;
    g_finished = 0;
    Anim_TriggerStateFinishOnStick(&r.actor, nullptr);
    EXPECT_EQ(g_finished, c.finished) << c.buttons << " " << c.stick;
  }
}

TEST(StateRoutines, EnterAndFinishRoutinesOfSmallStates) {
  RIG r;
  r.state.flag_word2 = 0;
  State4CC.enter(&r.actor);
  EXPECT_EQ(r.state.flag_word2, 2u);
  ANIM_STATE_START_PLACE.enter(&r.actor);
  EXPECT_EQ(r.state.state_flags & ANIM_STATE_MOVE_LOCK, ANIM_STATE_MOVE_LOCK);
  r.state.state_flags = 0;
  // The shot handed back after the start place: move 19 with the saved word,
  // 20 without; the hook hears it.
  static int32_t heard = 0;
  r.controller.on_move_changed = [](ACTOR_CONTROLLER*, int32_t v) { heard = v; };
  for (int32_t saved : {1, 0}) {
    r.state.saved_word = saved;
    r.state.state_flags = ANIM_STATE_MOVE_LOCK;
    State01J.finish(&r.actor, nullptr);
    EXPECT_EQ(r.controller.requested_move, saved ? 19 : 20);
    EXPECT_EQ(heard, saved ? 19 : 20);
    // The step it hands over to switches to the requested move's state.
    EXPECT_EQ(r.state.move_index, saved ? 19 : 20);
    // The shot state, which an actor without the ball leaves at once for
    // free movement.
    EXPECT_EQ(r.state.prev_desc, &StateMoves17);
    EXPECT_EQ(r.state.desc, &ANIM_STATE_LOCOMOTION);
    EXPECT_EQ(r.state.state_flags, 0u);
  }
  // Locomotion starts a stride when its table asks for one, and clears the
  // stride on exit.
  const ANIM_CHOICE_TABLE striding = {nullptr, 1, 1, {nullptr, nullptr}, 0};
  r.state.choice_table = &striding;
  ANIM_STATE_LOCOMOTION.enter(&r.actor);
  EXPECT_EQ(r.state.stride_flags & 3u, 3u);
  ANIM_STATE_LOCOMOTION.exit(&r.actor);
  EXPECT_EQ(r.state.stride_flags & 3u, 0u);
}

}  // namespace state_routines_test
