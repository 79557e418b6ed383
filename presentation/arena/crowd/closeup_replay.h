// The close-up members in the replay stream: three little-endian records
// a frame ("C8" the seats, "C7" each member's number, link count and
// heading kind, "C6" each member's pose word, a tied member's whole pose
// beside it), and their playback into the second bank of members.
//
// Records are outside bytes (saved replays): a record whose counts or
// entries run past its size, or that names a member above 49, more links
// than the pool holds, a seat past the crowd data's seats or a state past
// its machine, is ignored whole and nothing changes. Main thread only.
#pragma once
#include <cstdint>

struct ANIM_JOINT;

// One "C6" entry: 4 bytes, a tied member's 4 + 292.
constexpr int32_t CROWD_CLOSEUP_TIED_EXTRA = 4 + 24 * 12;

// "C8" of the latest frame: link k of the playback pool shows seat k.
void Arena_PlayBackCloseUpLinks(const uint8_t* record, int32_t size);
// "C7" of the latest frame: the playback bank rebuilt over those links,
// pose slots 60, 61, ... in record order.
void Arena_PlayBackCloseUpMembers(const uint8_t* record, int32_t size);
// "C6" of the two frames around the playback time: each member found in
// both posed between them by the fraction; one missing from B is dropped.
void Arena_PlayBackCloseUpPoses(const uint8_t* a, int32_t a_size, const uint8_t* b, int32_t b_size, float fraction);
// One "C6" entry (already checked) decoded into 24 local joints with the
// root folded into joint 0; the entry after it.
const uint8_t* Arena_DecodeMemberRecord(ANIM_JOINT* out, const uint8_t* entry, int32_t mirrored);
