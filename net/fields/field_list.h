// Field lists: the network library's one message record.
//
// A list is a table of entries {name hash, type tag, 8-byte value} over
// storage its owner supplies, with a data area for the bytes of text and
// binary values. Every web-service request and reply, discovery message and
// session request is one. On the wire (Tangler_WriteFieldList /
// Tangler_ReadFieldList) it is a big-endian body: the entry table ended by
// an all-zero entry, the packed data area, zero padding to a multiple of 8,
// then room for attachments.
//
// Field names are name hashes of upper-case names; a field named 0 ends the
// wire table, so it cannot be sent. Nothing here allocates. A list is used
// by one thread at a time.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/hash/name_hash.h"
#include "engine/net/socket.h"

constexpr uint32_t FIELD_TAG_STRING = "STRING"_kzhash;      // 0x6e46752f, length includes the NUL
constexpr uint32_t FIELD_TAG_STRING16 = "STRING16"_kzhash;  // 0x7a4d534c, bytes incl. 2-byte NUL
constexpr uint32_t FIELD_TAG_BINARY = "BINARY"_kzhash;      // 0x36182e83
constexpr uint32_t FIELD_TAG_U64 = "U64"_kzhash;            // 0x3d9e5089
constexpr uint32_t FIELD_TAG_U64_OTHER = 0x55c05a86u;       // read by Tangler_Get64BitField like U64
constexpr uint32_t FIELD_TAG_INT = 0x1423add2u;             // results and counts
constexpr uint32_t FIELD_TAG_BOOL = "BOOL"_kzhash;          // 0x6314db26
constexpr uint32_t FIELD_TAG_F32 = "F32"_kzhash;            // 0xb7ea1cd0
constexpr uint32_t FIELD_TAG_ADDRESS = "ADDRESS"_kzhash;    // 0x320b919b
// Made only by the request writer; travels as BINARY.
constexpr uint32_t FIELD_TAG_ATTACHMENT = 0x1e330bd3u;

constexpr uint32_t FIELD_RESULT = "RESULT"_kzhash;  // 0xe3920695
constexpr uint32_t FIELD_FILE = "FILE"_kzhash;      // 0xba0adba4
constexpr uint32_t FIELD_USERID = "USERID"_kzhash;  // 0x01caaee8
constexpr uint32_t TANGLER_RESULT_SUCCESS = "SUCCESS"_kzhash;  // 0x504521a8

constexpr uint32_t FIELD_ENTRY_SIZE = 16;

struct FIELD_ENTRY {
  uint32_t name;
  uint32_t tag;
  // Text and binary: {offset from the data start, length in bytes};
  // 64-bit kinds: {low word, high word}; 32-bit kinds: word 0; an address:
  // the socket address record.
  union VALUE {
    uint32_t words[2];
    float f32;
    struct {
      uint32_t address;
      uint16_t port;
      uint16_t extra;
    } address;
  } value;
};
static_assert(sizeof(FIELD_ENTRY) == FIELD_ENTRY_SIZE, "16-byte field entry");

struct FIELD_LIST {
  uint32_t count;
  uint32_t capacity;
  FIELD_ENTRY* entries;
  uint8_t* data_start;
  uint8_t* data_end;
  uint8_t* cursor;
};

// Points the list at its storage, empty.
void Tangler_InitFieldList(FIELD_LIST* list, FIELD_ENTRY* entries, uint32_t capacity, void* data,
                           uint32_t data_size);
void Tangler_ClearFieldList(FIELD_LIST* list);
// First match in list order, or null.
FIELD_ENTRY* Tangler_FindField(const FIELD_LIST* list, uint32_t name);
uint32_t Tangler_GetFieldType(const FIELD_LIST* list, uint32_t name);

// Appends n entries; the bytes of text and binary entries are copied from
// source_data + their offset. With keep_duplicates 0 a field of the same
// name is removed first. 0 when the list filled up or some field's bytes
// did not fit (that field is left out, the others are added).
int Tangler_AddFields(FIELD_LIST* list, uint32_t n, const FIELD_ENTRY* entries, const void* source_data,
                      int keep_duplicates);
int Tangler_AppendFieldList(FIELD_LIST* to, const FIELD_LIST* from, int keep_duplicates);
int Tangler_RemoveField(FIELD_LIST* list, uint32_t name);

int Tangler_AddStringField(FIELD_LIST* list, uint32_t name, const char* text, int keep_duplicates);
int Tangler_AddString16Field(FIELD_LIST* list, uint32_t name, const char16_t* text, int keep_duplicates);
int Tangler_AddBinaryField(FIELD_LIST* list, uint32_t name, const void* bytes, uint32_t length,
                           int keep_duplicates);
int Tangler_AddIntField(FIELD_LIST* list, uint32_t name, int32_t value, int keep_duplicates);
int Tangler_AddBoolField(FIELD_LIST* list, uint32_t name, int32_t value, int keep_duplicates);
int Tangler_AddF32Field(FIELD_LIST* list, uint32_t name, float value, int keep_duplicates);
// A U64 field.
int Tangler_AddMessageField(FIELD_LIST* list, uint32_t name, uint64_t value, int keep_duplicates);
int Tangler_AddAddressField(FIELD_LIST* list, uint32_t name, const KZSOCKETADDRESS& value,
                            int keep_duplicates);

// The value when the first field of the name has exactly that tag, else 0.
int32_t Tangler_GetIntField(const FIELD_LIST* list, uint32_t name);
int32_t Tangler_GetBoolField(const FIELD_LIST* list, uint32_t name);
float Tangler_GetF32Field(const FIELD_LIST* list, uint32_t name);
uint64_t Tangler_GetU64Field(const FIELD_LIST* list, uint32_t name);
// U64 or the second 64-bit kind.
uint64_t Tangler_Get64BitField(const FIELD_LIST* list, uint32_t name);
// The bytes of a STRING (or STRING16) field in the data area, or null.
const char* Tangler_GetStringField(const FIELD_LIST* list, uint32_t name);
const void* Tangler_GetBinaryField(const FIELD_LIST* list, uint32_t name);
int Tangler_GetBinaryFieldAndSize(const FIELD_LIST* list, uint32_t name, const void** bytes, uint32_t* length);
KZSOCKETADDRESS Tangler_GetAddressField(const FIELD_LIST* list, uint32_t name);

// Bytes the wire body of the list takes, attachments included.
uint32_t Tangler_GetFieldListBodySize(const FIELD_LIST* list);
// Writes the wire body; returns its length (attachments included), 0 when
// not even the entry table fits. A text or binary field whose bytes would
// pass the buffer's end is left out.
uint32_t Tangler_WriteFieldList(const FIELD_LIST* list, void* buffer, uint32_t buffer_size);
// Adds the body's fields to the list (existing fields stay). 0 when the
// table runs past the body or holds more entries than the list can, or
// when some field was malformed (the well-formed ones are added). STRING16
// text in the body is turned to the machine's order in place.
int Tangler_ReadFieldList(FIELD_LIST* list, void* body, uint32_t length);
// Copies UTF-16 up to the terminator swapping each unit's bytes, writes the
// terminator; may work in place. Returns the units copied (no terminator).
uint32_t Tangler_SwapString16(char16_t* destination, const char16_t* source);
