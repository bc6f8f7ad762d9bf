/*
 * Fits GTK theme controls into the program's fixed pixel layouts. useCompactStyle installs
 * application-priority CSS on the default screen that trims paddings and minimum sizes of entries,
 * combo boxes, toolbars, buttons, spin buttons and scales, with stricter rules for combo boxes
 * carrying the "compact" class. compactList adds that class to one combo box and adjusts its text
 * cells, while compactSpinBox drops an entry's character-width request. useCompactStyle and
 * showMenuPictures change process-wide GTK state and need the started toolkit, since they use the
 * default screen and settings.
 */
#include "app/compact_style.h"

#include <wx/window.h>

#include <gtk/gtk.h>

namespace {

// The style class of the preferences rows' lists.
constexpr char compactClass[] = "compact";

}  // namespace

void useCompactStyle() {
  static const char css[] =
      "entry { min-height: 0; padding-top: 0; padding-bottom: 0; }"
      "combobox button, combobox box { min-height: 0; padding-top: 0; padding-bottom: 0; }"
      "combobox entry { min-height: 0; }"
      "toolbar { padding: 0; }"
      "toolbar button, toolbar toolbutton > button { min-height: 0; min-width: 0; padding: 2px; }"
      "button { min-height: 0; padding-top: 2px; padding-bottom: 2px; }"
      // Spin boxes and unit lists are 70 pixels wide: slim arrows and buttons
      // leave their text room.
      "combobox button { padding-left: 4px; padding-right: 2px; }"
      "combobox.compact button { padding-left: 2px; padding-right: 1px; }"
      "combobox.compact arrow { min-width: 10px; min-height: 10px; }"
      "spinbutton, spinbutton entry { min-height: 0; min-width: 0; }"
      "spinbutton entry { padding-left: 4px; padding-right: 0; }"
      "spinbutton button { min-width: 0; min-height: 0; padding: 0; }"
      "scale { min-height: 0; padding-top: 0; padding-bottom: 0; }";
  // Application priority ranks above the theme's rules; the screen keeps its own reference, so the
  // unref below drops only this function's reference.
  GtkCssProvider* provider = gtk_css_provider_new();
  // A length of -1 reads the text up to its terminating zero; parse errors are not reported, since
  // no error pointer is given.
  gtk_css_provider_load_from_data(provider, css, -1, nullptr);
  gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(provider),
                                            GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  g_object_unref(provider);
}

void showMenuPictures() { g_object_set(gtk_settings_get_default(), "gtk-menu-images", TRUE, nullptr); }

void compactList(wxWindow* list) {
  GtkWidget* widget = static_cast<GtkWidget*>(list->GetHandle());
  // Only combo boxes are touched; any other control is left as it is.
  if (!GTK_IS_COMBO_BOX(widget)) return;
  gtk_style_context_add_class(gtk_widget_get_style_context(widget), compactClass);
  // The returned list is new and freed at the end; the cell renderers in it stay owned by the
  // combo box.
  GList* cells = gtk_cell_layout_get_cells(GTK_CELL_LAYOUT(widget));
  // A text after a picture keeps its room, which parts the two.
  bool picture = false;
  // A first pass finds whether any cell draws a picture, since that decides the padding of every
  // text cell in the second pass.
  for (GList* cell = cells; cell; cell = cell->next) picture = picture || GTK_IS_CELL_RENDERER_PIXBUF(cell->data);
  for (GList* cell = cells; cell; cell = cell->next) {
    if (!GTK_IS_CELL_RENDERER_TEXT(cell->data)) continue;
    g_object_set(cell->data, "ellipsize", PANGO_ELLIPSIZE_MIDDLE, nullptr);
    // Padding is removed only in text-only lists; beside a picture it is what separates the text
    // from the icon.
    if (!picture) g_object_set(cell->data, "xpad", 0, nullptr);
  }
  g_list_free(cells);
}

void compactSpinBox(wxWindow* spin) {
  GtkWidget* widget = static_cast<GtkWidget*>(spin->GetHandle());
  // No room asked for characters: the box's fixed width decides.
  if (GTK_IS_ENTRY(widget)) gtk_entry_set_width_chars(GTK_ENTRY(widget), 0);
}
