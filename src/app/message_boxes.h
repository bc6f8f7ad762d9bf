// The message boxes of the desktop application. Every box goes through one
// replaceable function, so that tests can answer and record them.
#pragma once
#include <string>

class wxWindow;

// The icon and buttons of a box: one OK button, or Yes and No for the two
// questions (one with the question icon, one with the warning icon).
enum class BoxKind { Warning, Error, Information, Question, WarningQuestion };

// Shows a box and waits for it: true for OK, or for Yes in a question. The
// box belongs to the active window (`activeWindow`): it stays above it and
// opens centred on it.
using ShowBox = bool (*)(BoxKind kind, const std::string& title, const std::string& text);
extern ShowBox showBox;

// The window that takes the user's input now: the newest shown top-level
// window that is enabled. A modal window disables the others while it is
// open, so this is the innermost one, or the main window when none is open.
wxWindow* activeWindow();

// Titled "Warning" (or "Error") from group "Msg", with one OK button.
void warningBox(const std::string& text);
void errorBox(const std::string& text);
