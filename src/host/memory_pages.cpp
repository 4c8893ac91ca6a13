#include "host/memory_pages.h"

#include <algorithm>
#include <cstddef>
#include <sys/mman.h>
#include <unistd.h>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

namespace kvarelo::host {

namespace {

// While the system provides pages it holds the program's map of its memory, which every other
// thread needs whenever it takes more memory: a few pages at a time keep that wait short.
constexpr std::uintptr_t kStepBytes = 64 * 1024;

}  // namespace

void providePages(std::uintptr_t from, std::uintptr_t end, const std::atomic<bool>& stopping) {
    const long page = sysconf(_SC_PAGESIZE);
    if (page <= 0) return;
    for (std::uintptr_t at = from & ~std::uintptr_t(page - 1); at < end; at += kStepBytes) {
        if (stopping.load(std::memory_order_relaxed)) return;
        const std::size_t length = std::min(kStepBytes, end - at);
        if (madvise(reinterpret_cast<void*>(at), length, MADV_POPULATE_WRITE) != 0) return;
    }
}

}  // namespace kvarelo::host
