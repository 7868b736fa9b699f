#include "dialogs/ValueList.h"

#include "runtime/TextFile.h"

namespace ValueList {

bool ForEachValue(const std::string& path, const std::function<bool(const std::string&)>& take,
                  std::string* errorText)
{
    rt::TextFileReader in;
    std::string why;
    if (!in.Open(path, &why)) {
        if (errorText)
            *errorText = why + "\n" + path;
        return false;
    }
    std::string item;
    while (!in.Eof()) {
        if (!in.InputItem(item))
            break;
        if (!take(item))
            return true;
    }
    if (in.LastError() == rt::TextFileReader::Error::TooLong || in.LastError() == rt::TextFileReader::Error::Io) {
        if (errorText)
            *errorText = in.ErrorText() + "\n" + path;
        return false;
    }
    return true;
}

bool ReadAll(const std::string& path, std::vector<std::string>& values, std::string* errorText)
{
    values.clear();
    return ForEachValue(path, [&](const std::string& v) { values.push_back(v); return true; }, errorText);
}

bool FirstNonEmpty(const std::string& path, std::string& value, std::string* errorText)
{
    value.clear();
    return ForEachValue(path, [&](const std::string& v) {
        if (v.empty())
            return true;
        value = v;
        return false;
    }, errorText);
}

} // namespace ValueList
