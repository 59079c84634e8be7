// The program as main starts it, then what a user does first: File > New >
// Beams 2D, the new window shown and painted. Exits 0 once that is done;
// when the program cannot start, closes the box that says why once it is
// painted, and exits with the program's code. The start-up test runs it
// under address-space limits, where it must do one or the other and never
// wait for ever.
#include "app/Capp.h"
#include "app/StartUp.h"

#include <QEventLoop>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include <vector>

int main(int argc, char** argv)
{
    return RunProgram(argc, argv, [](QApplication& app) {
        QTimer::singleShot(0, &app, [&app] {
            auto* program = dynamic_cast<Capp*>(&app);
            if (program)
                program->RouteMenuItem("FileNewP2D");
            // The first paints, as the window system asks for them.
            QEventLoop wait;
            QTimer::singleShot(500, &wait, &QEventLoop::quit);
            wait.exec();
            if (!program) {
                if (QWidget* box = QApplication::activeModalWidget(); box && !box->grab().toImage().isNull())
                    box->close();
                return;
            }
            const std::vector<QWidget*> windows = program->DocumentWindows();
            const bool painted = windows.size() == 1 && windows.front()->isVisible() &&
                                 !windows.front()->grab().toImage().isNull();
            app.exit(painted ? 0 : 3);
        });
    });
}
