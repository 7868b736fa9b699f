// Date formats for tests: a short date of two-digit day and month and a two- or four-digit year
// joined by the separator, a long time on the 12-hour clock ("h:mm:ss AM") or the 24-hour clock
// ("HH:mm:ss"), and designators of the test's choice. FakeDateFormatsGuard installs them for one
// test and restores the formats that were there before.
#pragma once
#include <cstdio>
#include <memory>
#include <string>

#include "runtime/DateFormats.h"

class FakeDateFormats final : public rt::DateFormatService {
public:
    std::string Separator = "/";
    bool FourDigitYear = false;
    bool TwelveHour = true;
    std::string Am = "AM", Pm = "PM";

    std::string ShortDate(const rt::DateTime& t) override
    {
        char buf[64];
        if (FourDigitYear)
            std::snprintf(buf, sizeof buf, "%02d%s%02d%s%04d", t.Day, Separator.c_str(), t.Month, Separator.c_str(), t.Year);
        else
            std::snprintf(buf, sizeof buf, "%02d%s%02d%s%02d", t.Day, Separator.c_str(), t.Month, Separator.c_str(), t.Year % 100);
        return buf;
    }
    std::string LongTime(const rt::DateTime& t) override
    {
        char buf[64];
        if (TwelveHour)
            std::snprintf(buf, sizeof buf, "%d:%02d:%02d %s", t.Hour % 12 == 0 ? 12 : t.Hour % 12, t.Minute, t.Second,
                          (t.Hour < 12 ? Am : Pm).c_str());
        else
            std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.Hour, t.Minute, t.Second);
        return buf;
    }
    std::string DateSeparator() override { return Separator; }
    std::string AmDesignator() override { return Am; }
    std::string PmDesignator() override { return Pm; }
};

class FakeDateFormatsGuard {
public:
    FakeDateFormatsGuard()
    {
        auto fake = std::make_unique<FakeDateFormats>();
        formats_ = fake.get();
        previous_ = rt::SetDateFormatService(std::move(fake));
    }
    ~FakeDateFormatsGuard() { rt::SetDateFormatService(std::move(previous_)); }
    FakeDateFormatsGuard(const FakeDateFormatsGuard&) = delete;
    FakeDateFormatsGuard& operator=(const FakeDateFormatsGuard&) = delete;

    FakeDateFormats& formats() { return *formats_; }

private:
    FakeDateFormats* formats_;
    std::unique_ptr<rt::DateFormatService> previous_;
};
