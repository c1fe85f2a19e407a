// Directories: DirPath names one, resolves relative names against it, tests and changes the file
// system, and enumerates its files. Four standard directories, recorded at start-up, can be any
// DirPath's value: the start-in (working) directory, the executable's directory, the
// operating-system base directory (the user's configuration directory) and the temporary
// directory.
//
// Paths use '/'; a '\' in a text given to DirStringSet counts as '/'. Paths are at most 254
// characters: a text or a result that does not fit is refused, never cut, since a cut path names
// another directory. An empty path names no directory.
#pragma once

#include <cstdint>

class FilePath;
struct DirSearch;

// Records the four standard directories (the first of all managers to start). Returns 1.
short DirInit();
// Empties the standard directories (the last of all managers to stop).
void DirExit();

// The virtual slot order is frozen: module libraries are built against it.
class DirPath {
public:
    // Starts at the start-in directory.
    DirPath();
    DirPath(const DirPath& other);
    DirPath& operator=(const DirPath& other);
    // Ends a running search.
    virtual ~DirPath();

    // The path as it is shown to the user: names exactly as they are (they are case-sensitive).
    virtual char* DirDisplayGet();
    // The path text itself, not a copy.
    virtual char* DirStringGet();
    // An absolute text ('/' first) replaces the path; any other is resolved against it, ".."
    // climbing one level and "." staying. 0, with the path unchanged, for a null or empty text,
    // a text or result over 254 characters, a relative text on an empty path, or when memory
    // runs out; the directory need not exist.
    virtual short DirStringSet(const char* text);
    // 1 when the path names a directory (a file of that name is no directory).
    virtual short DirExists();
    // 0 when files can be created in the directory, 1 otherwise.
    virtual short DirReadOnly();
    virtual short DirDelete();
    virtual short DirCreate();
    // 1 when both paths are the same text; 0 for null.
    virtual short DirCompare(DirPath* other);
    // Make the path one of the standard directories.
    virtual void DirInitExecutable();
    virtual void DirInitStartIn();
    virtual void DirInitOSBase();
    virtual void DirInitTemporary();
    // Starts a search for the files name.type of the directory (null or empty parts count as
    // "*") and returns the first match as a new FilePath that the caller owns, or null. Matches
    // come in name order; subdirectories are not matched.
    virtual FilePath* DirFileFirst(const char* name, const char* type);
    // The next match as a new FilePath, or null at the end, which also closes the search.
    virtual FilePath* DirFileNext();
    virtual void DirFileClose();
    // Shows the directory dialog starting at the path; a chosen directory becomes the path.
    // The dialog's result.
    virtual short DirDialogOpen(const char* prompt);

private:
    // Points to a standard directory's text (shared, never freed here) or to an owned buffer.
    char* path;
    bool owned;
    // The search pattern and the state of a running search; null otherwise.
    char* pattern;
    DirSearch* search;
};
