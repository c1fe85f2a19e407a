/*
 * Builds the product's identification texts from string resources and two settings, and frees them
 * again. Each text is a separate allocation released with free, so a caller may ask for a few and
 * pass null for the rest to both functions.
 */
#include "task/utl_product.h"

#include <cstdlib>
#include <string>

#include "foundation/config/ini.h"
#include "foundation/strings/str.h"

namespace {

// The framework's string resources of the identification.
enum : short {
    resName = 1110,
    resEdition = 1111,
    resVersion = 1112,
    resYears = 1113,
    resMaker = 1114,
};

// Both settings are read with room for 63 characters.
constexpr short settingCapacity = 64;

// A missing key yields the empty default, so callers can append the result without a test.
std::string setting(const char* key) {
    char value[settingCapacity] = "";
    IniGetString(eIniFileSettings, "system", key, "", value, settingCapacity);
    return value;
}

void giveResource(char** out, short number) {
    if (out)
        *out = StrRes(nullptr, number);
}

} // namespace

void UtlProductIDGet(char** name, char** edition, char** version, char** years, char** maker,
                     char** firstSign, char** secondSign, char** titleAddition) {
    // Unlike the other resource lines, a missing name resource counts as empty text, and the
    // setting alone makes the name. No blank is inserted: "Abc" with the setting "Pro" gives
    // "AbcPro".
    if (name) {
        char* base = StrRes(nullptr, resName);
        std::string full = base ? base : "";
        // The string holds its own copy by now, so the loaded text can go.
        free(base);
        full += setting("AppendName");
        *name = StrNew(full.c_str());
    }
    giveResource(edition, resEdition);
    giveResource(version, resVersion);
    giveResource(years, resYears);
    giveResource(maker, resMaker);
    // The signs are Windows-1252 characters, held as the byte values.
    if (firstSign)
        *firstSign = StrNew("\x99");
    if (secondSign)
        *secondSign = StrNew("\xA9");
    if (titleAddition)
        *titleAddition = StrNew(setting("AppendWindowTitle").c_str());
}

void UtlProductIDFree(char* name, char* edition, char* version, char* years, char* maker,
                      char* firstSign, char* secondSign, char* titleAddition) {
    free(name);
    free(edition);
    free(version);
    free(years);
    free(maker);
    free(firstSign);
    free(secondSign);
    free(titleAddition);
}
