// Virtual memory in place of VirtualAlloc/VirtualFree: reserve an address
// range without backing, commit and decommit pages inside it.
#pragma once
#include <cstddef>
#include <cstdint>

uint64_t Platform_PageSize();
// Reserves size bytes of address space (no access, no backing); null on failure.
void* Platform_ReserveMemory(uint64_t size);
// Makes whole pages readable and writable; 1 on success.
int Platform_CommitMemory(void* address, uint64_t size);
// Gives the pages back to the OS and makes them inaccessible again.
int Platform_DecommitMemory(void* address, uint64_t size);
int Platform_ReleaseMemory(void* address, uint64_t size);
// Sets flags[i] to 1 for every page i of [address, address + pages * page
// size) that has been touched and still holds data (in memory or swapped
// out), else 0. Pages never touched read as zeros. 1 on success, 0 when the
// system cannot tell.
int Platform_PagesInUse(const void* address, uint64_t pages, uint8_t* flags);
// Physical memory of the machine, and what of it is free now, for the
// memory-status query (0 when unknown).
uint64_t Platform_PhysicalMemorySize();
uint64_t Platform_AvailablePhysicalMemory();
