// A bare Qt Widgets program: one window shown, the process ended right after its first paint.
// Started by bench_StartupBench as the floor of the program's start-up.
#include <QApplication>
#include <QMainWindow>

#include <unistd.h>

namespace {

class EndOnPaint : public QObject {
public:
    explicit EndOnPaint(QWidget* window) : window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* w = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Paint && w && w->window() == window_) {
            // The paint goes on; the end comes right after it.
            QMetaObject::invokeMethod(qApp, [] { _exit(0); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    QWidget* window_;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle("Kestrova");
    window.resize(800, 600);
    EndOnPaint end(&window);
    app.installEventFilter(&end);
    window.show();
    app.exec();
    return 3;
}
