// Replay captures over a live recording and the clip store on a real
// "TMP:" folder: the gate and the refused starts, a play stored as a clip
// file after its post-roll, slot reuse once all 300 are used, kept
// captures, ambient clips from settled action records, scores and
// descriptors.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

#include "presentation/replay/director_events.h"
#include "presentation/replay/replay_captures.h"
#include "script/natives/native_call.h"
#include "tests/support/clip_store_fixture.h"

namespace replay_captures_test {

// Stand-in actors and teams: the captures only keep and hand on their
// addresses.
int g_actors[4];
int g_teams[2];
GAME_ACTOR* Actor(int i) { return reinterpret_cast<GAME_ACTOR*>(&g_actors[i]); }
const TEAMDATA* Team(int i) { return reinterpret_cast<const TEAMDATA*>(&g_teams[i]); }
// Globals, because the service table takes plain function pointers and the lambdas assigned to it
// cannot capture. SetUp resets both so that one test's choice does not reach the next.
int32_t g_override = 0;
const REPLAY_CAPTURE* g_in_reel = nullptr;

// Narrows a zero-terminated wide string so that it compares with a plain literal. The cast keeps
// one byte per character, enough for the digits, commas, signs and points of a descriptor.
std::string Text(const char16_t* s) {
  std::string out;
  for (; *s; ++s) out.push_back(static_cast<char>(*s));
  return out;
}

// Runs the captures on the fixture's clip store with every answer about the match fixed here:
// period 2, clock 431.5, ids worked out from array positions. Expected values in the tests come
// from these answers.
class CAPTURES : public clip_store_fixture::CLIP_STORE_TEST {
 protected:
  void SetUp() override {
    CLIP_STORE_TEST::SetUp();
    g_override = 0;
    g_in_reel = nullptr;
    REPLAY_CAPTURE_SERVICES s{};
    s.GameMode_IsOverrideEnabled = [] { return g_override; };
    s.Replay_IsCaptureInReel = [](const REPLAY_CAPTURE* c) { return c == g_in_reel ? 1 : 0; };
    s.Player_GetActorPlayerId = [](const GAME_ACTOR* a) {
      return static_cast<int32_t>(reinterpret_cast<const int*>(a) - g_actors) + 70;
    };
    // Actors 0 and 1 play at home, 2 and 3 away.
    s.Player_GetSideTeam = [](const void* o) {
      return Team(static_cast<const int*>(o) - g_actors >= 2 ? 1 : 0);
    };
    // Team ids start at 1: home, Team(0), is 1 and away, Team(1), is 2.
    s.Team_GetTeamId = [](const TEAMDATA* t) {
      return static_cast<int32_t>(reinterpret_cast<const int*>(t) - g_teams) + 1;
    };
    s.GameMode_GetHomeTeam = [] { return Team(0); };
    s.GameMode_GetAwayTeam = [] { return Team(1); };
    s.Rules_GetPeriod = [] { return 2; };
    s.Rules_GetGameClock = [] { return 431.5f; };
    Replay_SetCaptureServices(&s);
    // The services go in first, then the store opens, and the captures start last, on top of both.
    Replay_OpenClipStore(Main_GetMainHeap(), 0);
    Replay_StartCaptures();
  }
  void TearDown() override {
    // The captures stop while their services and the store still exist; the fixture's own teardown
    // follows.
    Replay_StopCaptures();
    Replay_SetCaptureServices(nullptr);
    CLIP_STORE_TEST::TearDown();
  }
  // A match frame as the program runs it: recording, the store, captures.
  void MatchFrame() {
    // The order matters: a frame is recorded, the store then moves its file work on, and the
    // captures see the results of both in the same frame.
    Record(1);
    Frame();
    Replay_UpdateCaptures(1.0f / 60.0f);
  }
  // The block itself by reference, not a copy, so tests can read its slots and also set up states
  // that would take long to reach by play.
  REPLAY_CAPTURE_STORE_BLOCK& B() { return Replay_GetCaptureBlock(); }
};

TEST_F(CAPTURES, StartsAreRefusedByTheGateABusyRequestAndMissingSubjects) {
  // Under 0.1 s recorded: no capture starts.
  Record(3);
  Settle();
  // Three frames at 1/60 s are 0.05 s, under the limit. The gate is read after an update, here one
  // of zero seconds that lets no time run.
  Replay_UpdateCaptures(0.0f);
  EXPECT_EQ(Replay_IsCaptureGateOpen(), 0);
  EXPECT_EQ(Replay_StartPlayCapture(3, Actor(0), nullptr, 1.0f, 2.0f, 0), 0);
  EXPECT_EQ(Replay_StartAmbientCapture(0.0f), nullptr);
  Record(30);
  // Now 33 frames, 0.55 s, are recorded, and the next update opens the gate.
  Replay_UpdateCaptures(0.0f);
  ASSERT_EQ(Replay_IsCaptureGateOpen(), 1);

  // Two starts in one frame: the second is refused and the next request
  // moves on once.
  EXPECT_EQ(Replay_StartPlayCapture(3, Actor(0), nullptr, 1.0f, 20.0f, 0), 1);
  EXPECT_EQ(Replay_StartPlayCapture(4, Actor(1), nullptr, 1.0f, 20.0f, 0), 0);
  Replay_UpdateCaptures(1.0f / 60.0f);
  // The first start filled request 0. The index moved to 1 with the update, not with the start,
  // which is why a second start in the same frame finds its request taken.
  EXPECT_EQ(B().next_play_request, 1);
  EXPECT_EQ(Replay_CountLiveRequests(), 1);
  // A busy next request refuses though six others are free.
  B().play_requests[1].active = 1;
  EXPECT_EQ(Replay_StartPlayCapture(3, Actor(0), nullptr, 1.0f, 20.0f, 0), 0);
  // Freed by hand, so that the cases below are not refused for a busy request.
  B().play_requests[1].Reset();

  struct CASE {
    const char* what;
    int32_t category;
    GAME_ACTOR* player;
    const TEAMDATA* team;
    int32_t override_on;
    int32_t started;
  } cases[] = {
      {"neither player nor team", 3, nullptr, nullptr, 0, 0},
      {"a team without a player", 19, nullptr, Team(1), 0, 1},
      {"the ambient category", REPLAY_CATEGORY_AMBIENT, Actor(0), nullptr, 0, 0},
      {"the override switch", 3, Actor(0), nullptr, 1, 0},
  };
  for (const CASE& c : cases) {
    // An update before each start moves past a request filled by the case before. Without it a
    // refusal could come from two starts in one frame and not from the case's own reason.
    Replay_UpdateCaptures(1.0f / 60.0f);
    g_override = c.override_on;
    EXPECT_EQ(Replay_StartPlayCapture(c.category, c.player, c.team, 1.0f, 20.0f, 0), c.started) << c.what;
    // The last case turns the switch on, and the shot start after the loop needs it off.
    g_override = 0;
  }
  // The started capture took the situation and, with no team given, the
  // player's side.
  const REPLAY_CAPTURE_PLAY& first = B().play_requests[0].capture;
  EXPECT_EQ(first.period, 2);
  EXPECT_EQ(first.game_clock, 431.5f);
  EXPECT_EQ(first.team, Team(0));
  EXPECT_EQ(first.player_id, 70);
  EXPECT_EQ(first.FileNumber(), -1) << "none: all eleven bits set";
  // A shot category is not a clip until its shot has an outcome.
  Replay_UpdateCaptures(1.0f / 60.0f);
  ASSERT_EQ(Replay_StartPlayCapture(8, Actor(2), nullptr, 1.0f, 20.0f, 0), 1);
  // No update has run since the start, so the index still points at the request just filled.
  EXPECT_EQ(B().play_requests[B().next_play_request].capture.state & REPLAY_CAPTURE_COMPLETE, 0u);
}

// The rules reach captures through rows 54 to 56 of both registries'
// natives; subject 67 names actor 2 here, and the rule's event is a made
// shot's outcome, so a shot category is a clip at once.
DIRECTOR_EVENT g_rule_event{};
TEST_F(CAPTURES, TheRulesNativesStartAPlayCaptureOfASubjectAndAddItsParticipantsWhileTheGateIsOpen) {
  // Starts from the fixture's table and adds two entries, so the actor, team and clock answers
  // stay in place.
  REPLAY_CAPTURE_SERVICES s = Replay_GetCaptureServices();
  s.Overlay_GetSubjectActor = [](int32_t subject) { return subject == 67 ? Actor(2) : nullptr; };
  s.Script_GetCurrentRuleEvent = []() -> const void* { return &g_rule_event; };
  Replay_SetCaptureServices(&s);
  g_rule_event.id = DIRECTOR_EVENT_SHOT_OUTCOME;
  Script_ResetNativeRows();
  Replay_ScriptNatives();
  using ADD = void (*)(uint8_t, uint16_t, float);
  using START = void (*)(uint8_t, uint8_t, uint16_t, float);
  for (int32_t v1 = 1; v1 >= 0; --v1) {
    uint32_t rows = 0;
    const SCRIPT_NATIVE_ROW* t = Script_GetNativesTable(v1, &rows);
    // The two natives lie two rows apart in both tables, one row later in registry 0: 54 and 56
    // against 55 and 57.
    const uint32_t add = v1 ? 54 : 55, start = v1 ? 56 : 57;
    // The kinds spell out the parameters: a byte, a 16-bit word and a float. They must agree with
    // ADD and START, since calling through a function pointer of the wrong type is undefined.
    EXPECT_STREQ(Script_GetSignatureKinds(v1, t[add].signature_class), "BHf");
    EXPECT_STREQ(Script_GetSignatureKinds(v1, t[start].signature_class), "BBHf");
    ASSERT_NE(t[start].native, nullptr);
  }
  uint32_t rows = 0;
  const SCRIPT_NATIVE_ROW* t = Script_GetNativesTable(0, &rows);
  auto add = reinterpret_cast<ADD>(t[55].native);
  auto start = reinterpret_cast<START>(t[57].native);

  // The gate is closed under 0.1 s of recording: nothing starts.
  Record(3);
  Replay_UpdateCaptures(0.0f);
  start(8, 1, 67, 4.0f);
  EXPECT_EQ(Replay_CountLiveRequests(), 0);
  Record(30);
  Replay_UpdateCaptures(0.0f);
  // The participant is added before the capture is started, in the same frame, and still ends up
  // in it.
  add(5, 67, 2.0f);
  start(8, 1, 67, 4.0f);
  const REPLAY_CAPTURE_PLAY& c = B().play_requests[B().next_play_request].capture;
  ASSERT_EQ(Replay_CountLiveRequests(), 1);
  EXPECT_EQ(c.player, Actor(2));
  EXPECT_EQ(c.team, Team(1)) << "the subject's side";
  EXPECT_EQ(c.Category(), 8);
  EXPECT_EQ(c.event, &g_rule_event);
  EXPECT_NE(c.state & REPLAY_CAPTURE_COMPLETE, 0u) << "the rule's event is the shot's outcome";
  EXPECT_FLOAT_EQ(B().play_requests[B().next_play_request].post_roll, 1.0f);
  ASSERT_EQ(c.participant_count, 1);
  EXPECT_EQ(c.participants[0].key, 5);
  // The capture's own 4.0 plus the participant's 2.0.
  EXPECT_FLOAT_EQ(Replay_GetCaptureScore(&c), 6.0f);
  // An unknown subject names nobody: refused.
  Replay_UpdateCaptures(1.0f / 60.0f);
  start(3, 1, 900, 1.0f);
  EXPECT_EQ(Replay_CountLiveRequests(), 1);
  // Clears the registered rows again, so that they do not stay behind for later tests.
  Script_ResetNativeRows();
}

// Follows one play from request to slot to file and back: the request waits out its post-roll, the
// capture moves to play slot 0, and the store writes it over some frames.
TEST_F(CAPTURES, APlayIsStoredAsAClipFileOnceItsPostRollRunsOutAndLoadsBack) {
  Record(60);
  Settle();
  Replay_UpdateCaptures(0.0f);
  ASSERT_EQ(Replay_StartPlayCapture(3, Actor(2), nullptr, 2.5f, 0.5f, 0), 1);
  Replay_ScriptAddParticipant(9, 0, 1.0f);  // no subjects in this test: refused
  Replay_AddParticipant(Actor(1), nullptr, 1.25f, &B().play_requests[0].capture, 11);
  // The post-roll of 0.5 s takes about 30 frames and the write some more. The limit of 200 turns a
  // store that never finishes into a failed assertion instead of a hang.
  for (int i = 0; i < 200 && !(B().plays[0].state & REPLAY_CAPTURE_COMPLETE); ++i) MatchFrame();
  const REPLAY_CAPTURE_PLAY& c = B().plays[0];
  ASSERT_EQ(Replay_IsCaptureValid(&c), 1);
  // The mask keeps the in-memory and complete bits. Equal to complete alone means that the capture
  // is no longer marked as held in memory.
  EXPECT_EQ(c.state & 3u, REPLAY_CAPTURE_COMPLETE);
  EXPECT_EQ(Replay_GetCaptureFileNumber(&c), 0);
  EXPECT_EQ(c.size, Replay_GetClipFileSize());
  EXPECT_EQ(FileSize(ClipPath(0, 0)), static_cast<long>(Replay_GetClipFileSize()));
  EXPECT_EQ(Replay_CountLiveRequests(), 0);
  EXPECT_EQ(B().play_storing, 0);
  EXPECT_EQ(B().next_play_slot, 1);
  EXPECT_EQ(Replay_CountCaptures(0), 1);
  EXPECT_EQ(Replay_GetBestCapture(), &c);
  EXPECT_EQ(Replay_GetRecentCapture(), 0);
  // Added without a team, the participant gets its actor's side: actor 1 plays at home.
  EXPECT_EQ(Replay_GetCaptureParticipantTeam(&c, 0), Team(0));
  // The lookup is by key, 11 here, and gives the participant's index.
  EXPECT_EQ(Replay_FindCaptureParticipant(&c, 11), 0);
  // 2.5 for the play plus 1.25 for its participant.
  EXPECT_FLOAT_EQ(Replay_GetCaptureScore(&c), 3.75f);
  // Opens with the category 3 and the player id 72, and closes with the score to two decimals.
  EXPECT_EQ(Text(Replay_GetCaptureDescriptor(0)), "3,72,1,2,3.75");
  EXPECT_EQ(Replay_FindCapture(0, 0), &c);
  // Loaded back: the clip file is read into the live recording.
  Record(30);
  ASSERT_EQ(Replay_LoadCaptureClip(&c, 0, 1), 1);
  Settle();
  EXPECT_EQ(Replay_IsClipReadDone(), 1);
  EXPECT_EQ(Replay_GetPlayPosition(Replay_GetLiveStream()), 0.0f);
}

TEST_F(CAPTURES, AfterThreeHundredPlaysTheLowestScoringSlotNoReelUsesIsReusedWithItsNumberMovedOn) {
  Record(60);
  Settle();
  Replay_UpdateCaptures(0.0f);
  // Fills the slots directly instead of storing 300 clips. Values run from 100 to 399, so the
  // slots changed below are the lowest, and file numbers equal slot numbers.
  for (int32_t i = 0; i < REPLAY_PLAY_SLOTS; ++i) {
    REPLAY_CAPTURE_PLAY& p = B().plays[i];
    p.Reset();
    p.state = REPLAY_CAPTURE_COMPLETE;
    p.SetCategory(3);
    p.SetFileNumber(i);
    p.value = 100.0f + static_cast<float>(i);
    p.gameplay_timer = 0.0f;
  }
  B().plays[17].value = 0.0f;  // the lowest, but a reel holds it
  g_in_reel = &B().plays[17];
  B().plays[42].value = 1.0f;
  B().plays[43].value = 1.0f;  // a tie goes to the lower slot
  B().next_play_slot = 5;
  // With no post-roll the play is finished by the next match frame. It goes to slot 5, and the
  // slot after it then has to be chosen by score.
  ASSERT_EQ(Replay_StartPlayCapture(3, Actor(0), nullptr, 50.0f, 0.0f, 0), 1);
  MatchFrame();
  EXPECT_EQ(B().play_wrapped, 1);
  EXPECT_EQ(B().next_play_slot, 42);
  // The chosen slot is given up at once, while the play in slot 5 is still being written.
  EXPECT_EQ(B().plays[42].state & REPLAY_CAPTURE_COMPLETE, 0u);
  EXPECT_EQ(B().plays[42].FileNumber(), 242);
  EXPECT_EQ(B().plays[5].state & 3u, REPLAY_CAPTURE_IN_MEMORY);
  // Still 300, though slot 42 is emptied and slot 5 not yet complete.
  EXPECT_EQ(Replay_CountCaptures(0), REPLAY_PLAY_SLOTS);
  for (int i = 0; i < 200 && B().play_storing; ++i) MatchFrame();
  EXPECT_EQ(B().plays[5].state & 3u, REPLAY_CAPTURE_COMPLETE);
  EXPECT_EQ(B().plays[5].FileNumber(), 5);
  EXPECT_EQ(B().last_play_slot, 5);
}

TEST_F(CAPTURES, KeptCapturesStayInMemoryAndAThirdPushesTheOldestOut) {
  Record(60);
  Settle();
  for (float value : {1.0f, 2.0f, 3.0f}) {
    // Opens the gate on the first pass.
    Replay_UpdateCaptures(1.0f / 60.0f);
    ASSERT_EQ(Replay_StartPlayCapture(5, Actor(0), nullptr, value, 0.0f, REPLAY_CAPTURE_KIND_KEPT), 1);
    MatchFrame();
  }
  EXPECT_EQ(B().kept_count, 2);
  // The value 1 is gone and the rest moved down, so index 0 holds the older of the two.
  EXPECT_EQ(B().kept[0].value, 2.0f);
  EXPECT_EQ(B().kept[1].value, 3.0f);
  EXPECT_EQ(B().kept[1].state & 3u, REPLAY_CAPTURE_IN_MEMORY);
  EXPECT_EQ(Replay_CountCaptures(REPLAY_CAPTURE_KIND_KEPT), 2);
  EXPECT_EQ(Replay_FindCapture(REPLAY_CAPTURE_KIND_KEPT, 1), &B().kept[1]);
  EXPECT_EQ(Replay_CountCaptures(0), 0) << "no play slot was used";
  EXPECT_EQ(Replay_GetClipKindMaxSize(0), 0u) << "no clip was written";
}

TEST_F(CAPTURES, AnAmbientClipStartsFromASettledActionRecordAndStoresItsSpan) {
  Record(300);  // 5 s
  Settle();
  Replay_UpdateCaptures(0.0f);
  // A record that began 4 s ago and ended 3 s ago, its times on frames.
  REPLAY_CAPTURE_RECORD& r = Replay_GetCaptureRecords()[0];
  const float now = Replay_GetElapsedTime();
  r = REPLAY_CAPTURE_RECORD{};
  r.flags = 1u | REPLAY_CAPTURE_ACTIVE | REPLAY_CAPTURE_START_PASSED | REPLAY_CAPTURE_END_PASSED;
  r.value = 40;
  // About 5 s are recorded, so the record runs from about 1 s to 2 s.
  r.start_time = now - 4.0f;
  r.end_time = now - 3.0f;
  for (float* t : {&r.start_time, &r.end_time}) {
    // The nearest recorded frame's stamp.
    const float frames = std::round(*t * 60.0f);
    float stamp = 0.0f;
    // Adds frame by frame, since a float sum of 1/60 steps can differ in its last bits from frames
    // / 60. For the start this is about 60 additions.
    for (int i = 0; i < static_cast<int>(frames); ++i) stamp += 1.0f / 60.0f;
    *t = stamp;
  }
  // No start is called here: the updates inside MatchFrame find the settled record and begin the
  // capture themselves.
  for (int i = 0; i < 300 && !(B().ambients[0].state & REPLAY_CAPTURE_COMPLETE); ++i) MatchFrame();
  const REPLAY_CAPTURE_AMBIENT& a = B().ambients[0];
  ASSERT_EQ(a.state & 3u, REPLAY_CAPTURE_COMPLETE);
  EXPECT_EQ(a.Category(), REPLAY_CATEGORY_AMBIENT);
  EXPECT_EQ(a.record_count, 1);
  // From 1 s to 2 s, with three frames of tolerance.
  EXPECT_NEAR(a.length, 1.0f, 0.05f);
  EXPECT_LT(a.size, Replay_GetClipFileSize()) << "a span, not the whole document";
  EXPECT_EQ(FileSize(ClipPath(1, 0)), static_cast<long>(a.size));
  EXPECT_EQ(Replay_CountAmbientCaptures(), 1);
  EXPECT_EQ(Replay_GetCaptureScore(&a), -FLT_MAX);
  EXPECT_EQ(Replay_GetCaptureStart(&a), r.start_time);
  // The result points into the capture's own records, not into the shared table the test filled.
  EXPECT_EQ(Replay_FindCaptureActionRecord(&a, 1, nullptr), &a.records[0]);
}

TEST_F(CAPTURES, ScoresDescriptorsAndParticipantsFollowTheirRules) {
  char16_t text[64];
  Replay_FormatCaptureDescriptor(nullptr, text, 64);
  EXPECT_EQ(Text(text), ",,,,0.0");
  REPLAY_CAPTURE_PLAY p;
  p.Reset();
  p.state = REPLAY_CAPTURE_COMPLETE;
  p.SetCategory(12);
  p.player = Actor(3);
  p.player_id = 73;
  p.team = Team(1);
  p.value = 2.0f;
  // One more than fits. The score below shows that the last was dropped: 2.0 + 16 * 0.5 = 10.0,
  // where 17 would give 10.5.
  for (int i = 0; i < 17; ++i) Replay_AddParticipant(Actor(i % 4), nullptr, 0.5f, &p, i);
  Replay_AddParticipant(nullptr, nullptr, 9.0f, &p, 99);
  EXPECT_EQ(p.participant_count, REPLAY_CAPTURE_PARTICIPANTS);
  EXPECT_EQ(Replay_GetCaptureParticipantTeam(&p, 2), Team(1));
  EXPECT_FLOAT_EQ(Replay_GetCaptureScore(&p), 10.0f);
  Replay_FormatCaptureDescriptor(&p, text, 64);
  EXPECT_EQ(Text(text), "12,73,1,2,10.00");
  // At most length characters, the terminator among them.
  for (int32_t length : {1, 4, 8}) {
    char16_t small[8];
    // The filler shows up in the comparison if the terminator is not written where it belongs.
    // Length 1 gives an empty text, 4 gives "12," and 8 gives "12,73,1".
    for (char16_t& ch : small) ch = u'#';
    Replay_FormatCaptureDescriptor(&p, small, length);
    EXPECT_EQ(Text(small), std::string("12,73,1,2,10.00").substr(0, static_cast<size_t>(length - 1))) << length;
  }
  struct SCORE {
    int32_t category;
    uint32_t state;
    float score;
  } scores[] = {
      {12, REPLAY_CAPTURE_COMPLETE, 10.0f},
      {REPLAY_CATEGORY_QUARTER, REPLAY_CAPTURE_COMPLETE, -FLT_MAX},
      {12, 0u, -FLT_MAX},
  };
  // The same capture with its participants each time, so the state and the category alone decide
  // between 10.0 and the lowest float.
  for (const SCORE& s : scores) {
    p.state = s.state;
    p.SetCategory(s.category);
    EXPECT_EQ(Replay_GetCaptureScore(&p), s.score) << s.category;
  }
  REPLAY_CAPTURE_PRESSBOOK_PHOTO photo;
  // Sets the bit with an or, keeping what the constructor put in the state.
  photo.state |= REPLAY_CAPTURE_COMPLETE;
  EXPECT_EQ(Replay_GetCaptureScore(&photo), 0.0f);
  EXPECT_EQ(photo.Kind(), REPLAY_CAPTURE_KIND_PHOTO);
  EXPECT_EQ(Replay_AddPressbookPhoto(0), nullptr) << "no page filed";
}

}  // namespace replay_captures_test
