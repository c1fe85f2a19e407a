// The text form of a resource source: tokens, statements, and the files they name.
#include <cctype>
#include <fstream>
#include <map>
#include <sstream>

#include "zkrc_model.h"

namespace zkrc {

namespace {

// Turns source text into the model in a single pass. The lexer hands out one token at a time, and
// the parser holds exactly one token of look-ahead, chooses a method by the statement's first word
// and collects the results in one Source. Range and duplicate checks happen while parsing; the
// checks that depend on the image version wait until a whole source has been read, and run again
// after each merge. parseSource and parseText produce a model for a single source, and mergeSource
// joins several into one library.
struct Token {
    enum Kind { End, Word, Number, String, Open, Close };
    // next() returns a freshly built token when the text runs out, so End has to stay the initial
    // kind.
    Kind kind = End;
    std::string text; // words; the bytes of strings
    // Wide enough for both the negative values and the unsigned 32-bit values that the fields
    // accept.
    int64_t number = 0;
    int line = 0;
};

// Moves forward only and cannot push a token back. Lines are counted from 1 for messages.
class Lexer {
public:
    Lexer(const std::string& text, const std::string& name) : text(text), name(name) {}

    Token next() {
        skipBlanks();
        Token token;
        // Set after the blanks are skipped, so that a message names the line where the token
        // starts.
        token.line = line;
        if (at >= text.size())
            return token;
        char c = text[at];
        if (c == '{' || c == '}') {
            ++at;
            token.kind = c == '{' ? Token::Open : Token::Close;
            return token;
        }
        if (c == '"')
            return stringToken(token);
        // A minus sign always begins a number, as the language has no operators.
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '-')
            return numberToken(token);
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            size_t start = at;
            while (at < text.size() &&
                   (std::isalnum(static_cast<unsigned char>(text[at])) || text[at] == '_'))
                ++at;
            token.kind = Token::Word;
            token.text = text.substr(start, at - start);
            return token;
        }
        // fail never returns, so the function needs no return value here.
        fail(line, std::string("unexpected character '") + c + "'");
    }

    [[noreturn]] void fail(int where, const std::string& message) const {
        throw Error(name + ":" + std::to_string(where) + ": " + message);
    }

private:
    // Skips white space and comments. A comment stops before its newline, which the next round
    // then counts.
    void skipBlanks() {
        while (at < text.size()) {
            char c = text[at];
            if (c == '\n') {
                ++line;
                ++at;
            } else if (c == ' ' || c == '\t' || c == '\r') {
                ++at;
            } else if (c == '#') {
                while (at < text.size() && text[at] != '\n')
                    ++at;
            } else {
                break;
            }
        }
    }

    static int hexValue(char c) {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

    // Completes the token begun by next(), decoding escapes so that its text holds the final
    // bytes.
    Token stringToken(Token& token) {
        ++at;
        token.kind = Token::String;
        while (true) {
            // A string cannot run over a line end, so the line count needs no care here; long
            // strings are written as several adjacent ones.
            if (at >= text.size() || text[at] == '\n')
                fail(token.line, "unterminated string");
            char c = text[at++];
            if (c == '"')
                break;
            if (c != '\\') {
                token.text += c;
                continue;
            }
            if (at >= text.size())
                fail(token.line, "unterminated string");
            char e = text[at++];
            switch (e) {
            case 'n':
                token.text += '\n';
                break;
            case 't':
                token.text += '\t';
                break;
            case 'r':
                token.text += '\r';
                break;
            case '0':
                // Adds a single zero byte and takes no further digits: \012 gives a zero byte and
                // then the characters 12.
                token.text += '\0';
                break;
            case '\\':
            case '"':
                token.text += e;
                break;
            case 'x': {
                // Exactly two digits are used, so \x414 is the letter A followed by the character
                // 4. Both positions are tested against the end of the text first.
                int high = at < text.size() ? hexValue(text[at]) : -1;
                int low = at + 1 < text.size() ? hexValue(text[at + 1]) : -1;
                if (high < 0 || low < 0)
                    fail(token.line, "\\x needs two hexadecimal digits");
                token.text += char(high * 16 + low);
                at += 2;
                break;
            }
            default:
                fail(token.line, std::string("unknown escape \\") + e);
            }
        }
        return token;
    }

    // Reads decimal or 0x numbers with an optional minus sign. A leading zero does not mean octal:
    // 010 is ten.
    Token numberToken(Token& token) {
        size_t start = at;
        bool negative = text[at] == '-';
        if (negative)
            ++at;
        int base = 10;
        if (at + 1 < text.size() && text[at] == '0' &&
            (text[at + 1] == 'x' || text[at + 1] == 'X')) {
            base = 16;
            at += 2;
        }
        int64_t value = 0;
        size_t digits = 0;
        while (at < text.size()) {
            int digit = hexValue(text[at]);
            // hexValue also knows the letters, so comparing with the base is what stops a decimal
            // number at one.
            if (digit < 0 || digit >= base)
                break;
            value = value * base + digit;
            // Testing after each digit keeps the value at 32 bits before the next multiplication,
            // so the 64-bit arithmetic cannot overflow however many digits follow.
            if (value > 0xFFFFFFFFll)
                fail(token.line, "number too large: " + text.substr(start, at - start + 1));
            ++at;
            ++digits;
        }
        // Refuses `-` and `0x` without digits, and numbers that run into letters such as 12ab,
        // which would otherwise be split into a number and a word.
        if (digits == 0 ||
            (at < text.size() &&
             (std::isalnum(static_cast<unsigned char>(text[at])) || text[at] == '_')))
            fail(token.line, "malformed number");
        token.kind = Token::Number;
        token.number = negative ? -value : value;
        return token;
    }

    // Only referenced, so the text has to outlive the lexer.
    const std::string& text;
    std::string name;
    size_t at = 0;
    int line = 1;
};

// Checks that depend on the image's version, which may be given anywhere in the sources.
void checkSource(const Source& source) {
    for (const ImageResource& resource : source.image) {
        for (const WindowEntry& entry : resource.window) {
            if (source.version == 3) {
                // Tests whether a font was written, not its value, so even `font 0` is an error in
                // version 3.
                if (entry.hasFont)
                    throw Error(entry.place + ": version 3 entries have no font field");
                if (entry.flags > 0xFFFF)
                    throw Error(entry.place + ": version 3 flags are 16 bits");
                if (entry.kind == KindTextEdit && entry.style > 0xFFFF)
                    throw Error(entry.place + ": version 3 styles are 16 bits");
            } else if (entry.hasVersion3Trailer) {
                throw Error(entry.place + ": family and aux belong to version 3 images");
            }
        }
    }
}

// The position is the kind number, in the same order as the table used for printing. A name here
// must not also be an attribute word, because windowEntry ends an entry when it meets a kind name.
const char* const kindNames[] = {
    "document", "plain",    "double",   "noborder",   "modal",    "modeless", "button",
    "radio",    "checkbox", "hscroll",  "vscroll",    "edit",     "text",     "listbox",
    "textedit", "icon",     "listedit", "listbutton", "groupbox",
};

// Recursive descent over the tokens. Between calls `token` is the first one not yet consumed, and
// each method leaves it just past what it has read. The first error throws and ends the parse.
class Parser {
public:
    Parser(const std::string& text, const std::string& name, const std::string& folder)
        : lexer(text, name), name(name), folder(folder) {
        // Loads the first token, which the other methods expect to find; by now all members have
        // been built.
        advance();
    }

    Source parse() {
        while (token.kind != Token::End) {
            std::string word = expectWord("a statement");
            if (word == "version") {
                // May come after the statements it affects, since nothing is encoded during
                // parsing.
                source.version = uint16_t(number16());
                source.imageDeclared = true;
            } else if (word == "magic") {
                source.magic = number32();
                source.imageDeclared = true;
            } else if (word == "menu") {
                menuStatement();
            } else if (word == "window") {
                windowStatement();
            } else if (word == "resource") {
                resourceStatement();
            } else if (word == "string") {
                // Strings and custom data may be written inline or taken from a file; bitmaps and
                // icons come from files only.
                libraryStatement(KindString, false);
            } else if (word == "bitmap") {
                libraryStatement(KindBitmap, true);
            } else if (word == "icon") {
                libraryStatement(KindIcon, true);
            } else if (word == "data") {
                libraryStatement(KindCustom, false);
            } else {
                fail("unknown statement '" + word + "'");
            }
        }
        // Has to follow the loop, because the version may be the last statement.
        checkSource(source);
        return source;
    }

private:
    void advance() { token = lexer.next(); }

    [[noreturn]] void fail(const std::string& message) const { lexer.fail(token.line, message); }

    std::string place() const { return name + ":" + std::to_string(token.line); }

    std::string expectWord(const char* what) {
        if (token.kind != Token::Word)
            fail(std::string("expected ") + what);
        // Copied first, since advance() overwrites the current token.
        std::string word = token.text;
        advance();
        return word;
    }

    bool isWord(const char* word) const { return token.kind == Token::Word && token.text == word; }

    // Checks the range before moving on, so that the message names the line of the number itself.
    int64_t number(int64_t low, int64_t high, const char* what) {
        if (token.kind != Token::Number)
            fail(std::string("expected ") + what);
        int64_t value = token.number;
        if (value < low || value > high)
            fail(std::string(what) + " out of range");
        advance();
        return value;
    }

    // 16-bit fields take -32768 to 65535; negative values are stored in two's complement.
    uint16_t number16(const char* what = "a number") {
        // Masking gives the stored bits: -1 becomes 65535 and -32768 becomes 32768.
        return uint16_t(number(-32768, 65535, what) & 0xFFFF);
    }
    // Takes -2147483648 to 4294967295, so -1 and 0xFFFFFFFF mean the same value.
    uint32_t number32(const char* what = "a number") {
        return uint32_t(number(-2147483648ll, 0xFFFFFFFFll, what) & 0xFFFFFFFFu);
    }

    // A string, or adjacent strings joined.
    std::string text(const char* what) {
        if (token.kind != Token::String)
            fail(std::string("expected ") + what);
        std::string joined;
        // Joining has no separator, and the strings may stand on different lines. The loop runs at
        // least once, so an empty string is accepted while a missing one is an error.
        while (token.kind == Token::String) {
            joined += token.text;
            advance();
        }
        return joined;
    }

    std::string readFile(const std::string& file) {
        // A path from the root is used as written; others are taken from the source's folder and
        // not from the working directory.
        std::string path = !file.empty() && file[0] == '/' ? file : folder + "/" + file;
        std::ifstream in(path, std::ios::binary);
        if (!in)
            fail("cannot read '" + path + "'");
        std::ostringstream bytes;
        bytes << in.rdbuf();
        // Recorded once the file has been opened, for the dependency list that run() writes.
        source.inputs.push_back(path);
        return bytes.str();
    }

    // Bytes written inline as strings or taken from a file.
    std::string content() {
        // The bare word `file` selects a file; in quotes the same letters would be content.
        if (isWord("file")) {
            advance();
            return readFile(text("a file name"));
        }
        return text("a string or 'file'");
    }

    void open() {
        if (token.kind != Token::Open)
            fail("expected '{'");
        advance();
    }

    Extension extension() {
        Extension ext;
        ext.tag = number16("an extension tag");
        ext.bytes = text("the extension's bytes");
        // The limit applies to the joined strings, because the image stores the length in 16 bits.
        if (ext.bytes.size() > 65535)
            fail("extension too long");
        return ext;
    }

    // Refuses a type and number already used in this source, whatever statement gave it: `resource
    // 0 5` collides with `menu 5`, as menus are type 0.
    void addImage(ImageResource resource) {
        for (const ImageResource& other : source.image) {
            if (other.type == resource.type && other.number == resource.number)
                fail("image resource of type " + std::to_string(resource.type) + " number " +
                     std::to_string(resource.number) + " already defined at " + other.place);
        }
        source.image.push_back(std::move(resource));
    }

    void menuStatement() {
        ImageResource resource;
        resource.place = place();
        resource.form = ImageResource::Menu;
        resource.type = TypeMenu;
        resource.number = number16("a menu number");
        open();
        // menuLevel also consumes the closing brace.
        resource.menu = menuLevel();
        addImage(std::move(resource));
    }

    // Reads items up to and including the '}'. The caller has already consumed the '{', which lets
    // top-level menus and sub-menus share this method.
    std::vector<MenuItem> menuLevel() {
        std::vector<MenuItem> items;
        while (token.kind != Token::Close) {
            if (token.kind == Token::End)
                fail("missing '}'");
            std::string word = expectWord("'item', 'separator' or '}'");
            MenuItem item;
            if (word == "separator") {
                // These two values, with everything else left at its default, are what isSeparator
                // looks for when printing.
                item.tag = SeparatorTag;
                item.flags = MenuSeparator;
            } else if (word == "item") {
                item.tag = number16("an item tag");
                item.text = text("the item's text");
                menuAttributes(item);
            } else {
                fail("expected 'item', 'separator' or '}'");
            }
            // Tested before adding, so exactly 65535 items are allowed, the most a 16-bit count
            // can hold.
            if (items.size() == 65535)
                fail("too many items");
            items.push_back(std::move(item));
        }
        advance();
        return items;
    }

    // Reads attributes in any order, then an optional block. An unknown word ends the loop without
    // being consumed: it is either the start of the next item or an error that menuLevel reports.
    void menuAttributes(MenuItem& item) {
        while (token.kind == Token::Word) {
            // Refers into the current token, so it must not be read after advance() within a
            // branch.
            const std::string& word = token.text;
            if (word == "key") {
                advance();
                item.key = number16("a key");
            } else if (word == "flags") {
                advance();
                uint16_t flags = number16("flags");
                // The encoder derives this bit from the block, so a hand-written one could
                // contradict the structure.
                if (flags & MenuSubMenu)
                    fail("flag 0x10 (sub-menu) follows from a '{' block; do not give it");
                // Flags accumulate: `flags 0x8 disabled` gives 0x9.
                item.flags |= flags;
            } else if (word == "disabled") {
                advance();
                item.flags |= MenuDisabled;
            } else if (word == "checkable") {
                advance();
                item.flags |= MenuCheckable;
            } else if (word == "checked") {
                advance();
                item.flags |= MenuChecked;
            } else if (word == "ext") {
                advance();
                item.extensions.push_back(extension());
            } else {
                break;
            }
        }
        if (token.kind == Token::Open) {
            advance();
            // Set even for an empty block, so `{ }` is kept as a sub-menu without items.
            item.hasSub = true;
            item.sub = menuLevel();
        }
    }

    void windowStatement() {
        ImageResource resource;
        resource.place = place();
        resource.form = ImageResource::Window;
        resource.type = TypeWindow;
        resource.number = number16("a window number");
        open();
        while (token.kind != Token::Close) {
            if (token.kind == Token::End)
                fail("missing '}'");
            // The entry count in the image is 16 bits wide.
            if (resource.window.size() == 65535)
                fail("too many entries");
            resource.window.push_back(windowEntry());
        }
        advance();
        addImage(std::move(resource));
    }

    // Reads a kind and its attributes. Nothing separates entries, so an entry ends at `kind`, at a
    // kind name, or at a token that is not a word.
    WindowEntry windowEntry() {
        WindowEntry entry;
        entry.place = place();
        std::string word = expectWord("an entry kind or '}'");
        if (word == "kind") {
            entry.kind = number16("a kind");
        } else {
            bool known = false;
            // Gives the position of the name as the kind, so `textedit` becomes 14. Kinds without
            // a name are written by number, as in `kind 19`.
            for (uint16_t kind = 0; kind < sizeof(kindNames) / sizeof(kindNames[0]); ++kind) {
                if (word == kindNames[kind]) {
                    entry.kind = kind;
                    known = true;
                }
            }
            if (!known)
                fail("unknown entry kind '" + word + "'");
        }
        bool trailer14 = false;
        bool trailer19 = false;
        while (token.kind == Token::Word) {
            // A copy, because the token is replaced before the comparisons below.
            std::string attribute = token.text;
            if (attribute == "kind")
                break;
            // Tested before the attributes, so the word `text` starts a new entry of that kind and
            // cannot serve as an attribute.
            bool isKind = false;
            for (const char* kindName : kindNames)
                isKind = isKind || attribute == kindName;
            if (isKind)
                break;
            advance();
            if (attribute == "id") {
                entry.id = number16("an id");
            } else if (attribute == "at") {
                // All four numbers are required, in this order.
                entry.left = number16("left");
                entry.top = number16("top");
                entry.width = number16("width");
                entry.height = number16("height");
            } else if (attribute == "extra") {
                entry.extra = number16("extra");
            } else if (attribute == "flags") {
                // Read as 32 bits whatever the version, which may not be known yet; checkSource
                // applies the narrower version 3 limit later.
                entry.flags = number32("flags");
            } else if (attribute == "units") {
                entry.units = number16("units");
            } else if (attribute == "font") {
                entry.font = number16("a font number");
                entry.hasFont = true;
            } else if (attribute == "title") {
                entry.title = text("the title");
                if (entry.title.size() > 65535)
                    fail("title too long");
            } else if (attribute == "ext") {
                entry.extensions.push_back(extension());
            } else if (attribute == "style") {
                entry.style = number32("a style");
                // Notes that the attribute was written at all, so even `value 0` is refused on a
                // button, where the encoder would drop it.
                trailer14 = true;
            } else if (attribute == "value") {
                entry.value = number16("a value");
                trailer14 = true;
            } else if (attribute == "limit") {
                entry.limit = number16("a limit");
                trailer14 = true;
            } else if (attribute == "family" || attribute == "aux") {
                if (attribute == "family") {
                    entry.family = number16("a family");
                } else {
                    entry.aux1 = number16("a value");
                    entry.aux2 = number16("a value");
                }
                trailer14 = true;
                entry.hasVersion3Trailer = true;
            } else if (attribute == "trailer") {
                // Takes exactly three numbers, one for each element.
                for (uint16_t& value : entry.trailer)
                    value = number16("a trailer value");
                trailer19 = true;
            } else {
                fail("unknown entry attribute '" + attribute + "'");
            }
        }
        // Only these kinds have the trailers in the image; on others the values would be lost
        // without a message.
        if (trailer14 && entry.kind != KindTextEdit)
            fail("style, value, limit, family and aux belong to textedit entries");
        if (trailer19 && entry.kind != KindTrailer19)
            fail("trailer belongs to entries of kind 19");
        return entry;
    }

    // The bytes are stored as given. Even types 0 and 5 are not decoded here, which lets a dump
    // carry menus and windows that could not be read.
    void resourceStatement() {
        ImageResource resource;
        resource.place = place();
        resource.form = ImageResource::Raw;
        resource.type = number16("a resource type");
        resource.number = number16("a resource number");
        resource.raw = content();
        addImage(std::move(resource));
    }

    void libraryStatement(uint16_t kind, bool fromFile) {
        LibraryResource resource;
        resource.place = place();
        resource.kind = kind;
        resource.number = number16("a resource number");
        resource.bytes = fromFile ? readFile(text("a file name")) : content();
        // Numbers are separate for each kind, so string 1 and bitmap 1 can exist together.
        for (const LibraryResource& other : source.library) {
            if (other.kind == kind && other.number == resource.number)
                fail("resource already defined at " + other.place);
        }
        source.library.push_back(std::move(resource));
    }

    Lexer lexer;
    std::string name;
    std::string folder;
    Token token;
    Source source;
};

} // namespace

// The lexer refers to the caller's text, which is enough because the parser lives only for this
// statement.
Source parseText(const std::string& text, const std::string& name, const std::string& folder) {
    return Parser(text, name, folder).parse();
}

// The sources count as one library, so a resource may be defined in only one of them. An error
// leaves `into` partly merged, and it should not be used after that.
void mergeSource(Source& into, const Source& other) {
    if (other.imageDeclared) {
        // Only two explicit declarations can conflict. A source that is silent about both holds
        // the defaults and accepts whatever the others declare.
        if (into.imageDeclared && (into.version != other.version || into.magic != other.magic))
            throw Error("the sources give different image versions or magics");
        into.version = other.version;
        into.magic = other.magic;
        into.imageDeclared = true;
    }
    for (const ImageResource& resource : other.image) {
        for (const ImageResource& existing : into.image) {
            // Each source has been checked for its own duplicates, so this looks for clashes
            // between them; the message names both places.
            if (existing.type == resource.type && existing.number == resource.number)
                throw Error(resource.place + ": image resource of type " +
                            std::to_string(resource.type) + " number " +
                            std::to_string(resource.number) + " already defined at " +
                            existing.place);
        }
        into.image.push_back(resource);
    }
    for (const LibraryResource& resource : other.library) {
        for (const LibraryResource& existing : into.library) {
            if (existing.kind == resource.kind && existing.number == resource.number)
                throw Error(resource.place + ": resource already defined at " + existing.place);
        }
        into.library.push_back(resource);
    }
    into.inputs.insert(into.inputs.end(), other.inputs.begin(), other.inputs.end());
    // The version can change what is valid: a source using `font` passes alone under the default
    // version 4, and fails here once it joins a version 3 source.
    checkSource(into);
}

// Uses the path as given as the name in messages. The source itself is not added to the inputs;
// run() lists it separately.
Source parseSource(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw Error("cannot read '" + path + "'");
    std::ostringstream text;
    text << in.rdbuf();
    size_t slash = path.rfind('/');
    // `res/app.rc` gives the folder `res`, and a bare `app.rc` gives the current folder.
    std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
    // A source directly under the root, such as `/app.rc`, leaves nothing before the slash.
    if (folder.empty())
        folder = "/";
    return parseText(text.str(), path, folder);
}

} // namespace zkrc
