/*
 * Turns a design into line-based text and back. Writing emits the signature, then each element in
 * list order, then an end line. Reading runs through Reader, which takes lines from one stream,
 * splits each into Fields and lets a picture draw its data lines from that same stream. The first
 * problem stops the reading and is reported with its line number. Whatever the writer emits for a
 * keyword, field order or escape has to match what the reader expects, so the two must be changed
 * together.
 */
#include "drw_format.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>

const char* const DrwFormatSignature = "zelkor-design 1";

namespace {

// Limits that keep a damaged or hostile file from asking for absurd amounts of memory.
constexpr size_t kTextLimit = 1000;
constexpr size_t kElementLimit = 100000;
constexpr long kPictureLimit = 4L << 20;
// Bytes of picture data a data line holds.
constexpr size_t kDataLineBytes = 32;

// Ground is the fallback, so callers pass only the three part kinds.
const char* partName(DrwKind kind) {
    switch (kind) {
    case DrwKind::Resistor:
        return "resistor";
    case DrwKind::Capacitor:
        return "capacitor";
    default:
        return "ground";
    }
}

// Compares against partName, so the names read cannot drift from the names written. `kind` is left
// alone when nothing matches.
bool partKind(const std::string& name, DrwKind* kind) {
    for (DrwKind k : {DrwKind::Resistor, DrwKind::Capacitor, DrwKind::Ground})
        if (name == partName(k)) {
            *kind = k;
            return true;
        }
    return false;
}

// A text on one line: backslashes and line breaks escaped.
std::string escaped(const std::string& text) {
    std::string out;
    // Carriage returns are dropped, so a CR LF pair becomes a single escaped line break.
    for (char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c != '\r')
            out += c;
    }
    return out;
}

bool unescaped(const std::string& text, std::string* out, std::string* error) {
    out->clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            *out += text[i];
            continue;
        }
        // The end is tested first, so a lone backslash at the end of the text is refused without
        // looking past it.
        if (i + 1 == text.size() || (text[i + 1] != '\\' && text[i + 1] != 'n')) {
            *error = "a backslash stands before neither a backslash nor n";
            return false;
        }
        *out += text[++i] == 'n' ? '\n' : '\\';
    }
    // The limit applies to the decoded text, where an escape counts as one character.
    if (out->size() > kTextLimit) {
        *error = "the text is longer than 1000 characters";
        return false;
    }
    return true;
}

// Reads a line's blank-separated fields one by one; the text field is the rest of the line.
class Fields {
public:
    explicit Fields(const std::string& line) : line_(line) {}

    // Stops at the blank after the word without consuming it; Rest relies on that to drop exactly
    // one blank.
    bool Word(std::string* word) {
        while (at_ < line_.size() && line_[at_] == ' ')
            ++at_;
        const size_t start = at_;
        while (at_ < line_.size() && line_[at_] != ' ')
            ++at_;
        *word = line_.substr(start, at_ - start);
        return !word->empty();
    }
    bool Number(long lowest, long highest, long* value) {
        std::string word;
        if (!Word(&word))
            return false;
        const char* begin = word.c_str();
        char* end = nullptr;
        errno = 0;
        const long read = std::strtol(begin, &end, 10);
        // strtol alone would let too much through: `*end` refuses "5x" and a lone "-", errno
        // refuses a number too big for long, and the test of the first character refuses "+5".
        // `value` is written only on success.
        if (errno != 0 || *end != 0 || read < lowest || read > highest ||
            !(begin[0] == '-' || (begin[0] >= '0' && begin[0] <= '9')))
            return false;
        *value = read;
        return true;
    }
    bool Coordinate(int32_t* value) {
        long read = 0;
        if (!Number(-DrwCoordinateLimit, DrwCoordinateLimit, &read))
            return false;
        *value = static_cast<int32_t>(read);
        return true;
    }
    bool Point(LPNT* point) { return Coordinate(&point->v) && Coordinate(&point->h); }
    // Everything after the one blank that follows the last field; empty when nothing follows.
    std::string Rest() {
        // Dropping one blank and no more keeps blanks that belong to the text: two blanks before
        // R1 give " R1".
        if (at_ < line_.size() && line_[at_] == ' ')
            ++at_;
        return at_ < line_.size() ? line_.substr(at_) : std::string();
    }
    bool AtEnd() {
        while (at_ < line_.size() && line_[at_] == ' ')
            ++at_;
        return at_ == line_.size();
    }

private:
    // A reference, not a copy: the line must outlive the Fields object.
    const std::string& line_;
    size_t at_ = 0;
};

// Takes both cases, though the writer produces lower case only; -1 marks anything else.
int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Good for one pass: the stream and the line count only move forward, so each text needs a new
// Reader.
class Reader {
public:
    explicit Reader(const std::string& text) : in_(text) {}

    bool Read(DrwDesign* design, std::string* error) {
        std::string line;
        // Blank and comment lines may come before the signature here, but the signature line
        // itself must match exactly.
        if (!next(&line) || line != DrwFormatSignature)
            return fail(error, "this is not a Drawing design");
        bool ended = false;
        // Reading goes on after "end" so that further content is noticed; blank lines and comments
        // there do no harm.
        while (next(&line)) {
            if (ended)
                return fail(error, "the design goes on after its end");
            if (line == "end") {
                ended = true;
                continue;
            }
            if (design->elements.size() == kElementLimit)
                return fail(error, "the design holds more than 100000 elements");
            DrwElement element;
            std::string problem;
            if (!element_(line, &element, &problem))
                return fail(error, problem);
            design->elements.push_back(std::move(element));
        }
        if (!ended)
            return fail(error, "the design has no end: the file is cut short");
        return true;
    }

private:
    // The next line that is neither empty nor a comment, without its line end.
    bool next(std::string* line) {
        while (std::getline(in_, *line)) {
            // Skipped lines are counted too, so the number in a message matches what a text editor
            // shows.
            ++number_;
            if (!line->empty() && line->back() == '\r')
                line->pop_back();
            if (!line->empty() && (*line)[0] != '#')
                return true;
        }
        return false;
    }
    bool fail(std::string* error, const std::string& what) {
        *error = number_ > 0 ? "line " + std::to_string(number_) + ": " + what : what;
        return false;
    }

    bool element_(const std::string& line, DrwElement* e, std::string* problem) {
        Fields fields(line);
        std::string keyword;
        // The result can be ignored: a line of blanks leaves the keyword empty, which matches no
        // element and ends in the last error below.
        fields.Word(&keyword);
        if (keyword == "part") {
            std::string kind;
            long turns = 0;
            long mirrored = 0;
            if (!fields.Word(&kind) || !partKind(kind, &e->kind)) {
                *problem = "a part is a resistor, a capacitor or a ground";
                return false;
            }
            if (!fields.Point(&e->at) || !fields.Number(0, 3, &turns) ||
                !fields.Number(0, 1, &mirrored)) {
                *problem = "a part needs its place, its turns (0 to 3) and 0 or 1 for mirrored";
                return false;
            }
            e->turns = static_cast<short>(turns);
            e->mirrored = mirrored != 0;
            // An empty reference is accepted for a part, unlike the text of a label.
            return unescaped(fields.Rest(), &e->text, problem);
        }
        if (keyword == "wire") {
            e->kind = DrwKind::Wire;
            if (!fields.Point(&e->at) || !fields.Point(&e->to) || !fields.AtEnd()) {
                *problem = "a wire is its two ends and nothing more";
                return false;
            }
            return true;
        }
        if (keyword == "label") {
            e->kind = DrwKind::Label;
            long turns = 0;
            if (!fields.Point(&e->at) || !fields.Number(0, 3, &turns)) {
                *problem = "a label needs its place and its turns (0 to 3)";
                return false;
            }
            e->turns = static_cast<short>(turns);
            if (!unescaped(fields.Rest(), &e->text, problem))
                return false;
            if (e->text.empty()) {
                *problem = "a label needs a text";
                return false;
            }
            return true;
        }
        if (keyword == "picture") {
            e->kind = DrwKind::Picture;
            long size = 0;
            // The size is at least 1, so a picture is always followed by at least one data line.
            if (!fields.Point(&e->at) || !fields.Number(1, kPictureLimit, &size) ||
                !fields.AtEnd()) {
                *problem = "a picture needs its place and its size (at most 4 MiB)";
                return false;
            }
            return data(static_cast<size_t>(size), &e->pict, problem);
        }
        *problem = "'" + keyword + "' is not an element of a design";
        return false;
    }

    // The picture's bytes from the data lines after it, exactly `size` of them.
    bool data(size_t size, std::vector<unsigned char>* bytes, std::string* problem) {
        bytes->clear();
        std::string line;
        while (bytes->size() < size) {
            // next skips blank lines and comments between data lines as well. A line shorter than
            // "data " compares as different and ends the picture with an error.
            if (!next(&line) || line.compare(0, 5, "data ") != 0) {
                *problem = "the picture's data lines end before its size";
                return false;
            }
            const std::string hex = line.substr(5);
            // The loop condition keeps the subtraction from wrapping below zero. With 8 bytes
            // still due, a line of 18 digits is refused because it would bring 9.
            if (hex.size() % 2 != 0 || hex.size() / 2 > size - bytes->size()) {
                *problem = "a data line does not hold whole bytes of the picture";
                return false;
            }
            for (size_t i = 0; i < hex.size(); i += 2) {
                const int high = hexDigit(hex[i]);
                const int low = hexDigit(hex[i + 1]);
                if (high < 0 || low < 0) {
                    *problem = "a data line holds something other than hexadecimal digits";
                    return false;
                }
                bytes->push_back(static_cast<unsigned char>(high * 16 + low));
            }
        }
        return true;
    }

    std::istringstream in_;
    int number_ = 0;
};

} // namespace

std::string DrwDesignWrite(const DrwDesign& design) {
    static const char digits[] = "0123456789abcdef";
    std::ostringstream out;
    out << DrwFormatSignature << "\n";
    for (const DrwElement& e : design.elements) {
        switch (e.kind) {
        case DrwKind::Resistor:
        case DrwKind::Capacitor:
        case DrwKind::Ground:
            // The mask keeps the turns within the 0 to 3 that the reader insists on. An empty
            // reference leaves a blank at the end of the line, which Rest swallows.
            out << "part " << partName(e.kind) << ' ' << e.at.v << ' ' << e.at.h << ' '
                << (e.turns & 3) << ' ' << (e.mirrored ? 1 : 0) << ' ' << escaped(e.text) << "\n";
            break;
        case DrwKind::Wire:
            out << "wire " << e.at.v << ' ' << e.at.h << ' ' << e.to.v << ' ' << e.to.h << "\n";
            break;
        case DrwKind::Label:
            out << "label " << e.at.v << ' ' << e.at.h << ' ' << (e.turns & 3) << ' '
                << escaped(e.text) << "\n";
            break;
        case DrwKind::Picture:
            out << "picture " << e.at.v << ' ' << e.at.h << ' ' << e.pict.size() << "\n";
            // A picture of 40 bytes gives two lines, one of 32 bytes and one of 8.
            for (size_t i = 0; i < e.pict.size(); i += kDataLineBytes) {
                out << "data ";
                // The high half of a byte goes first, so 79 is written as 4f and read back as 4 *
                // 16 + 15.
                for (size_t j = i; j < e.pict.size() && j < i + kDataLineBytes; ++j)
                    out << digits[e.pict[j] >> 4] << digits[e.pict[j] & 15];
                out << "\n";
            }
            break;
        }
    }
    out << "end\n";
    return out.str();
}

bool DrwDesignRead(const std::string& text, DrwDesign* design, std::string* error) {
    // Reading goes into a local design that is moved out only on success; this is what leaves the
    // caller's design untouched on an error.
    DrwDesign read;
    if (!Reader(text).Read(&read, error))
        return false;
    *design = std::move(read);
    return true;
}

// The character after the signature is checked so that "zelkor-design 12" does not pass for
// version 1. Nothing further is examined, so DrwDesignRead can still refuse the text.
bool DrwDesignLooksLike(const std::string& bytes) {
    const std::string signature = DrwFormatSignature;
    return bytes.compare(0, signature.size(), signature) == 0 &&
           (bytes.size() == signature.size() || bytes[signature.size()] == '\n' ||
            bytes[signature.size()] == '\r');
}
