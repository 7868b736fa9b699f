// One run of the print benchmark (bench/print-peers.sh): the program's own print commands, in this
// process, on a project built here, printing N copies to a CUPS queue (or one copy to a PDF file),
// the printer and CD-label dialogs answered as a person would, the two-second waits at 0.
//
//   print_run labels|covers N PICTURE QUEUE TITLE   N copies to QUEUE, each job titled TITLE
//   print_run labels|covers 1 PICTURE --file PDF     one copy written to PDF
//
// labels: a CD label with the picture, a text and a 4-digit numeric field, Print Selected with the
// CD label ticked. covers: a simple cover (picture, text, numeric field) and an inside cover of 20
// lines, Print Project.
//
// Prints one line once every job has left the queue:
//   jobs=<count> self_cpu=<s> command_cpu=<s> cups_cpu=<s> ids=<id,id,...>
// self_cpu is this process's user + system time from its start to the command's end, command_cpu
// the part spent in the command; cups_cpu is what the scheduler named by KESTROVA_CUPSD_PID and its filters and backends
// used meanwhile (utime, stime and their reaped children's, from /proc).
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cups/cups.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>
#include <sys/resource.h>
#include <unistd.h>

#include "app/Shared.h"
#include "frame/MDIForm1.h"
#include "platform/Paths.h"
#include "platform/Printer.h"
#include "printing/CDCHOOSE.h"
#include "printing/Form1.h"
#include "runtime/Form.h"
#include "sheet/PictFold.h"
#include "sheet/Records.h"
#include "sheet/Wait.h"

namespace {

double SelfCpu()
{
    rusage u {};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// utime + stime + cutime + cstime of a process, in seconds; 0 when it cannot be read.
double ProcessCpu(const char* pid)
{
    if (!pid || !*pid)
        return 0;
    std::ifstream in(std::string("/proc/") + pid + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t close = stat.rfind(')');
    if (close == std::string::npos)
        return 0;
    std::istringstream fields(stat.substr(close + 2));
    std::string f;
    double ticks = 0;
    for (int i = 3; fields >> f && i <= 17; ++i)   // field 3 is the state; 14 to 17 the times
        if (i >= 14)
            ticks += std::stod(f);
    return ticks / double(sysconf(_SC_CLK_TCK));
}

int ActiveJobs(const std::string& queue)
{
    cups_job_t* jobs = nullptr;
    const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.c_str(), 0, CUPS_WHICHJOBS_ACTIVE);
    cupsFreeJobs(n, jobs);
    return n;
}

std::vector<int> TitledJobs(const std::string& queue, const std::string& title)
{
    cups_job_t* jobs = nullptr;
    const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.c_str(), 0, CUPS_WHICHJOBS_ALL);
    std::vector<int> ids;
    for (int i = 0; i < n; ++i)
        if (jobs[i].title && title == jobs[i].title)
            ids.push_back(jobs[i].id);
    cupsFreeJobs(n, jobs);
    return ids;
}

TextFormat Look(int16_t left, int16_t top, int16_t width, int16_t height, int16_t size)
{
    TextFormat f;
    f.FontName = "Liberation Sans";
    f.FontSize = size;
    f.FontBold = -1;
    f.Left = left;
    f.Top = top;
    f.Width = width;
    f.Height = height;
    return f;
}

void AddText(int16_t kind, const std::string& caption, const TextFormat& look)
{
    const int i = ++G.ObjCount;
    TextRec& r = *G.ObjRecs.Grow(i);
    static_cast<TextFormat&>(r) = look;
    r.SheetCode = kind;
    r.Caption = caption;
}

void AddNumber(int16_t kind, const TextFormat& look)
{
    const int i = ++G.NumFieldCount;
    NumFieldRec& r = *G.NumFieldRecs.Grow(i);
    static_cast<TextFormat&>(r) = look;
    r.SheetCode = kind;
    r.Digits = 4;
    r.Value = 1;
}

// 40 x 40 mm, as the peers place it.
void AddPicture(int16_t kind, const std::string& file, int16_t left, int16_t top)
{
    const int i = ++G.PicCount;
    *G.PicRecs.Grow(i) = PicRec{kind, file, top, left, 2268, 2268, 2};
}

void BuildSheet(MDIForm1& m, int kind)
{
    G.SheetKindCode = static_cast<int16_t>(kind);
    G.NewSheetCaption = G.SheetKindNames[static_cast<size_t>(SheetKindNameIndex(kind))];
    G.SheetMask = static_cast<int16_t>(G.SheetMask | kind);
    G.InsertKind = 1;   // as when a project is opened: the sheet takes its objects from the tables
    m.NewSheetWindow();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 6) {
        std::fprintf(stderr, "usage: %s labels|covers N PICTURE QUEUE TITLE | labels|covers 1 PICTURE --file PDF\n", argv[0]);
        return 2;
    }
    const std::string what = argv[1], picture = argv[3], queue = argv[4], last = argv[5];
    const int copies = std::atoi(argv[2]);
    const bool toFile = queue == "--file";

    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    plat::SetProgramFolderForTests(KESTROVA_PROGRAM_DIR);
    ResetShared();
    ResizeRecordTables(TableMoment::Startup);
    const char* names[] = {"", "Simple cover", "Double cover", "Paper jacket", "CD-ROM label", "Inside cover"};
    for (size_t i = 1; i <= 5; ++i)
        G.SheetKindNames[i] = names[i];
    SetTwoSecondWaitLength(0);
    MDIForm1::RunStartupOnLoad = false;
    MDIForm1& m = TheMDIForm1();
    m.Show();
    m.Move(0, 0, 15000, 12000);

    if (what == "labels") {
        AddPicture(CdRomLabel, picture, 2700, 800);
        AddText(CdRomLabel, "Backup", Look(2500, 3400, 2800, 450, 14));
        AddNumber(CdRomLabel, Look(2900, 4300, 1500, 400, 12));
        BuildSheet(m, CdRomLabel);
        G.PrintMask = PrintCdRomLabel;   // Print Selected with the CD label ticked
    } else {
        AddPicture(SimpleCover, picture, 400, 400);
        AddText(SimpleCover, "Backup", Look(3200, 600, 3000, 450, 14));
        AddNumber(SimpleCover, Look(3200, 1300, 1500, 400, 12));
        std::string lines;
        for (int i = 1; i <= 20; ++i)
            lines += (i > 1 ? "\r\n" : "") + std::string("Track ") + (i < 10 ? "0" : "") + std::to_string(i);
        AddText(InsideCover, lines, Look(600, 300, 4000, 4800, 10));
        BuildSheet(m, SimpleCover);
        BuildSheet(m, InsideCover);
    }

    plat::Printer& printer = plat::ThePrinter();
    if (toFile)
        printer.PrintToFile(last);
    else {
        printer.PrintToQueue(queue);
        printer.SetJobTitle(last);
    }

    // The person: the copies asked for in the printer dialog, the first destination for each label.
    QTimer person;
    person.setInterval(0);
    QObject::connect(&person, &QTimer::timeout, [copies] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        if (Form1* dlg = rt::LoadedDefault<Form1>(); dlg && modal == dlg->Window()) {
            dlg->Text1.Text(std::to_string(copies));
            dlg->Command1.Press();
        } else if (CDCHOOSE* cd = rt::LoadedDefault<CDCHOOSE>(); cd && modal == cd->Window()) {
            cd->List1.ListIndex(0);
            cd->Command1.Press();
        }
    });
    person.start();

    const char* cupsd = std::getenv("KESTROVA_CUPSD_PID");
    const double cupsBefore = ProcessCpu(cupsd);
    const double before = SelfCpu();
    if (what == "labels")
        m.PrintSelected();
    else
        m.PrintProj();
    const double self = SelfCpu();   // the waiting below is the benchmark's, not the program's
    const double command = self - before;
    person.stop();

    std::vector<int> ids;
    if (!toFile) {
        while (ActiveJobs(queue) > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
        ids = TitledJobs(queue, last);
    }
    const double cups = ProcessCpu(cupsd) - cupsBefore;
    std::string list;
    for (int id : ids)
        list += (list.empty() ? "" : ",") + std::to_string(id);
    std::printf("jobs=%zu self_cpu=%.3f command_cpu=%.3f cups_cpu=%.3f ids=%s\n", ids.size(), self, command, cups,
                list.c_str());
    std::fflush(stdout);
    _exit(0);   // the windows are the program's to the end: nothing to tear down
}
