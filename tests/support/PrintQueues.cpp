/*
 * Helpers for tests that print through CUPS queues and look into the resulting PDF. Job lookups
 * ask the scheduler through libcups, and WaitForJobPdf polls a job's state until its file can be
 * picked up. The PDF functions run command-line tools through RunTool and parse their text, so a
 * failed tool shows up as an empty result. NoSchedulerGuard points libcups at a socket path in its
 * own folder and undoes that at the end.
 */
#include "support/PrintQueues.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <cups/cups.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

std::vector<std::string> TestQueues()
{
    std::vector<std::string> queues;
    const char* env = std::getenv("KESTROVA_TEST_QUEUES");
    if (!env)
        return queues;
    std::stringstream list(env);
    // Splits at commas and skips empty parts: "a,,b" gives a and b.
    for (std::string q; std::getline(list, q, ',');)
        if (!q.empty())
            queues.push_back(q);
    return queues;
}

NoSchedulerGuard::NoSchedulerGuard()
{
    const char* before = std::getenv("CUPS_SERVER");
    // An unset variable and an empty one are told apart, so that the destructor can restore
    // either.
    had_ = before != nullptr;
    saved_ = before ? before : "";
    const std::string socket = dir_.filePath(QStringLiteral("no-scheduler.sock")).toStdString();
    setenv("CUPS_SERVER", socket.c_str(), 1);
    // Makes libcups forget the server it had settled on, so that its next call reads CUPS_SERVER
    // again.
    cupsSetServer(nullptr);
}

NoSchedulerGuard::~NoSchedulerGuard()
{
    if (had_)
        setenv("CUPS_SERVER", saved_.c_str(), 1);
    else
        unsetenv("CUPS_SERVER");
    cupsSetServer(nullptr);
}

namespace {

// The state of a job of `queue`; 0 when the queue does not list it.
int JobState(const std::string& queue, int jobId)
{
    cups_job_t* jobs = nullptr;
    const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.c_str(), 0, CUPS_WHICHJOBS_ALL);
    // No IPP job state has the value 0, so it can stand for a job that was not found.
    int state = 0;
    for (int i = 0; i < n; ++i)
        if (jobs[i].id == jobId)
            state = jobs[i].state;
    cupsFreeJobs(n, jobs);
    return state;
}

}  // namespace

bool JobIsOnQueue(const std::string& queue, int jobId)
{
    return jobId > 0 && JobState(queue, jobId) != 0;
}

std::vector<int> JobIds(const std::string& queue, const std::string& title)
{
    cups_job_t* jobs = nullptr;
    const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.c_str(), 0, CUPS_WHICHJOBS_ALL);
    std::vector<int> ids;
    // A job may have no title, and comparing a string with a null pointer is not allowed.
    for (int i = 0; i < n; ++i)
        if (jobs[i].title && title == jobs[i].title)
            ids.push_back(jobs[i].id);
    cupsFreeJobs(n, jobs);
    // Sorted by number, so the result does not depend on the order the scheduler lists jobs in.
    std::sort(ids.begin(), ids.end());
    return ids;
}

std::string WaitForJobPdf(const std::string& queue, int jobId, int timeoutMs)
{
    const char* dir = std::getenv("KESTROVA_TEST_PDF_DIR");
    if (!dir || jobId <= 0)
        return {};
    QElapsedTimer clock;
    clock.start();
    // cups-pdf names its file after the job's title and number, and fills it before the job ends.
    const QString pattern = QStringLiteral("*-job_%1.pdf").arg(jobId);
    while (clock.elapsed() < timeoutMs) {
        const int state = JobState(queue, jobId);
        // Only a completed job's file is taken. If the folder does not show it yet, polling goes
        // on until the timeout.
        if (state == IPP_JSTATE_COMPLETED) {
            const QFileInfoList found = QDir(QString::fromUtf8(dir)).entryInfoList({pattern}, QDir::Files);
            if (!found.isEmpty())
                return found.first().absoluteFilePath().toStdString();
        } else if (state == IPP_JSTATE_CANCELED || state == IPP_JSTATE_ABORTED) {
            return {};
        }
        QThread::msleep(50);
    }
    return {};
}

std::string RunTool(const std::string& program, const std::vector<std::string>& args)
{
    QStringList list;
    for (const std::string& a : args)
        list << QString::fromStdString(a);
    QProcess p;
    p.start(QString::fromStdString(program), list);
    // A program that can't start, takes over 60 seconds, crashes or exits with another code than 0
    // gives an empty string, the same as one that prints nothing.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    return p.readAllStandardOutput().toStdString();
}

std::vector<PdfPageSize> PdfPageSizes(const std::string& pdf)
{
    std::vector<PdfPageSize> pages;
    // With a page range pdfinfo prints a size line for each page instead of a single one for the
    // document.
    std::istringstream out(RunTool("pdfinfo", {"-f", "1", "-l", "9999", pdf}));
    for (std::string line; std::getline(out, line);) {
        // "Page    2 size:  842 x 595 pts (A4)"
        int page = 0;
        double w = 0, h = 0;
        // A blank in the format matches any run of blanks, so the line above gives 2, 842 and 595.
        // Other lines yield fewer than three values and are skipped.
        if (std::sscanf(line.c_str(), "Page %d size: %lf x %lf", &page, &w, &h) == 3)
            pages.push_back({w, h});
    }
    return pages;
}

std::string PdfText(const std::string& pdf)
{
    return RunTool("pdftotext", {"-q", pdf, "-"});
}

std::vector<PdfImage> PdfImages(const std::string& pdf)
{
    std::vector<PdfImage> images;
    std::istringstream out(RunTool("pdfimages", {"-list", pdf}));
    std::string line;
    std::getline(out, line);   // the heading
    std::getline(out, line);   // its rule
    while (std::getline(out, line)) {
        // page num type width height color comp bpc enc interp object ID x-ppi y-ppi size ratio
        std::istringstream f(line);
        PdfImage im;
        std::string num, type, color, comp, bpc, interp, id;
        // Columns are split at blanks and read in order; the unused ones are read too, to reach
        // x-ppi. A line that breaks off earlier or has text where a number belongs is dropped.
        if (f >> im.page >> num >> type >> im.width >> im.height >> color >> comp >> bpc >> im.encoding >> interp >>
            im.object >> id >> im.xPpi)
            images.push_back(im);
    }
    return images;
}

QImage RenderPdfPage(const std::string& pdf, int page, int dpi)
{
    QTemporaryDir dir;
    const std::string stem = dir.filePath(QStringLiteral("page")).toStdString();
    const std::string p = std::to_string(page);
    // -singlefile leaves the page number out of the file name, so the image is exactly stem plus
    // ".png".
    RunTool("pdftoppm", {"-q", "-r", std::to_string(dpi), "-f", p, "-l", p, "-singlefile", "-png", pdf, stem});
    // The image is loaded before the temporary folder goes away. If the tool wrote nothing, it is
    // a null QImage.
    return QImage(QString::fromStdString(stem + ".png"));
}
