// The online platform's session and its content uploads. No online
// platform exists in this build: the session reads 0, nobody is signed in
// and no upload request slot is free, so an upload is refused. The state
// is open so a caller can give it a user and slots; a request taken keeps
// its own copy of the data (a later change of the caller's bytes leaves it
// as submitted) and waits there, as no request worker runs.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct ONLINE_UPLOAD_REQUEST {
  uint64_t user_id;
  uint32_t content_kind;
  uint32_t words[2];
  uint32_t content_type;
  std::string name;         // at most 31 characters
  std::string description;  // at most 127 characters
  uint32_t word;
  std::vector<uint8_t> data;
};

struct ONLINE_UPLOAD_STATE {
  uint64_t signed_in_user_id = 0;
  int32_t free_request_slots = 0;
  std::vector<uint32_t> privileges;  // what the signed-in user may do, by name hash
  std::vector<ONLINE_UPLOAD_REQUEST> submitted;
};
ONLINE_UPLOAD_STATE& Online_GetUploadState();

// Non-zero while an online platform session is available.
uint64_t Online_GetPlatformSession();
// The signed-in user's online id; 0 when nobody is signed in.
uint64_t Online_GetSignedInUserId();
// 1 when a user is signed in and holds the privilege (by name hash).
int32_t Online_HasUserPrivilege(uint32_t privilege);
// Takes a free request slot for the content: non-zero when submitted, 0
// when no slot is free.
int32_t Online_UploadContent(uint32_t content_kind, uint32_t word0, uint32_t word1, uint32_t content_type,
                             const char16_t* name, const char16_t* description, uint32_t word, const void* data,
                             uint32_t size);
// One named item (four key words: kind, two words, type): the content
// upload with a zero word.
int32_t Online_UploadItem(const uint32_t key[4], const char16_t* name, const char16_t* description,
                          const void* data, int32_t size);
