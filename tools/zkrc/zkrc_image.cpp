// The binary resource image: writing it, reading it back, and its text form.
#include <algorithm>
#include <cstdio>
#include <map>

#include "zkrc_model.h"

namespace zkrc {

namespace {

// Converts between the resource model, the binary image and the text form. encodeImage serialises
// each resource into a body, then writes a 12-byte header, a sorted index and the bodies, all
// big-endian. decodeImage walks that index and tries to read menus and windows into structures,
// leaving as raw bytes whatever does not fit. printSource writes the model as statements the
// parser accepts. The writer, the reader and the printer handle the same fields, so a change of
// layout has to be made in all three, separately for version 3 and the other versions.
const uint32_t HeaderSize = 12;
const uint32_t IndexEntrySize = 12;
const uint32_t ImageMaxSize = 65535;

// Appends the high byte first: 300 is 0x012C and becomes the bytes 01 2C.
void be16(std::string& out, uint16_t value) {
    out += char(value >> 8);
    out += char(value & 0xFF);
}

void be32(std::string& out, uint32_t value) {
    be16(out, uint16_t(value >> 16));
    be16(out, uint16_t(value & 0xFFFF));
}

// Writes a 16-bit length and then the bytes, with no terminator. The length is cut to 16 bits but
// the whole text is still appended, so a text above 65535 bytes pushes the image over its limit
// and encodeImage throws.
void string16(std::string& out, const std::string& text) {
    be16(out, uint16_t(text.size()));
    out += text;
}

// A count, then a tag and a counted byte string for each extension. An empty list still takes its
// two count bytes.
void extensions(std::string& out, const std::vector<Extension>& list) {
    be16(out, uint16_t(list.size()));
    for (const Extension& ext : list) {
        be16(out, ext.tag);
        string16(out, ext.bytes);
    }
}

// Writes one level of a menu depth first: each item is followed at once by its whole sub-menu, if
// it has one, before the next item of the level.
void menuLevel(std::string& out, const std::vector<MenuItem>& items) {
    be16(out, uint16_t(items.size()));
    for (const MenuItem& item : items) {
        be16(out, item.tag);
        be16(out, item.key);
        // The sub-menu bit is derived from hasSub and not taken from flags, because the reader
        // relies on it to know that a nested level follows. Flags 0x01 with a sub-menu are stored
        // as 0x11.
        be16(out, uint16_t(item.hasSub ? item.flags | MenuSubMenu : item.flags & ~MenuSubMenu));
        string16(out, item.text);
        extensions(out, item.extensions);
        if (item.hasSub)
            menuLevel(out, item.sub);
    }
}

// A bounds-checked reader over one resource's bytes.
class Reader {
public:
    // Keeps a reference, so the string must outlive the reader and stay unchanged while it is
    // being read.
    explicit Reader(const std::string& bytes) : bytes(bytes) {}
    bool u16(uint16_t& value) {
        // The position never passes the end, so this unsigned subtraction cannot wrap; the same
        // holds for the checks in u32 and string16.
        if (bytes.size() - at < 2)
            return false;
        // Going through uint8_t stops a byte of 0x80 or more from being sign-extended where char
        // is signed.
        value = uint16_t((uint8_t(bytes[at]) << 8) | uint8_t(bytes[at + 1]));
        at += 2;
        return true;
    }
    bool u32(uint32_t& value) {
        uint16_t high = 0;
        uint16_t low = 0;
        // Asking for all four bytes first means a failed read does not leave the position in the
        // middle of the value.
        if (bytes.size() - at < 4 || !u16(high) || !u16(low))
            return false;
        value = (uint32_t(high) << 16) | low;
        return true;
    }
    bool string16(std::string& text) {
        uint16_t length = 0;
        // A failure here has already consumed the length; callers give up on the whole resource
        // then, so nothing is rewound.
        if (!u16(length) || bytes.size() - at < length)
            return false;
        text = bytes.substr(at, length);
        at += length;
        return true;
    }
    bool extensions(std::vector<Extension>& list) {
        uint16_t count = 0;
        if (!u16(count))
            return false;
        // A count larger than the data can hold ends at the first failed read, since each
        // extension takes at least four bytes.
        for (uint16_t i = 0; i < count; ++i) {
            Extension ext;
            if (!u16(ext.tag) || !string16(ext.bytes))
                return false;
            list.push_back(std::move(ext));
        }
        return true;
    }
    // Lets decodeImage refuse a body with bytes left over, which the decoded form could not
    // reproduce.
    bool done() const { return at == bytes.size(); }

private:
    const std::string& bytes;
    size_t at = 0;
};

// Mirror of menuLevel. On failure the list may be partly filled, and decodeImage clears it.
bool readMenuLevel(Reader& in, std::vector<MenuItem>& items, int depth) {
    uint16_t count = 0;
    // The depth limit bounds the recursion; a menu nested deeper than that is kept as raw bytes.
    if (depth > 1000 || !in.u16(count))
        return false;
    for (uint16_t i = 0; i < count; ++i) {
        MenuItem item;
        if (!in.u16(item.tag) || !in.u16(item.key) || !in.u16(item.flags) ||
            !in.string16(item.text) || !in.extensions(item.extensions))
            return false;
        // The stored bit moves into hasSub and is removed from flags, so that the model records it
        // once and the printer does not show it as a leftover flag.
        item.hasSub = (item.flags & MenuSubMenu) != 0;
        item.flags &= uint16_t(~MenuSubMenu);
        if (item.hasSub && !readMenuLevel(in, item.sub, depth + 1))
            return false;
        items.push_back(std::move(item));
    }
    return true;
}

// Mirror of encodeWindow. Version 3 stores flags in 16 bits and has no font; every other version
// number is read with 32-bit flags and a font.
bool readWindow(Reader& in, std::vector<WindowEntry>& entries, uint16_t version) {
    uint16_t count = 0;
    if (!in.u16(count))
        return false;
    for (uint16_t i = 0; i < count; ++i) {
        WindowEntry e;
        uint16_t flags16 = 0;
        bool fixed = in.u16(e.kind) && in.u16(e.id) && in.u16(e.left) && in.u16(e.top) &&
                     in.u16(e.width) && in.u16(e.height) && in.u16(e.extra);
        if (!fixed)
            return false;
        if (version == 3) {
            if (!in.u16(flags16) || !in.u16(e.units))
                return false;
            e.flags = flags16;
        } else {
            if (!in.u32(e.flags) || !in.u16(e.units) || !in.u16(e.font))
                return false;
            // The stored form cannot tell an absent font from font 0, so only a nonzero one counts
            // as given.
            e.hasFont = e.font != 0;
        }
        if (!in.string16(e.title) || !in.extensions(e.extensions))
            return false;
        // The kind alone decides whether a trailer follows, so it has to be read before the
        // position of the next entry is known.
        if (e.kind == KindTextEdit) {
            if (version == 3) {
                uint16_t style16 = 0;
                if (!in.u16(e.family) || !in.u16(e.aux1) || !in.u16(e.aux2) || !in.u16(style16) ||
                    !in.u16(e.value) || !in.u16(e.limit))
                    return false;
                // Version 3 styles are widened into the 32-bit field that both layouts share.
                e.style = style16;
                e.hasVersion3Trailer = true;
            } else if (!in.u32(e.style) || !in.u16(e.value) || !in.u16(e.limit)) {
                return false;
            }
        } else if (e.kind == KindTrailer19) {
            for (uint16_t& value : e.trailer) {
                if (!in.u16(value))
                    return false;
            }
        }
        entries.push_back(std::move(e));
    }
    return true;
}

// Does no bounds check of its own; decodeImage tests the header and the extent of the index before
// calling it.
uint16_t readBE16(const std::string& image, uint32_t at) {
    return uint16_t((uint8_t(image[at]) << 8) | uint8_t(image[at + 1]));
}

uint32_t readBE32(const std::string& image, uint32_t at) {
    return (uint32_t(readBE16(image, at)) << 16) | readBE16(image, at + 2);
}

// ---- The text form ----

std::string hex(uint32_t value) {
    char buffer[16];
    std::snprintf(buffer, sizeof(buffer), "0x%X", value);
    return buffer;
}

// A string literal; long byte strings are cut into several adjacent literals.
std::string quoted(const std::string& bytes, const std::string& indent = "", size_t width = 0) {
    std::string out = "\"";
    size_t column = 0;
    for (unsigned char c : bytes) {
        // The width is tested before a character is added, so an escape is never split between two
        // literals. A line may run slightly over: at column 63 a four-character escape still goes
        // in and makes it 67.
        if (width && column >= width) {
            out += "\"\n" + indent + "\"";
            column = 0;
        }
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
            column += 2;
        } else if (c == '\n') {
            out += "\\n";
            column += 2;
        } else if (c == '\t') {
            out += "\\t";
            column += 2;
        } else if (c >= 0x20 && c < 0x7F) {
            out += char(c);
            ++column;
        } else {
            char buffer[8];
            // The lexer takes exactly two digits after \x, so byte 01 followed by the letter A can
            // be written as \x01A without ambiguity. Carriage returns and zero bytes take this
            // form as well.
            std::snprintf(buffer, sizeof(buffer), "\\x%02X", c);
            out += buffer;
            column += 4;
        }
    }
    return out + "\"";
}

// The leading space lets the result be appended directly to an item or entry; an empty list adds
// nothing.
std::string extensionsText(const std::vector<Extension>& list) {
    std::string out;
    for (const Extension& ext : list)
        out += " ext " + std::to_string(ext.tag) + " " + quoted(ext.bytes);
    return out;
}

// True only if the item equals what the parser builds for the word `separator`. One that also has
// key 5 has to be printed as a full item, or the key would be lost.
bool isSeparator(const MenuItem& item) {
    return item.tag == SeparatorTag && item.key == 0 && item.flags == MenuSeparator &&
           item.text.empty() && item.extensions.empty() && !item.hasSub;
}

void printMenuLevel(std::string& out, const std::vector<MenuItem>& items,
                    const std::string& indent) {
    for (const MenuItem& item : items) {
        out += indent;
        if (isSeparator(item)) {
            out += "separator\n";
            continue;
        }
        out += "item " + std::to_string(item.tag) + " " + quoted(item.text);
        if (item.key)
            out += " key " + std::to_string(item.key);
        if (item.flags & MenuDisabled)
            out += " disabled";
        if (item.flags & MenuCheckable)
            out += " checkable";
        if (item.flags & MenuChecked)
            out += " checked";
        // What the three words cannot express is printed as a number: flags 0x29 give `disabled
        // flags 0x28`.
        uint16_t rest = uint16_t(item.flags & ~(MenuDisabled | MenuCheckable | MenuChecked));
        if (rest)
            out += " flags " + hex(rest);
        out += extensionsText(item.extensions);
        if (item.hasSub) {
            out += " {\n";
            // The sub-menu follows the item's attributes because the parser takes a block only
            // after them.
            printMenuLevel(out, item.sub, indent + "    ");
            out += indent + "}";
        }
        out += "\n";
    }
}

// The position in the table is the kind number: button is 6 and textedit is 14, which has to agree
// with KindTextEdit. The parser has a table of its own in the same order, and the two must change
// together or a dump would compile to other kinds.
const char* const kindNames[] = {
    "document", "plain",    "double",   "noborder",   "modal",    "modeless", "button",
    "radio",    "checkbox", "hscroll",  "vscroll",    "edit",     "text",     "listbox",
    "textedit", "icon",     "listedit", "listbutton", "groupbox",
};

// Prints one entry per line, leaving out fields that hold the value a fresh WindowEntry starts
// with, since parsing restores those.
void printWindow(std::string& out, const std::vector<WindowEntry>& entries, uint16_t version) {
    for (const WindowEntry& e : entries) {
        out += "    ";
        // Numbers past the table, such as 19, are written as `kind 19`, which the parser also
        // accepts.
        if (e.kind < sizeof(kindNames) / sizeof(kindNames[0]))
            out += kindNames[e.kind];
        else
            out += "kind " + std::to_string(e.kind);
        if (e.id)
            out += " id " + std::to_string(e.id);
        out += " at " + std::to_string(e.left) + " " + std::to_string(e.top) + " " +
               std::to_string(e.width) + " " + std::to_string(e.height);
        if (e.extra)
            out += " extra " + std::to_string(e.extra);
        if (e.flags)
            out += " flags " + hex(e.flags);
        // The default is 2 and not 0, so a stored 0 has to be printed.
        if (e.units != 2)
            out += " units " + std::to_string(e.units);
        if (version != 3 && e.font)
            out += " font " + std::to_string(e.font);
        if (!e.title.empty())
            out += " title " + quoted(e.title);
        out += extensionsText(e.extensions);
        if (e.kind == KindTextEdit) {
            // checkSource rejects family and aux outside version 3, so they are printed for that
            // version only.
            if (version == 3)
                out += " family " + std::to_string(e.family) + " aux " + std::to_string(e.aux1) +
                       " " + std::to_string(e.aux2);
            out += " style " + hex(e.style) + " value " + std::to_string(e.value) + " limit " +
                   std::to_string(e.limit);
        } else if (e.kind == KindTrailer19) {
            out += " trailer " + std::to_string(e.trailer[0]) + " " + std::to_string(e.trailer[1]) +
                   " " + std::to_string(e.trailer[2]);
        }
        out += "\n";
    }
}

} // namespace

std::string encodeMenu(const std::vector<MenuItem>& items) {
    std::string out;
    menuLevel(out, items);
    return out;
}

// Writes a count and then the entries, each with 14 bytes of common fields, the fields that depend
// on the version, the title, the extensions and a trailer for two of the kinds.
std::string encodeWindow(const std::vector<WindowEntry>& entries, uint16_t version) {
    std::string out;
    be16(out, uint16_t(entries.size()));
    for (const WindowEntry& e : entries) {
        be16(out, e.kind);
        be16(out, e.id);
        be16(out, e.left);
        be16(out, e.top);
        be16(out, e.width);
        be16(out, e.height);
        be16(out, e.extra);
        if (version == 3) {
            // Keeps only the low 16 bits; checkSource has already turned away parsed version 3
            // sources with larger flags or styles.
            be16(out, uint16_t(e.flags));
            be16(out, e.units);
        } else {
            be32(out, e.flags);
            be16(out, e.units);
            be16(out, e.font);
        }
        string16(out, e.title);
        extensions(out, e.extensions);
        // The version 3 trailer takes 12 bytes and the other one 8. Value and limit close both.
        if (e.kind == KindTextEdit) {
            if (version == 3) {
                be16(out, e.family);
                be16(out, e.aux1);
                be16(out, e.aux2);
                be16(out, uint16_t(e.style));
            } else {
                be32(out, e.style);
            }
            be16(out, e.value);
            be16(out, e.limit);
        } else if (e.kind == KindTrailer19) {
            for (uint16_t value : e.trailer)
                be16(out, value);
        }
    }
    return out;
}

// Sorting works on pointers, so the caller's source keeps its order. Throws if the result would be
// larger than the format allows.
std::string encodeImage(const Source& source) {
    std::vector<const ImageResource*> sorted;
    for (const ImageResource& resource : source.image)
        sorted.push_back(&resource);
    std::sort(sorted.begin(), sorted.end(), [](const ImageResource* a, const ImageResource* b) {
        // Orders by type and then by number: type 0 number 9 comes before type 5 number 1. The
        // parser, mergeSource and decodeImage refuse duplicates, so no two entries compare equal.
        return a->type != b->type ? a->type < b->type : a->number < b->number;
    });
    if (sorted.size() > 65535)
        throw Error("more than 65535 image resources");
    // All bodies are built before the index is written, because each index entry needs the size of
    // its own body and of those before it.
    std::vector<std::string> bodies;
    for (const ImageResource* resource : sorted) {
        switch (resource->form) {
        case ImageResource::Menu:
            bodies.push_back(encodeMenu(resource->menu));
            break;
        case ImageResource::Window:
            bodies.push_back(encodeWindow(resource->window, source.version));
            break;
        case ImageResource::Raw:
            bodies.push_back(resource->raw);
            break;
        }
    }
    std::string image;
    be32(image, source.magic);
    be16(image, source.version);
    be16(image, uint16_t(sorted.size()));
    be32(image, HeaderSize);
    // The first body starts right after the index. With two resources that is 12 + 2 * 12 = 36,
    // and a first body of 10 bytes puts the second at 46. The sum is kept in 64 bits so that it
    // does not wrap before the size check at the end.
    uint64_t offset = HeaderSize + uint64_t(IndexEntrySize) * sorted.size();
    for (size_t i = 0; i < sorted.size(); ++i) {
        be16(image, sorted[i]->number);
        be16(image, sorted[i]->type);
        be32(image, uint32_t(bodies[i].size()));
        be32(image, uint32_t(offset));
        offset += bodies[i].size();
    }
    for (const std::string& body : bodies)
        image += body;
    if (image.size() > ImageMaxSize)
        throw Error("the resource image takes " + std::to_string(image.size()) +
                    " bytes; positions are 16-bit, so at most 65535 fit");
    return image;
}

// Reads the index entries in stored order and keeps that order. Bytes that no entry covers are
// dropped.
Source decodeImage(const std::string& image) {
    if (image.size() < HeaderSize)
        throw Error("not a resource image: shorter than its header");
    if (image.size() > ImageMaxSize)
        throw Error("not a resource image: longer than 65535 bytes");
    Source source;
    source.imageDeclared = true;
    source.magic = readBE32(image, 0);
    source.version = readBE16(image, 4);
    uint16_t count = readBE16(image, 6);
    uint32_t indexOffset = readBE32(image, 8);
    // The sum is made in 64 bits; in 32 bits an index offset near the top of the range would wrap
    // and pass the test.
    if (uint64_t(indexOffset) + uint64_t(count) * IndexEntrySize > image.size())
        throw Error("the index runs past the end of the image");
    for (uint16_t i = 0; i < count; ++i) {
        // With the index at 12, entry 2 starts at 12 + 2 * 12 = 36.
        uint32_t at = indexOffset + i * IndexEntrySize;
        ImageResource resource;
        resource.number = readBE16(image, at);
        resource.type = readBE16(image, at + 2);
        uint32_t size = readBE32(image, at + 4);
        uint32_t offset = readBE32(image, at + 8);
        resource.place = "index entry " + std::to_string(i);
        if (uint64_t(offset) + size > image.size())
            throw Error("resource " + std::to_string(resource.number) + " of type " +
                        std::to_string(resource.type) + " lies outside the image");
        for (const ImageResource& other : source.image) {
            // A type and number together identify a resource, so a second entry with the same pair
            // would make the source ambiguous.
            if (other.type == resource.type && other.number == resource.number)
                throw Error("resource " + std::to_string(resource.number) + " of type " +
                            std::to_string(resource.type) + " appears twice");
        }
        // Every resource starts as raw bytes and is promoted to a menu or window only if decoding
        // succeeds.
        resource.raw = image.substr(offset, size);
        // Decoded forms are kept only when they give back exactly the stored bytes.
        Reader in(resource.raw);
        if (resource.type == TypeMenu) {
            // Besides being readable, the body has to be used up completely and encode back to the
            // same bytes.
            if (readMenuLevel(in, resource.menu, 0) && in.done() &&
                encodeMenu(resource.menu) == resource.raw)
                resource.form = ImageResource::Menu;
        } else if (resource.type == TypeWindow) {
            if (readWindow(in, resource.window, source.version) && in.done() &&
                encodeWindow(resource.window, source.version) == resource.raw)
                resource.form = ImageResource::Window;
        }
        // Leaves just one of the three contents filled, clearing what a failed attempt may have
        // read before it stopped.
        if (resource.form == ImageResource::Raw) {
            resource.menu.clear();
            resource.window.clear();
        } else {
            resource.raw.clear();
        }
        source.image.push_back(std::move(resource));
    }
    return source;
}

// Expects the model's resources to be in the order they should be printed; it does not sort.
std::string printSource(const Source& source) {
    std::string out = "# Resource image: version " + std::to_string(source.version) + ", " +
                      std::to_string(source.image.size()) + " resources.\n";
    // The version is always written, which also makes an image without resources compile back into
    // an image.
    out += "version " + std::to_string(source.version) + "\n";
    // The magic is left out when it equals the default that a new Source starts with.
    if (source.magic != 0xDEADC0DEu)
        out += "magic " + hex(source.magic) + "\n";
    for (const ImageResource& resource : source.image) {
        out += "\n";
        switch (resource.form) {
        case ImageResource::Menu:
            out += "menu " + std::to_string(resource.number) + " {\n";
            printMenuLevel(out, resource.menu, "    ");
            out += "}\n";
            break;
        case ImageResource::Window:
            out += "window " + std::to_string(resource.number) + " {\n";
            printWindow(out, resource.window, source.version);
            out += "}\n";
            break;
        case ImageResource::Raw:
            // Raw bytes are cut into lines of about 64 columns, and the parser joins the adjacent
            // strings again. An empty resource is printed as an empty string.
            out += "resource " + std::to_string(resource.type) + " " +
                   std::to_string(resource.number) + "\n    " + quoted(resource.raw, "    ", 64) +
                   "\n";
            break;
        }
    }
    return out;
}

} // namespace zkrc
