// The opcode table's rows agree with themselves: what the walk converts in its loop is the
// row's whole data, variable rows carry every operation, the names say what playback does.
#include "picture/pic_op_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "picture/pic_playback_p.h"

namespace {

TEST(PicOpTable, RowsAgreeWithTheirLengthsOperationsAndNames) {
    for (int opcode = 0; opcode < 256; ++opcode) {
        const PicOpRow& row = PicOpLookup(static_cast<uint8_t>(opcode));
        SCOPED_TRACE(opcode);
        ASSERT_NE(nullptr, row.name);
        EXPECT_EQ(row.toMacintosh, row.toInternal);
        if (row.words) {
            EXPECT_EQ(2 * row.words, row.length);
            EXPECT_NE(nullptr, row.toMacintosh);
        }
        if (row.length == PicOpVariable) {
            EXPECT_NE(nullptr, row.play);
            EXPECT_NE(nullptr, row.toMacintosh);
        }
        const std::string name = row.name;
        if (name.find("(B)") != std::string::npos)
            EXPECT_EQ(&PicPlayback::Stop, row.play);
    }
    EXPECT_STREQ("EndPic", PicOpLookup(0xFF).name);
    EXPECT_TRUE(PicOpIsEnd(0xFF));
    EXPECT_STREQ("fillSameOval", PicOpLookup(0x5C).name);
    EXPECT_STREQ("*PackBitsRect (B)", PicOpLookup(0x98).name);
}

} // namespace
