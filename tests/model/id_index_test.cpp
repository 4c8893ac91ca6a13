#include "model/id_index.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kvarelo {
namespace {

struct Named {
    std::string id;
};

// Ids that share their beginnings, their lengths or their bytes in another order, an id with a
// zero byte inside and a long one, among many others: each is found where it was first recorded,
// and nothing else is found.
TEST(IdIndex, FindsEachIdWhereItWasFirstRecorded) {
    std::vector<Named> list;
    for (int i = 0; i < 5000; ++i) list.push_back({"q" + std::to_string(i)});
    const std::vector<std::string> odd = {"ab", "ba", "a", std::string("a\0b", 3),
                                          std::string(100000, 'x'), "q17"};
    for (const std::string& id : odd) list.push_back({id});
    list.push_back({""});
    list.push_back({"ab"});  // a repeat

    BasicIdIndex<Named> index(list);
    for (int i = 0; i < int(list.size()); ++i) {
        const int first = index.add(i);
        const bool repeat = list[size_t(i)].id == "q17" && i > 17;
        EXPECT_EQ(first, repeat ? 17 : list[size_t(i)].id == "ab" && i > 5000 ? 5000 : i) << i;
    }
    for (int i = 0; i < 5000; i += 7) EXPECT_EQ(index.find("q" + std::to_string(i)), i);
    EXPECT_EQ(index.find("ab"), 5000);
    EXPECT_EQ(index.find("ba"), 5001);
    EXPECT_EQ(index.find(std::string("a\0b", 3)), 5003);
    EXPECT_EQ(index.find(std::string(100000, 'x')), 5004);
    for (const std::string& absent : {std::string("q5000"), std::string("a\0c", 3),
                                      std::string(99999, 'x'), std::string("b")})
        EXPECT_EQ(index.find(absent), BasicIdIndex<Named>::kNone) << absent.size();
    EXPECT_EQ(index.find(""), BasicIdIndex<Named>::kNone);  // the empty id names none

    // What was recorded stays found after the list changed.
    list.clear();
    EXPECT_EQ(index.find("q4999"), 4999);
}

}  // namespace
}  // namespace kvarelo
