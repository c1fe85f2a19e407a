/*
 * Turns comma-separated text into rows of fields in two stages. The input is first narrowed to one
 * byte per character, so the scanner can work byte by byte. It gathers a field, closes it into the
 * current row at a comma, and closes the row at a line end or the end of the text, where blank
 * rows and leading column names are dropped.
 */
#include "parts_csv.h"

#include <cctype>
#include <cstdint>

namespace {

// The characters of Windows-1252 at 0x80 to 0x9F, by their Unicode values (0: none).
const uint16_t upperControls[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char toWindows1252(uint32_t code) {
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF))
        return static_cast<char>(code);
    // The zero entries never match, because code 0 has already returned above.
    for (int i = 0; i < 32; ++i)
        if (upperControls[i] == code)
            return static_cast<char>(0x80 + i);
    return '?';
}

// The text as 8-bit characters: valid UTF-8 is decoded, anything else is taken byte by byte.
std::string narrowed(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const size_t extra = c >= 0xC2 && c <= 0xDF   ? 1
                             : c >= 0xE0 && c <= 0xEF ? 2
                             : c >= 0xF0 && c <= 0xF4 ? 3
                                                      : 0;
        // The mask keeps the lead byte's payload bits: 0x1F, 0x0F or 0x07 for 1, 2 or 3 further
        // bytes. The euro sign E2 82 AC gives 2, then 0x82, then 0x20AC, which toWindows1252 turns
        // into 0x80.
        uint32_t code = c & (0x3Fu >> extra);
        bool valid = extra > 0 && i + extra < text.size();
        for (size_t k = 1; valid && k <= extra; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0u) == 0x80u;
            code = (code << 6) | (next & 0x3Fu);
        }
        if (valid) {
            out += toWindows1252(code);
            i += extra + 1;
        } else {
            // ASCII comes this way too, since its extra is 0. After a broken sequence just one
            // byte is taken, so the bytes behind it are looked at afresh.
            out += static_cast<char>(c);
            ++i;
        }
    }
    return out;
}

bool namesColumns(const PartsRow& row) {
    if (row.empty())
        return false;
    std::string first;
    for (char c : row[0])
        first += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return first == "reference" || first == "ref" || first == "designator";
}

} // namespace

std::vector<PartsRow> PartsCsvRead(const std::string& raw) {
    const std::string text = narrowed(raw);
    std::vector<PartsRow> rows;
    PartsRow row;
    std::string field;
    bool quoted = false;
    bool fieldStarted = false;
    auto endField = [&] {
        row.push_back(field);
        field.clear();
        fieldStarted = false;
    };
    auto endRow = [&] {
        if (fieldStarted || !field.empty() || !row.empty())
            endField();
        bool blank = true;
        for (const std::string& f : row)
            blank = blank && f.empty();
        // rows stays empty until a row is kept, so column names are looked for just before the
        // first part; a later part called REF stays.
        if (!blank && !(rows.empty() && namesColumns(row)))
            rows.push_back(row);
        row.clear();
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
            continue;
        }
        // A quote opens a quoted field only while the field is empty; after other characters it is
        // plain text.
        if (c == '"' && field.empty()) {
            quoted = true;
            fieldStarted = true;
        } else if (c == ',') {
            endField();
            fieldStarted = true;
        } else if (c == '\n' || c == '\r') {
            endRow();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            field += c;
        }
    }
    // Ends a last line that has no line end; after a trailing line end the row is empty and
    // nothing is added.
    endRow();
    return rows;
}
