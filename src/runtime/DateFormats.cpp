/*
 * Turns dates and times into the locale's text and into the fixed forms built on it. The fixed
 * forms fetch their separator, short date, long time and designators through DateFormats() on each
 * call, so a newly installed service takes effect with the next text. The service sits in one
 * shared slot that is filled on first use and can be exchanged.
 */
#include "runtime/DateFormats.h"

#include <QDate>
#include <QLocale>
#include <QTime>

#include <cstdio>

namespace rt {
namespace {

// The locale's long time format without its time-zone field ("h:mm:ss AP t" gives "h:mm:ss AP").
QString WithoutTimeZone(const QString& format)
{
    // Text in single quotes keeps its t. For "h:mm:ss AP t" the loop leaves a trailing blank,
    // which simplified() then takes off.
    QString out;
    bool quoted = false;
    for (const QChar c : format) {
        if (c == '\'')
            quoted = !quoted;
        if (!quoted && c == 't')
            continue;
        out += c;
    }
    return out.simplified();
}

// The first characters between two fields of the short date format, blanks aside.
QString SeparatorOf(const QString& format)
{
    auto isField = [](QChar c) { return c == 'd' || c == 'M' || c == 'y'; };
    // Skips anything before the first field, then that field, and collects up to the next one: "d.
    // M. yyyy" yields ". ", trimmed to ".".
    int i = 0;
    while (i < format.size() && !isField(format[i]))
        ++i;
    while (i < format.size() && isField(format[i]))
        ++i;
    QString sep;
    while (i < format.size() && !isField(format[i]))
        sep += format[i++];
    sep = sep.trimmed();
    sep.remove('\'');
    // Fields separated by blanks alone, or a format with a single field, fall back to a slash.
    return sep.isEmpty() ? QStringLiteral("/") : sep;
}

class SystemDateFormats final : public DateFormatService {
public:
    // QLocale() is the system locale unless the program chose a default of its own.
    std::string ShortDate(const DateTime& t) override
    {
        return QLocale().toString(QDate(t.Year, t.Month, t.Day), QLocale::ShortFormat).toStdString();
    }
    std::string LongTime(const DateTime& t) override
    {
        const QLocale locale;
        return locale.toString(QTime(t.Hour, t.Minute, t.Second), WithoutTimeZone(locale.timeFormat(QLocale::LongFormat)))
            .toStdString();
    }
    std::string DateSeparator() override { return SeparatorOf(QLocale().dateFormat(QLocale::ShortFormat)).toStdString(); }
    std::string AmDesignator() override { return QLocale().amText().toStdString(); }
    std::string PmDesignator() override { return QLocale().pmText().toStdString(); }
};

std::unique_ptr<DateFormatService>& Installed()
{
    static std::unique_ptr<DateFormatService> formats;
    return formats;
}

std::string TwoDigits(int v)
{
    char buf[16];
    // The remainder cuts a year to its last two digits: 1999 gives "99", 2005 gives "05".
    std::snprintf(buf, sizeof buf, "%02d", v % 100);
    return buf;
}

} // namespace

DateFormatService& DateFormats()
{
    auto& formats = Installed();
    if (!formats)
        formats = std::make_unique<SystemDateFormats>();
    return *formats;
}

std::unique_ptr<DateFormatService> SetDateFormatService(std::unique_ptr<DateFormatService> formats)
{
    // Moving out leaves the slot null, so a null argument makes the next DateFormats() call build
    // the system service. The result is null when the slot was still empty.
    auto previous = std::move(Installed());
    Installed() = std::move(formats);
    return previous;
}

std::string GeneralDate(const DateTime& t)
{
    std::string text = DateFormats().ShortDate(t);
    if (t.Hour != 0 || t.Minute != 0 || t.Second != 0)
        text += " " + DateFormats().LongTime(t);
    return text;
}

std::string DayMonthYear(const DateTime& t)
{
    const std::string sep = DateFormats().DateSeparator();
    // The order day, month, year is fixed; just the separator follows the locale.
    return TwoDigits(t.Day) + sep + TwoDigits(t.Month) + sep + TwoDigits(t.Year);
}

std::string Time12(const DateTime& t)
{
    const bool pm = t.Hour >= 12;
    std::string designator = pm ? DateFormats().PmDesignator() : DateFormats().AmDesignator();
    if (designator.empty())
        designator = pm ? "PM" : "AM";
    // Hours 0 and 12 both read 12, and 22 becomes 10.
    const int hour = t.Hour % 12 == 0 ? 12 : t.Hour % 12;
    return TwoDigits(hour) + ":" + TwoDigits(t.Minute) + ":" + TwoDigits(t.Second) + " " + designator;
}

} // namespace rt
