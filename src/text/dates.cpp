#include "text/dates.h"

#include <cstdio>
#include <ctime>

std::string dateFieldText(int64_t localSeconds) {
  // Seconds counted in local time are taken apart as UTC ones: no zone applies.
  time_t t = static_cast<time_t>(localSeconds);
  tm fields{};
  if (!gmtime_r(&t, &fields)) return "";
  char buffer[64];
  snprintf(buffer, sizeof buffer, "%04d/%02d/%02d %02d:%02d", fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday,
           fields.tm_hour, fields.tm_min);
  return buffer;
}

bool readDateField(const std::string& text, int64_t& localSeconds) {
  int year, month, day, hour, minute, length = 0;
  if (sscanf(text.c_str(), " %4d/%2d/%2d %2d:%2d %n", &year, &month, &day, &hour, &minute, &length) != 5 ||
      static_cast<size_t>(length) != text.size())
    return false;
  if (year < 1970 || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || hour < 0 ||
      minute < 0)
    return false;
  tm fields{};
  fields.tm_year = year - 1900;
  fields.tm_mon = month - 1;
  fields.tm_mday = day;
  fields.tm_hour = hour;
  fields.tm_min = minute;
  time_t seconds = timegm(&fields);
  // A day the month does not have (2026/02/30) comes back moved.
  tm check{};
  if (!gmtime_r(&seconds, &check) || check.tm_mday != day || check.tm_mon != month - 1) return false;
  // Settings keep dates in 32 bits.
  if (seconds > INT32_MAX) return false;
  localSeconds = seconds;
  return true;
}
