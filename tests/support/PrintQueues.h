// The print queues of the test command's private CUPS server, the PDFs its queues make, and the
// poppler tools that read printed PDFs.
#pragma once
#include <QImage>
#include <QTemporaryDir>

#include <string>
#include <vector>

#include <gtest/gtest.h>

// The queues KESTROVA_TEST_QUEUES names (scripts/test-services.sh); the first is the server's default.
std::vector<std::string> TestQueues();

#define REQUIRE_TEST_QUEUES(queues)                                                              \
    const std::vector<std::string> queues = TestQueues();                                         \
    if (queues.size() < 2)                                                                        \
        GTEST_SKIP() << "KESTROVA_TEST_QUEUES names no two queues (run through scripts/test.sh)"

// Points the program's CUPS client at a scheduler that is not there, for the guard's lifetime: a
// job can be drawn and its sending fails with the system's reason.
class NoSchedulerGuard {
public:
    NoSchedulerGuard();
    ~NoSchedulerGuard();
    NoSchedulerGuard(const NoSchedulerGuard&) = delete;
    NoSchedulerGuard& operator=(const NoSchedulerGuard&) = delete;

private:
    QTemporaryDir dir_;
    bool had_ = false;
    std::string saved_;
};

// Waits until job `jobId` of `queue` is done and returns the PDF the queue made of it; empty when
// the job failed or did not finish within the time.
std::string WaitForJobPdf(const std::string& queue, int jobId, int timeoutMs = 60000);
// Whether job `jobId` was queued on `queue`.
bool JobIsOnQueue(const std::string& queue, int jobId);
// The numbers of the jobs titled `title` that `queue` lists, done or not, in ascending order.
std::vector<int> JobIds(const std::string& queue, const std::string& title);

// Standard output of a program run with arguments; empty when it cannot run or fails.
std::string RunTool(const std::string& program, const std::vector<std::string>& args);

// Page sizes in points, as pdfinfo reads them.
struct PdfPageSize {
    double width = 0, height = 0;
    bool landscape() const { return width > height; }
};
std::vector<PdfPageSize> PdfPageSizes(const std::string& pdf);

// The text of every page, as pdftotext extracts it.
std::string PdfText(const std::string& pdf);

// Each image drawn, as pdfimages -list reports it.
struct PdfImage {
    int page = 0;
    int width = 0, height = 0;
    std::string encoding;
    int object = 0;
    int xPpi = 0;
};
std::vector<PdfImage> PdfImages(const std::string& pdf);

// One page rendered at `dpi`.
QImage RenderPdfPage(const std::string& pdf, int page, int dpi);
