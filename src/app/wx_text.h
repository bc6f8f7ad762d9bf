// Text between this system's UTF-8 strings and the window toolkit's.
#pragma once
#include <string>

#include <wx/string.h>

#include "i18n/language_table.h"

// A UTF-8 string as the toolkit shows it.
inline wxString wx(const std::string& value) { return wxString::FromUTF8(value); }

// The toolkit's text as UTF-8.
inline std::string utf8(const wxString& value) { return std::string(value.utf8_str()); }

// A text of the language table, as the toolkit shows it.
inline wxString text(const char* group, const char* key) { return wx(lookupText(group, key)); }
