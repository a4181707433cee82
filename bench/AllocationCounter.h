#pragma once

// Allocations made through operator new so far in this process, so that a benchmark can
// report how many one iteration makes; -1 where they are not counted (under
// AddressSanitizer, which keeps operator new for itself).
long AllocationCount();
