#pragma once
// The wait window "One moment please..": a message and a blue progress bar that grows to the
// right as its width is raised. Shown modeless by long operations, which may change both and
// unload it when done; the main menu's timer lengthens the bar while a module opens.
#include <QWidget>

class QLabel;

class TaskFrm : public QWidget {
    Q_OBJECT
public:
    explicit TaskFrm(QWidget *parent = nullptr);

    QLabel *Label1; // the message
    QLabel *Label3; // white box below the message
    QLabel *Label2; // the progress bar, hidden at load; its width is the progress

    // Sets the bar's width in twips (unbounded; it is clipped by the window).
    void setProgressWidth(double twipsWidth);
    // The bar's width in pixels for a width in twips.
    static int progressPixels(double twipsWidth);
};
