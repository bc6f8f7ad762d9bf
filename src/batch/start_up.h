// The start shared by both faces, the build tool and the tests: the tables
// built and the process-wide records at their defaults.
#pragma once

// Builds the format catalogues and the language table and starts a new job
// state; the settings record stays as it is, for the desktop, which reads
// it from its configuration file next.
void startEngine();

// startEngine(), then the settings record set to its defaults (the command
// line's when `forCommandLine`, else the desktop's); where the record is
// kept stays.
void startUp(bool forCommandLine);
