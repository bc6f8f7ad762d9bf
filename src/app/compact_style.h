// Fits the toolkit theme's controls into the window's fixed pixel measures.
#pragma once

class wxWindow;

// The text fields, drop-down lists and toolbar buttons take their sizes
// from the windows' own measures (a 20-pixel text field, a 24-pixel
// button); the theme's paddings shrink so that their text stays whole.
void useCompactStyle();

// GTK 3 hides the pictures of menu entries unless told to show them; this
// program's menus show them (its settings only, not the desktop's).
void showMenuPictures();

// A drop-down list of the preferences rows: a slim arrow and, in a list of
// texts alone, no room around its text, so that "percent" fits a 70-pixel
// list and the longest dithering name a 240-pixel one; a text that still
// does not fit loses its middle, since the end tells items of one family
// apart ("... 8x8", "... 16x16").
void compactList(wxWindow* list);

// A 70-pixel spin box: its text takes the room beside the arrows. The
// toolkit asks room for the widest value as a run of wide digits, which
// pushes the "+" arrow out of the box.
void compactSpinBox(wxWindow* spin);
