// Asking the system for pages of memory ahead of their first use.
#pragma once

#include <atomic>
#include <cstdint>

namespace kvarelo::host {

// Has the system provide every page of [from, end) that it has not provided yet, as if each were
// written to, without writing to any: what the memory holds stays as it is, whatever another
// thread writes there meanwhile. A few pages at a time, until done, `stopping` is set, or the
// system refuses (before Linux 5.14, or memory that is no longer the program's); nothing is
// reported either way, since nothing depends on it but speed. Does nothing on other systems.
void providePages(std::uintptr_t from, std::uintptr_t end, const std::atomic<bool>& stopping);

}  // namespace kvarelo::host
