// The folders of an installed program. Built and run in its build tree, everything the program
// reads lies beside the executable; installed, the executable sits in bin/ and the data it ships
// (the help file, the settings of the installation) in share/zelkor/ of the same tree, found
// from the executable's folder so that the tree can be moved as a whole.
#pragma once

class DirPath;

// Points `folder` at the installed data folder and returns 1 when the program runs from an
// installed tree (the folder exists); 0, leaving `folder` as it was, otherwise.
short DirDataFolder(DirPath* folder);
// Points `folder` at where the program's data file `name` lies: beside the executable, else in
// the installed data folder; beside the executable when neither holds it.
void DirDataFileFolder(DirPath* folder, const char* name);
