/*
 * Converts text between the framework's bytes and Qt's UTF-16, one byte to one UTF-16 unit in both
 * directions, so the length stays the same. Values outside 0x80 to 0x9F are copied as they are.
 * That row goes through a table, indexed when reading bytes and searched when writing them.
 */
#include "window/toolkit/xvt_text_p.h"

#include <cstring>

namespace {

// The characters of the bytes 0x80 to 0x9F; the five bytes the set leaves open stand for
// themselves, so every byte goes there and back unchanged.
const char16_t row80[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                            0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char byteOf(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    // The position in the table gives the byte: 0x2122 is entry 25, so it becomes 0x99.
    for (int i = 0; i < 32; ++i)
        if (row80[i] == c)
            return static_cast<char>(0x80 + i);
    return '?';
}

} // namespace

QString xvtText(const char* text, int size) {
    if (!text)
        return QString();
    const int length = size < 0 ? static_cast<int>(std::strlen(text)) : size;
    QString result(length, Qt::Uninitialized);
    QChar* out = result.data();
    for (int i = 0; i < length; ++i) {
        const unsigned char byte = static_cast<unsigned char>(text[i]);
        out[i] = (byte >= 0x80 && byte < 0xA0) ? QChar(row80[byte - 0x80]) : QChar(byte);
    }
    return result;
}

QString xvtText(const std::string& text) {
    return xvtText(text.data(), static_cast<int>(text.size()));
}

QByteArray xvtBytes(const QString& text) {
    QByteArray result(text.size(), Qt::Uninitialized);
    // This walks UTF-16 units, so a character stored as a surrogate pair becomes two question
    // marks.
    for (int i = 0; i < text.size(); ++i)
        result[i] = byteOf(text.at(i).unicode());
    return result;
}
