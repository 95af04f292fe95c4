/*
 * Checks the defaults of the student data, the id text and the record layout. The three integer
 * parts decide the id: the text is derived from them, both when it is asked for and when it is
 * stored. A record holds the text as well as the parts, so the two can disagree in a file, and
 * then the parts win.
 */
#include "model/StudentInfo.h"

#include "ModelTestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(StudentInfoTest, Defaults) {
    CStudentInfo info;
    EXPECT_EQ(info.GetName(), "Your Name Here");
    EXPECT_EQ(info.GetCourse(), "ZELK 2003 Statics");
    EXPECT_TRUE(info.GetProblem().isEmpty());
    int a = 0, b = 0, c = 0;
    info.GetIdParts(a, b, c);
    EXPECT_EQ(a, 123);
    EXPECT_EQ(b, 45);
    EXPECT_EQ(c, 6789);
    EXPECT_EQ(info.GetIdString(), "123-45-6789");
}

TEST(StudentInfoTest, IdStringFromTheParts) {
    // The parts are joined as plain decimals without padding, so 7, 0, -1 gives two hyphens in a
    // row, the second being the minus sign.
    const std::tuple<int, int, int, const char*> cases[] = {
        {1, 2, 3, "1-2-3"}, {123, 45, 6789, "123-45-6789"}, {7, 0, -1, "7-0--1"}, {7, 45, 6789, "7-45-6789"}};
    for (const auto& [a, b, c, text] : cases) {
        CStudentInfo info;
        info.SetIdParts(a, b, c);
        EXPECT_EQ(info.GetIdString(), QString::fromLatin1(text));
    }
}

// Id "1-2-3", parts 1 2 3, name "Ann", course "", problem "P7".
const QByteArray kRecord = QByteArray::fromHex("05312d322d33"
                                               "01000000"
                                               "02000000"
                                               "03000000"
                                               "03416e6e"
                                               "00"
                                               "025037");

TEST(StudentInfoTest, RecordLayout) {
    CStudentInfo info;
    ASSERT_EQ(LoadRecord(info, kRecord), 0);
    EXPECT_EQ(info.GetName(), "Ann");
    EXPECT_TRUE(info.GetCourse().isEmpty());
    EXPECT_EQ(info.GetProblem(), "P7");
    EXPECT_EQ(StoreRecord(info), kRecord);
}

TEST(StudentInfoTest, IdTextThatDisagreesWithThePartsIsRebuilt) {
    QByteArray record = kRecord;
    // Byte 0 is the text's length, 5, so byte 1 is its first character.
    record[1] = '9'; // "9-2-3" in the file, parts 1, 2, 3
    CStudentInfo info;
    LoadRecord(info, record);
    EXPECT_EQ(info.GetIdString(), "1-2-3");
    EXPECT_EQ(StoreRecord(info), kRecord);
}

} // namespace
