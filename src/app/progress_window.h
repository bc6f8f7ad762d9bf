// The progress window of a desktop conversion run: it watches the worker,
// asks before stopping it and shows the outcome.
#pragma once

// Starts the run of the checked and prepared job and shows its progress;
// returns when the window has been closed, the worker joined and the
// watermark font freed.
void runProgressWindow();
