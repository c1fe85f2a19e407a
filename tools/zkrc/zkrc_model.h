// The resource compiler's model of a resource source: the resource image (menus, windows and
// other image resources) and the library resources (strings, bitmaps, icons, custom data).
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace zkrc {

// Raised with a message that names the place of the problem.
struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Extension {
    uint16_t tag = 0;
    std::string bytes;
};

// Stored flag bits of a menu item.
enum : uint16_t {
    MenuDisabled = 1u << 0,
    MenuCheckable = 1u << 1,
    MenuChecked = 1u << 2,
    MenuSeparator = 1u << 3,
    MenuSubMenu = 1u << 4
};
enum : uint16_t { SeparatorTag = 65535 };

struct MenuItem {
    uint16_t tag = 0;
    uint16_t key = 0;
    uint16_t flags = 0; // bit 4 follows hasSub
    std::string text;
    std::vector<Extension> extensions;
    bool hasSub = false;
    std::vector<MenuItem> sub;
};

enum : uint16_t { KindTextEdit = 14, KindTrailer19 = 19 };

struct WindowEntry {
    uint16_t kind = 0;
    uint16_t id = 0;
    uint16_t left = 0;
    uint16_t top = 0;
    uint16_t width = 0;
    uint16_t height = 0;
    uint16_t extra = 0;
    uint32_t flags = 0;
    uint16_t units = 2;
    uint16_t font = 0; // version 4 only
    std::string title;
    std::vector<Extension> extensions;
    // Trailer of kind 14: style, value, limit; version 3 adds family and two further values.
    uint32_t style = 0;
    uint16_t value = 0;
    uint16_t limit = 0;
    uint16_t family = 0;
    uint16_t aux1 = 0;
    uint16_t aux2 = 0;
    // Trailer of kind 19.
    uint16_t trailer[3] = {0, 0, 0};
    // Where the entry was written, for messages about it.
    std::string place;
    bool hasFont = false;
    bool hasVersion3Trailer = false;
};

enum : uint16_t { TypeMenu = 0, TypeWindow = 5 };

struct ImageResource {
    enum Form { Menu, Window, Raw };
    Form form = Raw;
    uint16_t type = 0;
    uint16_t number = 0;
    std::vector<MenuItem> menu;
    std::vector<WindowEntry> window;
    std::string raw;
    std::string place;
};

// Library resource kinds, as the framework's resource table names them.
enum : uint16_t {
    KindBitmap = 2,
    KindIcon = 3,
    KindString = 6,
    KindRawData = 10,
    KindCustom = 1000
};
enum : uint16_t { ImageDirectory = 10000 };

struct LibraryResource {
    uint16_t kind = 0;
    uint16_t number = 0;
    std::string bytes;
    std::string place;
};

struct Source {
    uint16_t version = 4;
    uint32_t magic = 0xDEADC0DEu;
    bool imageDeclared = false; // a version or magic statement asks for an image even when empty
    std::vector<ImageResource> image;
    std::vector<LibraryResource> library;
    std::vector<std::string> inputs; // files read besides the source (for dependency lists)
};

// Reads a resource source; files it names are read relative to the source's folder.
Source parseSource(const std::string& path);
Source parseText(const std::string& text, const std::string& name, const std::string& folder);
// Adds the resources of another source of the same library.
void mergeSource(Source& into, const Source& other);

// The binary resource image (big-endian, sorted index) of the source's image resources.
std::string encodeImage(const Source& source);
std::string encodeMenu(const std::vector<MenuItem>& items);
std::string encodeWindow(const std::vector<WindowEntry>& entries, uint16_t version);

// Reads an image back into a source; raw resources keep what does not decode exactly.
Source decodeImage(const std::string& image);
// The text form of a source's image.
std::string printSource(const Source& source);

// The C++ source that carries the library's resources: the image split into raw-data chunks of
// `chunk` bytes behind the directory resource, and the library resources.
std::string emitLibrary(const Source& source, const std::string& image, uint32_t chunk,
                        const std::string& symbol, bool hidden, const std::string& origin);

} // namespace zkrc
