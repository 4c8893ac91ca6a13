// Large lists a redraw lets go of are freed over the next turns of the event loop, all of them in
// the end, or at once when their owner goes first; small ones at once.
#include "model/dispose_later.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QObject>
#include <memory>
#include <utility>
#include <unordered_map>
#include <vector>

namespace kvarelo::testing {
namespace {

int freed = 0;

struct Counted {
    Counted() = default;
    Counted(const Counted&) = delete;
    Counted(Counted&& other) noexcept : live(std::exchange(other.live, false)) {}
    Counted& operator=(Counted&&) = delete;
    ~Counted() { freed += live; }
    bool live = true;
};

template <class Container>
void fill(Container& c, int count) {
    for (int i = 0; i < count; ++i) {
        if constexpr (requires { c.emplace_back(); })
            c.emplace_back();
        else
            c.try_emplace(i);
    }
}

template <class Container>
void check(int count, bool ownerGoesFirst) {
    freed = 0;
    auto owner = std::make_unique<QObject>();
    Container c;
    fill(c, count);
    disposeLater(owner.get(), c);
    EXPECT_TRUE(c.empty());
    if (count < int(dispose::kLaterFrom)) {
        EXPECT_EQ(freed, count);
        return;
    }
    EXPECT_EQ(freed, 0) << "nothing is freed before the next turn";
    if (ownerGoesFirst) {
        QCoreApplication::processEvents();
        owner.reset();
    } else {
        for (int turn = 0; turn < 10000 && freed < count; ++turn)
            QCoreApplication::processEvents();
    }
    EXPECT_EQ(freed, count);
    freed = 0;
    QCoreApplication::processEvents();
    EXPECT_EQ(freed, 0) << "nothing is freed twice";
}

TEST(DisposeLater, FreesEveryEntryOnceWhateverTheList) {
    for (const bool ownerGoesFirst : {false, true}) {
        for (const int count : {10, 4096, 200000}) {
            SCOPED_TRACE(::testing::Message()
                         << count << " entries, owner first " << ownerGoesFirst);
            check<std::vector<Counted>>(count, ownerGoesFirst);
            check<std::unordered_map<int, Counted>>(count, ownerGoesFirst);
        }
    }
}

}  // namespace
}  // namespace kvarelo::testing
