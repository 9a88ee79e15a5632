// The heap allocations this benchmark process has made so far: every operator new and every
// malloc-family call, counted by the replaced entries in paint_bench.cpp (0 under a sanitizer,
// which keeps its own allocator).
#pragma once

#include <cstdint>

uint64_t heapAllocations();
