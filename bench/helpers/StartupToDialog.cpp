// The program's own start-up, as main() runs it, ending the process once the new-project dialog has
// been drawn. The splash's two seconds are left out: every reading of the clock is ten seconds after
// the last, and only the splash waits during start-up. Started by bench_StartupBench.
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <memory>
#include <unistd.h>

#include "frame/Creeprojet.h"
#include "frame/MDIForm1.h"
#include "platform/Paths.h"
#include "runtime/Clock.h"
#include "runtime/Form.h"

namespace {

class SkippingClock : public rt::ClockService {
public:
    int64_t MonotonicMs() override
    {
        offset_ += 10000;
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count() + offset_;
    }
    rt::DateTime Now() override { return {2024, 1, 1, 12, 0, 0}; }

private:
    int64_t offset_ = 0;
};

// Ends the process right after the first paint of the dialog's window.
class EndOnDialogPaint : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        auto* w = qobject_cast<QWidget*>(watched);
        Creeprojet& dialog = rt::Default<Creeprojet>();
        if (w && dialog.IsLoaded() && dialog.Window() && w->window() == dialog.Window()) {
            // The paint goes on; the end comes right after it.
            QMetaObject::invokeMethod(qApp, [] { _exit(0); }, Qt::QueuedConnection);
        }
        return false;
    }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Kestrova");
    QApplication::setQuitOnLastWindowClosed(false);
    plat::SetProgramFolderForTests(KESTROVA_PROGRAM_DIR);
    rt::SetClockService(std::make_unique<SkippingClock>());
    EndOnDialogPaint end;
    app.installEventFilter(&end);

    char* args[] = {argv[0]};
    MDIForm1::SetCommandLine(1, args);
    MDIForm1::RunStartupOnLoad = true;
    rt::Default<MDIForm1>().Load();
    return 3;   // the dialog was never drawn
}
