// Pages provided ahead: every page of the range is there afterwards, ready to be written without
// a stop, and what the memory holds is never changed, not even while another thread writes to
// it.
#include "host/memory_pages.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

namespace kvarelo::host {
namespace {

const std::size_t kPage = std::size_t(sysconf(_SC_PAGESIZE));

// Private memory of its own, none of its pages provided yet.
struct FreshMemory {
    explicit FreshMemory(std::size_t pages) : bytes(pages * kPage) {
        void* mapped = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS,
                            -1, 0);
        if (mapped != MAP_FAILED) at = static_cast<unsigned char*>(mapped);
    }
    ~FreshMemory() {
        if (at) munmap(at, bytes);
    }
    std::uintptr_t begin() const { return reinterpret_cast<std::uintptr_t>(at); }
    // How many of its pages the system has provided.
    std::size_t residentPages() const {
        std::vector<unsigned char> flags(bytes / kPage);
        if (mincore(at, bytes, flags.data()) != 0) return 0;
        std::size_t n = 0;
        for (unsigned char f : flags) n += f & 1;
        return n;
    }
    std::size_t bytes;
    unsigned char* at = nullptr;
};

// Page faults this thread has taken so far.
long faultsTaken() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}

bool systemProvidesAhead() {
    FreshMemory probe(1);
    return probe.at && madvise(probe.at, probe.bytes, 23 /* MADV_POPULATE_WRITE */) == 0;
}

TEST(MemoryPages, EveryPageOfTheRangeIsProvidedAndStaysEmpty) {
    if (!systemProvidesAhead()) GTEST_SKIP() << "this system cannot provide pages ahead";
    struct Case {
        const char* name;
        std::size_t pages;
        std::size_t cutFront, cutBack;  // bytes left out at either end of the range
        bool stopping;
        bool provided;  // every page, or none
    };
    const Case cases[] = {
        {"one page", 1, 0, 0, false, true},
        {"many steps and a part of one", 83, 0, 0, false, true},
        {"a range starting and ending within pages", 20, 100, 100, false, true},
        {"stopping before the first page", 20, 0, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshMemory memory(c.pages);
        ASSERT_NE(memory.at, nullptr);
        ASSERT_EQ(memory.residentPages(), 0u);
        const std::atomic<bool> stopping{c.stopping};
        providePages(memory.begin() + c.cutFront, memory.begin() + memory.bytes - c.cutBack,
                     stopping);
        EXPECT_EQ(memory.residentPages(), c.provided ? c.pages : 0);
        for (std::size_t i = 0; i < memory.bytes; ++i)
            ASSERT_EQ(memory.at[i], 0) << "byte " << i;
        // Provided for writing: the first write to each page does not stop for it.
        const long before = faultsTaken();
        for (std::size_t p = 0; p < c.pages; ++p) memory.at[p * kPage] = 1;
        if (c.provided) {
            EXPECT_EQ(faultsTaken() - before, 0);
        } else {
            EXPECT_GE(faultsTaken() - before, long(c.pages));
        }
    }
}

TEST(MemoryPages, WhatAnotherThreadWritesMeanwhileStays) {
    if (!systemProvidesAhead()) GTEST_SKIP() << "this system cannot provide pages ahead";
    FreshMemory memory(2048);
    ASSERT_NE(memory.at, nullptr);
    const std::size_t pages = memory.bytes / kPage;
    const std::atomic<bool> stopping{false};
    // The writer goes from the last page down while the pages are provided from the first up,
    // so that the two meet and pass.
    std::thread writer([&] {
        for (std::size_t p = pages; p-- > 0;)
            std::memset(memory.at + p * kPage + 8, int(p % 251) + 1, 64);
    });
    providePages(memory.begin(), memory.begin() + memory.bytes, stopping);
    writer.join();
    for (std::size_t p = 0; p < pages; ++p) {
        const unsigned char* at = memory.at + p * kPage + 8;
        for (int i = 0; i < 64; ++i) ASSERT_EQ(at[i], (p % 251) + 1) << "page " << p;
    }
    EXPECT_EQ(memory.residentPages(), pages);
}

TEST(MemoryPages, MemoryNoLongerTheProgramsEndsItQuietly) {
    FreshMemory memory(16);
    ASSERT_NE(memory.at, nullptr);
    // The second half given back: the first half is provided, and then the system refuses.
    ASSERT_EQ(munmap(memory.at + 8 * kPage, 8 * kPage), 0);
    memory.bytes = 8 * kPage;
    const std::atomic<bool> stopping{false};
    providePages(memory.begin(), memory.begin() + 16 * kPage, stopping);
    if (systemProvidesAhead()) {
        EXPECT_EQ(memory.residentPages(), 8u);
    }
}

}  // namespace
}  // namespace kvarelo::host
