// Kestrova: designs and prints the paper inserts of CD cases and the labels of the discs.
#include <QApplication>
#include <QSessionManager>

#include "frame/MDIForm1.h"
#include "runtime/Form.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Kestrova");
    // The program ends through Quit only, which asks about unsaved work first.
    QApplication::setQuitOnLastWindowClosed(false);

    MDIForm1::SetCommandLine(argc, argv);
    MDIForm1::RunStartupOnLoad = true;
    MDIForm1& main = rt::Default<MDIForm1>();
    bool ended = false;
    main.EndProgram = [&ended] {
        ended = true;
        QCoreApplication::exit(0);
    };

    // The end of the desktop session runs Quit; a Cancel there keeps the program, and the session
    // is told so when it lets us interact.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, [&main](QSessionManager& manager) {
        if (!manager.allowsInteraction())
            return;
        main.quit_Click();
        if (main.IsLoaded())
            manager.cancel();
        manager.release();
    });

    main.Load();   // the whole start-up runs in the main window's load
    if (ended || main.StartupWasRefused() || !main.IsLoaded())
        return 0;
    return app.exec();
}
