// The printer object, with the page model the old program was written for: the job and its first
// page open with the first thing printed; an orientation applies to the page that starts next, a
// unit at once; a new page waits for the next thing printed, so ending the job after a new page
// leaves no blank page; a job with nothing printed is no job at all. Pictures and recordings print
// at their natural size (their pixels at 96 dpi), text as text.
//
// Positions are in the present unit from the top left of the page's printable area. A job goes to
// a CUPS queue (by name, or the program's current printer of platform/Printers.h when it starts)
// or to a PDF file; either way the job is the same PDF.
#pragma once
#include <memory>
#include <string>

namespace rt {
class PictureData;
}

namespace plat {

class Recording;

enum class PageOrientation { Portrait = 1, Landscape = 2 };
enum class PrintUnit { Centimetres, Millimetres };

class Printer {
public:
    Printer();
    ~Printer();   // a job still open is dropped, not sent
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    // Where the next job goes: a queue (empty: the program's current printer when the job
    // starts), or a PDF file written whole when the job ends, on the page of `pageOfQueue` (its
    // default paper and printable area) or, without one, on A4 paper printable to its edges.
    // A job already open keeps its destination.
    void PrintToQueue(const std::string& queue = {});
    void PrintToFile(const std::string& path, const std::string& pageOfQueue = {});
    // The job's name in the print queue.
    void SetJobTitle(const std::string& title);

    void SetOrientation(PageOrientation orientation);
    PageOrientation Orientation() const;
    void SetUnit(PrintUnit unit);
    PrintUnit Unit() const;

    // Prints a line of text at the present position and moves to the next line; an empty text
    // only opens the job and the page.
    bool Print(const std::string& text = {});
    // A picture or recording at its natural size with its top left at (x, y). `key` names a
    // picture's content (its file and the size decoded): a job holds each key's picture once, the
    // first one given, however often it is painted. An empty picture prints nothing (false).
    bool PaintPicture(const rt::PictureData& picture, double x, double y, const std::string& key = {});
    bool PaintRecording(const Recording& recording, double x, double y);
    // Ends the page; the next page starts with the next thing printed. Nothing when no page is open.
    void NewPage();
    // Ends the page and the job and sends it. True when there was nothing to send.
    bool EndDoc();

    bool JobOpen() const;
    // The CUPS job number of the last job sent to a queue; 0 for a file or when none was sent.
    int LastJobId() const;
    // Why the last call that returned false failed: the system's own text where it gives one.
    const std::string& LastError() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

// The program's printer object (created on first use, kept to the end of the program).
Printer& ThePrinter();

}  // namespace plat
