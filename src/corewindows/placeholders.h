#pragma once
// Stand-ins for the windows that the main menu opens before their modules exist. Each keeps
// the window's name and open-window slot: it marks the slot when it loads or is activated, and
// on unload clears it and brings the main menu back when no counted window is open. Record
// windows also carry their main data control, a child named "datPrimaryRS", bound at load to
// their module's connection string (the launchers open it). A module that registers its real
// window under the same name replaces the stand-in.
#include <QWidget>

class RecordPlaceholder : public QWidget {
    Q_OBJECT
public:
    // module < 0: no data control.
    RecordPlaceholder(const QString &name, int slot, int module);
    ~RecordPlaceholder() override;

    int slot() const { return slot_; }

protected:
    bool event(QEvent *e) override;

private:
    int slot_;
};

// Registers the core's own windows (main menu, wait windows, desktop cover) and the stand-ins.
// Module libraries register theirs afterwards, so a real window replaces its stand-in.
void registerCoreForms();
