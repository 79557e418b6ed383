// Small broadcast panels: the scorebug's score-change timers, the per-kind
// counters and the team notice cards (with the side test through which
// gameplay asks whether a side's user may be prompted). Main thread only.
#pragma once
#include <cstdint>

// ---- score-change timers (team 0 home, 1 away)
void Overlay_ResetScoreChangeState();
void Overlay_ResetScoreSnapshots();
// From the made-basket rules. A basket while the team's timer still runs
// keeps the earlier snapshot, so the cue carries every basket of the second.
void Overlay_StartScoreChangeTimer(int32_t points, int32_t team);
void Overlay_UpdateScoreChangeTimers(float dt);
float Overlay_GetScoreChangeTimer(int32_t team);
int32_t Overlay_GetScoreSnapshot(int32_t team);

// ---- per-kind counters
constexpr uint32_t OVERLAY_COUNTER_ELEMENT = 0xD5FD4035u;
enum OVERLAY_COUNTER : int32_t {
  OVERLAY_COUNT_TOTAL = 0,
  OVERLAY_COUNT_SUBTOTAL = 1,
  OVERLAY_COUNT_KIND2 = 2,
  OVERLAY_COUNT_KIND3 = 3,
  OVERLAY_COUNT_KIND4 = 4,
  OVERLAY_COUNT_KIND5 = 5,
  OVERLAY_COUNT_OTHER = 6,
  OVERLAY_COUNTERS = 7,
};
// Match start and a gameplay reset: counters cleared, the counter element
// shown.
void Overlay_StartCounters();
void Overlay_ResetCountCounters();
void Overlay_SetPendingCountKind(int32_t kind);
void Overlay_CountPendingKind();
void Overlay_ArmPendingKindCount();
void Overlay_CountPendingKindIfArmed();
int32_t Overlay_GetCount(int32_t counter);

// ---- team notice cards
constexpr uint32_t OVERLAY_NOTICE_HOME = 0x4B09C8DDu;
constexpr uint32_t OVERLAY_NOTICE_AWAY = 0xB6B05EB1u;
constexpr uint32_t OVERLAY_NOTICE_BLOCKED_ELEMENT = 0x23966287u;
constexpr uint32_t OVERLAY_NOTICE_IN = 0x6B7D0606u;
constexpr uint32_t OVERLAY_NOTICE_OUT = 0x9C3C14EEu;
void Overlay_ResetTeamNotices();
void Overlay_ShowTeamNotice(int32_t team, uint32_t text, int32_t a, int32_t b, int32_t c, int32_t d);
void Overlay_SetTeamNoticeHidden(int32_t hidden);
// 0 idle, 1 coming in, 2 held, 3 going out.
int32_t Overlay_GetTeamNoticeState(int32_t team);
// Side 0 home, 1 away: never in career mode, play types 3 and 8 or league
// mode 3; else bit 0 of the side's coaching record flags.
int32_t Overlay_IsSidePromptable(int32_t side);
// The rating indicator hears the side of a shown notice (empty until it
// is built).
void Overlay_SetNoticeSideListener(void (*listener)(int32_t side));

// ---- broadcast message triggers (messages 79, 80, 81 of the statistics
// engine's queue); nothing in play types 4 and 5 or under the override.
void Overlay_MarkBasketMade(int32_t team);
int32_t Overlay_IsScoreMilestone();
void Overlay_OnScoreMilestoneCheck();
int32_t Overlay_IsReboundMessageDue();
void Overlay_PostBroadcastMessages();
void Overlay_PostMessage81();
void Overlay_ExpireMessagesOnScore();
