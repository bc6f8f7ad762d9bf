// A point inside a conversion where the face may hold the run while it asks
// the user something. The converting thread holds no lock of the run's and
// no library's state there, and has written nothing of the output file yet
// that the hold could leave behind.
#pragma once
#include <functional>

using PausePoint = std::function<void()>;
