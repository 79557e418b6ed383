// The speech operations the rules start lines with, in their least form:
// no speech bank ships, so speech is off (the announcer's switch), no line
// is added to a sequence and no request is queued; the line markers of the
// sequence being built and the line-request table are kept. Main thread only.
#pragma once
#include <cstdint>

constexpr int32_t AUDIO_LINE_MARKERS = 9;
constexpr int32_t AUDIO_LINE_REQUESTS = 8;

// Lines: 1 when the line was added to the open sequence (the commentary
// line, team line, player line and the player and team loading lines are
// the commentary requests'). A subject line is a player or team line of
// the commentary, by the subject's kind.
int32_t Audio_PlayCoachLine(int32_t line, int32_t coach_subject, int32_t extra);
int32_t Audio_PlayTeamVoiceLoadingLine(int32_t line, int32_t team_subject, int32_t extra);
int32_t Audio_PlaySubjectLine(int32_t subject, int32_t line, int32_t extra);
int32_t Audio_PlayOpponentTeamLine(int32_t team_subject, int32_t offset);
int32_t Audio_PlaySourceSevenLine(int32_t line, int32_t extra);
// Closes the sequence being built and clears the line subject (speech on).
int32_t Audio_EndLineSequence(int32_t flag);

// The line-request table: a request is queued into the first free slot
// (speech on); the queued one plays by its subject kind (1 player, 2 team,
// 3 coach) when its chance (0-100) is at least a draw from 1 to 100.
int32_t Audio_QueueLineRequest(int32_t subject, int32_t line, int32_t kind, int32_t chance, int32_t a5, int32_t a6,
                               int32_t a7, int32_t a8, int32_t a9, int32_t flag);
int32_t Audio_PlayQueuedLineRequest(int32_t ignored);
int32_t Audio_ClearLineRequest(int32_t slot);  // slot 0 for a negative index
int32_t Audio_GetLineRequestCount();
// The current line subject: the id, 0 when it names no player or team.
int32_t Audio_SetLineSubject(int32_t subject);

// Markers of the sequence being built (at most 9): a marker {key, reached}
// is appended while speech is on and a sequence is open; taking one marks
// the first unreached marker of the key and answers its index (the marker
// count when none); a skip acts only on a playing sequence.
int32_t Audio_AddLineMarker(int32_t key);
int32_t Audio_TakeLineMarker(int32_t key);
int32_t Audio_SkipToLineMarker(int32_t key);
