#pragma once
// The shell of the record windows whose five screen states start from the kit's entry rows
// (kEntryRows): the state shown, the columns of the window's state table, and the entry
// fields the states lock and unlock, with the lock picture that tells which (violations,
// zoning). A window gives its table, its fields and its pictures.
#include "records/recordwindow.h"
#include "records/statetable.h"

#include <QList>
#include <span>

class QLabel;

class EntryWindow : public RecordWindow {
    Q_OBJECT
public:
    using RecordWindow::RecordWindow;

    // The columns of the state table, in this order.
    enum State { BrowseEmpty, BrowseRows, NewState, EditState, LocateState };
    State state() const { return state_; }

    void setNewButtons() { applyStateColumn(NewState); }
    void setEditButtons() { applyStateColumn(EditState); }
    // The entry fields opened for typing or locked, and the lock picture showing which.
    void enableFields();
    void disableFields();

protected:
    // The lock picture shown and the two it takes its picture from.
    struct LockPictures {
        QLabel *shown, *locked, *unlocked;
    };
    void setLockPictures(const LockPictures &pictures) { lock_ = pictures; }
    // The state table of the window.
    virtual std::span<const records::StateRow<5>> stateTable() const = 0;
    // The controls a record is typed into.
    virtual QList<QWidget *> entryFields() const = 0;
    // Applies a column of the state table; the window is then in that state.
    void applyStateColumn(State state);

    State state_ = BrowseEmpty;

private:
    LockPictures lock_{};
};
