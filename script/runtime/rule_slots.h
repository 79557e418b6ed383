// The eight database slots: a rule database takes part in evaluation only
// while it is bound into one. A slot owns the database's expression stack
// and its work buffer (the condition owners of every rule slot and the
// active-condition bits), taken from the main heap when the database binds
// and freed when it unbinds; beside the slots, one disabled flag per slot
// index outlives the database in it.
//
// Binding runs on the package loader's thread, evaluation on the main
// thread: a slot's database field is published with release after its
// buffers and read with acquire, and unbinding clears it before the buffers
// go, so evaluation never sees a bound slot with missing or freed buffers.
#pragma once
#include <atomic>
#include <cstdint>

#include "script/runtime/rule_database.h"
#include "script/runtime/script_registry.h"

constexpr int32_t RULE_DATABASE_SLOTS = 8;
// Keys of the databases compiled against SCRIPT_REGISTRY_V1.
constexpr uint32_t RULE_V1_DATABASE_KEYS[6] = {0x46d12559u, 0xd9bc1991u, 0x53f1111au,
                                               0x2773ae52u, 0x87bdb990u, 0xc101d0f1u};
// A database bound under this key starts with its slot disabled.
constexpr uint32_t RULE_DISABLED_DATABASE_KEY = 0x81687d62u;

struct RULE_DATABASE_SLOT {
  std::atomic<const RULE_DATABASE*> database;  // null: free
  uint32_t key;
  const uint8_t* end;        // the chunk's end: no read of the database passes it
  uint16_t* owners;          // the work buffer: slot count entries ...
  uint8_t* active;           // ... then (condition count + 7) / 8 bytes
  uint32_t slot_count;
  uint32_t condition_count;
  SCRIPT_VALUE* stack;
  uint32_t stack_depth;
  int32_t v1;
};

// Binds a fixed-up database of size bytes into the first free slot:
// nothing for a null database, when all eight are taken or when the main
// heap cannot give the buffers. The allocation flag carves the buffers
// from the top of the heap. Every rule's start stamp is cleared.
void Script_AddDatabaseSlot(const RULE_DATABASE* database, uint32_t size, uint32_t key, uint32_t stack_depth,
                            uint32_t slot_count, uint32_t condition_count, int32_t allocation_flag);
// Unbinds (the disabled flag of its slot index stays); nothing for null or
// a database not bound.
void Script_RemoveDatabaseSlot(const RULE_DATABASE* database);
// A database another handler fixed up, with its header's sizes.
void Script_BindDatabase(const RULE_DATABASE* database, uint32_t size, uint32_t key, int32_t allocation_flag);
const RULE_DATABASE* Script_GetDatabaseInSlot(int32_t index);
const RULE_DATABASE* Script_FindDatabaseByKey(uint32_t key);
int32_t Script_GetDatabaseSlotIndex(const RULE_DATABASE* database);
void Script_DisableDatabaseSlot(int32_t index);
void Script_EnableDatabaseSlot(int32_t index);
int32_t Script_IsDatabaseSlotEnabled(int32_t index);
int32_t Script_IsV1Database(uint32_t key);
// The slot record (its database read with acquire); null past 7.
RULE_DATABASE_SLOT* Script_GetDatabaseSlot(int32_t index);
// Frees every slot's buffers and clears the slots and disabled flags.
void Script_ClearDatabaseSlots();

// The module's start: the slots and disabled flags, the rules clock and the
// current event cleared, evaluation enabled, the rule instances reset (and
// this module's natives put in their rows), the rule layer's natives in
// theirs and the layer reset, the registries derived and the V1 event-id
// map built.
void Script_InitModule();

// The script team table (the rules' named teams): the TEAMDATA of the team
// at a script index 0..64, null outside it or for a team the roster lacks.
constexpr int32_t SCRIPT_TEAM_COUNT = 65;
inline constexpr int32_t SCRIPT_TEAM_IDS[SCRIPT_TEAM_COUNT] = {
    0,   1,   2,   3,   4,   5,   6,   8,   9,   10,  11,  12,  13,  14,  15,  16,  17,
    18,  19,  20,  21,  22,  23,  24,  25,  26,  27,  28,  29,  31,  7,   30,  504, 505,
    604, 605, 552, 557, 560, 561, 562, 566, 569, 570, 571, 572, 585, 573, 574, 575, 576,
    577, 578, 579, 580, 582, 583, 584, 586, 589, 588, 590, 591, 592, 593};
struct TEAMDATA;
TEAMDATA* Script_GetTeamForScriptIndex(int32_t index);
int32_t Script_GetScriptTeamId(int32_t index);

// The rules' named coaches: the roster's staff record whose staff id is
// entry index 0..60, null outside it or for a coach the roster lacks.
constexpr int32_t SCRIPT_COACH_COUNT = 61;
inline constexpr int32_t SCRIPT_COACH_IDS[SCRIPT_COACH_COUNT] = {
    5055, 5023, 5000, 5092, 5029, 5003, 5053, 5004, 5100, 5005, 5153, 5110, 5007, 5008, 5002, 5010,
    5011, 5040, 5012, 5013, 5014, 5042, 5054, 5018, 5019, 5017, 5020, 5021, 5056, 5001, 5500, 5501,
    5502, 5503, 5504, 5505, 5506, 5507, 5508, 5509, 5510, 5511, 5512, 5513, 5514, 5515, 5516, 5517,
    5518, 5519, 5520, 5521, 5522, 5523, 5524, 5525, 5526, 5527, 5529, 5547, 5548};
struct COACHDATA;
COACHDATA* Script_GetNamedCoach(int32_t index);
