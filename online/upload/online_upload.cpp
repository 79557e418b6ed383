/*
 * Turns upload calls into requests queued in one shared state, which callers can also edit through
 * the returned reference. Each accepted upload uses up one slot and appends one request, so
 * submission order is kept. The item upload only checks and unpacks its key, leaving the slot test
 * and the copying to the content upload.
 */
#include "online/upload/online_upload.h"

namespace online_upload_local {
ONLINE_UPLOAD_STATE state;

// Wide text to narrow, at most `limit` characters; a character above 0x7f
// becomes '?'.
std::string Narrow(const char16_t* text, size_t limit) {
  std::string out;
  // Counts UTF-16 units, so a surrogate pair becomes two '?'. Null text gives an empty string.
  for (; text && *text && out.size() < limit; ++text) out.push_back(*text < 0x80 ? static_cast<char>(*text) : '?');
  return out;
}
}  // namespace online_upload_local

namespace OUL = online_upload_local;

ONLINE_UPLOAD_STATE& Online_GetUploadState() { return OUL::state; }

uint64_t Online_GetPlatformSession() { return 0; }
uint64_t Online_GetSignedInUserId() { return OUL::state.signed_in_user_id; }

int32_t Online_HasUserPrivilege(uint32_t privilege) {
  // Without a user, privileges still listed in the state do not count.
  if (!OUL::state.signed_in_user_id) return 0;
  for (uint32_t held : OUL::state.privileges)
    if (held == privilege) return 1;
  return 0;
}

int32_t Online_UploadContent(uint32_t content_kind, uint32_t word0, uint32_t word1, uint32_t content_type,
                             const char16_t* name, const char16_t* description, uint32_t word, const void* data,
                             uint32_t size) {
  // Refuses before anything is copied or counted, so the state is unchanged.
  if (OUL::state.free_request_slots <= 0) return 0;
  --OUL::state.free_request_slots;
  ONLINE_UPLOAD_REQUEST request{OUL::state.signed_in_user_id,
                                content_kind,
                                {word0, word1},
                                content_type,
                                OUL::Narrow(name, 31),
                                OUL::Narrow(description, 127),
                                word,
                                {}};
  // Null data or a zero size still submits a request, with empty data: null with size 16 stores 0
  // bytes.
  if (data && size) request.data.assign(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size);
  OUL::state.submitted.push_back(std::move(request));
  return 1;
}

int32_t Online_UploadItem(const uint32_t key[4], const char16_t* name, const char16_t* description,
                          const void* data, int32_t size) {
  // The sign must be tested before the cast below, where -1 would become 4294967295 bytes to copy.
  if (!key || size < 0) return 0;
  return Online_UploadContent(key[0], key[1], key[2], key[3], name, description, 0, data,
                              static_cast<uint32_t>(size));
}
