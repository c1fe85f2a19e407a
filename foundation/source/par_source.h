// The reader of text for the modules' own parsers. It reads a whole text file into a RamArray,
// or takes an array the caller filled, and delivers it character by character, grouped into
// statements: text between braces is a comment (braces nest, comments may span lines),
// control characters come as blanks, and a statement ends at the terminator, the line end in
// line mode and the semicolon otherwise. Tokens, numbers, positioning and a one-step backspace
// sit on top of the character level.
#pragma once

#include <cstdint>

#include "foundation/base/zk_types.h"

class FilePath;
class RamArray;

// A set of characters: c (0 to 127) is a member when bit c % 16 of word c / 16 is set. A set
// defined by an empty text has `any` 1 and stands for every character. Bytes above 127 are
// never members.
struct ParCharSet {
    uint16_t members[8];
    short any;
};

// The reading mode of ParOpen: 1 is line mode (the line end ends a statement); any other value
// makes the semicolon the terminator.
enum ParMode : int32_t { ParModeStatement = 0, ParModeLine = 1 };

// The virtual slot order is frozen: module libraries are built against it.
class ParSource {
public:
    // A new reader is closed: it delivers nothing until ParOpen.
    explicit ParSource(TskVezoModule* module);
    // Destroys the text when the reader read it from a file and was not closed.
    virtual ~ParSource();

    ParSource(const ParSource&) = delete;
    ParSource& operator=(const ParSource&) = delete;

    // Closes the reader, then takes `text` when it is not null (the caller keeps owning it) or
    // reads the file. For a file without a base name, or with a nonzero `ask`, the user chooses
    // the file in the open dialog (type "txt", filter "Text Files;txt;txt"); a cancelled dialog
    // fails. Returns 0, or -1 when the file could not be read; the reader then stays closed.
    // `reserved` has no effect.
    virtual short ParOpen(FilePath* file, short ask, RamArray* text, ParMode mode, short reserved,
                          short keepControls);
    // Destroys the text when it was read from a file, forgets it; every step then delivers
    // nothing.
    virtual void ParClose();
    // Makes the characters of the text (at most `capacity` bytes) the members of the set; an
    // empty text makes the set of every character.
    virtual void ParCharSetInit(ParCharSet* set, const char* characters, short capacity);
    // The next byte as it is: braces, terminators and control characters included.
    virtual void ParCharNextEscape();
    // The next character of the statement; 0 at its end.
    virtual void ParCharNext();
    virtual char ParCharCurrent();
    // 1 at the end of the statement or of the text.
    virtual short ParStmtEnd();
    virtual short ParFileEnd();
    // Skips to the end of the statement and reads the first character of the next one.
    virtual void ParStmtNext();
    // The offset of the current character.
    virtual int32_t ParTell();
    // Reads on from the offset (cut to the text's length; a negative offset counts as 0). The
    // comment depth is kept.
    virtual void ParSeek(int32_t offset);
    // Back to where the last read operation began.
    virtual void ParBackspace();
    virtual void ParBlanksSkip();
    // Skips blanks, then reads up to `maximum` characters of the set into the buffer (which has
    // room for `maximum` characters and a terminator). Returns 1 when it read at least one; the
    // character that stopped the token stays current.
    virtual short ParToken(char* buffer, ParCharSet set, short maximum);
    // A decimal number of the number set. 0, and the value untouched, when there is none.
    virtual short ParShort(short* value);
    // A number of the number set, decimal or with the suffix 'H' (hexadecimal) or 'B' (binary).
    virtual short ParLong(int32_t* value);
    // "-0123456789ABCDEFH".
    virtual ParCharSet* ParCharsNumGet();
    // Letters, digits, '/' and '_'.
    virtual ParCharSet* ParCharsSrcNameGet();
    // Every character.
    virtual ParCharSet* ParCharsAllGet();

private:
    enum StepForm { StepStatement, StepRaw };
    inline void step(StepForm form);
    short readFile(FilePath* file, short ask);
    void setInit(ParCharSet* set, const char* characters, short capacity);
    char fetch(uint32_t offset);
    void forgetBlock();

    TskVezoModule* module;
    short statementEnd;
    short fileEnd;
    ParCharSet sourceNameSet;
    ParCharSet allSet;
    ParCharSet numberSet;
    int32_t position;
    int32_t tokenStart;
    RamArray* source;
    short ownsSource;
    uint32_t length;
    char terminator;
    short commentDepth;
    short keepControls;
    short content;
    short commentSeen;
    // Kept apart from the two end flags, which are read together right after it is written.
    char current;
    // The text's block that holds the last byte read, so that reading goes through the array
    // only once a block: its bytes, its first offset, its length, and the block size.
    const char* blockData;
    uint32_t blockFirst;
    uint32_t blockLength;
    uint32_t blockSize;
};
