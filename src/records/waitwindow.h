#pragma once
// The wait window "One moment please.." as the record windows use it around a long step: a
// message and the width of its progress bar (4360 twips = full). A step that shows the window
// unloads it when it ends; a step inside one (the caller showed it) leaves it to the caller.
#include <QString>

namespace records {

class WaitWindow {
public:
    enum Ownership { Shows, Borrows };
    explicit WaitWindow(Ownership ownership = Shows);
    ~WaitWindow();
    WaitWindow(const WaitWindow &) = delete;
    WaitWindow &operator=(const WaitWindow &) = delete;

    void setMessage(const QString &text);
    // Shows the bar at this width in twips.
    void setProgress(double width);

private:
    Ownership ownership_;
};

} // namespace records
