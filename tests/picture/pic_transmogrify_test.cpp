// Conversion between the internal and the Macintosh byte order: the outside PICT files, texts,
// comments and the records whose lengths come from their data; damaged pictures fail cleanly.
#include "picture/pic_transmogrify.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/picture/pic_files.h"

namespace {

// Checks that converting a picture between the two byte orders keeps its length, and that a stream
// which cannot be walked is reported as an error. The tests of this class run once for each
// outside file: there and back, size, truncation and a plain walk. Streams built by hand in the
// internal order then go through toMacintosh, and the result is checked at fixed offsets: the
// header takes 12 bytes, so the first record has its opcode at 12 and its data from 13.
// DamagedTest feeds in records that cannot be walked, and the last test calls the text cleaning
// directly.
class OutsideFileTest : public ::testing::TestWithParam<PictFile> {};

TEST_P(OutsideFileTest, MacintoshToInternalAndBackGivesTheSameBytes) {
    const std::vector<char> original = outsidePicture(GetParam().name);
    // Twelve bytes are the header alone; a longer file has at least one record to convert.
    ASSERT_GT(original.size(), 12u);
    std::unique_ptr<PicPicture> picture(pictureOf(original, ePicFormatMacintosh));
    EXPECT_EQ(ePicErrNone, picture->PicTransmogrify(ePicFormatInternal));
    EXPECT_EQ(ePicFormatInternal, picture->PicFormatGet());
    // Without this check a conversion that only changed the format flag would pass the round trip.
    EXPECT_NE(original, bytesOf(*picture, original.size()));
    EXPECT_EQ(ePicErrNone, picture->PicTransmogrify(ePicFormatMacintosh));
    EXPECT_EQ(original, bytesOf(*picture, original.size()));
}

TEST_P(OutsideFileTest, SizeIsThePictureLengthInEitherOrder) {
    const std::vector<char> original = outsidePicture(GetParam().name);
    std::unique_ptr<PicPicture> picture(pictureOf(original, ePicFormatMacintosh));
    // Asking for the size must leave the picture as it was, which is why the format and the bytes
    // are compared right after it.
    EXPECT_EQ(original.size(), picture->PicSize());
    EXPECT_EQ(ePicFormatMacintosh, picture->PicFormatGet());
    EXPECT_EQ(original, bytesOf(*picture, original.size()));
    ASSERT_EQ(ePicErrNone, picture->PicTransmogrify(ePicFormatInternal));
    EXPECT_EQ(original.size(), picture->PicSize());
    EXPECT_EQ(ePicFormatInternal, picture->PicFormatGet());
}

// Each shortened copy lives in a buffer of exactly its length, so a read past it is a read
// past the allocation.
TEST_P(OutsideFileTest, EveryTruncationFailsCleanly) {
    const std::vector<char> original = outsidePicture(GetParam().name);
    for (size_t length = 0; length < original.size(); ++length) {
        const std::vector<char> cut(original.begin(), original.begin() + length);
        std::unique_ptr<PicPicture> picture(pictureOf(cut, ePicFormatMacintosh));
        // The error tells how far the check got: no bytes at all is an empty picture, 1 to 11
        // bytes end before the version byte at offset 11, and from 12 on the header is whole but
        // the records break off before the end opcode.
        const ePicError expected = length == 0   ? ePicErrEmpty
                                   : length < 12 ? ePicErrVersion
                                                 : ePicErrFailed;
        EXPECT_EQ(expected, picture->PicTransmogrify(ePicFormatInternal)) << length;
        EXPECT_EQ(0u, picture->PicSize()) << length;
    }
}

TEST_P(OutsideFileTest, TheWalkListsRecordsUpToTheEnd) {
    std::vector<char> original = outsidePicture(GetParam().name);
    std::vector<uint8_t> opcodes;
    // The lambda captures nothing, so the vector reaches it through the user pointer given as the
    // last argument.
    const PicWalkResult result = PicStreamWalk(
        original.data(), static_cast<uint32_t>(original.size()), true, false,
        [](void* user, uint32_t, uint8_t opcode) {
            static_cast<std::vector<uint8_t>*>(user)->push_back(opcode);
        },
        &opcodes);
    EXPECT_TRUE(result.complete);
    // The end counts the closing 0xFF too, so a walk of an undamaged file stops exactly at its
    // length.
    EXPECT_EQ(original.size(), result.end);
    // Guards front() and back() below, and makes sure that the version and the end opcode are two
    // separate records.
    ASSERT_GE(opcodes.size(), 2u);
    // The first opcode reported is the version's at offset 10; the size word and the four frame
    // words before it are not records.
    EXPECT_EQ(0x11, opcodes.front());
    EXPECT_EQ(0xFF, opcodes.back());
    // A reading walk changes nothing.
    EXPECT_EQ(outsidePicture(GetParam().name), original);
}

INSTANTIATE_TEST_SUITE_P(Files, OutsideFileTest, ::testing::ValuesIn(outsideFiles),
                         outsideFileTestName);

// Converts the internal stream to the Macintosh order; the bytes of the result.
std::vector<char> toMacintosh(const std::vector<char>& internal, ePicError* error = nullptr) {
    std::unique_ptr<PicPicture> picture(pictureOf(internal, ePicFormatInternal));
    const ePicError result = picture->PicTransmogrify(ePicFormatMacintosh);
    // A caller that passes no error pointer notices a failed conversion only by the bytes it
    // compares.
    if (error)
        *error = result;
    // The length is that of the input, not PicSize, which is 0 for a picture that cannot be
    // walked.
    return bytesOf(*picture, internal.size());
}

TEST(PicTransmogrify, TheFormatItHasAlreadyNeedsNoPicture) {
    PicPicture empty(nullptr, ePicFormatMacintosh);
    // The format is compared before the data is looked at, so a null picture is no error here;
    // only a real change of order asks for one.
    EXPECT_EQ(ePicErrNone, empty.PicTransmogrify(ePicFormatMacintosh));
    EXPECT_EQ(ePicErrEmpty, empty.PicTransmogrify(ePicFormatInternal));
    EXPECT_EQ(ePicFormatMacintosh, empty.PicFormatGet());
}

TEST(PicTransmogrify, AStreamThatIsNotVersionOneIsRefusedUntouched) {
    StreamBuilder stream;
    // Offset 11 is the version number, just after the 0x11 opcode at offset 10.
    stream.bytes[11] = 2;
    stream.end();
    std::unique_ptr<PicPicture> picture(pictureOf(stream.bytes, ePicFormatInternal));
    EXPECT_EQ(2, picture->PicVersionGet());
    EXPECT_EQ(ePicErrVersion, picture->PicCheck());
    // The version is checked before the first swap: a refusal must leave both the format and the
    // bytes alone, or the picture would be left half converted.
    EXPECT_EQ(ePicErrVersion, picture->PicTransmogrify(ePicFormatMacintosh));
    EXPECT_EQ(ePicFormatInternal, picture->PicFormatGet());
    EXPECT_EQ(stream.bytes, bytesOf(*picture, stream.bytes.size()));
}

TEST(PicTransmogrify, OriginAndFrameWordsAreSwapped) {
    StreamBuilder stream({1, 2, 3, 4});
    // In the internal order the low byte comes first, so 0x0102 is stored as 2, 1 and has to come
    // out as 1, 2. The opcode is a single byte and stays where it is.
    stream.byte(0x0C).word(0x0102).word(0x0304).end();
    const std::vector<char> mac = toMacintosh(stream.bytes);
    const std::vector<char> expected = {0, 0,    0, 1,    0, 2, 0, 3, 0,
                                        4, 0x11, 1, 0x0C, 1, 2, 3, 4, char(0xFF)};
    EXPECT_EQ(expected, mac);
}

TEST(PicTransmogrify, ATextEndingInAReturnLosesItAndANopFollows) {
    StreamBuilder stream;
    // The record starts at 12: opcode, two position words at 13 and 15, the count at 17 and the
    // characters from 18 to 21.
    stream.byte(0x28).word(10).word(20).byte(4).text("ab\x81\r").end();
    const std::vector<char> mac = toMacintosh(stream.bytes);
    // Count 3, the high character a space, the return a zero byte read as NOP.
    const std::vector<char> text(mac.begin() + 18, mac.begin() + 22);
    EXPECT_EQ(3, mac[17]);
    EXPECT_EQ((std::vector<char>{'a', 'b', ' ', 0}), text);
    std::unique_ptr<PicPicture> back(pictureOf(mac, ePicFormatMacintosh));
    ASSERT_EQ(ePicErrNone, back->PicTransmogrify(ePicFormatInternal));
    // The way back does not restore the return: the count stays 3 and the zero byte remains a
    // record of its own, so the stream keeps its length.
    EXPECT_EQ(3, back->PicBufferGet()[17]);
    EXPECT_EQ(stream.bytes.size(), back->PicSize());
}

TEST(PicTransmogrify, AForeignCommentWithTheSignatureReversedStaysByteForByte) {
    StreamBuilder stream;
    // The signature as the Macintosh order would hold it, in an internal stream.
    stream.byte(0xA1).word(3997).word(8).text("ZKPC").longValue(0x01020304).end();
    const std::vector<char> mac = toMacintosh(stream.bytes);
    // The comment's data starts at 17, after the opcode, the kind and the length. 0x01020304 was
    // stored as 4, 3, 2, 1 and must stay so, since swapping data of an unknown layout would spoil
    // it.
    EXPECT_EQ(std::string("ZKPC\x04\x03\x02\x01", 8), std::string(mac.data() + 17, 8));
}

TEST(PicTransmogrify, AColourCommentIsConvertedAndReadsZkpcOnTheMacintosh) {
    StreamBuilder stream;
    // Written as a long, the signature lies in the internal stream as the bytes "CPKZ"; that order
    // is what tells this comment from the foreign one above, whose kind and length are the same.
    stream.byte(0xA1).word(3997).word(8).longValue(0x5A4B5043u).longValue(0x01FF0000u).end();
    const std::vector<char> mac = toMacintosh(stream.bytes);
    EXPECT_EQ(std::string("ZKPC\x01\xFF\x00\x00", 8), std::string(mac.data() + 17, 8));
}

TEST(PicTransmogrify, APackedRowOfTwoHundredBytesIsPassedOver) {
    StreamBuilder stream;
    // The bounds are 1 row by 1600 pixels, and 1600 / 8 gives the 200 bytes of a row.
    stream.byte(0x98).word(200).word(0).word(0).word(1).word(1600);
    for (int i = 0; i < 9; ++i)
        stream.word(0); // source, destination, mode
    // The row's packed length is one byte here. Above 127 it must be read as unsigned: as a signed
    // char, 200 would be -56 and the walk would step backwards.
    stream.byte(200);
    for (int i = 0; i < 200; ++i)
        stream.byte(0xFF); // an end opcode in the data must not end the walk
    stream.end();
    ePicError error;
    const std::vector<char> mac = toMacintosh(stream.bytes, &error);
    EXPECT_EQ(ePicErrNone, error);
    std::unique_ptr<PicPicture> picture(pictureOf(mac, ePicFormatMacintosh));
    // A walk that had stopped at an 0xFF inside the row would give a smaller size than the whole
    // stream.
    EXPECT_EQ(stream.bytes.size(), picture->PicSize());
}

// Damaged records: lengths that do not fit what remains, or that describe no such record.
struct DamagedCase {
    const char* name;
    std::vector<char> records;
};

class DamagedTest : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedTest, TheWalkFailsAndTheWayBackRestoresTheBytes) {
    StreamBuilder stream;
    // The damaged record stands between a sound header and a sound end opcode, so the failure
    // comes from the record itself.
    stream.bytes.insert(stream.bytes.end(), GetParam().records.begin(), GetParam().records.end());
    stream.end();
    std::unique_ptr<PicPicture> picture(pictureOf(stream.bytes, ePicFormatInternal));
    // A size of 0 is the sign of a failed walk, and even then the question must leave format and
    // bytes unchanged. The bytes are compared before the conversion below, so nothing is settled
    // here about them after a failed one.
    EXPECT_EQ(0u, picture->PicSize());
    EXPECT_EQ(ePicFormatInternal, picture->PicFormatGet());
    EXPECT_EQ(stream.bytes, bytesOf(*picture, stream.bytes.size()));
    EXPECT_EQ(ePicErrFailed, picture->PicTransmogrify(ePicFormatMacintosh));
}

// The lengths are in the internal order, low byte first. A clip of 6 is less than the 10 bytes of
// its own size word and box; 0, 0, 0, 0x80 is 0x80000000, which is negative as a signed long. The
// last case has no bad length: its zeros would pass as NOPs, so the opcode itself must be refused.
INSTANTIATE_TEST_SUITE_P(
    Records, DamagedTest,
    ::testing::Values(DamagedCase{"ClipSmallerThanItsBox", {0x01, 6, 0, 0, 0}},
                      DamagedCase{"RegionSmallerThanItsSize", {char(0x80), 1, 0}},
                      DamagedCase{"LongLengthBeyondTheEnd", {char(0xD0), 0, 0, 0, char(0x80)}},
                      DamagedCase{"ShortLengthBeyondTheEnd", {0x24, char(0xFF), char(0xFF)}},
                      DamagedCase{"CommentBeyondTheEnd", {char(0xA1), 0, 0, 100, 0, 1, 2, 3}},
                      DamagedCase{"TextBeyondTheEnd", {0x28, 0, 0, 0, 0, char(200), 'a'}},
                      DamagedCase{"BitmapWithNegativeHeight",
                                  {char(0x90), 2, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0,
                                   0,          0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
                      DamagedCase{"ColourPictureOpcode", {0x12, 0, 0, 0, 0, 0, 0, 0, 0}}),
    [](const ::testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.name); });

TEST(PicTextClean, TrailingControlsBecomeZerosAndOthersSpaces) {
    // An array and not a pointer to a literal, because the text is cleaned in place.
    char text[] = "a\tb\x7F\n\r";
    // The result is the length up to the last character that is no control. The tab at 1 lies
    // before "b" and becomes a space; 0x7F, the line feed and the return after it become zeros,
    // which leaves 3.
    EXPECT_EQ(3, PicTextClean(text, 6));
    EXPECT_EQ(std::string("a b\0\0\0", 6), std::string(text, 6));
    char controls[] = "\r\n";
    EXPECT_EQ(0, PicTextClean(controls, 2));
}

} // namespace
