/*
 * Turns the program's arguments into an action and a list of files, and prints the texts for help,
 * version and a refused option. Reading has no side effects: the caller looks at the action and
 * calls the matching print function, or passes the list on to the toolkit. The help text is
 * printed in two parts around a section worked out at run time, for which the settings and folder
 * services are started and ended again.
 */
#include "host/host_command_line.h"

#include <cstring>

#include "foundation/config/ini.h"
#include "foundation/config/ini_p.h"
#include "foundation/paths/dir_path.h"
#include "foundation/paths/file_path.h"
#include "task/tsk_loader_p.h"

#ifndef ZELKOR_VERSION
#error "ZELKOR_VERSION is the version the host reports"
#endif

// The first option other than "--" decides the action and ends the reading, so "--version --help"
// shows the version, and files after it are not collected.
HostCommandLine HostCommandLineRead(int argc, char** argv) {
    HostCommandLine line;
    line.toolkitArguments.push_back(argc > 0 && argv[0] ? argv[0] : "zelkor");
    bool options = true;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i] ? argv[i] : "";
        if (options && argument == "--") {
            options = false;
            continue;
        }
        if (options && argument.size() > 1 && argument[0] == '-') {
            if (argument == "--help" || argument == "-h")
                line.action = HostCommandLine::Help;
            else if (argument == "--version")
                line.action = HostCommandLine::Version;
            else {
                line.action = HostCommandLine::Unknown;
                line.refused = argument;
            }
            return line;
        }
        // A lone "-" gets here as a file and becomes "./-"; after "--", "-x" becomes "./-x". For
        // an empty argument, reading character 0 of the string gives the zero character, so it is
        // passed on unchanged.
        line.toolkitArguments.push_back(argument[0] == '-' ? "./" + argument : argument);
    }
    return line;
}

namespace {

// Where this program finds its files, as start-up will: the settings files in the order they
// are read, the state file and the tool folder.
void placesPrint(FILE* out) {
    // The services are started in this order and ended in reverse. When the settings cannot be
    // started, the folders alone are ended and the section is left out of the help.
    DirInit();
    if (!IniInit()) {
        DirExit();
        return;
    }
    std::fprintf(out, "Settings  zk.ini, read in this order (the first entry found counts):\n");
    for (short i = 0; FilePath* file = IniSettingsFile(i); ++i)
        std::fprintf(out, "            %s%s\n", file->FileStringGet(),
                     file->FileExists() ? "" : " (none)");
    std::fprintf(out, "          changes go to %s\n",
                 IniFilePath(eIniFileSettings)->FileStringGet());
    std::fprintf(out, "State     %s\n", IniFilePath(eIniFileState)->FileStringGet());
    DirPath folder;
    char value[1024];
    // `value` is read on the failing branch alone, to name the ToolFolder setting in the message.
    if (TskToolFolderGet(&folder, value, sizeof value))
        std::fprintf(out, "Modules   %s%s\n", folder.DirStringGet(),
                     folder.DirExists() ? "" : " (no such folder)");
    else
        std::fprintf(out, "Modules   the ToolFolder '%s' is too long a path\n", value);
    std::fprintf(out, "          (TOOLS beside the executable, or ToolFolder in [System] of the "
                      "settings)\n");
    IniExit();
    DirExit();
}

} // namespace

void HostUsagePrint(FILE* out) {
    std::fputs("Usage: zelkor [OPTION]... [FILE]...\n"
               "Start the Zelkor design tool and hand every FILE to its Vezo Modules.\n"
               "\n"
               "  -h, --help     show this help and exit\n"
               "      --version  show the version and exit\n"
               "      --         end the options; every argument after it is a FILE\n"
               "\n",
               out);
    placesPrint(out);
    std::fputs(
        "\n"
        "Environment:\n"
        "  XDG_CONFIG_HOME      the user's settings and state are in $XDG_CONFIG_HOME/zelkor\n"
        "                       (default ~/.config/zelkor)\n"
        "  TEMP, TMP, TMPDIR    the temporary directory, the first writable one (else /tmp)\n"
        "  QT_QPA_PLATFORM      the Qt platform; without it, DISPLAY and WAYLAND_DISPLAY the\n"
        "                       tool runs offscreen\n"
        "  ZELKOR_UNATTENDED    1: nobody is there, 0: a user is (default: nobody on the\n"
        "                       offscreen or minimal platform); unattended, boxes take their\n"
        "                       default answer and the tool saves a picture of the screen\n"
        "                       after start-up, then ends\n"
        "  ZELKOR_SCREENSHOT    that picture (default zelkor-screen.png)\n"
        "  ZELKOR_HELP_OPENER   the program that opens the release notes (xdg-open)\n"
        "  ZELKOR_SOUND_PLAYER  the program that plays the start-up sound\n"
        "  ZELKOR_PRINTER       the printer (empty: print to a PDF file)\n"
        "  ZELKOR_PRINT_DIR     the folder of PDF files printed without a printer\n",
        out);
}

void HostVersionPrint(FILE* out) {
    std::fprintf(out, "zelkor (Zelkor System Services) %s\n", ZELKOR_VERSION);
}

void HostRefusalPrint(FILE* out, const std::string& option) {
    // The option is passed as an argument and not as the format, so a percent sign in it is
    // printed as typed.
    std::fprintf(out, "zelkor: unknown option '%s'\nTry 'zelkor --help' for more information.\n",
                 option.c_str());
}
