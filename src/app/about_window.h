// The About window: the banner, the product's title and notice, and links to
// the maker's web site and support address.
#pragma once

// The About command (Help > About...); returns when the window is closed
// (OK, Return, Escape or the close box).
void openAboutWindow();
