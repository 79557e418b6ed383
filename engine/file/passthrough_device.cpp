/*
 * Forwards device calls to another device and falls back to KZFILEDEVICE's own behaviour while
 * target_ is null. The target is looked up anew in each forwarded call, so a changed target takes
 * effect with the next one, and its answer is returned unaltered. When the target is itself a
 * pass-through device, calls travel on along the chain. File_IsInPassThroughChain walks the same
 * chain and tells whether a device is on it, which matters because a ring of targets would make
 * these calls recurse without end. Mount, ReservedA and OnReadError are not forwarded.
 */
#include "engine/file/passthrough_device.h"

KZPASSTHROUGHFILEDEVICE::~KZPASSTHROUGHFILEDEVICE() = default;

// The start belongs to the chain, so from == device answers 1 even for a plain device. The walk
// ends at the first device that is no pass-through, at a null target, or after 64 devices, which
// is what stops it on a ring. With two pass-through devices in front of a disk device, the disk
// device is found in the third step.
int File_IsInPassThroughChain(KZFILEDEVICE* from, const KZFILEDEVICE* device) {
  for (int32_t steps = 0; from && steps < 64; ++steps) {
    if (from == device) return 1;
    auto* passthrough = dynamic_cast<KZPASSTHROUGHFILEDEVICE*>(from);
    if (!passthrough) return 0;
    from = passthrough->GetTarget();
  }
  return 0;
}

// Does not look at the record and leaves the target alone, so the target has to be mounted by its
// own call.
int KZPASSTHROUGHFILEDEVICE::Mount(const void*) { return 1; }
// Answers 1 here, while ReservedB to ReservedE ask the target.
int KZPASSTHROUGHFILEDEVICE::ReservedA() { return 1; }
void KZPASSTHROUGHFILEDEVICE::OnReadError() {}

// Everything else goes to the target with the same arguments.

uint32_t KZPASSTHROUGHFILEDEVICE::GetErrorCode() {
  // The class name in front of the fallback is needed: a plain GetErrorCode() would be a virtual
  // call and enter this method again.
  if (!target_) return KZFILEDEVICE::GetErrorCode();
  return target_->GetErrorCode();
}

const char* KZPASSTHROUGHFILEDEVICE::GetErrorText() {
  // SetError goes to the target as well, so a text set through this device is looked for in the
  // same place, as long as the target stays the same.
  if (!target_) return KZFILEDEVICE::GetErrorText();
  return target_->GetErrorText();
}

int32_t KZPASSTHROUGHFILEDEVICE::GetExtendedErrorCode() {
  if (!target_) return KZFILEDEVICE::GetExtendedErrorCode();
  return target_->GetExtendedErrorCode();
}

const char16_t* KZPASSTHROUGHFILEDEVICE::GetDisplayName() {
  if (!target_) return KZFILEDEVICE::GetDisplayName();
  return target_->GetDisplayName();
}

int KZPASSTHROUGHFILEDEVICE::ReservedB() {
  if (!target_) return KZFILEDEVICE::ReservedB();
  return target_->ReservedB();
}

int KZPASSTHROUGHFILEDEVICE::IsDevicePresent() {
  // Presence, media and format are all asked of the target, so the three answers describe one
  // device.
  if (!target_) return KZFILEDEVICE::IsDevicePresent();
  return target_->IsDevicePresent();
}

int KZPASSTHROUGHFILEDEVICE::ReservedC() {
  if (!target_) return KZFILEDEVICE::ReservedC();
  return target_->ReservedC();
}

int KZPASSTHROUGHFILEDEVICE::IsMediaPresent() {
  if (!target_) return KZFILEDEVICE::IsMediaPresent();
  return target_->IsMediaPresent();
}

int KZPASSTHROUGHFILEDEVICE::IsFormatted() {
  if (!target_) return KZFILEDEVICE::IsFormatted();
  return target_->IsFormatted();
}

int KZPASSTHROUGHFILEDEVICE::IsSaveGameDevice() {
  if (!target_) return KZFILEDEVICE::IsSaveGameDevice();
  return target_->IsSaveGameDevice();
}

int KZPASSTHROUGHFILEDEVICE::IsValidFileName(const char* name) {
  // Narrow and wide names are forwarded in their own form, so the target's matching overload runs
  // and no text is converted here.
  if (!target_) return KZFILEDEVICE::IsValidFileName(name);
  return target_->IsValidFileName(name);
}

int KZPASSTHROUGHFILEDEVICE::IsValidFileName(const char16_t* name) {
  if (!target_) return KZFILEDEVICE::IsValidFileName(name);
  return target_->IsValidFileName(name);
}

int KZPASSTHROUGHFILEDEVICE::IsValidPathName(const char* path) {
  if (!target_) return KZFILEDEVICE::IsValidPathName(path);
  return target_->IsValidPathName(path);
}

int KZPASSTHROUGHFILEDEVICE::IsValidPathName(const char16_t* path) {
  if (!target_) return KZFILEDEVICE::IsValidPathName(path);
  return target_->IsValidPathName(path);
}

int KZPASSTHROUGHFILEDEVICE::IsValidPathChar(char16_t c) {
  if (!target_) return KZFILEDEVICE::IsValidPathChar(c);
  return target_->IsValidPathChar(c);
}

int KZPASSTHROUGHFILEDEVICE::SetCurrentFolder(const char* folder) {
  // The folder is handed to the target, so it also changes for callers that use the target
  // directly.
  if (!target_) return KZFILEDEVICE::SetCurrentFolder(folder);
  return target_->SetCurrentFolder(folder);
}

int KZPASSTHROUGHFILEDEVICE::SetCurrentFolder(const char16_t* folder) {
  if (!target_) return KZFILEDEVICE::SetCurrentFolder(folder);
  return target_->SetCurrentFolder(folder);
}

int KZPASSTHROUGHFILEDEVICE::GetCurrentFolder(KZSTRINGBUFFER* pipe) {
  // Has the target write what it keeps, such as the current_folder_ of a KZMEMORYFILEDEVICE, into
  // the caller's buffer.
  if (!target_) return KZFILEDEVICE::GetCurrentFolder(pipe);
  return target_->GetCurrentFolder(pipe);
}

int32_t KZPASSTHROUGHFILEDEVICE::GetMaxFileNameLength() {
  if (!target_) return KZFILEDEVICE::GetMaxFileNameLength();
  return target_->GetMaxFileNameLength();
}

int32_t KZPASSTHROUGHFILEDEVICE::GetMaxPathLength() {
  if (!target_) return KZFILEDEVICE::GetMaxPathLength();
  return target_->GetMaxPathLength();
}

uint64_t KZPASSTHROUGHFILEDEVICE::RoundUpToBlockSize(uint64_t size) {
  // Rounding is left to the target and not worked out from GetBlockSize() here, so a target with
  // its own rule keeps it.
  if (!target_) return KZFILEDEVICE::RoundUpToBlockSize(size);
  return target_->RoundUpToBlockSize(size);
}

uint64_t KZPASSTHROUGHFILEDEVICE::GetFreeSpace() {
  if (!target_) return KZFILEDEVICE::GetFreeSpace();
  return target_->GetFreeSpace();
}

uint64_t KZPASSTHROUGHFILEDEVICE::GetTotalSpace() {
  if (!target_) return KZFILEDEVICE::GetTotalSpace();
  return target_->GetTotalSpace();
}

uint32_t KZPASSTHROUGHFILEDEVICE::GetBlockSize() {
  if (!target_) return KZFILEDEVICE::GetBlockSize();
  return target_->GetBlockSize();
}

int KZPASSTHROUGHFILEDEVICE::OpenForRead(KZFILEHANDLE* handle, const char* path) {
  // The narrow form goes straight to the target's narrow form and does not pass through the wide
  // override of a subclass; a subclass that must see both has to override both.
  if (!target_) return KZFILEDEVICE::OpenForRead(handle, path);
  return target_->OpenForRead(handle, path);
}

int KZPASSTHROUGHFILEDEVICE::OpenForRead(KZFILEHANDLE* handle, const char16_t* path) {
  // Gives the handle itself to the target. A KZMEMORYFILEDEVICE, for example, writes its own
  // address into handle->device, so the opened handle names the target and not this device.
  // MEMORYFILEDEVICE ends here when it does not serve the file.
  if (!target_) return KZFILEDEVICE::OpenForRead(handle, path);
  return target_->OpenForRead(handle, path);
}

int KZPASSTHROUGHFILEDEVICE::OpenForWrite(KZFILEHANDLE* handle, const char* path) {
  if (!target_) return KZFILEDEVICE::OpenForWrite(handle, path);
  return target_->OpenForWrite(handle, path);
}

int KZPASSTHROUGHFILEDEVICE::OpenForWrite(KZFILEHANDLE* handle, const char16_t* path) {
  if (!target_) return KZFILEDEVICE::OpenForWrite(handle, path);
  return target_->OpenForWrite(handle, path);
}

int KZPASSTHROUGHFILEDEVICE::OpenForAppend(KZFILEHANDLE* handle, const char* path) {
  if (!target_) return KZFILEDEVICE::OpenForAppend(handle, path);
  return target_->OpenForAppend(handle, path);
}

int KZPASSTHROUGHFILEDEVICE::OpenForAppend(KZFILEHANDLE* handle, const char16_t* path) {
  if (!target_) return KZFILEDEVICE::OpenForAppend(handle, path);
  return target_->OpenForAppend(handle, path);
}

int KZPASSTHROUGHFILEDEVICE::CreateForWrite(KZFILEHANDLE* handle, const char* path) {
  if (!target_) return KZFILEDEVICE::CreateForWrite(handle, path);
  return target_->CreateForWrite(handle, path);
}

int KZPASSTHROUGHFILEDEVICE::CreateForWrite(KZFILEHANDLE* handle, const char16_t* path) {
  if (!target_) return KZFILEDEVICE::CreateForWrite(handle, path);
  return target_->CreateForWrite(handle, path);
}

int KZPASSTHROUGHFILEDEVICE::SaveFile(const char* path, const void* buffer, uint64_t offset, uint32_t count) {
  // A whole save is one call to the target. The open, write and close methods of this device take
  // no part in it, so a subclass's overrides of them do not see it.
  if (!target_) return KZFILEDEVICE::SaveFile(path, buffer, offset, count);
  return target_->SaveFile(path, buffer, offset, count);
}

int KZPASSTHROUGHFILEDEVICE::SaveFile(const char16_t* path, const void* buffer, uint64_t offset, uint32_t count) {
  if (!target_) return KZFILEDEVICE::SaveFile(path, buffer, offset, count);
  return target_->SaveFile(path, buffer, offset, count);
}

int KZPASSTHROUGHFILEDEVICE::LoadFile(const char* path, void* buffer, uint64_t offset, uint32_t count) {
  // Goes past OpenForRead and Read too, so with a target set the memory files of a
  // MEMORYFILEDEVICE are reached by opening a handle, not by this call.
  if (!target_) return KZFILEDEVICE::LoadFile(path, buffer, offset, count);
  return target_->LoadFile(path, buffer, offset, count);
}

int KZPASSTHROUGHFILEDEVICE::LoadFile(const char16_t* path, void* buffer, uint64_t offset, uint32_t count) {
  if (!target_) return KZFILEDEVICE::LoadFile(path, buffer, offset, count);
  return target_->LoadFile(path, buffer, offset, count);
}

int KZPASSTHROUGHFILEDEVICE::DeleteFile(const char* path) {
  if (!target_) return KZFILEDEVICE::DeleteFile(path);
  return target_->DeleteFile(path);
}

int KZPASSTHROUGHFILEDEVICE::DeleteFile(const char16_t* path) {
  if (!target_) return KZFILEDEVICE::DeleteFile(path);
  return target_->DeleteFile(path);
}

int KZPASSTHROUGHFILEDEVICE::CreateFolder(const char* path) {
  if (!target_) return KZFILEDEVICE::CreateFolder(path);
  return target_->CreateFolder(path);
}

int KZPASSTHROUGHFILEDEVICE::CreateFolder(const char16_t* path) {
  if (!target_) return KZFILEDEVICE::CreateFolder(path);
  return target_->CreateFolder(path);
}

int KZPASSTHROUGHFILEDEVICE::DeleteFolder(const char* path) {
  if (!target_) return KZFILEDEVICE::DeleteFolder(path);
  return target_->DeleteFolder(path);
}

int KZPASSTHROUGHFILEDEVICE::DeleteFolder(const char16_t* path) {
  if (!target_) return KZFILEDEVICE::DeleteFolder(path);
  return target_->DeleteFolder(path);
}

int KZPASSTHROUGHFILEDEVICE::Rename(const char* old_path, const char* new_path) {
  // Both paths go to the same target in one call; a rename is not split into a copy and a delete
  // here.
  if (!target_) return KZFILEDEVICE::Rename(old_path, new_path);
  return target_->Rename(old_path, new_path);
}

int KZPASSTHROUGHFILEDEVICE::Rename(const char16_t* old_path, const char16_t* new_path) {
  if (!target_) return KZFILEDEVICE::Rename(old_path, new_path);
  return target_->Rename(old_path, new_path);
}

int KZPASSTHROUGHFILEDEVICE::Touch(const char* path) {
  if (!target_) return KZFILEDEVICE::Touch(path);
  return target_->Touch(path);
}

int KZPASSTHROUGHFILEDEVICE::Touch(const char16_t* path) {
  if (!target_) return KZFILEDEVICE::Touch(path);
  return target_->Touch(path);
}

void KZPASSTHROUGHFILEDEVICE::OnFileChanging(const char* path) {
  // The method is void, so the fallback needs its own return; without it the null target_ would be
  // used below.
  if (!target_) {
    KZFILEDEVICE::OnFileChanging(path);
    return;
  }
  target_->OnFileChanging(path);
}

void KZPASSTHROUGHFILEDEVICE::OnFileChanging(const char16_t* path) {
  if (!target_) {
    KZFILEDEVICE::OnFileChanging(path);
    return;
  }
  target_->OnFileChanging(path);
}

int KZPASSTHROUGHFILEDEVICE::GetFileTime(const char* path, void* value) {
  // value has no type here; what the caller must point it at is set by the device that answers.
  if (!target_) return KZFILEDEVICE::GetFileTime(path, value);
  return target_->GetFileTime(path, value);
}

int KZPASSTHROUGHFILEDEVICE::GetFileTime(const char16_t* path, void* value) {
  if (!target_) return KZFILEDEVICE::GetFileTime(path, value);
  return target_->GetFileTime(path, value);
}

int KZPASSTHROUGHFILEDEVICE::SetFileTime(const char* path, int64_t time) {
  if (!target_) return KZFILEDEVICE::SetFileTime(path, time);
  return target_->SetFileTime(path, time);
}

int KZPASSTHROUGHFILEDEVICE::SetFileTime(const char16_t* path, int64_t time) {
  if (!target_) return KZFILEDEVICE::SetFileTime(path, time);
  return target_->SetFileTime(path, time);
}

int KZPASSTHROUGHFILEDEVICE::GetFileValueA(const char* path, void* value) {
  if (!target_) return KZFILEDEVICE::GetFileValueA(path, value);
  return target_->GetFileValueA(path, value);
}

int KZPASSTHROUGHFILEDEVICE::GetFileValueA(const char16_t* path, void* value) {
  if (!target_) return KZFILEDEVICE::GetFileValueA(path, value);
  return target_->GetFileValueA(path, value);
}

int KZPASSTHROUGHFILEDEVICE::SetFileValueA(const char* path, uint32_t value) {
  // The A, B and C methods have the same parameters, so forwarding to the wrong one would compile
  // without complaint and reach a different method of the target.
  if (!target_) return KZFILEDEVICE::SetFileValueA(path, value);
  return target_->SetFileValueA(path, value);
}

int KZPASSTHROUGHFILEDEVICE::SetFileValueA(const char16_t* path, uint32_t value) {
  if (!target_) return KZFILEDEVICE::SetFileValueA(path, value);
  return target_->SetFileValueA(path, value);
}

int KZPASSTHROUGHFILEDEVICE::GetFileValueB(const char* path, void* value) {
  if (!target_) return KZFILEDEVICE::GetFileValueB(path, value);
  return target_->GetFileValueB(path, value);
}

int KZPASSTHROUGHFILEDEVICE::GetFileValueB(const char16_t* path, void* value) {
  if (!target_) return KZFILEDEVICE::GetFileValueB(path, value);
  return target_->GetFileValueB(path, value);
}

int KZPASSTHROUGHFILEDEVICE::SetFileValueB(const char* path, uint32_t value) {
  if (!target_) return KZFILEDEVICE::SetFileValueB(path, value);
  return target_->SetFileValueB(path, value);
}

int KZPASSTHROUGHFILEDEVICE::SetFileValueB(const char16_t* path, uint32_t value) {
  if (!target_) return KZFILEDEVICE::SetFileValueB(path, value);
  return target_->SetFileValueB(path, value);
}

int KZPASSTHROUGHFILEDEVICE::GetFileValueC(const char* path, void* value) {
  if (!target_) return KZFILEDEVICE::GetFileValueC(path, value);
  return target_->GetFileValueC(path, value);
}

int KZPASSTHROUGHFILEDEVICE::GetFileValueC(const char16_t* path, void* value) {
  if (!target_) return KZFILEDEVICE::GetFileValueC(path, value);
  return target_->GetFileValueC(path, value);
}

int KZPASSTHROUGHFILEDEVICE::SetFileValueC(const char* path, uint32_t value) {
  if (!target_) return KZFILEDEVICE::SetFileValueC(path, value);
  return target_->SetFileValueC(path, value);
}

int KZPASSTHROUGHFILEDEVICE::SetFileValueC(const char16_t* path, uint32_t value) {
  if (!target_) return KZFILEDEVICE::SetFileValueC(path, value);
  return target_->SetFileValueC(path, value);
}

int KZPASSTHROUGHFILEDEVICE::GetFullPath(const char* path, KZSTRINGBUFFER* pipe) {
  // The text is built by the target, and nothing of this device is added to the buffer before or
  // after.
  if (!target_) return KZFILEDEVICE::GetFullPath(path, pipe);
  return target_->GetFullPath(path, pipe);
}

int KZPASSTHROUGHFILEDEVICE::GetFullPath(const char16_t* path, KZSTRINGBUFFER* pipe) {
  if (!target_) return KZFILEDEVICE::GetFullPath(path, pipe);
  return target_->GetFullPath(path, pipe);
}

int KZPASSTHROUGHFILEDEVICE::ReservedD() {
  if (!target_) return KZFILEDEVICE::ReservedD();
  return target_->ReservedD();
}

int KZPASSTHROUGHFILEDEVICE::ReservedE() {
  if (!target_) return KZFILEDEVICE::ReservedE();
  return target_->ReservedE();
}

int KZPASSTHROUGHFILEDEVICE::GetFileInfo(KZFILEINFO* info, const char* path) {
  if (!target_) return KZFILEDEVICE::GetFileInfo(info, path);
  return target_->GetFileInfo(info, path);
}

int KZPASSTHROUGHFILEDEVICE::GetFileInfo(KZFILEINFO* info, const char16_t* path) {
  if (!target_) return KZFILEDEVICE::GetFileInfo(info, path);
  return target_->GetFileInfo(info, path);
}

int KZPASSTHROUGHFILEDEVICE::GetFirstFileInfo(KZFILEINFO* info, const char* pattern) {
  // A target may note itself in the search, as KZMEMORYFILEDEVICE does with search_device, so the
  // search then belongs to it.
  if (!target_) return KZFILEDEVICE::GetFirstFileInfo(info, pattern);
  return target_->GetFirstFileInfo(info, pattern);
}

int KZPASSTHROUGHFILEDEVICE::GetFirstFileInfo(KZFILEINFO* info, const char16_t* pattern) {
  // KZMEMORYFILEDEVICE stores the pattern pointer in the info, not a copy, so with such a target
  // the caller's text must stay valid as long as search_pattern is used.
  if (!target_) return KZFILEDEVICE::GetFirstFileInfo(info, pattern);
  return target_->GetFirstFileInfo(info, pattern);
}

int KZPASSTHROUGHFILEDEVICE::GetNextFileInfo(KZFILEINFO* info) {
  // search_state has meaning only for the device that began the search. With a KZMEMORYFILEDEVICE
  // it is the address of a table entry, so target_ must be the same as at the first call.
  if (!target_) return KZFILEDEVICE::GetNextFileInfo(info);
  return target_->GetNextFileInfo(info);
}

int KZPASSTHROUGHFILEDEVICE::EndFileSearch(KZFILEINFO* info) {
  if (!target_) return KZFILEDEVICE::EndFileSearch(info);
  return target_->EndFileSearch(info);
}

int KZPASSTHROUGHFILEDEVICE::Close(KZFILEHANDLE* handle) {
  // The handle must go back to the device that opened it: a KZMEMORYFILEDEVICE counts its open
  // files and lowers the count on close. Change the target only while no handle is open through
  // it.
  if (!target_) return KZFILEDEVICE::Close(handle);
  return target_->Close(handle);
}

int KZPASSTHROUGHFILEDEVICE::Read(KZFILEHANDLE* handle, void* buffer, uint64_t offset, uint32_t count) {
  // Neither position nor size of the handle is touched here; MEMORYFILEDEVICE does so for its own
  // handle and passes others on to this method.
  if (!target_) return KZFILEDEVICE::Read(handle, buffer, offset, count);
  return target_->Read(handle, buffer, offset, count);
}

int KZPASSTHROUGHFILEDEVICE::Write(KZFILEHANDLE* handle, const void* buffer, uint64_t offset, uint32_t count) {
  if (!target_) return KZFILEDEVICE::Write(handle, buffer, offset, count);
  return target_->Write(handle, buffer, offset, count);
}

void KZPASSTHROUGHFILEDEVICE::SetHandleError(KZFILEHANDLE* handle, const char* text) {
  if (!target_) {
    KZFILEDEVICE::SetHandleError(handle, text);
    return;
  }
  target_->SetHandleError(handle, text);
}

void KZPASSTHROUGHFILEDEVICE::SetError(const char* text) {
  // The refusal text of MEMORYFILEDEVICE::OpenForRead takes this path: with a target set it is
  // given to the target, and GetErrorText asks there.
  if (!target_) {
    KZFILEDEVICE::SetError(text);
    return;
  }
  target_->SetError(text);
}

void KZPASSTHROUGHFILEDEVICE::SetExtendedErrorCode(int32_t code) {
  if (!target_) {
    KZFILEDEVICE::SetExtendedErrorCode(code);
    return;
  }
  target_->SetExtendedErrorCode(code);
}

void KZPASSTHROUGHFILEDEVICE::SetHandleExtendedErrorCode(KZFILEHANDLE* handle, int32_t code) {
  if (!target_) {
    KZFILEDEVICE::SetHandleExtendedErrorCode(handle, code);
    return;
  }
  target_->SetHandleExtendedErrorCode(handle, code);
}

int KZPASSTHROUGHFILEDEVICE::CreateParentFolders(const char16_t* path) {
  if (!target_) return KZFILEDEVICE::CreateParentFolders(path);
  return target_->CreateParentFolders(path);
}

uint64_t KZPASSTHROUGHFILEDEVICE::GetFreeSpaceAt(const char16_t* folder) {
  if (!target_) return KZFILEDEVICE::GetFreeSpaceAt(folder);
  return target_->GetFreeSpaceAt(folder);
}

uint64_t KZPASSTHROUGHFILEDEVICE::GetTotalSpaceAt(const char16_t* folder) {
  // Must ask the same device as GetFreeSpaceAt, or the free figure could exceed the total.
  if (!target_) return KZFILEDEVICE::GetTotalSpaceAt(folder);
  return target_->GetTotalSpaceAt(folder);
}
