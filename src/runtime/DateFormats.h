// Dates and times as the system's locale writes them, and the fixed forms the disc listing puts
// them in. A service, so tests can choose the locale's formats.
#pragma once
#include <memory>
#include <string>

#include "runtime/Clock.h"

namespace rt {

class DateFormatService {
public:
    virtual ~DateFormatService() = default;
    // The locale's short date ("6/3/99", "03/06/1999").
    virtual std::string ShortDate(const DateTime& t) = 0;
    // The locale's time of day with seconds, without a time zone ("10:05:07 PM", "22:05:07").
    virtual std::string LongTime(const DateTime& t) = 0;
    // What separates day, month and year in the short date ("/", ".", "-").
    virtual std::string DateSeparator() = 0;
    // The locale's morning and afternoon designators; empty when it has none.
    virtual std::string AmDesignator() = 0;
    virtual std::string PmDesignator() = 0;
};

// The formats in use: the system locale's unless a test installed others.
DateFormatService& DateFormats();
// Installs formats and returns the ones they replace; nullptr puts the system's back.
std::unique_ptr<DateFormatService> SetDateFormatService(std::unique_ptr<DateFormatService> formats);

// The general date: the short date, then, unless the time is midnight, a blank and the long time.
std::string GeneralDate(const DateTime& t);
// Two-digit day, month and year joined by the date separator ("03/06/99").
std::string DayMonthYear(const DateTime& t);
// Two-digit hour on the 12-hour clock, minutes and seconds joined by colons, a blank and the
// designator; "AM" or "PM" when the locale has none ("10:05:07 PM").
std::string Time12(const DateTime& t);

} // namespace rt
