// How the heap is laid out for the pictures, where the system's allocator allows.
#pragma once

#include <cstddef>

namespace anzan {

// Lays the heap out for a program that holds a few dozen megabytes of
// pictures: every thread allocates from one heap, pictures included, which
// is grown once by `reserve` bytes and marked for huge pages. A fresh page
// costs a fault, and on the virtual machines we measure on a fault costs
// about 12 microseconds: the start-up's five thousand of them were a third of
// its time. A huge page brings 2 MB with one fault; untouched, the reserve
// costs no memory. Freed blocks stay in the heap for the next picture.
// Returns whether the heap was marked: not off glibc on Linux, nor under
// another allocator (a sanitizer's), nor where the kernel has no huge pages.
bool keepHeapInHugePages(std::size_t reserve);

} // namespace anzan
