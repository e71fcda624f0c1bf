#pragma once
// A fresh database folder with a parcel repository in either layout, and the repository window
// opened on it; the list is read through the window's model as the view would read it.
#include "data/datafixture.h"
#include "documents/postit.h"
#include "parcels/parcelsforms.h"
#include "parcels/sblfrm.h"
#include "parcels/sbllistmodel.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/testhooks.h"

#include <QCoreApplication>
#include <QFont>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeView>

namespace parceltest {

using datatest::Parcel;

class ParcelsTest : public datatest::DataTest {
protected:
    // The module's forms under their names, as start-up registers them, whichever test ran
    // before.
    void SetUp() override {
        DataTest::SetUp();
        registerParcelsForms();
    }
    // The module databases and sbl.mdb holding the parcels; the window is not open yet.
    void makeRepository(int layout, const QList<Parcel> &parcels) {
        makeModules();
        makeSbl(layout, parcels);
    }
    sblfrm &open(int layout, const QList<Parcel> &parcels) {
        makeRepository(layout, parcels);
        return window();
    }
    sblfrm &window() { return ui::Forms::get<sblfrm>(); }

    QString cell(int row, int column) {
        return window().listModel->index(row, column).data().toString();
    }
    QColor colour(int row, int column = 1) {
        return window().listModel->index(row, column).data(Qt::ForegroundRole).value<QColor>();
    }
    bool bold(int row, int column = 1) {
        const QVariant font = window().listModel->index(row, column).data(Qt::FontRole);
        return font.isValid() && font.value<QFont>().bold();
    }
    int rows() { return window().listModel->rowCount(); }
    // The list's keys in the order shown.
    QStringList listedKeys() {
        QStringList keys;
        for (int r = 0; r < rows(); ++r)
            keys << cell(r, 0);
        return keys;
    }
    // Clicks the row that lists the key.
    void pick(const QString &key) {
        const int row = int(listedKeys().indexOf(key));
        ASSERT_GE(row, 0) << key.toStdString();
        window().ListView1_ItemClick(row);
    }
    // The note dialog, answered with its continue button after the handler ran.
    static void continueNote(const std::function<void(Postit &)> &before = {}) {
        ui::TestHooks::answerModal([before](QWidget &form) {
            auto &note = static_cast<Postit &>(form);
            if (before) before(note);
            note.NoteOveride_Click();
        });
    }
};

} // namespace parceltest
