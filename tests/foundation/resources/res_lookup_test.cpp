// Resource lookups on behalf of modules: contexts handed to modules, and the library resources
// found by the module's name.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/resources/res_lookup.h"
#include "task/tsk_loader_p.h"
#include "task/tsk_module.h"
#include "task/tsk_resources.h"
#include "window/toolkit/xvt_res.h"

namespace {

// Checks resource lookups made on behalf of a module, along two routes. Menus and window
// definitions go through a context that TskResContextCreate stores in the module and
// TskResContextRelease removes, while strings, data and images come from the library of the
// initialised module. The fixture opens both libraries and creates the module list before a test
// builds modules with load(). Numbers missing from a module's library are not looked up in the
// framework's resources.
const std::string fixtureDir = std::string(ZELKOR_FIXTURE_DIR) + "/resources/";

class FixtureModule : public TskVezoModule {
public:
    FixtureModule(eTskVezoModule& result, const char* name) : TskVezoModule(result, name, 0, 0) {}
};

class ModuleResources : public ::testing::Test {
protected:
    void SetUp() override {
        TskModuleListCreate();
        with = dlopen((fixtureDir + "libres_with_resources.so").c_str(), RTLD_NOW | RTLD_LOCAL);
        without =
            dlopen((fixtureDir + "libres_without_resources.so").c_str(), RTLD_NOW | RTLD_LOCAL);
        // A fatal failure here skips the test body but still runs TearDown, which is why the
        // handles are checked for null there.
        ASSERT_TRUE(with && without) << dlerror();
    }
    void TearDown() override {
        // Modules made by load() keep a raw library handle, so the list is torn down before those
        // handles are closed.
        TskModuleListDestroy();
        if (with)
            dlclose(with);
        if (without)
            dlclose(without);
    }
    // A loaded module, as the module host leaves it.
    FixtureModule* load(const char* name, void* library) {
        eTskVezoModule result = eTskVezoModuleUnconnected;
        FixtureModule* module = new FixtureModule(result, name);
        module->TskHandleSet(reinterpret_cast<uintptr_t>(library));
        // Lookups of strings, data and images need this flag; the last test clears it and gets
        // null for a library that is still open.
        module->TskInitSuccessfulSet(1);
        return module;
    }
    void* with = nullptr;
    void* without = nullptr;
};

TEST_F(ModuleResources, AModuleGetsItsLibrarysContext) {
    FixtureModule* module = load("Fixture", with);
    // The result tells whether a table was found, not whether a context exists: the next test gets
    // 0 and still has a context to release.
    EXPECT_EQ(TskResContextCreate(module), 1);
    void* context = module->TskResourcesGet();
    ASSERT_TRUE(context);
    EXPECT_EQ(ResContextIsOpen(context), 1);

    MENU_ITEM* menu = TskResMenuLoad(module, 5);
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu[0].tag, 51);
    xvt_res_free_menu_tree(menu);
    WIN_DEF* def = TskResWinDefLoad(module, 6);
    ASSERT_TRUE(def);
    EXPECT_STREQ(def[0].text, "Fixture dialog");
    xvt_res_free_win_def(def);
    // The module's numbers are its own: the framework's resources are not found through it.
    EXPECT_EQ(TskResWinDefLoad(module, 1703), nullptr);

    TskResContextRelease(module);
    // Release also clears the module's pointer, so the menu lookup after it finds no context and
    // returns null rather than using a released one.
    EXPECT_EQ(module->TskResourcesGet(), nullptr);
    EXPECT_EQ(TskResMenuLoad(module, 5), nullptr);
}

TEST_F(ModuleResources, ALibraryWithoutResourcesGivesAnEmptyContext) {
    FixtureModule* module = load("Plain", without);
    EXPECT_EQ(TskResContextCreate(module), 0);
    ASSERT_TRUE(module->TskResourcesGet());
    EXPECT_EQ(ResContextIsOpen(module->TskResourcesGet()), 0);
    EXPECT_EQ(TskResMenuLoad(module, 5), nullptr);
    EXPECT_EQ(TskResWinDefLoad(module, 6), nullptr);
    TskResContextRelease(module);

    // A module with a null library handle gets no resources, although a null handle passed
    // straight to ResLibraryTableGet means the framework.
    FixtureModule* unloaded = load("Nowhere", nullptr);
    EXPECT_EQ(TskResContextCreate(unloaded), 0);
    EXPECT_EQ(TskResMenuLoad(unloaded, 5), nullptr);
    TskResContextRelease(unloaded);
}

TEST_F(ModuleResources, LibraryResourcesAreFoundByTheModulesName) {
    // No context is created in this test, so the lookups below work without one.
    FixtureModule* module = load("Fixture", with);
    char* text = TskResStringLoad(module, 1);
    ASSERT_TRUE(text);
    EXPECT_STREQ(text, "First string");
    std::free(text);
    EXPECT_EQ(TskResStringLoad(module, 2), nullptr);
    EXPECT_EQ(TskResStringLoad(module, 1110), nullptr); // the framework's, not the module's

    short size = 0;
    void* data = TskResDataLoad(module, 1000, &size);
    ASSERT_TRUE(data);
    EXPECT_EQ(size, 5);
    std::free(data);
    uint32_t bytes = 0;
    // The third argument separates two kinds of image: 8 exists under 1 but not under 0.
    EXPECT_TRUE(TskResImageGet(module, 7, 0, &bytes));
    EXPECT_TRUE(TskResImageGet(module, 8, 1, &bytes));
    EXPECT_EQ(TskResImageGet(module, 8, 0, &bytes), nullptr);

    // A module that is not initialised has no library to look in, nor has an unnamed one.
    module->TskInitSuccessfulSet(0);
    EXPECT_EQ(TskResStringLoad(module, 1), nullptr);
    // A non-zero start value shows that the failed lookup sets the size to 0.
    size = 9;
    EXPECT_EQ(TskResDataLoad(module, 1000, &size), nullptr);
    EXPECT_EQ(size, 0);
    EXPECT_EQ(TskResImageGet(module, 7, 0, &bytes), nullptr);
}

} // namespace
