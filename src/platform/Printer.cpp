// Every job is drawn by Qt's PDF writer into memory, then written to its file or handed to CUPS by
// us: Qt's own CUPS path drops the scheduler's answer, and a job that cannot be sent must say why.
// The writer is Qt's plain PDF device, not a QPrinter, which asks the scheduler for its default
// printer and that printer's PPD each time one is made.
//
// The job's coordinates are the screen's pixels (96 per inch) whatever the printer's resolution:
// the PDF stays vector and keeps every picture at its own pixels, a recording of the screen plays
// back at its natural size with its fonts at the sizes it was laid out in (Qt resolves a recorded
// font for the device it plays on, so at 1200 dpi a recorded text comes out 12.5 times too large),
// and text measures exactly as on the screen, where a higher resolution makes it a little wider.
#include "platform/Printer.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

#include <cups/cups.h>

#include <algorithm>
#include <unordered_map>

#include "platform/PdfPictures.h"
#include "platform/Printers.h"
#include "platform/Recording.h"
#include "platform/RecordingQt.h"
#include "runtime/FormsQt.h"
#include "runtime/TextFile.h"

namespace plat {
namespace {

constexpr double kPixelsPerInch = 96;

double ToPixels(double v, PrintUnit unit)
{
    return v * kPixelsPerInch / (unit == PrintUnit::Centimetres ? 2.54 : 25.4);
}

QPageLayout::Orientation ToQt(PageOrientation o)
{
    return o == PageOrientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

// The queue's default paper with its printable area; A4 printable to its edges without a queue.
QPageLayout PageOf(const std::string& queue)
{
    if (!queue.empty()) {
        const QPrinterInfo info = QPrinterInfo::printerInfo(rt::ToQString(queue));
        if (!info.isNull()) {
            QPrinter native(info, QPrinter::HighResolution);
            QPageLayout layout = native.pageLayout();
            // Qt puts margins of its own inside what the printer can reach; the old printer's
            // origin was the corner of the printable area itself.
            layout.setMargins(layout.minimumMargins());
            return layout;
        }
    }
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
}

// CUPS names a queue without the instance part Qt's names may carry ("queue/instance").
std::string CupsQueueName(const std::string& name)
{
    return name.substr(0, name.find('/'));
}

std::string CupsError(const char* fallback)
{
    const char* text = cupsLastErrorString();
    return text && *text ? std::string(text) : std::string(fallback);
}

// What the scheduler knows of a queue, for creating jobs on it.
struct QueueInfo {
    cups_dest_t* dest = nullptr;
    cups_dinfo_t* info = nullptr;
    QueueInfo() = default;
    QueueInfo(const QueueInfo&) = delete;
    QueueInfo& operator=(const QueueInfo&) = delete;
    ~QueueInfo() { Clear(); }
    void Clear()
    {
        cupsFreeDestInfo(info);
        cupsFreeDests(dest ? 1 : 0, dest);
        dest = nullptr;
        info = nullptr;
    }
};

}  // namespace

struct Printer::Impl : PictureDrawer {
    // What the next job uses.
    std::string queue, file, pageOfQueue, title;
    bool toFile = false;
    PageOrientation orientation = PageOrientation::Portrait;
    PrintUnit unit = PrintUnit::Centimetres;

    // The job being drawn.
    enum class State { Idle, PageOpen, BetweenPages } state = State::Idle;
    std::string jobQueue, jobFile;
    bool jobToFile = false;
    QByteArray bytes;
    std::unique_ptr<QBuffer> buffer;
    std::unique_ptr<QPdfWriter> writer;
    QPainter painter;
    // The first picture given for a key stands for all later ones in the job.
    std::unordered_map<std::string, QImage> keyed;
    PdfPictures pictures;
    double lineY = 0;

    int lastJobId = 0;
    std::string error;

    // The page of the queue last printed on, and what creating a job on it needs. Reading them
    // loads the queue's description, which costs more than a simple job itself; jobs following
    // each other closely (the copies of one print command) take them from here.
    static constexpr qint64 kReuseMs = 10000;
    std::string pageQueue;
    QPageLayout page;
    QElapsedTimer pageRead;
    std::string infoQueue;
    QueueInfo queueInfo;
    QElapsedTimer infoRead;

    QPageLayout PageOfJob()
    {
        if (!pageRead.isValid() || pageQueue != jobQueue || pageRead.elapsed() > kReuseMs) {
            page = PageOf(jobQueue);
            pageQueue = jobQueue;
        }
        pageRead.start();
        return page;
    }

    const QueueInfo* InfoOfQueue(const std::string& name)
    {
        if (!queueInfo.info || infoQueue != name || infoRead.elapsed() > kReuseMs) {
            queueInfo.Clear();
            infoQueue.clear();
            queueInfo.dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.c_str(), nullptr);
            if (queueInfo.dest)
                queueInfo.info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, queueInfo.dest);
            if (!queueInfo.info) {
                queueInfo.Clear();
                return nullptr;
            }
            infoQueue = name;
        }
        infoRead.start();
        return &queueInfo;
    }

    bool Fail(std::string why)
    {
        error = std::move(why);
        return false;
    }

    bool StartJob()
    {
        jobToFile = toFile;
        jobFile = file;
        jobQueue = toFile ? pageOfQueue : (queue.empty() ? Printers().CurrentPrinter() : queue);
        if (!toFile && jobQueue.empty())
            return Fail("No printer is installed");
        bytes.clear();
        buffer = std::make_unique<QBuffer>(&bytes);
        buffer->open(QIODevice::WriteOnly);
        writer = std::make_unique<QPdfWriter>(buffer.get());
        writer->setResolution(int(kPixelsPerInch));
        QPageLayout layout = PageOfJob();
        layout.setOrientation(ToQt(orientation));
        writer->setPageLayout(layout);
        writer->setTitle(rt::ToQString(title));
        if (!painter.begin(writer.get())) {
            DropJob();
            return Fail("The print job could not be started");
        }
        // Pictures go into the PDF as they are, not re-compressed with losses.
        painter.setRenderHint(QPainter::LosslessImageRendering);
        painter.setFont(QFont(QStringLiteral("Liberation Sans"), 10));
        state = State::PageOpen;
        lineY = 0;
        return true;
    }

    // Opens the job or the page that the next drawing needs.
    bool StartDrawing()
    {
        switch (state) {
        case State::PageOpen:
            return true;
        case State::Idle:
            return StartJob();
        case State::BetweenPages:
            // Qt starts its page at once; the page waited for this drawing, with the orientation
            // set meanwhile.
            writer->setPageOrientation(ToQt(orientation));
            if (!writer->newPage())
                return Fail("A new page could not be started");
            state = State::PageOpen;
            lineY = 0;
            return true;
        }
        return false;
    }

    void DropJob()
    {
        if (painter.isActive())
            painter.end();
        writer.reset();
        buffer.reset();
        bytes = QByteArray();
        keyed.clear();
        pictures.EndDocument();
        state = State::Idle;
    }

    void Draw(QPainter& p, const QRectF& target, const QImage& given, const std::string& key) override
    {
        const QImage& image = key.empty() ? given : keyed.try_emplace(key, given).first->second;
        if (target.isEmpty())
            return;   // Qt's writer leaves out what has no size: no picture and no stand-in either
        p.drawImage(target, pictures.ToDraw(image, key));
    }

    bool Send(const QByteArray& bytes)
    {
        const std::string name = CupsQueueName(jobQueue);
        const char* jobTitle = title.empty() ? nullptr : title.c_str();
        const QueueInfo* known = InfoOfQueue(name);
        int id = 0;
        if (!known)
            return Fail(CupsError("The print job could not be sent"));
        if (cupsCreateDestJob(CUPS_HTTP_DEFAULT, known->dest, known->info, &id, jobTitle, 0, nullptr) > IPP_STATUS_OK_EVENTS_COMPLETE
            || id <= 0) {
            infoQueue.clear();   // read the queue afresh next time: it may have changed
            return Fail(CupsError("The print job could not be sent"));
        }
        std::string why;
        if (cupsStartDocument(CUPS_HTTP_DEFAULT, name.c_str(), id, jobTitle, CUPS_FORMAT_PDF, 1) != HTTP_STATUS_CONTINUE)
            why = CupsError("The print job could not be sent");
        constexpr size_t chunk = 64 * 1024;
        const size_t size = size_t(bytes.size());
        for (size_t at = 0; why.empty() && at < size; at += chunk) {
            const size_t n = std::min(chunk, size - at);
            if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, bytes.data() + at, n) != HTTP_STATUS_CONTINUE)
                why = CupsError("The print job could not be sent");
        }
        if (why.empty() && cupsFinishDocument(CUPS_HTTP_DEFAULT, name.c_str()) > IPP_STATUS_OK_EVENTS_COMPLETE)
            why = CupsError("The print job could not be sent");
        if (!why.empty()) {
            cupsCancelJob2(CUPS_HTTP_DEFAULT, name.c_str(), id, 0);
            return Fail(why);
        }
        lastJobId = id;
        return true;
    }
};

Printer::Printer() : d_(std::make_unique<Impl>()) {}

Printer::~Printer() { d_->DropJob(); }

void Printer::PrintToQueue(const std::string& queue)
{
    d_->toFile = false;
    d_->queue = queue;
}

void Printer::PrintToFile(const std::string& path, const std::string& pageOfQueue)
{
    d_->toFile = true;
    d_->file = path;
    d_->pageOfQueue = pageOfQueue;
}

void Printer::SetJobTitle(const std::string& title) { d_->title = title; }

void Printer::SetOrientation(PageOrientation orientation) { d_->orientation = orientation; }
PageOrientation Printer::Orientation() const { return d_->orientation; }
void Printer::SetUnit(PrintUnit unit) { d_->unit = unit; }
PrintUnit Printer::Unit() const { return d_->unit; }

bool Printer::Print(const std::string& text)
{
    if (!d_->StartDrawing())
        return false;
    QPainter& p = d_->painter;
    const QFontMetricsF metrics(p.font(), p.device());
    if (!text.empty())
        p.drawText(QPointF(0, d_->lineY + metrics.ascent()), rt::ToQString(text));
    d_->lineY += metrics.lineSpacing();
    return true;
}

bool Printer::PaintPicture(const rt::PictureData& picture, double x, double y, const std::string& key)
{
    const QImage given = rt::ToQImage(picture);
    if (given.isNull())
        return d_->Fail("There is no picture to print");
    if (!d_->StartDrawing())
        return false;
    const QImage& image = key.empty() ? given : d_->keyed.try_emplace(key, given).first->second;
    // Natural size: one pixel of the picture for one pixel of the screen.
    d_->Draw(d_->painter, QRectF(ToPixels(x, d_->unit), ToPixels(y, d_->unit), image.width(), image.height()), image, key);
    return true;
}

bool Printer::PaintRecording(const Recording& recording, double x, double y)
{
    if (recording.IsEmpty())
        return d_->Fail("There is no picture to print");
    if (!d_->StartDrawing())
        return false;
    QPainter& p = d_->painter;
    p.save();
    p.translate(ToPixels(x, d_->unit), ToPixels(y, d_->unit));
    PlayRecording(p, recording, d_.get());
    p.restore();
    return true;
}

void Printer::NewPage()
{
    if (d_->state == Impl::State::PageOpen)
        d_->state = Impl::State::BetweenPages;
}

bool Printer::EndDoc()
{
    d_->lastJobId = 0;
    if (d_->state == Impl::State::Idle)
        return true;
    const bool ended = d_->painter.end();
    QByteArray bytes = std::move(d_->bytes);
    const bool filled = ended && d_->pictures.Fill(bytes);
    const bool toFile = d_->jobToFile;
    const std::string file = d_->jobFile;
    d_->DropJob();
    if (!filled)
        return d_->Fail("The print job could not be finished");
    std::string why;
    if (toFile) {
        // The program's one way of writing a file: whole, or the old file stays as it was.
        rt::TextFileWriter writer(file);
        writer.Print(std::string(bytes.constData(), size_t(bytes.size())));
        if (!writer.Commit(&why))
            return d_->Fail(why);
        return true;
    }
    return d_->Send(bytes);
}

bool Printer::JobOpen() const { return d_->state != Impl::State::Idle; }
int Printer::LastJobId() const { return d_->lastJobId; }
const std::string& Printer::LastError() const { return d_->error; }

Printer& ThePrinter()
{
    // Never destroyed: it may hold Qt objects, which must not outlive the application object.
    static Printer* printer = new Printer;
    return *printer;
}

}  // namespace plat
