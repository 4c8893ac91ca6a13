// Large lists a redraw lets go of are freed over the next turns of the event loop, all of them in
// the end, or at once when their owner goes first; small ones at once.
#include "model/dispose_later.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <chrono>
#include <functional>
#include <string>
#include <memory>
#include <thread>
#include <utility>
#include <unordered_map>
#include <vector>

#include "model/document_file.h"
#include "model/editing.h"
#include "model/fake_hooks.h"
#include "model/json_reader.h"
#include "model/screen_design.h"
#include "model/state_fingerprint.h"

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

// An entry that takes a while to free, while `slow` is set.
bool slow = false;
struct Slow {
    ~Slow() {
        if (slow) std::this_thread::sleep_for(std::chrono::microseconds(60));
        ++freed;
    }
};

TEST(DisposeLater, EachTurnFreesOneSliceOfAllTheListsTogether) {
    freed = 0;
    QObject owner;
    std::vector<Slow> first(dispose::kLaterFrom), second(dispose::kLaterFrom);
    slow = true;
    disposeLater(&owner, first);
    disposeLater(&owner, second);
    // A slice ends once its few milliseconds are spent, which one step over slow entries
    // already does; the next slice waits for the next turn, whatever is left.
    // Each turn also holds an event whose handling delivers what was posted meanwhile, as some
    // of the window's own do.
    struct Flusher : QObject {
        bool event(QEvent*) override {
            QCoreApplication::sendPostedEvents();
            return true;
        }
    } flusher;
    int before = 0;
    for (int turn = 0; turn < 3; ++turn) {
        QCoreApplication::postEvent(&flusher, new QEvent(QEvent::User));
        QCoreApplication::processEvents();
        EXPECT_GT(freed, before) << turn;
        EXPECT_LE(freed - before, 64) << turn;
        before = freed;
    }
    slow = false;
}

// A large document replaced, or cleared, goes over the next turns; whatever the window holds
// meanwhile, the next document, is left whole.
TEST(LetGoOfDocument, TheNextDocumentIsLeftWholeWhileTheLastGoes) {
    const auto large = [] {
        EditorState s;
        for (int i = 0; i < int(dispose::kLaterFrom) + 10; ++i) {
            Node n;
            n.id = "old" + std::to_string(i);
            n.type = "question";
            s.nodes.push_back(n);
            FlowRule r;
            r.id = "r" + std::to_string(i);
            r.from = r.to = n.id;
            s.rules.push_back(r);
            s.screenDesign[n.id].title = "old";
            DecisionRule d;
            d.id = "d" + std::to_string(i);
            s.decisionRules.push_back(d);
        }
        ensureScreenDesign(s);
        return s;
    };
    const auto next = [] {
        LoadedDocument doc;
        Node q;
        q.id = "q";
        q.type = "question";
        doc.nodes = {q};
        FlowRule r;
        r.id = "r";
        r.from = r.to = "q";
        doc.rules = {r};
        doc.screenDesign["q"].title = "next";
        return doc;
    };
    FakeHooks hooks;
    FakeDialogs dialogs;
    dialogs.answerYes = true;
    const auto replaced = [&](EditorState& s) { replaceDocument(s, next()); };
    const auto cleared = [&](EditorState& s) { clearDocument(s, hooks, dialogs); };
    struct Case {
        const char* name;
        std::function<void(EditorState&)> change;
        size_t left;  // blocks, links and designs of the next document
    };
    for (const Case& c : {Case{"replaced", replaced, 1}, Case{"cleared", cleared, 0}}) {
        SCOPED_TRACE(c.name);
        EditorState s = large();
        c.change(s);
        const std::string now = stateFingerprint(s);
        EXPECT_EQ(s.nodes.size(), c.left);
        EXPECT_EQ(s.rules.size(), c.left);
        EXPECT_EQ(s.screenDesign.size(), c.left);
        EXPECT_TRUE(s.decisionRules.empty());
        for (int turn = 0; turn < 1000; ++turn) QCoreApplication::processEvents();
        EXPECT_EQ(stateFingerprint(s), now);
        if (c.left) {
            EXPECT_EQ(s.screenDesign.at("q").title, "next");
        }
    }
}

}  // namespace
}  // namespace kvarelo::testing
