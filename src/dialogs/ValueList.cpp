/*
 * Reads lists of values from text files and writes them. ForEachValue is the central loop: it
 * hands each item to a callback until that returns false, and ReadAll and ValueAfter are built on
 * it, while FirstNonEmpty has a loop of its own. The reading functions open through OpenList and,
 * when the items run out, let EndedWell tell a normal end from damage. Failures put the reason and
 * the path into errorText.
 */
#include "dialogs/ValueList.h"

#include "runtime/TextFile.h"

namespace ValueList {

namespace {

// Always returns false, so a caller can report and leave in one statement; errorText may be null.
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
    // Tested before any item is read, so an oversized file is never loaded into a caller's list.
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
        // A callback that stops early counts as success; damage further on in the file goes
        // unseen.
        if (!take(item))
            return true;
    }
    return EndedWell(in, path, errorText);
}

bool ReadAll(const std::string& path, std::vector<std::string>& values, std::string* errorText)
{
    // After a failure the vector still holds the items read before it.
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

NextValue ValueAfter(const std::string& path, const std::string& shown, std::string& next, std::string* errorText)
{
    // With A, B, C and shown B, the flag is set at B and C is taken. Shown C gives Last, and an
    // unknown value gives Absent. Of duplicates the first one counts, and next is written only for
    // Found.
    bool found = false, taken = false;
    const bool read = ForEachValue(path, [&](const std::string& v) {
        if (found) {
            next = v;
            taken = true;
            return false;
        }
        found = v == shown;
        return true;
    }, errorText);
    if (taken)
        return NextValue::Found;
    if (!read)
        return NextValue::Unreadable;
    return found ? NextValue::Last : NextValue::Absent;
}

std::string ComposeList(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + 16);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        const std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // Unquoted, the comma would split the line into two values.
        const bool quote = line.find(',') != std::string_view::npos && line.find('"') == std::string_view::npos;
        // The line a,b is written as "a,b"; a line that already holds a quote is left as typed.
        if (quote)
            out += '"';
        out += line;
        if (quote)
            out += '"';
        out += "\r\n";
        if (end == std::string_view::npos)
            break;
        // CR LF is one break, a lone CR or LF also one. A break at the very end adds no empty
        // line.
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    // An empty text still gives one empty line, not an empty file.
    if (text.empty())
        out = "\r\n";
    return out;
}

bool WriteList(const std::string& path, std::string_view text, std::string* errorText)
{
    rt::TextFileWriter out(path);
    out.Print(ComposeList(text));
    std::string why;
    // Write errors show up only here.
    if (out.Commit(&why))
        return true;
    return Fail(errorText, why + "\n" + path);
}

} // namespace ValueList
