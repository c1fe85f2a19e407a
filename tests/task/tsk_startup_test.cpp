// The whole start-up and shutdown, run the way the program runs: each case copies a host into a
// folder of its own, with its own settings file and tool folder beside it, runs it on the
// offscreen platform with a command line, and checks what it printed: the framework's traces,
// what the fixture modules were told (trace tag "Fix") and every box it answered.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path fixtures = ZELKOR_FIXTURE_DIR;
const fs::path goodSet = fixtures / "tsk_good";
const fs::path brokenSet = fixtures / "tsk_broken";
const fs::path faultySet = fixtures / "tsk_faulty";

std::string quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

struct HostRun {
    int code = -1;
    std::vector<std::string> lines;
    // What it wrote to standard error.
    std::string err;

    // The lines that start with one of the prefixes, in order.
    std::vector<std::string> select(const std::vector<std::string>& prefixes) const {
        std::vector<std::string> found;
        for (const std::string& line : lines)
            for (const std::string& prefix : prefixes)
                if (line.compare(0, prefix.size(), prefix) == 0) {
                    found.push_back(line);
                    break;
                }
        return found;
    }
    std::vector<std::string> boxes() const { return select({"B "}); }
    // The lines after the first that equals `from`, up to the next that starts with `until`.
    std::vector<std::string> between(const std::string& from, const std::string& until) const {
        std::vector<std::string> found;
        bool inside = false;
        for (const std::string& line : lines) {
            if (inside && line.compare(0, until.size(), until) == 0)
                break;
            if (inside)
                found.push_back(line);
            inside = inside || line == from;
        }
        return found;
    }
    std::string text() const {
        std::string all;
        for (const std::string& line : lines)
            all += line + "\n";
        return all;
    }
};

// A folder root/bin holding a copy of a host program, so that the settings file and the default
// tool folder are the ones beside that copy.
class Scenario {
public:
    explicit Scenario(const fs::path& program = fixtures / "tsk_host" / "tsk_test_host") {
        std::string pattern = (fs::temp_directory_path() / "zelkor-startup-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            ADD_FAILURE() << "no scratch folder";
        root = fs::canonical(pattern);
        bin = root / "bin";
        fs::create_directories(bin);
        host = bin / program.filename();
        fs::copy_file(program, host);
    }
    ~Scenario() {
        std::error_code error;
        fs::remove_all(root, error);
    }

    void settings(const std::string& text) const { std::ofstream(bin / "zk.ini") << text; }

    // A tool folder holding links to some of a fixture set's files (all of them by default).
    void tools(const fs::path& folder, const fs::path& set,
               const std::vector<std::string>& names = {}) const {
        fs::create_directories(folder);
        for (const fs::directory_entry& entry : fs::directory_iterator(set)) {
            std::string name = entry.path().filename().string();
            bool wanted = names.empty();
            for (const std::string& n : names)
                wanted = wanted || n == name;
            if (wanted)
                fs::create_symlink(entry.path(), folder / name);
        }
    }

    // Offscreen by choice the host stays until it is told to end; without a display at all it
    // runs unattended and ends by itself.
    HostRun run(const std::vector<std::string>& arguments, bool unattended = false) const {
        const char* platform =
            unattended ? "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u ZELKOR_UNATTENDED"
                       : "QT_QPA_PLATFORM=offscreen";
        std::string command = "cd " + quoted(bin.string()) + " && " + platform + " " + environment +
                              " timeout 60 " + quoted(host.string());
        for (const std::string& argument : arguments)
            command += " " + quoted(argument);
        command += " >" + quoted((root / "out.txt").string()) + " 2>" +
                   quoted((root / "err.txt").string());
        HostRun result;
        int status = std::system(command.c_str());
        result.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream out(root / "out.txt");
        for (std::string line; std::getline(out, line);)
            result.lines.push_back(line);
        std::ifstream err(root / "err.txt");
        std::stringstream errText;
        errText << err.rdbuf();
        result.err = errText.str();
        return result;
    }

    fs::path root, bin, host;
    // Variables set for the run, "NAME=value ..." (TSK_TEST_HOST_STAY=1: the modules end the
    // program themselves).
    std::string environment;
};

const std::vector<std::string> kernel = {"T Tsk: ", "T Fix: ", "B ", "H "};

TEST(TskStartup, GoodModulesGoThroughEveryStepInOrder) {
    Scenario scenario;
    scenario.settings("[System]\nToolFolder = " + goodSet.string() + "\n");
    const std::string first = "/data/my designs/first one.sch";
    const std::string second = "/data/old designs/second.sch";
    HostRun run = scenario.run({first, second});
    ASSERT_EQ(run.code, 0) << run.text();

    const std::string sees = "T Fix: Lister sees Drawing Failing Lister Refuser Thrower";
    std::vector<std::string> expected = {
        // Loading, in the order of the file names.
        "T Tsk: Constructor: Drawing",
        "T Tsk: Constructor: Failing",
        "T Tsk: Constructor: Lister",
        "T Tsk: Constructor: Refuser",
        "T Tsk: Constructor: Thrower",
        // Each phase is a complete pass; Lister's own walk does not disturb the framework's.
        "T Fix: Drawing TskInit1",
        "T Fix: Failing TskInit1",
        "T Fix: Lister TskInit1",
        sees,
        "T Fix: Refuser TskInit1",
        "T Fix: Thrower TskInit1",
        "T Fix: Drawing TskInit2",
        "T Fix: Failing TskInit2",
        "T Fix: Lister TskInit2",
        "T Fix: Refuser TskInit2",
        "T Fix: Thrower TskInit2",
        "T Fix: Drawing TskInit3",
        "T Fix: Lister TskInit3",
        "T Fix: Refuser TskInit3",
        "T Fix: Thrower TskInit3",
        "T Tsk: The Vezo Module Thrower failed in TskInit3: phase three broke",
        "B [System Error] The Vezo Module Thrower failed in TskInit3: phase three broke",
        "T Fix: Drawing TskInit4",
        "T Fix: Lister TskInit4",
        "T Fix: Refuser TskInit4",
        // Two quoted names with blanks: two files, each to every initialised module.
        "T Fix: Drawing TskInitFile '" + first + "'",
        "T Fix: Lister TskInitFile '" + first + "'",
        sees,
        "T Fix: Refuser TskInitFile '" + first + "'",
        "T Fix: Drawing TskInitFile '" + second + "'",
        "T Fix: Lister TskInitFile '" + second + "'",
        sees,
        "T Fix: Refuser TskInitFile '" + second + "'",
        // Refuser does not ask to be woken.
        "T Fix: Drawing TskWakeUp",
        "T Fix: Lister TskWakeUp",
        // The refused quit leaves everything as it was; the next query starts from the first.
        "T Tsk: Quit Query: Drawing",
        "T Fix: Drawing TskQuitRequest",
        "T Tsk: Quit Query: Lister",
        "T Fix: Lister TskQuitRequest",
        "T Tsk: Quit Query: Refuser",
        "T Fix: Refuser TskQuitRequest refused",
        "H quit refused",
        "T Tsk: Quit Query: Drawing",
        "T Fix: Drawing TskQuitRequest",
        "T Tsk: Quit Query: Lister",
        "T Fix: Lister TskQuitRequest",
        "T Tsk: Quit Query: Refuser",
        "T Fix: Refuser TskQuitRequest agreed",
        "H quit approved",
        "T Tsk: Quit Do: Drawing",
        "T Fix: Drawing TskQuitDo",
        "T Tsk: Quit Do: Lister",
        "T Fix: Lister TskQuitDo",
        "T Tsk: Quit Do: Refuser",
        "T Fix: Refuser TskQuitDo",
        // Every module is unloaded in list order, the failed ones too.
        "T Tsk: Unloading: Drawing",
        "T Fix: Drawing destroyed",
        "T Tsk: Destructor: Drawing",
        "T Tsk: Unloading: Failing",
        "T Fix: Failing destroyed",
        "T Tsk: Destructor: Failing",
        "T Tsk: Unloading: Lister",
        "T Fix: Lister destroyed",
        "T Tsk: Destructor: Lister",
        "T Tsk: Unloading: Refuser",
        "T Fix: Refuser destroyed",
        "T Tsk: Destructor: Refuser",
        "T Tsk: Unloading: Thrower",
        "T Fix: Thrower destroyed",
        "T Tsk: Destructor: Thrower",
        "T Tsk: Exiting Window Layering",
        "T Tsk: Exiting OS Event Capture",
        "T Tsk: Unloading System Services Resources",
        "T Tsk: Exiting Managers",
        "H ended with 0",
    };
    EXPECT_EQ(run.select(kernel), expected) << run.text();
}

TEST(TskStartup, UnquotedNamesAreSplitAtBlanks) {
    Scenario scenario;
    scenario.tools(scenario.bin / "TOOLS", goodSet, {"Drawing.zkx"});
    HostRun run = scenario.run({"alpha.sch", "beta.sch"});
    ASSERT_EQ(run.code, 0) << run.text();
    // A name without a folder lies in the start-in folder.
    const std::string folder = scenario.bin.string();
    EXPECT_EQ(run.select({"T Fix: Drawing TskInitFile"}),
              (std::vector<std::string>{"T Fix: Drawing TskInitFile '" + folder + "/alpha.sch'",
                                        "T Fix: Drawing TskInitFile '" + folder + "/beta.sch'"}))
        << run.text();
    EXPECT_TRUE(run.boxes().empty()) << run.text();
}

// Every argument arrives whole as one file, whatever it holds; an empty one names no file.
TEST(TskStartup, EveryArgumentIsHandedOverWholeAsOneFile) {
    Scenario scenario;
    scenario.tools(scenario.bin / "TOOLS", goodSet, {"Drawing.zkx"});
    HostRun run = scenario.run({"q\"uote d.txt", "one", "", "two", "/a\\b/c.sch"});
    ASSERT_EQ(run.code, 0) << run.text();
    const std::string folder = scenario.bin.string();
    EXPECT_EQ(run.select({"T Fix: Drawing TskInitFile"}),
              (std::vector<std::string>{"T Fix: Drawing TskInitFile '" + folder + "/q\"uote d.txt'",
                                        "T Fix: Drawing TskInitFile '" + folder + "/one'",
                                        "T Fix: Drawing TskInitFile '" + folder + "/two'",
                                        // '\' separates as '/' does.
                                        "T Fix: Drawing TskInitFile '/a/b/c.sch'"}))
        << run.text();
    EXPECT_TRUE(run.boxes().empty()) << run.text();
}

TEST(TskStartup, NoCommandLineHandsNoFile) {
    Scenario scenario;
    scenario.tools(scenario.bin / "TOOLS", goodSet, {"Drawing.zkx"});
    HostRun run = scenario.run({});
    ASSERT_EQ(run.code, 0) << run.text();
    EXPECT_TRUE(run.select({"T Fix: Drawing TskInitFile"}).empty()) << run.text();
    EXPECT_EQ(run.select({"T Fix: Drawing TskWakeUp"}).size(), 1u) << run.text();
}

// The tool folder: TOOLS beside the executable, or ToolFolder, absolute or relative to TOOLS.
TEST(TskStartup, ToolFolderSetting) {
    struct Case {
        const char* settings; // null: no settings file
        const char* folder;   // where the modules are, relative to the executable's folder
    };
    const Case cases[] = {
        {nullptr, "TOOLS"},
        {"[System]\nToolFolder = ..\\Modules\n", "Modules"},
        {"[System]\nToolFolder = ../Modules\n", "Modules"},
        {"[system]\ntoolfolder = More\n", "TOOLS/More"},
        {"[System]\nToolFolder = ABSOLUTE\n", "elsewhere/Modules"},
    };
    for (const Case& c : cases) {
        Scenario scenario;
        fs::path folder = scenario.bin / c.folder;
        if (std::string(c.folder).rfind("elsewhere", 0) == 0)
            folder = scenario.root / c.folder;
        scenario.tools(folder, goodSet, {"Drawing.zkx"});
        if (c.settings) {
            std::string text = c.settings;
            size_t at = text.find("ABSOLUTE");
            if (at != std::string::npos)
                text.replace(at, 8, folder.string());
            scenario.settings(text);
        }
        HostRun run = scenario.run({});
        EXPECT_EQ(run.code, 0) << c.folder << "\n" << run.text();
        EXPECT_EQ(run.select({"T Fix: Drawing TskWakeUp"}).size(), 1u) << c.folder << "\n"
                                                                       << run.text();
        EXPECT_TRUE(run.boxes().empty()) << c.folder << "\n" << run.text();
    }
}

TEST(TskStartup, MissingToolFolderIsReportedAndTheHostRunsWithoutModules) {
    Scenario scenario;
    scenario.settings("[System]\nToolFolder = ../Nowhere\n");
    HostRun run = scenario.run({"ignored.sch"});
    ASSERT_EQ(run.code, 0) << run.text();
    EXPECT_EQ(run.boxes(), (std::vector<std::string>{
                               "B [Bad Directory] There is no such 'ToolFolder' directory '" +
                               (scenario.bin / "Nowhere").string() + "'"}))
        << run.text();
    EXPECT_TRUE(run.select({"T Fix: ", "T Tsk: Constructor"}).empty()) << run.text();
    // The user can only quit, and nobody is asked.
    EXPECT_EQ(run.select({"H quit"}), (std::vector<std::string>{"H quit approved"}));
    EXPECT_EQ(run.select({"T Tsk: Exiting Managers"}).size(), 1u) << run.text();
}

// A file named TOOLS is no tool folder.
TEST(TskStartup, AFileInTheToolFoldersPlaceIsABadDirectory) {
    Scenario scenario;
    std::ofstream(scenario.bin / "TOOLS") << "not a folder\n";
    HostRun run = scenario.run({});
    ASSERT_EQ(run.code, 0) << run.text();
    EXPECT_EQ(run.boxes(), (std::vector<std::string>{
                               "B [Bad Directory] There is no such 'ToolFolder' directory '" +
                               (scenario.bin / "TOOLS").string() + "'"}))
        << run.text();
}

// A settings file that is a FIFO would block start-up for ever: it is left alone, reported once,
// and start-up goes on with the defaults.
TEST(TskStartup, ASettingsFileThatIsNoRegularFileIsLeftAlone) {
    Scenario scenario;
    scenario.tools(scenario.bin / "TOOLS", goodSet, {"Drawing.zkx"});
    ASSERT_EQ(mkfifo((scenario.bin / "zk.ini").c_str(), 0644), 0);
    HostRun run = scenario.run({});
    ASSERT_EQ(run.code, 0) << run.text();
    EXPECT_EQ(run.boxes(), (std::vector<std::string>{"B [System Error] The configuration file " +
                                                     (scenario.bin / "zk.ini").string() +
                                                     " is not a regular file: it is left alone"}))
        << run.text();
    EXPECT_EQ(run.select({"T Fix: Drawing TskWakeUp"}).size(), 1u) << run.text();
    EXPECT_EQ(fs::status(scenario.bin / "zk.ini").type(), fs::file_type::fifo);
}

TEST(TskStartup, ToolFolderWithoutModuleFilesIsReported) {
    Scenario scenario;
    fs::create_directories(scenario.bin / "TOOLS");
    std::ofstream(scenario.bin / "TOOLS" / "notes.txt") << "not a module\n";
    std::ofstream(scenario.bin / "TOOLS" / "Drawing.ZKX") << "wrong extension\n";
    HostRun run = scenario.run({});
    ASSERT_EQ(run.code, 0) << run.text();
    EXPECT_EQ(run.boxes(),
              (std::vector<std::string>{
                  "B [No Vezo Modules] There are no Vezo Modules in the 'ToolFolder' directory '" +
                  (scenario.bin / "TOOLS").string() + "'"}))
        << run.text();
    EXPECT_EQ(run.select({"T Tsk: Exiting Managers"}).size(), 1u) << run.text();
}

TEST(TskStartup, BrokenModuleFilesAreReportedOneByOne) {
    Scenario scenario;
    scenario.tools(scenario.bin / "TOOLS", brokenSet);
    HostRun run = scenario.run({"file.sch"});
    ASSERT_EQ(run.code, 0) << run.text();
    std::vector<std::string> boxes = run.boxes();
    ASSERT_EQ(boxes.size(), 7u) << run.text();
    EXPECT_EQ(boxes[0], "B [System Error] Module NoEntry.zkx is not compatible with this version.");
    EXPECT_EQ(boxes[1], "B [System Error] The Vezo Module NoModule.zkx did not connect to the "
                        "System Services");
    EXPECT_EQ(boxes[2],
              "B [System Error] Module OldEntry.zkx is not compatible with this version.");
    EXPECT_EQ(boxes[3],
              "B [System Error] The Vezo Module Orphan.zkx did not connect to the System Services");
    EXPECT_EQ(boxes[4], "B [System Error] The Vezo Module Raiser.zkx failed in TskVezoMain: entry "
                        "refused");
    EXPECT_EQ(
        boxes[5],
        "B [System Error] The Vezo Module Unready.zkx did not connect to the System Services");
    // The loader's own words about a file that is no library.
    const std::string notLibrary = (scenario.bin / "TOOLS" / "x.zkx").string();
    EXPECT_EQ(boxes[6].rfind("B [System Error] " + notLibrary + ": ", 0), 0u) << boxes[6];
    // The objects the refused entries constructed went with their libraries; nothing woke.
    EXPECT_EQ(run.select({"T Tsk: Destructor"}),
              (std::vector<std::string>{"T Tsk: Destructor: Orphan", "T Tsk: Destructor: Raiser",
                                        "T Tsk: Destructor: Unready"}));
    EXPECT_TRUE(run.select({"T Fix: Orphan T", "T Fix: Raiser T", "T Fix: Unready T"}).empty())
        << run.text();
    EXPECT_EQ(run.select({"H quit"}), (std::vector<std::string>{"H quit approved"}));
}

// A folder below `base` whose path has exactly `length` characters.
fs::path folderOfLength(const fs::path& base, size_t length) {
    fs::path folder = base;
    while (folder.string().size() < length) {
        const size_t left = length - folder.string().size() - 1;
        folder /= std::string(std::min<size_t>(left, 100), 'd');
    }
    fs::create_directories(folder);
    return folder;
}

// Paths that do not fit are refused and reported, never cut: cut, each would name another file.
TEST(TskStartup, PathsThatDoNotFitAreRefusedAndReported) {
    const fs::path drawing = goodSet / "Drawing.zkx";
    {
        // A tool folder of 245 characters: "GoodModule.zkx" needs 260, the cut path names
        // "GoodModu" beside it.
        Scenario scenario;
        const fs::path folder = folderOfLength(scenario.root, 245);
        fs::copy_file(drawing, folder / "GoodModule.zkx");
        fs::copy_file(drawing, folder / "GoodModu");
        scenario.settings("[System]\nToolFolder = " + folder.string() + "\n");
        HostRun run = scenario.run({});
        EXPECT_EQ(run.code, 0) << run.text();
        EXPECT_EQ(run.boxes(), (std::vector<std::string>{
                                   "B [System Error] The Vezo Module GoodModule.zkx was not "
                                   "loaded: its path is longer than 254 characters"}))
            << run.text();
        EXPECT_TRUE(run.select({"T Tsk: Constructor"}).empty()) << run.text();
    }
    {
        // A ToolFolder value whose first 254 characters name a folder holding a module.
        Scenario scenario;
        const fs::path folder = folderOfLength(scenario.root, 254);
        fs::copy_file(drawing, folder / "Drawing.zkx");
        const std::string value = folder.string() + "/Elsewhere";
        scenario.settings("[System]\nToolFolder = " + value + "\n");
        HostRun run = scenario.run({});
        EXPECT_EQ(run.code, 0) << run.text();
        EXPECT_EQ(run.boxes(),
                  (std::vector<std::string>{
                      "B [Bad Directory] There is no such 'ToolFolder' directory '" + value + "'"}))
            << run.text();
        EXPECT_TRUE(run.select({"T Tsk: Constructor"}).empty()) << run.text();
    }
    {
        // A file name of 5000 characters on the command line goes to nobody; the other does.
        Scenario scenario;
        scenario.tools(scenario.bin / "TOOLS", goodSet, {"Drawing.zkx"});
        const std::string huge = "/" + std::string(4999, 'h');
        HostRun run = scenario.run({huge, "/short.sch"});
        EXPECT_EQ(run.code, 0) << run.text();
        EXPECT_EQ(run.boxes(),
                  (std::vector<std::string>{"B [System Error] The file '/" + std::string(59, 'h') +
                                            "...' was not handed over: its path is "
                                            "longer than 254 characters"}))
            << run.text();
        EXPECT_EQ(run.select({"T Fix: Drawing TskInitFile"}),
                  (std::vector<std::string>{"T Fix: Drawing TskInitFile '/short.sch'"}))
            << run.text();
    }
}

// Entries that made timers and windows and then failed: everything their modules made goes with
// their libraries, so neither start-up nor the rest of the run calls into released code; an
// error one of them recorded is reported without its module.
TEST(TskStartup, WhatAFailedEntryMadeGoesWithItsLibrary) {
    Scenario scenario;
    scenario.tools(scenario.bin / "TOOLS", goodSet, {"Drawing.zkx"});
    scenario.tools(scenario.bin / "TOOLS", faultySet,
                   {"TimerQuitter.zkx", "TimerRaiser.zkx", "WindowRefuser.zkx"});
    scenario.environment = "TSK_TEST_HOST_STAY=1";
    HostRun run = scenario.run({"file.sch"});
    EXPECT_EQ(run.code, 0) << run.text();
    EXPECT_EQ(
        run.boxes(),
        (std::vector<std::string>{
            "B [System Error] The Vezo Module TimerRaiser.zkx failed in TskVezoMain: entry "
            "broke after its timers",
            "B [System Error] The Vezo Module WindowRefuser.zkx did not connect to the System "
            "Services",
            "B [Internal Error] Unknown error occurred. Vezo Module ''  Location 0x22 (34)  "
            "Reference 0x0 (0)"}))
        << run.text();
    EXPECT_EQ(run.select({"T Fix: TimerRaiser", "T Fix: WindowRefuser"}),
              (std::vector<std::string>{
                  "T Fix: TimerRaiser destroyed", "T Fix: TimerRaiser periodic timer destroyed",
                  "T Fix: TimerRaiser idle timer destroyed", "T Fix: WindowRefuser destroyed",
                  "T Fix: WindowRefuser window destroyed"}))
        << run.text();
    // Both windows of the refused entry, the one of the framework's class too.
    std::vector<std::string> destroyed;
    for (const std::string& line :
         run.between("T Tsk: Destructor: WindowRefuser", "T Fix: Drawing TskInit1"))
        if (line.rfind("T WinCreate: Destructor(", 0) == 0)
            destroyed.push_back(line);
    EXPECT_EQ(destroyed.size(), 2u) << run.text();
    // The modules that connected are served to the end.
    EXPECT_EQ(run.select({"T Fix: Drawing TskInitFile", "T Fix: Drawing TskQuitDo"}),
              (std::vector<std::string>{"T Fix: Drawing TskInitFile '" + scenario.bin.string() +
                                            "/file.sch'",
                                        "T Fix: Drawing TskQuitDo"}))
        << run.text();
}

// A module that leaves a timer and a window alive: they go after the module object and before its
// library is released, and the program ends cleanly.
TEST(TskStartup, WhatAModuleLeftAliveGoesBeforeItsLibraryAtShutdown) {
    Scenario scenario;
    scenario.tools(scenario.bin / "TOOLS", goodSet, {"Drawing.zkx"});
    scenario.tools(scenario.bin / "TOOLS", faultySet, {"Leaver.zkx"});
    HostRun run = scenario.run({});
    EXPECT_EQ(run.code, 0) << run.text();
    EXPECT_EQ(run.select({"T Tsk: Unloading: Leaver", "T Fix: Leaver", "T Tsk: Destructor: Leaver",
                          "H ended"}),
              (std::vector<std::string>{"T Fix: Leaver TskInit1", "T Fix: Leaver TskInit2",
                                        "T Fix: Leaver TskInit3", "T Fix: Leaver TskInit4",
                                        "T Fix: Leaver TskWakeUp", "T Fix: Leaver TskQuitRequest",
                                        "T Fix: Leaver TskQuitDo", "T Tsk: Unloading: Leaver",
                                        "T Fix: Leaver destroyed", "T Tsk: Destructor: Leaver",
                                        "T Fix: Leaver window destroyed",
                                        "T Fix: Leaver timer destroyed", "H ended with 0"}))
        << run.text();
    EXPECT_TRUE(run.boxes().empty()) << run.text();
}

// A quit approved from a timer's expiry, or inside an event a module dispatched to its own window
// while its code goes on running, is carried out at the next idle pass: every module is told and
// unloaded once no module's code is on the stack, and the host ends cleanly.
TEST(TskStartup, AQuitApprovedInsideModuleCodeIsCarriedOutAtTheNextIdlePass) {
    struct Case {
        const char* module;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"TimerQuitter.zkx",
         {"T Tsk: Quit Query: Drawing", "T Tsk: Quit Query: TimerQuitter",
          "T Fix: TimerQuitter expiry approved 1", "T Tsk: Quit Do: Drawing",
          "T Tsk: Quit Do: TimerQuitter", "T Tsk: Unloading: Drawing",
          "T Tsk: Unloading: TimerQuitter", "T Tsk: Exiting Managers", "H ended with 0"}},
        {"SelfQuitter.zkx",
         {"T Tsk: Quit Query: Drawing", "T Tsk: Quit Query: SelfQuitter",
          "T Fix: SelfQuitter event approved 1",
          "T Fix: SelfQuitter goes on after its own event: Sentinel", "T Tsk: Quit Do: Drawing",
          "T Tsk: Quit Do: SelfQuitter", "T Tsk: Unloading: Drawing",
          "T Tsk: Unloading: SelfQuitter", "T Tsk: Exiting Managers", "H ended with 0"}},
    };
    for (const Case& c : cases) {
        Scenario scenario;
        scenario.tools(scenario.bin / "TOOLS", goodSet, {"Drawing.zkx"});
        scenario.tools(scenario.bin / "TOOLS", faultySet, {c.module});
        scenario.environment = "TSK_TEST_HOST_STAY=1";
        HostRun run = scenario.run({});
        EXPECT_EQ(run.code, 0) << c.module << "\n" << run.text();
        EXPECT_EQ(run.select({"T Fix: SelfQuitter event", "T Fix: SelfQuitter goes",
                              "T Fix: TimerQuitter expiry", "T Tsk: Quit",
                              "T Tsk: Unloading:", "T Tsk: Exiting Managers", "H "}),
                  c.expected)
            << c.module << "\n"
            << run.text();
        EXPECT_TRUE(run.boxes().empty()) << run.text();
    }
}

// An error handler that fails is reported; the error's own alert shows, and the program goes on.
TEST(TskStartup, AFailingErrorHandlerIsReportedAndTheProgramGoesOn) {
    Scenario scenario;
    scenario.tools(scenario.bin / "TOOLS", goodSet, {"Drawing.zkx"});
    scenario.tools(scenario.bin / "TOOLS", faultySet, {"Blamer.zkx"});
    scenario.environment = "TSK_TEST_HOST_STAY=1";
    HostRun run = scenario.run({});
    EXPECT_EQ(run.code, 0) << run.text();
    EXPECT_EQ(
        run.boxes(),
        (std::vector<std::string>{
            "B [System Error] The Vezo Module Blamer failed in TskErrHandler: no report today",
            "B [Internal Error] Unknown error occurred. Vezo Module 'Blamer'  Location 0x10 "
            "(16)  Reference 0x0 (0)"}))
        << run.text();
    // The other module is served to the end.
    EXPECT_EQ(run.select({"T Fix: Drawing TskQuitDo", "T Fix: Blamer approved",
                          "T Tsk: Exiting Managers"}),
              (std::vector<std::string>{"T Fix: Blamer approved 1", "T Fix: Drawing TskQuitDo",
                                        "T Tsk: Exiting Managers"}))
        << run.text();
}

// The real host with the example modules: it shows the module host at work and, without a
// display, ends by itself.
TEST(TskStartup, ExampleModulesRunInTheRealHost) {
    const fs::path build = fixtures.parent_path().parent_path();
    const fs::path examples = build / "bin" / "TOOLS";
    if (!fs::exists(examples / "Hello.zkx"))
        GTEST_SKIP() << "the example modules are not built";
    Scenario scenario(build / "bin" / "zelkor");
    fs::create_directory_symlink(build / "lib", scenario.root / "lib");
    scenario.tools(scenario.bin / "TOOLS", examples);
    HostRun run = scenario.run({"/designs/a b.sch", "/designs/c.sch"}, true);
    ASSERT_EQ(run.code, 0) << run.text();
    std::vector<std::string> expected = {
        "Hello: connected to the System Services",
        "Hello: phase 1",
        "Greeter: phase 2, the Hello module says \"Hello from the Hello module\"",
        "Hello: phase 2",
        "Hello: phase 3",
        "Hello: phase 4",
        "Hello: handed the file '/designs/a b.sch' (named 'a b.sch')",
        "Hello: handed the file '/designs/c.sch' (named 'c.sch')",
        "Hello: awake",
        "Hello: asked whether the program may end: yes",
        "Hello: the program ends",
        "Hello: unloaded",
    };
    EXPECT_EQ(run.select({"Hello: ", "Greeter: "}), expected) << run.text();
}

// The real host's command line: its options, and "--" before files named like options.
class RealHost : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(examples / "Hello.zkx"))
            GTEST_SKIP() << "the example modules are not built";
        fs::create_directory_symlink(build / "lib", scenario.root / "lib");
        scenario.tools(scenario.bin / "TOOLS", examples);
    }

    const fs::path build = fixtures.parent_path().parent_path();
    const fs::path examples = build / "bin" / "TOOLS";
    Scenario scenario{build / "bin" / "zelkor"};
};

TEST_F(RealHost, OptionsAnswerAndEndTheProgram) {
    struct Case {
        std::vector<std::string> arguments;
        int code;
        std::string out; // how the first line of standard output starts
        std::string err; // what standard error holds
    };
    const std::string refused = "Try 'zelkor --help' for more information.\n";
    const Case cases[] = {
        {{"--help"}, 0, "Usage: zelkor [OPTION]... [FILE]...", ""},
        {{"-h", "--bogus"}, 0, "Usage: zelkor [OPTION]... [FILE]...", ""},
        {{"first.sch", "--version"}, 0, "zelkor (Zelkor System Services) ", ""},
        {{"--bogus", "--help"}, 2, "", "zelkor: unknown option '--bogus'\n" + refused},
        {{"first.sch", "-x"}, 2, "", "zelkor: unknown option '-x'\n" + refused},
    };
    for (const Case& c : cases) {
        HostRun run = scenario.run(c.arguments, true);
        EXPECT_EQ(run.code, c.code) << c.arguments[0];
        const std::string first = run.lines.empty() ? "" : run.lines[0];
        EXPECT_EQ(first.substr(0, c.out.size()), c.out) << c.arguments[0];
        if (c.code == 2)
            EXPECT_TRUE(run.lines.empty()) << run.text();
        EXPECT_EQ(run.err.find(c.err), 0u) << run.err;
        // Nothing started: no module was loaded, no picture of the screen taken.
        EXPECT_TRUE(run.select({"Hello: "}).empty()) << run.text();
    }
    EXPECT_FALSE(fs::exists(scenario.bin / "zelkor-screen.png"));
}

TEST_F(RealHost, HelpNamesTheFilesTheFoldersAndTheEnvironment) {
    HostRun run = scenario.run({"--help"}, true);
    ASSERT_EQ(run.code, 0);
    const std::string text = run.text();
    for (const std::string& part :
         {(scenario.bin / "zk.ini").string(), (scenario.bin / "zkstate.ini").string(),
          "Modules   " + (scenario.bin / "TOOLS").string() + "\n", std::string("ToolFolder"),
          std::string("ZELKOR_SCREENSHOT"), std::string("ZELKOR_UNATTENDED"),
          std::string("QT_QPA_PLATFORM"), std::string("XDG_CONFIG_HOME"),
          std::string("TEMP, TMP, TMPDIR")})
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
}

TEST_F(RealHost, FilesAfterTheEndOfTheOptionsGoToTheModulesWhateverTheirNames) {
    HostRun run = scenario.run({"plain.sch", "--", "--help", "-style", "-", "--"}, true);
    ASSERT_EQ(run.code, 0) << run.text() << run.err;
    const std::string bin = scenario.bin.string();
    std::vector<std::string> expected;
    for (const char* name : {"plain.sch", "--help", "-style", "-", "--"})
        expected.push_back("Hello: handed the file '" + bin + "/" + name + "' (named '" + name +
                           "')");
    EXPECT_EQ(run.select({"Hello: handed"}), expected) << run.text();
}

} // namespace
