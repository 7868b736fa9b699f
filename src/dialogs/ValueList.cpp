#include "dialogs/ValueList.h"

#include "runtime/TextFile.h"

namespace ValueList {

namespace {

bool Fail(std::string* errorText, const std::string& why)
{
    if (errorText)
        *errorText = why;
    return false;
}

bool OpenList(rt::TextFileReader& in, const std::string& path, std::string* errorText)
{
    std::string why;
    if (!in.Open(path, &why))
        return Fail(errorText, why + "\n" + path);
    if (in.Size() > MaxListBytes)
        return Fail(errorText, "The list file is damaged: it is larger than 64 MiB\n" + path);
    return true;
}

// False, with the reason, when the read ended on damage or an input error rather than the end.
bool EndedWell(const rt::TextFileReader& in, const std::string& path, std::string* errorText)
{
    if (in.LastError() == rt::TextFileReader::Error::TooLong || in.LastError() == rt::TextFileReader::Error::Io)
        return Fail(errorText, in.ErrorText() + "\n" + path);
    return true;
}

} // namespace

bool ForEachValue(const std::string& path, const std::function<bool(const std::string&)>& take,
                  std::string* errorText)
{
    rt::TextFileReader in;
    if (!OpenList(in, path, errorText))
        return false;
    std::string item;
    while (!in.Eof()) {
        if (!in.InputItem(item))
            break;
        if (!take(item))
            return true;
    }
    return EndedWell(in, path, errorText);
}

bool ReadAll(const std::string& path, std::vector<std::string>& values, std::string* errorText)
{
    values.clear();
    return ForEachValue(path, [&](const std::string& v) { values.push_back(v); return true; }, errorText);
}

bool FirstNonEmpty(const std::string& path, std::string& value, std::string* errorText)
{
    value.clear();
    rt::TextFileReader in;
    if (!OpenList(in, path, errorText))
        return false;
    std::string item;
    for (;;) {
        in.SkipEmptyItems();
        if (in.Eof() || !in.InputItem(item))
            break;
        if (!item.empty()) {
            value = item;
            return true;
        }
    }
    return EndedWell(in, path, errorText);
}

} // namespace ValueList
