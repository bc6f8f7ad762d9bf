// What the console says on standard error of the long options it passes
// over: a misspelt name is ignored, as ever, but named, with the option it
// most likely stands for.
#pragma once
#include <string>

// The note on a parameter's name as written ("--widht") when it is no
// option the command line reads: "unknown option --widht, ignored (did you
// mean --width?)", without a suggestion when no option is near. "" for a
// name it reads and for names that do not begin with "--".
std::string commandLineNote(const std::string& written);

// The note on a key of a profile's "CLI" group that the profile reader
// skipped, as written: as on the command line, with the names a profile
// gives the options; an option that only the command line takes is named
// as such ("option --input is not read from a profile, ignored").
std::string profileNote(const std::string& key);
