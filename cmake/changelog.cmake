# Writes the package's changelog in the Debian format of a native package
# from NEWS, whose entries are "VERSION (YYYY-MM-DD)" lines followed by
# their "  * " items.
#   -DNEWS=the NEWS file  -DOUT=the changelog  -DPACKAGE=its name  -DMAINTAINER="Name <address>"
file(STRINGS ${NEWS} lines)
set(weekdays Thu Fri Sat Sun Mon Tue Wed)  # 1970-01-01 was a Thursday
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)

# "Fri, 11 Dec 2026 00:00:00 +0000" for 2026-12-11.
function(debian_date year month day out)
  # Days since 1970-01-01 of a date of the Gregorian calendar.
  # Years counted from March, so that a leap day ends its year.
  if(month LESS_EQUAL 2)
    math(EXPR y "${year} - 1")
    math(EXPR march_month "${month} + 9")
  else()
    set(y ${year})
    math(EXPR march_month "${month} - 3")
  endif()
  math(EXPR era "${y} / 400")
  math(EXPR year_of_era "${y} - ${era} * 400")
  math(EXPR day_of_year "(153 * ${march_month} + 2) / 5 + ${day} - 1")
  math(EXPR day_of_era "${year_of_era} * 365 + ${year_of_era} / 4 - ${year_of_era} / 100 + ${day_of_year}")
  math(EXPR days "${era} * 146097 + ${day_of_era} - 719468")
  math(EXPR weekday "${days} % 7")
  math(EXPR month_index "${month} - 1")
  list(GET weekdays ${weekday} weekday_name)
  list(GET months ${month_index} month_name)
  set(${out} "${weekday_name}, ${day} ${month_name} ${year} 00:00:00 +0000" PARENT_SCOPE)
endfunction()

set(text "")
set(trailer "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([0-9.]+) \\(([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])\\)$")
    set(version ${CMAKE_MATCH_1})
    math(EXPR month "${CMAKE_MATCH_3}")  # without its leading zero
    math(EXPR day "${CMAKE_MATCH_4}")
    if(day LESS 10)
      set(day "0${day}")
    endif()
    debian_date(${CMAKE_MATCH_2} ${month} ${day} date)
    string(APPEND text "${trailer}${PACKAGE} (${version}) unstable; urgency=medium\n\n")
    set(trailer "\n -- ${MAINTAINER}  ${date}\n\n")
  elseif(trailer AND line MATCHES "^  ")
    string(APPEND text "${line}\n")
  endif()
endforeach()
if(NOT trailer)
  message(FATAL_ERROR "${NEWS}: no entry \"VERSION (YYYY-MM-DD)\"")
endif()
string(REGEX REPLACE "\n\n$" "\n" trailer "${trailer}")
file(WRITE ${OUT} "${text}${trailer}")
