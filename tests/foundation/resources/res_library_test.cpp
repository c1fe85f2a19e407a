// Library resource tables: finding them in loaded libraries, strings, data and images.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/resources/res_library.h"
#include "foundation/resources/res_lookup.h"
#include "window/toolkit/xvt_res.h"

namespace {

// Checks how resource tables are found in loaded libraries and how strings, data and images are
// read from them. Two fixture libraries are opened with dlopen: one defines a table, the other
// merely links against the first. Library keeps a handle open for one test, and the tables and
// contexts obtained from it are used within that scope. A null handle or null module selects the
// framework's own table instead.
const std::string fixtureDir = std::string(ZELKOR_FIXTURE_DIR) + "/resources/";

// Owns a dlopen handle for one scope. A failed open leaves the handle null, which the destructor
// accepts. RTLD_LOCAL keeps the symbols from resolving references in libraries loaded later.
struct Library {
    explicit Library(const char* name)
        : handle(dlopen((fixtureDir + name).c_str(), RTLD_NOW | RTLD_LOCAL)) {}
    ~Library() {
        if (handle)
            dlclose(handle);
    }
    void* handle;
};

// Takes ownership of a malloc'd string and frees it. Null becomes "(null)", so a failed lookup
// shows up as a failed comparison instead of a crash.
std::string taken(char* text) {
    std::string copy = text ? text : "(null)";
    std::free(text);
    return copy;
}

TEST(ResourceLibrary, TablesAreFoundOnlyInTheLibraryThatDefinesThem) {
    Library with("libres_with_resources.so");
    Library without("libres_without_resources.so");
    ASSERT_TRUE(with.handle) << dlerror();
    ASSERT_TRUE(without.handle) << dlerror();
    // The library without resources links the other one, whose symbol dlsym would find.
    ASSERT_TRUE(dlsym(without.handle, ResLibrarySymbol));

    const ResLibraryTable* table = ResLibraryTableGet(with.handle);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->magic, ResLibraryMagic);
    // dlsym on a handle also searches the library's dependencies, so finding the symbol is not
    // enough: a table that belongs to a dependency has to be refused.
    EXPECT_EQ(ResLibraryTableGet(without.handle), nullptr);

    void* context = ResContextCreate(with.handle);
    ASSERT_TRUE(context);
    EXPECT_EQ(ResContextIsOpen(context), 1);
    MENU_ITEM* menu = ResMenuLoad(context, 5);
    ASSERT_TRUE(menu);
    EXPECT_STREQ(menu[0].text, "Fixture");
    xvt_res_free_menu_tree(menu);
    WIN_DEF* def = ResWinDefLoad(context, 6);
    ASSERT_TRUE(def);
    EXPECT_EQ(def[0].wtype, W_MODAL);
    EXPECT_EQ(def[0].v.dlg.flags, 0x3u);
    xvt_res_free_win_def(def);
    ResContextRelease(context);

    // A context is created even without a table. It reports itself as not open, its lookups give
    // null, and it still has to be released.
    void* empty = ResContextCreate(without.handle);
    ASSERT_TRUE(empty);
    EXPECT_EQ(ResContextIsOpen(empty), 0);
    EXPECT_EQ(ResMenuLoad(empty, 5), nullptr);
    EXPECT_EQ(ResWinDefLoad(empty, 6), nullptr);
    ResContextRelease(empty);
}

TEST(ResourceLibrary, TheFrameworksTableIsNotExported) {
    EXPECT_TRUE(ResLibraryTableGet(nullptr));
    // A null name gives a handle for the main program and what is loaded with it, so dlsym would
    // find the framework's table here if its symbol were exported.
    void* self = dlopen(nullptr, RTLD_NOW);
    EXPECT_EQ(dlsym(self, "zelkor_framework_resources"), nullptr);
    EXPECT_EQ(dlsym(self, ResLibrarySymbol), nullptr);
    dlclose(self);
}

TEST(ResourceLibrary, Strings) {
    Library with("libres_with_resources.so");
    const ResLibraryTable* table = ResLibraryTableGet(with.handle);
    ASSERT_TRUE(table);
    EXPECT_EQ(taken(ResLibraryStringCopy(table, 1)), "First string");
    EXPECT_EQ(ResLibraryStringCopy(table, 2), nullptr); // empty
    EXPECT_EQ(taken(ResLibraryStringCopy(table, 3)), "Before");
    std::string longText = taken(ResLibraryStringCopy(table, 4));
    EXPECT_EQ(longText.size(), 511u);
    EXPECT_EQ(longText.substr(0, 3), "abc");
    EXPECT_EQ(ResLibraryStringCopy(table, 9), nullptr);
    // A null table is simply a failed lookup; the fallback to the framework happens earlier, where
    // the table is chosen.
    EXPECT_EQ(ResLibraryStringCopy(nullptr, 1), nullptr);
}

TEST(ResourceLibrary, CustomData) {
    Library with("libres_with_resources.so");
    const ResLibraryTable* table = ResLibraryTableGet(with.handle);
    ASSERT_TRUE(table);
    // Starting at -1, a value no lookup here reports, shows that the call itself writes the size,
    // including the 0 on failure.
    short size = -1;
    void* data = ResLibraryDataCopy(table, ResKindCustom, 1000, &size);
    ASSERT_TRUE(data);
    EXPECT_EQ(size, 5);
    // Compared with memcmp because the fourth byte is zero and would end a string comparison
    // early.
    EXPECT_EQ(std::memcmp(data, "\x01\x02\x03\x00\x04", 5), 0);
    std::free(data);
    // 40000 bytes cannot be reported in a 16-bit size.
    size = -1;
    EXPECT_EQ(ResLibraryDataCopy(table, ResKindCustom, 1001, &size), nullptr);
    EXPECT_EQ(size, 0);
    size = -1;
    EXPECT_EQ(ResLibraryDataCopy(table, ResKindCustom, 1002, &size), nullptr);
    EXPECT_EQ(size, 0);
    // The size pointer is optional.
    data = ResLibraryDataCopy(table, ResKindCustom, 1000, nullptr);
    EXPECT_TRUE(data);
    std::free(data);
}

TEST(ResourceLibrary, FrameworkStringsAndImages) {
    EXPECT_EQ(taken(TskResStringLoad(nullptr, 1110)), "Zelkor");
    EXPECT_EQ(taken(TskResStringLoad(nullptr, 1111)), "System Services");
    for (short id : {1000, 1112, 1113, 1114})
        EXPECT_NE(taken(TskResStringLoad(nullptr, id)), "(null)") << id;
    EXPECT_EQ(TskResStringLoad(nullptr, 1020), nullptr);
    short size = 7;
    EXPECT_EQ(TskResDataLoad(nullptr, 1000, &size), nullptr);
    EXPECT_EQ(size, 0);

    // The first four of the eight bytes that open a PNG file. The length check below asks for more
    // than 8, so a bare signature would not pass.
    const unsigned char signature[] = {0x89, 'P', 'N', 'G'};
    uint32_t bytes = 0;
    const unsigned char* splash = TskResImageGet(nullptr, 1000, 0, &bytes);
    ASSERT_TRUE(splash);
    EXPECT_GT(bytes, 8u);
    EXPECT_EQ(std::memcmp(splash, signature, 4), 0);
    // The fourth argument being set aside, the third selects a separate set of numbers: 1000
    // exists under both 0 and 1.
    for (short icon : {1000, 1001, 1002, 1003, 1010}) {
        const unsigned char* png = TskResImageGet(nullptr, icon, 1, &bytes);
        ASSERT_TRUE(png) << icon;
        EXPECT_EQ(std::memcmp(png, signature, 4), 0);
    }
    // The count still holds the size of the last icon, so the 0 shows that a failed lookup resets
    // it.
    EXPECT_EQ(TskResImageGet(nullptr, 1004, 1, &bytes), nullptr);
    EXPECT_EQ(bytes, 0u);
}

TEST(ResourceLibrary, ReleasingEmptyTreesIsHarmless) {
    xvt_res_free_menu_tree(nullptr);
    xvt_res_free_win_def(nullptr);
}

} // namespace
