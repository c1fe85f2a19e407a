/*
 * Checks the conversion between single-byte text and QString in both directions, including null, a
 * length limit and characters the byte set lacks.
 */
#include <gtest/gtest.h>

#include "window/toolkit/xvt_text_p.h"

TEST(XvtText, EveryByteGoesThereAndBackUnchanged) {
    char all[256];
    for (int i = 0; i < 256; ++i)
        all[i] = static_cast<char>(i);
    const QByteArray back = xvtBytes(xvtText(all, 256));
    ASSERT_EQ(256, back.size());
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(all[i], back[i]) << i;
}

TEST(XvtText, TheProductSignsAreWindows1252) {
    // The About box's lines carry byte 153 (trademark) and byte 169 (copyright).
    EXPECT_EQ(QString(QChar(0x2122)), xvtText("\x99"));
    EXPECT_EQ(QString(QChar(0x00A9)), xvtText("\xA9"));
    EXPECT_EQ(QString(QChar(0x20AC)), xvtText("\x80"));
    EXPECT_EQ(QByteArray("\x99"), xvtBytes(QString(QChar(0x2122))));
}

TEST(XvtText, CharactersOutsideTheSetBecomeQuestionMarksAndNullIsEmpty) {
    // Bytes E2 86 92 are one UTF-8 character, U+2192, so one question mark is expected, not three.
    // The literal is split because the hex escape would otherwise swallow the b.
    EXPECT_EQ(QByteArray("a?b"), xvtBytes(QString::fromUtf8("a\xe2\x86\x92"
                                                            "b")));
    EXPECT_TRUE(xvtText(nullptr).isEmpty());
    EXPECT_EQ(QString("ab"), xvtText("abc", 2));
}
