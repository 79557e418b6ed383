// The commentary's recorded speech as a loaded package gives it: its speech
// bank record ("commentary-bank"), its bound speech index
// ("commentary-index") and its mapping table ("commentary-table"), made
// into lookups and added to the commentary's aggregate slots: the index to
// 0 (generic lines), the table to 1 and 8 (player lines) and 2 and 9 (team
// and venue lines). A record, index or table that does not check refuses
// the whole package. Main thread.
#pragma once
#include <cstdint>

// 1 when the package loaded under the context hash held a whole set.
int Audio_AttachCommentarySpeech(uint32_t context_hash);
void Audio_DetachCommentarySpeech();
int32_t Audio_IsCommentarySpeechAttached();

// The match's speech package ("commentary.iff"), loaded through the
// loading service by the match preparation into a context of its own
// (posted, then waited for) and kept for the next match: nothing is posted
// while it is loaded.
uint32_t Audio_GetMatchSpeechContextHash();
void Audio_LoadMatchSpeech();
