/*
 * Drives the ini functions against real files under the fixture's directory and checks return
 * values, output buffers, recorded traces and the bytes left on disk. Most tests lay down a file,
 * call a getter or setter, then compare what reads back or what the file holds. A rewrite passes
 * through a scratch file beside the target, so several tests also check that none is left and that
 * the target stays as it was when a write is refused. Tests that change the folders or the
 * settings deciding the paths must do so before IniInit, which fixes where settings and state
 * live. The IniFont tests work on strings and need no file.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "support/trace_recorder.h"
#include "tests/foundation/config/ini_fixture.h"

namespace fs = std::filesystem;

TEST_F(IniTest, FilesLiveBesideTheExecutable) {
    EXPECT_EQ(std::string(IniFilePath(eIniFileSettings)->FileStringGet()), dir + "/zk.ini");
    EXPECT_EQ(std::string(IniFilePath(eIniFileState)->FileStringGet()), dir + "/zkstate.ini");
    // A value outside the known files falls back to the settings. The comparison is of pointers,
    // so both calls must hand out the same FilePath object.
    EXPECT_EQ(IniFilePath(static_cast<eIniFile>(7)), IniFilePath(eIniFileSettings));
}

TEST_F(IniTest, ReadingAMissingFileGivesTheDefaultTrimmed) {
    char value[16];
    TraceRecorder traces;
    // The result 0 says that no entry was found, yet the buffer is still filled, so a caller may
    // use the value without testing the result.
    EXPECT_EQ(IniGetString(eIniFileSettings, "Main", "Name", "  spaced  ", value, sizeof value), 0);
    EXPECT_STREQ(value, "spaced");
    // Exactly one trace is expected: a failed open ends the read, with no further message about
    // the section or the keyword.
    EXPECT_EQ(traces.texts("Ini"),
              std::vector<std::string>{"... Unable to open initialization file"});
    // Cut to the capacity minus one and terminated.
    EXPECT_EQ(IniGetString(eIniFileSettings, "Main", "Name", "abcdef", value, 4), 0);
    // With a capacity of 4, three characters of "abcdef" and the terminator fit.
    EXPECT_STREQ(value, "abc");
    // A null section counts as not found and yields the default.
    EXPECT_EQ(IniGetString(eIniFileSettings, nullptr, "Name", "d", value, sizeof value), 0);
    EXPECT_STREQ(value, "d");
    // A null default acts as an empty string, so the buffer still ends up terminated.
    EXPECT_EQ(IniGetString(eIniFileSettings, "Main", nullptr, nullptr, value, sizeof value), 0);
    EXPECT_STREQ(value, "");
}

TEST_F(IniTest, RecognisesHeadersEntriesCommentsAndOtherLines) {
    // Each line tests one rule of recognition. The lines that only resemble a header, "[Broken",
    // "[]" and "[Other] trailing", each have an entry after them, which shows that section Main
    // goes on.
    write(settings(), "Loose = before any header\n"
                      "[ Main ]  \n"
                      "Name = Some Value  \n"
                      "; Commented = x\n"
                      "/Slashed = x\n"
                      "Bare x\n"
                      "Na\tme = x\n"
                      "  Indented =\tvalue = with equals\t\n"
                      "Tabbed\t= x\n"
                      "Empty =\n"
                      " = no keyword\n"
                      "[Broken\n"
                      "After = still main\n"
                      "[]\n"
                      "Still = main\n"
                      "[Other] trailing\n"
                      "Trail = main too\n"
                      "[Other]\n"
                      "Name = other\n");
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    };
    // Names match without regard to case, and blanks around them are dropped. The first equals
    // sign splits an entry, so Indented keeps the second one in its value. A tab inside or right
    // after the keyword spoils the entry, while tabs around the value are trimmed. "Empty" is
    // found with an empty value, which differs from getting the default.
    const Case cases[] = {
        {"main", "NAME", "Some Value"},
        {"Main", "Commented", "<default>"},
        {"Main", "; Commented", "<default>"},
        {"Main", "/Slashed", "<default>"},
        {"Main", "Bare x", "<default>"},
        {"Main", "Na\tme", "<default>"},
        {"Main", "Name", "Some Value"},
        {"Main", "Indented", "value = with equals"},
        {"Main", "Tabbed", "<default>"},
        {"Main", "Empty", ""},
        {"Main", "", "<default>"},
        {"Main", "After", "still main"},
        {"Main", "Still", "main"},
        {"Main", "Trail", "main too"},
        {"Main", "Loose", "<default>"},
        {"Other", "Name", "other"},
        {"Missing", "Name", "<default>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(get(c.section, c.key), c.expected) << c.section << " / " << c.key;
}

TEST_F(IniTest, FirstEntryInFileOrderWinsAcrossRepeatedSections) {
    // The header [a] reopens section A, so A owns x = 1, y = 3 and x = 4. Key x stops at the 1,
    // and y passes over the 2 of section B to reach the 3.
    write(settings(), "[A]\nx = 1\n[B]\ny = 2\n[a]\ny = 3\nx = 4\n");
    EXPECT_EQ(get("A", "x"), "1");
    EXPECT_EQ(get("A", "y"), "3");
    TraceRecorder traces;
    get("A", "y");
    // The section is reported once for each matching header passed on the way, in the caller's
    // spelling: 'A' appears for the header [a] too.
    EXPECT_EQ(traces.texts("Ini"),
              (std::vector<std::string>{"Section 'A' found", "Section 'A' found",
                                        "Keyword 'y' found (3)"}));
    traces.clear();
    get("B", "x");
    // Section B ends at the header [a], so the x = 4 below it is not taken for B.
    EXPECT_EQ(traces.texts("Ini"), (std::vector<std::string>{
                                       "Section 'B' found", "Section 'B', Keyword 'x' not found"}));
}

// Lines are counted from 0 after the header. Blank lines and comments use up an index and give an
// empty keyword with result 1, so a caller listing a section must go on until the result is 0 and
// not stop at an empty keyword.
TEST_F(IniTest, GetLineCountsEveryLineOfTheSection) {
    write(settings(), "[Fonts]\n"
                      "\n"
                      "Arial = Helvetica\n"
                      "; note\n"
                      "Courier=Mono\n"
                      "[Next]\n"
                      "x = 1\n");
    // The marker text makes it visible whether a call wrote to the buffers at all.
    char keyword[32] = "untouched";
    char value[32] = "untouched";
    auto line = [&](short index) {
        return IniGetLine(eIniFileSettings, "fonts", index, keyword, sizeof keyword, value,
                          sizeof value);
    };
    TraceRecorder traces;
    EXPECT_EQ(line(0), 1);
    EXPECT_STREQ(keyword, "");
    EXPECT_STREQ(value, "");
    EXPECT_EQ(line(1), 1);
    EXPECT_STREQ(keyword, "Arial");
    EXPECT_STREQ(value, "Helvetica");
    EXPECT_EQ(line(2), 1);
    EXPECT_STREQ(keyword, "");
    EXPECT_EQ(line(3), 1);
    EXPECT_STREQ(keyword, "Courier");
    EXPECT_STREQ(value, "Mono");
    // Index 4 lies past the last line, because [Next] ends the section. A failed call leaves the
    // buffers as they were, unlike IniGetString, which fills in a default.
    strcpy(keyword, "untouched");
    EXPECT_EQ(line(4), 0);
    EXPECT_STREQ(keyword, "untouched");
    EXPECT_EQ(
        IniGetLine(eIniFileSettings, "Absent", 0, keyword, sizeof keyword, value, sizeof value), 0);
    EXPECT_EQ(
        IniGetLine(eIniFileSettings, nullptr, 0, keyword, sizeof keyword, value, sizeof value), 0);
    std::vector<std::string> texts = traces.texts("Ini");
    ASSERT_GE(texts.size(), 10u);
    EXPECT_EQ(texts[0], "Section 'fonts' found");
    EXPECT_EQ(texts[1], "Line 0: No keyword found");
    EXPECT_EQ(texts[3], "Line 1: Keyword 'Arial' found (Helvetica)");
    EXPECT_EQ(texts[9], "Section 'fonts': Line 4 not found");

    // Outputs are cut to their capacities.
    EXPECT_EQ(IniGetLine(eIniFileSettings, "Fonts", 1, keyword, 3, value, 4), 1);
    // The capacities 3 and 4 count the terminator, which leaves two characters of "Arial" and
    // three of "Helvetica".
    EXPECT_STREQ(keyword, "Ar");
    EXPECT_STREQ(value, "Hel");
}

TEST_F(IniTest, SettingAKeyRewritesItsSection) {
    write(settings(), "; head comment\n"
                      "[Main]\n"
                      "a = 1\n"
                      "\n"
                      "Key = old\n"
                      "; keep me\n"
                      "KEY=older\n"
                      "[Other]\n"
                      "Key = not mine\n"
                      "[main]\n"
                      "key = oldest\n"
                      "b = 2\n");
    // The new entry goes straight below the first matching header, and the old entries of that key
    // are dropped from every section of that name, here "Key = old", "KEY=older" and "key =
    // oldest". If a later one stayed, the file would hold two values for one key.
    EXPECT_EQ(IniSetString(eIniFileSettings, "MAIN", "Key", "new"), 1);
    // The header keeps the spelling of the file and the key takes that of the caller. Blank lines,
    // comments, other keys and the Key of section Other stay in place.
    EXPECT_EQ(read(settings()), "; head comment\n"
                                "[Main]\n"
                                "Key = new\n"
                                "a = 1\n"
                                "\n"
                                "; keep me\n"
                                "[Other]\n"
                                "Key = not mine\n"
                                "[main]\n"
                                "b = 2\n");
    EXPECT_EQ(get("Main", "key"), "new");
    // The scratch file is gone.
    EXPECT_EQ(std::vector<fs::path>(fs::directory_iterator(dir), fs::directory_iterator()),
              std::vector<fs::path>{settings()});
}

TEST_F(IniTest, SettingAKeyOfAMissingSectionAppendsIt) {
    write(settings(), "[Main]\na = 1");
    EXPECT_EQ(IniSetString(eIniFileSettings, "New", "k", "v"), 1);
    // The unfinished last line "a = 1" first gets its line break. The appended block is then an
    // empty line, the header, an empty line, the entry and an empty line.
    EXPECT_EQ(read(settings()), "[Main]\na = 1\n\n[New]\n\nk = v\n\n");

    // Without a file, the file is made with just that section.
    EXPECT_EQ(IniSetString(eIniFileState, "Pos", "Win", "1 2 3 4"), 1);
    EXPECT_EQ(read(dir + "/zkstate.ini"), "\n[Pos]\n\nWin = 1 2 3 4\n\n");
    EXPECT_EQ(get("Pos", "Win", eIniFileState), "1 2 3 4");

    // A null section or key is refused, while a null value is stored as an empty one. That entry
    // is found afterwards, so the read gives "" and not the default.
    EXPECT_EQ(IniSetString(eIniFileSettings, nullptr, "k", "v"), 0);
    EXPECT_EQ(IniSetString(eIniFileSettings, "New", nullptr, "v"), 0);
    EXPECT_EQ(IniSetString(eIniFileSettings, "New", "empty", nullptr), 1);
    EXPECT_EQ(get("New", "empty"), "");
}

TEST_F(IniTest, ValuesNeverBreakTheLineStructure) {
    // The value is cut at its first line break. Written whole, it would add a section Evil with an
    // entry of its own.
    EXPECT_EQ(IniSetString(eIniFileSettings, "S", "k", "one\n[Evil]\nx = y"), 1);
    EXPECT_EQ(get("S", "k"), "one");
    EXPECT_EQ(get("Evil", "x"), "<default>");
    // An entry line stays within 1023 characters.
    std::string longValue(2000, 'v');
    EXPECT_EQ(IniSetString(eIniFileSettings, "S", "k", longValue.c_str()), 1);
    // The line starts with "k = ", which takes 4 of the 1023 characters and leaves 1019 for the
    // value.
    EXPECT_EQ(get("S", "k"), std::string(1023 - 4, 'v'));
}

TEST_F(IniTest, OddLinesSurviveARewriteByteForByte) {
    std::string odd = "[Main]\n"
                      "no equals sign here\n"
                      "[unclosed\n";
    // The explicit length is needed because the string is built from a character array holding a
    // zero byte, where the plain constructor would stop. The same holds for the three zero bytes
    // below.
    odd += std::string("nul\0byte = x", 12) + "\n";
    odd += std::string("\0\0\0", 3) + "\n";
    odd += "\t\t\n"
           "crlf = yes\r\n"
           "\xff\xfe binary \x01 = ?\n";
    write(settings(), odd + "last line without break");
    EXPECT_EQ(IniSetString(eIniFileSettings, "Main", "k", "v"), 1);
    std::string expected = odd;
    // Only two things may differ after the write: the new entry below the header and the line
    // break added to the last line.
    expected.insert(strlen("[Main]\n"), "k = v\n");
    EXPECT_EQ(read(settings()), expected + "last line without break\n");
    // Reading trims the carriage return from the value, although the rewrite above left it in the
    // file.
    EXPECT_EQ(get("Main", "crlf"), "yes");
    // The zero byte does not cut the keyword short: a line starting "nul", zero byte, "byte" is no
    // entry named "nul".
    EXPECT_EQ(get("Main", "nul"), "<default>");
}

TEST_F(IniTest, OverlongLinesReadAsSeveralAndKeepTheirCharacters) {
    // "Long = " has 7 characters, and 7 + 1016 = 1023 just fits one line.
    std::string longKey = "Long = " + std::string(1016, 'a'); // exactly 1023 characters
    // The first 1023 characters fill one line, so reading goes on at "Hidden" as if a new line
    // began there.
    std::string split = std::string(1023, 'b') + "Hidden = found";
    write(settings(), "[Main]\n" + longKey + "\n" + split + "\nafter = 1\n");
    EXPECT_EQ(get("Main", "Long"), std::string(1016, 'a'));
    EXPECT_EQ(get("Main", "Hidden"), "found");
    EXPECT_EQ(get("Main", "after"), "1");
    EXPECT_EQ(IniSetString(eIniFileSettings, "Main", "k", "v"), 1);
    // A rewrite puts a real line break where the long line was split. No character is lost, and
    // the file then reads the same as before.
    EXPECT_EQ(read(settings()), "[Main]\nk = v\n" + longKey + "\n" + std::string(1023, 'b') +
                                    "\nHidden = found\nafter = 1\n");
}

TEST_F(IniTest, AFileThatCannotBeReadIsNeverReplaced) {
    // A directory in the file's place: it can be opened but not read.
    fs::create_directory(settings());
    // The failed read looks like a missing file to a getter, but the setter must tell the two
    // apart: it creates a missing file and has to refuse this one.
    EXPECT_EQ(get("Main", "k"), "<default>");
    EXPECT_EQ(IniSetString(eIniFileSettings, "Main", "k", "v"), 0);
    EXPECT_TRUE(fs::is_directory(settings()));
    EXPECT_FALSE(fs::exists(dir + "/zknew96.ert"));
}

// A FIFO would block the open, and the reads, for ever: a file that is no regular file is never
// opened, reads as empty and is never replaced.
TEST_F(IniTest, AFileThatIsNoRegularFileIsNeverOpened) {
    ASSERT_EQ(mkfifo(settings().c_str(), 0644), 0);
    EXPECT_EQ(IniFileIrregular(eIniFileSettings), 1);
    // The state file does not exist here. A missing file is not irregular, or the first write
    // could never create it.
    EXPECT_EQ(IniFileIrregular(eIniFileState), 0);
    EXPECT_EQ(get("Main", "k"), "<default>");
    char keyword[16], value[16];
    EXPECT_EQ(IniGetLine(eIniFileSettings, "Main", 0, keyword, 16, value, 16), 0);
    EXPECT_EQ(IniSetString(eIniFileSettings, "Main", "k", "v"), 0);
    EXPECT_EQ(fs::status(settings()).type(), fs::file_type::fifo);
    EXPECT_FALSE(fs::exists(dir + "/zknew96.ert"));
}

// Reads are answered from what was read before only while the file stays the same: every way
// another program may change it between two reads is seen by the second. The file is first
// read freshly written, then again after it has rested for over a second.
TEST_F(IniTest, EveryChangeToTheFileBetweenTwoReadsIsSeen) {
    // The lambdas capture nothing, which lets them convert to the plain function pointer of the
    // table.
    const struct Change {
        const char* name;
        void (*apply)(const std::string& path);
        const char* after;
    } changes[] = {
        {"rewritten in place, same size",
         [](const std::string& path) { write(path, "[Main]\nk = 2\n"); }, "2"},
        {"replaced by a rename",
         [](const std::string& path) {
             // The new content is written under another name first, so the path changes to a
             // different file in a single step.
             write(path + ".new", "[Main]\nk = 3\n");
             fs::rename(path + ".new", path);
         },
         "3"},
        {"removed", [](const std::string& path) { fs::remove(path); }, "<default>"},
        {"turned into a FIFO",
         [](const std::string& path) {
             fs::remove(path);
             mkfifo(path.c_str(), 0644);
         },
         "<default>"},
    };
    // Both ages matter because a file changed again shortly after a read may show the same size
    // and, with coarse clocks, the same modification time. The first change in the table keeps the
    // size at 13 bytes for this reason.
    for (bool rested : {false, true}) {
        for (const Change& change : changes) {
            SCOPED_TRACE(std::string(change.name) + (rested ? ", rested" : ", fresh"));
            // The last change of the round before leaves a FIFO at this path, and opening that for
            // writing would block.
            fs::remove(settings());
            write(settings(), "[Main]\nk = 1\n");
            if (rested)
                usleep(1100 * 1000);
            EXPECT_EQ(get("Main", "k"), "1");
            // The second read can be answered from what the first one kept, so the change below is
            // applied while something is remembered.
            EXPECT_EQ(get("Main", "k"), "1");
            change.apply(settings());
            EXPECT_EQ(get("Main", "k"), change.after);
        }
    }
    // The last round ended with a FIFO, which is cleared away here.
    fs::remove(settings());
}

// The superuser passes every access test: the file's own write permission bits decide.
TEST_F(IniTest, AFileWithoutWritePermissionIsNeverRewrittenEvenByTheSuperuser) {
    if (geteuid() != 0)
        GTEST_SKIP() << "only the superuser may write a file without write permission";
    const std::string state = dir + "/zkstate.ini";
    write(state, "[Pos]\nWin = 1 2 3 4\n");
    // Mode 0444 still lets the superuser write, so a refusal can only come from looking at the
    // mode bits themselves.
    chmod(state.c_str(), 0444);
    EXPECT_EQ(IniSetString(eIniFileState, "Pos", "Win", "5 6 7 8"), 0);
    EXPECT_EQ(read(state), "[Pos]\nWin = 1 2 3 4\n");
    EXPECT_EQ(get("Pos", "Win", eIniFileState), "1 2 3 4");
}

// A key or section is written only when it reads back as itself; otherwise the write fails and
// the file stays as it was.
TEST_F(IniTest, KeysAndSectionsThatWouldNotReadBackAreRefused) {
    const std::string before = "[Main]\nk = 1\n";
    // The key alone is longer than the 1023 characters of a line, so it would be split and could
    // not be found again.
    const std::string overlong(1030, 'k'); // no line holds it
    struct Case {
        const char* section;
        const char* key;
        short result;
    };
    // The refused names follow from the reading rules. "a=b" would read back as key "a", padded
    // names lose their blanks, and "Ma]in" would close its header too early. "[bracketed]" is
    // accepted because the text after its bracket keeps the line from being a header, and "Ma[in"
    // because an opening bracket within a name ends nothing.
    const Case cases[] = {
        // Read back as another key, a comment or nothing at all.
        {"Main", "a=b", 0},
        {"Main", ";hidden", 0},
        {"Main", "/hidden", 0},
        {"Main", "", 0},
        {"Main", "   ", 0},
        {"Main", " padded", 0},
        {"Main", "padded ", 0},
        {"Main", "two\nlines", 0},
        {"Main", "tab\tbed", 0},
        {"Main", overlong.c_str(), 0},
        // Read back as an entry of the section before, or as no header.
        {"Ma]in", "k", 0},
        {"", "k", 0},
        {" Main", "k", 0},
        {"Main\nOther", "k", 0},
        // These read back as themselves.
        {"Main", "[bracketed]", 1},
        {"Main", "with blanks", 1},
        {"Ma[in", "k", 1},
        {"My Section", "k", 1},
    };
    for (const Case& c : cases) {
        // Every case starts from the same file, so an entry accepted earlier cannot affect a later
        // one.
        write(settings(), before);
        EXPECT_EQ(IniSetString(eIniFileSettings, c.section, c.key, "v"), c.result)
            << "[" << c.section << "] " << c.key;
        // An accepted write must read back and leave the existing entry alone. A refused one must
        // leave the file byte for byte as it was.
        if (c.result) {
            EXPECT_EQ(get(c.section, c.key), "v") << "[" << c.section << "] " << c.key;
            EXPECT_EQ(get("Main", "k"), "1");
        } else {
            EXPECT_EQ(read(settings()), before) << "[" << c.section << "] " << c.key;
        }
    }
}

TEST_F(IniTest, ARewriteKeepsTheFilePermissions) {
    write(settings(), "[Main]\nk = 1\n");
    // The rewrite puts a new file in place of the old one, so the mode has to be carried over.
    // Otherwise the new file would get whatever the process gives to new files.
    chmod(settings().c_str(), 0640);
    EXPECT_EQ(IniSetString(eIniFileSettings, "Main", "k", "2"), 1);
    struct stat status;
    ASSERT_EQ(stat(settings().c_str(), &status), 0);
    // The mask keeps the permission bits and drops the file type, which st_mode holds as well.
    EXPECT_EQ(status.st_mode & 07777, 0640u);
}

TEST_F(IniTest, AStaleScratchFileDoesNotDisturbARewrite) {
    write(dir + "/zknew96.ert", "left over by a writer that died");
    write(settings(), "[Main]\n");
    // The leftover must neither block the write nor leak its text into the result.
    EXPECT_EQ(IniSetString(eIniFileSettings, "Main", "k", "1"), 1);
    EXPECT_EQ(read(settings()), "[Main]\nk = 1\n");
    EXPECT_FALSE(fs::exists(dir + "/zknew96.ert"));
    // A scratch name planted as a link never leads the writer elsewhere.
    fs::create_symlink(dir + "/elsewhere", dir + "/zknew96.ert");
    EXPECT_EQ(IniSetString(eIniFileSettings, "Main", "k", "2"), 1);
    EXPECT_EQ(read(settings()), "[Main]\nk = 2\n");
    // The link points to a name that does not exist. A writer that followed it would create that
    // file, so its absence shows that the link itself was removed or replaced.
    EXPECT_FALSE(fs::exists(dir + "/elsewhere"));
    EXPECT_FALSE(fs::is_symlink(dir + "/zknew96.ert"));
}

TEST_F(IniTest, WritingWithoutAWritableDirectoryFails) {
    // The executable's folder is moved to a path that does not exist. The write fails there and
    // does not create the folder.
    DirStandardSet(eDirExecutable, (dir + "/missing").c_str());
    EXPECT_EQ(IniSetString(eIniFileSettings, "Main", "k", "1"), 0);
    EXPECT_FALSE(fs::exists(dir + "/missing"));
}

TEST_F(IniTest, LocalStateFileMovesTheStateToTheConfigurationDirectory) {
    write(settings(), "[System]\nLocalStateFile = yes\n");
    // IniInit reads LocalStateFile from the settings to choose the state path, so the settings
    // have to be on disk before this call.
    ASSERT_EQ(IniInit(), 1);
    EXPECT_EQ(std::string(IniFilePath(eIniFileState)->FileStringGet()),
              dir + "/config/zelkor/zkstate.ini");
    // The configuration directory is made on the first write.
    EXPECT_EQ(IniSetString(eIniFileState, "Pos", "w", "1"), 1);
    EXPECT_EQ(get("Pos", "w", eIniFileState), "1");
    EXPECT_TRUE(fs::exists(dir + "/config/zelkor/zkstate.ini"));
    // The state is kept in one place only, so no second copy appears beside the executable.
    EXPECT_FALSE(fs::exists(dir + "/zkstate.ini"));
}

// The user's own settings file is read first, entry by entry: what it does not hold comes from
// the file beside the executable. A section is listed from the first file holding it.
TEST_F(IniTest, TheUsersSettingsFileIsReadFirst) {
    write(settings(), "[System]\nToolFolder = /beside\nFont = beside\n[Beside]\nk = b\n");
    fs::create_directories(dir + "/config/zelkor");
    write(dir + "/config/zelkor/zk.ini", "[System]\nFont = user\n[Beside]\nu = 1\n");
    // Both files are in place before this call, which then makes the user's file the one that
    // IniFilePath names for the settings.
    ASSERT_EQ(IniInit(), 1);
    EXPECT_EQ(get("System", "Font"), "user");
    EXPECT_EQ(get("System", "ToolFolder"), "/beside");
    EXPECT_EQ(get("System", "Missing"), "<default>");
    char keyword[16], value[16];
    // Section Beside exists in both files, but its lines are not merged: index 0 is "u = 1" of the
    // user's file, and index 1 fails instead of going on to "k = b".
    ASSERT_EQ(IniGetLine(eIniFileSettings, "Beside", 0, keyword, 16, value, 16), 1);
    EXPECT_STREQ(keyword, "u");
    EXPECT_EQ(IniGetLine(eIniFileSettings, "Beside", 1, keyword, 16, value, 16), 0);
    // Changes go to the user's file, which is read first.
    EXPECT_EQ(std::string(IniFilePath(eIniFileSettings)->FileStringGet()),
              dir + "/config/zelkor/zk.ini");
    // ToolFolder was so far held only by the file beside the executable. The change adds it to the
    // user's file, where it hides the old value, and the other file keeps its bytes.
    EXPECT_EQ(IniSetString(eIniFileSettings, "System", "ToolFolder", "/mine"), 1);
    EXPECT_EQ(get("System", "ToolFolder"), "/mine");
    EXPECT_EQ(read(settings()), "[System]\nToolFolder = /beside\nFont = beside\n[Beside]\nk = b\n");
    // The state stays beside the executable.
    EXPECT_EQ(std::string(IniFilePath(eIniFileState)->FileStringGet()), dir + "/zkstate.ini");
}

// Where the folder beside the executable cannot be written, by its permission bits (which hold
// for the superuser too), the state and the changes to the settings go to the user's folder; the
// settings beside the executable are still read.
TEST_F(IniTest, AReadOnlyExecutableFolderKeepsNothing) {
    write(settings(), "[System]\nToolFolder = /beside\n");
    // The config folder is made while its parent is still writable. It keeps its own write
    // permission, so the zelkor folder can be created inside it later.
    fs::create_directories(dir + "/config");
    const auto writeBits =
        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    fs::permissions(dir, writeBits, fs::perm_options::remove);
    ASSERT_EQ(IniInit(), 1);
    EXPECT_EQ(std::string(IniFilePath(eIniFileState)->FileStringGet()),
              dir + "/config/zelkor/zkstate.ini");
    EXPECT_EQ(std::string(IniFilePath(eIniFileSettings)->FileStringGet()),
              dir + "/config/zelkor/zk.ini");
    // Without write permission the folder can still be searched, so its settings serve as the
    // source for entries that the user's file lacks.
    EXPECT_EQ(get("System", "ToolFolder"), "/beside");
    EXPECT_EQ(IniSetString(eIniFileState, "Pos", "w", "1"), 1);
    EXPECT_EQ(IniSetString(eIniFileSettings, "System", "Font", "mine"), 1);
    EXPECT_TRUE(fs::exists(dir + "/config/zelkor/zkstate.ini"));
    EXPECT_FALSE(fs::exists(dir + "/zkstate.ini"));
    EXPECT_EQ(read(settings()), "[System]\nToolFolder = /beside\n");
    // Entries of a folder can be removed only while it is writable, so the owner gets that
    // permission back before the test ends.
    fs::permissions(dir, fs::perms::owner_write, fs::perm_options::add);
}

// An installed program (bin/ beside share/zelkor/) reads the installation's settings last and
// writes nothing beside its executable, even where it could.
TEST_F(IniTest, AnInstalledProgramReadsItsShippedSettingsLastAndKeepsItsFilesInTheUsersFolder) {
    fs::create_directories(dir + "/tree/bin");
    fs::create_directories(dir + "/tree/share/zelkor");
    write(dir + "/tree/share/zelkor/zk.ini", "[System]\nToolFolder = shipped\nFont = shipped\n");
    write(dir + "/tree/bin/zk.ini", "[System]\nFont = beside\n");
    // The folder must be set before IniInit, which looks from it for share/zelkor beside bin.
    DirStandardSet(eDirExecutable, (dir + "/tree/bin").c_str());
    ASSERT_EQ(IniInit(), 1);
    // ToolFolder stands only in the shipped file and falls through to it. Font stands in two
    // files, and the one beside the executable comes earlier in the order.
    EXPECT_EQ(get("System", "ToolFolder"), "shipped");
    EXPECT_EQ(get("System", "Font"), "beside");
    const std::string user = dir + "/config/zelkor";
    EXPECT_EQ(std::string(IniFilePath(eIniFileState)->FileStringGet()), user + "/zkstate.ini");
    EXPECT_EQ(std::string(IniFilePath(eIniFileSettings)->FileStringGet()), user + "/zk.ini");
    std::vector<std::string> order;
    // IniSettingsFile lists the files in reading order and gives null past the last one, which
    // ends the loop.
    for (short i = 0; FilePath* file = IniSettingsFile(i); ++i)
        order.push_back(file->FileStringGet());
    EXPECT_EQ(order, (std::vector<std::string>{user + "/zk.ini", dir + "/tree/bin/zk.ini",
                                               dir + "/tree/share/zelkor/zk.ini"}));
    EXPECT_EQ(IniSetString(eIniFileSettings, "System", "ToolFolder", "mine"), 1);
    EXPECT_EQ(get("System", "ToolFolder"), "mine");
    EXPECT_EQ(read(dir + "/tree/share/zelkor/zk.ini"),
              "[System]\nToolFolder = shipped\nFont = shipped\n");
}

TEST_F(IniTest, InitAndExitTrace) {
    TraceRecorder traces;
    // The module is already initialized when the test begins, so the exit comes first. Both of its
    // texts must then appear in this order.
    IniExit();
    ASSERT_EQ(IniInit(), 1);
    std::vector<std::string> texts = traces.texts("Ini");
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0], "Exiting");
    EXPECT_EQ(texts[1], "Initializing");
    IniExit();
    // Without the paths, reads give defaults and writes fail.
    EXPECT_EQ(get("Main", "k"), "<default>");
    EXPECT_EQ(IniSetString(eIniFileSettings, "Main", "k", "1"), 0);
    // Leaves the module initialized again, as the test found it.
    ASSERT_EQ(IniInit(), 1);
}

TEST_F(IniTest, Booleans) {
    write(settings(), "[B]\na = Yes\nb = OFF\nc = maybe\nd = true\ne = No\nf = on\n");
    struct Case {
        const char* key;
        short def;
        short result;
        short value;
    };
    // The result tells whether the key exists, not whether its value made sense: "maybe" gives
    // result 1 with the default 7, and the missing key z gives 0 with the default 5. Defaults are
    // passed through unchanged, not reduced to 0 or 1, and the words match without regard to case.
    const Case cases[] = {{"a", 0, 1, 1}, {"b", 1, 1, 0}, {"c", 7, 1, 7}, {"d", 0, 1, 1},
                          {"e", 1, 1, 0}, {"f", 0, 1, 1}, {"z", 5, 0, 5}};
    for (const Case& c : cases) {
        // The start value -1 is no expected value, so a call that left the output alone would be
        // noticed.
        short value = -1;
        EXPECT_EQ(IniGetBoolean(eIniFileSettings, "B", c.key, c.def, &value), c.result) << c.key;
        EXPECT_EQ(value, c.value) << c.key;
    }
    EXPECT_EQ(IniSetBoolean(eIniFileSettings, "B", "a", 0), 1);
    EXPECT_EQ(get("B", "a"), "False");
    // Any value other than 0 stands for true, here 3.
    EXPECT_EQ(IniSetBoolean(eIniFileSettings, "B", "a", 3), 1);
    EXPECT_EQ(get("B", "a"), "True");
}

TEST_F(IniTest, Colours) {
    write(settings(), "[C]\n"
                      "a = gray\n"
                      "b = 0X1F\n"
                      "c = 0xAA000000\n"
                      "d = DARK GRAY\n"
                      "e = purple\n"
                      "f = Foreground\n"
                      "g = 0x\n");
    struct Case {
        const char* key;
        short result;
        uint32_t value;
    };
    // An unknown name such as "purple" keeps the default but still gives result 1, while the
    // missing z gives 0. Hexadecimal input stops at 0x7fffffff, so c ends there, and "0x" without
    // digits reads as 0.
    const Case cases[] = {{"a", 1, 0x09808080}, {"b", 1, 0x1F},       {"c", 1, 0x7fffffff},
                          {"d", 1, 0x08404040}, {"e", 1, 0x12345678}, {"f", 1, 0xAA000000},
                          {"g", 1, 0},          {"z", 0, 0x12345678}};
    for (const Case& c : cases) {
        uint32_t value = 0;
        EXPECT_EQ(IniGetColor(eIniFileSettings, "C", c.key, 0x12345678, &value), c.result) << c.key;
        EXPECT_EQ(value, c.value) << c.key;
    }
    // A colour is written by name only when the whole value matches, top byte included: 0x09808080
    // becomes "Gray", but 0x00808080 stays a number. Numbers are written in lower case without
    // leading zeros.
    const std::pair<uint32_t, const char*> written[] = {{0x00808080, "0x808080"},
                                                        {0x09808080, "Gray"},
                                                        {0xAA000001, "Background"},
                                                        {0, "0x0"},
                                                        {0xDEADBEEF, "0xdeadbeef"}};
    for (const auto& w : written) {
        EXPECT_EQ(IniSetColor(eIniFileSettings, "C", "w", w.first), 1);
        EXPECT_EQ(get("C", "w"), w.second);
    }
}

TEST_F(IniTest, Rectangles) {
    // The struct order differs from the text order, which is left, top, right, bottom. Hence 20,
    // 10, 220, 110 becomes "10 20 110 220".
    LRCT rect = {20, 10, 220, 110}; // top, left, bottom, right
    EXPECT_EQ(IniSetRect(eIniFileSettings, "R", "r", &rect), 1);
    EXPECT_EQ(get("R", "r"), "10 20 110 220");
    LRCT def = {1, 2, 3, 4};
    LRCT out = {};
    EXPECT_EQ(IniGetRect(eIniFileSettings, "R", "r", &def, &out), 1);
    EXPECT_EQ(out.top, 20);
    EXPECT_EQ(out.left, 10);
    EXPECT_EQ(out.bottom, 220);
    EXPECT_EQ(out.right, 110);

    // Numbers missing from the text become 0. They neither take the default, which serves only for
    // a missing key, nor keep the values of the previous call.
    IniSetString(eIniFileSettings, "R", "r", "10 20");
    EXPECT_EQ(IniGetRect(eIniFileSettings, "R", "r", &def, &out), 1);
    EXPECT_EQ(out.left, 10);
    EXPECT_EQ(out.top, 20);
    EXPECT_EQ(out.right, 0);
    EXPECT_EQ(out.bottom, 0);

    // The "x" is no number, so top becomes 0 although it held 20 before the call.
    IniSetString(eIniFileSettings, "R", "r", "-5 x 7 8");
    EXPECT_EQ(IniGetRect(eIniFileSettings, "R", "r", &def, &out), 1);
    EXPECT_EQ(out.left, -5);
    EXPECT_EQ(out.top, 0);

    EXPECT_EQ(IniGetRect(eIniFileSettings, "R", "missing", &def, &out), 0);
    // The default is copied field by field in struct order, so {1, 2, 3, 4} gives top 1 and right
    // 4.
    EXPECT_EQ(out.top, 1);
    EXPECT_EQ(out.right, 4);
    EXPECT_EQ(IniSetRect(eIniFileSettings, "R", "r", nullptr), 0);
}

TEST(IniFont, ReadsTheTokensOfAFontValue) {
    struct Case {
        const char* value;
        const char* face;
        short size;
        short style;
    };
    const std::string longName = "\"" + std::string(63, 'L') + "\" 9";
    // A token changes only its own output, and what is missing keeps the caller's value. Style
    // starts as italic, which is 2, so "Bold" adds its bit and gives 3. A face that is unclosed or
    // too long is passed over while the size after it is still read. An empty pair of quotes does
    // set an empty face, and 99999 is cut to 32767, the largest short.
    const Case cases[] = {
        {"\"Arial\" Bold 12", "Arial", 12, 3},
        {"\"Times New Roman\" italic BOLD 9", "Times New Roman", 9, 3},
        {"14", "Default", 14, 2},
        {"\"Unclosed 11", "Default", 11, 2},
        {longName.c_str(), "Default", 9, 2},
        {"\"\" 8", "", 8, 2},
        {"\"Mono\"Bold", "Mono", 10, 3},
        {"99999", "Default", 32767, 2},
    };
    for (const Case& c : cases) {
        // The outputs are set before each case because IniFontRead leaves those alone for which it
        // finds no token.
        char face[64] = "Default";
        short size = 10;
        short style = IniFontItalic;
        IniFontRead(c.value, face, sizeof face, &size, &style);
        EXPECT_STREQ(face, c.face) << c.value;
        EXPECT_EQ(size, c.size) << c.value;
        EXPECT_EQ(style, c.style) << c.value;
    }
}

TEST(IniFont, WritesAndReadsBack) {
    char text[128];
    IniFontWrite("Arial", 12, IniFontBold, text, sizeof text);
    EXPECT_STREQ(text, "\"Arial\" Bold 12");
    IniFontWrite("Courier New", 9, IniFontBold | IniFontItalic, text, sizeof text);
    EXPECT_STREQ(text, "\"Courier New\" Bold Italic 9");
    // These start values differ from the expected ones, so each must really come from the text.
    char face[64] = "";
    short size = 0;
    short style = 0;
    IniFontRead(text, face, sizeof face, &size, &style);
    EXPECT_STREQ(face, "Courier New");
    EXPECT_EQ(size, 9);
    EXPECT_EQ(style, IniFontBold | IniFontItalic);
}

TEST_F(IniTest, ASetThatChangesNothingLeavesTheFileAlone) {
    write(settings(), "; kept\n[System]\nToolFolder = ../Modules\n");
    struct stat before;
    ASSERT_EQ(0, stat(settings().c_str(), &before));
    EXPECT_EQ(1, IniSetString(eIniFileSettings, "System", "ToolFolder", "../Modules"));
    struct stat after;
    ASSERT_EQ(0, stat(settings().c_str(), &after));
    // The same inode number shows that no new file took the place of the old one. Comparing the
    // content could not tell, since a rewrite would give the same bytes.
    EXPECT_EQ(before.st_ino, after.st_ino) << "the file was not replaced";
    EXPECT_EQ(1, IniSetString(eIniFileSettings, "System", "ToolFolder", "TOOLS"));
    ASSERT_EQ(0, stat(settings().c_str(), &after));
    EXPECT_NE(before.st_ino, after.st_ino) << "a change replaces the file";
    EXPECT_EQ("; kept\n[System]\nToolFolder = TOOLS\n", read(settings()));
}

TEST_F(IniTest, SeveralEntriesInOneRewriteEndAsOneByOneWrites) {
    const std::string start = "; kept\n[Pos]\nWin_Rect = 1 2 3 4\nWin_State = 0\nother = x\n";
    // Each write puts its entry first in the section, so the last one ends on top: New, Win_Rect,
    // Win_State, other. The single rewrite must give that same order.
    const IniEntry entries[] = {{"Win_State", "0"}, {"Win_Rect", "1 2 3 4"}, {"New", "n"}};
    write(settings(), start);
    for (const IniEntry& entry : entries)
        ASSERT_EQ(1, IniSetString(eIniFileSettings, "Pos", entry.key, entry.value));
    const std::string oneByOne = read(settings());

    write(settings(), start);
    EXPECT_EQ(1, IniSetStrings(eIniFileSettings, "Pos", entries, 3));
    EXPECT_EQ(oneByOne, read(settings()));

    // The same entries again leave the file as it is, though each of them alone would move.
    struct stat before;
    ASSERT_EQ(0, stat(settings().c_str(), &before));
    EXPECT_EQ(1, IniSetStrings(eIniFileSettings, "Pos", entries, 3));
    struct stat after;
    ASSERT_EQ(0, stat(settings().c_str(), &after));
    EXPECT_EQ(before.st_ino, after.st_ino) << "the file was not replaced";

    // Without a file, the section is made; an entry that would not read back is left out and
    // reported, the others are written.
    const IniEntry mixed[] = {{"a", "1"}, {"=bad", "2"}, {nullptr, "3"}, {"b", "4"}};
    // The null key and "=bad" are left out, which makes the result 0 although a and b are written.
    // A caller must not take 0 to mean that the file is unchanged.
    EXPECT_EQ(0, IniSetStrings(eIniFileState, "New", mixed, 4));
    // Entry a creates the section with an empty line below the header. Entry b then goes straight
    // under the header and so stands above that empty line.
    EXPECT_EQ("\n[New]\nb = 4\n\na = 1\n\n", read(dir + "/zkstate.ini"));
    const IniEntry refused[] = {{"=bad", "2"}};
    EXPECT_EQ(0, IniSetStrings(eIniFileSettings, "Pos", refused, 1));
    EXPECT_EQ(0, IniSetStrings(eIniFileSettings, nullptr, entries, 3));
    // Neither a list with nothing but refused entries nor a null section may touch the file.
    EXPECT_EQ(oneByOne, read(settings()));
}
