#pragma once

// Counts the bytes the program holds on the C heap, with the greatest amount since the counting began.
// The allocation functions are replaced for the whole program (Qt's containers allocate with malloc, not
// operator new), passing every call on to the C library's own; they count only between Start() and
// Stop(), so that timings taken outside are not slowed. Include it in one source of a program.

#include <malloc.h>

#include <atomic>
#include <cstddef>

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* pointer, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* pointer);
}

namespace HeapMeter {

inline std::atomic<bool> counting{false};
inline std::atomic<long long> current{0};
inline std::atomic<long long> peak{0};

inline void add(void* pointer) {
    if (!pointer || !counting.load(std::memory_order_relaxed)) return;
    const long long now = current += (long long)malloc_usable_size(pointer);
    long long seen = peak.load(std::memory_order_relaxed);
    while (now > seen && !peak.compare_exchange_weak(seen, now, std::memory_order_relaxed)) {
    }
}

// A block freed while counting that was taken before counts as given back: the figures are what the
// program holds beyond what it held when counting began.
inline void remove(void* pointer) {
    if (pointer && counting.load(std::memory_order_relaxed))
        current -= (long long)malloc_usable_size(pointer);
}

inline void Start() {
    current = 0;
    peak = 0;
    counting = true;
}
inline void Stop() {
    counting = false;
}
// The bytes held beyond those held at Start(); the greatest such amount since.
inline long long Current() {
    return current.load();
}
inline long long Peak() {
    return peak.load();
}

} // namespace HeapMeter

extern "C" {

void* malloc(size_t size) {
    void* pointer = __libc_malloc(size);
    HeapMeter::add(pointer);
    return pointer;
}

void* calloc(size_t count, size_t size) {
    void* pointer = __libc_calloc(count, size);
    HeapMeter::add(pointer);
    return pointer;
}

void* realloc(void* pointer, size_t size) {
    HeapMeter::remove(pointer);
    void* moved = __libc_realloc(pointer, size);
    // A failed realloc leaves the old block in place.
    HeapMeter::add(moved ? moved : (size ? pointer : nullptr));
    return moved;
}

void free(void* pointer) {
    HeapMeter::remove(pointer);
    __libc_free(pointer);
}

void* memalign(size_t alignment, size_t size) {
    void* pointer = __libc_memalign(alignment, size);
    HeapMeter::add(pointer);
    return pointer;
}

void* aligned_alloc(size_t alignment, size_t size) {
    return memalign(alignment, size);
}

int posix_memalign(void** result, size_t alignment, size_t size) {
    void* pointer = memalign(alignment, size);
    if (!pointer) return 12; // ENOMEM
    *result = pointer;
    return 0;
}

} // extern "C"
