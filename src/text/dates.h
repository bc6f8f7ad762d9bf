// The preferences window's date field: a date and time as "yyyy/mm/dd hh:ii",
// over the settings' dates in seconds counted in local time.
#pragma once
#include <cstdint>
#include <string>

std::string dateFieldText(int64_t localSeconds);

// Reads a field's text back, to the minute; false for a text that is no
// valid date and time of that form.
[[nodiscard]] bool readDateField(const std::string& text, int64_t& localSeconds);
