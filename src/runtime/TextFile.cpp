#include "runtime/TextFile.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "runtime/Convert.h"
#include "runtime/Strings.h"
#include "runtime/WholeFile.h"

namespace rt {

bool IsValidUtf8(std::string_view bytes)
{
    // Plain ASCII, by far the most common, eight bytes at a time.
    size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        uint64_t word;
        std::memcpy(&word, bytes.data() + i, 8);
        if (word & 0x8080808080808080ull)
            break;
    }
    while (i < bytes.size()) {
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            ++i;
            continue;
        }
        const size_t n = CharBytes(bytes, i);
        if (n == 1)
            return false;
        i += n;
    }
    return true;
}

std::string Windows1252ToUtf8(std::string_view bytes)
{
    // 0x80 to 0x9F; the five codes Windows leaves undefined map to the C1 controls of the same
    // number, as Windows itself converts them, so nothing is lost.
    static constexpr char16_t High[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    };
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        char32_t cp = b;
        if (b >= 0x80 && b <= 0x9F)
            cp = High[b - 0x80];
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

std::string DecodeText(std::string_view bytes)
{
    if (IsValidUtf8(bytes))
        return std::string(bytes);
    return Windows1252ToUtf8(bytes);
}

// ---- writer ----

TextFileWriter::TextFileWriter(std::string path) : path_(std::move(path)) {}

void TextFileWriter::PrintLine(std::string_view text)
{
    data_.append(text);
    data_.append("\r\n");
}

namespace {

// NumberLine(v) and a line end, straight into the file's text.
void AppendNumberLine(std::string& out, int32_t v)
{
    char buf[16];
    char* p = buf + sizeof buf;
    *--p = '\n';
    *--p = '\r';
    *--p = ' ';
    uint32_t m = v < 0 ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v);
    do {
        *--p = static_cast<char>('0' + m % 10);
        m /= 10;
    } while (m != 0);
    *--p = v < 0 ? '-' : ' ';
    out.append(p, static_cast<size_t>(buf + sizeof buf - p));
}

} // namespace

void TextFileWriter::PrintNumber16(int16_t v) { AppendNumberLine(data_, v); }
void TextFileWriter::PrintNumber32(int32_t v) { AppendNumberLine(data_, v); }
void TextFileWriter::PrintNumberByte(uint8_t v) { AppendNumberLine(data_, v); }
void TextFileWriter::Print(std::string_view text) { data_.append(text); }

bool TextFileWriter::Commit(std::string* errorText)
{
    return WriteWholeFile(path_, data_, errorText);
}

// ---- reader ----

TextFileReader::~TextFileReader()
{
    Close();
}

namespace {

// A descriptor for reading a regular file, or -1 with the reason. Non-blocking, so opening a pipe
// does not wait for a writer; the descriptor is checked to be a regular file before anything is
// read, which also covers a name swapped in meanwhile.
int OpenRegularFile(const std::string& path, std::string* errorText, off_t* size = nullptr)
{
    auto failWith = [&](const std::string& why) {
        if (errorText)
            *errorText = why;
        return -1;
    };
    if (path.empty())
        return failWith(std::strerror(ENOENT));
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return failWith(std::strerror(errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int e = errno;
        ::close(fd);
        return failWith(std::strerror(e));
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return failWith(S_ISDIR(st.st_mode) ? std::strerror(EISDIR) : "Not a regular file");
    }
    if (size)
        *size = st.st_size;
    return fd;
}

} // namespace

bool ReadWholeFile(const std::string& path, std::string& bytes, size_t maxBytes, std::string* errorText)
{
    bytes.clear();
    off_t size = 0;
    const int fd = OpenRegularFile(path, errorText, &size);
    if (fd < 0)
        return false;
    const auto tooLarge = [maxBytes] {
        return "Larger than " + std::to_string(maxBytes / (1024 * 1024)) + " MiB";
    };
    std::string why;
    if (static_cast<uint64_t>(size) > maxBytes)
        why = tooLarge();
    // Straight into the result, to the end rather than to the size seen at the open: the file may
    // be growing. One byte more than the size is asked for, so the end is seen in the first read.
    size_t have = 0;
    while (why.empty()) {
        if (have == bytes.size())
            bytes.resize(std::min(std::max(have + 64 * 1024, static_cast<size_t>(size) + 1), maxBytes + 1));
        const ssize_t n = ::read(fd, bytes.data() + have, bytes.size() - have);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno != EINTR)
                why = std::strerror(errno);
        } else if (have + static_cast<size_t>(n) > maxBytes) {
            why = tooLarge();
        } else {
            have += static_cast<size_t>(n);
        }
    }
    bytes.resize(have);
    ::close(fd);
    if (why.empty())
        return true;
    bytes.clear();
    if (errorText)
        *errorText = why;
    return false;
}

bool TextFileReader::Open(const std::string& path, std::string* errorText)
{
    Close();
    error_ = Error::None;
    ioError_.clear();
    lines_ = 0;
    off_t size = 0;
    const int fd = OpenRegularFile(path, errorText, &size);
    if (fd < 0)
        return false;
    fd_ = fd;
    size_ = static_cast<int64_t>(size);
    // A small file is read whole at the first read, without a buffer much larger than itself.
    buf_.resize(std::clamp<size_t>(static_cast<size_t>(size) + 1, 4096, 64 * 1024));
    pos_ = end_ = 0;
    exhausted_ = false;
    // A byte-order mark from a Windows editor is not part of the first value.
    if (Fill() && end_ - pos_ >= 3 && std::memcmp(buf_.data() + pos_, "\xEF\xBB\xBF", 3) == 0)
        pos_ += 3;
    return true;
}

void TextFileReader::Close()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    buf_.clear();
    buf_.shrink_to_fit();
    pos_ = end_ = 0;
    exhausted_ = true;
    size_ = 0;
}

bool TextFileReader::Fill()
{
    if (pos_ < end_)
        return true;
    if (exhausted_ || fd_ < 0)
        return false;
    pos_ = end_ = 0;
    for (;;) {
        const ssize_t n = ::read(fd_, buf_.data(), buf_.size());
        if (n > 0) {
            end_ = static_cast<size_t>(n);
            return true;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            // EAGAIN from a pseudo-file that would block counts as an error, not as waiting.
            ioError_ = std::strerror(errno);
            error_ = Error::Io;
        }
        exhausted_ = true;
        return false;
    }
}

int TextFileReader::Peek()
{
    if (pos_ >= end_ && !Fill())
        return -1;
    return static_cast<unsigned char>(buf_[pos_]);
}

bool TextFileReader::Eof()
{
    return Peek() < 0;
}

bool TextFileReader::Fail(Error e)
{
    if (error_ == Error::None || error_ == Error::PastEnd)
        error_ = e;
    return false;
}

std::string TextFileReader::ErrorText() const
{
    switch (error_) {
    case Error::None: return {};
    case Error::PastEnd: return "Input past end of file";
    case Error::TooLong: return "Line or item longer than 64 KiB";
    case Error::Io: return ioError_.empty() ? std::string("Input/output error") : ioError_;
    }
    return {};
}

const char* FindLineEnd(const char* p, const char* stop, uint64_t& bytes)
{
    constexpr uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
    while (stop - p >= 8) {
        uint64_t w;
        std::memcpy(&w, p, 8);
        const uint64_t lf = w ^ (ones * '\n'), cr = w ^ (ones * '\r');
        const uint64_t ends = (((lf - ones) & ~lf) | ((cr - ones) & ~cr)) & highs;
        if (ends == 0) {
            bytes |= w;
            p += 8;
            continue;
        }
        if constexpr (std::endian::native != std::endian::little)
            break;   // found below byte by byte
        // The lowest bit set marks the first line end exactly (a false mark can only follow a
        // true one); the bytes before it are the line's.
        const int before = std::countr_zero(ends) / 8;
        if (before > 0)
            bytes |= w & (~uint64_t{0} >> (64 - 8 * before));
        return p + before;
    }
    while (p < stop && *p != '\n' && *p != '\r')
        bytes |= static_cast<unsigned char>(*p++);
    return p;
}

bool TextFileReader::LineInput(std::string& line)
{
    if (error_ == Error::TooLong || error_ == Error::Io)
        return false;
    if (pos_ >= end_ && Peek() < 0)
        return Fail(error_ == Error::Io ? Error::Io : Error::PastEnd);
    uint64_t seen = 0;
    line.clear();
    for (;;) {
        if (pos_ >= end_ && !Fill())
            break; // the last line, without a line end
        const char* start = buf_.data() + pos_;
        const char* stop = buf_.data() + end_;
        const char* p = FindLineEnd(start, stop, seen);
        const size_t take = static_cast<size_t>(p - start);
        if (line.size() + take > MaxReadLength)
            return Fail(Error::TooLong);
        line.append(start, take);
        pos_ += take;
        if (p < stop) {
            // CR LF, LF or a lone CR ends the line, as the old runtime read it.
            const bool cr = *p == '\r';
            ++pos_;
            ++lines_;
            if (cr && (pos_ < end_ || Fill()) && buf_[pos_] == '\n')
                ++pos_;
            break;
        }
    }
    if (error_ == Error::Io)
        return false;
    if (!IsAscii(seen) && !IsValidUtf8(line))
        line = Windows1252ToUtf8(line);
    return true;
}

void TextFileReader::SkipEmptyItems()
{
    if (error_ == Error::TooLong || error_ == Error::Io)
        return;
    bool afterCr = false;   // a CR just passed: an LF right after it belongs to the same line end
    while (pos_ < end_ || Fill()) {
        const char* p = buf_.data() + pos_;
        const char* stop = buf_.data() + end_;
        for (; p < stop; ++p) {
            const char c = *p;
            if (c == '\n') {
                if (!afterCr)
                    ++lines_;
                afterCr = false;
            } else if (c == '\r') {
                ++lines_;
                afterCr = true;
            } else if (c == ' ' || c == ',') {
                afterCr = false;
            } else {
                break;
            }
        }
        pos_ = static_cast<size_t>(p - buf_.data());
        if (p < stop)
            return;
    }
}

bool TextFileReader::InputItem(std::string& item)
{
    if (error_ == Error::TooLong || error_ == Error::Io)
        return false;
    if (Peek() < 0)
        return Fail(error_ == Error::Io ? Error::Io : Error::PastEnd);
    while (Peek() == ' ')
        Advance();

    std::string raw;
    auto add = [&](int c) {
        raw += static_cast<char>(c);
        return raw.size() <= MaxReadLength;
    };
    // Consumes a line end (CR LF, LF or a lone CR) when one is next.
    auto endOfLine = [&](int c) {
        if (c == '\n') {
            Advance();
            ++lines_;
            return true;
        }
        if (c == '\r') {
            Advance();
            if (Peek() == '\n')
                Advance();
            ++lines_;
            return true;
        }
        return false;
    };

    int c = Peek();
    if (c == '"') {
        Advance();
        while ((c = Peek()) >= 0 && c != '"') {
            if (c == '\n')
                ++lines_;
            if (!add(c))
                return Fail(Error::TooLong);
            Advance();
        }
        if (c == '"')
            Advance();
        // Whatever stands between the closing quote and the delimiter is not part of any value.
        size_t skipped = 0;
        while ((c = Peek()) >= 0 && c != ',' && c != '\r' && c != '\n') {
            if (++skipped > MaxReadLength)
                return Fail(Error::TooLong);
            Advance();
        }
    } else {
        while ((c = Peek()) >= 0 && c != ',' && c != '\r' && c != '\n') {
            if (!add(c))
                return Fail(Error::TooLong);
            Advance();
        }
    }
    if (c == ',')
        Advance();
    else if (c >= 0)
        endOfLine(c);
    if (error_ == Error::Io)
        return false;
    item = DecodeText(raw);
    return true;
}

} // namespace rt
