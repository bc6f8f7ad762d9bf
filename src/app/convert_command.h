// The Convert command: checks the job taken from the main window's rows,
// then converts it behind the progress window.
#pragma once

// Returns after a warning, or when the progress window has been closed.
void startConversion();
