#include "host/memory_pages.h"

#if defined(__linux__)
#include <algorithm>
#include <cstddef>
#include <sys/mman.h>
#include <unistd.h>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif
#endif

namespace kvarelo::host {

#if defined(__linux__)

namespace {

// While the system provides pages it holds the program's map of its memory, which every other
// thread needs whenever it takes more memory: a few pages at a time keep that wait short.
constexpr std::uintptr_t kStepBytes = 64 * 1024;

}  // namespace

void providePages(std::uintptr_t from, std::uintptr_t end, const std::atomic<bool>& stopping) {
    const long page = sysconf(_SC_PAGESIZE);
    if (page <= 0) return;
    const auto step = std::max(kStepBytes, std::uintptr_t(page));
    for (std::uintptr_t at = from & ~std::uintptr_t(page - 1); at < end; at += step) {
        if (stopping.load(std::memory_order_relaxed)) return;
        const std::size_t length = std::min(step, end - at);
        if (madvise(reinterpret_cast<void*>(at), length, MADV_POPULATE_WRITE) != 0) return;
    }
}

#else

// Elsewhere the first use of each page provides it, as it always did.
void providePages(std::uintptr_t, std::uintptr_t, const std::atomic<bool>&) {}

#endif

}  // namespace kvarelo::host
