/*
 * Applies a window's state table and switches its entry fields together with the lock picture,
 * which is copied from one of two other labels; setLockPictures must therefore run before
 * enableFields or disableFields.
 */
#include "records/entrywindow.h"

#include "core/globals.h"

#include <QLabel>

void EntryWindow::applyStateColumn(State state) {
    state_ = state;
    records::applyState(*this, stateTable(), state, records::StateContext{gIsUserOnly, 0});
}

void EntryWindow::enableFields() {
    for (QWidget *w : entryFields())
        w->setEnabled(true);
    lock_.shown->setPixmap(lock_.unlocked->pixmap());
}

void EntryWindow::disableFields() {
    for (QWidget *w : entryFields())
        w->setEnabled(false);
    lock_.shown->setPixmap(lock_.locked->pixmap());
}
