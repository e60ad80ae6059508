#include <gtest/gtest.h>

#include <set>
#include <string>

#include "runtime/Uuid.hpp"

// Version 4 ids in the standard's text form: lower-case hex, dashes at 8-4-4-4-12, the
// version nibble 4 and the variant bits 10; no two alike.
TEST(Uuid, RandomIdsInTheStandardForm) {
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i) {
        const std::string id = rt::newUuid();
        ASSERT_EQ(id.size(), 36u) << id;
        for (std::size_t k = 0; k < id.size(); ++k) {
            if (k == 8 || k == 13 || k == 18 || k == 23)
                EXPECT_EQ(id[k], '-') << id;
            else
                EXPECT_TRUE((id[k] >= '0' && id[k] <= '9') || (id[k] >= 'a' && id[k] <= 'f')) << id;
        }
        EXPECT_EQ(id[14], '4') << id;
        EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos) << id;
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 1000u);
}
