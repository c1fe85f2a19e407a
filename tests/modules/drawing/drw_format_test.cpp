// The Drawing module's design files: what is written, that it reads back, and that a damaged
// file is refused whole with the line that is wrong.
#include "drw_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The second point and the picture bytes keep their defaults, so sample() fills in wires and
// pictures by hand.
DrwElement part(DrwKind kind, int32_t v, int32_t h, short turns, bool mirrored,
                const std::string& text) {
    DrwElement e;
    e.kind = kind;
    e.at = LPNT{v, h};
    e.turns = turns;
    e.mirrored = mirrored;
    e.text = text;
    return e;
}

// Strains the format with a negative coordinate, an empty text, and a text with a line break and a
// backslash. Each call builds the same design, so a fresh call serves as the expected value.
DrwDesign sample() {
    DrwDesign design;
    design.elements.push_back(part(DrwKind::Resistor, 1512, 2520, 1, false, "R1"));
    design.elements.push_back(part(DrwKind::Capacitor, -126, 0, 3, true, ""));
    design.elements.push_back(part(DrwKind::Ground, 2772, 2520, 0, false, "GND"));
    DrwElement wire;
    wire.kind = DrwKind::Wire;
    wire.at = LPNT{1764, 2520};
    wire.to = LPNT{2268, -2520};
    design.elements.push_back(wire);
    design.elements.push_back(part(DrwKind::Label, 980, 1512, 2, false, "two\nlines \\ back"));
    DrwElement picture;
    picture.kind = DrwKind::Picture;
    picture.at = LPNT{504, 5040};
    // The products wrap to a byte: i = 7 gives 259, kept as 3. Seventy bytes are more than the 32
    // on the first data line, so the picture has to be continued.
    for (int i = 0; i < 70; ++i)
        picture.pict.push_back(static_cast<unsigned char>(i * 37));
    design.elements.push_back(picture);
    return design;
}

std::string lines(const std::vector<std::string>& texts) {
    std::string out;
    for (const std::string& text : texts)
        out += text + "\n";
    return out;
}

TEST(DrwFormat, ADesignIsWrittenOneElementALineAndReadBack) {
    const std::string text = DrwDesignWrite(sample());
    // A find at 0 means the file starts with this text. The capacitor's empty text still leaves a
    // space before it, and the picture's later data lines are checked only by reading back.
    EXPECT_EQ(0u,
              text.find("zelkor-design 1\n"
                        "part resistor 1512 2520 1 0 R1\n"
                        "part capacitor -126 0 3 1 \n"
                        "part ground 2772 2520 0 0 GND\n"
                        "wire 1764 2520 2268 -2520\n"
                        "label 980 1512 2 two\\nlines \\\\ back\n"
                        "picture 504 5040 70\n"
                        "data 00254a6f94b9de03284d7297bce1062b50759abfe4092e53789dc2e70c31567b\n"))
        << text;
    EXPECT_EQ(text.size() - 4, text.rfind("end\n"));

    DrwDesign read;
    std::string error;
    ASSERT_TRUE(DrwDesignRead(text, &read, &error)) << error;
    const DrwDesign expected = sample();
    ASSERT_EQ(expected.elements.size(), read.elements.size());
    for (size_t i = 0; i < expected.elements.size(); ++i) {
        const DrwElement& a = expected.elements[i];
        const DrwElement& b = read.elements[i];
        EXPECT_EQ(a.kind, b.kind) << i;
        EXPECT_EQ(a.at.v, b.at.v) << i;
        EXPECT_EQ(a.at.h, b.at.h) << i;
        EXPECT_EQ(a.turns, b.turns) << i;
        EXPECT_EQ(a.mirrored, b.mirrored) << i;
        EXPECT_EQ(a.text, b.text) << i;
        EXPECT_EQ(a.pict, b.pict) << i;
        if (a.kind == DrwKind::Wire) {
            EXPECT_EQ(a.to.v, b.to.v);
            EXPECT_EQ(a.to.h, b.to.h);
        }
    }
    // Comments, empty lines and carriage returns are allowed around the elements.
    ASSERT_TRUE(DrwDesignRead("zelkor-design 1\r\n# a comment\r\n\r\nwire 0 0 0 126\r\nend\r\n",
                              &read, &error))
        << error;
    EXPECT_EQ(1u, read.elements.size());
}

TEST(DrwFormat, ADamagedFileIsRefusedWithItsLineAndChangesNothing) {
    const std::string head = "zelkor-design 1\n";
    // Several cases sit just past a limit, such as four turns or 1001 characters of text. A file
    // without its end line is reported at its last line. A picture short of bytes shows only at
    // the line after its data, hence 4 for "data 00" but 3 for data that is malformed or too long.
    const struct {
        std::string text;
        int line;
    } cases[] = {
        {"", 0},
        {"zelkor-design 2\nend\n", 1},
        {head + "part resistor 0 0 0 0 R1\n", 2},
        {head + "end\nwire 0 0 0 14\n", 3},
        {head + "circle 0 0 100\nend\n", 2},
        {head + "part diode 0 0 0 0 D1\nend\n", 2},
        {head + "part resistor 0 0 4 0 R1\nend\n", 2},
        {head + "part resistor 0 0 0 2 R1\nend\n", 2},
        {head + "part resistor 0 1000001 0 0 R1\nend\n", 2},
        {head + "part resistor 0 12x 0 0 R1\nend\n", 2},
        {head + "part resistor 0 - 0 0 R1\nend\n", 2},
        {head + "wire 0 0 0\nend\n", 2},
        {head + "wire 0 0 0 14 0\nend\n", 2},
        {head + "label 0 0 0\nend\n", 2},
        {head + "label 0 0 0 a\\tb\nend\n", 2},
        {head + "label 0 0 0 ends in \\\nend\n", 2},
        {head + "label 0 0 0 " + std::string(1001, 'x') + "\nend\n", 2},
        {head + "picture 0 0 0\nend\n", 2},
        {head + "picture 0 0 4194305\nend\n", 2},
        {head + "picture 0 0 2\ndata 00\nend\n", 4},
        {head + "picture 0 0 2\ndata 000\nend\n", 3},
        {head + "picture 0 0 2\ndata 00zz\nend\n", 3},
        {head + "picture 0 0 2\ndata 000102\nend\n", 3},
        {head + "picture 0 0 2\n", 2},
    };
    for (const auto& c : cases) {
        // The design starts filled, so a reader that cleared it or added elements before failing
        // would change the count checked at the end.
        DrwDesign design = sample();
        std::string error;
        EXPECT_FALSE(DrwDesignRead(c.text, &design, &error)) << c.text;
        const std::string where = "line " + std::to_string(c.line) + ": ";
        if (c.line > 0)
            EXPECT_EQ(0u, error.find(where)) << c.text << " -> " << error;
        else
            EXPECT_FALSE(error.empty());
        EXPECT_EQ(sample().elements.size(), design.elements.size()) << c.text;
    }
}

// The version has to end with its line: "zelkor-design 10" starts with the right text and is still
// refused.
TEST(DrwFormat, OnlyADesignLooksLikeOne) {
    EXPECT_TRUE(DrwDesignLooksLike("zelkor-design 1\nend\n"));
    EXPECT_TRUE(DrwDesignLooksLike("zelkor-design 1\r\nend\r\n"));
    EXPECT_FALSE(DrwDesignLooksLike("zelkor-design 10\n"));
    EXPECT_FALSE(DrwDesignLooksLike(std::string(512, '\0')));
    EXPECT_FALSE(DrwDesignLooksLike(""));
}

// The texts decide, not the kind: C7 sits on a resistor and still leads to C8. R10 is the highest
// for R, as R2x, Rx and R have no plain number after the prefix and a label's R99 is not counted.
TEST(DrwDesign, ReferencesCountOnFromTheHighestOfTheirPrefix) {
    DrwDesign design;
    EXPECT_EQ("R1", design.NextReference("R"));
    for (const char* text : {"R1", "R10", "R2x", "C7", "Rx", "R"})
        design.elements.push_back(part(DrwKind::Resistor, 0, 0, 0, false, text));
    design.elements.push_back(part(DrwKind::Label, 0, 0, 0, false, "R99"));
    EXPECT_EQ("R11", design.NextReference("R"));
    EXPECT_EQ("C8", design.NextReference("C"));
}

TEST(DrwDesign, FourTurnsOrTwoMirrorsGiveTheOffsetBack) {
    const LPNT offset{-84, 266};
    // A quarter turn counter-clockwise takes right to up.
    const LPNT right = DrwOrient(LPNT{0, 252}, 1, false);
    EXPECT_EQ(-252, right.v);
    EXPECT_EQ(0, right.h);
    const LPNT flipped = DrwOrient(offset, 0, true);
    EXPECT_EQ(offset.v, flipped.v);
    EXPECT_EQ(-offset.h, flipped.h);
    for (short turns = 0; turns < 4; ++turns) {
        // The way back works only if DrwOrient mirrors before it turns. In (v, h), one turn takes
        // (-84, 266) by way of (-84, -266) to (266, -84); three more turns and a mirror restore
        // it. For turns = 0 the way back passes 4, which must act as a full circle.
        const LPNT once = DrwOrient(offset, turns, true);
        const LPNT back = DrwOrient(DrwOrient(once, static_cast<short>(4 - turns), false), 0, true);
        EXPECT_EQ(offset.v, back.v) << turns;
        EXPECT_EQ(offset.h, back.h) << turns;
    }
}

} // namespace
