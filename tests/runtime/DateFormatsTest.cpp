// Dates and times in the system's formats (through Qt's locale, chosen per test with
// QLocale::setDefault) and the fixed forms built on them.
#include <gtest/gtest.h>

#include <QLocale>

#include <ostream>
#include <string>

#include "runtime/DateFormats.h"
#include "support/FakeDateFormats.h"

namespace {

// Checks the text made from dates and times, first with the real service under a chosen default
// locale, then with a fake whose separator and designators the test sets. The functions that build
// the fixed forms receive only a DateTime, so the tests steer them through state shared by the
// whole process. Whatever a test changes there has to be put back, or later tests would run under
// its locale. Evening has an hour that tells a 12-hour clock from a 24-hour one, and Midnight has
// no time to show.
const rt::DateTime Evening{1999, 6, 3, 22, 5, 7};
const rt::DateTime Midnight{1999, 6, 3, 0, 0, 0};

struct LocaleCase {
    const char* locale;
    const char* shortDate;
    const char* longTime;
    const char* separator;
};

void PrintTo(const LocaleCase& c, std::ostream* os) { *os << c.locale; }

class SystemDateFormatsTest : public ::testing::TestWithParam<LocaleCase> {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QString::fromLatin1(GetParam().locale))); }
    void TearDown() override { QLocale::setDefault(saved_); }

private:
    // A default-constructed QLocale copies the current default. The member is built with the
    // fixture, before SetUp changes that default, so it holds the one to restore.
    QLocale saved_;
};

TEST_P(SystemDateFormatsTest, ShortDateLongTimeAndSeparator)
{
    const LocaleCase& c = GetParam();
    rt::DateFormatService& formats = rt::DateFormats();
    EXPECT_EQ(formats.ShortDate(Evening), c.shortDate);
    EXPECT_EQ(formats.LongTime(Evening), c.longTime);   // never the time zone
    EXPECT_EQ(formats.DateSeparator(), c.separator);
    // A time of exactly 00:00:00 is left out: Evening in en_US gives "6/3/99 10:05:07 PM",
    // Midnight only "6/3/99".
    EXPECT_EQ(rt::GeneralDate(Evening), std::string(c.shortDate) + " " + c.longTime);
    EXPECT_EQ(rt::GeneralDate(Midnight), c.shortDate);
}

INSTANTIATE_TEST_SUITE_P(Locales, SystemDateFormatsTest,
                         ::testing::Values(LocaleCase{"en_US", "6/3/99", "10:05:07 PM", "/"},
                                           LocaleCase{"de_DE", "03.06.99", "22:05:07", "."},
                                           LocaleCase{"sk_SK", "3. 6. 1999", "22:05:07", "."},
                                           LocaleCase{"zh_CN", "1999/6/3", "22:05:07", "/"},
                                           // No separator but a blank: the usual one.
                                           LocaleCase{"C", "3 Jun 1999", "22:05:07", "/"}));

TEST(SystemDateFormats, DesignatorsOfTheLocale)
{
    // Has to be taken before setDefault. A failed EXPECT does not leave the test, so the restore
    // at the end is still reached; a failed ASSERT would skip it.
    const QLocale saved;
    QLocale::setDefault(QLocale(QStringLiteral("en_GB")));
    EXPECT_EQ(rt::DateFormats().AmDesignator(), "am");
    EXPECT_EQ(rt::DateFormats().PmDesignator(), "pm");
    EXPECT_EQ(rt::Time12(Evening), "10:05:07 pm");
    QLocale::setDefault(saved);
}

TEST(FixedDateForms, DayMonthYearAndTwelveHourTime)
{
    FakeDateFormatsGuard guard;
    guard.formats().Separator = ".";
    EXPECT_EQ(rt::DayMonthYear(Midnight), "03.06.99");
    // Day first, two digits each, and the year cut to its last two: 2005 becomes 05.
    EXPECT_EQ(rt::DayMonthYear({2005, 12, 31, 0, 0, 0}), "31.12.05");

    // Hours 0 and 12 both show as 12, told apart by the designator; 23 becomes 11, and 9 is padded
    // to 09.
    struct { rt::DateTime t; const char* text; } cases[] = {
        {{1999, 6, 3, 0, 5, 9}, "12:05:09 AM"},
        {{1999, 6, 3, 9, 3, 4}, "09:03:04 AM"},
        {{1999, 6, 3, 12, 0, 0}, "12:00:00 PM"},
        {{1999, 6, 3, 23, 59, 59}, "11:59:59 PM"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rt::Time12(c.t), c.text);

    guard.formats().Am = "vorm.";
    guard.formats().Pm = "nachm.";
    EXPECT_EQ(rt::Time12(Evening), "10:05:07 nachm.");
    // A locale without designators: the usual ones.
    guard.formats().Am = "";
    guard.formats().Pm = "";
    EXPECT_EQ(rt::Time12(Evening), "10:05:07 PM");
    EXPECT_EQ(rt::Time12({1999, 6, 3, 1, 0, 0}), "01:00:00 AM");
}

}  // namespace
