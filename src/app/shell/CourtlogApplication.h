#pragma once

#include <QApplication>

// The application object: every error that escapes an event handler ends here instead of taking the
// program down, and is shown by the error handler (QXUtils::ObjError, through NVErrorReporter). The
// event that raised it counts as not handled; the program goes on.
class TCourtlogApplication : public QApplication {
    Q_OBJECT

public:
    TCourtlogApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};
