// Sequential text files as the old program used them: values one per line, numbers as " 3 ",
// whole-line reads and the comma-separated item reads of its list files.
//
// Written: UTF-8, every line ended by CR LF, the whole file replaced at once (a failed write leaves
// the old file as it was). Read: UTF-8, or Windows-1252 for text that is not valid UTF-8 (files made
// by the old program); CR LF, LF and a lone CR each end a line. Only regular files are read, and a line or an
// item longer than MaxReadLength ends the read, so a device, a pipe or a damaged file cannot hang
// the program or fill its memory.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rt {

constexpr size_t MaxReadLength = 64 * 1024;

bool IsValidUtf8(std::string_view bytes);
std::string Windows1252ToUtf8(std::string_view bytes);
// The first CR or LF in [p, stop), or stop. Every byte passed is or'ed into `bytes`, so that
// IsAscii(bytes) tells plain ASCII from the rest; eight bytes at a time while none of them ends the
// line, as the program's files are mostly short lines.
const char* FindLineEnd(const char* p, const char* stop, uint64_t& bytes);
constexpr bool IsAscii(uint64_t bytes) { return (bytes & 0x8080808080808080ull) == 0; }
// The text of bytes read from a file: as they are when they are valid UTF-8, else as Windows-1252.
std::string DecodeText(std::string_view bytes);

// The whole of a regular file, read at once, as the file readers that work from memory take it.
// False, with the reason in errorText, when the file cannot be opened or read, is not a regular
// file, or is larger than maxBytes.
bool ReadWholeFile(const std::string& path, std::string& bytes, size_t maxBytes, std::string* errorText = nullptr);

class TextFileWriter {
public:
    explicit TextFileWriter(std::string path);

    // The text and a line end. A text holding line breaks is written as it is: callers that need one
    // value per line split it first.
    void PrintLine(std::string_view text);
    // A number on its own line as " 3 " or "-1 ".
    void PrintNumber16(int16_t v);
    void PrintNumber32(int32_t v);
    void PrintNumberByte(uint8_t v);
    // Text without a line end.
    void Print(std::string_view text);

    // Writes what was collected through rt::WriteWholeFile (runtime/WholeFile.h): the path's own
    // bytes, a checked and synced temporary renamed over the old file. On failure the old file is
    // untouched and errorText (when given) holds the system's text.
    bool Commit(std::string* errorText = nullptr);

    // Room for about `bytes` of text, so a large file is made without copies of what it holds.
    void Reserve(size_t bytes) { data_.reserve(bytes); }
    const std::string& Contents() const { return data_; }
    // What was collected, handed over; the writer is empty afterwards.
    std::string TakeContents() { return std::exchange(data_, std::string()); }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
    std::string data_;
};

class TextFileReader {
public:
    enum class Error { None, PastEnd, TooLong, Io };

    TextFileReader() = default;
    ~TextFileReader();
    TextFileReader(const TextFileReader&) = delete;
    TextFileReader& operator=(const TextFileReader&) = delete;

    // Opens a regular file for reading. On failure errorText holds the reason.
    bool Open(const std::string& path, std::string* errorText = nullptr);
    void Close();
    bool IsOpen() const { return fd_ >= 0; }
    // The file's size in bytes when it was opened.
    int64_t Size() const { return size_; }

    // The next whole line, without its line end. False past the end of the file or on an error.
    bool LineInput(std::string& line);
    // The next item: blanks in front skipped; an item opening with a double quote runs to the next
    // double quote (commas and line ends inside belong to it, the quotes are dropped, what follows
    // the closing quote up to the next comma or line end is dropped); any other item runs to the
    // next comma or line end. An empty line is one empty item. False past the end or on an error.
    bool InputItem(std::string& item);
    // Passes over what can only give empty items (blanks, commas and line ends), at the speed of a
    // plain scan: a list that opens with a million empty lines is read past at once.
    void SkipEmptyItems();
    // True once every byte has been read.
    bool Eof();

    Error LastError() const { return error_; }
    // A short description of the last error, empty when there was none.
    std::string ErrorText() const;
    // Number of line ends passed so far (the line being read is LineNumber() + 1).
    int64_t LineNumber() const { return lines_; }

private:
    int Peek();
    void Advance() { ++pos_; }
    bool Fill();
    bool Fail(Error e);

    int fd_ = -1;
    std::vector<char> buf_;
    size_t pos_ = 0, end_ = 0;
    bool exhausted_ = false;
    Error error_ = Error::None;
    std::string ioError_;
    int64_t lines_ = 0;
    int64_t size_ = 0;
};

} // namespace rt
